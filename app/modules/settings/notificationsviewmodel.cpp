/*
 * Keeps the push and e-mail switches in two list models: a load empties both, and the server's
 * records pass through buildRows to fill them again. A turned switch is shown at once and then
 * sent through m_change; a refusal turns it back and leaves a mark in m_echo, so the switch's own
 * report of that is not sent as a new choice. The keyless location row takes another path: it
 * writes to the settings manager and starts or stops the reminder without a server request.
 */
#include "notificationsviewmodel.h"

#include "settingsanalytics.h"
#include "settingsconstants.h"
#include "settingsinfomanager.h"

#include "services/shiftsservice.h"
#include "shell/analytics/engagementmessaging.h"

#include "dto/preferences/preferencedto.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/session/keychaingateway.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr std::int64_t notificationsDailyLogsKey = 44;
constexpr std::int64_t notificationsStaffJournalKey = 45;
constexpr std::int64_t notificationsDirectMarketingKey = 71;

} // namespace

SettingsLocationReminderProtocol::~SettingsLocationReminderProtocol() = default;

// The manager is read from m_deps because the argument has been moved from by then. Whether there
// is an e-mail address is read once here, so one added later is not seen by this object.
NotificationsViewModel::NotificationsViewModel(Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_push(this)
    , m_email(this)
    , m_load(this, m_alerts)
    , m_change(this, m_alerts)
    , m_hasEmail(m_deps.manager && m_deps.manager->hasEmail())
{
    connect(&m_load, &ScreenRequest::busyChanged, this, &NotificationsViewModel::busyChanged);
    connect(&m_change, &ScreenRequest::busyChanged, this, &NotificationsViewModel::busyChanged);
    // The indicator takes the screen's touches while it shows, so a switch is not turned again meanwhile.
    m_activity.setSpinner(m_deps.spinner);
    // isBusy() is asked afresh at each signal, so when a load ends while a change still runs, the
    // indicator stays.
    connect(this, &NotificationsViewModel::busyChanged, this, [this] { m_activity.setShown(isBusy()); });
    if (m_deps.locationManager)
        m_deps.locationManager->onAuthorizationStatusChanged(this, [this] { refreshLocationRow(); });
}

NotificationsViewModel::~NotificationsViewModel() = default;

QAbstractItemModel *NotificationsViewModel::pushPreferenceRows()
{
    return &m_push;
}

QAbstractItemModel *NotificationsViewModel::emailPreferenceRows()
{
    return &m_email;
}

NotificationsViewModel::Rows NotificationsViewModel::buildRows(
    std::vector<PreferenceDTO> records, bool tarnley, bool hasEmail, std::optional<bool> locationRow)
{
    const auto isStoreLog = [](const PreferenceDTO &r) {
        return r.key == notificationsDailyLogsKey || r.key == notificationsStaffJournalKey;
    };
    // With 44 off and 45 on, both records go and one switch under key 44 shows on; with neither
    // present, no Store Logs switch is made. The state has to be read before the two are erased.
    if (std::ranges::any_of(records, isStoreLog)) {
        const bool enabled
            = std::ranges::any_of(records, [&](const PreferenceDTO &r) { return isStoreLog(r) && r.enabled; });
        std::erase_if(records, isStoreLog);
        records.push_back(PreferenceDTO{localized("Store Logs"), notificationsDailyLogsKey, 1, enabled});
    }
    // Keeps the listed keys and drops the rest. 44 is not among them, so the merged switch goes
    // too.
    if (tarnley)
        std::erase_if(records, [](const PreferenceDTO &r) {
            return std::ranges::find(tarnleyBlackListKeys, r.key) == tarnleyBlackListKeys.end();
        });
    Rows rows;
    for (const PreferenceDTO &record : records) {
        if (record.type() == PreferenceDTO::NotificationType::email)
            rows.email.push_back({record.key, settingsLocalizedKey(record.name), record.enabled && hasEmail});
        else
            rows.push.push_back({record.key, settingsLocalizedKey(record.name), record.enabled});
    }
    if (locationRow)
        rows.push.push_back({std::nullopt, localized("ShiftLocation"), *locationRow});
    return rows;
}

// Three answers: empty means no row, false a row that is off, true a row that is on.
std::optional<bool> NotificationsViewModel::locationRow() const
{
    const QString bundle = m_deps.manager->bundleId();
    const bool edition = bundle == QString::fromUtf16(KeychainGateway::AppBundleIDKelvaro)
        || bundle == QString::fromUtf16(KeychainGateway::AppBundleIDKelvaroVXQ);
    if (!edition || !m_deps.locationManager || !m_deps.locationManager->availableForUser())
        return std::nullopt;
    return m_deps.manager->isShiftLocationNotificationEnabled();
}

void NotificationsViewModel::refreshLocationRow()
{
    // Only a row there is changes; a permission never adds one between loads.
    if (m_deps.manager)
        setSelected(Kind::push, std::nullopt, m_deps.manager->isShiftLocationNotificationEnabled());
}

void NotificationsViewModel::fetchData()
{
    // Emptied first, so rows of an earlier load are not shown while the new one runs or after it
    // fails. Both lists are then filled from one answer.
    m_push.setItems({});
    m_email.setItems({});
    m_load.run([cache = m_deps.preferencesCache] { return cache->getPushEmailPreferences(RefreshPolicy::reload); },
        [this](std::vector<PreferenceDTO> records) {
            const bool tarnley = m_deps.manager->bundleId() == QString::fromUtf16(KeychainGateway::AppBundleIDTarnley);
            Rows rows = buildRows(std::move(records), tarnley, m_hasEmail, locationRow());
            m_push.setItems(QList<SettingsNotificationRow>(rows.push.begin(), rows.push.end()));
            m_email.setItems(QList<SettingsNotificationRow>(rows.email.begin(), rows.email.end()));
        });
}

// Changes a copy and gives it back to the model. Two empty keys compare equal, so nullopt picks
// the location row; a key that is not in the list changes no row.
void NotificationsViewModel::setSelected(Kind kind, std::optional<std::int64_t> key, bool value)
{
    GadgetListModel<SettingsNotificationRow> &list = kind == Kind::push ? m_push : m_email;
    QList<SettingsNotificationRow> rows = list.items();
    for (SettingsNotificationRow &row : rows)
        if (row.key == key)
            row.selected = value;
    list.setItems(std::move(rows));
}

// If turning push key 3 off is refused, the mark is {push, 3, true} and the next report of 3 on is
// dropped. Had another switch been turned first, the mark would be gone and a later 3 on would be
// sent as the user's.
bool NotificationsViewModel::isEcho(Kind kind, std::int64_t key, bool value)
{
    // Only the revert's own value is its echo; whatever comes first, the mark is used up.
    const std::optional<Echo> echo = std::exchange(m_echo, std::nullopt);
    return echo && echo->kind == kind && echo->key == key && echo->value == value;
}

void NotificationsViewModel::selectedPushPreference(std::optional<std::int64_t> key, bool isEnabled)
{
    if (!key) {
        locationToggled(isEnabled);
        return;
    }
    change(Kind::push, *key, isEnabled);
}

void NotificationsViewModel::selectedEmailPreference(std::optional<std::int64_t> key, bool isEnabled)
{
    if (key)
        change(Kind::email, *key, isEnabled);
}

void NotificationsViewModel::pushToggled(int key, bool isEnabled)
{
    // The int from QML cannot be empty, and a row's keyValue() gives -1 when it has no key.
    selectedPushPreference(key < 0 ? std::nullopt : std::optional<std::int64_t>(key), isEnabled);
}

void NotificationsViewModel::emailToggled(int key, bool isEnabled)
{
    // Without an address the e-mail switches are built off, and turning one sends nothing.
    if (m_hasEmail)
        selectedEmailPreference(key, isEnabled);
}

void NotificationsViewModel::change(Kind kind, std::int64_t key, bool isEnabled)
{
    if (isEcho(kind, key, isEnabled))
        return;
    // The switch shows the user's choice while it is sent.
    setSelected(kind, key, isEnabled);
    PreferencesTarget::Values values{{key, isEnabled}};
    // Both records behind Store Logs must change: with 45 left on, a switch turned off would show
    // on again after the next load, since either one is enough.
    if (kind == Kind::push && key == notificationsDailyLogsKey)
        values.emplace(notificationsStaffJournalKey, isEnabled);
    const bool sent = m_change.run(
        [service = m_deps.preferencesService, kind, values] {
            return kind == Kind::push ? service->updatePushPreferences(values)
                                      : service->updateEmailPreferences(values);
        },
        [this, kind, key, isEnabled] {
            // Told after the server has accepted the choice. The messaging object may have gone
            // while the request ran, so it is checked here.
            if (kind == Kind::push && key == notificationsDirectMarketingKey && m_deps.messaging)
                m_deps.messaging->setupPushNotificationForMessagingSDK(isEnabled);
        },
        [this, kind, key, isEnabled](const std::exception_ptr &) {
            // A switch has two states, so the opposite of the refused value is the one it had
            // before.
            setSelected(kind, key, !isEnabled);
            m_echo = Echo{kind, key, !isEnabled};
        });
    // Another change is still on its way: this one is not sent, so its switch goes back.
    if (!sent)
        setSelected(kind, key, !isEnabled);
}

void NotificationsViewModel::locationToggled(bool isEnabled)
{
    SettingsLocationReminderProtocol *location = m_deps.locationManager.get();
    // Turning off needs no permission: the setting is cleared even where there is no reminder to
    // stop.
    if (!isEnabled) {
        m_deps.manager->setIsShiftLocationNotificationEnabled(false);
        if (location)
            location->stop();
        setSelected(Kind::push, std::nullopt, false);
        return;
    }
    // The stored setting is left as it was and the row goes back to off, with an alert telling the
    // user why.
    if (!location || location->isAuthorizationStatusDenied()) {
        setSelected(Kind::push, std::nullopt, false);
        // Recorded by its keys, whatever the language.
        if (m_deps.analytics)
            m_deps.analytics->trackAlert(u"LocationServiceDisabledTitle"_s, u"LocationServiceDisabledMsg"_s);
        Alert alert;
        alert.title = localized("LocationServiceDisabledTitle");
        alert.message = localized("LocationServiceDisabledMsg");
        alert.accessibilityIdentifier = QStringLiteral("locationDisabledAlert");
        alert.buttons.append(AlertButton{localized("Ok"), AlertButton::Style::defaultStyle, {}});
        m_alerts->present(std::move(alert));
        return;
    }
    m_deps.manager->setIsShiftLocationNotificationEnabled(true);
    location->start();
    setSelected(Kind::push, std::nullopt, true);
}

} // namespace kv
