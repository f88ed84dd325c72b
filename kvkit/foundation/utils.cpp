/*
 * Converts between QVariant trees and property-list files in the caches folder, reads flags from
 * the standard defaults, and checks or formats small texts such as phone numbers, e-mail addresses
 * and request bodies. Writing goes from toPlist() through a binary buffer to an atomic save;
 * reading goes from libplist's parser through fromPlist(). Reading, writing and removing all get
 * their path from cachesPath(), so the rule for file names is kept in one place. The compiled
 * e-mail pattern is kept between calls.
 */
#include "foundation/utils.h"

#include "foundation/foundationlog.h"
#include "foundation/icusupport_p.h"
#include "foundation/percentencoding_p.h"
#include "foundation/platformerror.h"
#include "foundation/standarddefaults.h"

#include <plist/plist.h>
#include <unicode/regex.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace kv {

namespace {

// ---------------------------------------------------------------- property lists

struct PlistDeleter {
    // Freeing a node frees everything below it, so only the root of a tree may have an owner.
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Property-list dates count from the start of 2001 in UTC, Qt's from 1970; the gap is 11323 days
// of 86400 seconds.
constexpr double secondsFrom1970To2001 = 978307200.0;

plist_t toPlist(const QVariant &value);

// One value that cannot be converted fails the whole map: the null passes up through each level,
// and the smart pointer frees what was built so far.
plist_t mapToPlist(const QVariantMap &map)
{
    PlistPtr dict(plist_new_dict());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        plist_t item = toPlist(it.value());
        if (!item)
            return nullptr;
        // From here the dictionary owns the item, which is why the item has no smart pointer of
        // its own.
        plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), item);
    }
    return dict.release();
}

plist_t listToPlist(const QVariantList &list)
{
    PlistPtr array(plist_new_array());
    for (const QVariant &v : list) {
        plist_t item = toPlist(v);
        if (!item)
            return nullptr;
        plist_array_append_item(array.get(), item);
    }
    return array.release();
}

/** A property-list node for the value; null for a value no property list can hold. */
plist_t toPlist(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return mapToPlist(value.toMap());
    // Going through a map gives the keys a sorted order instead of the hash's arbitrary one.
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return mapToPlist(map);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return listToPlist(value.toList());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Negative numbers travel as their 64-bit two's complement, as binary lists store them.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return nullptr;
        const double seconds = double(dt.toMSecsSinceEpoch()) / 1000.0 - secondsFrom1970To2001;
        // Rounding down keeps the microsecond part from being negative: -0.25 seconds becomes -1
        // second plus 750000 microseconds.
        const double whole = std::floor(seconds);
        // Checked before the cast, because converting a double outside the int32_t range is
        // undefined. The range reaches about 68 years to either side of 2001.
        if (whole < double(std::numeric_limits<int32_t>::min()) || whole > double(std::numeric_limits<int32_t>::max()))
            return nullptr;
        return plist_new_date(int32_t(whole), int32_t(std::lround((seconds - whole) * 1e6)));
    }
    default:
        return nullptr;
    }
}

// Copies a C string that libplist allocated for the caller and frees it, so the pointer must not
// be used afterwards.
QString takeString(char *s)
{
    QString out = QString::fromUtf8(s);
    std::free(s);
    return out;
}

// Copies everything out of the nodes, so the tree can be freed afterwards. A null node, an
// unhandled kind or a level past 512 gives an invalid QVariant; inside a map or list it stays as
// an entry, and only at the root does readPListFromFile() report no result.
QVariant fromPlist(plist_t node, int depth)
{
    // Nesting a binary list can express is bounded only by its size; keep the stack safe.
    if (!node || depth > 512)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            // A null key marks the end. The key belongs to the caller and is freed by
            // takeString(), while the value still belongs to the dictionary and must not be freed.
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(takeString(key), fromPlist(value, depth + 1));
        }
        std::free(it);
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list.append(fromPlist(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char *s = nullptr;
        plist_get_string_val(node, &s);
        return s ? takeString(s) : QString();
    }
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return bool(b);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Reverses the cast in toPlist(): -1 was stored as 18446744073709551615 and comes back as
        // -1.
        return qint64(v);
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(node, &length);
        return QByteArray(data, qsizetype(length));
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const double seconds = secondsFrom1970To2001 + double(sec) + double(usec) / 1e6;
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
    }
    // A UID is read as a plain number, so writing the value again stores an integer, not a UID.
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return qint64(v);
    }
    case PLIST_NONE:
        break;
    }
    return {};
}

/** The path of a file in the caches directory; empty when there is no such directory or the name is not a plain file name. */
QString cachesPath(const QString &fileName)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty()) {
        qCWarning(lcFoundation) << "Caches directory not found";
        return {};
    }
    // Names come from server ids: one that reaches another folder is refused.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) || fileName.contains(QChar(0))) {
        qCWarning(lcFoundation) << "Refused property-list file name" << fileName;
        return {};
    }
    return QDir(dir).filePath(fileName);
}

// ---------------------------------------------------------------- e-mail

/**
 * The accepted addresses: ^[A-Za-z0-9]*([_.-]?[A-Za-z0-9_]+)*@[A-Za-z0-9_.-]+\.[A-Za-z]{2,4}$.
 * The local part is written without nested repetition (each '.' or '-' must be followed by a word
 * character), which accepts the same texts but cannot backtrack for ever on a long input.
 */
const icu::RegexPattern *emailPattern()
{
    // Compiled once, on first use. A failed compilation is kept as null, and isValidEmail() then
    // refuses every text.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
            icu::UnicodeString(u"^(?:[A-Za-z0-9_]|[.\\-](?=[A-Za-z0-9_]))*+@[A-Za-z0-9_.\\-]+\\.[A-Za-z]{2,4}$"), 0,
            parseError, status));
        return U_SUCCESS(status) ? std::move(p) : nullptr;
    }();
    return pattern.get();
}

} // namespace

QString Utils::concatStrings(const QString &a, const QString &second)
{
    return a + QLatin1Char(' ') + second;
}

QString Utils::concatStringsNoSpace(const QString &a, const QString &second)
{
    return a + second;
}

bool Utils::readDefault(const QString &key, bool def)
{
    // The same file the app's defaults accessors write, so a flag they keep reads here as kept.
    const QSettings settings(standardDefaultsFile(), QSettings::IniFormat);
    // INI files hand values back as text, so a stored flag usually arrives as "true" or "false"
    // and is parsed below.
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return def;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    // Stored text that is neither a known word nor a number reads as false, not as `def`: "1" and
    // "0.5" are true, "0" and "on" are false.
    return isNumber && number != 0.0;
}

std::optional<QVariant> Utils::readPListFromFile(const QString &fileName)
{
    const QString path = cachesPath(fileName);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The parser takes a 32-bit length, so a larger file is refused here rather than cut short by
    // the cast below.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    const PlistPtr owner(root);
    QVariant value = fromPlist(root, 0);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

// An empty path counts as success, since writePListToFile() stores nothing for such a name either.
bool Utils::removePListFile(const QString &fileName)
{
    const QString path = cachesPath(fileName);
    return path.isEmpty() || !QFile::exists(path) || QFile::remove(path);
}

bool Utils::writePListToFile(const QVariant &object, const QString &filename)
{
    const QString path = cachesPath(filename);
    if (path.isEmpty())
        return false;
    const PlistPtr root(toPlist(object));
    if (!root) {
        qCWarning(lcFoundation) << "Cannot write" << object.typeName() << "as a property list";
        return false;
    }
    char *bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bin, &length);
    if (!bin) {
        qCWarning(lcFoundation) << "Property list serialisation failed";
        return false;
    }
    const QByteArray bytes(bin, qsizetype(length));
    plist_to_bin_free(bin);

    qCDebug(lcFoundation) << "Writing property list" << filename;
    // QSaveFile does not create missing folders, so the caches folder has to exist before the
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The bytes go to a temporary file that replaces the old one only on commit(), so a failure at
    // any step leaves the earlier file as it was. Permissions are narrowed before the write, so
    // the content is never in a file with wider ones.
    QSaveFile file(path);
    // What the app keeps of a user is the user's only.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFoundation) << "Property list not written:" << filename << file.errorString();
        return false;
    }
    return true;
}

QString Utils::calSyncPreferenceName(const QString &employeeId)
{
    return employeeId + QStringLiteral("|calSyncEnabled");
}

QString Utils::localizedMessageForError(const PlatformError &error)
{
    // Tested first, so a time-out shows the app's own text even when the error brings a
    // description.
    if (error.code == requestTimedOutCode)
        return QCoreApplication::translate("Localizable", "ErrorMsgTimeout");
    return error.localizedDescription;
}

QString Utils::localizedTitleForError(const PlatformError &error)
{
    if (error.code == requestTimedOutCode)
        return QCoreApplication::translate("Localizable", "ErrorMsgTimeoutTitle");
    if (error.localizedFailureReason)
        return *error.localizedFailureReason;
    return QCoreApplication::translate("Localizable", "Error");
}

bool Utils::isValidEmail(const QString &text)
{
    const icu::RegexPattern *pattern = emailPattern();
    if (!pattern)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string without copying it, so it must be a named variable that
    // outlives the matcher.
    const icu::UnicodeString input = icu_support::toIcu(text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return false;
    // matches() has to cover the whole text, so an address inside a longer sentence is refused.
    const bool matched = matcher->matches(status);
    return U_SUCCESS(status) && matched;
}

QString Utils::normalizedPhoneNumber(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString Utils::formatPhoneNumber(const QString &text)
{
    const QString d = normalizedPhoneNumber(text);
    const qsizetype n = d.size();
    if (n >= 11 || n < 4)
        return d;
    // Four to seven digits split after the third: 5551 gives "555-1".
    if (n <= 7)
        return d.left(3) + QLatin1Char('-') + d.mid(3);
    const QString rest = d.mid(3);
    // Eight to ten digits get an area code, even when the last group is short: 55512345 gives
    // "(555) 123-45".
    return QLatin1Char('(') + d.left(3) + QStringLiteral(") ") + rest.left(3) + QLatin1Char('-') + rest.mid(3);
}

QString Utils::buildBodyString(const QMap<QString, QString> &parameters)
{
    QStringList pairs;
    // QMap iterates in key order, so equal parameters give the same body whatever order they were
    // inserted in.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        pairs.append(it.key() + QLatin1Char('=') + percentEncodedStringFromString(it.value()));
    return pairs.join(QLatin1Char('&'));
}

QString Utils::percentEncodedStringFromString(const QString &text)
{
    QString encoded = detail::percentEncode(text, [](char c) {
        return detail::isAsciiAlphanumeric(c) || c == '*' || c == '-' || c == '.' || c == '_' || c == ' ';
    });
    // Must follow the encoding: a real plus sign is already "%2B" by now, so it cannot be confused
    // with a space. "a b+c" gives "a+b%2Bc".
    encoded.replace(QLatin1Char(' '), QLatin1Char('+'));
    return encoded;
}

QString Utils::URLEncode(const QString &text)
{
    // Separators such as & and = stay, so this suits a whole query, not a single value that may
    // contain them. The percent sign is not in the list, so "%20" becomes "%2520".
    static constexpr std::string_view query = "!$&'()*+,-./:;=?@_~";
    return detail::percentEncode(
        text, [](char c) { return detail::isAsciiAlphanumeric(c) || query.find(c) != std::string_view::npos; });
}

} // namespace kv
