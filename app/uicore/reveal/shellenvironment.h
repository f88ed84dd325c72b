#pragma once

#include "uicore/reveal/menuentry.h"
#include "uicore/reveal/shellsegue.h"
#include "uicore/reveal/storeswitcherror.h"

#include "dto/util/storeid.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class PopUpViewController;
class RevealFrontViewController;

/**
 * The screen a module front loads: a QML page, the properties it starts with, and what must live as
 * long as the front shows it (a coordinator and its first controller), held by the front.
 */
struct ModuleScreenSpec {
    QUrl page;
    QVariantMap properties;
    std::shared_ptr<void> keepAlive;
};

/**
 * What the side-menu shell asks of the app: the module menu, the screens of the storyboards, the session
 * facts of the title view and store switcher, and the app services the menu starts. The app shell
 * implements it; every member except the menu has a harmless default, so a test or an early app can
 * fill only what it has.
 */
class ShellEnvironment {
public:
    virtual ~ShellEnvironment();

    // Module menu.
    /** The ordered module menu, built anew on each call. */
    [[nodiscard]] virtual QList<MenuEntry> menuItems() = 0;
    /** The user's landing page (a menu title), when one is stored. */
    [[nodiscard]] virtual std::optional<QString> landingPageName();
    /** Records the module now in front (noMenuModuleId when none). */
    virtual void setSelectedModule(int moduleId);
    /** The QML screen a storyboard starts with; none when the app has no such storyboard. */
    [[nodiscard]] virtual std::optional<QUrl> initialScreen(const QString &storyboardName);
    /**
     * The screen a menu entry opens with: by default its storyboard's initial screen; the app answers
     * a coordinator's first screen for the generic containers of coordinator-built modules.
     */
    [[nodiscard]] virtual std::optional<ModuleScreenSpec> moduleScreen(const MenuEntry &entry);
    /** Performs a segue of the menu; false when the app has none for it. */
    virtual bool performSegue(ShellSegue segue);

    // Services the menu and the front start.
    /** Tells the task-list synchronizer to replay, when the module has one. */
    virtual void synchronizeTaskLists();
    /** Starts the device-calendar sync on behalf of the side menu. */
    virtual void startCalendarSync();
    /** True while a deep link that came with the launch waits for the menu. */
    [[nodiscard]] virtual bool isDeepLinkWaitingForMenu();

    // Deep links.
    /** The module a push payload belongs to; noMenuModuleId when none. */
    [[nodiscard]] virtual int moduleIdForDeepLink(const QVariantMap &payload);
    /** The transition coordinator of a payload; null when none. */
    [[nodiscard]] virtual QVariant transitionCoordinator(const QVariantMap &payload);
    /** Shows the shift-rating flow over a front, started by a push. */
    virtual void showShiftRatings(RevealFrontViewController *front);
    /** Hands a deep link to the schedule module open in the front. */
    virtual void handleDeepLinksForMySchedule(RevealFrontViewController *front, const QVariant &coordinator);
    /** Hands a deep link to the approvals module open in the front. */
    virtual void handleDeepLinksForApprovals(RevealFrontViewController *front, const QVariant &coordinator);

    // Entries that open a web page or another app instead of a module; each calls `completion` once.
    virtual void doWebClockSSO(std::function<void()> completion);
    virtual void doIntraDayTools(std::function<void()> completion);
    virtual void doOstrelLinking(std::function<void()> completion);
    virtual void logOstrelViewed();
    virtual void logLaborDashboardViewed();
    virtual void logLaunchWebClockViewed();

    // Session facts of the title view and the store switcher.
    [[nodiscard]] virtual std::optional<QString> clientName();
    [[nodiscard]] virtual int additionalClientCount();
    [[nodiscard]] virtual QString clientIdString();
    [[nodiscard]] virtual QString userName();
    /** Re-authorizes for another store; a failure is thrown as a StoreSwitchError. */
    [[nodiscard]] virtual QCoro::Task<void> switchStore(StoreId clientId);
    /** Drops the cached data of every module of the older screens. */
    virtual void purgeAllModuleData();

    // What the module base screens read.
    /** The last known network reachability. */
    [[nodiscard]] virtual bool isReachable();
    /**
     * Calls `reachable` once, on the main thread, the next time the network becomes reachable; never once
     * `context` is gone. The default never calls: a shell without a network path has nothing to wait for.
     */
    virtual void whenReachable(QObject *context, std::function<void()> reachable);
    /** The user default "IsSSOUser". */
    [[nodiscard]] virtual bool isSSOUser();
    /** The session's "Authorization" header value; none without a session token. */
    [[nodiscard]] virtual std::optional<QString> authToken();
    /** The current store's client id; the largest 64-bit value when no store is set. */
    [[nodiscard]] virtual qint64 clientId();
    /** The user default that says the consent pop-up is due. */
    [[nodiscard]] virtual bool isConsentRequired();
    virtual void setConsentRequired(bool required);
    /** True while a launch pop-up sequence is on screen (one per process); by default the container's own flag. */
    [[nodiscard]] virtual bool isPopUpSequenceShowing();
    /**
     * Finds the pending launch pop-ups (only the punch edits, reloaded, when `consentOnly`) and answers
     * once, on the main thread, with their container for the asking screen to present, or none when
     * nothing is pending or no session can show them. The default answers none at once.
     */
    virtual void showLaunchPopUps(
        bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion);
    /** Runs the app-update check and then shows a pending shift rating over a module screen. */
    virtual void showShiftRatingsFrom(QObject *screen);
};

} // namespace kv
