/*
 * Builds the two availability screens and binds each to its app module. The registration function
 * pairs a coordinator with each module; when a flow starts, the coordinator resolves the services
 * it needs from the registry, packs them into the view controller's dependencies and returns a
 * root screen made of a QML page and a new controller. The coordinators keep just a registry
 * reference and the device idiom, so every start gets a fresh controller.
 */
#include "availabilityregistrations.h"

#include "vxqavailabilityenvironment.h"
#include "vxqavailabilityviewcontroller.h"
#include "weeklyavailabilityviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/registry/modulecontext.h"
#include "shell/registry/modulecoordinator.h"
#include "shell/registry/registermodulecoordinator.h"
#include "shell/registry/registry.h"
#include "shell/user/kvusermanager.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alert.h"
#include "foundation/clock.h"

#include <QJSEngine>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/**
 * The dated availability over the screen's alert presenter and the device's today. The presenter is held
 * weakly: it is the app's, and goes before a call still running when the app closes ends.
 */
class ScreenVXQAvailabilityEnvironment final : public VXQAvailabilityEnvironment {
public:
    // Takes the raw pointer out of the shared one, so this object adds no owner and m_alerts turns
    // null once the presenter is destroyed.
    explicit ScreenVXQAvailabilityEnvironment(const std::shared_ptr<ScreenAlertPresenter> &alerts)
        : m_alerts(alerts.get())
    {
    }

    void presentAlert(Alert alert) override
    {
        // An alert raised after the presenter has gone is dropped without an error.
        if (m_alerts)
            m_alerts->present(std::move(alert));
    }
    [[nodiscard]] QDate today() override { return clockToday(); }

private:
    QPointer<ScreenAlertPresenter> m_alerts;
};

class WeeklyAvailabilityCoordinator final : public ModuleCoordinator {
public:
    // The registry is held by reference: it must outlive this coordinator and also the logViewed
    // callback that startFlow hands to the controller.
    WeeklyAvailabilityCoordinator(Registry &registry, UserInterfaceIdiom idiom) : m_registry(registry), m_idiom(idiom)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        WeeklyAvailabilityViewController::Dependencies deps;
        // A non-owning pointer: it reads as null once the cache is destroyed, so its users have to
        // test it.
        deps.cache = QPointer<KVDataCache>(m_registry.resolve<KVDataCache>().get());
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        // The callback captures the resolved presenter itself and keeps it for as long as the
        // callback lives, unlike the weak hold in the environment above.
        deps.presentAlert
            = [alerts = m_registry.resolve<ScreenAlertPresenter>()](Alert alert) { alerts->present(std::move(alert)); };
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        deps.spinner = m_registry.resolve<SpinnerPresenterProtocol>();
        // The logger is looked up when the view is logged, not when the screen is opened.
        deps.logViewed = [&registry = m_registry] {
            AnalyticsEventLogger([&registry] {
                return registry.resolve<AnalyticsLoggerProtocol>();
            }).logMyAvailabilityViewed();
        };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TimeOff/availability/qml/WeeklyAvailabilityScreen.qml"_s,
            new WeeklyAvailabilityViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

class EffectiveDateAvailabilityCoordinator final : public ModuleCoordinator {
public:
    EffectiveDateAvailabilityCoordinator(Registry &registry, UserInterfaceIdiom idiom)
        : m_registry(registry), m_idiom(idiom)
    {
    }

    [[nodiscard]] ModuleRootScreen startFlow() override
    {
        VXQAvailabilityViewController::Dependencies deps;
        deps.cache = QPointer<KVDataCache>(m_registry.resolve<KVDataCache>().get());
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        // The controller shares the environment, while the environment only watches the presenter.
        deps.environment
            = std::make_shared<ScreenVXQAvailabilityEnvironment>(m_registry.resolve<ScreenAlertPresenter>());
        deps.analytics = m_registry.resolve<AnalyticsLoggerProtocol>();
        deps.isPad = m_idiom == UserInterfaceIdiom::pad;
        // The profile is read at each call, so the creation date is the one known at that moment
        // and not the one at opening.
        deps.profileCreated = [users = m_registry.resolve<KVUserManager>()]() -> std::optional<Instant> {
            return users->userProfile().creationDate;
        };
        return moduleRootScreen(u"qrc:/qt/qml/Kelvaro/TimeOff/availability/qml/EffectiveDateAvailabilityScreen.qml"_s,
            new VXQAvailabilityViewController(std::move(deps)), u"controller"_s);
    }

private:
    Registry &m_registry;
    UserInterfaceIdiom m_idiom;
};

} // namespace

VXQAvailabilityEnvironment::~VXQAvailabilityEnvironment() = default;

void registerAvailabilityModule(ModuleContext &context)
{
    registerModuleCoordinator<WeeklyAvailabilityCoordinator>(context, AppModule::availability);
    registerModuleCoordinator<EffectiveDateAvailabilityCoordinator>(context, AppModule::vxqAvailability);
}

} // namespace kv
