// The module base screens: launch pop-ups of the landing module, activation and consent handling,
// the tablet master gestures and the load-data banner.
#include "shelltestsupport.h"

#include "uicore/launchpopups/popupenvironment.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/modules/asyncmodulemastervc.h"
#include "uicore/modules/kvmodulemasterformviewcontroller.h"
#include "uicore/modules/kvmodulemastertableviewcontroller.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/modules/kvmoduleviewcontroller.h"
#include "uicore/modules/swftuicontainerviewcontroller.h"
#include "uicore/reveal/detailcontainerviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"

#include "foundation/instant.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "support/testenv.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Position = RevealContainer::Position;

// A session with only punch edits pending, enough to build a container.
class PunchEditsOnlyEnvironment final : public PopUpEnvironment {
public:
    bool canShowPopUps() const override { return true; }
    std::optional<QString> authorizationValue() const override { return u"token"_s; }
    std::int64_t preloadCount() const override { return 0; }
    bool useOldPunchRecord() const override { return true; }
    QUrl serviceURL() const override { return QUrl(u"http://127.0.0.1:9"_s); }
    QString todayString() const override { return u"03.07.2025"_s; }
    std::optional<QString> storedSurveyMarker() const override { return std::nullopt; }
    void storeSurveyMarker(const QString &) override {}
    QString surveyMarker(const QString &day, const QString &) const override { return day; }
    QCoro::Task<bool> acceptTerms() override { co_return true; }
    std::vector<PendingPreload> pendingPreloads() const override { return {}; }
    QCoro::Task<bool> markPreloadAsViewed(std::int64_t) override { co_return true; }
    void requestLogout() override {}
    void openExternally(const QUrl &) override {}
};

class ModuleBases : public testing::Test {
protected:
    // Opens the landing module (or, with `landing` false, another module from the menu).
    RevealFrontViewController *open(UserInterfaceIdiom idiom, bool landing = true)
    {
        static int counter = 0;
        m_defaults = std::make_unique<DefaultsStore>(test::makeTempDir(u"bases%1"_s.arg(++counter)) + u"/app.ini"_s);
        m_defaults->setValue(RevealFrontViewController::didRunPadAppBeforeKey(), true);
        ShellContext context{&m_environment, &m_notifications, &m_alerts, m_defaults.get(), nullptr, idiom};
        m_container = std::make_unique<RevealContainer>(idiom);
        m_menu = std::make_unique<RevealRearViewController>(context, m_container.get());
        test::showView(*m_menu);
        QCoreApplication::processEvents();
        if (!landing)
            m_menu->didSelectRow(1);
        m_container->finishMove();
        return m_container->front();
    }

    template <typename T> std::unique_ptr<T> screen(RevealFrontViewController *front)
    {
        auto controller = std::make_unique<T>();
        controller->setRevealFrontViewController(front);
        controller->loadViewIfNeeded();
        return controller;
    }

    test::FakeShellEnvironment m_environment;
    NotificationCenter m_notifications;
    AlertPresenter m_alerts;
    std::unique_ptr<DefaultsStore> m_defaults;
    std::unique_ptr<RevealContainer> m_container;
    std::unique_ptr<RevealRearViewController> m_menu;
};

TEST_F(ModuleBases, TheLandingModuleRunsTheLaunchPopUpsOncePerScreen)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    m_environment.popUpsPending = true;
    auto controller = screen<KVModuleViewController>(front);
    controller->beginAppearanceTransition(true);
    EXPECT_EQ(m_environment.popUpRequests, QStringList{u"launch"_s});
    EXPECT_TRUE(controller->isPreloadShowed());
    EXPECT_FALSE(front->isSwipeToRightEnabled()) << "the menu cannot be swiped open over the pop-ups";

    PopUpViewController::Flags flags;
    flags.punchEdits = true;
    m_environment.pendingPopUps(
        std::make_unique<PopUpViewController>(std::make_shared<PunchEditsOnlyEnvironment>(), flags, false));
    EXPECT_EQ(controller->popUpViewController(), nullptr) << "presented on the next turn, not inside the answer";
    QSignalSpy presented(controller.get(), &KVModuleViewController::popUpViewControllerChanged);
    ASSERT_TRUE(presented.wait(5000));
    PopUpViewController *popUps = controller->popUpViewController();
    ASSERT_NE(popUps, nullptr);
    EXPECT_EQ(popUps->currentStep(), PopUpViewController::Step::PunchEdits);
    EXPECT_FALSE(front->isSwipeToRightEnabled());
    EXPECT_EQ(m_environment.shiftRatingsShown, 0) << "the rating waits for the end of the sequence";

    const QPointer<PopUpViewController> shown(popUps);
    popUps->punchEditsFinished();
    EXPECT_EQ(controller->popUpViewController(), nullptr) << "the end of the last step takes the container away";
    EXPECT_TRUE(front->isSwipeToRightEnabled());
    EXPECT_EQ(m_environment.shiftRatingsShown, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 5000));

    controller->beginAppearanceTransition(true);
    EXPECT_EQ(m_environment.popUpRequests.size(), 1);
}

TEST_F(ModuleBases, NothingPendingEndsAtOnceAndAScreenGoneBeforeTheAnswerIsLeftAlone)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    m_environment.popUpsPending = true;
    auto controller = screen<KVModuleViewController>(front);
    controller->beginAppearanceTransition(true);
    m_environment.pendingPopUps(nullptr);
    EXPECT_EQ(controller->popUpViewController(), nullptr);
    EXPECT_TRUE(front->isSwipeToRightEnabled());
    EXPECT_EQ(m_environment.shiftRatingsShown, 1);

    auto gone = screen<KVModuleViewController>(front);
    gone->beginAppearanceTransition(true);
    gone.reset();
    PopUpViewController::Flags flags;
    flags.punchEdits = true;
    m_environment.pendingPopUps(
        std::make_unique<PopUpViewController>(std::make_shared<PunchEditsOnlyEnvironment>(), flags, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_environment.shiftRatingsShown, 1);
}

TEST_F(ModuleBases, AModuleOpenedFromTheMenuShowsNoPopUps)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone, false);
    auto controller = screen<KVModuleMasterViewController>(front);
    controller->beginAppearanceTransition(true);
    EXPECT_TRUE(m_environment.popUpRequests.isEmpty());
    EXPECT_FALSE(controller->isPreloadShowed());
}

TEST_F(ModuleBases, OnlyATrueNumberMarksTheFirstLoadAfterLogin)
{
    const struct {
        const char *name;
        QVariant mark;
        bool runs;
    } cases[] = {
        {"true", true, true},
        {"one", 1, true},
        {"false", false, false},
        {"zero", 0.0, false},
        {"text_true", u"true"_s, false},
        {"text_one", u"1"_s, false},
        {"absent", QVariant(), false},
    };
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone, false);
    for (const auto &c : cases) {
        m_environment.popUpRequests.clear();
        QVariantMap info;
        if (c.mark.isValid())
            info.insert(RevealFrontViewController::isFirstLoadAfterAuthKey(), c.mark);
        front->setModuleInfo(info);
        const auto appears = [&](KVModuleViewController &controller) {
            controller.beginAppearanceTransition(true);
            EXPECT_EQ(!m_environment.popUpRequests.isEmpty(), c.runs) << c.name;
            EXPECT_EQ(controller.isPreloadShowed(), c.runs) << c.name;
            m_environment.popUpRequests.clear();
        };
        appears(*screen<KVModuleViewController>(front));
        appears(*screen<SwftUIContainerViewController>(front));
    }
}

TEST_F(ModuleBases, OfflineAtTheFirstAppearanceThePopUpsWaitForTheNetwork)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    m_environment.reachable = false;
    auto table = screen<KVModuleMasterTableViewController>(front);
    QSignalSpy reloads(table.get(), &KVModuleViewController::reloadTableRequested);
    table->beginAppearanceTransition(true);
    table->endAppearanceTransition();
    EXPECT_TRUE(m_environment.popUpRequests.isEmpty());
    EXPECT_EQ(reloads.count(), 1) << "the table loads without waiting for the pop-ups";
    EXPECT_TRUE(front->isSwipeToRightEnabled());
    EXPECT_FALSE(table->isPreloadShowed());
    EXPECT_TRUE(table->isWaitingForNetwork());

    table->beginAppearanceTransition(true); // a second appearance still offline: one wait, no second start
    EXPECT_EQ(m_environment.reachabilityWaits.size(), 1);

    auto gone = screen<KVModuleViewController>(front); // a screen that goes before the network returns
    gone->beginAppearanceTransition(true);
    gone.reset();

    m_environment.networkReturns();
    EXPECT_EQ(m_environment.popUpRequests, QStringList{u"launch"_s}) << "once, for the screen that still exists";
    EXPECT_TRUE(table->isPreloadShowed());
    EXPECT_EQ(m_environment.shiftRatingsShown, 1) << "then the update check and the rating";

    m_environment.networkReturns();
    table->beginAppearanceTransition(true);
    EXPECT_EQ(m_environment.popUpRequests.size(), 1);
}

TEST_F(ModuleBases, PopUpsAreSkippedWhenASequenceShows)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    m_environment.popUpShowing = true;
    auto plain = screen<KVModuleViewController>(front);
    plain->beginAppearanceTransition(true);
    EXPECT_TRUE(m_environment.popUpRequests.isEmpty());
    EXPECT_TRUE(plain->isPreloadShowed()) << "dropped, not retried";
}

TEST_F(ModuleBases, TheDeclarativeHostOnlyLogsOutASingleSignOnSessionWithoutAToken)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::pad);
    auto host = screen<SwftUIContainerViewController>(front);
    QSignalSpy active(host.get(), &KVModuleViewController::becameActive);
    QSignalSpy stores(host.get(), &KVModuleViewController::storeChanged);

    m_environment.segues.clear();
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    m_notifications.post(ShellNotifications::revealFrontDidStoreChanged());
    EXPECT_TRUE(m_environment.segues.isEmpty());
    EXPECT_EQ(active.count() + stores.count(), 0) << "the host has no hooks";

    m_environment.ssoUser = true;
    m_environment.token.reset();
    m_environment.reachable = false;
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    EXPECT_TRUE(m_environment.segues.isEmpty()) << "offline: nothing";
    m_environment.reachable = true;
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    EXPECT_EQ(m_environment.segues, QList<ShellSegue>{ShellSegue::ssoLogout});
    EXPECT_EQ(active.count(), 0);

    host->beginAppearanceTransition(true);
    EXPECT_EQ(m_environment.popUpRequests, QStringList{u"launch"_s}) << "the first load runs as in every base";
}

TEST_F(ModuleBases, TheListBasesSwitchTheErrorRowAndRefreshOnAStoreSwitch)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone, false);
    auto table = screen<AsyncModuleMasterVC>(front);
    auto collection = screen<AsyncModuleMasterColectionVC>(front);
    QSignalSpy tableTransitions(table.get(), &AsyncModuleMasterVC::errorNodeTransition);
    QSignalSpy collectionTransitions(collection.get(), &AsyncModuleMasterVC::errorNodeTransition);
    const std::optional<QString> none;
    const std::optional<QString> offline(u"offline"_s);
    const std::optional<QString> timedOut(u"timed out"_s);
    for (const std::optional<QString> &value : {none, none, offline, timedOut, none}) {
        table->sendModuleLoadDataError(value);
        collection->sendModuleLoadDataError(value);
    }
    EXPECT_EQ(tableTransitions.count(), 3) << "the table lays out only when an error comes or goes";
    EXPECT_EQ(collectionTransitions.count(), 5);
    table->sendModuleLoadDataError(offline);
    EXPECT_TRUE(table->includeErrorNode());
    EXPECT_EQ(table->moduleLoadDataError(), offline);

    QSignalSpy refreshes(table.get(), &KVModuleViewController::refreshRequested);
    m_notifications.post(ShellNotifications::revealFrontDidStoreChanged());
    EXPECT_EQ(refreshes.count(), 1);
}

TEST_F(ModuleBases, ModuleTitleGoesToTheFront)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    auto controller = screen<KVModuleViewController>(front);
    controller->setModuleTitle(u"Time Off & Requests"_s);
    EXPECT_EQ(front->moduleHeader(), u"Time Off & Requests"_s);
    EXPECT_TRUE(controller->moduleInfo().value(RevealFrontViewController::isFirstLoadAfterAuthKey()).toBool());
}

struct ActivationCase {
    const char *name;
    bool ssoUser;
    bool hasToken;
    bool reachable;
    bool logsOut;
    bool hookRuns;
};

class Activation : public ModuleBases, public testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, SingleSignOnWithoutATokenLogsOut)
{
    const ActivationCase &c = GetParam();
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    m_environment.ssoUser = c.ssoUser;
    m_environment.reachable = c.reachable;
    if (!c.hasToken)
        m_environment.token.reset();
    auto controller = screen<KVModuleViewController>(front);
    QSignalSpy active(controller.get(), &KVModuleViewController::becameActive);
    m_environment.segues.clear();
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    EXPECT_EQ(m_environment.segues.contains(ShellSegue::ssoLogout), c.logsOut);
    EXPECT_EQ(active.count(), c.hookRuns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, Activation,
    testing::Values(ActivationCase{"ordinary_user", false, true, true, false, true},
        ActivationCase{"sso_with_token", true, true, true, false, false},
        ActivationCase{"sso_without_token_online", true, false, true, true, true},
        ActivationCase{"sso_without_token_offline", true, false, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModuleBases, MasterListsShowTheConsentPopUpOnActivationWhenDue)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone, false);
    auto master = screen<KVModuleMasterViewController>(front);
    QSignalSpy active(master.get(), &KVModuleViewController::becameActive);

    m_environment.storeId = std::numeric_limits<qint64>::max();
    m_environment.consentRequired = true;
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    EXPECT_EQ(active.count(), 0) << "no store: nothing happens";
    EXPECT_TRUE(m_environment.popUpRequests.isEmpty());

    m_environment.storeId = 412;
    m_notifications.post(ShellNotifications::applicationDidBecomeActive());
    EXPECT_EQ(m_environment.popUpRequests, QStringList{u"consent"_s});
    EXPECT_FALSE(m_environment.consentRequired);
    EXPECT_EQ(active.count(), 1);

    m_environment.consentRequired = true;
    m_notifications.post(ShellNotifications::appConsentRequried());
    EXPECT_EQ(m_environment.popUpRequests.size(), 2);
    EXPECT_FALSE(m_environment.consentRequired);
}

TEST_F(ModuleBases, StoreChangesReachTheHook)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::phone);
    auto controller = screen<KVModuleMasterFormViewController>(front);
    QSignalSpy changed(controller.get(), &KVModuleViewController::storeChanged);
    m_notifications.post(ShellNotifications::revealFrontDidStoreChanged());
    EXPECT_EQ(changed.count(), 1);
}

// On a tablet the master gestures move the master/detail container around the list, never the side menu:
// a tap widens the list after 0.1 seconds unless a row tap wins. A tablet module without such a container
// (one that lays out list and detail itself) leaves the side menu at rest whatever the list does; a phone's
// list rests the side menu.
TEST_F(ModuleBases, ATabletMasterTapWidensTheListUnlessARowTapWins)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::pad);
    DetailContainerViewController detail;
    detail.loadViewIfNeeded();
    RevealContainer *inner = detail.revealViewController();
    auto master = screen<KVModuleMasterViewController>(front);
    master->setParent(&detail);
    master->masterViewTapped();
    EXPECT_TRUE(master->isMasterViewTapPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->isMasterViewTapPending(); }));
    inner->finishMove();
    EXPECT_TRUE(inner->isAt(Position::Open));
    EXPECT_TRUE(m_container->isAt(Position::Resting)) << "the side menu stays shut";

    master->masterViewTapped();
    master->stopMasterViewTapTimer();
    master->didTapMasterViewCell();
    inner->finishMove();
    EXPECT_TRUE(QTest::qWaitFor([&] { return inner->isAt(Position::Resting); }, 5000));
    master->setParent(nullptr);

    // Without an inner container: appearing, a drag and a tap on the list leave the side menu at rest.
    auto alone = screen<KVModuleMasterViewController>(front);
    alone->beginAppearanceTransition(true);
    alone->endAppearanceTransition();
    alone->scrollViewWillBeginDragging();
    alone->masterViewTapped();
    QTest::qWait(200);
    EXPECT_FALSE(m_container->isMoving());
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    EXPECT_FALSE(front->isOverlayVisible());

    // The form variant has no master-tap recognizer.
    auto form = screen<KVModuleMasterFormViewController>(front);
    form->masterViewTapped();
    EXPECT_FALSE(form->isMasterViewTapPending());

    // A phone's row tap rests the side menu it was opened from.
    RevealFrontViewController *phoneFront = open(UserInterfaceIdiom::phone);
    auto phone = screen<KVModuleMasterViewController>(phoneFront);
    m_container->setFrontViewPosition(Position::Open, false);
    phone->didTapMasterViewCell();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Resting));
}

// A tablet screen that lays out its list beside a detail names that container to its controller: the list's
// gestures move the detail aside and back, and the side menu, with the dimming overlay over the front, is only
// the menu button's. Named again, the gestures follow the new container.
TEST_F(ModuleBases, TheListMovesTheDetailItLaysOutAndOnlyTheMenuDimsTheFront)
{
    RevealFrontViewController *front = open(UserInterfaceIdiom::pad);
    DetailContainerViewController laidOut;
    laidOut.loadViewIfNeeded();
    laidOut.setWidth(710);
    RevealContainer *inner = laidOut.revealViewController();
    auto master = screen<KVModuleMasterViewController>(front);
    master->setMasterDetailContainer(inner);

    master->masterViewTapped();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->isMasterViewTapPending(); }));
    inner->finishMove();
    EXPECT_TRUE(inner->isAt(Position::Open));
    EXPECT_EQ(inner->frontOffset(), 454) << "the list widens by the detail's overdraw";
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    EXPECT_FALSE(front->isOverlayVisible()) << "the detail moved aside is not dimmed";

    master->didTapMasterViewCell();
    inner->finishMove();
    EXPECT_TRUE(inner->isAt(Position::Resting));
    EXPECT_EQ(inner->frontOffset(), 227);

    front->revealBarButtonItemAction();
    EXPECT_TRUE(front->isOverlayVisible()) << "the menu opened from its button dims the front";
    EXPECT_TRUE(inner->isAt(Position::Resting)) << "the menu leaves the detail where it is";
    m_container->finishMove();
    front->revealBarButtonItemAction();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Resting));

    DetailContainerViewController other;
    other.loadViewIfNeeded();
    other.setWidth(710);
    master->setMasterDetailContainer(other.revealViewController());
    master->didTapMasterViewCell();
    master->masterViewTapped();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->isMasterViewTapPending(); }));
    other.revealViewController()->finishMove();
    EXPECT_TRUE(other.revealViewController()->isAt(Position::Open));
    EXPECT_TRUE(inner->isAt(Position::Resting));
    master->setMasterDetailContainer(nullptr);
}

TEST_F(ModuleBases, TheBannerIsTheScreensOnPhonesAndTheFrontsOnTablets)
{
    KVModuleLoadDataErrorView own;
    RevealFrontViewController *phoneFront = open(UserInterfaceIdiom::phone);
    auto phone = screen<KVModuleMasterViewController>(phoneFront);
    phone->showLoadDataErrorBanner(&own, std::nullopt, true);
    EXPECT_EQ(own.height(), 42);
    EXPECT_EQ(phoneFront->loadDataErrorBanner()->height(), 0);
    phone->showLoadDataErrorBanner(&own, std::nullopt, false);
    EXPECT_EQ(own.height(), 0);

    RevealFrontViewController *padFront = open(UserInterfaceIdiom::pad);
    auto pad = screen<KVModuleMasterViewController>(padFront);
    pad->showLoadDataErrorBanner(&own, std::nullopt, true);
    EXPECT_EQ(own.height(), 0);
    EXPECT_EQ(padFront->loadDataErrorBanner()->height(), 42);
}

} // namespace
} // namespace kv
