/*
 * Registers the message centre with the app: a module coordinator that builds the folder screen at
 * each start and, where the context has sheets, a service through which other modules open the
 * compose screen. Both fill a Dependencies struct by resolving services from the registry, the
 * coordinator in startFlow and the sheet service in a callback run per compose. The registry is
 * held by reference or plain pointer, so it has to outlive what is registered here.
 */
#include "messagesregistrations.h"

#include "messaginganalytics.h"
#include "messagingmasterfolderviewcontroller.h"
#include "messagingsheets.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "services/kvmessagingservice.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/appmanagertracking.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"

#include <QDesktopServices>
#include "shell/registry/registry.h"
#include "uicore/photos/photocache.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/userdefaults.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The message screens' views, recorded by the app manager and the product-analytics catalogue. */
class SessionMessagingAnalytics final : public AppManagerTracking<MessagingAnalytics> {
public:
    // The manager is handed to the base, which has to supply trackScreen and trackEvent because
    // this final class defines neither; the event logger is kept here for the page view.
    SessionMessagingAnalytics(std::shared_ptr<AnalyticsEventLogger> events, std::shared_ptr<KVAppManager> manager)
        : AppManagerTracking(std::move(manager)), m_events(std::move(events))
    {
    }

    void logMessagingViewed() override { m_events->logMessagingViewed(); }

private:
    std::shared_ptr<AnalyticsEventLogger> m_events;
};

/** The message folders: the screen's controller lives as long as the module shows it. */
class MessagesModuleCoordinator final : public ModuleCoordinator {
public:
    MessagesModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        MessagingMasterFolderViewController::Dependencies deps;
        deps.cache = QPointer<KVDataCache>(m_registry.resolve<KVDataCache>().get());
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        deps.messaging = m_registry.resolve<KVMessagingService>();
        deps.photos = m_registry.resolve<PhotoCache>();
        deps.defaults = &UserDefaults::standard();
        const QByteArray zone = deps.auth->clientTimeZoneName().toUtf8();
        // An empty zone name, or one this system does not know, leaves storeZone as the struct
        // initialises it instead of putting an invalid QTimeZone there.
        if (QTimeZone::isTimeZoneIdAvailable(zone))
            deps.storeZone = QTimeZone(zone);
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        // Without a schedule module the chooser offers the coworkers alone.
        const auto session = m_registry.resolve<AuthCacheLayer>();
        deps.offersSchedules = session->isEnabled(AppModule::mySchedule) || session->isEnabled(AppModule::myScheduleV1);
        deps.analytics = std::make_shared<SessionMessagingAnalytics>(
            m_registry.resolve<AnalyticsEventLogger>(), m_registry.resolve<KVAppManager>());
        // The bool is passed back so that the caller can tell when no app took the address.
        deps.openUrl = [](const QUrl &address) { return QDesktopServices::openUrl(address); };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Messages/qml/MessagesModuleScreen.qml"_s,
            new MessagingMasterFolderViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerMessagesModule(ModuleContext &context)
{
    // Registered before the sheets check, so the module opens even in a context without sheets.
    registerModuleCoordinator<MessagesModuleCoordinator>(context, AppModule::messaging);
    if (!context.sheets)
        return;
    // Other modules' screens message a coworker through the terms and the compose screen on the app's sheet.
    context.registry.registerService<MessagingSheets, ContactMessagingHost>(Registry::Scope::application,
        [sheets = context.sheets, reg = &context.registry, isPad = context.idiom == UserInterfaceIdiom::pad](
            Resolver &) {
            // The factory holds copies of the context's fields and the registry's address, not the
            // context itself, so it can run after registration has returned.
            MessagingSheets::Dependencies deps;
            deps.sheets = sheets;
            deps.isPad = isPad;
            // Runs for each compose screen and not once for the service: the user id, the
            // permission and the enabled modules are read anew at each call, where values kept in
            // this application-wide service could belong to an earlier session.
            deps.compose = [reg] {
                MessagingComposeViewController::Dependencies compose;
                compose.cache = QPointer<KVDataCache>(reg->resolve<KVDataCache>().get());
                const auto auth = reg->resolve<AuthorizationProtocol>();
                // Contact and recipient ids are text, so the numeric user id is put in the same
                // form to be comparable.
                compose.ownId = QString::number(auth->userId());
                compose.canChangeRecipients = auth->hasEmployeePermission(KV_PERM::messageCoworkers);
                const auto session = reg->resolve<AuthCacheLayer>();
                compose.offersSchedules
                    = session->isEnabled(AppModule::mySchedule) || session->isEnabled(AppModule::myScheduleV1);
                compose.photos = reg->resolve<PhotoCache>();
                compose.analytics = std::make_shared<SessionMessagingAnalytics>(
                    reg->resolve<AnalyticsEventLogger>(), reg->resolve<KVAppManager>());
                return compose;
            };
            return std::make_shared<MessagingSheets>(std::move(deps));
        });
}

} // namespace kv
