/*
 * Gives the shell's service interface its fallback behaviour, so an implementation overrides just
 * the services it has. Queries answer with an empty or neutral value and plain actions do nothing.
 * Where a caller waits for an answer through a completion, the default calls it at once, so the
 * caller can go on. Two defaults do more than that: the module screen is built from the
 * overridable storyboard lookup, and a store switch fails with an error.
 */
#include "uicore/reveal/shellenvironment.h"

#include "uicore/launchpopups/popupviewcontroller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <limits>

namespace kv {

ShellEnvironment::~ShellEnvironment() = default;

std::optional<QString> ShellEnvironment::landingPageName()
{
    return std::nullopt;
}

void ShellEnvironment::setSelectedModule(int)
{
}

std::optional<QUrl> ShellEnvironment::initialScreen(const QString &)
{
    return std::nullopt;
}

std::optional<ModuleScreenSpec> ShellEnvironment::moduleScreen(const MenuEntry &entry)
{
    // This is a virtual call, so an app that overrides just initialScreen gets working module
    // screens from here too. The result then has no start properties and nothing to keep alive.
    const std::optional<QUrl> page = initialScreen(entry.storyboardName);
    if (!page)
        return std::nullopt;
    return ModuleScreenSpec{*page, {}, nullptr};
}

bool ShellEnvironment::performSegue(ShellSegue)
{
    return false;
}

void ShellEnvironment::synchronizeTaskLists()
{
}

void ShellEnvironment::startCalendarSync()
{
}

bool ShellEnvironment::isDeepLinkWaitingForMenu()
{
    return false;
}

int ShellEnvironment::moduleIdForDeepLink(const QVariantMap &)
{
    return noMenuModuleId;
}

QVariant ShellEnvironment::transitionCoordinator(const QVariantMap &)
{
    return {};
}

void ShellEnvironment::showShiftRatings(RevealFrontViewController *)
{
}

void ShellEnvironment::handleDeepLinksForMySchedule(RevealFrontViewController *, const QVariant &)
{
}

void ShellEnvironment::handleDeepLinksForApprovals(RevealFrontViewController *, const QVariant &)
{
}

void ShellEnvironment::doWebClockSSO(std::function<void()> completion)
{
    // An empty std::function throws when called, hence the check. The completion runs before this
    // method returns, so a caller must have its state ready beforehand.
    if (completion)
        completion();
}

void ShellEnvironment::doIntraDayTools(std::function<void()> completion)
{
    if (completion)
        completion();
}

void ShellEnvironment::doOstrelLinking(std::function<void()> completion)
{
    if (completion)
        completion();
}

void ShellEnvironment::logOstrelViewed()
{
}

void ShellEnvironment::logLaborDashboardViewed()
{
}

void ShellEnvironment::logLaunchWebClockViewed()
{
}

std::optional<QString> ShellEnvironment::clientName()
{
    return std::nullopt;
}

int ShellEnvironment::additionalClientCount()
{
    return 0;
}

QString ShellEnvironment::clientIdString()
{
    return {};
}

QString ShellEnvironment::userName()
{
    return {};
}

QCoro::Task<void> ShellEnvironment::switchStore(StoreId)
{
    // The co_return below makes this a coroutine, so the error is kept in the task and reaches the
    // caller at co_await, not at the call itself. Without it this would be a plain function that
    // throws straight away.
    throw StoreSwitchError(QCoreApplication::translate("Localizable", "Unauthorized"), std::nullopt);
    co_return;
}

void ShellEnvironment::purgeAllModuleData()
{
}

bool ShellEnvironment::isReachable()
{
    return true;
}

void ShellEnvironment::whenReachable(QObject *, std::function<void()>)
{
}

bool ShellEnvironment::isSSOUser()
{
    return false;
}

std::optional<QString> ShellEnvironment::authToken()
{
    return std::nullopt;
}

qint64 ShellEnvironment::clientId()
{
    return std::numeric_limits<qint64>::max();
}

bool ShellEnvironment::isConsentRequired()
{
    return false;
}

void ShellEnvironment::setConsentRequired(bool)
{
}

bool ShellEnvironment::isPopUpSequenceShowing()
{
    return PopUpViewController::showing();
}

void ShellEnvironment::showLaunchPopUps(
    bool, bool, std::function<void(std::unique_ptr<PopUpViewController>)> completion)
{
    // A null container means there is nothing to present; the caller gets it before this call
    // returns.
    if (completion)
        completion(nullptr);
}

void ShellEnvironment::showShiftRatingsFrom(QObject *)
{
}

} // namespace kv
