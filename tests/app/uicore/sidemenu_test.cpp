// The side menu, the reveal container and the module front container, driven without QML: rows from the
// menu, the landing module, taps, special entries, deep links, notifications, the open/close state
// machine and its geometry per device family, and the store switcher.
#include "shelltestsupport.h"

#include "uicore/reveal/detailcontainerviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"
#include "uicore/reveal/sidemenumodel.h"

#include "foundation/instant.h"
#include "uicomponents/theme/image.h"
#include "uicomponents/theme/kvtheme.h"
#include "authorization/authorizationnotifications.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "support/testenv.h"
#include "support/scopeddevicezone.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Position = RevealContainer::Position;

// Builds a menu and a container around the fake environment and counts the notifications they
// post. A test calls build() first, since the pointers are null until then, and then mostly
// appear() to get an open module.
class Shell : public testing::Test {
protected:
    void build(UserInterfaceIdiom idiom)
    {
        static int counter = 0;
        // The counter gives each build its own settings file, so a stored flag or store choice
        // cannot leak from one test, or one build within a test, into the next.
        m_defaults = std::make_unique<DefaultsStore>(test::makeTempDir(u"defaults%1"_s.arg(++counter)) + u"/app.ini"_s);
        m_analytics = std::make_shared<test::RecordingAnalytics>();
        // The context holds plain pointers to the fixture's members, so these must outlive the
        // menu.
        ShellContext context{&m_environment, &m_notifications, &m_alerts, m_defaults.get(), m_analytics, idiom};
        // The container comes first because the menu is given a pointer to it.
        m_container = std::make_unique<RevealContainer>(idiom);
        m_menu = std::make_unique<RevealRearViewController>(context, m_container.get());
        // Watches the model for the rest of the test and aborts the run as soon as a change breaks
        // the rules of QAbstractItemModel, such as rows removed without the matching signals.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_menu->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_menu->loadViewIfNeeded();
        // These observers are in place before the menu first appears, so notifications posted
        // during the landing are counted too.
        m_notifications.observe(ShellNotifications::revealFrontDidMoveRight(), m_menu.get(),
            [this](const Notification &) { ++m_didMoveRight; });
        m_notifications.observe(ShellNotifications::revealFrontDidMoveRightMost(), m_menu.get(),
            [this](const Notification &) { ++m_didMoveRightMost; });
        m_notifications.observe(ShellNotifications::revealFrontDidStoreChanged(), m_menu.get(),
            [this](const Notification &) { ++m_storeChanged; });
        m_notifications.observe(ShellNotifications::applicationDidBecomeActive(), m_menu.get(),
            [this](const Notification &) { ++m_becameActive; });
        m_notifications.observe(ShellNotifications::appDidLoadMagicMenu(), m_menu.get(),
            [this](const Notification &) { ++m_magicMenuLoaded; });
    }

    // Opens the landing module as the first appearance does and settles the front.
    RevealFrontViewController *appear()
    {
        // The landing module is opened on a later turn of the event loop, so the events must be
        // processed before front() has something to return. Finishing the move then leaves the
        // container at a settled position.
        test::showView(*m_menu);
        QCoreApplication::processEvents();
        m_container->finishMove();
        return m_container->front();
    }

    [[nodiscard]] QVariant role(int row, SideMenuModel::Role r) const
    {
        return m_menu->model()->data(m_menu->model()->index(row), r);
    }

    // Members are destroyed from the bottom up: the tester goes before the menu whose model it
    // watches, and the menu before the container, the settings and the environment it points to.
    test::FakeShellEnvironment m_environment;
    NotificationCenter m_notifications;
    AlertPresenter m_alerts;
    std::unique_ptr<DefaultsStore> m_defaults;
    std::shared_ptr<test::RecordingAnalytics> m_analytics;
    std::unique_ptr<RevealContainer> m_container;
    std::unique_ptr<RevealRearViewController> m_menu;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    int m_didMoveRight = 0;
    int m_didMoveRightMost = 0;
    int m_storeChanged = 0;
    int m_becameActive = 0;
    int m_magicMenuLoaded = 0;
};

TEST_F(Shell, RowsFollowTheMenuWithIconsSeparatorsAndHeaderHeights)
{
    build(UserInterfaceIdiom::phone);
    SideMenuModel *model = m_menu->model();
    // The header entry counts as a row of its own, so the six entries of the standard menu give
    // six rows.
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(role(0, SideMenuModel::TitleRole).toString(), u"My Schedule"_s);
    EXPECT_TRUE(role(0, SideMenuModel::OffIconRole).toUrl().path().endsWith(u"/ios7-nav-my-schedule.svg"_s));
    EXPECT_TRUE(role(0, SideMenuModel::OnIconRole).toUrl().path().endsWith(u"/ios7-nav-my-schedule-on.svg"_s));
    EXPECT_TRUE(role(4, SideMenuModel::OffIconRole).toUrl().path().endsWith(u"/ios7-nav-webclock.svg"_s));
    // The row above a header and the last row have no separator; the header row is taller.
    EXPECT_TRUE(role(0, SideMenuModel::ShowsSeparatorRole).toBool());
    EXPECT_FALSE(role(1, SideMenuModel::ShowsSeparatorRole).toBool());
    EXPECT_FALSE(role(5, SideMenuModel::ShowsSeparatorRole).toBool());
    EXPECT_EQ(role(2, SideMenuModel::RowHeightRole).toDouble(), 65);
    EXPECT_EQ(role(3, SideMenuModel::RowHeightRole).toDouble(), 44);
    EXPECT_EQ(role(0, SideMenuModel::BadgeValueRole).toInt(), 0);
    // Nothing is selected yet, because build() loads the view but does not make it appear.
    EXPECT_EQ(m_menu->selectedMenuIndex(), -1);
}

TEST_F(Shell, EveryModuleWithAnIconHasBothPictures)
{
    // Covers ids that have no icon as well; for those both names must be empty, so a module can't
    // have one picture without the other.
    for (int id = 0; id <= 45; ++id) {
        const QString off = KVMenuProperties::offIconForMenuItem(id);
        const QString on = KVMenuProperties::onIconForMenuItem(id);
        EXPECT_EQ(off.isEmpty(), on.isEmpty()) << id;
        for (const QString &name : {off, on}) {
            if (!name.isEmpty()) {
                // The image's path begins with a slash, and the colon in front turns it into the
                // name of a file in Qt's resource system.
                EXPECT_TRUE(QFile::exists(u':' + Image::named(name).path())) << name.toStdString();
            }
        }
    }
    // Two ids known to have no icon.
    EXPECT_TRUE(KVMenuProperties::offIconForMenuItem(21).isEmpty());
    EXPECT_TRUE(KVMenuProperties::offIconForMenuItem(43).isEmpty());
}

// One device family with the front's expected offset when the menu is closed and when it is open.
struct GeometryCase {
    const char *name;
    UserInterfaceIdiom idiom;
    double resting;
    double open;
};

class ShellGeometry : public Shell, public testing::WithParamInterface<GeometryCase> {};

TEST_P(ShellGeometry, FrontRestsAndOpensAtTheFamilysOffsets)
{
    build(GetParam().idiom);
    RevealFrontViewController *front = appear();
    ASSERT_TRUE(front);
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    EXPECT_EQ(m_container->frontOffset(), GetParam().resting);
    // The button starts a move and finishMove() ends it at once, so the offset is read at the
    // final position and not halfway.
    front->revealBarButtonItemAction();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Open));
    EXPECT_EQ(m_container->frontOffset(), GetParam().open);
}

// On a phone the front moves from 0 to 260. On a tablet it rests at 58, so part of the menu stays
// uncovered, and it moves by 202 to the same 260. The lambda makes the name part of the test's
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(All, ShellGeometry,
    testing::Values(GeometryCase{"phone", UserInterfaceIdiom::phone, 0, 260},
        GeometryCase{"tablet", UserInterfaceIdiom::pad, 58, 260}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Shell, FirstAppearanceOpensTheLandingModuleOnce)
{
    build(UserInterfaceIdiom::phone);
    // Set after build() and still honoured, so the landing page is read when the menu appears and
    // not when it is built. The title matches row 1, module 18.
    m_environment.landingPage = u"Time Off & Requests"_s;
    // With a deep link waiting, the menu announces that it has loaded, which is counted below. The
    // next test leaves this false and expects no announcement.
    m_environment.deepLinkWaiting = true;
    test::showView(*m_menu);
    EXPECT_EQ(m_container->front(), nullptr) << "the landing module opens on the next turn of the event loop";
    QCoreApplication::processEvents();

    RevealFrontViewController *front = m_container->front();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->moduleId(), 18);
    EXPECT_TRUE(front->moduleInfo().value(RevealFrontViewController::isFirstLoadAfterAuthKey()).toBool());
    EXPECT_EQ(front->contentUrl(), QUrl(u"qrc:/test/Requests.qml"_s));
    EXPECT_EQ(m_menu->selectedMenuIndex(), 1);
    EXPECT_TRUE(role(1, SideMenuModel::SelectedRole).toBool());
    EXPECT_EQ(m_environment.selectedModules, QList<int>{18});
    EXPECT_EQ(m_magicMenuLoaded, 1);
    EXPECT_EQ(m_environment.calendarSyncs, 1);
    // This notification comes some time after the landing, so the test runs the event loop until
    // it arrives or three seconds have passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_becameActive == 1; }, 3000));

    // A second appearance, such as a return to the shell, must not open the landing module again:
    // the front stays the same object and no further selection is recorded.
    test::showView(*m_menu);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_container->front(), front);
    EXPECT_EQ(m_environment.selectedModules.size(), 1);
}

TEST_F(Shell, ALandingPageThatMatchesNoTitleOpensTheFirstEntry)
{
    build(UserInterfaceIdiom::pad);
    m_environment.landingPage = u"Nothing like this"_s;
    RevealFrontViewController *front = appear();
    ASSERT_TRUE(front);
    // Module 42 is row 0 of the standard menu.
    EXPECT_EQ(front->moduleId(), 42);
    // The entry's own module info joins the landing flag.
    EXPECT_EQ(front->moduleInfo().value(u"flavour"_s).toString(), u"new"_s);
    EXPECT_EQ(m_magicMenuLoaded, 0);
}

TEST_F(Shell, TappingTheOpenRowClosesTheMenuOnPhonesOnly)
{
    // Each pass builds a new shell, while the environment and the counters carry over from the
    // first pass.
    for (UserInterfaceIdiom idiom : {UserInterfaceIdiom::phone, UserInterfaceIdiom::pad}) {
        build(idiom);
        RevealFrontViewController *front = appear();
        front->revealBarButtonItemAction();
        m_container->finishMove();
        ASSERT_TRUE(m_container->isAt(Position::Open));
        // No landing page is set, so appear() opened row 0 and this tap hits the row that is
        // already open.
        m_menu->didSelectRow(0);
        m_container->finishMove();
        // One comparison covers both families: the phone must be at rest, and the tablet must not
        // be.
        EXPECT_EQ(m_container->isAt(Position::Resting), idiom == UserInterfaceIdiom::phone);
        EXPECT_EQ(m_container->front(), front) << "the open module is not rebuilt";
    }
}

TEST_F(Shell, TappingAnotherRowOpensItsModuleAndRestsTheFront)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *first = appear();
    // Turns null when the front is destroyed, so the test can ask about it without touching a dead
    // object.
    QPointer<RevealFrontViewController> firstGuard(first);
    first->revealBarButtonItemAction();
    m_container->finishMove();

    // Row 2 is the header row; it opens its module like any other row.
    m_menu->didSelectRow(2);
    RevealFrontViewController *roster = m_container->front();
    ASSERT_TRUE(roster);
    // Comparing the addresses is meaningful because the old front is still alive here; a new
    // object could otherwise be given the address of a freed one.
    EXPECT_NE(roster, first);
    EXPECT_EQ(roster->moduleId(), 14);
    EXPECT_EQ(m_menu->selectedModuleId(), 14);
    // The target is checked, not the current position, because the closing move is still running.
    EXPECT_EQ(m_container->targetPosition(), Position::Resting);
    EXPECT_FALSE(firstGuard.isNull()) << "the replaced front stays until the view has let its delegate go";
    QCoreApplication::sendPostedEvents(); // the view's turn, then the front's release queued behind it
    // Deferred deletes are asked for by type, since the test does not return to an event loop that
    // would carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstGuard.isNull()) << "the replaced front is dropped";
    // A lower bound, so the test accepts additional syncs.
    EXPECT_GE(m_environment.taskListSyncs, 2);
}

TEST_F(Shell, SpecialEntriesLeaveTheOpenModuleAndShowTheSpinnerUntilDone)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    m_menu->didSelectRow(4); // web clock
    EXPECT_EQ(m_container->front(), front);
    // Two selections are kept apart: the menu still knows that row 0 is the open module, while the
    // model highlights no row.
    EXPECT_EQ(m_menu->selectedMenuIndex(), 0);
    EXPECT_EQ(m_menu->model()->selectedRow(), -1) << "no row stays highlighted";
    EXPECT_TRUE(m_container->isBusy());
    // The view is logged before the sign-on starts.
    EXPECT_EQ(m_environment.calls, (QStringList{u"logLaunchWebClockViewed"_s, u"doWebClockSSO"_s}));
    ASSERT_EQ(m_analytics->names(), QStringList{u"view_item"_s});
    EXPECT_EQ(m_analytics->text(0, u"select_content"_s), u"SSO"_s);
    EXPECT_EQ(m_analytics->text(0, u"item_name"_s), u"Launch WebClock"_s);

    // Stands for the end of the sign-on; until this call the spinner stays.
    m_environment.pendingSpecialCompletion();
    EXPECT_FALSE(m_container->isBusy());
}

TEST_F(Shell, AMissingStoryboardOrSegueIsReportedAndKeepsTheFront)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    m_menu->didSelectRow(3); // TaskList_iPhone is not a known storyboard
    EXPECT_EQ(m_container->front(), front);
    // The selection moves to module 17 although no screen was found and the old front remains.
    EXPECT_EQ(m_menu->selectedModuleId(), 17);
    EXPECT_EQ(m_alerts.title(), u"Page not yet implemented"_s);
    EXPECT_EQ(m_alerts.message(), u"No storyboard found for “TaskList_iPhone”"_s);
    EXPECT_EQ(m_alerts.buttonTitles(), QStringList{u"OK"_s});
    EXPECT_EQ(m_alerts.tintColor(), KVTheme::kvBlueBrandColor()) << "the standard alert's brand tint";
    EXPECT_EQ(m_analytics->text(0, u"item_category"_s), u"Alert"_s);
    // Presses OK, so the next alert is raised with none left open.
    m_alerts.trigger(0);

    // Built by hand because no entry of the standard menu runs a segue. The storyboard name marks
    // it as one, and segueId tells which.
    MenuEntry logout;
    logout.moduleId = 15;
    logout.storyboardName = MenuEntry::selfStoryboard();
    logout.segueId = u"LogoutSegueID"_s;
    m_menu->didSelectMenuItem(logout, std::nullopt);
    EXPECT_EQ(m_environment.segues, QList<ShellSegue>{ShellSegue::logout});
    // This id stands for no segue, so the user gets an alert that names the id.
    logout.segueId = u"NoSuchSegue"_s;
    m_menu->didSelectMenuItem(logout, std::nullopt);
    EXPECT_EQ(m_alerts.message(), u"No segue found for “NoSuchSegue”"_s);
}

TEST_F(Shell, DeepLinksReachTheOpenModuleOrRebuildTheFront)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    // Module 42 is the one already open, so the front is kept and just receives the new
    // coordinator. The fake takes the coordinator straight from the payload, which is why the same
    // text comes back.
    m_notifications.post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        {{u"module"_s, 42}, {u"coordinator"_s, u"open-day-2024-05-01"_s}});
    EXPECT_EQ(m_container->front(), front);
    EXPECT_EQ(front->linkCoordinator().toString(), u"open-day-2024-05-01"_s);
    EXPECT_EQ(m_environment.deepLinksHandled, QVariantList{u"open-day-2024-05-01"_s});

    // Module 18 is not open, so a new front is made for it. It is in place when post() returns,
    // with no turn of the event loop between.
    m_notifications.post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
        {{u"module"_s, 18}, {u"coordinator"_s, u"time-off-77"_s}});
    RevealFrontViewController *timeOff = m_container->front();
    ASSERT_NE(timeOff, front);
    EXPECT_EQ(timeOff->moduleId(), 18);
    EXPECT_EQ(timeOff->linkCoordinator().toString(), u"time-off-77"_s);

    // A shift rating carries no module id; it is shown over the current module, and the front must
    // stay the same.
    m_notifications.post(
        ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr, {{u"action_type"_s, u"ShiftRating"_s}});
    EXPECT_EQ(m_environment.shiftRatingsShown, 1);
    EXPECT_EQ(m_container->front(), timeOff);
}

TEST_F(Shell, NotificationsRouteToTheMenu)
{
    build(UserInterfaceIdiom::phone);
    appear();
    QSignalSpy rowChanges(m_menu->model(), &QAbstractItemModel::dataChanged);
    // Module 18 sits in row 1 and 99 is in no row, so a single row change is expected.
    m_notifications.post(
        ShellNotifications::dataManagerDataLoadComplete(), nullptr, {{u"modules"_s, QVariantList{18, 99}}});
    ASSERT_EQ(rowChanges.count(), 1);
    EXPECT_EQ(rowChanges.first().at(0).toModelIndex().row(), 1);
    // With no row for 99 the model stays silent, and the count remains at 1.
    m_notifications.post(
        ShellNotifications::dataManagerDataLoadComplete(), nullptr, {{u"modules"_s, QVariantList{99}}});
    EXPECT_EQ(rowChanges.count(), 1);

    m_notifications.post(ShellNotifications::appShouldNavigateToModule(), nullptr, {{u"moduleID"_s, 14}});
    EXPECT_EQ(m_container->front()->moduleId(), 42) << "navigation waits for the next turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_container->front()->moduleId(), 14);
    EXPECT_EQ(m_menu->selectedMenuIndex(), 2);

    // The alert is up as soon as the notification is posted, but the logout waits for the next
    // turn, so segues is still empty at first.
    m_notifications.post(ShellNotifications::authFailure(), nullptr, {{u"error"_s, u"Your session has ended."_s}});
    EXPECT_EQ(m_alerts.message(), u"Your session has ended."_s);
    EXPECT_TRUE(m_environment.segues.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_environment.segues, QList<ShellSegue>{ShellSegue::logout});

    // An expired token leads to the single sign-on logout, even though ssoUser is false in this
    // test.
    m_notifications.post(ShellNotifications::tokenExpire());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_environment.segues.last(), ShellSegue::ssoLogout);
}

// The session facade posts a failed login's error as the exception itself: the alert reads its texts.
TEST_F(Shell, AFailedLoginsErrorIsTheAlertOfItsOwnTexts)
{
    build(UserInterfaceIdiom::phone);
    appear();
    // The first text is the message and the second the title, as the alert below shows.
    const DomainError refused(
        QString::fromLatin1(kvErrorDomain), 3, ErrorUserInfo{u"Invalid username or password"_s, u"Sign-in"_s, nullptr});
    m_notifications.post(ShellNotifications::authFailure(), nullptr,
        {{u"error"_s, QVariant::fromValue(std::make_exception_ptr(refused))}});
    EXPECT_EQ(m_alerts.title(), u"Sign-in"_s);
    EXPECT_EQ(m_alerts.message(), u"Invalid username or password"_s);
    m_alerts.trigger(0);

    // A plain exception carries one text and no title, so its text becomes the message and the
    // title falls back to "Error".
    m_notifications.post(ShellNotifications::authFailure(), nullptr,
        {{u"error"_s, QVariant::fromValue(std::make_exception_ptr(std::runtime_error("The server did not answer.")))}});
    EXPECT_EQ(m_alerts.title(), u"Error"_s);
    EXPECT_EQ(m_alerts.message(), u"The server did not answer."_s);
}

// Once the shell has left the screen (a logout), a failed login on the form is the login screen's alone.
TEST_F(Shell, AMenuWhoseShellLeftNoLongerAnswersTheSession)
{
    build(UserInterfaceIdiom::phone);
    appear();
    m_menu->shellDidLeave();
    m_notifications.post(ShellNotifications::authFailure(), nullptr, {{u"error"_s, u"Your session has ended."_s}});
    m_notifications.post(ShellNotifications::tokenExpire());
    // The logout would run on a later turn, so without this call the check for no segues would
    // pass even if the menu still answered.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_alerts.isVisible());
    EXPECT_TRUE(m_environment.segues.isEmpty());
}

TEST_F(Shell, AStoreChangeRebuildsTheMenuAndKeepsTheOpenModuleSelected)
{
    build(UserInterfaceIdiom::phone);
    appear();
    // The roster is module 14, at row 2 for now.
    m_menu->didSelectRow(2); // roster
    // Every later row moves up by one, so the roster goes from row 2 to row 1. The selection has
    // to follow the module id; keeping the old index would mark module 17.
    m_environment.menu.removeAt(1); // the new store has no time off module
    // Posted directly, so this covers the menu's own reaction without a store switch behind it.
    m_notifications.post(ShellNotifications::revealFrontDidStoreChanged());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_menu->model()->rowCount(), 5);
    EXPECT_EQ(m_menu->selectedMenuIndex(), 1);
    EXPECT_EQ(role(1, SideMenuModel::ModuleIdRole).toInt(), 14);
    EXPECT_TRUE(role(1, SideMenuModel::SelectedRole).toBool());
}

TEST_F(Shell, MenuButtonStateMachine)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    EXPECT_FALSE(front->isOverlayVisible());

    front->revealBarButtonItemAction();
    // Posted when the move starts; its counterpart for the final position follows when the move
    // ends, as the two checks of m_didMoveRightMost show.
    EXPECT_EQ(m_didMoveRight, 1);
    EXPECT_TRUE(m_container->isMoving());
    // The overlay already covers the front while it is moving.
    EXPECT_TRUE(front->isOverlayVisible());
    EXPECT_DOUBLE_EQ(front->overlayOpacity(), 0.448);
    front->revealBarButtonItemAction(); // still moving: ignored
    EXPECT_EQ(m_container->targetPosition(), Position::Open);
    EXPECT_EQ(m_didMoveRightMost, 0);
    m_container->finishMove();
    EXPECT_EQ(m_didMoveRightMost, 1);

    front->overlayTapped();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    EXPECT_FALSE(front->isOverlayVisible());
    EXPECT_DOUBLE_EQ(front->overlayOpacity(), 0);

    // The kit's menu button posts the tap notification; the front toggles.
    m_notifications.post(ShellNotifications::revealFrontDitTapOnMenue());
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Open));
    front->revealBarButtonItemAction();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    // Two openings, by the button and by the notification. The ignored tap and both closings post
    // nothing here.
    EXPECT_EQ(m_didMoveRight, 2);
}

TEST_F(Shell, ARightSwipeOpensOnlyWhileAllowedAndTheOverlayAlwaysCloses)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    // With swiping off no move starts at all, so the position can be checked without finishMove().
    front->setSwipeToRightEnabled(false);
    front->swipeRightModuleToolbarGestureAction();
    EXPECT_TRUE(m_container->isAt(Position::Resting));
    front->setSwipeToRightEnabled(true);
    front->swipeRightModuleToolbarGestureAction();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Open));
    // The switch governs opening by swipe; a tap on the overlay must still close the menu, or the
    // user would be stuck with it open.
    front->setSwipeToRightEnabled(false);
    front->overlayTapped();
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Resting));
}

TEST_F(Shell, ATabletsVeryFirstFrontOpensTheMenuOnce)
{
    build(UserInterfaceIdiom::pad);
    RevealFrontViewController *front = appear();
    // appear() shows the menu but not the front, and it is the front's own first appearance that
    // opens the menu.
    test::showView(*front);
    m_container->finishMove();
    EXPECT_TRUE(m_container->isAt(Position::Open));
    // The flag is stored in the settings, so this test relies on build() starting with an empty
    // file.
    EXPECT_TRUE(m_defaults->value(RevealFrontViewController::didRunPadAppBeforeKey()).toBool());

    // A second front is made and shown, but the stored flag keeps it from opening the menu again.
    m_menu->didSelectRow(1);
    m_container->finishMove();
    test::showView(*m_container->front());
    EXPECT_TRUE(m_container->isAt(Position::Resting));
}

TEST_F(Shell, TitleViewShowsTheStoreAndItsSwitcherOnlyWhenThereIsOne)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    // Until a module sets its title the header is a single space, not an empty string.
    EXPECT_EQ(front->moduleHeader(), u" "_s);
    EXPECT_TRUE(front->isStoreNameVisible());
    EXPECT_TRUE(front->isMoreStoresAvailable());
    front->revealFrontTitle(u"Roster"_s);
    EXPECT_EQ(front->moduleHeader(), u"Roster"_s);

    m_environment.additionalStores = 0;
    // The store's details are read again when the title is built, so a changed count has no effect
    // before this call.
    front->buildAndRevealFrontTitle(u"Roster"_s);
    EXPECT_FALSE(front->isMoreStoresAvailable());
    m_environment.additionalStores = 3;
    // Three more stores are available, yet without a name for the current one neither the name nor
    // the switcher is shown. The module's title does not depend on it.
    m_environment.storeName.reset();
    front->buildAndRevealFrontTitle(u"Roster"_s);
    EXPECT_FALSE(front->isStoreNameVisible());
    EXPECT_FALSE(front->isMoreStoresAvailable());
    EXPECT_EQ(front->moduleHeader(), u"Roster"_s);
}

TEST_F(Shell, StoreSwitch)
{
    build(UserInterfaceIdiom::phone);
    RevealFrontViewController *front = appear();
    // The key ends with the user name, "jdoe" in the fake, so each user has a separate last
    // choice.
    const QString key = u"lastSelectedStoreForjdoe"_s;
    QSignalSpy chooser(front, &RevealFrontViewController::storeChooserRequested);
    front->storeSelectorButtonPressedAction();
    ASSERT_EQ(chooser.count(), 1);
    EXPECT_FALSE(chooser.first().at(0).toBool());

    // Cancel changes nothing; the active store is stored and nothing else happens.
    front->storeChooserFinished(std::nullopt);
    EXPECT_FALSE(m_defaults->contains(key));
    // 412 is the environment's active store, so the choice is written down but no switch is
    // requested.
    front->storeChooserFinished(kv::StoreId(412));
    EXPECT_EQ(m_defaults->value(key).toString(), u"412"_s);
    EXPECT_TRUE(m_environment.switchRequests.isEmpty());

    // A failure restores the previous choice and tells the user with the server's title.
    m_environment.switchResult = kv::StoreSwitchError(u"The store is closed."_s, u"Store unavailable"_s);
    // The fake completes at once, so the switch has already failed when this call returns and the
    // results can be read directly.
    front->storeChooserFinished(kv::StoreId(977));
    EXPECT_EQ(m_environment.switchRequests, QStringList{u"977"_s});
    EXPECT_EQ(m_defaults->value(key).toString(), u"412"_s);
    EXPECT_EQ(m_alerts.title(), u"Store unavailable"_s);
    EXPECT_EQ(m_alerts.message(), u"The store is closed."_s);
    EXPECT_EQ(m_alerts.buttonTitles(), QStringList{u"OK"_s});
    EXPECT_EQ(m_alerts.tintColor(), KVTheme::kvBlueBrandColor()) << "the standard alert's brand tint";
    // The alert's event is the latest one, so it is found at the end of the list.
    EXPECT_EQ(m_analytics->text(m_analytics->events.size() - 1, u"select_content"_s), u"Store unavailable"_s);
    EXPECT_FALSE(front->isRefreshing());
    EXPECT_EQ(m_storeChanged, 0);
    m_alerts.trigger(0);

    // An error without a title of its own makes the alert fall back to "switch_store".
    m_environment.switchResult = kv::StoreSwitchError(u"Unauthorized"_s, std::nullopt);
    // Takes away the 412 stored above, so that this failure has no earlier value to go back to.
    m_defaults->remove(key);
    front->storeChooserFinished(kv::StoreId(978));
    EXPECT_FALSE(m_defaults->contains(key)) << "no earlier choice: the key is removed again";
    EXPECT_EQ(m_alerts.title(), u"switch_store"_s);
    m_alerts.trigger(0);

    // A module's own sending under the spinner is no store switch: the toolbar stays the user's.
    front->beginRefreshing();
    EXPECT_FALSE(front->isInteractive());
    EXPECT_FALSE(front->isSwitchingStore());
    front->endRefreshing();

    // Success: refreshing while the session switches, then purge, notify, sync; the module in front is then
    // made again for the new store.
    m_environment.switchResult.reset();
    // From here the switch stays suspended, which lets the test look at the state while it runs.
    m_environment.completeSwitchAtOnce = false;
    // Earlier steps have synced too, so the check below compares with this count.
    const int syncsBefore = m_environment.taskListSyncs;
    // A successful switch replaces the front, so its destruction has to be observed through a
    // guarded pointer.
    const QPointer<RevealFrontViewController> switching(front);
    front->storeChooserFinished(kv::StoreId(979));
    EXPECT_TRUE(front->isRefreshing());
    EXPECT_FALSE(front->isInteractive());
    EXPECT_TRUE(front->isSwitchingStore());
    // Drops the request recorded at the start, so a count of 0 shows that the button does nothing
    // during a switch.
    chooser.clear();
    front->storeSelectorButtonPressedAction();
    EXPECT_EQ(chooser.count(), 0) << "the chooser opened over the switch that runs";
    // Changed before the answer, because the front that is made afterwards must read the new name.
    m_environment.storeName = u"Store 0979"_s;
    // Resumes the suspended switch inside this call. The purge, the notification, the sync and the
    // stored choice are done when it returns, so they are checked without running the event loop.
    m_environment.pendingSwitch(std::nullopt);
    EXPECT_FALSE(front->isRefreshing());
    EXPECT_FALSE(front->isSwitchingStore());
    EXPECT_EQ(m_environment.purges, 1);
    EXPECT_EQ(m_storeChanged, 1);
    EXPECT_EQ(m_environment.taskListSyncs, syncsBefore + 1);
    EXPECT_EQ(m_defaults->value(key).toString(), u"979"_s);
    // The replacement does need the event loop: the old front has to be gone and a new one in
    // place before the test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !switching && m_container->front(); }));
    EXPECT_EQ(m_container->front()->moduleId(), m_menu->selectedModuleId());
    // Waits once more, since the name need not be there as soon as the new front is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_container->front()->storeName() == u"Store 0979"_s; }));
}

// The height is 88 plus 44 for each store, up to a limit of 660. Seven stores give 88 + 308 = 396
// and twelve give 88 + 528 = 616. Thirteen reach 660 exactly, and forty stay there.
TEST(StorePopover, HeightFollowsTheNumberOfStores)
{
    EXPECT_EQ(RevealFrontViewController::storePopoverHeight(0), 88);
    EXPECT_EQ(RevealFrontViewController::storePopoverHeight(7), 396);
    EXPECT_EQ(RevealFrontViewController::storePopoverHeight(12), 616);
    EXPECT_EQ(RevealFrontViewController::storePopoverHeight(13), 660);
    EXPECT_EQ(RevealFrontViewController::storePopoverHeight(40), 660);
}

TEST(DetailContainer, KeepsTheDetailAt483Points)
{
    DetailContainerViewController detail;
    detail.loadViewIfNeeded();
    // The detail keeps 483 points, so a width of 768 leaves 768 - 483 = 285 for the rear view.
    detail.setWidth(768);
    EXPECT_EQ(detail.revealViewController()->rearRevealWidth(), 285);
    EXPECT_EQ(detail.revealViewController()->rearOverdraw(), 285);
    // 966 is twice 483, so both views fit side by side. Nothing is left to overdraw, and opening
    // no longer moves the front, which is why both offsets are equal.
    detail.setWidth(966);
    EXPECT_EQ(detail.revealViewController()->rearOverdraw(), 0);
    EXPECT_EQ(detail.revealViewController()->offsetAt(Position::Open),
        detail.revealViewController()->offsetAt(Position::Resting));
}

TEST(LoadDataErrorBanner, OpensWithOrWithoutADate)
{
    KVModuleLoadDataErrorView banner;
    // A closed banner takes no height; it is 42 high once opened.
    EXPECT_EQ(banner.height(), 0);
    banner.openModuleLoadDataErrorBannerWithUpdatedDate(std::nullopt);
    EXPECT_EQ(banner.descriptionText(), u"Pull Down to Refresh"_s);
    EXPECT_EQ(banner.height(), 42);
    // 2024-03-05 14:30 in New York: the banner writes the device's time, and the device stands there.
    const test::ScopedDeviceZone newYork(u"America/New_York"_s);
    banner.openModuleLoadDataErrorBannerWithUpdatedDate(Instant::fromSecondsSince1970(1709667000));
    EXPECT_EQ(banner.descriptionText(), u"Last Updated 3/5/24, 2:30 PM"_s);
    banner.closeModuleLoadDataErrorBanner();
    EXPECT_EQ(banner.height(), 0);
}

} // namespace
} // namespace kv
