/*
 * Builds the Preferences list in two parts: rows made from local settings, kept in m_localRows,
 * and the stand-by switch, which joins once the server has answered. Showing the screen or an
 * action from the store calls fetchUpdateData, which publishes the list and, where permission and
 * cache allow, starts a load. The user's own turn of the switch goes out through a separate
 * request and is undone on refusal. Taps on the other rows are passed to the coordinator.
 */
#include "preferencesviewmodel.h"

#include "settingsconstants.h"
#include "settingscoordinatorprotocol.h"
#include "settingsinfomanager.h"
#include "settingsanalytics.h"
#include "settingsstore.h"

#include "dto/account/kvperm.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "foundation/instant.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

namespace kv {

// Defined here because the header declares the row before the class that holds the enum.
bool SettingsPreferenceRow::isToggle() const
{
    return menu == int(PreferencesViewModel::PreferencesMenu::VoluntaryStandBy);
}

PreferencesViewModel::PreferencesViewModel(Dependencies dependencies, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(dependencies))
    , m_alerts(new AlertPresenter(this))
    , m_rows(this)
    , m_load(this, m_alerts)
    , m_update(this, m_alerts)
{
    if (m_deps.store)
        connect(m_deps.store, &SettingsStoreProtocol::actionSent, this, [this] { fetchUpdateData(); });
    connect(&m_load, &ScreenRequest::busyChanged, this, &PreferencesViewModel::busyChanged);
    connect(&m_update, &ScreenRequest::busyChanged, this, &PreferencesViewModel::busyChanged);
    // While the stand-by value is read or written, the indicator takes the window's touches; it is off before
    // a failure's alert shows.
    m_activity.setSpinner(m_deps.spinner);
    connect(this, &PreferencesViewModel::busyChanged, this, [this] { m_activity.setShown(isBusy()); });
}

PreferencesViewModel::~PreferencesViewModel() = default;

QAbstractItemModel *PreferencesViewModel::rows()
{
    return &m_rows;
}

const QList<SettingsPreferenceRow> &PreferencesViewModel::rowItems() const
{
    return m_rows.items();
}

bool PreferencesViewModel::isBusy() const
{
    return m_load.isBusy() || m_update.isBusy();
}

void PreferencesViewModel::viewWillAppear()
{
    fetchUpdateData();
}

std::vector<SettingsPreferenceRow> PreferencesViewModel::localRows() const
{
    std::vector<SettingsPreferenceRow> rows;
    const SettingsInfoManagerProtocol &manager = *m_deps.manager;
    const bool schedule = manager.isMyScheduleEnabled();
    if (schedule)
        rows.push_back({int(PreferencesMenu::CalendarSync), localized("Calendar Sync"),
            manager.isCalendarSyncEnabled() ? SettingsTextConstants::onText() : SettingsTextConstants::offText()});
    rows.push_back({int(PreferencesMenu::Notifications), localized("Notifications"), {}});

    // The first that applies wins: the stored page, the schedule's title, the Store Logs title,
    // then the first menu entry. With nothing stored and a schedule present, the schedule's title
    // is shown even if the Tarnley flag is set. If no value comes of it, the row is left out.
    std::optional<QString> home;
    if (const QString stored = UserDefaults::getLandingPage(); !stored.isEmpty())
        home = stored;
    else if (schedule)
        home = SettingsTextConstants::mySchedule();
    else if (manager.isDigitalTarnleyEnabled())
        home = SettingsTextConstants::storeLogs();
    else
        home = manager.firstAppMenuItem();
    if (home)
        rows.push_back({int(PreferencesMenu::HomeScreen), localized("Home Screen"), *home});

    if (!m_deps.isPad && schedule) {
        const std::optional<QString> key = manager.selectedShiftView();
        rows.push_back({int(PreferencesMenu::ShiftView), localized("Shift View"),
            key ? settingsLocalizedKey(*key) : SettingsTextConstants::jobLocationShiftView()});
    }
    return rows;
}

// Works from the kept local rows, so a stand-by answer can redraw the list without reading the
// settings again. The switch goes last.
void PreferencesViewModel::publish()
{
    QList<SettingsPreferenceRow> rows(m_localRows.begin(), m_localRows.end());
    if (m_showsStandby)
        rows.push_back({int(PreferencesMenu::VoluntaryStandBy), localized("Voluntary Stand By Opt-in"), {}});
    m_rows.setItems(std::move(rows));
}

void PreferencesViewModel::fetchUpdateData()
{
    // Counted before the load starts, since startStandbyLoad takes the number along with its
    // request.
    ++m_generation;
    m_localRows = localRows();
    if (!m_deps.manager->hasClientPermission(KV_PERM::standByList) || !m_deps.employeeCache) {
        m_showsStandby = false;
        publish();
        return;
    }
    // The local rows show at once; the stand-by row stays as it was until the server answers.
    publish();
    startStandbyLoad();
}

void PreferencesViewModel::startStandbyLoad()
{
    // While a load runs, a later refresh is served by one more load when that one ends.
    const std::uint64_t generation = m_generation;
    // An answer without a value counts as off. A failure hides the switch and keeps the local
    // rows.
    m_load.run([cache = m_deps.employeeCache] { return cache->voluntaryStandby(); },
        [this, generation](
            std::optional<VSLValue> value) { standbyLoaded(value ? value->currentValue : false, generation); },
        [this](const std::exception_ptr &) {
            m_showsStandby = false;
            publish();
        });
}

void PreferencesViewModel::standbyLoaded(bool value, std::uint64_t forGeneration)
{
    // A loaded value is never a change of the user's: it is not sent back.
    if (m_voluntaryIsOn != value) {
        m_voluntaryIsOn = value;
        Q_EMIT voluntaryIsOnChanged();
    }
    m_showsStandby = true;
    publish();
    // If a load started as number 3 and two refreshes raised the count to 5, the answer for 3 is
    // shown first and one more load then starts with 5.
    if (forGeneration != m_generation)
        startStandbyLoad();
}

void PreferencesViewModel::setVoluntaryIsOn(bool value)
{
    // The member is set before its signal goes out, so a switch that writes the same value back
    // after a load or a revert stops here. A second change during a write is dropped too.
    if (value == m_voluntaryIsOn || m_update.isBusy())
        return;
    m_voluntaryIsOn = value;
    Q_EMIT voluntaryIsOnChanged();
    VoluntaryStandbyListDTO entry;
    entry.id = -1;
    entry.employeeId = m_deps.manager->userId();
    entry.clientId = m_deps.manager->clientId();
    entry.optIn = value;
    entry.modifyDateTime = Instant::now();
    m_update.run([cache = m_deps.employeeCache, entry] { return cache->updateVoluntaryStandby(entry); }, [] {},
        [this, value](const std::exception_ptr &) {
            // Refused: the switch goes back without another request.
            m_voluntaryIsOn = !value;
            Q_EMIT voluntaryIsOnChanged();
        });
}

void PreferencesViewModel::perform(PreferencesMenu row)
{
    // The lock keeps the coordinator alive during the call. Once it is gone, a tap neither opens
    // nor records a screen.
    const std::shared_ptr<SettingsCoordinatorProtocol> coordinator = m_deps.coordinator.lock();
    if (!coordinator)
        return;
    switch (row) {
    case PreferencesMenu::CalendarSync:
        if (m_deps.analytics)
            m_deps.analytics->trackScreen(QStringLiteral("Settings Cal Sync Screen"));
        coordinator->showCalendarSync(m_deps.isPad);
        break;
    case PreferencesMenu::Notifications:
        if (m_deps.analytics)
            m_deps.analytics->trackScreen(QStringLiteral("Settings Notifications Screen"));
        coordinator->showNotifications(m_deps.isPad);
        break;
    case PreferencesMenu::HomeScreen:
        coordinator->showHomeScreen(m_deps.isPad);
        break;
    case PreferencesMenu::ShiftView:
        // Takes no isPad because localRows makes this row only where isPad is false.
        coordinator->showShiftView();
        break;
    // The switch is changed through setVoluntaryIsOn, so a tap on its row opens nothing.
    case PreferencesMenu::VoluntaryStandBy:
        break;
    }
}

} // namespace kv
