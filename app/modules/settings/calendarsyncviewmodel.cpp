/*
 * Runs the calendar sync settings: setupData() loads the stored switch and reminder and remembers
 * both as originals, edits are stored as they happen, and syncCalendarEvents() compares the
 * current values with the originals to decide which sync to start. The comparison therefore needs
 * setupData() to have run first. Turning the switch on goes through an asynchronous access
 * request, whose answer may turn it back off. A counter numbers the switch changes so that only
 * the answer to the latest one counts.
 */
#include "calendarsyncviewmodel.h"

#include "settingsanalytics.h"
#include "settingsstore.h"

#include "calendarsync/shiftscalendareventbuilder.h"
#include "calendarsync/shiftscalendarsyncproxy.h"

#include "foundation/localized.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <algorithm>

namespace kv {

namespace {

QString calendarReminderTitle(std::int64_t seconds)
{
    switch (seconds) {
    case 300:
        return localized("5 Minutes Before");
    case 900:
        return localized("15 Minutes Before");
    case 1800:
        return localized("30 Minutes Before");
    case 3600:
        return localized("1 Hour Before");
    case 7200:
        return localized("2 Hours Before");
    case 14400:
        return localized("4 Hours Before");
    case 86400:
        return localized("1 Day Before");
    default:
        return localized("None");
    }
}

} // namespace

CalendarSyncViewModel::CalendarSyncViewModel(std::shared_ptr<ShiftsCalendarEventBuilderProtocol> eventBuilder,
    SettingsStoreProtocol *store, ShiftsCalendarSyncProxy *sync, std::shared_ptr<SettingsAnalytics> analytics,
    QObject *parent)
    : ViewController(parent)
    , m_eventBuilder(std::move(eventBuilder))
    , m_store(store)
    , m_sync(sync)
    , m_analytics(std::move(analytics))
    , m_alerts(new AlertPresenter(this))
    , m_rows(this)
{
    markReminder();
}

CalendarSyncViewModel::~CalendarSyncViewModel() = default;

QAbstractItemModel *CalendarSyncViewModel::reminderRows()
{
    return &m_rows;
}

std::int64_t CalendarSyncViewModel::shownReminder(std::int64_t stored)
{
    return std::ranges::find(reminderSeconds, stored) == reminderSeconds.end() ? 0 : stored;
}

std::optional<CalendarSyncType> CalendarSyncViewModel::syncOnLeaving(
    bool isOn, bool wasOn, std::int64_t reminder, std::int64_t reminderBefore)
{
    if (isOn == wasOn && reminder == reminderBefore)
        return std::nullopt;
    // With the switch left on, moving the reminder from 900 to 3600 gives `enabled`, although the
    // switch itself did not change.
    return isOn ? CalendarSyncType::enabled : CalendarSyncType::disabled;
}

void CalendarSyncViewModel::markReminder()
{
    QList<SettingsChoiceRow> rows;
    for (const std::int64_t seconds : reminderSeconds)
        rows.append({QString::number(seconds), calendarReminderTitle(seconds), seconds == m_selectedSeconds});
    m_rows.setItems(std::move(rows));
}

void CalendarSyncViewModel::setupData()
{
    const bool enabled = m_eventBuilder->isCalSyncEnabled();
    // Taken before the access check: if access turns out to be withdrawn, the switch drops to off
    // while the original stays on, and leaving then starts the `disabled` sync.
    m_isSyncEnabledOriginal = enabled;
    if (m_isSyncEnabled != enabled) {
        m_isSyncEnabled = enabled;
        Q_EMIT isSyncEnabledChanged();
    }
    // Opening checks the stored switch as a change would: access withdrawn meanwhile turns it off.
    handleSwitch(enabled);
    m_selectedSeconds = shownReminder(UserDefaults::notifyBeforeSeconds());
    m_selectedSecondsOriginal = m_selectedSeconds;
    markReminder();
}

void CalendarSyncViewModel::setSyncEnabled(bool value)
{
    // Setting the value already held stops here, so it neither asks for access again nor reloads
    // the settings.
    if (value == m_isSyncEnabled)
        return;
    m_isSyncEnabled = value;
    Q_EMIT isSyncEnabledChanged();
    handleSwitch(value);
}

void CalendarSyncViewModel::handleSwitch(bool value)
{
    // Counted for off as well as on, so switching off makes a pending access answer stale and that
    // answer cannot store access again.
    const std::uint64_t change = ++m_change;
    if (value) {
        (void)askAccess(change);
        return;
    }
    m_eventBuilder->saveAccess(false);
    if (m_store)
        m_store->send(SettingsAction::reloadData);
}

QCoro::Task<void> CalendarSyncViewModel::askAccess(std::uint64_t change)
{
    // The view model can be destroyed while the request is pending, so after the co_await its
    // members are reached only through this guarded pointer, not through `this`.
    QPointer<CalendarSyncViewModel> self(this);
    auto request = m_eventBuilder->requestAccess();
    const bool granted = co_await std::move(request);
    // The user switched again meanwhile: the later change decides what is stored.
    if (!self || change != self->m_change)
        co_return;
    self->m_eventBuilder->saveAccess(granted);
    if (!granted) {
        self->m_isSyncEnabled = false;
        Q_EMIT self->isSyncEnabledChanged();
        Alert alert;
        alert.title = localized("Alert");
        alert.message = localized("CalendarNoAccessMsg");
        alert.accessibilityIdentifier = QStringLiteral("calendarNoAccessAlert");
        // The handler holds its own copies of the texts and the analytics pointer, so it needs
        // neither the view model nor the alert, which is moved away below.
        alert.buttons.append(AlertButton{localized("Ok"), AlertButton::Style::defaultStyle,
            [analytics = self->m_analytics, title = alert.title, message = alert.message] {
                if (analytics)
                    analytics->trackAlert(title, message);
            }});
        self->m_alerts->present(std::move(alert));
    }
    if (self->m_store)
        self->m_store->send(SettingsAction::reloadData);
}

void CalendarSyncViewModel::select(int seconds)
{
    // The filtered value is what gets stored, so 600, which is no choice, saves 0. The original is
    // left alone, which lets leaving notice the change.
    m_selectedSeconds = shownReminder(seconds);
    UserDefaults::setNotifyBeforeSeconds(m_selectedSeconds);
    markReminder();
}

void CalendarSyncViewModel::syncCalendarEvents()
{
    const std::optional<CalendarSyncType> type
        = syncOnLeaving(m_isSyncEnabled, m_isSyncEnabledOriginal, m_selectedSeconds, m_selectedSecondsOriginal);
    if (type && m_sync)
        m_sync->startSync(int(*type));
}

} // namespace kv
