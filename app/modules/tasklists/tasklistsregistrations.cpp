/*
 * Plugs the task-list module into the app. Registration hands over a factory; running it makes a
 * coordinator, whose start builds one model, one environment and the controllers around them, then
 * returns the QML root screen. Two adapters stand between those controllers and the app: one asks
 * the session, store and device, the other finds and downloads attachments. The controllers are
 * built in dependency order, since the row editor takes the follow-ups controller and the detail
 * controller takes the row editor.
 */
#include "tasklistsregistrations.h"

#include "tasklistattachmentsource.h"
#include "tasklistdetailcontroller.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistmodel.h"
#include "tasklistsenvironment.h"
#include "tasklistsviewcontroller.h"
#include "tasklisttaskrowcontroller.h"

#include "authorization/kvauthorization.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "dto/account/kvperm.h"
#include "foundation/instant.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "uicomponents/theme/userinterfaceidiom.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "shell/thermometers/kvbletempfacade.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "reachability/reachabilitybridge.h"
#include "services/kvdigitaltarnleyservice.h"

#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/redirectrule.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/**
 * What the task-list module is made with. The data manager and the probe thermometers come from the
 * registry when the module opens (none in graphs without them).
 */
struct TaskListsModuleEnvironment {
    // A bare pointer handed on to the model and to the editor, detail and root controllers;
    // nothing here deletes it.
    NotificationCenter *center = nullptr;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
};

/** The attachments over the log-book service and the app's one network manager. */
class TaskListsAttachmentFiles final : public TaskListAttachmentSource {
public:
    // The network is read from m_service, not from the parameter, which has already been moved
    // from. This relies on m_service being declared before m_network, because members are
    // initialised in declaration order.
    explicit TaskListsAttachmentFiles(std::shared_ptr<KVDigitalTarnleyService> service)
        : m_service(std::move(service)), m_network(m_service ? m_service->context().network : nullptr)
    {
    }

    // Asks the service for the attachment's address and reads it from the "value" field of the
    // JSON answer. Every failure ends in nullopt, so the caller can't tell a missing service from
    // a refused request or an unusable answer.
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> address(std::uint64_t taskListId, QString key) override
    {
        // The local copy keeps the service alive while the coroutine is suspended, even if this
        // object goes meanwhile; no member is read after the wait.
        const auto service = m_service;
        if (!service)
            co_return std::nullopt;
        // Encoding keeps reserved characters in the key from being read as address syntax: "a/b c"
        // becomes "a%2Fb%20c". The result is pure ASCII, so the Latin-1 conversion loses nothing.
        auto ask = service->taskListAttachment(taskListId, QString::fromLatin1(QUrl::toPercentEncoding(key)));
        const RawAnswer answer = co_await std::move(ask);
        if (answer.error || !answer.response || !answer.response->isSuccess() || !answer.data)
            co_return std::nullopt;
        // A body that isn't JSON, isn't an object or has no string under "value" gives an empty
        // string here, and an empty QUrl is invalid, so the check below covers all three.
        const QUrl url(QJsonDocument::fromJson(*answer.data).object().value(u"value"_s).toString());
        if (!url.isValid())
            co_return std::nullopt;
        co_return url;
    }

    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetch(QUrl url) override
    {
        // The address carries its own key: a plain request, and only to an http(s) host.
        const QPointer<QNetworkAccessManager> network = m_network;
        if ((url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty() || !network)
            co_return std::nullopt;
        auto transfer = guardedTransfer(network, QNetworkRequest(url), "GET", {}, RedirectRule::sameOrigin);
        const TransferResult result = co_await std::move(transfer);
        if (!result.response || !http::isSuccess(result.response->statusCode))
            co_return std::nullopt;
        co_return result.response->data;
    }

    // True means the desktop took the request, not that an application managed to show the file.
    bool openWithDesktop(const QUrl &file) override { return QDesktopServices::openUrl(file); }

private:
    std::shared_ptr<KVDigitalTarnleyService> m_service;
    QPointer<QNetworkAccessManager> m_network;
};

/** The session, the store and the device as the task-list screens ask for them. */
class TaskListsSessionEnvironment final : public TaskListsEnvironment {
public:
    // Reachability is kept differently from the other services: only a QPointer is taken from it,
    // so this object doesn't keep the bridge alive, whereas it shares ownership of the rest.
    TaskListsSessionEnvironment(std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<KVAuthorization> facade,
        std::shared_ptr<ReachabilityBridge> reachability, std::shared_ptr<KVBLETempFacade> thermometers,
        std::shared_ptr<AnalyticsEventLogger> events, std::shared_ptr<KVAppManager> manager)
        : m_auth(std::move(auth))
        , m_facade(std::move(facade))
        , m_reachability(reachability.get())
        , m_thermometers(std::move(thermometers))
        , m_events(std::move(events))
        , m_manager(std::move(manager))
    {
    }

    // 0 stands for no session.
    [[nodiscard]] std::int64_t userId() const override { return m_auth ? m_auth->userId() : 0; }
    [[nodiscard]] QString userFullName() const override { return m_auth ? m_auth->userFullName() : QString(); }
    // With no bridge, or after it has been deleted, the device counts as reachable, so work isn't
    // held back for want of a monitor.
    [[nodiscard]] bool isReachable() const override { return !m_reachability || m_reachability->isReachable(); }
    // The connection ends with the context. The new state is dropped, so the callback has to ask
    // isReachable() itself. Each call adds a connection: calling twice with the same context runs
    // both callbacks on every signal.
    void followReachability(QObject *context, std::function<void()> changed) const override
    {
        if (!m_reachability || !context)
            return;
        // Queued: the bridge may assign on its monitor's thread.
        QObject::connect(
            m_reachability, &ReachabilityBridge::isReachableAssigned, context, [changed](bool) { changed(); },
            Qt::QueuedConnection);
    }
    [[nodiscard]] QString storeTimeZoneName() const override
    {
        return m_auth ? m_auth->clientTimeZoneName() : QString();
    }
    [[nodiscard]] FollowUpCalendar followUpCalendar() const override
    {
        // Starts from the calendar's own defaults, which stay wherever the session can't supply a
        // value.
        FollowUpCalendar calendar;
        const QString zone = storeTimeZoneName();
        // An empty or unknown zone name leaves the default zone in place rather than putting an
        // invalid one into the calendar.
        if (const QTimeZone storeZone(zone.toUtf8()); !zone.isEmpty() && storeZone.isValid())
            calendar.zone = storeZone;
        if (m_facade) {
            calendar.weekStart = int(m_facade->weekStart());
            calendar.businessHour = m_facade->businessHour();
        }
        return calendar;
    }
    [[nodiscard]] bool usesThermometers() const override
    {
        return m_auth && m_auth->hasClientPermission(KV_PERM::bluetoothThermometers);
    }
    // May be null, since the thermometers are resolved as optional. Ownership stays here, so
    // callers shouldn't hold the pointer beyond this environment's life.
    [[nodiscard]] KVBLETempFacade *thermometers() const override { return m_thermometers.get(); }
    [[nodiscard]] QDateTime now() const override
    {
        // Built in UTC, whatever zone the device is set to; the cast drops any fraction of a
        // millisecond.
        return QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), QTimeZone::utc());
    }

    void logTaskListsViewed() const override
    {
        if (m_events)
            m_events->logTaskListsViewed();
    }
    void trackScreen(const QString &screen) const override
    {
        if (m_manager)
            m_manager->gaTrackScreen(screen);
    }
    void trackEvent(const QString &category, const QString &action, const QString &label) const override
    {
        if (m_manager)
            m_manager->gaTrackEventCategory(category, action, label);
    }

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<KVAuthorization> m_facade;
    QPointer<ReachabilityBridge> m_reachability;
    std::shared_ptr<KVBLETempFacade> m_thermometers;
    std::shared_ptr<AnalyticsEventLogger> m_events;
    std::shared_ptr<KVAppManager> m_manager;
};

/** The module's screen with the model it shares between its lists, a list's rows and the row editor. */
class TaskListsModuleCoordinator final : public ModuleCoordinator {
public:
    TaskListsModuleCoordinator(Registry &registry, TaskListsModuleEnvironment environment)
        : m_registry(registry), m_environment(std::move(environment))
    {
    }

    // Each call builds a fresh model, environment and set of controllers; nothing is kept in the
    // coordinator between calls.
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto environment = std::make_shared<TaskListsSessionEnvironment>(
            m_registry.resolve<AuthorizationProtocol>(), m_registry.resolve<KVAuthorization>(),
            m_registry.resolve<ReachabilityBridge>(), m_registry.resolveOptional<KVBLETempFacade>(),
            m_registry.resolve<AnalyticsEventLogger>(), m_registry.resolve<KVAppManager>());
        const auto dataCache = m_registry.resolve<KVDataCache>();
        // The graph owns the data manager for the app's life; the module only borrows it.
        KVDataManager *dataManager = m_registry.resolve<KVDataManager>().get();
        TaskListModel::Dependencies modelDeps;
        modelDeps.dataManager = dataManager;
        // This points inside the cache object, while the local shared_ptr ends with this function,
        // so something else must keep the cache alive as long as the model uses it.
        modelDeps.cache = dataCache ? &dataCache->qtlDataCache() : nullptr;
        modelDeps.center = m_environment.center;
        modelDeps.environment = environment;
        const auto model = std::make_shared<TaskListModel>(std::move(modelDeps));
        // Any idiom other than pad gets the phone behaviour.
        const bool isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        const QPointer<KVDataManager> manager(dataManager);
        // Looks the synchronizer up at each call instead of fixing it now. The captured QPointer
        // turns null if the data manager is deleted, so the lookup then receives null rather than
        // a dangling pointer.
        const auto synchronizer = [manager] { return taskListSynchronizerOf(manager); };

        TaskListFollowUpsController::Dependencies followUpDeps;
        followUpDeps.model = model;
        followUpDeps.synchronizer = synchronizer;
        followUpDeps.environment = environment;
        // Made first because both the editor and the root controller receive this same instance.
        auto *followUps = new TaskListFollowUpsController(std::move(followUpDeps));

        TaskListTaskRowController::Dependencies editorDeps;
        editorDeps.model = model;
        editorDeps.environment = environment;
        editorDeps.synchronizer = synchronizer;
        editorDeps.followUps = followUps;
        editorDeps.isPad = isPad;
        editorDeps.center = m_environment.center;
        editorDeps.attachments
            = std::make_shared<TaskListsAttachmentFiles>(m_registry.resolve<KVDigitalTarnleyService>());
        auto *editor = new TaskListTaskRowController(std::move(editorDeps));

        TaskListDetailController::Dependencies detailDeps;
        detailDeps.model = model;
        detailDeps.environment = environment;
        detailDeps.synchronizer = synchronizer;
        detailDeps.rows = editor;
        detailDeps.isPad = isPad;
        detailDeps.center = m_environment.center;
        // Takes the editor made above, the same one the root controller gets, so both drive a
        // single row editor.
        auto *detail = new TaskListDetailController(std::move(detailDeps));

        TaskListsViewController::Dependencies deps;
        deps.model = model;
        deps.dataManager = dataManager;
        deps.environment = environment;
        deps.isPad = isPad;
        deps.center = m_environment.center;
        deps.followUps = followUps;
        deps.detail = detail;
        deps.editor = editor;
        // The QML address and the property name are plain strings: the compiler won't notice if
        // either stops matching the QML.
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TaskLists/qml/TaskListsModuleScreen.qml"_s,
            new TaskListsViewController(std::move(deps)), u"controller"_s);
    }

private:
    // Held by reference and read again at every start, so the registry must outlive the
    // coordinator.
    Registry &m_registry;
    TaskListsModuleEnvironment m_environment;
};

} // namespace

TaskListsEnvironment::~TaskListsEnvironment() = default;

// Resolves no service itself; that waits until a coordinator starts, so the services may be
// registered after this call.
void registerTaskListsModule(ModuleContext &context)
{
    context.coordinators.registerCoordinator(
        AppModule::taskList,
        [&registry = context.registry,
            environment = TaskListsModuleEnvironment{context.services.notifications, context.idiom}] {
            // Each run makes a new coordinator. The notification center and idiom were copied into
            // the lambda at registration, so later changes to the context don't reach it, while
            // the registry is captured by reference.
            return std::make_shared<TaskListsModuleCoordinator>(registry, environment);
        },
        CoordinatorFactory::Opens::always);
}

} // namespace kv
