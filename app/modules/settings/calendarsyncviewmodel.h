#pragma once

#include "settingschoicerow.h"

#include "calendarsync/calendarsynctype.h"
#include "uicore/lists/gadgetlistmodel.h"

#include "uicomponents/scene/viewcontroller.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <qqmlregistration.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class SettingsAnalytics;
class SettingsStoreProtocol;
class ShiftsCalendarEventBuilderProtocol;
class ShiftsCalendarSyncProxy;

/**
 * The Calendar Sync preference: the switch that copies the user's shifts into the device calendar and,
 * while it is on, how long before a shift its event reminds. Both are stored the moment they change; the
 * sync itself starts when the screen goes, and only when something changed since it came.
 */
class CalendarSyncViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the calendar sync screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(bool isSyncEnabled READ isSyncEnabled WRITE setSyncEnabled NOTIFY isSyncEnabledChanged)
    Q_PROPERTY(QAbstractItemModel *reminderRows READ reminderRows CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    /** The reminder choices, in seconds before a shift, in the order shown; 0 is none. */
    static constexpr std::array<std::int64_t, 8> reminderSeconds{0, 300, 900, 1800, 3600, 7200, 14400, 86400};

    CalendarSyncViewModel(std::shared_ptr<ShiftsCalendarEventBuilderProtocol> eventBuilder,
        SettingsStoreProtocol *store, ShiftsCalendarSyncProxy *sync, std::shared_ptr<SettingsAnalytics> analytics = {},
        QObject *parent = nullptr);
    ~CalendarSyncViewModel() override;

    [[nodiscard]] bool isSyncEnabled() const { return m_isSyncEnabled; }
    /** The user's change of the switch: on asks for calendar access first. */
    void setSyncEnabled(bool value);
    [[nodiscard]] QAbstractItemModel *reminderRows();
    [[nodiscard]] const QList<SettingsChoiceRow> &reminderRowItems() const { return m_rows.items(); }
    [[nodiscard]] std::int64_t selectedSeconds() const { return m_selectedSeconds; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** The stored reminder as shown: a value not among the choices shows as none. */
    [[nodiscard]] static std::int64_t shownReminder(std::int64_t stored);
    /**
     * The sync to start on leaving: none when neither the switch nor the reminder changed since the screen
     * came, else writing the schedule (switch on) or removing the synced events (switch off).
     */
    [[nodiscard]] static std::optional<CalendarSyncType> syncOnLeaving(
        bool isOn, bool wasOn, std::int64_t reminder, std::int64_t reminderBefore);

    /** Reads the stored switch and reminder; the switch is checked again as a change is. */
    void setupData();
    /** Stores the reminder of that many seconds at once. */
    Q_INVOKABLE void select(int seconds);
    /** Starts the sync the changes call for (see syncOnLeaving). */
    void syncCalendarEvents();

Q_SIGNALS:
    void isSyncEnabledChanged();

protected:
    void viewWillAppear() override { setupData(); }
    void viewDidDisappear() override { syncCalendarEvents(); }

private:
    void handleSwitch(bool value);
    QCoro::Task<void> askAccess(std::uint64_t change);
    void markReminder();

    std::shared_ptr<ShiftsCalendarEventBuilderProtocol> m_eventBuilder;
    SettingsStoreProtocol *m_store;
    ShiftsCalendarSyncProxy *m_sync;
    std::shared_ptr<SettingsAnalytics> m_analytics;
    AlertPresenter *m_alerts;
    GadgetListModel<SettingsChoiceRow> m_rows;
    bool m_isSyncEnabled = false;
    bool m_isSyncEnabledOriginal = false;
    std::int64_t m_selectedSeconds = 0;
    std::int64_t m_selectedSecondsOriginal = 0;
    /** Each change of the switch; an access answer for an older one is dropped. */
    std::uint64_t m_change = 0;
};

} // namespace kv
