/*
 * Builds the older approvals inbox and puts its coordinator under the approvals module id. When
 * the module opens, startFlow draws shared services from the registry, gathers session facts such
 * as time zone, permission and wording, and packs both into the dependencies of one view model.
 * That view model goes out with a QML page as the root screen. Analytics and alerts reach the
 * inbox through small adapters, so it needs neither the event logger nor the alert presenter
 * directly.
 */
#include "ntoapprovalsregistrations.h"

#include "ntoapprovalseditptoenvironment.h"
#include "ntoapprovalsanalytics.h"
#include "ntoapprovalsmasterlistviewmodel.h"

#include "approvals/approvalsservice.h"
#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/appservices.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/presenters/spinnerpresenter.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace kv {

// Defined out of line, so the destructor's code sits in this source file and not in each includer
// of the header.
NTOApprovalsAnalytics::~NTOApprovalsAnalytics() = default;

namespace {

/** The inbox's records go to the app's event catalogue and its analytics client; either may be missing. */
class OlderApprovalsGraphAnalytics final : public NTOApprovalsAnalytics {
public:
    OlderApprovalsGraphAnalytics(std::shared_ptr<AnalyticsEventLogger> events, std::shared_ptr<KVAppManager> manager)
        : m_events(std::move(events)), m_manager(std::move(manager))
    {
    }

    void logApprovalsViewed() override
    {
        // Without a catalogue the record is dropped quietly and the caller carries on.
        if (m_events)
            m_events->logApprovalsViewed();
    }

    void trackScreen(const QString &screenName) override
    {
        if (m_manager)
            m_manager->gaTrackScreen(screenName);
    }

private:
    std::shared_ptr<AnalyticsEventLogger> m_events;
    std::shared_ptr<KVAppManager> m_manager;
};

/** The inbox's first screen: its model and screen model live as long as the module shows it. */
class OlderApprovalsCoordinator final : public ModuleCoordinator {
public:
    OlderApprovalsCoordinator(Registry &registry, NetworkEnvironment network, UserInterfaceIdiom idiom)
        : m_registry(registry), m_network(std::move(network)), m_idiom(idiom)
    {
    }

    // Everything the inbox needs is made before the inbox itself, as its constructor takes the
    // finished dependencies by move.
    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        const auto auth = m_registry.resolve<AuthorizationProtocol>();
        const auto session = m_registry.resolve<AuthCacheLayer>();
        const auto cache = m_registry.resolve<KVDataCache>();
        auto modelDeps = std::make_shared<NTOApprovalsDependencies>();
        // A QPointer does not keep the cache alive; it turns null if the cache is destroyed while
        // the model still holds it.
        modelDeps->cache = QPointer<KVDataCache>(cache.get());
        modelDeps->auth = auth;
        modelDeps->authCache = session;
        // The survey layer is made anew for this flow, on the coordinator's network environment
        // and the same session cache as the model.
        modelDeps->wellness = std::make_shared<WellnessSurveyCacheLayer>(m_network, session);

        // These facts are a snapshot: they are read once here, and a later change in the session
        // does not alter them.
        NTOApprovalsHelper::Session facts;
        facts.clientTimeZoneName = auth->clientTimeZoneName();
        facts.useTimeRanges = auth->hasClientPermission(KV_PERM::requestTimeRanges);
        const ReplaceStringsDTO texts = auth->replacingStrings();
        // A text the client has replaced wins over the built-in one. With an empty unpaidTimeOff
        // the row wording is the localized "Unpaid Time Off"; the next two lines follow the same
        // rule.
        facts.unpaidTimeOffText = texts.unpaidTimeOff.isEmpty() ? localized("Unpaid Time Off") : texts.unpaidTimeOff;
        facts.requestToWorkText = texts.requestToWork.isEmpty() ? localized("Request to Work") : texts.requestToWork;
        facts.requestOffText = texts.requestOff.isEmpty() ? localized("Request Off") : texts.requestOff;
        const auto manager = m_registry.resolve<KVAppManager>();
        // With no app manager the server origin keeps its default value.
        if (manager)
            facts.serverOrigin = QUrl(manager->baseURL());

        NTOApprovalsMasterListViewModel::Dependencies deps;
        // The dependencies become read-only for the model from here, so every field has to be
        // filled above this line.
        deps.model = std::make_shared<NTOApprovalsModel>(std::shared_ptr<const NTOApprovalsDependencies>(modelDeps));
        deps.helper = std::make_shared<const NTOApprovalsHelper>(facts);
        deps.shifts = m_registry.resolve<ShiftsCacheLayerProtocol>();
        deps.paidTimeOff = m_registry.resolve<ApprovalsServiceProtocol>();
        deps.auth = auth;
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.analytics
            = std::make_shared<OlderApprovalsGraphAnalytics>(m_registry.resolve<AnalyticsEventLogger>(), manager);
        // Its questions and failures are the window's alerts; the inbox is never shown before they exist.
        const auto alerts = m_registry.resolve<ScreenAlertPresenter>();
        // Both callbacks capture the presenter by value, since they run after this function and
        // its locals are gone.
        deps.presentAlert = [alerts](Alert alert) { alerts->present(std::move(alert)); };
        deps.showFailure = [alerts](const std::exception_ptr &error) {
            alerts->present(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
        };
        auto *inbox = new NTOApprovalsMasterListViewModel(std::move(deps));
        // The panes live in the inbox; the page shows them without owning them.
        QJSEngine::setObjectOwnership(inbox->timeOffPane(), QJSEngine::CppOwnership);
        // Without explicit C++ ownership the QML engine may take over an object that has no parent
        // and delete it during garbage collection.
        QJSEngine::setObjectOwnership(inbox->tradePane(), QJSEngine::CppOwnership);
        QJSEngine::setObjectOwnership(inbox->vxqPane(), QJSEngine::CppOwnership);
        return moduleRootScreen(
            u"qrc:/qt/qml/Kelvaro/OlderApprovals/qml/NTOApprovalsModuleScreen.qml"_s, inbox, u"inbox"_s);
    }

private:
    // Held by reference, so the registry must outlive the coordinator.
    Registry &m_registry;
    NetworkEnvironment m_network;
    UserInterfaceIdiom m_idiom;
};

} // namespace

NTOApprovalsEditPTOEnvironment::~NTOApprovalsEditPTOEnvironment() = default;

// Ties the coordinator type to the approvals module id; the services are resolved later, in
// startFlow.
void registerOlderApprovalsModule(ModuleContext &context)
{
    registerModuleCoordinator<OlderApprovalsCoordinator>(context, AppModule::approvals);
}

} // namespace kv
