#pragma once

#include "uicore/lists/gadgetlistmodel.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractItemModel;

namespace kv {

class AlertPresenter;
class EmployeeCacheLayerProtocol;
class SettingsCoordinatorProtocol;
class SettingsInfoManagerProtocol;
class SettingsAnalytics;
class SettingsStoreProtocol;
class SpinnerPresenterProtocol;

/** One row of the Preferences list: its kind, its title and the value shown at its right. */
struct SettingsPreferenceRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsPreferenceRow)
    Q_PROPERTY(int menu MEMBER menu CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool isToggle READ isToggle CONSTANT)

public:
    /** A PreferencesViewModel::PreferencesMenu value. */
    int menu = 0;
    QString title;
    /** Empty for rows without one (notifications, the stand-by switch). */
    QString value;

    [[nodiscard]] bool isToggle() const;
    [[nodiscard]] QString diffIdentifier() const { return QString::number(menu); }
    bool operator==(const SettingsPreferenceRow &) const = default;
};

/**
 * The Preferences list: calendar sync (with a schedule module), notifications, the home screen, the shift
 * view (phones with a schedule module) and the voluntary stand-by switch (client permission 190), each with
 * its current value. Rebuilt whenever it shows and whenever a settings screen broadcasts; a refresh that
 * starts while another waits for the server replaces it, so the list is always one set of rows.
 */
class PreferencesViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings coordinator makes the Preferences list")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool voluntaryIsOn READ voluntaryIsOn WRITE setVoluntaryIsOn NOTIFY voluntaryIsOnChanged)
    /** A load or a stand-by write runs. */
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    /** The stand-by switch takes a change (not while one is being sent). */
    Q_PROPERTY(bool voluntaryEditable READ isVoluntaryEditable NOTIFY busyChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    enum class PreferencesMenu { CalendarSync = 0, Notifications, HomeScreen, ShiftView, VoluntaryStandBy };
    Q_ENUM(PreferencesMenu)

    struct Dependencies {
        std::shared_ptr<SettingsInfoManagerProtocol> manager;
        std::shared_ptr<EmployeeCacheLayerProtocol> employeeCache;
        /** Not owned; lives for the run. */
        SettingsStoreProtocol *store = nullptr;
        std::weak_ptr<SettingsCoordinatorProtocol> coordinator;
        /** The screen views of the rows that open one; none: not recorded. */
        std::shared_ptr<SettingsAnalytics> analytics;
        bool isPad = false;
        /** The app's activity indicator over the top-most screen while the server is asked; none: not shown. */
        std::shared_ptr<SpinnerPresenterProtocol> spinner;
    };

    explicit PreferencesViewModel(Dependencies dependencies, QObject *parent = nullptr);
    ~PreferencesViewModel() override;

    [[nodiscard]] QAbstractItemModel *rows();
    [[nodiscard]] const QList<SettingsPreferenceRow> &rowItems() const;
    [[nodiscard]] bool voluntaryIsOn() const { return m_voluntaryIsOn; }
    /** The user's change of the stand-by switch: sent at once; a refused one puts the switch back. */
    void setVoluntaryIsOn(bool value);
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] bool isVoluntaryEditable() const { return !m_update.isBusy(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** Rebuilds the rows: the local ones at once, the stand-by row once the server answered. */
    Q_INVOKABLE void fetchUpdateData();
    /** A tap on a row. */
    Q_INVOKABLE void perform(kv::PreferencesViewModel::PreferencesMenu row);

Q_SIGNALS:
    void voluntaryIsOnChanged();
    void busyChanged();

protected:
    void viewWillAppear() override;

private:
    [[nodiscard]] std::vector<SettingsPreferenceRow> localRows() const;
    void startStandbyLoad();
    void standbyLoaded(bool value, std::uint64_t forGeneration);
    void publish();

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    GadgetListModel<SettingsPreferenceRow> m_rows;
    ScreenRequest m_load;
    ScreenRequest m_update;
    std::vector<SettingsPreferenceRow> m_localRows;
    bool m_showsStandby = false;
    bool m_voluntaryIsOn = false;
    /** Each refresh's number; a stand-by answer for an older one is followed by a new load. */
    std::uint64_t m_generation = 0;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
