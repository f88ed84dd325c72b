#include "tasklistsregistrations.h"

#include "tasklistattachmentsource.h"
#include "tasklistmodel.h"
#include "tasklistsviewcontroller.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "dto/account/kvperm.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"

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

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The attachments over the log-book service and the app's one network manager. */
class TaskListsAttachmentFiles final : public TaskListAttachmentSource {
public:
    explicit TaskListsAttachmentFiles(std::shared_ptr<KVDigitalTarnleyService> service)
        : m_service(std::move(service)), m_network(m_service ? m_service->context().network : nullptr)
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<QUrl>> address(std::uint64_t taskListId, QString key) override
    {
        const auto service = m_service;
        if (!service)
            co_return std::nullopt;
        auto ask = service->taskListAttachment(taskListId, QString::fromLatin1(QUrl::toPercentEncoding(key)));
        const RawAnswer answer = co_await std::move(ask);
        if (answer.error || !answer.response || !answer.response->isSuccess() || !answer.data)
            co_return std::nullopt;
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

    bool openWithDesktop(const QUrl &file) override { return QDesktopServices::openUrl(file); }

private:
    std::shared_ptr<KVDigitalTarnleyService> m_service;
    QPointer<QNetworkAccessManager> m_network;
};

/** The module's screen with the model it shares between its lists, a list's rows and the row editor. */
class TaskListsModuleCoordinator final : public ModuleCoordinator {
public:
    TaskListsModuleCoordinator(Registry &registry, TaskListsModuleEnvironment environment)
        : m_registry(registry), m_environment(std::move(environment))
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolveOptional<AuthorizationProtocol>();
        const auto reachability = m_registry.resolveOptional<ReachabilityBridge>();
        const auto dataCache = m_registry.resolveOptional<KVDataCache>();
        KVDataManager *dataManager = m_environment.dataManager ? m_environment.dataManager() : nullptr;
        TaskListModel::Dependencies modelDeps;
        modelDeps.dataManager = dataManager;
        modelDeps.cache = dataCache ? &dataCache->qtlDataCache() : nullptr;
        modelDeps.center = m_environment.center;
        modelDeps.storeTimeZone = [auth] { return auth ? auth->clientTimeZoneName() : QString(); };
        TaskListsViewController::Dependencies deps;
        deps.model = std::make_shared<TaskListModel>(std::move(modelDeps));
        deps.dataManager = dataManager;
        deps.userFullName = [auth] { return auth ? auth->userFullName() : QString(); };
        deps.userId = [auth] { return auth ? auth->userId() : std::int64_t(0); };
        deps.isReachable
            = [bridge = QPointer<ReachabilityBridge>(reachability.get())] { return !bridge || bridge->isReachable(); };
        deps.isPad = m_environment.idiom == UserInterfaceIdiom::pad;
        deps.center = m_environment.center;
        deps.thermometers = m_environment.thermometers;
        deps.attachments
            = std::make_shared<TaskListsAttachmentFiles>(m_registry.resolveOptional<KVDigitalTarnleyService>());
        deps.usesThermometers = [auth] { return auth && auth->hasClientPermission(KV_PERM::bluetoothThermometers); };
        deps.followUpCalendar = [facade = m_registry.resolveOptional<KVAuthorization>(), auth] {
            FollowUpCalendar calendar;
            const QString zone = auth ? auth->clientTimeZoneName() : QString();
            if (const QTimeZone storeZone(zone.toUtf8()); !zone.isEmpty() && storeZone.isValid())
                calendar.zone = storeZone;
            if (facade) {
                calendar.weekStart = int(facade->weekStart());
                calendar.businessHour = facade->businessHour();
            }
            return calendar;
        };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TaskLists/qml/TaskListsModuleScreen.qml"_s,
            new TaskListsViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    TaskListsModuleEnvironment m_environment;
};

} // namespace

void registerTaskListsCoordinator(
    CoordinatorFactory &factory, Registry &registry, TaskListsModuleEnvironment environment)
{
    factory.registerCoordinator(AppModule::taskList,
        [&registry, environment] { return std::make_shared<TaskListsModuleCoordinator>(registry, environment); });
}

} // namespace kv
