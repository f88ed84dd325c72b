/*
 * Turns the server's flat map of setting texts into typed answers. Decoding normalises the keys
 * and values, the constructor passes them through validate(), and the map then stays as it is.
 * Each named reader picks a SettingKey and goes through parseBool, parseNumber or parseString,
 * which all end in the same map look-up. Texts are interpreted at each call, so a badly formed
 * value does not fail decoding; it reads as off or as nothing.
 */
#include "dto/account/clientsettingsdto.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Same switch rule the other flag settings of the kit use.
bool isSwitchOn(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == u"true" || t == u"yes" || t == u"1";
}

// Accepts "5", "+5", "5." and ".5"; rejects exponents, digit grouping and inner spaces. The number
// is whole only when the text has no point and fits 64 bits, so "5.0" is fractional.
std::optional<SettingNumber> readNumber(const QString &text)
{
    // Fixed to the C locale: an optional sign, digits, an optional fraction.
    static const QRegularExpression pattern(QStringLiteral("\\A[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\z"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // After the match the text holds only ASCII signs, digits and a point, so Latin-1 loses
    // nothing. It also has at least one digit, so reading the first character below is valid.
    const QByteArray latin = text.toLatin1();
    const char *begin = latin.constData();
    const char *end = begin + latin.size();
    // std::from_chars takes a leading minus but not a plus, so the plus is skipped by hand.
    if (*begin == '+')
        ++begin;
    if (!latin.contains('.')) {
        std::int64_t v = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, v);
        if (ec == std::errc() && ptr == end)
            return SettingNumber::whole(v);
        // Too large for 64 bits: keep it as a fractional-kind number.
    }
    // Starts again from the same first digit. "9223372036854775808" is one too large for the whole
    // branch and arrives here as 2^63 in a double.
    double d = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, d);
    // A text beyond the range of double is reported as an error by from_chars and gives nothing,
    // not infinity.
    if (ec != std::errc() || ptr != end || !std::isfinite(d))
        return std::nullopt;
    return SettingNumber::fractional(d);
}

} // namespace

// The text is compared as given, without the trimming and lower-casing that map keys get, so
// "EWA_ENABLED" finds nothing.
std::optional<SettingKey> settingKeyFromRawValue(std::string_view raw)
{
    for (const auto &[k, r] : settingKeyTable)
        if (r == raw)
            return k;
    return std::nullopt;
}

// parseString looks this text up in a map of trimmed, lower-case keys. Names in settingKeyTable
// must therefore be lower-case without outer spaces, or their setting would never be found.
QString settingKeyString(SettingKey key)
{
    const std::string_view raw = settingKeyRawValue(key);
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

// Both number members are set because the defaulted equality compares them along with the kind.
// Thus whole(5) equals another whole(5) but not fractional(5.0).
SettingNumber SettingNumber::whole(std::int64_t v)
{
    SettingNumber n;
    n.m_whole = true;
    n.m_int = v;
    n.m_double = double(v);
    return n;
}

SettingNumber SettingNumber::fractional(double v)
{
    SettingNumber n;
    n.m_whole = false;
    n.m_double = v;
    return n;
}

// Whole values above 2^53 may be rounded here; intValue() returns them exactly.
double SettingNumber::doubleValue() const
{
    return m_whole ? double(m_int) : m_double;
}

// A fractional 7.9 gives 7 and -7.9 gives -7. Range checks come before the cast because converting
// an out-of-range double to an integer is undefined behaviour.
std::int64_t SettingNumber::intValue() const
{
    if (m_whole)
        return m_int;
    // 2^63 is exactly representable; anything at or beyond it is clamped rather than converted.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(m_double))
        return 0;
    if (m_double >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself is the smallest 64-bit value, so it passes this strict test and is converted
    // normally.
    if (m_double < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(m_double);
}

// The kind does not matter, only the value: "10.0" gives 10, while "10.5" gives nothing. Unlike
// intValue(), a number outside the range is refused, not clamped.
std::optional<std::int64_t> SettingNumber::exactIntValue() const
{
    if (m_whole)
        return m_int;
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(m_double) || m_double >= limit || m_double < -limit || std::trunc(m_double) != m_double)
        return std::nullopt;
    return static_cast<std::int64_t>(m_double);
}

ClientSettingsDTO::ClientSettingsDTO(const std::map<QString, QString> &settings) : m_settings(validate(settings))
{
}

// Iteration follows the sorted order of the raw keys, so for keys that normalise alike, that order
// decides which value stays. The decoder avoids this by passing keys that are already unique.
std::map<QString, QString> ClientSettingsDTO::validate(const std::map<QString, QString> &settings)
{
    std::map<QString, QString> out;
    for (const auto &[key, value] : settings)
        out.emplace(key.trimmed().toLower(), value.trimmed()); // first one wins
    return out;
}

// Nothing means the key is missing; a setting sent with a blank value comes back as an empty
// string.
std::optional<QString> ClientSettingsDTO::parseString(SettingKey settingKey) const
{
    const auto it = m_settings.find(settingKeyString(settingKey));
    if (it == m_settings.end())
        return std::nullopt;
    return it->second;
}

bool ClientSettingsDTO::parseBool(SettingKey settingKey) const
{
    const auto value = parseString(settingKey);
    return value && isSwitchOn(*value);
}

// A missing setting and an unreadable one both give nothing, so callers cannot tell them apart.
std::optional<SettingNumber> ClientSettingsDTO::parseNumber(SettingKey settingKey) const
{
    const auto value = parseString(settingKey);
    if (!value)
        return std::nullopt;
    return readNumber(*value);
}

// Both limits are included: "30" and "30.0" give 30, while "0", "31" and "12.5" give nothing.
std::optional<std::int64_t> ClientSettingsDTO::thermometerMinutes(SettingKey key) const
{
    const auto number = parseNumber(key);
    if (!number)
        return std::nullopt;
    const auto minutes = number->exactIntValue();
    if (!minutes || *minutes < 1 || *minutes > 30)
        return std::nullopt;
    return minutes;
}

// No range is applied, so zero, negative and fractional numbers reach the caller. The same holds
// for the other readers that return a SettingNumber.
std::optional<SettingNumber> ClientSettingsDTO::minimumPasswordLength() const
{
    return parseNumber(SettingKey::minimumPasswordLength);
}

bool ClientSettingsDTO::companyRemoveUsernameCredentials() const
{
    return parseBool(SettingKey::companyRemoveUsernameCredentials);
}

bool ClientSettingsDTO::enableStoreLogAttachments() const
{
    return parseBool(SettingKey::enableStoreLogAttachments);
}

std::optional<SettingNumber> ClientSettingsDTO::mobileInactiveTimeoutOverrideMinutes() const
{
    return parseNumber(SettingKey::mobileInactiveTimeoutOverrideMinutes);
}

bool ClientSettingsDTO::showAlertOnMobileTimeout() const
{
    return parseBool(SettingKey::showAlertOnMobileTimeout);
}

std::optional<std::int64_t> ClientSettingsDTO::bluetoothThermometerAutoOffMinutes() const
{
    return thermometerMinutes(SettingKey::bluetoothThermometerAutoOffMinutes);
}

std::optional<std::int64_t> ClientSettingsDTO::bluetoothThermometerSleepMinutes() const
{
    return thermometerMinutes(SettingKey::bluetoothThermometerSleepMinutes);
}

std::optional<QString> ClientSettingsDTO::bluetoothThermometerScale() const
{
    return parseString(SettingKey::bluetoothThermometerScale);
}

// The separator is comma plus space: "a, b,c" gives "a" and "b,c". A present but blank setting
// gives a list with one empty string, unlike a missing one.
QStringList ClientSettingsDTO::experimentalModules() const
{
    const auto value = parseString(SettingKey::experimentalModules);
    if (!value)
        return {};
    return value->split(QStringLiteral(", "), Qt::KeepEmptyParts);
}

std::optional<SettingNumber> ClientSettingsDTO::appStoreRatingPromptNumberOfOpens() const
{
    return parseNumber(SettingKey::appStoreRatingPromptNumberOfOpens);
}

bool ClientSettingsDTO::shiftRatingsUseThumbs() const
{
    return parseBool(SettingKey::shiftRatingsUseThumbs);
}

bool ClientSettingsDTO::editPunchWithoutApprovalOnly() const
{
    return parseBool(SettingKey::editPunchWithoutApprovalOnly);
}

std::optional<QString> ClientSettingsDTO::forceSamlCompanyString() const
{
    return parseString(SettingKey::forceSamlCompanyString);
}

bool ClientSettingsDTO::tessoraIdm() const
{
    return parseBool(SettingKey::tessoraIdm);
}

bool ClientSettingsDTO::usesInstantPay() const
{
    return parseBool(SettingKey::usesInstantPay);
}

bool ClientSettingsDTO::scheduledHoursInMobileRosterReport() const
{
    return parseBool(SettingKey::scheduledHoursInMobileRosterReport);
}

bool ClientSettingsDTO::vxqSpecificFeatures() const
{
    return parseBool(SettingKey::vxqSpecificFeatures);
}

// A missing setting gives nothing, while a present but blank one gives an empty list. A piece
// holding only a space is not empty and stays.
std::optional<QStringList> ClientSettingsDTO::shiftRatingsReasonOptions() const
{
    const auto value = parseString(SettingKey::shiftRatingReasonOptions);
    if (!value)
        return std::nullopt;
    return value->split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool ClientSettingsDTO::vxqSpecificScheduleSummary() const
{
    return parseBool(SettingKey::vxqSpecificScheduleSummary);
}

// The server key here is "mobile_enable_siri"; the table, not the enumerator's name, decides which
// text is looked up.
bool ClientSettingsDTO::isSiriIntegrationEnabled() const
{
    return parseBool(SettingKey::siriIntegrationEnbled);
}

bool ClientSettingsDTO::isSiriIntegrationRequestPtoEnabled() const
{
    return parseBool(SettingKey::siriIntegrationRequestPtoEnabled);
}

bool ClientSettingsDTO::useOldPunchRecord() const
{
    return parseBool(SettingKey::useOldPunchRecordReportAndOldPunchEdits);
}

bool ClientSettingsDTO::businessDayEndsOnCalendarDay() const
{
    return parseBool(SettingKey::businessDayEndsOnCalendarDay);
}

bool ClientSettingsDTO::myPayIntegration() const
{
    return parseBool(SettingKey::myPayIntegration);
}

bool ClientSettingsDTO::showCovid19Survey() const
{
    return parseBool(SettingKey::showCovid19Survey);
}

bool ClientSettingsDTO::taAdvanced() const
{
    return parseBool(SettingKey::taAdvanced);
}

bool ClientSettingsDTO::effectiveDatePrimaryJob() const
{
    return parseBool(SettingKey::effectiveDatePrimaryJob);
}

bool ClientSettingsDTO::showShiftNotesInMySchedule() const
{
    return parseBool(SettingKey::showShiftNotesInMySchedule);
}

bool ClientSettingsDTO::isEwaEnabled() const
{
    return parseBool(SettingKey::ewaEnabled);
}

bool ClientSettingsDTO::showShiftCostInfo() const
{
    return parseBool(SettingKey::showShiftCostInfo);
}

std::optional<SettingNumber> ClientSettingsDTO::minutesForShiftOverlap() const
{
    return parseNumber(SettingKey::minutesForShiftOverlap);
}

bool ClientSettingsDTO::isDirectMarketingEnabled() const
{
    return parseBool(SettingKey::directMarketingEnabled);
}

bool ClientSettingsDTO::isNewMyScheduleUIEnabled() const
{
    return parseBool(SettingKey::enableMyScheduleNewUI);
}

bool ClientSettingsDTO::isPreApprovedOffersEnabled() const
{
    return parseBool(SettingKey::enablePreApprovedOffers);
}

// Reads the server key "enable_direct_shift_release", which differs from this method's name.
bool ClientSettingsDTO::isReleaseToSpecificEmployeeEnabled() const
{
    return parseBool(SettingKey::enableDirectShiftRelease);
}

} // namespace kv

namespace kv::json {

ClientSettingsDTO Codec<ClientSettingsDTO>::decode(const Value &v, Decoder &d)
{
    d.expectObject(v);
    // Normalised while reading so that, of two keys that normalise alike, the first in the
    // document wins (as a repeated key does everywhere else in the kit).
    std::map<QString, QString> normalised;
    ObjectCursor cursor(v);
    std::string_view key;
    Value member;
    while (cursor.next(key, member)) {
        // Must be a named variable: it then lasts until the end of this pass and covers the
        // reading of the value.
        Decoder::KeyScope scope(d, key);
        QString value = d.readString(member);
        normalised.emplace(QString::fromUtf8(key.data(), qsizetype(key.size())).trimmed().toLower(), value.trimmed());
    }
    // The constructor normalises again, which changes nothing here because keys and values are
    // already trimmed and the keys lower-cased.
    return ClientSettingsDTO(normalised);
}

// Writes the normalised map, so the server's original key case, outer spaces and dropped
// duplicates do not come back.
void Codec<ClientSettingsDTO>::encode(const ClientSettingsDTO &v, Writer &w)
{
    Codec<std::map<QString, QString>>::encode(v.settingsList(), w);
}

// The unnamed flag is ignored, so the text is the same whether or not the settings sit inside
// another record.
void Codec<ClientSettingsDTO>::describe(const ClientSettingsDTO &v, QString &out, bool)
{
    out += QStringLiteral("ClientSettingsDTO(settingsList: ");
    Codec<std::map<QString, QString>>::describe(v.settingsList(), out, true);
    out += QLatin1Char(')');
}

} // namespace kv::json
