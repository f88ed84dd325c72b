/*
 * Builds the offers presenter and gives it its access to the app: the session, the design choice,
 * the view model's services, and a way to open and close sheets. The factory wraps the registry,
 * notification center, alerts and navigator in one environment object, which the presenter then
 * asks for what it needs. Services are resolved at the moment of asking and not stored here, so a
 * change in the registry is seen at the next call.
 */
#include "offersregistrations.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include "ratings/shiftratingsenvironment.h"
#include "offeredshiftspresenter.h"

#include "myschedule/myscheduleservice.h"
#include "services/estimatedearingsservice.h"
#include "sheetpresentation.h"

#include "shell/navigation/stackviewnavigator.h"
#include "shell/offers/offersservice.h"
#include "shell/registry/registry.h"

#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"

namespace kv {

ShiftRatingsEnvironment::~ShiftRatingsEnvironment() = default;

namespace {

/** The presenter's session and sheets: services resolved at each check, screens on the app's free sheet. */
class OffersGraphEnvironment final : public OfferedShiftsEnvironment {
public:
    OffersGraphEnvironment(
        Registry &registry, NotificationCenter *center, AlertPresenter *alerts, StackViewNavigator &navigator)
        : m_registry(registry), m_center(center), m_alerts(alerts), m_navigator(navigator)
    {
    }

    std::shared_ptr<AuthorizationProtocol> auth() override { return m_registry.resolve<AuthorizationProtocol>(); }

    bool isNewDesign() override
    {
        // Without a resolved session layer the answer is false, the same as when the module is
        // switched off.
        const auto session = m_registry.resolve<AuthCacheLayer>();
        return session && session->isEnabled(AppModule::myScheduleNewUI);
    }

    PreapprovedOffersViewModel::Dependencies dependencies() override
    {
        // Filled anew on each call. The services are shared pointers, so the model that takes the
        // bundle keeps them alive; the notification center and the alerts are raw pointers that it
        // merely borrows.
        PreapprovedOffersViewModel::Dependencies deps;
        deps.auth = m_registry.resolve<AuthorizationProtocol>();
        deps.offersService = m_registry.resolve<OffersServiceProtocol>();
        deps.myScheduleService = m_registry.resolve<MyScheduleServiceProtocol>();
        deps.estimatedEaringsService = m_registry.resolve<EstimatedEaringsServiceProtocol>();
        deps.notificationCenter = m_center;
        deps.alerts = m_alerts;
        deps.spinner = m_registry.resolve<SpinnerPresenterProtocol>();
        return deps;
    }

    void present(const QUrl &page, const QVariantMap &properties, QObject *context) override
    {
        presentOnFreeSheet(m_navigator, context, page, properties);
    }

    void dismiss() override { m_navigator.dismiss(); }

private:
    Registry &m_registry;
    NotificationCenter *m_center;
    AlertPresenter *m_alerts;
    StackViewNavigator &m_navigator;
};

} // namespace

std::unique_ptr<OfferedShiftsPresenter> makeOfferedShiftsPresenter(
    Registry &registry, NotificationCenter *center, AlertPresenter *alerts, StackViewNavigator &navigator)
{
    return std::make_unique<OfferedShiftsPresenter>(
        std::make_shared<OffersGraphEnvironment>(registry, center, alerts, navigator));
}

} // namespace kv
