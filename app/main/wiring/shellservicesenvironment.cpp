#include "main/wiring/shellservicesenvironment.h"

#include "offers/offeredshiftspresenter.h"
#include "shell/launch/kvappdelegate.h"
#include "uicore/update/updatepromptcontroller.h"

#include "authorization/kvauthorization.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

AppShellServicesEnvironment::AppShellServicesEnvironment(Objects objects) : m_objects(objects)
{
    Q_ASSERT(m_objects.session && m_objects.authorization && m_objects.appDelegate && m_objects.updatePrompt
        && m_objects.offersPresenter);
}

std::shared_ptr<AuthCacheLayer> AppShellServicesEnvironment::session()
{
    return *m_objects.session;
}

QString AppShellServicesEnvironment::userIdString()
{
    const auto &authorization = *m_objects.authorization;
    return authorization ? authorization->userIdString() : QString();
}

bool AppShellServicesEnvironment::isApplicationActive()
{
    const auto &delegate = *m_objects.appDelegate;
    return delegate && delegate->applicationState() == KVAppDelegate::ApplicationState::active;
}

void AppShellServicesEnvironment::routeAsTap(const QVariantMap &userInfo)
{
    if (const auto &delegate = *m_objects.appDelegate)
        delegate->didReceiveNotificationResponse(userInfo);
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequiredIfNeeded()
{
    return presentUpdateRequired(m_objects.updatePrompt->get());
}

void AppShellServicesEnvironment::presentOfferedShiftsIfNeeded()
{
    if (!m_objects.startUpPrompts)
        return;
    if (const auto &presenter = *m_objects.offersPresenter)
        presenter->presentOfferedShiftsIfNeeded();
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequired(UpdatePromptController *prompt)
{
    const QPointer<UpdatePromptController> guarded(prompt);
    if (!guarded)
        co_return;
    auto closed = std::make_shared<AsyncEvent>();
    guarded->presentUpdateRequiredIfNeeded([closed] { closed->set(); });
    co_await *closed;
}

} // namespace kv
