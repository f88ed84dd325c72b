/*
 * Translates the settings' preference keys to and from the decimal text used with the server, and
 * supplies the texts the settings screens share. Two constexpr tables hold the pairs, and one pair
 * of templates searches them in both directions, so a key and its text can't drift apart between
 * sending and reading. The text functions look the string table up on each call and keep nothing.
 */
#include "settingsconstants.h"

#include "foundation/localized.h"

#include <QCoreApplication>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Braced pairs decay their literals to plain pointers, so u"2" and u"12" give the same pair type
// and the array's type can be deduced. A new enumerator needs a row here, or it has no text and
// its text is never recognised.
constexpr std::array settingsNotificationRawValues{
    std::pair{SettingsNotificationKey::scheduleChange, u"2"},
    std::pair{SettingsNotificationKey::tradeApproval, u"3"},
    std::pair{SettingsNotificationKey::tradeDesicion, u"4"},
    std::pair{SettingsNotificationKey::newMessage, u"12"},
    std::pair{SettingsNotificationKey::overtime, u"15"},
    std::pair{SettingsNotificationKey::todoSAndFollowUps, u"22"},
    std::pair{SettingsNotificationKey::dailyLogs, u"44"},
    std::pair{SettingsNotificationKey::staffJournal, u"45"},
    std::pair{SettingsNotificationKey::taskList, u"46"},
    std::pair{SettingsNotificationKey::directMarketing, u"71"},
};

constexpr std::array settingsEmailRawValues{
    std::pair{SettingsEmailKey::schedule, u"150"},
    std::pair{SettingsEmailKey::shiftTransactions, u"152"},
    std::pair{SettingsEmailKey::approvals, u"154"},
    std::pair{SettingsEmailKey::followUps, u"156"},
    std::pair{SettingsEmailKey::todos, u"158"},
    std::pair{SettingsEmailKey::storeLogs, u"160"},
    std::pair{SettingsEmailKey::taskListUpdates, u"161"},
};

// Walks the table from the front and returns the first match, copied into a QString.
template <class Key, std::size_t N>
QString settingsRawValueOf(const std::array<std::pair<Key, const char16_t *>, N> &table, Key key)
{
    for (const auto &[k, raw] : table)
        if (k == key)
            return QString::fromUtf16(raw);
    // A key without a row gives a null string.
    return {};
}

// Compares whole strings, not numbers: "44" finds the daily logs, while "044" finds nothing.
template <class Key, std::size_t N>
std::optional<Key> settingsKeyOfRawValue(
    const std::array<std::pair<Key, const char16_t *>, N> &table, const QString &raw)
{
    for (const auto &[k, value] : table)
        if (raw == QString::fromUtf16(value))
            return k;
    return std::nullopt;
}

} // namespace

QString settingsNotificationKeyRawValue(SettingsNotificationKey key)
{
    return settingsRawValueOf(settingsNotificationRawValues, key);
}

QString settingsEmailKeyRawValue(SettingsEmailKey key)
{
    return settingsRawValueOf(settingsEmailRawValues, key);
}

std::optional<SettingsNotificationKey> settingsNotificationKeyFromRawValue(const QString &raw)
{
    return settingsKeyOfRawValue(settingsNotificationRawValues, raw);
}

std::optional<SettingsEmailKey> settingsEmailKeyFromRawValue(const QString &raw)
{
    return settingsKeyOfRawValue(settingsEmailRawValues, raw);
}

namespace SettingsTextConstants {

QString onText()
{
    return localized("OnCalSync");
}
QString offText()
{
    return localized("OffCalSync");
}
QString logOut()
{
    return localized("Log Out");
}
QString logoutNow()
{
    return localized("Log Out now?");
}
QString unsavedTaskListData()
{
    return localized("Unsaved Task List Data");
}
QString unsavedTaskListDataMessage()
{
    return localized("You have unsaved Task List data that will be lost after 5 days. Please remember to "
                     "reconnect and sync your data. Otherwise, your data will be lost.");
}
QString mySchedule()
{
    return localized("MySchedule");
}
QString storeLogs()
{
    return localized("DigitalTarnley");
}
QString jobLocationShiftView()
{
    return localized("JobLocationShiftView");
}
QString supportError()
{
    return localized("Error connecting to support");
}
QString termsOfServiceError()
{
    return localized("TermsOfServiceError");
}
QString version()
{
    return localized("Version");
}

} // namespace SettingsTextConstants

} // namespace kv

namespace kv {

QString settingsLocalizedKey(const QString &key)
{
    // Holds the bytes while translate reads them through a bare pointer; UTF-8 is the encoding it
    // expects of a source text.
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Localizable", utf8.constData());
}

} // namespace kv
