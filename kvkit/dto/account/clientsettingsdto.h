#pragma once

#include "dto/coding/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace kv {

/** The store setting names the app reads; the raw value is the server's key. */
enum class SettingKey {
    minimumPasswordLength,
    companyRemoveUsernameCredentials,
    enableStoreLogAttachments,
    mobileInactiveTimeoutOverrideMinutes,
    showAlertOnMobileTimeout,
    bluetoothThermometerAutoOffMinutes,
    bluetoothThermometerScale,
    bluetoothThermometerSleepMinutes,
    appStoreRatingPromptNumberOfOpens,
    shiftRatingsUseThumbs,
    editPunchWithoutApprovalOnly,
    forceSamlCompanyString,
    tessoraIdm,
    usesInstantPay,
    scheduledHoursInMobileRosterReport,
    vxqSpecificFeatures,
    shiftRatingReasonOptions,
    vxqSpecificScheduleSummary,
    siriIntegrationEnbled,
    siriIntegrationRequestPtoEnabled,
    useOldPunchRecordReportAndOldPunchEdits,
    businessDayEndsOnCalendarDay,
    myPayIntegration,
    showCovid19Survey,
    taAdvanced,
    effectiveDatePrimaryJob,
    showShiftNotesInMySchedule,
    ewaEnabled,
    experimentalModules,
    showShiftCostInfo,
    minutesForShiftOverlap,
    directMarketingEnabled,
    enableMyScheduleNewUI,
    enablePreApprovedOffers,
    enableDirectShiftRelease,
};

/** Every setting key with its server name, in declaration order. */
inline constexpr std::pair<SettingKey, std::string_view> settingKeyTable[] = {
    {SettingKey::minimumPasswordLength, "minimum_password_length"},
    {SettingKey::companyRemoveUsernameCredentials, "company_remove_username_credentials"},
    {SettingKey::enableStoreLogAttachments, "enable_store_log_attachments"},
    {SettingKey::mobileInactiveTimeoutOverrideMinutes, "mobile_inactive_timeout_override_minutes"},
    {SettingKey::showAlertOnMobileTimeout, "show_alert_on_mobile_timeout"},
    {SettingKey::bluetoothThermometerAutoOffMinutes, "bluetooth_thermometer_auto_off_minutes"},
    {SettingKey::bluetoothThermometerScale, "bluetooth_thermometer_scale"},
    {SettingKey::bluetoothThermometerSleepMinutes, "bluetooth_thermometer_sleep_minutes"},
    {SettingKey::appStoreRatingPromptNumberOfOpens, "app_store_rating_prompt_number_of_opens"},
    {SettingKey::shiftRatingsUseThumbs, "shift_ratings_use_thumbs"},
    {SettingKey::editPunchWithoutApprovalOnly, "edit_punch_without_approval_only"},
    {SettingKey::forceSamlCompanyString, "force_saml_company_string"},
    {SettingKey::tessoraIdm, "tessora_idm"},
    {SettingKey::usesInstantPay, "uses_instant_pay"},
    {SettingKey::scheduledHoursInMobileRosterReport, "scheduled_hours_in_mobile_roster_report"},
    {SettingKey::vxqSpecificFeatures, "vxq_specific_features"},
    {SettingKey::shiftRatingReasonOptions, "shift_rating_reason_options"},
    {SettingKey::vxqSpecificScheduleSummary, "vxq_specific_schedule_summary"},
    {SettingKey::siriIntegrationEnbled, "mobile_enable_siri"},
    {SettingKey::siriIntegrationRequestPtoEnabled, "mobile_enable_siri_request_pto"},
    {SettingKey::useOldPunchRecordReportAndOldPunchEdits, "use_old_punch_record_report_and_old_punch_edits"},
    {SettingKey::businessDayEndsOnCalendarDay, "business_day_ends_on_calendar_day"},
    {SettingKey::myPayIntegration, "my_pay_integration"},
    {SettingKey::showCovid19Survey, "show_covid19_survey"},
    {SettingKey::taAdvanced, "ta_advanced"},
    {SettingKey::effectiveDatePrimaryJob, "effective_date_primary_job"},
    {SettingKey::showShiftNotesInMySchedule, "show_shift_notes_in_my_schedule"},
    {SettingKey::ewaEnabled, "ewa_enabled"},
    {SettingKey::experimentalModules, "experimental_modules_ios"},
    {SettingKey::showShiftCostInfo, "show_shift_cost_info"},
    {SettingKey::minutesForShiftOverlap, "minutes_for_shift_overlap"},
    {SettingKey::directMarketingEnabled, "direct_marketing_enabled"},
    {SettingKey::enableMyScheduleNewUI, "enable_my_schedule_new_ui"},
    {SettingKey::enablePreApprovedOffers, "enable_pre_approved_offers"},
    {SettingKey::enableDirectShiftRelease, "enable_direct_shift_release"},
};

constexpr std::span<const std::pair<SettingKey, std::string_view>> jsonEnumStrings(SettingKey)
{
    return settingKeyTable;
}

/** The server key of a setting. */
[[nodiscard]] constexpr std::string_view settingKeyRawValue(SettingKey key)
{
    for (const auto &[k, raw] : settingKeyTable)
        if (k == key)
            return raw;
    return {};
}

/** The setting named exactly (case included) by `raw`, if the app knows it. */
[[nodiscard]] std::optional<SettingKey> settingKeyFromRawValue(std::string_view raw);
[[nodiscard]] QString settingKeyString(SettingKey key);

/** A number read from a setting text; keeps whether the text was whole or fractional. */
class SettingNumber {
public:
    [[nodiscard]] static SettingNumber whole(std::int64_t v);
    [[nodiscard]] static SettingNumber fractional(double v);

    [[nodiscard]] bool isWhole() const { return m_whole; }
    [[nodiscard]] double doubleValue() const;
    /** The value with any fraction dropped, clamped to the 64-bit range. */
    [[nodiscard]] std::int64_t intValue() const;
    /** The value when it is a whole number within the 64-bit range, else nothing. */
    [[nodiscard]] std::optional<std::int64_t> exactIntValue() const;

    bool operator==(const SettingNumber &) const = default;

private:
    bool m_whole = true;
    std::int64_t m_int = 0;
    double m_double = 0;
};

/**
 * The store settings: the server's flat object of texts, kept with every key trimmed and
 * lower-cased and every value trimmed. Readers look the map up at each call.
 */
class ClientSettingsDTO {
public:
    /** Keeps `settings` normalised (see validate()). */
    explicit ClientSettingsDTO(const std::map<QString, QString> &settings);

    /**
     * Keys trimmed and lower-cased, values trimmed. When two keys normalise alike, the one
     * that comes later in iteration order wins.
     */
    [[nodiscard]] static std::map<QString, QString> validate(const std::map<QString, QString> &settings);

    [[nodiscard]] const std::map<QString, QString> &settingsList() const { return m_settings; }

    [[nodiscard]] std::optional<QString> parseString(SettingKey settingKey) const;
    /** Off when missing; on for "true", "yes" or "1" (trimmed, any case). */
    [[nodiscard]] bool parseBool(SettingKey settingKey) const;
    /** The whole value read as a number in C-locale notation, or nothing. */
    [[nodiscard]] std::optional<SettingNumber> parseNumber(SettingKey settingKey) const;

    [[nodiscard]] std::optional<SettingNumber> minimumPasswordLength() const;
    [[nodiscard]] bool companyRemoveUsernameCredentials() const;
    [[nodiscard]] bool enableStoreLogAttachments() const;
    [[nodiscard]] std::optional<SettingNumber> mobileInactiveTimeoutOverrideMinutes() const;
    [[nodiscard]] bool showAlertOnMobileTimeout() const;
    /** Only a whole number from 1 to 30. */
    [[nodiscard]] std::optional<std::int64_t> bluetoothThermometerAutoOffMinutes() const;
    /** Only a whole number from 1 to 30. */
    [[nodiscard]] std::optional<std::int64_t> bluetoothThermometerSleepMinutes() const;
    [[nodiscard]] std::optional<QString> bluetoothThermometerScale() const;
    /** Split at every ", "; empty pieces are kept. Empty when missing. */
    [[nodiscard]] QStringList experimentalModules() const;
    [[nodiscard]] std::optional<SettingNumber> appStoreRatingPromptNumberOfOpens() const;
    [[nodiscard]] bool shiftRatingsUseThumbs() const;
    [[nodiscard]] bool editPunchWithoutApprovalOnly() const;
    [[nodiscard]] std::optional<QString> forceSamlCompanyString() const;
    [[nodiscard]] bool tessoraIdm() const;
    [[nodiscard]] bool usesInstantPay() const;
    [[nodiscard]] bool scheduledHoursInMobileRosterReport() const;
    [[nodiscard]] bool vxqSpecificFeatures() const;
    /** Split at every ","; empty pieces dropped, pieces not trimmed. */
    [[nodiscard]] std::optional<QStringList> shiftRatingsReasonOptions() const;
    [[nodiscard]] bool vxqSpecificScheduleSummary() const;
    [[nodiscard]] bool isSiriIntegrationEnabled() const;
    [[nodiscard]] bool isSiriIntegrationRequestPtoEnabled() const;
    [[nodiscard]] bool useOldPunchRecord() const;
    [[nodiscard]] bool businessDayEndsOnCalendarDay() const;
    [[nodiscard]] bool myPayIntegration() const;
    [[nodiscard]] bool showCovid19Survey() const;
    [[nodiscard]] bool taAdvanced() const;
    [[nodiscard]] bool effectiveDatePrimaryJob() const;
    [[nodiscard]] bool showShiftNotesInMySchedule() const;
    [[nodiscard]] bool isEwaEnabled() const;
    [[nodiscard]] bool showShiftCostInfo() const;
    [[nodiscard]] std::optional<SettingNumber> minutesForShiftOverlap() const;
    [[nodiscard]] bool isDirectMarketingEnabled() const;
    [[nodiscard]] bool isNewMyScheduleUIEnabled() const;
    [[nodiscard]] bool isPreApprovedOffersEnabled() const;
    [[nodiscard]] bool isReleaseToSpecificEmployeeEnabled() const;

private:
    [[nodiscard]] std::optional<std::int64_t> thermometerMinutes(SettingKey key) const;

    std::map<QString, QString> m_settings;
};

/** Shared, fixed after decoding. */
using ClientSettingsDTOPtr = std::shared_ptr<const ClientSettingsDTO>;

} // namespace kv

/** One JSON object whose values are all texts; anything else fails. */
template <> struct kv::json::Codec<kv::ClientSettingsDTO> {
    static kv::ClientSettingsDTO decode(const Value &v, Decoder &d);
    static void encode(const kv::ClientSettingsDTO &v, Writer &w);
    static void describe(const kv::ClientSettingsDTO &v, QString &out, bool nested);
};
