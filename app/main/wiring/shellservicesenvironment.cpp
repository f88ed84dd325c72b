/*
 * Answers the shell's requests by handing them on to the graph's objects, and keeps no state
 * beyond the bundle given at construction. The update prompt reports its closing through a
 * callback, which a small coroutine turns into a task the caller can await.
 */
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
}

std::shared_ptr<AuthCacheLayer> AppShellServicesEnvironment::session()
{
    return m_objects.session;
}

QString AppShellServicesEnvironment::userIdString()
{
    return m_objects.authorization ? m_objects.authorization->userIdString() : QString();
}

bool AppShellServicesEnvironment::isApplicationActive()
{
    return m_objects.appDelegate.applicationState() == KVAppDelegate::ApplicationState::active;
}

void AppShellServicesEnvironment::routeAsTap(const QVariantMap &userInfo)
{
    m_objects.appDelegate.didReceiveNotificationResponse(userInfo);
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequiredIfNeeded()
{
    return presentUpdateRequired(&m_objects.updatePrompt);
}

void AppShellServicesEnvironment::presentOfferedShiftsIfNeeded()
{
    // When the app does not run the start-up prompts, the request ends here without a word to the
    // presenter.
    if (m_objects.startUpPrompts)
        m_objects.offersPresenter.presentOfferedShiftsIfNeeded();
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequired(UpdatePromptController *prompt)
{
    const QPointer<UpdatePromptController> guarded(prompt);
    if (!guarded)
        co_return;
    // The callback shares ownership of the event, so the event still exists if the prompt closes
    // after this coroutine's frame has gone.
    auto closed = std::make_shared<AsyncEvent>();
    guarded->presentUpdateRequiredIfNeeded([closed] { closed->set(); });
    co_await *closed;
}

} // namespace kv
