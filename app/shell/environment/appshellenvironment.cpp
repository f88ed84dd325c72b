/*
 * Answers the side-menu shell by forwarding most questions to the session or its app manager, and
 * the rest to collaborators handed in through setters. Each collaborator may be absent: without
 * the coordinator factory, the hand-offs or the deep-link router the base class answers instead,
 * and without the event lookup or the sync starter the call does nothing. Menu entries built here
 * come back to moduleScreen, and the coordinator made from a payload comes back as a QVariant to
 * the deep-link handlers, so both ends must agree on the form of these values.
 */
#include "shell/environment/appshellenvironment.h"
#include "shell/environment/appshellsession.h"

#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/deeplinking/modulefrontdeeplinks.h"

#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "authorization/kvssohelper.h"
#include "shell/registry/coordinatorfactory.h"
#include "shell/deeplinking/deeplinkingmanager.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

AppShellEnvironment::AppShellEnvironment(std::shared_ptr<AppShellSession> session) : m_session(std::move(session))
{
    // The forwarding methods dereference the session with no check of their own, so it must be
    // non-null from here on; Q_ASSERT tests this in debug builds only.
    Q_ASSERT(m_session);
}

AppShellEnvironment::~AppShellEnvironment() = default;

QUrl AppShellEnvironment::emptyModuleScreen()
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Shell/qml/EmptyModuleScreen.qml"_s);
}

QString AppShellEnvironment::genericMenuModuleStoryboard()
{
    return u"GenericMenuModule"_s;
}

void AppShellEnvironment::setSegueHandler(ShellSegue segue, std::function<void()> handler)
{
    // A later handler for the same segue replaces the earlier one, and an empty function makes
    // performSegue report the segue as unhandled.
    m_segues[segue] = std::move(handler);
}

void AppShellEnvironment::setInitialScreen(const QString &storyboardName, const QUrl &screen)
{
    m_screens.insert(storyboardName, screen);
}

void AppShellEnvironment::setCoordinatorFactory(const CoordinatorFactory *factory)
{
    // Only the pointer is kept, so the factory must stay alive while it is set here; null sends
    // every module to the base class's screen.
    m_coordinators = factory;
}

QList<MenuEntry> AppShellEnvironment::menuItems()
{
    QList<MenuEntry> entries;
    for (const ModuleMenuItem &item : m_session->appManager()->menuItems()) {
        MenuEntry entry;
        entry.moduleId = menuModuleId(item.moduleID);
        entry.menuTitle = item.menuTitle;
        // A missing storyboard becomes an empty name, which initialScreen answers with no screen
        // at all.
        entry.storyboardName = item.storyboardName.value_or(QString());
        entry.isOstrelHeader = item.isOstrelHeader;
        entries.append(std::move(entry));
    }
    return entries;
}

std::optional<QString> AppShellEnvironment::landingPageName()
{
    return m_session->appManager()->landingPageName();
}

void AppShellEnvironment::setSelectedModule(int moduleId)
{
    m_session->appManager()->setSelectedModule(moduleId);
}

std::optional<QUrl> AppShellEnvironment::initialScreen(const QString &storyboardName)
{
    // An empty name and an unregistered one differ: "" gives nullopt, while a name never passed to
    // setInitialScreen gives the empty module front.
    if (storyboardName.isEmpty())
        return std::nullopt;
    return m_screens.value(storyboardName, emptyModuleScreen());
}

std::optional<ModuleScreenSpec> AppShellEnvironment::moduleScreen(const MenuEntry &entry)
{
    // The generic containers ask the module's coordinator, and so does a module of its own storyboard whose
    // screens a coordinator builds (time off, availability, task lists, the older approvals, the older
    // roster); a module without one shows the empty front.
    const auto module = appModuleFromRawValue(unsigned(entry.moduleId));
    const bool generic = entry.storyboardName == genericMenuModuleStoryboard()
        || entry.storyboardName == u"GenericNodeBasedMenuModule"_s;
    // The order matters: the factory and the module are tested before either is dereferenced, and
    // an id that maps to no module skips the coordinators.
    if (m_coordinators && module && m_coordinators->buildsFirstScreen(*module, generic)) {
        // The factory may still return no root for a module it accepted; the entry then falls
        // through to the base class like any other.
        if (std::optional<ModuleRootScreen> root = m_coordinators->getRootController(*module))
            return root;
    }
    return ShellEnvironment::moduleScreen(entry);
}

bool AppShellEnvironment::performSegue(ShellSegue segue)
{
    // Uses find rather than operator[], so asking about an unknown segue adds no empty entry to
    // the map.
    const auto found = m_segues.find(segue);
    if (found == m_segues.end() || !found->second)
        return false;
    // A copy: the handler may replace the table's entry while it runs.
    const std::function<void()> handler = found->second;
    handler();
    // True means a handler ran; the handler itself returns nothing, so its outcome is not
    // reported.
    return true;
}

bool AppShellEnvironment::isDeepLinkWaitingForMenu()
{
    return m_session->isDeepLinkWaitingForMenu();
}

void AppShellEnvironment::doWebClockSSO(std::function<void()> completion)
{
    // Returning here keeps the moved-from completion from being used again below; the other two
    // hand-offs follow the same pattern.
    if (!m_handOffs)
        return ShellEnvironment::doWebClockSSO(std::move(completion));
    m_handOffs->doWebClockSSO(completion);
}

void AppShellEnvironment::doIntraDayTools(std::function<void()> completion)
{
    if (!m_handOffs)
        return ShellEnvironment::doIntraDayTools(std::move(completion));
    m_handOffs->doIntraDayTools(completion);
}

void AppShellEnvironment::doOstrelLinking(std::function<void()> completion)
{
    if (!m_handOffs)
        return ShellEnvironment::doOstrelLinking(std::move(completion));
    m_handOffs->doOstrelLinking(completion);
}

void AppShellEnvironment::logOstrelViewed()
{
    // The catalogue is looked up anew for each event, so a replaced one is picked up at once; a
    // missing lookup and a null result both skip the event.
    if (const auto events = m_events ? m_events() : nullptr)
        events->logOstrelViewed();
}

void AppShellEnvironment::logLaborDashboardViewed()
{
    if (const auto events = m_events ? m_events() : nullptr)
        events->logLaborDashboardViewed();
}

void AppShellEnvironment::logLaunchWebClockViewed()
{
    if (const auto events = m_events ? m_events() : nullptr)
        events->logLaunchWebClockViewed();
}

void AppShellEnvironment::startCalendarSync()
{
    if (m_calendarSync)
        m_calendarSync();
}

std::optional<QString> AppShellEnvironment::clientName()
{
    return m_session->clientName();
}

int AppShellEnvironment::additionalClientCount()
{
    return m_session->additionalClientCount();
}

QString AppShellEnvironment::clientIdString()
{
    return m_session->clientIdString();
}

QString AppShellEnvironment::userName()
{
    return m_session->userName();
}

QCoro::Task<void> AppShellEnvironment::switchStore(StoreId clientId)
{
    return m_session->switchStore(clientId);
}

void AppShellEnvironment::purgeAllModuleData()
{
    m_session->purgeAllModuleData();
}

bool AppShellEnvironment::isReachable()
{
    return m_session->isReachable();
}

void AppShellEnvironment::whenReachable(QObject *context, std::function<void()> reachable)
{
    m_session->whenReachable(context, std::move(reachable));
}

void AppShellEnvironment::showShiftRatingsFrom(QObject *)
{
    // The flag is all that tells the session which of the two calls was made: false here, true
    // from the front; the screen itself is not passed on.
    m_session->showShiftRatings(false);
}

void AppShellEnvironment::showShiftRatings(RevealFrontViewController *)
{
    m_session->showShiftRatings(true);
}

void AppShellEnvironment::handleDeepLinksForMySchedule(RevealFrontViewController *, const QVariant &coordinator)
{
    // An invalid QVariant, which transitionCoordinator returns for a payload that routes nowhere,
    // fails this test and ends the handling.
    if (!coordinator.canConvert<DeepLinkingTransitionCoordinator>())
        return;
    const ModuleFrontDeepLink link = routeDeepLinkForMySchedule(coordinator.value<DeepLinkingTransitionCoordinator>());
    if (link.effect != ModuleFrontDeepLink::Effect::none)
        m_session->deliverModuleDeepLink(link);
}

void AppShellEnvironment::handleDeepLinksForApprovals(RevealFrontViewController *, const QVariant &coordinator)
{
    if (!coordinator.canConvert<DeepLinkingTransitionCoordinator>())
        return;
    const ModuleFrontDeepLink link = routeDeepLinkForApprovals(coordinator.value<DeepLinkingTransitionCoordinator>());
    // As for the schedule, a link without an effect never reaches the session; only the routing
    // function differs.
    if (link.effect != ModuleFrontDeepLink::Effect::none)
        m_session->deliverModuleDeepLink(link);
}

bool AppShellEnvironment::isSSOUser()
{
    return m_session->isSSOUser();
}

std::optional<QString> AppShellEnvironment::authToken()
{
    return m_session->authToken();
}

qint64 AppShellEnvironment::clientId()
{
    return m_session->clientId();
}

bool AppShellEnvironment::isConsentRequired()
{
    return m_session->isConsentRequired();
}

void AppShellEnvironment::setConsentRequired(bool required)
{
    m_session->setConsentRequired(required);
}

void AppShellEnvironment::showLaunchPopUps(
    bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion)
{
    m_session->showLaunchPopUps(consentOnly, isPad, std::move(completion));
}

int AppShellEnvironment::moduleIdForDeepLink(const QVariantMap &payload)
{
    if (!m_deepLinks)
        return ShellEnvironment::moduleIdForDeepLink(payload);
    // The shell carries module ids as plain int, so the raw value is cast here; moduleScreen casts
    // back to unsigned before looking up the module.
    return static_cast<int>(appModuleRawValue(m_deepLinks->moduleIdFrom(payload)));
}

QVariant AppShellEnvironment::transitionCoordinator(const QVariantMap &payload)
{
    if (!m_deepLinks)
        return ShellEnvironment::transitionCoordinator(payload);
    const auto target = m_deepLinks->transitionCoordinator(payload);
    if (!target)
        return {};
    // Wrapped by value as the very type the deep-link handlers test for with canConvert; another
    // type here would make them ignore the link.
    return QVariant::fromValue(*target);
}

} // namespace kv
