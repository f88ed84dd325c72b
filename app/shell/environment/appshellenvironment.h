#pragma once

#include "uicore/reveal/shellenvironment.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

namespace kv {

class AnalyticsEventLogger;
class AppShellSession;
class CoordinatorFactory;
class DeepLinkingManager;
class KVSSOHelper;

/**
 * What the side-menu shell asks of this app: the module menu of the app manager, the first screen of
 * each module's screen set (an empty module front until a module's screens exist), the menu's segues,
 * and, through the session, the facts of the title view and store switcher.
 */
class AppShellEnvironment final : public ShellEnvironment {
public:
    explicit AppShellEnvironment(std::shared_ptr<AppShellSession> session);
    ~AppShellEnvironment() override;

    /** The screen a module opens with while its own screens do not exist. */
    [[nodiscard]] static QUrl emptyModuleScreen();
    /** The shared screen set of the modules a coordinator builds. */
    [[nodiscard]] static QString genericMenuModuleStoryboard();

    /** Runs `handler` for the menu's segue. */
    void setSegueHandler(ShellSegue segue, std::function<void()> handler);
    /** A module's own first screen for a screen set, replacing the empty front. */
    void setInitialScreen(const QString &storyboardName, const QUrl &screen);
    /** What the side menu starts when it is shown: the device-calendar sync of the user's shifts. */
    void setCalendarSyncStarter(std::function<void()> starter) { m_calendarSync = std::move(starter); }
    /** Where the generic containers of coordinator-built modules get their first screens; not owned. */
    void setCoordinatorFactory(const CoordinatorFactory *factory);

    [[nodiscard]] QList<MenuEntry> menuItems() override;
    [[nodiscard]] std::optional<QString> landingPageName() override;
    void setSelectedModule(int moduleId) override;
    [[nodiscard]] std::optional<QUrl> initialScreen(const QString &storyboardName) override;
    /** A coordinator's first screen for a coordinator-built module that has one; else the storyboard's. */
    [[nodiscard]] std::optional<ModuleScreenSpec> moduleScreen(const MenuEntry &entry) override;
    bool performSegue(ShellSegue segue) override;
    [[nodiscard]] bool isDeepLinkWaitingForMenu() override;
    void startCalendarSync() override;

    /** The router of pushes and links; without one every link routes nowhere. */
    void setDeepLinkingManager(std::shared_ptr<const DeepLinkingManager> router) { m_deepLinks = std::move(router); }
    [[nodiscard]] int moduleIdForDeepLink(const QVariantMap &payload) override;
    /** A DeepLinkingTransitionCoordinator, or an invalid value when the payload routes nowhere. */
    [[nodiscard]] QVariant transitionCoordinator(const QVariantMap &payload) override;

    /** The hand-offs of the web clock, the labour dashboard and the linked app; without them those entries only finish. */
    void setHandOffs(std::shared_ptr<KVSSOHelper> handOffs) { m_handOffs = std::move(handOffs); }
    /** The catalogue of product-analytics events, looked up at each event; none or null records nothing. */
    void setAnalyticsEvents(std::function<std::shared_ptr<AnalyticsEventLogger>()> events)
    {
        m_events = std::move(events);
    }
    void doWebClockSSO(std::function<void()> completion) override;
    void doIntraDayTools(std::function<void()> completion) override;
    void doOstrelLinking(std::function<void()> completion) override;
    void logOstrelViewed() override;
    void logLaborDashboardViewed() override;
    void logLaunchWebClockViewed() override;

    [[nodiscard]] std::optional<QString> clientName() override;
    [[nodiscard]] int additionalClientCount() override;
    [[nodiscard]] QString clientIdString() override;
    [[nodiscard]] QString userName() override;
    [[nodiscard]] QCoro::Task<void> switchStore(StoreId clientId) override;
    void purgeAllModuleData() override;
    [[nodiscard]] bool isReachable() override;
    void whenReachable(QObject *context, std::function<void()> reachable) override;
    void showShiftRatingsFrom(QObject *screen) override;
    void showShiftRatings(RevealFrontViewController *front) override;
    void handleDeepLinksForMySchedule(RevealFrontViewController *front, const QVariant &coordinator) override;
    void handleDeepLinksForApprovals(RevealFrontViewController *front, const QVariant &coordinator) override;
    [[nodiscard]] bool isSSOUser() override;
    [[nodiscard]] std::optional<QString> authToken() override;
    [[nodiscard]] qint64 clientId() override;
    [[nodiscard]] bool isConsentRequired() override;
    void setConsentRequired(bool required) override;
    void showLaunchPopUps(
        bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion) override;

private:
    std::shared_ptr<AppShellSession> m_session;
    std::map<ShellSegue, std::function<void()>> m_segues;
    QHash<QString, QUrl> m_screens;
    const CoordinatorFactory *m_coordinators = nullptr;
    std::shared_ptr<const DeepLinkingManager> m_deepLinks;
    std::shared_ptr<KVSSOHelper> m_handOffs;
    std::function<std::shared_ptr<AnalyticsEventLogger>()> m_events;
    std::function<void()> m_calendarSync;
};

} // namespace kv
