#include "shell/devicelinks/devicelinks.h"

#include "shell/shelllog.h"
#include "shell/user/kvusersettings.h"

#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/icalendareventstore.h"
#include "calendarsync/shiftscalendarsyncproxy.h"
#include "shiftlocation/localnotifications.h"
#include "shiftlocation/regionmonitor.h"
#include "shiftlocation/shiftlocationmanager.h"
#include "thermometers/bluetooththermometerlink.h"
#include "thermometers/kvbletempfacade.h"
#include "thermometers/kvtempservice.h"
#include "thermometers/thermometersdk.h"
#include "watch/kvwatchservice.h"
#include "watch/watchsession.h"

#include "authorization/authorizationservices.h"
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

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace devicelinks {

// The older calendar sync's schedule: the employee's XML schedule of the range, or the load's error.
QCoro::Task<QByteArray> olderCalendarSchedule(KVWebServiceContext roads, Instant start, Instant end)
{
    const KVShiftService service(std::move(roads));
    const QDate first = QDateTime::fromMSecsSinceEpoch(qint64(start.secondsSince1970 * 1000)).date();
    const QDate last = QDateTime::fromMSecsSinceEpoch(qint64(end.secondsSince1970 * 1000)).date();
    auto load = service.employeeSchedule(first, last);
    const RawAnswer answer = co_await std::move(load);
    if (answer.error)
        std::rethrow_exception(answer.error);
    if (!answer.response || !http::isSuccess(answer.response->statusCode))
        throw std::runtime_error("The schedule could not be loaded.");
    QByteArray data = answer.data.value_or(QByteArray());
    co_return data;
}

} // namespace devicelinks

namespace {

std::optional<QString> deviceLinksSettingText(const std::optional<std::int64_t> &value)
{
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

} // namespace

DeviceLinks::DeviceLinks(Dependencies dependencies) : m_deps(std::move(dependencies))
{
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

void DeviceLinks::makeCalendarSync()
{
    const QString folder = m_deps.dataFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : m_deps.dataFolder;
    m_calendarPath = QDir(folder).filePath(u"shifts.ics"_s);
    // One store for both syncs: the file is rewritten whole, so two stores over it would undo each other.
    m_calendar = std::make_shared<ICalendarEventStore>(m_calendarPath);

    const auto facade = m_deps.authorization;
    CalendarSyncManager::Services older;
    older.eventStore = m_calendar;
    older.hasSessionToken = [facade] {
        const auto f = facade ? facade() : nullptr;
        const auto record = f && f->authCache() ? f->authCache()->authenticated() : nullptr;
        return record && record->jwt().has_value();
    };
    older.userIdString = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? f->userIdString() : QString();
    };
    older.clientIdString = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? f->clientIdString() : QString();
    };
    older.clientName = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? f->clientName() : QString();
    };
    older.clientTimeZoneName = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? f->clientTimeZoneName() : QString();
    };
    older.loadSchedule = [roads = m_deps.olderRoads](Instant start, Instant end) {
        return devicelinks::olderCalendarSchedule(roads(), start, end);
    };
    older.showAlert = m_deps.showAlert;
    older.logEvent = m_deps.logEvent;
    m_olderCalendarSync = std::make_unique<CalendarSyncManager>(std::move(older));

    ShiftsCalendarSyncProxy::Services proxy;
    proxy.isSyncEnabled = [facade] {
        const auto f = facade ? facade() : nullptr;
        const auto session = f ? f->authCache() : nullptr;
        return session
            && (session->isEnabled(AppModule::myScheduleV1) || session->isEnabled(AppModule::myScheduleNewUI));
    };
    proxy.syncService = m_deps.newerCalendarSync;
    proxy.olderManager = [manager = m_olderCalendarSync.get()] { return manager; };
    m_calendarSync = std::make_unique<ShiftsCalendarSyncProxy>(std::move(proxy));
}

void DeviceLinks::makeThermometers()
{
    const auto facade = m_deps.authorization;
    m_thermometerLink = std::make_unique<BluetoothThermometerLink>([facade] {
        const auto f = facade ? facade() : nullptr;
        const auto settings = f ? f->settings() : std::nullopt;
        if (!settings)
            return thermometer::StoreSettings{};
        return thermometer::StoreSettings{settings->bluetoothThermometerScale(),
            deviceLinksSettingText(settings->bluetoothThermometerAutoOffMinutes()),
            deviceLinksSettingText(settings->bluetoothThermometerSleepMinutes())};
    });
    m_tempService = std::make_unique<KVTempService>(*m_thermometerLink, *m_deps.notifications);
    m_thermometerLink->reportTo(*m_tempService);
    // This platform has no vendor SDK: its path never finds a thermometer, the direct path does the work.
    m_sdk = std::make_unique<UnavailableThermometerSDK>();
    m_sdkService = std::make_unique<ThermometerSDKService>(*m_sdk);
    m_thermometers = std::make_unique<KVBLETempFacade>(*m_tempService, *m_sdkService, *m_deps.notifications);
}

void DeviceLinks::makeShiftLocation()
{
    m_regionMonitor = std::make_unique<RegionMonitor>(m_deps.positions);
    m_localNotifications = std::make_unique<LocalNotificationCenter>(m_deps.presentNotification);
    const auto facade = m_deps.authorization;
    const auto settings = m_deps.userSettings;
    ShiftLocationManager::Services services;
    services.settingOn = [settings] {
        const auto s = settings ? settings() : nullptr;
        return s && s->shiftLocationNotification();
    };
    services.setSettingOn = [settings](bool on) {
        if (const auto s = settings ? settings() : nullptr)
            s->setShiftLocationNotification(on);
    };
    services.singleStore = [facade] {
        const auto f = facade ? facade() : nullptr;
        const auto others = f ? f->additinalClientsIds() : std::nullopt;
        return f && (!others || others->empty());
    };
    services.clientAddress = [facade] {
        const auto f = facade ? facade() : nullptr;
        const auto info = f && f->authCache() ? f->authCache()->clientInfo() : std::nullopt;
        return info ? info->clientAddress : QString();
    };
    // No geocoding service on this platform: an address gives no place, so no region is watched.
    services.geocode = [](const QString &, std::function<void(std::vector<QGeoCoordinate>)> done) { done({}); };
    services.monitor = m_regionMonitor.get();
    services.notifications = m_localNotifications.get();
    m_shiftLocation = std::make_unique<ShiftLocationManager>(std::move(services));
}

void DeviceLinks::makeWatch()
{
    m_watchSession = std::make_unique<NoWatchSession>();
    const auto facade = m_deps.authorization;
    KVWatchService::Dependencies watch;
    watch.cache = m_deps.dataCache;
    watch.isLoggedIn = [facade] {
        const auto f = facade ? facade() : nullptr;
        const auto record = f && f->authCache() ? f->authCache()->authenticated() : nullptr;
        return record && record->jwt().has_value();
    };
    watch.serviceURL = m_deps.serviceURL;
    watch.hasMessagePermission = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f && f->hasEmployeePermission(KV_PERM::messaging);
    };
    watch.clientName = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? f->clientName() : QString();
    };
    watch.weekStart = [facade] {
        const auto f = facade ? facade() : nullptr;
        return f ? int(f->weekStart()) : 1;
    };
    m_watch = std::make_unique<KVWatchService>(std::move(watch));
}

void DeviceLinks::createShiftLocationManager()
{
    // The manager plans again whenever the data cache loads a new schedule.
    m_deps.notifications->observe(u"updateSchedule"_s, m_shiftLocation.get(), [this](const Notification &n) {
        m_shiftLocation->updateScheduleAndShift(
            n.userInfo.value(u"schedule"_s).value<std::shared_ptr<const older::Schedule>>());
    });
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
    const auto f = m_deps.authorization ? m_deps.authorization() : nullptr;
    const auto record = f && f->authCache() ? f->authCache()->authenticated() : nullptr;
    return f && f->hasClientPermission(KV_PERM::bluetoothThermometers) && record && record->jwt();
}

void DeviceLinks::disconnectThermometersIfNeeded()
{
    if (usesThermometers())
        m_thermometers->disconnectDevices();
}

void DeviceLinks::thermometersDidEnterBackground()
{
    m_tempService->applicationDidEnterBackground();
    m_sdkService->applicationDidEnterBackground();
}

void DeviceLinks::thermometersWillEnterForeground()
{
    // Looking again opens the radio: not for a user whose store has no thermometers.
    if (!usesThermometers())
        return;
    m_tempService->applicationWillEnterForeground();
    m_sdkService->applicationWillEnterForeground();
}

void DeviceLinks::wire(AuthorizationServices &facade)
{
    facade.startCalendarSync = [this](int type) { m_calendarSync->startSync(type); };
    facade.disconnectThermometers = [this] { m_thermometers->disconnectDevices(); };
}

} // namespace kv
