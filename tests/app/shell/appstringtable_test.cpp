// The string table against every key the app's QML and C++ ask for, walked from the sources: a key that is
// not its own English text ("DeleteRequest", "switch_store") must be in the table, or the screen shows the
// key itself. Keys asked for in another context than the table's are shown as they are written.
#include "shell/strings/appstringtable.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

struct AskedKey {
    QString context; // empty for qsTr and tr, whose context is the file's own
    QString key;
    QString file;
};

/** The app's sources by their path under the source folder. */
QHash<QString, QString> stringTableSources()
{
    const QString root = qEnvironmentVariable("KV_SOURCE_DIR");
    QHash<QString, QString> sources;
    for (const QString &folder : {u"app"_s, u"kvkit"_s, u"extensions"_s}) {
        QDirIterator it(
            root + u'/' + folder, {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                sources.insert(file.fileName().mid(root.size() + 1), QString::fromUtf8(file.readAll()));
        }
    }
    return sources;
}

/** A C++ or QML literal's text as the program holds it. */
QString stringTableUnescaped(const QString &literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != u'\\' || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        text += next == u'n' ? u'\n' : next == u't' ? u'\t' : next;
    }
    return text;
}

/** The functions that hand their text argument on to the table ("localized", "localizedText", ...). */
QStringList stringTableHelpers(const QHash<QString, QString> &sources)
{
    static const QRegularExpression definition(
        uR"re((\w+)\((?:const char \*|QLatin1StringView |const QString &)(\w+)[^)]*\)\s*(?:const\s*)?\{([^{}]*)\})re"_s);
    QSet<QString> helpers;
    for (const QString &source : sources) {
        for (const auto &match : definition.globalMatch(source)) {
            const QRegularExpression hands(
                uR"re(translate\("Localizable",\s*)re"_s + match.captured(2) + uR"re(\b)re"_s);
            if (hands.match(match.captured(3)).hasMatch())
                helpers.insert(match.captured(1));
        }
    }
    return QStringList(helpers.begin(), helpers.end());
}

std::vector<AskedKey> askedKeys(const QHash<QString, QString> &sources)
{
    const QString literal = uR"re(u?8?"((?:[^"\\\n]|\\.)*)")re"_s;
    const QRegularExpression contextual(
        uR"re(\b(?:qsTranslate|QCoreApplication::translate|QT_TRANSLATE_NOOP)\(\s*"(\w+)",\s*)re"_s + literal);
    const QRegularExpression own(uR"re(\b(?:qsTr|tr)\(\s*)re"_s + literal);
    const QStringList helpers = stringTableHelpers(sources);
    const QRegularExpression helper(uR"re(\b(?:)re"_s + helpers.join(u'|') + uR"re()\(\s*)re"_s + literal);
    std::vector<AskedKey> keys;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        for (const auto &match : contextual.globalMatch(it.value()))
            keys.push_back({match.captured(1), stringTableUnescaped(match.captured(2)), it.key()});
        for (const auto &match : own.globalMatch(it.value()))
            keys.push_back({QString(), stringTableUnescaped(match.captured(1)), it.key()});
        for (const auto &match : helper.globalMatch(it.value()))
            if (!helpers.isEmpty())
                keys.push_back({u"Localizable"_s, stringTableUnescaped(match.captured(1)), it.key()});
    }
    return keys;
}

/**
 * Whether the key can stand on screen as written: a sentence, or one word that is not words run together
 * ("DeleteRequest") or joined by an underscore ("switch_store"). A few words are spelled so.
 */
bool readsAsItsOwnText(const QString &key)
{
    static const QRegularExpression joined(uR"re([a-z][A-Z]|[A-Za-z]_[A-Za-z])re"_s);
    static const QStringList spelledSo{u"iOS"_s, u"pH"_s};
    return key.trimmed().contains(u' ') || spelledSo.contains(key) || !joined.match(key).hasMatch();
}

class StringTableWalk : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QHash<QString, QString> sources = stringTableSources();
        helpers = new QStringList(stringTableHelpers(sources));
        keys = new std::vector<AskedKey>(askedKeys(sources));
    }
    static void TearDownTestSuite()
    {
        delete keys;
        keys = nullptr;
        delete helpers;
        helpers = nullptr;
    }

    [[nodiscard]] static bool asked(const QString &context, const QString &key)
    {
        return std::ranges::any_of(
            *keys, [&](const AskedKey &asked) { return asked.context == context && asked.key == key; });
    }

    static std::vector<AskedKey> *keys;
    static QStringList *helpers;
    AppStringTable table;
};

std::vector<AskedKey> *StringTableWalk::keys = nullptr;
QStringList *StringTableWalk::helpers = nullptr;

// The walk itself: each kind of call is found, so that a key the screens ask for cannot slip past it.
TEST_F(StringTableWalk, FindsTheKeysOfEveryKindOfCall)
{
    EXPECT_TRUE(asked(u"Localizable"_s, u"DeleteRequest"_s)) << "localized(\"...\")";
    EXPECT_TRUE(asked(u"Localizable"_s, u"CreateRequest"_s)) << "qsTranslate in QML";
    EXPECT_TRUE(asked(u"Localizable"_s, u"switch_store"_s)) << "QCoreApplication::translate";
    EXPECT_TRUE(asked(u"Localizable"_s, u"UNPwdMissingMsg"_s)) << "QT_TRANSLATE_NOOP";
    EXPECT_TRUE(asked(u"Localizable"_s, u"PullDownToRefresh"_s)) << "localized(\"...\")";
    // A module's own helpers over the table are found by what they do.
    EXPECT_TRUE(helpers->contains(u"localized"_s));
    EXPECT_TRUE(helpers->contains(u"problemLoadingText"_s));
    EXPECT_TRUE(asked(QString(), u"Select Store"_s)) << "qsTr";
    EXPECT_GT(keys->size(), 1000u);
}

TEST_F(StringTableWalk, EveryKeyTheAppAsksForReadsAsWords)
{
    QStringList shownAsKeys;
    for (const AskedKey &asked : *keys) {
        const bool served = asked.context == u"Localizable"_s
            && !table.translate("Localizable", asked.key.toUtf8().constData()).isEmpty();
        if (!served && !readsAsItsOwnText(asked.key))
            shownAsKeys << asked.file + u": "_s + (asked.context.isEmpty() ? u"qsTr"_s : asked.context) + u' '
                    + asked.key;
    }
    shownAsKeys.removeDuplicates();
    EXPECT_TRUE(shownAsKeys.isEmpty()) << "shown on screen as keys:\n" << shownAsKeys.join(u'\n').toStdString();
}

} // namespace
} // namespace kv
