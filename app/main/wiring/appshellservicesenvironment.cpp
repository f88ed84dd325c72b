/*
 * Gives the shell's services the session, the app's state and the start-up prompts. The session
 * and facade are read through references to the graph's slots, while the delegate, prompt and
 * presenter are held by QPointer, which turns null when its object is destroyed. So each method
 * checks its pointer first and falls back to an empty value or to doing nothing.
 */
#include "main/wiring/appshellservicesenvironment.h"

#include "offers/offeredshiftspresenter.h"
#include "shell/launch/kvappdelegate.h"
#include "uicore/update/updatepromptcontroller.h"

#include "authorization/kvauthorization.h"

#include "mobilecore/async/asyncevent.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace kv {

AppShellServicesEnvironment::AppShellServicesEnvironment(Objects objects)
    : m_session(objects.session)
    , m_authorization(objects.authorization)
    , m_appDelegate(&objects.appDelegate)
    , m_updatePrompt(&objects.updatePrompt)
    , m_offersPresenter(&objects.offersPresenter)
    , m_startUpPrompts(objects.startUpPrompts)
{
}

std::shared_ptr<AuthCacheLayer> AppShellServicesEnvironment::session()
{
    return m_session;
}

QString AppShellServicesEnvironment::userIdString()
{
    return m_authorization ? m_authorization->userIdString() : QString();
}

bool AppShellServicesEnvironment::isApplicationActive()
{
    return m_appDelegate && m_appDelegate->applicationState() == KVAppDelegate::ApplicationState::active;
}

void AppShellServicesEnvironment::routeAsTap(const QVariantMap &userInfo)
{
    if (m_appDelegate)
        m_appDelegate->didReceiveNotificationResponse(userInfo);
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequiredIfNeeded()
{
    // Handing the pointer to a static coroutine puts a copy in its frame, so the wait doesn't
    // depend on this environment still existing.
    return presentUpdateRequired(m_updatePrompt);
}

void AppShellServicesEnvironment::presentOfferedShiftsIfNeeded()
{
    if (m_startUpPrompts && m_offersPresenter)
        m_offersPresenter->presentOfferedShiftsIfNeeded();
}

QCoro::Task<void> AppShellServicesEnvironment::presentUpdateRequired(QPointer<UpdatePromptController> prompt)
{
    if (!prompt)
        co_return;
    // Shared between this frame and the callback, so the event stays valid for whichever of them
    // lasts longer.
    auto closed = std::make_shared<AsyncEvent>();
    prompt->presentUpdateRequiredIfNeeded([closed] { closed->set(); });
    co_await *closed;
}

} // namespace kv
