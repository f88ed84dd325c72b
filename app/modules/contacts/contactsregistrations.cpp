#include "contactsregistrations.h"

#include "contactsservice.h"
#include "contactsviewmodel.h"
#include "staffenvironment.h"
#include "staffviewcontroller.h"

#include "datacache/kvdatacache.h"

#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registry.h"
#include "uicore/photos/photocache.h"

#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/userdefaults.h"

#include "dto/account/kvperm.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The contact cards: the screen's model lives as long as the module shows it. */
class ContactsModuleCoordinator final : public ModuleCoordinator {
public:
    ContactsModuleCoordinator(Registry &registry, NetworkEnvironment network, UserInterfaceIdiom idiom)
        : m_registry(registry), m_network(std::move(network)), m_idiom(idiom)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        ContactsViewModel::Dependencies deps;
        deps.cache = m_registry.resolveOptional<ContactsCacheLayerProtocol>();
        deps.service = std::make_shared<ContactsService>(
            m_network, std::weak_ptr<AuthSession>(m_registry.resolveOptional<AuthCacheLayer>()));
        deps.actions = m_registry.resolveOptional<ContactActionsServiceProtocol>();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.auth = m_registry.resolveOptional<AuthorizationProtocol>();
        deps.logger = m_registry.resolveOptional<AnalyticsLoggerProtocol>();
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Contacts/qml/ContactsModuleScreen.qml"_s,
            new ContactsViewModel(std::move(deps)), u"viewModel"_s);
    }

private:
    Registry &m_registry;
    NetworkEnvironment m_network;
    UserInterfaceIdiom m_idiom;
};

/** The staff list's session over the signed-in user's authorization. */
class SessionStaffEnvironment final : public StaffEnvironment {
public:
    SessionStaffEnvironment(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<AnalyticsLoggerProtocol> logger, std::shared_ptr<KVAppManager> manager)
        : m_auth(std::move(auth)), m_logger(std::move(logger)), m_manager(std::move(manager))
    {
    }
    [[nodiscard]] QString ownId() const override { return m_auth ? QString::number(m_auth->userId()) : QString(); }
    [[nodiscard]] bool mayMessageCoworkers() const override
    {
        return m_auth && m_auth->hasEmployeePermission(KV_PERM::messageCoworkers);
    }
    void logStaffViewed() const override
    {
        AnalyticsEventLogger([logger = m_logger] { return logger; }).logStaffViewed();
        if (m_manager)
            m_manager->gaTrackScreen(u"Contacts Screen"_s);
    }

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<AnalyticsLoggerProtocol> m_logger;
    std::shared_ptr<KVAppManager> m_manager;
};

/** The older staff list: its screen lives as long as the module shows it. */
class StaffModuleCoordinator final : public ModuleCoordinator {
public:
    StaffModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom) {}

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        StaffViewController::Dependencies deps;
        deps.cache = QPointer<KVDataCache>(m_registry.resolveOptional<KVDataCache>().get());
        deps.actions = m_registry.resolveOptional<ContactActionsServiceProtocol>();
        deps.defaults = &UserDefaults::standard();
        deps.photos = m_registry.resolveOptional<PhotoCache>();
        deps.environment
            = std::make_shared<SessionStaffEnvironment>(m_registry.resolveOptional<AuthorizationProtocol>(),
                m_registry.resolveOptional<AnalyticsLoggerProtocol>(), m_registry.resolveOptional<KVAppManager>());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Contacts/qml/StaffModuleScreen.qml"_s,
            new StaffViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

void registerContactsCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, UserInterfaceIdiom idiom)
{
    factory.registerCoordinator(AppModule::contacts,
        [&registry, network, idiom] { return std::make_shared<ContactsModuleCoordinator>(registry, network, idiom); });
}

void registerStaffCoordinator(CoordinatorFactory &factory, Registry &registry, UserInterfaceIdiom idiom)
{
    factory.registerCoordinator(
        AppModule::staff, [&registry, idiom] { return std::make_shared<StaffModuleCoordinator>(registry, idiom); });
}

} // namespace kv
