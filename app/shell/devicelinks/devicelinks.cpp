/*
 * Builds and owns the services for calendar sync, thermometers, shift reminders and the watch, and
 * connects them to the app through one shared environment. Small adapter classes translate that
 * environment into the interface each service expects. They ask it again on each call and keep no
 * session of their own, so they see a login or logout without being rebuilt. The constructor makes
 * all four groups; createShiftLocationManager and initWatchSession then set the reminders and the
 * watch session going.
 */
#include "shell/devicelinks/devicelinks.h"

#include "shell/devicelinks/calendarfilestore.h"
#include "shell/devicelinks/thermometerpartlink.h"
#include "shell/shelllog.h"
#include "shell/user/kvusersettings.h"

#include "calendarsync/calendarsyncenvironment.h"
#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "calendarsync/shiftscalendarsyncproxyenvironment.h"
#include "shiftlocation/localnotifications.h"
#include "shiftlocation/regionmonitor.h"
#include "shiftlocation/shiftlocationenvironment.h"
#include "shiftlocation/shiftlocationmanager.h"
#include "thermometers/kvbletempfacade.h"
#include "thermometers/kvtempservice.h"
#include "thermometers/thermometersdk.h"
#include "watch/kvwatchservice.h"
#include "watch/watchenvironment.h"
#include "watch/watchsession.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "dto/account/authenticateddto.h"
#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "models/schedule.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/util/notificationcenter.h"
#include "services/kvshiftservice.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace kv {

DeviceLinksEnvironment::~DeviceLinksEnvironment() = default;

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace devicelinks {

// The older calendar sync's schedule: the employee's XML schedule of the store's days, or the load's error.
QCoro::Task<QByteArray> olderCalendarSchedule(KVWebServiceContext roads, QDate first, QDate last)
{
    // The service is a local of the coroutine, so it lives in the frame and stays alive while the
    // load is awaited.
    const KVShiftService service(std::move(roads));
    auto load = service.employeeSchedule(first, last);
    const RawAnswer answer = co_await std::move(load);
    // An error of the load itself is passed on as the original exception to whoever awaits this
    // task. It is tested before the response, so it is not replaced by the general message below.
    if (answer.error)
        std::rethrow_exception(answer.error);
    if (!answer.response || !http::isSuccess(answer.response->statusCode))
        throw std::runtime_error("The schedule could not be loaded.");
    // A successful answer without a body gives an empty array and is not an error.
    QByteArray data = answer.data.value_or(QByteArray());
    co_return data;
}

} // namespace devicelinks

namespace {

std::optional<QString> deviceLinksSettingText(const std::optional<std::int64_t> &value)
{
    // Keeps a missing setting apart from zero: no value stays empty, while 0 becomes "0".
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

// The session's access token, when the facade and its session exist.
bool deviceLinksHasToken(const std::shared_ptr<KVAuthorization> &facade)
{
    // This tells that a token is held, not that the server still accepts it.
    return sessionAccessToken(facade ? facade->authCache().get() : nullptr).has_value();
}

// The older calendar sync over the session facade, the older roads and the app's alert and analytics.
class DeviceLinksCalendarSync final : public CalendarSyncEnvironment {
public:
    explicit DeviceLinksCalendarSync(std::shared_ptr<DeviceLinksEnvironment> environment)
        : m_environment(std::move(environment))
    {
    }

    bool hasSessionToken() override { return deviceLinksHasToken(m_environment->authorization()); }
    QString userIdString() override
    {
        // The facade is fetched anew for each answer and may be null, in which case an empty text
        // is returned. The other text getters of this class follow the same rule.
        const auto f = m_environment->authorization();
        return f ? f->userIdString() : QString();
    }
    QString clientIdString() override
    {
        const auto f = m_environment->authorization();
        return f ? f->clientIdString() : QString();
    }
    QString clientName() override
    {
        const auto f = m_environment->authorization();
        return f ? f->clientName() : QString();
    }
    QString clientTimeZoneName() override
    {
        const auto f = m_environment->authorization();
        return f ? f->clientTimeZoneName() : QString();
    }
    QCoro::Task<QByteArray> loadSchedule(QDate first, QDate last) override
    {
        // The roads are taken from the environment when the load starts, so each load uses those
        // current at that moment.
        return devicelinks::olderCalendarSchedule(m_environment->olderRoads(), first, last);
    }
    void showAlert(const QString &title, const QString &message) override { m_environment->showAlert(title, message); }
    void logEvent(const QString &event, const QVariantMap &parameters) override
    {
        m_environment->logEvent(event, parameters);
    }

private:
    std::shared_ptr<DeviceLinksEnvironment> m_environment;
};

// The newer sync while the store enables a schedule module that has it, else the older manager.
class DeviceLinksCalendarSyncChoice final : public ShiftsCalendarSyncProxyEnvironment {
public:
    DeviceLinksCalendarSyncChoice(std::shared_ptr<DeviceLinksEnvironment> environment, CalendarSyncManager &older)
        : m_environment(std::move(environment)), m_older(older)
    {
    }

    bool isSyncEnabled() override
    {
        // Decided anew on each call, so enabling a module can move the sync to the newer service
        // while the app runs. Either of the two modules is enough, and without a facade or session
        // the answer is false.
        const auto f = m_environment->authorization();
        const auto session = f ? f->authCache() : nullptr;
        return session
            && (session->isEnabled(AppModule::myScheduleV1) || session->isEnabled(AppModule::myScheduleNewUI));
    }
    std::shared_ptr<ShiftsCalendarSyncServiceProtocol> syncService() override
    {
        return m_environment->newerCalendarSync();
    }
    // The manager is lent out, not handed over; DeviceLinks keeps owning it.
    CalendarSyncManager *olderManager() override { return &m_older; }

private:
    std::shared_ptr<DeviceLinksEnvironment> m_environment;
    // A plain reference, so the older manager has to outlive this object.
    CalendarSyncManager &m_older;
};

// The shift reminder over the user's setting and the session's store; this platform has no geocoder.
class DeviceLinksShiftLocation final : public ShiftLocationEnvironment {
public:
    explicit DeviceLinksShiftLocation(std::shared_ptr<DeviceLinksEnvironment> environment)
        : m_environment(std::move(environment))
    {
    }

    bool settingOn() override
    {
        // Without user settings the reminder counts as off, and switching it off does nothing.
        const auto s = m_environment->userSettings();
        return s && s->shiftLocationNotification();
    }
    void switchSettingOff() override
    {
        if (const auto s = m_environment->userSettings())
            s->setShiftLocationNotification(false);
    }
    bool singleStore() override
    {
        const auto f = m_environment->authorization();
        const auto others = f ? f->additinalClientsIds() : std::nullopt;
        // No list and an empty list both mean that there are no further stores. A missing facade
        // gives false, so an unknown session is not taken for one with a single store.
        return f && (!others || others->empty());
    }
    QString clientAddress() override
    {
        const auto f = m_environment->authorization();
        // The facade, its session and the client information may each be missing; any gap ends in
        // an empty address.
        const auto info = f && f->authCache() ? f->authCache()->clientInfo() : std::nullopt;
        return info ? info->clientAddress : QString();
    }
    // No geocoding service on this platform: an address gives no place, so no region is watched.
    void geocode(const QString &, std::function<void(std::vector<QGeoCoordinate>)> done) override { done({}); }
    void logEvent(const QString &event, const QVariantMap &parameters) override
    {
        m_environment->logEvent(event, parameters);
    }

private:
    std::shared_ptr<DeviceLinksEnvironment> m_environment;
};

// The companion watch's answers from the signed-in session and the module data cache.
class DeviceLinksWatch final : public WatchEnvironment {
public:
    explicit DeviceLinksWatch(std::shared_ptr<DeviceLinksEnvironment> environment)
        : m_environment(std::move(environment))
    {
    }

    KVDataCache *cache() override { return m_environment->dataCache(); }
    // Signed in means here that an access token is held, the same test that the calendar sync and
    // the thermometers use.
    bool isLoggedIn() override { return deviceLinksHasToken(m_environment->authorization()); }
    QString serviceURL() override { return m_environment->serviceURL(); }
    bool hasMessagePermission() override
    {
        const auto f = m_environment->authorization();
        // Without a facade the permission counts as not granted.
        return f && f->hasEmployeePermission(KV_PERM::messaging);
    }
    QString clientName() override
    {
        const auto f = m_environment->authorization();
        return f ? f->clientName() : QString();
    }
    int weekStart() override
    {
        const auto f = m_environment->authorization();
        // Falls back to 1 while there is no facade to ask.
        return f ? int(f->weekStart()) : 1;
    }

private:
    std::shared_ptr<DeviceLinksEnvironment> m_environment;
};

} // namespace

DeviceLinks::DeviceLinks(std::shared_ptr<DeviceLinksEnvironment> environment, Dependencies dependencies)
    : m_environment(std::move(environment)), m_deps(std::move(dependencies))
{
    // The four steps use none of each other's members, so their order is free. Each of them relies
    // on the environment or the dependencies, which the initialiser list has already stored.
    makeCalendarSync();
    makeThermometers();
    makeShiftLocation();
    makeWatch();
}

DeviceLinks::~DeviceLinks() = default;

QString DeviceLinks::calendarPath() const
{
    return m_calendarPath;
}

void DeviceLinks::forgetCalendarForLogout()
{
    // The older manager's map has to go together with the file, as it would otherwise outlast the
    // calendar it was built for.
    m_olderCalendarSync->forgetEventShiftMap();
    // A failure is logged and not reported to the caller, so it does not hold up the logout.
    if (!m_calendarFile->removeFile())
        qCWarning(lcShell) << "the calendar file could not be removed";
}

void DeviceLinks::makeCalendarSync()
{
    // A folder given in the dependencies takes precedence over the platform's own location for app
    // data.
    const QString folder = m_deps.dataFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : m_deps.dataFolder;
    m_calendarPath = QDir(folder).filePath(u"shifts.ics"_s);
    // One store for both syncs: the file is rewritten whole, so two stores over it would undo each other.
    auto file = std::make_shared<CalendarFileStore>(m_calendarPath);
    // This plain pointer gives access to removeFile, while m_calendar owns the object through its
    // shared pointer. It has to be taken before the move in the next step, which leaves file
    // empty.
    m_calendarFile = file.get();
    m_calendar = std::move(file);

    // The older manager must exist before the proxy is made, because the choice object given to
    // the proxy keeps a reference to it. Both the manager and the choice share the environment.
    m_olderCalendarSync
        = std::make_unique<CalendarSyncManager>(m_calendar, std::make_shared<DeviceLinksCalendarSync>(m_environment));
    m_calendarSync = std::make_unique<ShiftsCalendarSyncProxy>(
        std::make_shared<DeviceLinksCalendarSyncChoice>(m_environment, *m_olderCalendarSync));
}

void DeviceLinks::makeThermometers()
{
    // The function captures a copy of the shared environment and not this object, so the
    // environment stays alive as long as the link can ask. The settings are read at each request,
    // and without any the default StoreSettings are used.
    m_thermometerLink = std::make_unique<ThermometerPartLink>([environment = m_environment] {
        const auto f = environment->authorization();
        const auto settings = f ? f->settings() : std::nullopt;
        if (!settings)
            return thermometer::StoreSettings{};
        return thermometer::StoreSettings{settings->bluetoothThermometerScale(),
            deviceLinksSettingText(settings->bluetoothThermometerAutoOffMinutes()),
            deviceLinksSettingText(settings->bluetoothThermometerSleepMinutes())};
    });
    // The link and the service need each other, so they are joined in two steps: the service is
    // built over the finished link, and the link is then told where to report. The notification
    // centre is dereferenced here, so the dependencies must supply one.
    m_tempService = std::make_unique<KVTempService>(*m_thermometerLink, *m_deps.notifications);
    m_thermometerLink->reportTo(*m_tempService);
    // This platform has no vendor SDK: its path never finds a thermometer, the direct path does the work.
    m_sdk = std::make_unique<UnavailableThermometerSDK>();
    m_sdkService = std::make_unique<ThermometerSDKService>(*m_sdk);
    // The facade joins the direct path and the SDK path, so both services have to be made before
    // it.
    m_thermometers = std::make_unique<KVBLETempFacade>(*m_tempService, *m_sdkService, *m_deps.notifications);
}

void DeviceLinks::makeShiftLocation()
{
    m_regionMonitor = std::make_unique<RegionMonitor>(m_deps.positions);
    // The callback holds its own share of the environment, so it does not depend on this object
    // when a notification is presented.
    m_localNotifications = std::make_unique<LocalNotificationCenter>(
        [environment = m_environment](
            const LocalNotificationRequest &request) { environment->presentNotification(request); });
    // The manager receives plain pointers to the monitor and the notification centre, which stay
    // owned here, so both have to be made first.
    m_shiftLocation = std::make_unique<ShiftLocationManager>(
        std::make_shared<DeviceLinksShiftLocation>(m_environment), m_regionMonitor.get(), m_localNotifications.get());
}

void DeviceLinks::makeWatch()
{
    m_watchSession = std::make_unique<NoWatchSession>();
    m_watch = std::make_unique<KVWatchService>(std::make_shared<DeviceLinksWatch>(m_environment));
}

// Sets the manager going, which the constructor has already made: it is subscribed to schedule
// changes first and then told to apply the current setting.
void DeviceLinks::createShiftLocationManager()
{
    // The manager plans again whenever the data cache loads a new schedule.
    m_deps.notifications->observe(u"updateSchedule"_s, m_shiftLocation.get(), [this](const Notification &n) {
        // If the notification carries no schedule, or one of another type, value() yields a null
        // pointer, and that is what the manager receives.
        m_shiftLocation->updateScheduleAndShift(
            n.userInfo.value(u"schedule"_s).value<std::shared_ptr<const older::Schedule>>());
    });
    // Applies the stored setting right away, without waiting for the user to change it or for a
    // schedule to load.
    m_shiftLocation->didSettingsChanged();
}

void DeviceLinks::initWatchSession()
{
    m_watchSession->activate();
}

void DeviceLinks::sendWatchMessage(const QVariantMap &context)
{
    // Nothing is paired here: the context is not sent, and that is no error worth a word.
    if (m_watchSession->isPaired())
        (void)m_watchSession->updateApplicationContext(context, nullptr);
}

bool DeviceLinks::usesThermometers() const
{
    // Only where the store uses thermometers and someone is signed in.
    const auto f = m_environment->authorization();
    // The facade is tested first because the permission check goes through it. The permission
    // belongs to the store, so the token is checked as well.
    return f && f->hasClientPermission(KV_PERM::bluetoothThermometers) && deviceLinksHasToken(f);
}

void DeviceLinks::disconnectThermometersIfNeeded()
{
    // The check needs a token, so on a logout this has to run while the session still holds it;
    // afterwards it does nothing.
    if (usesThermometers())
        m_thermometers->disconnectDevices();
}

void DeviceLinks::thermometersDidEnterBackground()
{
    // Both services are told without the check made on return: going to the background is reported
    // even when the store has no thermometers or the user has just signed out.
    m_tempService->applicationDidEnterBackground();
    m_sdkService->applicationDidEnterBackground();
}

void DeviceLinks::thermometersWillEnterForeground()
{
    // Looking again opens the radio: not for a user whose store has no thermometers.
    if (!usesThermometers())
        return;
    // Both paths are woken, matching the two calls made on the way to the background.
    m_tempService->applicationWillEnterForeground();
    m_sdkService->applicationWillEnterForeground();
}

} // namespace kv
