#pragma once

#include "uicore/reveal/shellcontext.h"
#include "uicore/reveal/shellenvironment.h"

#include "uicomponents/scene/viewcontroller.h"

#include "mobilecore/util/productanalyticsclient.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace kv::test {

/** The controller's screen appears, as its item reports it when shown. */
inline void showView(ViewController &controller)
{
    // Both halves are needed: the first starts the appearance and the second completes it, with no
    // animation in between.
    controller.beginAppearanceTransition(true);
    controller.endAppearanceTransition();
}

/** Records every tracked event. */
class RecordingAnalytics : public ProductAnalyticsClient {
public:
    [[nodiscard]] QString distinctId() const override { return QStringLiteral("test"); }
    void identify(const QString &) override {}
    void track(const QString &event, const AnalyticsProperties &properties) override
    {
        // Events stay in the order they were tracked, and text() takes an index into this list.
        events.append({event, properties});
    }
    void flush() override {}

    [[nodiscard]] QStringList names() const;
    [[nodiscard]] QString text(int index, const QString &key) const;

    QList<QPair<QString, AnalyticsProperties>> events;
};

/** A scripted app: a fixed menu, screens for the listed storyboards, and a record of what was asked. */
class FakeShellEnvironment : public ShellEnvironment {
public:
    QList<MenuEntry> menuItems() override { return menu; }
    std::optional<QString> landingPageName() override { return landingPage; }
    void setSelectedModule(int moduleId) override { selectedModules.append(moduleId); }
    std::optional<QUrl> initialScreen(const QString &storyboardName) override;
    bool performSegue(ShellSegue segue) override;
    void synchronizeTaskLists() override { ++taskListSyncs; }
    void startCalendarSync() override { ++calendarSyncs; }
    bool isDeepLinkWaitingForMenu() override { return deepLinkWaiting; }
    int moduleIdForDeepLink(const QVariantMap &payload) override;
    QVariant transitionCoordinator(const QVariantMap &payload) override
    {
        // A payload without a coordinator gives an invalid QVariant.
        return payload.value(QStringLiteral("coordinator"));
    }
    // Shares its counter with showShiftRatingsFrom(), so the count does not tell which of the two
    // was called.
    void showShiftRatings(RevealFrontViewController *) override { ++shiftRatingsShown; }
    void handleDeepLinksForMySchedule(RevealFrontViewController *, const QVariant &coordinator) override
    {
        deepLinksHandled.append(coordinator);
    }
    void doWebClockSSO(std::function<void()> completion) override;
    void doIntraDayTools(std::function<void()> completion) override;
    void doOstrelLinking(std::function<void()> completion) override;
    void logOstrelViewed() override { calls.append(QStringLiteral("logOstrelViewed")); }
    void logLaborDashboardViewed() override { calls.append(QStringLiteral("logLaborDashboardViewed")); }
    void logLaunchWebClockViewed() override { calls.append(QStringLiteral("logLaunchWebClockViewed")); }
    std::optional<QString> clientName() override { return storeName; }
    int additionalClientCount() override { return additionalStores; }
    QString clientIdString() override { return currentClientId; }
    QString userName() override { return QStringLiteral("jdoe"); }
    [[nodiscard]] QCoro::Task<void> switchStore(StoreId clientId) override;
    void purgeAllModuleData() override { ++purges; }
    bool isReachable() override { return reachable; }
    void whenReachable(QObject *context, std::function<void()> onReachable) override;
    /** The network comes back: every wait whose screen still exists is answered, once. */
    void networkReturns();
    bool isSSOUser() override { return ssoUser; }
    std::optional<QString> authToken() override { return token; }
    qint64 clientId() override { return storeId; }
    bool isConsentRequired() override { return consentRequired; }
    // Writes the same field that isConsentRequired() reads, so the shell sees its own change at
    // the next question.
    void setConsentRequired(bool required) override { consentRequired = required; }
    bool isPopUpSequenceShowing() override { return popUpShowing; }
    void showLaunchPopUps(
        bool consentOnly, bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion) override;
    void showShiftRatingsFrom(QObject *) override { ++shiftRatingsShown; }

    /** The usual menu: schedule, time off, a header row, roster, web clock, settings. */
    static QList<MenuEntry> standardMenu();

    // Each environment gets its own copy, so a test may remove or add entries without touching
    // another test's menu.
    QList<MenuEntry> menu = standardMenu();
    /** When set, every known storyboard opens this screen. */
    std::optional<QUrl> screenOverride;
    std::optional<QString> landingPage;
    // TaskList_iPhone, which the standard menu uses for module 17, is left out on purpose of the
    // list: that row exercises the path where no screen is found.
    QStringList knownStoryboards{QStringLiteral("GenericMenuModule"), QStringLiteral("Requests"),
        QStringLiteral("Roster_iPhone"), QStringLiteral("Roster_iPad")};
    // performSegue() refuses a segue that is not listed here.
    QList<ShellSegue> knownSegues{ShellSegue::logout, ShellSegue::ssoLogout};
    bool deepLinkWaiting = false;
    std::optional<QString> storeName = QStringLiteral("Store 0412 - Main Street");
    int additionalStores = 2;
    // Matches storeId below; the shell can ask for the active store as text or as a number.
    QString currentClientId = QStringLiteral("412");
    // Empty means the switch succeeds; otherwise switchStore() throws this error. It decides the
    // outcome while completeSwitchAtOnce is true.
    std::optional<StoreSwitchError> switchResult;
    bool completeSwitchAtOnce = true;
    // Filled when a switch suspends, which needs completeSwitchAtOnce to be false. Call it with
    // std::nullopt for success or with an error; that argument replaces what switchResult said.
    std::function<void(std::optional<StoreSwitchError>)> pendingSwitch;
    bool reachable = true;
    bool ssoUser = false;
    std::optional<QString> token = QStringLiteral("Bearer abc");
    qint64 storeId = 412;
    bool consentRequired = false;
    bool popUpShowing = false;
    bool popUpsPending = false;
    /** The answer a request waits for while `popUpsPending`: a container, or none. */
    std::function<void(std::unique_ptr<PopUpViewController>)> pendingPopUps;
    // The guarded pointer turns null when the waiting object is destroyed, and networkReturns()
    // then skips its callback.
    QList<QPair<QPointer<QObject>, std::function<void()>>> reachabilityWaits;

    QList<int> selectedModules;
    QList<ShellSegue> segues;
    QStringList calls;
    QStringList switchRequests;
    QStringList popUpRequests;
    QVariantList deepLinksHandled;
    // Set by the web clock, intraday and linking requests; the shell counts as busy with them
    // until the test calls it.
    std::function<void()> pendingSpecialCompletion;
    int taskListSyncs = 0;
    int calendarSyncs = 0;
    int shiftRatingsShown = 0;
    int purges = 0;
};

} // namespace kv::test
