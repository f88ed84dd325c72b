/*
 * Checks how ClientSettingsDTO turns a flat JSON object of text values into a normalised map, and
 * how its typed readers interpret the entries. decodeSettings takes the JSON path, while
 * noSettings and withSetting build the object straight from a map so that a reader can be tried on
 * one entry. Accepted and refused inputs sit in parameter tables, each run by a single TEST_P
 * body. The widest table, TypedReaders, pairs a server key with two predicates, so readers with
 * different return types go through the same checks. The tests share no state and can run in any
 * order.
 */
#include "dto/account/clientsettingsdto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using kv::ClientSettingsDTO;
using kv::SettingKey;
using kv::SettingNumber;

namespace {

ClientSettingsDTO decodeSettings(const char *json)
{
    return kv::json::decode<ClientSettingsDTO>(json);
}

ClientSettingsDTO noSettings()
{
    return ClientSettingsDTO(std::map<QString, QString>{});
}

ClientSettingsDTO withSetting(const char *key, const QString &value)
{
    return ClientSettingsDTO(std::map<QString, QString>{{QString::fromLatin1(key), value}});
}

} // namespace

TEST(ClientSettings, NormalisesKeysAndValuesOnDecoding)
{
    // Keys are trimmed and lower-cased, values are only trimmed: "  EWA_Enabled " becomes
    // "ewa_enabled", but " TRUE " stays upper case as "TRUE". The \n and \t stand in a raw string,
    // so it is the JSON parser that turns them into a newline and a tab before the trimming.
    const auto settings = decodeSettings(R"({"  EWA_Enabled ": " TRUE ", "Minimum_Password_Length": "\n8\t"})");
    const std::map<QString, QString> expected{{u"ewa_enabled"_s, u"TRUE"_s}, {u"minimum_password_length"_s, u"8"_s}};
    EXPECT_EQ(settings.settingsList(), expected);
    EXPECT_TRUE(settings.isEwaEnabled());
    // ASSERT stops the test here when the reader gives nothing, because the next line dereferences
    // the optional.
    ASSERT_TRUE(settings.minimumPasswordLength());
    EXPECT_EQ(settings.minimumPasswordLength()->intValue(), 8);
}

TEST(ClientSettings, DuplicateNormalisedKeysKeepTheFirstInDocumentOrder)
{
    // All three keys normalise to mobile_enable_siri, so only "yes" may survive. The order is
    // chosen to tell the rules apart: keeping the last entry would leave "0", and so would keeping
    // the first in sorted order, since the key with the leading space sorts before the others.
    // Either would read as off.
    const auto settings
        = decodeSettings(R"({"Mobile_Enable_Siri": "yes", "mobile_enable_siri": "no", " MOBILE_ENABLE_SIRI": "0"})");
    EXPECT_EQ(settings.settingsList().size(), 1u);
    EXPECT_TRUE(settings.isSiriIntegrationEnabled());
    // validate applies the same merging to pairs passed in directly, without any JSON: "A" and "a"
    // collapse into one entry.
    EXPECT_EQ(ClientSettingsDTO::validate({{u"A"_s, u"1"_s}, {u"a"_s, u"2"_s}}).size(), 1u);
}

TEST(ClientSettings, EncodesTheNormalisedMapWhichDecodesToTheSameMap)
{
    const auto settings = decodeSettings(R"({" Show_Shift_Cost_Info ": " yes ", "tessora_idm": ""})");
    const QByteArray encoded = kv::json::encode(settings);
    // The normalised form is written, not the received one, so the spaces and capitals are gone.
    // An entry with an empty value is kept: "present but empty" differs from "missing" for some
    // readers, such as shiftRatingsReasonOptions.
    EXPECT_EQ(encoded, R"({"show_shift_cost_info":"yes","tessora_idm":""})");
    EXPECT_EQ(kv::json::decode<ClientSettingsDTO>(encoded).settingsList(), settings.settingsList());
}

// One refused document. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique in the table.
struct BadSettingsCase {
    const char *name;
    const char *json;
};

class BadSettings : public testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadSettings, FailDecoding)
{
    // Decoding is all or nothing: the top level must be an object and its values must be text. A
    // number, boolean, null or nested object under one key fails the whole document; it is neither
    // converted to text nor skipped.
    EXPECT_THROW(decodeSettings(GetParam().json), kv::json::DecodingError);
}

INSTANTIATE_TEST_SUITE_P(All, BadSettings,
    testing::Values(BadSettingsCase{"array", R"(["a"])"}, BadSettingsCase{"number", "3"},
        BadSettingsCase{"null", "null"}, BadSettingsCase{"numberValue", R"({"ewa_enabled": 1})"},
        BadSettingsCase{"nullValue", R"({"ewa_enabled": null})"},
        BadSettingsCase{"boolValue", R"({"ewa_enabled": true})"},
        BadSettingsCase{"nestedObject", R"({"ewa_enabled": {"x": "y"}})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClientSettings, ErrorNamesTheOffendingKey)
{
    // A try block is used instead of EXPECT_THROW because the error's kind and path are inspected.
    // FAIL returns from the test rather than throwing, so the handler below can't swallow it.
    try {
        decodeSettings(R"({"a": "1", "b": 2})");
        FAIL() << "decoded";
    } catch (const kv::json::DecodingError &e) {
        EXPECT_EQ(e.kind(), kv::json::ErrorKind::typeMismatch);
        // "a" holds valid text and "b" a number, so the path must point at the second entry, not
        // at the object as a whole.
        EXPECT_EQ(e.pathString(), u"b"_s);
    }
}

struct SwitchCase {
    const char *value;
    bool on;
};

class SwitchReading : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchReading, FollowsTheKitSwitchRule)
{
    // The value is passed through isEwaEnabled, which stands for the switch readers in general;
    // TypedReaders later checks that the others use their own keys.
    EXPECT_EQ(withSetting("ewa_enabled", QString::fromUtf8(GetParam().value)).isEwaEnabled(), GetParam().on);
}

// Only "yes", "1" and "true" turn a switch on, with "true" shown in two capitalisations. The whole
// text has to match, so "true1" is off, and so is a different non-zero number such as "2". Unknown
// text means off, never an error.
INSTANTIATE_TEST_SUITE_P(All, SwitchReading,
    testing::Values(SwitchCase{"yes", true}, SwitchCase{"1", true}, SwitchCase{"True", true}, SwitchCase{"TRUE", true},
        SwitchCase{"on", false}, SwitchCase{"2", false}, SwitchCase{"y", false}, SwitchCase{"", false},
        SwitchCase{"true1", false}, SwitchCase{"false", false}));

// A value and the minutes it should yield; nullopt means the reader treats the setting as
// unusable.
struct MinutesCase {
    const char *value;
    std::optional<std::int64_t> minutes;
};

class ThermometerMinutes : public testing::TestWithParam<MinutesCase> {};

// Both thermometer settings follow one rule, so each value is tried on both keys.
TEST_P(ThermometerMinutes, AcceptOnlyWholeMinutesFromOneToThirty)
{
    const QString value = QString::fromUtf8(GetParam().value);
    EXPECT_EQ(withSetting("bluetooth_thermometer_sleep_minutes", value).bluetoothThermometerSleepMinutes(),
        GetParam().minutes);
    EXPECT_EQ(withSetting("bluetooth_thermometer_auto_off_minutes", value).bluetoothThermometerAutoOffMinutes(),
        GetParam().minutes);
}

// The limits 1 and 30 are included. Values outside are dropped, not clamped: "31" gives nothing
// rather than 30. "30.0" passes because it is a whole number despite its decimal point, while
// "2.5" is refused instead of being cut to 2. The twenty-digit value is larger than a 64-bit
// integer can hold and must also give nothing.
INSTANTIATE_TEST_SUITE_P(All, ThermometerMinutes,
    testing::Values(MinutesCase{"30", 30}, MinutesCase{"1", 1}, MinutesCase{"30.0", 30},
        MinutesCase{"31", std::nullopt}, MinutesCase{"0", std::nullopt}, MinutesCase{"-5", std::nullopt},
        MinutesCase{"2.5", std::nullopt}, MinutesCase{"ten", std::nullopt},
        MinutesCase{"99999999999999999999", std::nullopt}));

struct NumberCase {
    const char *value;
    std::optional<SettingNumber> number;
};

class NumberReading : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberReading, ReadsTheWholeTextAsANumber)
{
    // The password length key merely carries the text here. parseNumber takes the key as an
    // argument, so the result shows the general number rule without a reader's own limits.
    const auto settings = withSetting("minimum_password_length", QString::fromUtf8(GetParam().value));
    EXPECT_EQ(settings.parseNumber(SettingKey::minimumPasswordLength), GetParam().number);
}

// A sign, or a fraction without a leading digit, is accepted: "+8" is whole 8 and ".5" is 0.5. The
// whole text must be a number, so "8 minutes" doesn't yield 8. Thousands separators and exponents
// are refused, and a lone "-" or "." has no digits to read.
INSTANTIATE_TEST_SUITE_P(All, NumberReading,
    testing::Values(NumberCase{"8", SettingNumber::whole(8)}, NumberCase{"+8", SettingNumber::whole(8)},
        NumberCase{"-15", SettingNumber::whole(-15)}, NumberCase{"2.5", SettingNumber::fractional(2.5)},
        NumberCase{".5", SettingNumber::fractional(0.5)}, NumberCase{"eight", std::nullopt},
        NumberCase{"", std::nullopt}, NumberCase{"1,000", std::nullopt}, NumberCase{"1e3", std::nullopt},
        NumberCase{"8 minutes", std::nullopt}, NumberCase{"-", std::nullopt}, NumberCase{".", std::nullopt}));

TEST(SettingNumber, IntegerValueDropsTheFractionAndClampsHugeValues)
{
    EXPECT_EQ(SettingNumber::fractional(2.9).intValue(), 2);
    // Rounding goes towards zero, so -2.9 gives -2; rounding down would give -3.
    EXPECT_EQ(SettingNumber::fractional(-2.9).intValue(), -2);
    // In C++, converting a double that lies outside the integer's range is undefined, so intValue
    // has to clamp before it converts. exactIntValue gives nothing for the same number, which lets
    // a caller notice that it didn't fit.
    EXPECT_EQ(SettingNumber::fractional(1e300).intValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SettingNumber::fractional(-1e300).intValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(SettingNumber::fractional(1e300).exactIntValue());
}

TEST(ClientSettings, ListReaders)
{
    // A missing module list reads as an empty list, so callers can't tell it from an absent
    // setting.
    EXPECT_TRUE(noSettings().experimentalModules().isEmpty());
    EXPECT_EQ(withSetting("experimental_modules_ios", u"ROSTER"_s).experimentalModules(), QStringList{u"ROSTER"_s});
    // The modules are split at a comma followed by a space, not at a bare comma: "A,B" stays one
    // item and "A, B" gives two. Empty parts are kept, so "A, , B" gives three items.
    EXPECT_EQ(withSetting("experimental_modules_ios", u"A,B"_s).experimentalModules(), QStringList{u"A,B"_s});
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(withSetting("experimental_modules_ios", u"A, B"_s).experimentalModules(), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(withSetting("experimental_modules_ios", u"A, , B"_s).experimentalModules(),
        (QStringList{u"A"_s, u""_s, u"B"_s}));

    // The rating reasons follow other rules: a missing key gives no list at all, while a present
    // key without usable parts gives an empty list.
    EXPECT_FALSE(noSettings().shiftRatingsReasonOptions());
    EXPECT_EQ(withSetting("shift_rating_reason_options", u","_s).shiftRatingsReasonOptions(), QStringList{});
    EXPECT_EQ(withSetting("shift_rating_reason_options", u""_s).shiftRatingsReasonOptions(), QStringList{});
    // Here a bare comma splits and empty parts are dropped, so "a,,b," gives two items. The parts
    // aren't trimmed, which is why "a, b" below keeps the space in " b".
    EXPECT_EQ(withSetting("shift_rating_reason_options", u"a,,b,"_s).shiftRatingsReasonOptions(),
        (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(withSetting("shift_rating_reason_options", u"a, b"_s).shiftRatingsReasonOptions(),
        (QStringList{u"a"_s, u" b"_s}));
}

// Each reader must look up its own server key and give its documented value when the key is missing.
struct ReaderCase {
    const char *key;
    // Wrapping the check in a function hides the reader's return type, so switches, numbers, texts
    // and lists fit in one table.
    std::function<bool(const ClientSettingsDTO &)> isSet;
    std::function<bool(const ClientSettingsDTO &)> isDefault;
};

class TypedReaders : public testing::TestWithParam<ReaderCase> {};

TEST_P(TypedReaders, ReadTheirKeyAndDefaultWhenMissing)
{
    const auto &c = GetParam();
    EXPECT_TRUE(c.isDefault(noSettings())) << c.key;
    // The foreign key carries "1", a value that would count as set, so a reader that ignores the
    // key it finds would fail here.
    EXPECT_TRUE(c.isDefault(withSetting("unrelated_key", u"1"_s))) << c.key;
    // "1" suits all the reader kinds at once: it is an "on" switch, a number, a minute count
    // within 1 to 30, a text and a one-item list.
    EXPECT_TRUE(c.isSet(withSetting(c.key, u"1"_s))) << c.key;
}

namespace {

// A missing switch reads as off, so its default check is simply the negated reader.
ReaderCase switchReader(const char *key, bool (ClientSettingsDTO::*reader)() const)
{
    return {key, [reader](const ClientSettingsDTO &s) { return (s.*reader)(); },
        [reader](const ClientSettingsDTO &s) { return !(s.*reader)(); }};
}

ReaderCase numberReader(const char *key, std::optional<SettingNumber> (ClientSettingsDTO::*reader)() const)
{
    // Comparing an empty optional with a value gives false, so a reader that finds nothing fails
    // this check without being dereferenced.
    return {key, [reader](const ClientSettingsDTO &s) { return (s.*reader)() == SettingNumber::whole(1); },
        [reader](const ClientSettingsDTO &s) { return !(s.*reader)(); }};
}

ReaderCase minutesReader(const char *key, std::optional<std::int64_t> (ClientSettingsDTO::*reader)() const)
{
    return {key, [reader](const ClientSettingsDTO &s) { return (s.*reader)() == 1; },
        [reader](const ClientSettingsDTO &s) { return !(s.*reader)(); }};
}

ReaderCase textReader(const char *key, std::optional<QString> (ClientSettingsDTO::*reader)() const)
{
    return {key, [reader](const ClientSettingsDTO &s) { return (s.*reader)() == u"1"_s; },
        [reader](const ClientSettingsDTO &s) { return !(s.*reader)(); }};
}

} // namespace

// The key doubles as the test name, so a key can appear only once in this table. The two list
// readers are written out by hand because their return types and missing values differ: an empty
// list for the modules, no list for the rating reasons.
INSTANTIATE_TEST_SUITE_P(All, TypedReaders,
    testing::Values(numberReader("minimum_password_length", &ClientSettingsDTO::minimumPasswordLength),
        switchReader("company_remove_username_credentials", &ClientSettingsDTO::companyRemoveUsernameCredentials),
        switchReader("enable_store_log_attachments", &ClientSettingsDTO::enableStoreLogAttachments),
        numberReader(
            "mobile_inactive_timeout_override_minutes", &ClientSettingsDTO::mobileInactiveTimeoutOverrideMinutes),
        switchReader("show_alert_on_mobile_timeout", &ClientSettingsDTO::showAlertOnMobileTimeout),
        minutesReader("bluetooth_thermometer_auto_off_minutes", &ClientSettingsDTO::bluetoothThermometerAutoOffMinutes),
        minutesReader("bluetooth_thermometer_sleep_minutes", &ClientSettingsDTO::bluetoothThermometerSleepMinutes),
        textReader("bluetooth_thermometer_scale", &ClientSettingsDTO::bluetoothThermometerScale),
        ReaderCase{"experimental_modules_ios",
            [](const ClientSettingsDTO &s) { return s.experimentalModules() == QStringList{u"1"_s}; },
            [](const ClientSettingsDTO &s) { return s.experimentalModules().isEmpty(); }},
        numberReader("app_store_rating_prompt_number_of_opens", &ClientSettingsDTO::appStoreRatingPromptNumberOfOpens),
        switchReader("shift_ratings_use_thumbs", &ClientSettingsDTO::shiftRatingsUseThumbs),
        switchReader("edit_punch_without_approval_only", &ClientSettingsDTO::editPunchWithoutApprovalOnly),
        textReader("force_saml_company_string", &ClientSettingsDTO::forceSamlCompanyString),
        switchReader("tessora_idm", &ClientSettingsDTO::tessoraIdm),
        switchReader("uses_instant_pay", &ClientSettingsDTO::usesInstantPay),
        switchReader("scheduled_hours_in_mobile_roster_report", &ClientSettingsDTO::scheduledHoursInMobileRosterReport),
        switchReader("vxq_specific_features", &ClientSettingsDTO::vxqSpecificFeatures),
        ReaderCase{"shift_rating_reason_options",
            [](const ClientSettingsDTO &s) { return s.shiftRatingsReasonOptions() == QStringList{u"1"_s}; },
            [](const ClientSettingsDTO &s) { return !s.shiftRatingsReasonOptions(); }},
        switchReader("vxq_specific_schedule_summary", &ClientSettingsDTO::vxqSpecificScheduleSummary),
        switchReader("mobile_enable_siri", &ClientSettingsDTO::isSiriIntegrationEnabled),
        switchReader("mobile_enable_siri_request_pto", &ClientSettingsDTO::isSiriIntegrationRequestPtoEnabled),
        switchReader("use_old_punch_record_report_and_old_punch_edits", &ClientSettingsDTO::useOldPunchRecord),
        switchReader("business_day_ends_on_calendar_day", &ClientSettingsDTO::businessDayEndsOnCalendarDay),
        switchReader("my_pay_integration", &ClientSettingsDTO::myPayIntegration),
        switchReader("show_covid19_survey", &ClientSettingsDTO::showCovid19Survey),
        switchReader("ta_advanced", &ClientSettingsDTO::taAdvanced),
        switchReader("effective_date_primary_job", &ClientSettingsDTO::effectiveDatePrimaryJob),
        switchReader("show_shift_notes_in_my_schedule", &ClientSettingsDTO::showShiftNotesInMySchedule),
        switchReader("ewa_enabled", &ClientSettingsDTO::isEwaEnabled),
        switchReader("show_shift_cost_info", &ClientSettingsDTO::showShiftCostInfo),
        numberReader("minutes_for_shift_overlap", &ClientSettingsDTO::minutesForShiftOverlap),
        switchReader("direct_marketing_enabled", &ClientSettingsDTO::isDirectMarketingEnabled),
        switchReader("enable_my_schedule_new_ui", &ClientSettingsDTO::isNewMyScheduleUIEnabled),
        switchReader("enable_pre_approved_offers", &ClientSettingsDTO::isPreApprovedOffersEnabled),
        switchReader("enable_direct_shift_release", &ClientSettingsDTO::isReleaseToSpecificEmployeeEnabled)),
    [](const auto &info) { return std::string(info.param.key); });

TEST(SettingKey, RawValuesAreExactAndOrdered)
{
    // Raw values are matched exactly, including case. Lower-casing is the job of the settings map,
    // so a key taken from elsewhere must be normalised before this lookup.
    EXPECT_EQ(kv::settingKeyFromRawValue("mobile_enable_siri"), SettingKey::siriIntegrationEnbled);
    EXPECT_FALSE(kv::settingKeyFromRawValue("Mobile_Enable_Siri"));
    EXPECT_FALSE(kv::settingKeyFromRawValue(""));
    EXPECT_EQ(kv::settingKeyTable[0].first, SettingKey::minimumPasswordLength);
    // Index -1 from the end is the table's last entry. Pinning both ends catches an entry added
    // before the first or after the last.
    EXPECT_EQ(std::end(kv::settingKeyTable)[-1].first, SettingKey::enableDirectShiftRelease);
    EXPECT_EQ(kv::json::encode(SettingKey::experimentalModules), R"("experimental_modules_ios")");
    EXPECT_EQ(kv::json::decode<SettingKey>(R"("ewa_enabled")"), SettingKey::ewaEnabled);
    EXPECT_THROW(kv::json::decode<SettingKey>(R"("EWA_ENABLED")"), kv::json::DecodingError);
}
