#pragma once

#include "uicore/lists/gadgetlistmodel.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"
#include "uicomponents/selectstore/activityindicatorhold.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class EngagementMessaging;
class PreferencesCacheLayerProtocol;
class PreferencesServiceProtocol;
class SettingsAnalytics;
class SettingsInfoManagerProtocol;
class SpinnerPresenterProtocol;
struct PreferenceDTO;

/** What the notification preferences need of the reminder before a shift away from the store. */
class SettingsLocationReminderProtocol {
public:
    virtual ~SettingsLocationReminderProtocol();
    /** The reminder can work for this user on this device. */
    [[nodiscard]] virtual bool availableForUser() const = 0;
    /** The user refused the app the device's location. */
    [[nodiscard]] virtual bool isAuthorizationStatusDenied() const = 0;
    /** The setting was switched on: watching starts. */
    virtual void start() = 0;
    /** The setting was switched off: the planned reminder and the watching stop. */
    virtual void stop() = 0;
    /** `handler` runs on each change of the location permission, as long as `context` lives. */
    virtual void onAuthorizationStatusChanged(QObject *context, std::function<void()> handler) = 0;
};

/** One switch of the notification preferences; the shift-location row has no key. */
struct SettingsNotificationRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsNotificationRow)
    Q_PROPERTY(int key READ keyValue CONSTANT)
    Q_PROPERTY(bool isLocation READ isLocation CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    std::optional<std::int64_t> key;
    QString title;
    bool selected = false;

    [[nodiscard]] int keyValue() const { return int(key.value_or(-1)); }
    [[nodiscard]] bool isLocation() const { return !key; }
    [[nodiscard]] QString diffIdentifier() const { return title; }
    bool operator==(const SettingsNotificationRow &) const = default;
};

/**
 * The user's push and e-mail notification preferences as switches, loaded from the server and each change
 * sent at once; a refused change puts its switch back. The daily-log and staff-journal preferences are one
 * "Store Logs" switch; the Tarnley edition keeps six schedule and approval keys; the main and VXQ editions
 * add the reminder before a shift where it can work.
 */
class NotificationsViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the notification preferences")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QAbstractItemModel *pushPreferenceRows READ pushPreferenceRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel *emailPreferenceRows READ emailPreferenceRows CONSTANT)
    Q_PROPERTY(bool hasEmail READ hasEmail CONSTANT)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    /** The keys the Tarnley edition keeps. */
    static constexpr std::array<std::int64_t, 6> tarnleyBlackListKeys{2, 3, 4, 150, 152, 154};

    struct Rows {
        std::vector<SettingsNotificationRow> push;
        std::vector<SettingsNotificationRow> email;
    };

    struct Dependencies {
        std::shared_ptr<PreferencesServiceProtocol> preferencesService;
        std::shared_ptr<PreferencesCacheLayerProtocol> preferencesCache;
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        /** None where the reminder does not exist. */
        std::shared_ptr<SettingsLocationReminderProtocol> locationManager;
        /** Follows the direct-marketing choice; not owned, may be gone. */
        QPointer<EngagementMessaging> messaging;
        /** Records the alerts the user meets; none: not recorded. */
        std::shared_ptr<SettingsAnalytics> analytics;
        /** The app's activity indicator, over the screen while a load or a change runs; none: not shown. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit NotificationsViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~NotificationsViewModel() override;

    /**
     * The server's records as switches: the daily logs (44) and staff journal (45) merged into one "Store
     * Logs" switch after the others (on when either is), the Tarnley edition's allow-list, e-mail switches
     * off without an e-mail address, names looked up in the string table, and the location row last when
     * given.
     */
    [[nodiscard]] static Rows buildRows(
        std::vector<PreferenceDTO> records, bool tarnley, bool hasEmail, std::optional<bool> locationRow);

    [[nodiscard]] QAbstractItemModel *pushPreferenceRows();
    [[nodiscard]] QAbstractItemModel *emailPreferenceRows();
    [[nodiscard]] const QList<SettingsNotificationRow> &pushRows() const { return m_push.items(); }
    [[nodiscard]] const QList<SettingsNotificationRow> &emailRows() const { return m_email.items(); }
    [[nodiscard]] bool hasEmail() const { return m_hasEmail; }
    [[nodiscard]] bool isBusy() const { return m_load.isBusy() || m_change.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** Loads both lists afresh from the server. */
    Q_INVOKABLE void fetchData();
    /**
     * A push switch (the shift-location one without a key) changed to `isEnabled`. A change equal to the
     * revert of the last refused change is that revert's echo and is dropped; any other is the user's.
     */
    void selectedPushPreference(std::optional<std::int64_t> key, bool isEnabled);
    void selectedEmailPreference(std::optional<std::int64_t> key, bool isEnabled);
    /** The screen's forms: a key below 0 is the shift-location row. */
    Q_INVOKABLE void pushToggled(int key, bool isEnabled);
    Q_INVOKABLE void emailToggled(int key, bool isEnabled);

Q_SIGNALS:
    void busyChanged();

protected:
    void viewWillAppear() override { fetchData(); }

private:
    enum class Kind { push, email };
    struct Echo {
        Kind kind;
        std::int64_t key;
        bool value;
    };

    [[nodiscard]] bool isEcho(Kind kind, std::int64_t key, bool value);
    void change(Kind kind, std::int64_t key, bool isEnabled);
    void setSelected(Kind kind, std::optional<std::int64_t> key, bool value);
    void locationToggled(bool isEnabled);
    [[nodiscard]] std::optional<bool> locationRow() const;
    void refreshLocationRow();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    GadgetListModel<SettingsNotificationRow> m_push;
    GadgetListModel<SettingsNotificationRow> m_email;
    // Before the requests: it outlives whatever they report as they go.
    ActivityIndicatorHold m_activity;
    ScreenRequest m_load;
    ScreenRequest m_change;
    bool m_hasEmail = false;
    /** The value a revert wrote, which the switch reports back once. */
    std::optional<Echo> m_echo;
};

} // namespace kv
