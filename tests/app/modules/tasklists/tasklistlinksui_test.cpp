// Links into the task lists, as pushes reach the real app against the demo store: a list opens at its
// first row out of range (the phone's row editor, the tablet's grid scrolled to it), a list without one
// ends the link with "All controls in range", a follow-up shows among the follow-ups (brought into the
// tablet's view of the list); one that is gone says so, and a link that could not be followed offline is
// followed when the app is active again.

#include "tasklistsdemoscreen.h"
#include "app/main/demoappscreentest.h"
#include "support/warningrecorder.h"

#include "tasklists/tasklistfollowupscontroller.h"
#include "tasklists/tasklistmodel.h"
#include "tasklists/tasklistsviewcontroller.h"

#include "mobilecore/network/kverr.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "testserver/routes/tasklistwrites.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Opens the module by hand from the side menu. The list link test goes without it, since there the
// link itself has to bring the module up.
constexpr int taskListLinksModule = 17;

// Drives links from the notification a push ends in, then reads the outcome both from the
// controllers and from the items on screen. Helpers that assert are called within
// ASSERT_NO_FATAL_FAILURE, as a failed assertion leaves only the helper and not the test.
class TaskListLinksScreen : public TaskListsDemoScreen {
protected:
    // The side menu is closed first, so that it does not cover the screen in the picture.
    void shot(const QString &name)
    {
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(graph->sideMenu()->revealViewController(), false));
        QTest::qWait(400); // animations settle
        picture(u"tasklists"_s, name);
    }

    // Posts what the shell posts for a push: the action's type and the id of its list or
    // follow-up. Nothing comes back from here, so callers wait for the state the link should lead
    // to.
    static void follow(const QString &actionType, qint64 objectId)
    {
        NotificationCenter::defaultCenter().post(ShellNotifications::appDidReceiveDeepLinkingPush(), nullptr,
            QVariantMap{{u"action_type"_s, actionType}, {u"long_action_id"_s, objectId}});
    }

    // Waits for the controller's text first and then for the alert's item, so a right text that is
    // never drawn fails too. The controller is checked for null on every turn, as it may not exist
    // yet while a link opens the module.
    [[nodiscard]] bool alertShows(const QString &text) const
    {
        return QTest::qWaitFor([&] { return lists() && lists()->alertText() == text; }, 20000)
            && shows(u"taskListsAlert"_s);
    }

    // Returns once the text is empty, so that a later alertShows cannot be satisfied by the alert
    // just closed.
    void dismissAlert()
    {
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->alertText().isEmpty(); }, 5000));
    }

    /** The follow-up's line lies wholly inside the list's view. */
    [[nodiscard]] bool followUpRowInView(const QString &key) const
    {
        // A line that has no item, or a hidden one, counts as out of view instead of failing the
        // test, so the same check serves for both answers.
        QQuickItem *list = item(u"followUpsList"_s);
        QQuickItem *row = item(u"followUpRow "_s + key);
        if (!list || !row || !row->isVisible())
            return false;
        // Mapped into the list's coordinates, the position takes the scrolling into account. In a
        // list 600 high a line of 60 is in view with its top at 540, and out at 541, as 601
        // exceeds 600.5; the half pixel absorbs rounding.
        const double top = row->mapToItem(list, QPointF()).y();
        return top >= 0 && top + row->height() <= list->height() + 0.5;
    }

    /** A reading another device took: the line check's salad bar item 6 reads 45°F, above its 33 to 41. */
    void saladBarReadingOutOfRange()
    {
        // The write names the task and its temperature value by their server ids, 4070 and 64701;
        // the app's row for it is looked up as 70.
        const QJsonArray tasks{QJsonObject{{u"id"_s, 4070}, {u"completionDate"_s, QJsonValue()},
            {u"controlValues"_s,
                QJsonArray{QJsonObject{{u"temperatureValue"_s, QJsonObject{{u"id"_s, 64701}, {u"number"_s, 45}}}}}}}};
        testserver::TaskListWrite write;
        write.method = "PUT";
        write.path = u"/kv/rest/qtl/tasklist/604/task"_s;
        write.body = QJsonDocument(tasks).toJson(QJsonDocument::Compact);
        write.user = u"maria.manager@1"_s;
        // Recorded straight at the test server, past the app, which learns of the reading only
        // when it loads the list.
        testserver::TaskListWrites::of(server)->record(write);
    }
};

// Three links in one run: a list with a reading out of range, one without, and one that does not
// exist. The later ones arrive while the module is open, so they also have to clear what the
// earlier one left.
TEST_P(TaskListLinksScreen, AListLinkOpensItsFirstRowOutOfRangeOrSaysThereIsNone)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklistlinks"_s, false));
    ASSERT_TRUE(signIn());
    // Has to come before the link, or the list it loads would hold no reading out of range.
    saladBarReadingOutOfRange();
    follow(u"TaskList_Out_Of_Tolerance"_s, 604);
    ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
    // The title is set for a list still loading as well, so the wait covers the end of loading
    // before any row is looked for.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lists() && detail()->detailOpen() && !detail()->detailLoading(); }, 30000));
    EXPECT_EQ(detail()->detailTitle(), u"Line checks"_s);
    if (isPhone()) {
        // The phone opens the row's editor, while the tablet keeps the grid and scrolls to the
        // row; the two branches check the same row 70.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->editorOpen(); }, 20000));
        EXPECT_EQ(editor()->editorRowId(), 70);
        EXPECT_EQ(editor()->editorTitle(), u"Salad bar item 6"_s);
        ASSERT_TRUE(shows(u"taskRowEditor"_s));
    } else {
        // Far down the grid, yet at its top.
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->linkedGridIndex() >= 0; }, 20000));
        // The index counts the grid's items, so the row is identified by its id and not by its
        // position.
        EXPECT_EQ(detail()->gridRowItems().items().at(detail()->linkedGridIndex()).rowId, 70);
        ASSERT_TRUE(shows(u"taskGridRow 70"_s));
        QQuickItem *grid = item(u"taskListGrid"_s);
        // Polled, because the grid may still be moving when the row first shows; less than one
        // pixel from the grid's top counts as there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::abs(item(u"taskGridRow 70"_s)->mapToItem(grid, QPointF()).y()) < 1; }, 5000));
    }
    EXPECT_FALSE(lists()->linkError());
    EXPECT_TRUE(lists()->alertText().isEmpty());
    ASSERT_NO_FATAL_FAILURE(shot(u"link-list"_s));

    // While the module is open: the opening checks hold no reading out of range.
    const WarningRecorder notes("kelvaro.tasklists");
    follow(u"TaskList_Out_Of_Tolerance"_s, 601);
    // Waits for the title and the error together: the title alone could change before the rows
    // have been searched. The error was empty after the first link, so one found here belongs to
    // this one.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return detail()->detailTitle() == u"Opening checks"_s && lists()->linkError(); }, 30000));
    EXPECT_EQ(lists()->linkError()->code(), int(KVErr::allControlsInRange));
    EXPECT_EQ(lists()->linkError()->domain(), QString::fromLatin1(kvErrorDomain));
    EXPECT_EQ(lists()->linkError()->localizedDescription(), u"All controls in range"_s);
    EXPECT_FALSE(editor()->editorOpen()) << "the editor of the earlier link closed; no row opens";
    // The error is set on both devices, but only the tablet raises an alert from it; the phone
    // logs a note and leaves the list open.
    if (isPhone()) {
        EXPECT_TRUE(lists()->alertText().isEmpty()) << "the phone says nothing";
        EXPECT_TRUE(WarningRecorder::messages().contains(u"There are no out of tolerance controls"_s))
            << "only notes it: " << WarningRecorder::messages().join(u" | "_s).toStdString();
        ASSERT_TRUE(shows(u"taskRow 3"_s));
    } else {
        ASSERT_TRUE(alertShows(u"Item no longer available\nAll controls in range"_s));
        ASSERT_NO_FATAL_FAILURE(shot(u"link-in-range"_s));
        ASSERT_NO_FATAL_FAILURE(dismissAlert());
    }

    // A list the day does not hold.
    follow(u"TaskList_Overdue"_s, 699);
    // A missing list carries its own message under the same heading, and this alert is expected on
    // the phone as well.
    ASSERT_TRUE(alertShows(u"Item no longer available\nTask List is no longer available to view"_s));
    EXPECT_FALSE(detail()->detailOpen()) << "back on the day's lists";
    ASSERT_NO_FATAL_FAILURE(shot(u"link-list-gone"_s));
}

TEST_P(TaskListLinksScreen, AFollowUpLinkShowsItAmongTheFollowUpsOrSaysItIsGone)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklistlinks"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListLinksModule));
    ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    // The last part of each key is the follow-up's id, the one its link carries: 9102 here, 9104
    // below.
    const QString recheckKey = u"602,101,9102"_s;
    const QString filtersKey = u"603,110,9104"_s;

    // The last of the list, below the tablet's first screen of it, is brought into view.
    if (!isPhone()) {
        // Looks at the follow-ups before the link to prove that the line starts out of view;
        // otherwise the later check could pass without any scrolling. Going back to segment 0
        // leaves it to the link to switch over.
        lists()->setSegment(1);
        ASSERT_TRUE(shows(u"followUpRow "_s + filtersKey));
        EXPECT_FALSE(followUpRowInView(filtersKey)) << "below the list's first screen";
        lists()->setSegment(0);
    }
    follow(u"Follow_Up_Overdue"_s, 9104);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->followUps()->selectedKey() == filtersKey; }, 30000));
    EXPECT_EQ(lists()->followUps()->detail()->subject(), u"Order new hood filters"_s);
    if (!isPhone()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return followUpRowInView(filtersKey); }, 5000));
    }
    // On the phone the detail lies over the list, so it is closed here and the next link has to
    // open it again.
    if (isPhone()) {
        tap(u"followUpDetailBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lists()->followUps()->detailShown(); }, 5000));
    }

    follow(u"Follow_Up_Assigned"_s, 9102);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->followUps()->selectedKey() == recheckKey; }, 30000));
    EXPECT_EQ(lists()->segment(), 1);
    // The same selection gives two layouts: detailShown is true on the phone only, while the
    // tablet has the detail beside its list.
    EXPECT_EQ(lists()->followUps()->detailShown(), isPhone()) << "the phone's detail covers the list";
    ASSERT_TRUE(shows(u"followUpDetailSubject"_s));
    EXPECT_EQ(lists()->followUps()->detail()->subject(), u"Recheck cooler 1 after defrost"_s);
    if (!isPhone()) {
        EXPECT_TRUE(shows(u"followUpsList"_s)) << "the list stays beside it";
    }
    ASSERT_NO_FATAL_FAILURE(shot(u"link-follow-up"_s));

    // An id that no follow-up has ends in the alert instead of an empty detail.
    follow(u"Follow_Up_Overdue"_s, 99999);
    ASSERT_TRUE(alertShows(u"Item no longer available\nFollow up is deleted"_s));
    ASSERT_NO_FATAL_FAILURE(shot(u"link-follow-up-gone"_s));
}

// A link survives a failed load: the front keeps its coordinator until an attempt succeeds, and
// meanwhile the screen stays as the user left it.
TEST_P(TaskListLinksScreen, ALinkThatCameOfflineIsFollowedWhenTheAppIsActiveAgain)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"tasklistlinks"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(taskListLinksModule));
    ASSERT_TRUE(shows(u"taskListsModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists() && lists()->loaded(); }, 30000));
    ASSERT_TRUE(shows(u"taskListEntry 601"_s));
    // An open list gives the waiting link something it must not disturb, and the followed link
    // something to close.
    tap(u"taskListEntry 601"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail()->detailOpen() && !detail()->detailLoading(); }, 20000));

    // Offline, the lists cannot be loaded afresh: the link waits in the front.
    auto *path = new ManualPathSource; // owned by the bridge
    // The bridge takes ownership; the raw pointer is kept only to switch the path, and is good for
    // as long as the bridge holds this source.
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return !ReachabilityBridge::shared().isReachable(); }, 5000));
    RevealFrontViewController *front = graph->sideMenu()->revealViewController()->front();
    // Set up before the link is sent, so that a load ending quickly is not missed.
    QSignalSpy loads(&lists()->model(), &TaskListModel::loadDataFinished);
    follow(u"Follow_Up_Assigned"_s, 9102);
    // The end of the load marks the attempt as made. Without this wait the checks below would pass
    // simply because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty(); }, 20000));
    EXPECT_TRUE(front->linkCoordinator().isValid());
    EXPECT_EQ(lists()->segment(), 0);
    EXPECT_TRUE(detail()->detailOpen());

    // The network returns before the app is told that it is active, so that the new attempt finds
    // the server reachable.
    path->setPath({NetworkPath::Status::satisfied, false, false});
    ASSERT_TRUE(QTest::qWaitFor([] { return ReachabilityBridge::shared().isReachable(); }, 5000));
    front->context().notifications->post(ShellNotifications::applicationDidBecomeActive(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists()->followUps()->selectedKey() == u"602,101,9102"_s; }, 30000));
    EXPECT_FALSE(detail()->detailOpen()) << "the list closed for the follow-ups";
    EXPECT_EQ(lists()->segment(), 1);
    // The coordinator is let go once followed, so a further activation has no link left to repeat.
    EXPECT_FALSE(front->linkCoordinator().isValid());
    ASSERT_TRUE(shows(u"followUpDetailSubject"_s));
    ASSERT_NO_FATAL_FAILURE(shot(u"link-on-activation"_s));
}

// Runs every test of the class twice, once per layout; isPhone() picks the branch inside.
INSTANTIATE_TEST_SUITE_P(Devices, TaskListLinksScreen, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
