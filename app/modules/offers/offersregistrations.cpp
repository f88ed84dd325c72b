#include "offersregistrations.h"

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

std::unique_ptr<OfferedShiftsPresenter> makeOfferedShiftsPresenter(
    Registry &registry, NotificationCenter *center, AlertPresenter *alerts, StackViewNavigator &navigator)
{
    OfferedShiftsPresenter::Services services;
    services.auth = [&registry] { return registry.resolveOptional<AuthorizationProtocol>(); };
    services.isNewDesign = [&registry] {
        const auto session = registry.resolveOptional<AuthCacheLayer>();
        return session && session->isEnabled(AppModule::myScheduleNewUI);
    };
    services.dependencies = [&registry, center, alerts] {
        PreapprovedOffersViewModel::Dependencies deps;
        deps.auth = registry.resolve<AuthorizationProtocol>();
        deps.offersService = registry.resolve<OffersServiceProtocol>();
        deps.myScheduleService = registry.resolve<MyScheduleServiceProtocol>();
        deps.estimatedEaringsService = registry.resolveOptional<EstimatedEaringsServiceProtocol>();
        deps.notificationCenter = center;
        deps.alerts = alerts;
        return deps;
    };
    auto presenter = std::make_unique<OfferedShiftsPresenter>(std::move(services));
    OfferedShiftsPresenter *context = presenter.get();
    // Set after the presenter exists: a deferred presentation is dropped with it.
    presenter->setPresentation(
        [&navigator, context](const QUrl &page, const QVariantMap &properties) {
            presentOnFreeSheet(navigator, context, page, properties);
        },
        [&navigator] { navigator.dismiss(); });
    return presenter;
}

} // namespace kv
