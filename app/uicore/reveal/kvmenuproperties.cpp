/*
 * Supplies the icons of the side menu and handles the menu items that start a linked service
 * instead of opening a screen. Icon names come from one table keyed by module. For a handled item,
 * selection logs the event, puts a spinner on the reveal container and starts the work through the
 * shell environment, whose callback takes the spinner away. Other items are reported as unhandled.
 */
#include "uicore/reveal/kvmenuproperties.h"

#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/shellenvironment.h"

#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/productanalyticsclient.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Image names for the unselected and selected state. They point at string literals, so nothing
// needs freeing.
struct MenuIcons {
    const char16_t *off;
    const char16_t *on;
};

std::optional<MenuIcons> iconsFor(int moduleId)
{
    // Negative ids are stopped before the cast, since -1 would become 4294967295 as unsigned. An
    // id that matches no module has no icons.
    const std::optional<AppModule> module
        = moduleId < 0 ? std::nullopt : appModuleFromRawValue(static_cast<unsigned>(moduleId));
    if (!module)
        return std::nullopt;
    switch (*module) {
    // Versions of the same module share their icons, here and in the cases below.
    case AppModule::approvals:
    case AppModule::approvalsV1:
        return MenuIcons{u"ios7-nav-approvals", u"ios7-nav-approvals-on"};
    case AppModule::autoPickup:
        return MenuIcons{u"ios7-nav-auto-pickup", u"ios7-nav-auto-pickup-on"};
    case AppModule::availability:
    case AppModule::vxqAvailability:
        return MenuIcons{u"ios7-nav-availability", u"ios7-nav-availability-on"};
    case AppModule::contacts:
        return MenuIcons{u"ios7-nav-contacts", u"ios7-nav-contacts-on"};
    case AppModule::dashboard:
    case AppModule::intraDayTools:
        return MenuIcons{u"ios7-nav-dashboard", u"ios7-nav-dashboard-on"};
    case AppModule::storeLogs:
        return MenuIcons{u"ios7-nav-wqn.png", u"ios7-nav-wqn-on"};
    case AppModule::eventsCalendar:
        return MenuIcons{u"ios7-nav-events", u"ios7-nav-events-on"};
    case AppModule::library:
        return MenuIcons{u"ios7-nav-library", u"ios7-nav-library-on"};
    case AppModule::messaging:
        return MenuIcons{u"ios7-nav-message", u"ios7-nav-message-on"};
    case AppModule::mySchedule:
    case AppModule::myScheduleV1:
    case AppModule::myPay:
    case AppModule::myScheduleNewUI:
        return MenuIcons{u"ios7-nav-my-schedule", u"ios7-nav-my-schedule-on"};
    case AppModule::reports:
        return MenuIcons{u"ios7-icon-nav-reports.png", u"ios7-nav-reports-on"};
    case AppModule::requests:
    case AppModule::timeOffAndRequests:
        return MenuIcons{u"ios7-nav-request", u"ios7-nav-request-on"};
    case AppModule::roster:
    case AppModule::rosterV1:
        return MenuIcons{u"ios7-nav-roster", u"ios7-nav-roster-on"};
    case AppModule::settings:
        return MenuIcons{u"ios7-nav-settings", u"ios7-nav-settings-on"};
    case AppModule::staff:
        return MenuIcons{u"ios7-nav-staff", u"ios7-nav-staff-on"};
    case AppModule::taskList:
        return MenuIcons{u"ios7-nav-Checklist", u"ios7-nav-Checklist-On"};
    case AppModule::toDo:
        return MenuIcons{u"ios7-nav-ToDo.png", u"ios7-nav-ToDo-on"};
    case AppModule::training:
        return MenuIcons{u"ios7-nav-training.png", u"ios7-nav-training-on"};
    case AppModule::webClockSSO:
        return MenuIcons{u"ios7-nav-webclock.png", u"ios7-nav-webclock-on"};
    case AppModule::ostrel:
        // One image serves both states, so selecting this item doesn't change its icon.
        return MenuIcons{u"kvOstrelColor", u"kvOstrelColor"};
    // Known modules without icons; callers get an empty name for them.
    case AppModule::shiftRatings:
    case AppModule::notDefined:
        return std::nullopt;
    }
    // The switch has no default, so a value that no case names ends here.
    return std::nullopt;
}

} // namespace

KVMenuProperties::KVMenuProperties(ShellContext context) : m_context(std::move(context))
{
    reset();
}

void KVMenuProperties::reset()
{
    m_hasAnimatedHirevexEmpMenu = false;
}

// Gives the same answer for any id, as the three methods below do: no animation, no colour
// override, a badge of 0, and nothing recorded once an item has animated.
bool KVMenuProperties::shouldAnimateMenuItem(int) const
{
    return false;
}

std::optional<QColor> KVMenuProperties::textColorForMenuItem(int) const
{
    return std::nullopt;
}

int KVMenuProperties::badgeValueForMenuItem(int) const
{
    return 0;
}

void KVMenuProperties::didAnimateMenuItem(int)
{
}

QString KVMenuProperties::onIconForMenuItem(int moduleId)
{
    const std::optional<MenuIcons> icons = iconsFor(moduleId);
    // An empty string means the module has no icon.
    return icons ? QString::fromUtf16(icons->on) : QString();
}

QString KVMenuProperties::offIconForMenuItem(int moduleId)
{
    const std::optional<MenuIcons> icons = iconsFor(moduleId);
    return icons ? QString::fromUtf16(icons->off) : QString();
}

// True means the selection was dealt with here. False, for another module or a null environment or
// container, leaves it to the caller, with nothing logged and no spinner shown.
bool KVMenuProperties::didSelectMenuItem(int moduleId, RevealContainer *container)
{
    ShellEnvironment *environment = m_context.environment;
    if (!environment || !container)
        return false;
    // The callbacks can come after the container is gone; the guarded pointer is null by then and
    // the removal is skipped.
    QPointer<RevealContainer> guarded(container);
    switch (moduleId) {
    case ostrelModuleId:
        environment->logOstrelViewed();
        // Added before the work starts, so that a callback arriving at once already finds a
        // spinner to remove. The cases below keep the same order.
        container->addActivityIndicator();
        environment->doOstrelLinking([guarded] {
            // The link may answer from any thread; the spinner goes on the main thread.
            toMainThread().post([guarded] {
                if (guarded)
                    guarded->removeActivityIndicator();
            });
        });
        return true;
    case intraDayToolsModuleId:
        environment->logLaborDashboardViewed();
        logNavigationEventAction(u"SSO"_s, u"Labor Dashboard"_s);
        container->addActivityIndicator();
        // No hop to the main thread here or for the web clock: the removal runs on whichever
        // thread calls back, so that has to be the container's own.
        environment->doIntraDayTools([guarded] {
            if (guarded)
                guarded->removeActivityIndicator();
        });
        return true;
    case webClockModuleId:
        logNavigationEventAction(u"SSO"_s, u"Launch WebClock"_s);
        environment->logLaunchWebClockViewed();
        container->addActivityIndicator();
        environment->doWebClockSSO([guarded] {
            if (guarded)
                guarded->removeActivityIndicator();
        });
        return true;
    default:
        return false;
    }
}

void KVMenuProperties::logNavigationEventAction(const QString &action, const QString &label)
{
    // The action is sent as the content and the label as the item name, for example "SSO" and
    // "Labor Dashboard". Without an analytics client nothing is sent.
    if (m_context.analytics)
        m_context.analytics->track(u"view_item"_s, {{u"select_content"_s, action}, {u"item_name"_s, label}});
}

} // namespace kv
