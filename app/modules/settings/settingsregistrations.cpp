/*
 * Wires the settings module into the registry and the coordinator factory. The event bus has
 * application scope, while the information source and the location reminder have graph scope, and
 * the reminder resolves the information source for itself. Opening the module runs the coordinator
 * lambda, which fills a fresh set of dependencies and wraps the new coordinator for the factory.
 */
#include "settingsregistrations.h"

#include "settingsmenuenvironment.h"
#include "notificationsviewmodel.h"
#include "settingscoordinator.h"
#include "settingsinfomanager.h"
#include "settingsstore.h"

#include "shell/analytics/engagementmessaging.h"
#include "shell/appmanager/appmanager.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/registry/appservices.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/registry.h"
#include "shell/user/usersetting.h"
#include "shiftlocation/shiftlocationmanager.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/keychaingatewayprotocol.h"

namespace kv {

namespace {

/** The reminder before a shift as the settings switch it: over the device's shift-location manager. */
class SettingsShiftLocationReminder final : public SettingsLocationReminderProtocol {
public:
    SettingsShiftLocationReminder(ShiftLocationManager *manager, std::shared_ptr<SettingsInfoManagerProtocol> info)
        : m_manager(manager), m_info(std::move(info))
    {
    }
    // The reminder watches one store: a user of several has none.
    [[nodiscard]] bool availableForUser() const override { return m_manager && !m_info->hasAdditionalStores(); }
    // False also when there is no manager, so "not denied" does not mean that the reminder can
    // run; availableForUser() covers that case.
    [[nodiscard]] bool isAuthorizationStatusDenied() const override
    {
        return m_manager && m_manager->isAuthorizationStatusDenied();
    }
    // Goes through the manager's change notification rather than a direct start, unlike stop(),
    // which calls its namesake.
    void start() override
    {
        if (m_manager)
            m_manager->didSettingsChanged();
    }
    void stop() override
    {
        if (m_manager)
            m_manager->stop();
    }
    // The connection ends when either the manager or the context is destroyed, so the handler may
    // use the context's members. Each call adds another connection, and calling twice runs a
    // handler twice per change. Without a manager the handler is never connected.
    void onAuthorizationStatusChanged(QObject *context, std::function<void()> handler) override
    {
        if (m_manager)
            QObject::connect(m_manager, &ShiftLocationManager::authorizationStatusChanged, context, std::move(handler));
    }

private:
    // Not owned. QPointer turns null once the manager is destroyed, which is why each method tests
    // it first.
    QPointer<ShiftLocationManager> m_manager;
    // Must not be null: availableForUser() dereferences it untested while the manager is alive.
    std::shared_ptr<SettingsInfoManagerProtocol> m_info;
};

} // namespace

SettingsAnalytics::~SettingsAnalytics() = default;
SettingsMenuEnvironment::~SettingsMenuEnvironment() = default;

void registerSettingsModule(ModuleContext &context)
{
    using Scope = Registry::Scope;
    Registry &registry = context.registry;
    const AppServices &services = context.services;
    // Senders and listeners have to share one bus object, since a signal reaches only what is
    // connected to the object that emits it.
    registry.registerService<SettingsStore, SettingsStoreProtocol>(
        Scope::application, [](Resolver &) { return std::make_shared<SettingsStore>(); });
    registry.registerService<SettingsInfoManager, SettingsInfoManagerProtocol>(Scope::graph, [](Resolver &r) {
        // A collaborator that resolves to null is tolerated, because SettingsInfoManager tests
        // each one before use.
        SettingsInfoManager::Collaborators c;
        c.auth = r.resolve<AuthorizationProtocol>();
        c.authCache = r.resolve<AuthCacheLayer>();
        c.appManager = r.resolve<AppManagerProtocol>();
        c.userSettings = r.resolve<UserSettingsProtocol>();
        c.keychain = r.resolve<KeychainGatewayProtocol>();
        return std::make_shared<SettingsInfoManager>(std::move(c));
    });
    // Without device links the reminder protocol is not registered at all. The lambda keeps the
    // raw pointer, so the links must outlive the registration.
    if (DeviceLinks *links = services.deviceLinks)
        registry.registerService<SettingsShiftLocationReminder, SettingsLocationReminderProtocol>(
            Scope::graph, [links](Resolver &r) {
                return std::make_shared<SettingsShiftLocationReminder>(
                    &links->shiftLocation(), r.resolve<SettingsInfoManagerProtocol>());
            });

    // Settings (side-menu module 15): a new coordinator, and new screens, each time the module opens.
    context.coordinators.registerCoordinator(AppModule::settings,
        [&registry, idiom = context.idiom, webContent = context.webContent, calendarSync = context.calendarSync,
            messaging = context.messaging, sheets = context.sheets] {
            // The context's fields were copied into the lambda, but the registry is captured by
            // reference and its address is passed on, so it must outlive the lambda and the
            // coordinators made here.
            SettingsCoordinator::Dependencies deps;
            deps.registry = &registry;
            deps.idiom = idiom;
            deps.webContent = webContent;
            deps.calendarSync = calendarSync;
            deps.messaging = messaging;
            deps.sheets = sheets;
            return std::make_shared<SettingsModuleCoordinator>(SettingsCoordinator::create(std::move(deps)));
        });
}

} // namespace kv
