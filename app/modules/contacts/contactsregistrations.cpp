/*
 * Registers the contacts and staff modules and assembles their object graphs when they open.
 * Registration only stores factories; a module coordinator is made when its factory runs, and its
 * startFlow resolves the dependencies, builds the root model and pairs it with a QML page. The
 * contact cards' list, details and forms share one store, which carries their changes between
 * them. The staff list has no such bus and reaches the session through a small environment
 * adapter.
 */
#include "contactsregistrations.h"

#include "contactscoordinator.h"
#include "contactsservice.h"
#include "contactsstore.h"
#include "contactsviewmodel.h"
#include "staffenvironment.h"
#include "staffviewcontroller.h"

#include "datacache/kvdatacache.h"

#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/navigation/stackviewnavigator.h"
#include "shell/registry/registry.h"
#include "uicore/photos/photocache.h"
#include "reachability/reachabilitybridge.h"

#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/userdefaults.h"

#include "dto/account/kvperm.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** The contact cards: the list's model, and the coordinator of its details and forms, live as long as the module shows it. */
class ContactsModuleCoordinator final : public ModuleCoordinator {
public:
    // The registry is kept by reference and must outlive this coordinator, as well as the service
    // factory that startFlow hands out.
    ContactsModuleCoordinator(Registry &registry, UserInterfaceIdiom idiom, StackViewNavigator *sheets)
        : m_registry(registry), m_idiom(idiom), m_sheets(sheets)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        // Resolved once and given to both the list and the navigation, so both talk over the same
        // bus. They receive a plain pointer; the store outlives this local handle because it is
        // registered with application scope.
        const auto store = m_registry.resolve<ContactsStoreProtocol>();
        ContactsViewModel::Dependencies deps;
        deps.cache = m_registry.resolve<ContactsCacheLayerProtocol>();
        deps.store = store.get();
        deps.reachability = m_registry.resolve<ReachabilityBridge>().get();
        deps.logger = m_registry.resolve<AnalyticsLoggerProtocol>();
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.selectStore = m_registry.resolve<SelectStoreViewModelProtocol>();
        // The app's one activity indicator, which the title's store switcher shows too.
        const auto spinner = m_registry.resolve<SpinnerPresenterProtocol>();
        // One indicator instance serves the store switcher, the list, and the navigation's details
        // and forms.
        deps.selectStoreSpinner = spinner;
        deps.spinner = spinner;
        auto *list = new ContactsViewModel(std::move(deps));
        ContactsCoordinator::Dependencies navigation;
        navigation.store = store.get();
        // Resolves on every call instead of once here, so each details or form model gets its
        // service when it is created. The closure captures the registry's address and not this
        // coordinator, so it does not depend on the coordinator's lifetime.
        navigation.service = [registry = &m_registry] { return registry->resolve<ContactsServiceProtocol>(); };
        navigation.auth = m_registry.resolve<AuthorizationProtocol>();
        navigation.actions = m_registry.resolve<ContactActionsServiceProtocol>();
        navigation.isPad = m_idiom == UserInterfaceIdiom::pad;
        navigation.spinner = spinner;
        navigation.sheets = m_sheets;
        // The list is the navigation's QObject parent, so destroying the list also destroys the
        // navigation, whose destructor dismisses a form still open.
        list->setCoordinator(new ContactsCoordinator(std::move(navigation), list));
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Contacts/qml/ContactsModuleScreen.qml"_s, list, u"viewModel"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
    StackViewNavigator *m_sheets;
};

/** The staff list's session over the signed-in user's authorization. */
class SessionStaffEnvironment final : public StaffEnvironment {
public:
    // The three handles are shared, and each may be null: the methods below then give an empty id,
    // refuse messaging or skip the tracking.
    SessionStaffEnvironment(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<AnalyticsLoggerProtocol> logger, std::shared_ptr<KVAppManager> manager)
        : m_auth(std::move(auth)), m_logger(std::move(logger)), m_manager(std::move(manager))
    {
    }
    [[nodiscard]] QString ownId() const override { return m_auth ? QString::number(m_auth->userId()) : QString(); }
    [[nodiscard]] bool mayMessageCoworkers() const override
    {
        // Denied when there is no authorization, so a missing session never grants messaging.
        return m_auth && m_auth->hasEmployeePermission(KV_PERM::messageCoworkers);
    }
    void logStaffViewed() const override
    {
        // The event logger takes a function that supplies the logger; capturing a copy of the
        // handle keeps the logger alive for as long as that function exists.
        AnalyticsEventLogger([logger = m_logger] { return logger; }).logStaffViewed();
        if (m_manager)
            m_manager->gaTrackScreen(u"Contacts Screen"_s);
    }
    void logDetailViewed() const override
    {
        if (m_manager)
            m_manager->gaTrackScreen(u"Contact Detail Screen"_s);
    }
    void logAlert(const QString &title, const QString &message) const override
    {
        if (m_manager)
            m_manager->gaTrackAlert(title, message);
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
        // A guarded pointer does not own the cache and turns null when the cache is destroyed, so
        // the screen cannot keep it alive.
        deps.cache = QPointer<KVDataCache>(m_registry.resolve<KVDataCache>().get());
        deps.actions = m_registry.resolve<ContactActionsServiceProtocol>();
        deps.defaults = &UserDefaults::standard();
        deps.photos = m_registry.resolve<PhotoCache>();
        // The screen sees only the StaffEnvironment interface; the adapter shares ownership of
        // what it wraps, so these objects last as long as the environment.
        deps.environment = std::make_shared<SessionStaffEnvironment>(m_registry.resolve<AuthorizationProtocol>(),
            m_registry.resolve<AnalyticsLoggerProtocol>(), m_registry.resolve<KVAppManager>());
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        // The model is passed under the name "controller", while the contact cards' page takes its
        // own as "viewModel"; the name has to agree with the page.
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/Contacts/qml/StaffModuleScreen.qml"_s,
            new StaffViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

// Must run before either module is opened. The closures keep the registry by reference, so it has
// to outlive the factory's entries, while the idiom, network and sheets are captured by value and
// do not need the context afterwards.
void registerContactsModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    CoordinatorFactory &factory = context.coordinators;
    Registry &registry = context.registry;
    const NetworkEnvironment &network = context.services.network;
    const UserInterfaceIdiom idiom = context.idiom;
    // One bus for the whole run; a new service for each model that writes.
    registry.registerService<ContactsStore, ContactsStoreProtocol>(
        Scope::application, [](Resolver &) { return std::make_shared<ContactsStore>(); });
    // The service gets only a weak handle on the session, so a form or details model that is still
    // open does not prolong a session that has ended.
    registry.registerService<ContactsService, ContactsServiceProtocol>(Scope::graph, [network](Resolver &r) {
        return std::make_shared<ContactsService>(network, std::weak_ptr<AuthSession>(r.resolve<AuthCacheLayer>()));
    });
    // Each call makes a fresh coordinator, so reopening the module starts with new models and no
    // leftover details or form.
    factory.registerCoordinator(AppModule::contacts, [&registry, idiom, sheets = context.sheets] {
        return std::make_shared<ContactsModuleCoordinator>(registry, idiom, sheets);
    });
    factory.registerCoordinator(
        AppModule::staff, [&registry, idiom] { return std::make_shared<StaffModuleCoordinator>(registry, idiom); },
        CoordinatorFactory::Opens::always);
}

} // namespace kv
