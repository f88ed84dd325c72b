#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The push-notification preferences the server knows, by the decimal key it sends and expects back. */
enum class SettingsNotificationKey {
    scheduleChange,
    tradeApproval,
    tradeDesicion,
    newMessage,
    overtime,
    todoSAndFollowUps,
    dailyLogs,
    staffJournal,
    taskList,
    directMarketing,
};

/** The e-mail preferences the server knows, by the decimal key it sends and expects back. */
enum class SettingsEmailKey {
    schedule,
    shiftTransactions,
    approvals,
    followUps,
    todos,
    storeLogs,
    taskListUpdates,
};

/** The key's decimal text ("44" for the daily logs). */
[[nodiscard]] QString settingsNotificationKeyRawValue(SettingsNotificationKey key);
[[nodiscard]] QString settingsEmailKeyRawValue(SettingsEmailKey key);
/** The key of exactly that text; none for any other text (" 2" included). */
[[nodiscard]] std::optional<SettingsNotificationKey> settingsNotificationKeyFromRawValue(const QString &raw);
[[nodiscard]] std::optional<SettingsEmailKey> settingsEmailKeyFromRawValue(const QString &raw);

/** Texts and keys the settings screens share; a key missing from the string table shows as itself. */
namespace SettingsTextConstants {
/** The two keys of a module-menu entry the settings read. */
inline constexpr auto landingPageKey = u"landingPage";
inline constexpr auto menuTitleKey = u"menuTitle";

[[nodiscard]] QString onText();
[[nodiscard]] QString offText();
[[nodiscard]] QString logOut();
[[nodiscard]] QString logoutNow();
[[nodiscard]] QString unsavedTaskListData();
[[nodiscard]] QString unsavedTaskListDataMessage();
[[nodiscard]] QString mySchedule();
[[nodiscard]] QString storeLogs();
[[nodiscard]] QString jobLocationShiftView();
[[nodiscard]] QString supportError();
[[nodiscard]] QString termsOfServiceError();
[[nodiscard]] QString version();
} // namespace SettingsTextConstants

} // namespace kv

namespace kv {
/** The string table's text of a key known only at run time (a server's name, a stored choice). */
[[nodiscard]] QString settingsLocalizedKey(const QString &key);
} // namespace kv
