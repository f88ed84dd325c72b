// Drives the real app offscreen against the demo store: the demo manager opens Approvals from the side
// menu, finds the inbox (time off, a swap, a release with pick-ups, a photo, an availability change),
// opens the paid request with its overlapping ones and approves it in the editor with a day's hours
// changed, denies the unpaid request, and approves the photo; each decision reloads the inbox without
// the decided row. Many overlapping requests scroll under the request they overlap; a request to work is
// only denied, without a reason; an unpaid approval shows its spinner while it runs; the paid editor's
// wheels open beside the block tapped on a tablet; a created time-off push opens its request. Phone and
// tablet, with pictures.
#include "app/main/demoappscreentest.h"
#include "app/support/pageviews.h"
#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/images/cachedasyncimageloader.h"
#include "support/warningrecorder.h"

#include "approvals/approvalscoordinator.h"
#include "approvals/approvalsmasterviewmodel.h"
#include "mobilecore/util/analyticslogger.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/registry/registry.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "testserver/fixtures.h"
#include "testserver/handlers.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demostate.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int approvalsModule = 44;

class ApprovalsScreen : public test::DemoAppScreenTest {
protected:
    void openApprovals(bool waitForRows = true)
    {
        if (server.port() == 0) {
            ASSERT_NO_FATAL_FAILURE(startApp(u"approvals"_s, false));
            ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        }
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(approvalsModule)));
        tap(u"sideMenuRow_%1"_s.arg(approvalsModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == approvalsModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"approvalsModuleScreen"_s));
        ASSERT_TRUE(inbox());
        if (waitForRows)
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 30000));
    }

    [[nodiscard]] bool alertShows() const
    {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible();
    }

    /** A finger pulls the list down past the refresh threshold and lets go. */
    void pullToRefresh()
    {
        QQuickItem *list = item(u"approvalsList"_s);
        ASSERT_TRUE(list);
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(window, from + QPoint(0, step * 20), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 240), 16);
    }

    ApprovalsMasterViewModel *inbox() const
    {
        QQuickItem *screen = item(u"approvalsModuleScreen"_s);
        return screen ? screen->property("inbox").value<ApprovalsMasterViewModel *>() : nullptr;
    }

    ApprovalsCoordinator *coordinator() const
    {
        QQuickItem *screen = item(u"approvalsModuleScreen"_s);
        return screen ? screen->property("coordinator").value<ApprovalsCoordinator *>() : nullptr;
    }

    QStringList rowIds() const
    {
        QStringList ids;
        for (const auto &row : inbox()->items())
            ids << row.id();
        return ids;
    }

    int rowIndex(const QString &id) const { return int(rowIds().indexOf(id)); }

    /**
     * Waits for the inbox's reload after a decision to end without the decided row. A reload empties the list
     * before it loads, so a list without the row is not yet the reloaded one.
     */
    [[nodiscard]] bool reloadedWithout(const QString &id) const
    {
        return QTest::qWaitFor(
            [&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy() && !rowIds().contains(id); },
            20000);
    }

    /** Taps a block of the paid editor; its wheel opens resting on `value`, the value the block shows. */
    void openWheel(const QString &block, const QString &value)
    {
        tap(block);
        ASSERT_TRUE(shows(u"pickerWheel"_s)) << block.toStdString();
        QQuickItem *wheel = item(u"pickerWheel"_s);
        (void)window->grabWindow(); // draws one frame
        ASSERT_EQ(test::tumblerMiddleText(wheel), value) << block.toStdString();
    }

    /** A finger turns the open wheel to `option`. */
    void turnWheelTo(const QString &option)
    {
        QQuickItem *wheel = item(u"pickerWheel"_s);
        ASSERT_TRUE(wheel);
        const int target = int(wheel->property("model").toStringList().indexOf(option));
        ASSERT_GE(target, 0) << option.toStdString();
        const int at = wheel->property("currentIndex").toInt();
        if (target != at)
            ASSERT_TRUE(test::turnWheel(window, wheel, target - at));
        ASSERT_EQ(wheel->property("currentIndex").toInt(), target) << option.toStdString();
    }

    [[nodiscard]] bool wheelGone() const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *wheel = item(u"paidEditWheel"_s);
                return !wheel || !wheel->isVisible();
            },
            5000);
    }

    void snap(const QString &name)
    {
        QTest::qWait(400); // animations settle
        ASSERT_NO_FATAL_FAILURE(picture(u"approvals"_s, name));
    }
};

// The inbox carries the kit's store-aware title, "Approvals" over the store's name, in place of the front's.
TEST_P(ApprovalsScreen, TheTitleIsTheStoreAwareOne)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals(false));
    ASSERT_TRUE(shows(u"navigationTitleView"_s)) << "the screen's own title is not placed";
    EXPECT_EQ(item(u"navigationTitleText"_s)->property("text").toString(), u"Approvals"_s);
    QQuickItem *frontStore = item(u"titleViewStoreNameLabel"_s);
    ASSERT_TRUE(frontStore);
    EXPECT_FALSE(frontStore->isVisible()) << "the front's title stays beside the screen's";
    const QString store = item(u"navigationTitleStoreName"_s)->property("text").toString();
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(store, frontStore->property("text").toString());
}

TEST_P(ApprovalsScreen, TheManagersInboxTimeOffPaidEditDenialAndPhoto)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    // Time off first (oldest first), then the swap and the release, the photo and the availability change.
    EXPECT_EQ(rowIds(), (QStringList{u"0:9901"_s, u"0:9902"_s, u"1:9502"_s, u"1:9501"_s, u"2:9801"_s, u"3:9851"_s}));
    ASSERT_TRUE(shows(u"approvalRow 0:9901"_s));
    // A screen reader hears a row's texts in reading order, a release's pick-ups last (the dates between follow
    // today).
    QAccessible::setActive(true);
    const std::tuple<QString, QString, QString> spokenRows[] = {
        {u"0:9901"_s, u"Paid Time Off - Vacation, Priya Nair, "_s, u", All Day"_s},
        {u"1:9501"_s, u"Released by:, Eric Chen (Cashier), "_s, u" - Midday, Pick-ups: 2"_s},
    };
    for (const auto &[rowId, opening, ending] : spokenRows) {
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(item(u"approvalRow "_s + rowId));
        ASSERT_TRUE(row) << rowId.toStdString();
        const QString spoken = row->text(QAccessible::Name);
        EXPECT_TRUE(spoken.startsWith(opening) && spoken.endsWith(ending)) << spoken.toStdString();
    }
    // Sam's working hours off read as times "at" the day they fall on.
    ASSERT_TRUE(shows(u"approvalRow 0:9902"_s));
    EXPECT_TRUE(showsText(item(u"approvalRow 0:9902"_s), u"@9:00 AM - 5:00 PM"_s));
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s));
    }
    snap(u"inbox"_s);

    // The paid request, with the unpaid one and an approved one overlapping it.
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"approvalTimeOffDetailsView"_s));
    EXPECT_TRUE(shows(u"overlappingRequest 9902"_s));
    EXPECT_TRUE(shows(u"overlappingRequest 9903"_s));
    // "More..." shows when the other request was made and its comment; "Less..." hides them again.
    EXPECT_FALSE(item(u"overlappingDetails 9902"_s)->isVisible());
    tap(u"overlappingMore 9902"_s);
    ASSERT_TRUE(shows(u"overlappingDetails 9902"_s, 5000));
    EXPECT_EQ(item(u"overlappingMore 9902"_s)->property("text").toString(), u"Less..."_s);
    snap(u"timeoff-details"_s);
    tap(u"overlappingMore 9902"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"overlappingDetails 9902"_s)->isVisible(); }, 5000));

    // Approve opens the editor: three days from the balance of 20.5 hours, 8, 8 and 4.
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"approvalPaidTimeOffEditView"_s));
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));
    QQuickItem *total = item(u"paidEditTotalHours"_s);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->property("text").toString(), u"20:00"_s);
    // Few rows: the list is as tall as they are and the pay week's band follows right below it, under the
    // employee's balances.
    ASSERT_TRUE(shows(u"paidEditBalances"_s));
    EXPECT_TRUE(shows(u"paidEditBalance 0"_s));
    {
        QQuickItem *list = item(u"paidEditList"_s);
        QQuickItem *band = item(u"paidEditTotal"_s);
        ASSERT_TRUE(list && band);
        EXPECT_NEAR(list->height(), list->property("contentHeight").toDouble(), 0.5) << "the rows need no scrolling";
        EXPECT_NEAR(band->mapToScene(QPointF(0, 0)).y(), list->mapToScene(QPointF(0, list->height())).y(), 0.5);
        QQuickItem *editView = item(u"approvalPaidTimeOffEditView"_s);
        EXPECT_LE(band->mapToScene(QPointF(0, band->height())).y(),
            editView->mapToScene(QPointF(0, editView->height())).y() + 0.5)
            << "the band stays on screen";
    }
    snap(u"paid-edit"_s);
    // The last day's wheel opens on its 4. Up to 5 hours it would take 21 of the 20.5 left: refused, and the
    // day keeps its 4 with the wheel still open. Once the alert is dismissed, nothing of it stays when 3
    // hours are taken.
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditHours 2"_s, u"4"_s));
    {
        QStringList oneTo24;
        for (int h = 1; h <= 24; ++h)
            oneTo24 << QString::number(h);
        EXPECT_EQ(item(u"pickerWheel"_s)->property("model").toStringList(), oneTo24);
    }
    snap(u"paid-edit-hours"_s);
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"5"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Request exceeds the available hours for"_s));
    snap(u"paid-edit-over-balance"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_EQ(total->property("text").toString(), u"20:00"_s);
    EXPECT_TRUE(showsText(item(u"paidEditHours 2"_s), u"4"_s));
    ASSERT_TRUE(shows(u"pickerWheel"_s)) << "refused hours keep the wheel open";
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"3"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->property("text").toString() == u"19:00"_s; }, 5000));
    ASSERT_TRUE(wheelGone());
    EXPECT_FALSE(alertShows()) << "accepted hours raise nothing";
    // "Cancel" after turning the wheel keeps the day's hours.
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditHours 0"_s, u"8"_s));
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"6"_s));
    tap(u"pickerCancelButton"_s);
    ASSERT_TRUE(wheelGone());
    EXPECT_TRUE(showsText(item(u"paidEditHours 0"_s), u"8"_s));
    EXPECT_EQ(total->property("text").toString(), u"19:00"_s);
    // The middle day unpaid: its reason goes, its hours grey out and take no tap, and it keeps its 8 in the
    // pay week's total; it books nothing.
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditType 1"_s, u"Paid Time Off"_s));
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"Unpaid Time Off"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"paidEditType 1"_s), u"Unpaid Time Off"_s); }, 5000));
    EXPECT_FALSE(item(u"paidEditReason 1"_s)->isVisible());
    EXPECT_FALSE(item(u"paidEditHours 1"_s)->isEnabled());
    EXPECT_TRUE(item(u"paidEditReason 0"_s)->isVisible());
    EXPECT_EQ(total->property("text").toString(), u"19:00"_s) << "the unpaid day's hours stay in the total";
    // No job yet: the wheel opens on the first, and "Done" takes it.
    EXPECT_TRUE(showsText(item(u"paidEditJob"_s), u"Select Job"_s));
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditJob"_s, u"Cashier"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"paidEditJob"_s), u"Cashier"_s); }, 5000));
    snap(u"paid-edit-adjusted"_s);
    // Done approves: the editor and the details close and the inbox reloads without the request.
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(reloadedWithout(u"0:9901"_s)) << rowIds().join(u" "_s).toStdString();
    EXPECT_TRUE(coordinator()->presentedPage().isEmpty());
    EXPECT_TRUE(coordinator()->detailPage().isEmpty());
    const auto approved = server.requests();
    int paidApprovals = 0;
    for (const auto &request : approved)
        if (request.path == u"/kv/rest/timeoff/approval/Approved/9901"_s) {
            ++paidApprovals;
            const QJsonArray days = QJsonDocument::fromJson(request.body).object()[u"newAdjustments"_s].toArray();
            ASSERT_EQ(days.size(), 2) << "the unpaid day books nothing";
            EXPECT_EQ(days[0].toObject()[u"hours"_s].toInt(), 8);
            EXPECT_EQ(days[1].toObject()[u"hours"_s].toInt(), 3);
        }
    EXPECT_EQ(paidApprovals, 1);

    // Deny the unpaid request with a reason: the inbox reloads without it.
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffDenyButton"_s));
    tap(u"timeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    type(u"denyReasonEditor"_s, u"short staffed"_s);
    snap(u"deny"_s);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approval/Denied/9902"_s) > 0; }, 10000));
    ASSERT_TRUE(reloadedWithout(u"0:9902"_s)) << rowIds().join(u" "_s).toStdString();
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Denied/9902"_s), 1);

    // The photo: approved once, and gone after the reload.
    tap(u"approvalRow 2:9801"_s);
    ASSERT_TRUE(shows(u"approvalImageDetailsView"_s));
    snap(u"photo"_s);
    tap(u"approveImageButton"_s);
    ASSERT_TRUE(reloadedWithout(u"2:9801"_s));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/approveImage/9801"_s), 1);
    snap(u"after-decisions"_s);
}

TEST_P(ApprovalsScreen, ManyOverlapsScrollUnderTheRequestAndAWorkRequestIsOnlyDenied)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-overlaps"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // Besides the demo's requests: twelve decided ones of Jonas inside Priya's paid days, and a day Jonas
    // asks to work a month later, which overlaps nothing.
    testserver::DemoState &state = testserver::DemoState::ensure(server);
    state.change([](testserver::DemoState::Lists &lists, const auto &) {
        QJsonArray &sets = lists[testserver::demoApprovalTimeOffList.toString()];
        QJsonObject paid;
        for (const QJsonValue &set : std::as_const(sets))
            if (set[u"id"_s].toInteger() == testserver::demoApprovalPaidTimeOffId)
                paid = set.toObject();
        const double start = paid[u"startDate"_s].toDouble();
        constexpr double hour = 3600.0 * 1000;
        for (int i = 0; i < 12; ++i) {
            QJsonObject decided = paid;
            decided[u"id"_s] = 9910 + i;
            decided[u"employeeId"_s] = 504;
            decided[u"startDate"_s] = start + (i + 1) * hour;
            decided[u"endDate"_s] = start + (i + 2) * hour;
            decided[u"currentStatus"_s] = i % 2 == 0 ? u"Approved"_s : u"Denied"_s;
            decided.remove(u"reason"_s);
            sets.append(decided);
        }
        QJsonObject work = paid;
        work[u"id"_s] = 9905;
        work[u"employeeId"_s] = 504;
        work[u"requestType"_s] = 3;
        work[u"startDate"_s] = start + 30 * 24 * hour;
        work[u"endDate"_s] = start + 31 * 24 * hour;
        work.remove(u"timeoffTypeId"_s);
        work.remove(u"reason"_s);
        sets.append(work);
        return true;
    });
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    ASSERT_TRUE(rowIds().contains(u"0:9905"_s)) << rowIds().join(u" "_s).toStdString();

    // Fourteen overlapping rows, by start: Jonas's twelve, then Sam's and Jonas's approved Friday, the last
    // without a divider under it.
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffOverlapList"_s));
    QQuickItem *list = item(u"timeOffOverlapList"_s);
    QQuickItem *view = item(u"approvalTimeOffDetailsView"_s);
    ASSERT_TRUE(shows(u"overlappingRequest 9903"_s));
    for (const int id : {9910, 9915, 9921, 9902})
        EXPECT_TRUE(item(u"overlappingDivider %1"_s.arg(id))->isVisible()) << id;
    EXPECT_FALSE(item(u"overlappingDivider 9903"_s)->isVisible());

    // "More..." slides the created date and the comment open.
    tap(u"overlappingMore 9910"_s);
    QQuickItem *details = item(u"overlappingDetails 9910"_s);
    const double full = details->childItems().constFirst()->implicitHeight();
    bool midway = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            midway = midway || (details->height() > 0.5 && details->height() < full - 0.5);
            return details->height() >= full - 0.5;
        },
        5000));
    EXPECT_TRUE(midway) << "the lines open animated";
    EXPECT_EQ(item(u"overlappingMore 9910"_s)->property("text").toString(), u"Less..."_s);

    // The rows scroll under the request, whose buttons stay where they are; the closing divider stays on
    // screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->height() > 0; }, 5000));
    EXPECT_LT(list->height() + 1, list->property("contentHeight").toDouble()) << "the rows scroll";
    EXPECT_LE(
        list->mapToScene(QPointF(0, list->height())).y() + 11, view->mapToScene(QPointF(0, view->height())).y() + 0.5);
    QQuickItem *approve = item(u"timeOffApproveButton"_s);
    const double approveAt = approve->mapToScene(QPointF(0, 0)).y();
    {
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(window, from - QPoint(0, step * 20), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 240), 16);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toDouble() > 50; }, 5000));
    EXPECT_NEAR(approve->mapToScene(QPointF(0, 0)).y(), approveAt, 0.5) << "the request does not scroll";
    snap(u"timeoff-many-overlaps"_s);

    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        tap(u"approvalsDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 5000));
    }
    // The work request: the work icon and no overlaps; Approve does nothing; Deny with no reason denies it.
    tap(u"approvalRow 0:9905"_s);
    ASSERT_TRUE(shows(u"timeOffNoOverlaps"_s));
    EXPECT_TRUE(showsText(
        item(u"approvalTimeOffDetailsView"_s), u"No Pending/Approved Requests during the time of this request."_s));
    EXPECT_FALSE(item(u"timeOffOverlapList"_s)->isVisible());
    EXPECT_EQ(item(u"timeOffDetailsIcon"_s)->property("icon").toString(), u"ios7-icon-request-work-gray"_s);
    EXPECT_TRUE(shows(u"timeOffApproveButton"_s)) << "shown for every kind";
    tap(u"timeOffApproveButton"_s);
    QTest::qWait(300);
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9905"_s), 0);
    EXPECT_FALSE(alertShows());
    EXPECT_TRUE(shows(u"approvalTimeOffDetailsView"_s));
    tap(u"timeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"denyBarTrailing"_s)->isEnabled(); }, 5000))
        << "time off may be denied without a reason";
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(reloadedWithout(u"0:9905"_s));
    EXPECT_TRUE(coordinator()->presentedPage().isEmpty());
    EXPECT_TRUE(coordinator()->detailPage().isEmpty());
    int denials = 0;
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/timeoff/approval/Denied/9905"_s) {
            ++denials;
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{u"reason"_s, u""_s}}));
        }
    EXPECT_EQ(denials, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
}

TEST_P(ApprovalsScreen, AnUnpaidApprovalShowsTheSpinnerWhileItRunsAndClosesTheDetails)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    // The spinner shows while the approval runs, and the buttons take no second tap; once the server
    // answers, the inbox reloads and the details close (the tablet's pane empties, the phone is back on the
    // inbox).
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    const int inboxLoads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_FALSE(item(u"timeOffApproveButton"_s)->isEnabled());
    EXPECT_FALSE(item(u"timeOffDenyButton"_s)->isEnabled());
    held.answerAll(testserver::Response::empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > inboxLoads; }, 20000))
        << "the inbox reloads";
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/timeoff/approval/Approved/9902"_s)
            EXPECT_TRUE(request.body.isEmpty() && request.query.isEmpty()) << "an unpaid approval sends nothing more";
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9902"_s), 1);
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
}

TEST_P(ApprovalsScreen, RefusedTimeOffDecisionsKeepTheirScreensUnderTheAlert)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    const int inboxLoads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    // A refused unpaid approval: the alert, and the details stay; nothing reloads.
    server.addRoute(
        testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Approvals are down"_s);
        },
        testserver::TestServer::Access::Protected);
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Approvals are down"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_TRUE(shows(u"approvalTimeOffDetailsView"_s));
    EXPECT_FALSE(coordinator()->detailPage().isEmpty());

    // A refused denial: the alert, and the reason screen stays with the reason as typed, which went unchanged.
    server.addRoute(
        testserver::Method::Put, u"/kv/rest/timeoff/approval/Denied/{id}"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Denials are down"_s); },
        testserver::TestServer::Access::Protected);
    tap(u"timeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    type(u"denyReasonEditor"_s, u"  short staffed "_s);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Denials are down"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_TRUE(shows(u"denyApprovalReasonView"_s));
    EXPECT_EQ(item(u"denyReasonEditor"_s)->property("text").toString(), u"  short staffed "_s);
    int denials = 0;
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/timeoff/approval/Denied/9902"_s) {
            ++denials;
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object()[u"reason"_s].toString(), u"  short staffed "_s);
        }
    EXPECT_EQ(denials, 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approvals/list"_s), inboxLoads) << "nothing reloads";
    // "Cancel" closes the reason screen and leaves the details.
    tap(u"denyBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 5000));
    EXPECT_FALSE(coordinator()->detailPage().isEmpty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
}

TEST_P(ApprovalsScreen, ThePaidEditorsCommentCancelAndARefusedApproval)
{
    const test::WarningRecorder warnings;
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));
    QQuickItem *edit = item(u"approvalPaidTimeOffEditView"_s);
    ASSERT_TRUE(edit);
    const auto title = [&] {
        auto *text = edit->findChild<QQuickItem *>(u"sheetNavigationTitle"_s);
        return text ? text->property("text").toString() : QString();
    };
    EXPECT_EQ(title(), u"Edit Approval"_s);
    const QString employees = u"Sister's wedding out of town"_s;
    EXPECT_TRUE(showsText(item(u"paidEditComments"_s), employees)) << "the employee's comment to start from";

    // 129 characters are refused: the alert says so and the editor stays open with the text.
    tap(u"paidEditComments"_s);
    ASSERT_TRUE(shows(u"paidEditCommentEditor"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return title() == u"Comments"_s; }, 5000));
    QQuickItem *editor = item(u"paidEditCommentEditor"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }, 5000)) << "the keyboard comes up at once";
    const QString tooLong = u"x"_s.repeated(129 - int(employees.size()));
    for (const QChar c : tooLong)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_EQ(editor->property("text").toString(), QString(employees + tooLong)) << "typed after the comment";
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Reason shortened to 128 characters"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_TRUE(shows(u"paidEditCommentEditor"_s));
    EXPECT_EQ(title(), u"Comments"_s);

    // "Cancel" drops the edit: the row and the editor show the employee's comment again.
    tap(u"paidEditBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }, 5000));
    EXPECT_EQ(title(), u"Edit Approval"_s);
    ASSERT_TRUE(shows(u"paidEditComments"_s));
    EXPECT_TRUE(showsText(item(u"paidEditComments"_s), employees));
    EXPECT_FALSE(showsText(item(u"paidEditComments"_s), u"xxx"_s));

    // 128 characters are kept, and the form shows them.
    tap(u"paidEditComments"_s);
    ASSERT_TRUE(shows(u"paidEditCommentEditor"_s));
    EXPECT_EQ(editor->property("text").toString(), employees);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }, 5000));
    for (const QChar c : tooLong.left(tooLong.size() - 1))
        QTest::keyClick(window, c.toLatin1());
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }, 5000));
    EXPECT_FALSE(alertShows());
    EXPECT_EQ(title(), u"Edit Approval"_s);
    ASSERT_TRUE(shows(u"paidEditComments"_s));
    EXPECT_TRUE(showsText(item(u"paidEditComments"_s), QString(employees + tooLong.left(tooLong.size() - 1))));

    // "Cancel" on the form closes the editor and sends nothing; the details stay.
    tap(u"paidEditBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 5000));
    EXPECT_FALSE(coordinator()->detailPage().isEmpty());
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9901"_s), 0);

    // A refused approval keeps the editor open with its edits and reloads nothing; "Done" again sends again.
    int approvals = 0;
    server.addRoute(
        testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s,
        [&approvals](const testserver::Request &) {
            return ++approvals == 1 ? testserver::Response::error(500, u"DOWN"_s, u"Approvals are down"_s)
                                    : testserver::Response::empty();
        },
        testserver::TestServer::Access::Protected);
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditJob"_s, u"Cashier"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    const int inboxLoads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Approvals are down"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_FALSE(coordinator()->presentedPage().isEmpty()) << "the editor stays open";
    EXPECT_TRUE(showsText(item(u"paidEditJob"_s), u"Cashier"_s));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approvals/list"_s), inboxLoads) << "nothing reloads";
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 20000));
    EXPECT_EQ(approvals, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > inboxLoads; }, 20000))
        << "a sent approval reloads the inbox";
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 5000))
        << "the details close behind the editor";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(test::WarningRecorder::qmlFaults().isEmpty()) << test::WarningRecorder::qmlFaults().toStdString();
}

// A day's wheels in the paid editor: on a tablet a popover beside the block tapped, on a phone a sheet across
// the bottom. Reopened, a wheel rests on what its block shows; the request's own kind picked again brings the
// reason and the hours back.
TEST_P(ApprovalsScreen, ADaysWheelsOpenBesideTheirBlockOnATabletAndItsOwnKindBringsReasonAndHoursBack)
{
    const test::WarningRecorder warnings;
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));

    // Where the open wheel's panel lies against the block that opened it.
    const auto expectBeside = [&](const QString &blockName) {
        QQuickItem *panel = item(u"pickerSheetView"_s);
        QQuickItem *block = item(blockName);
        ASSERT_TRUE(panel && block) << blockName.toStdString();
        const QRectF shown(panel->mapToScene(QPointF(0, 0)), panel->size());
        const QRectF tapped(block->mapToScene(QPointF(0, 0)), block->size());
        if (GetParam().idiom == UserInterfaceIdiom::pad) {
            EXPECT_NEAR(shown.width(), 320, 0.5) << blockName.toStdString();
            EXPECT_TRUE(shown.top() >= tapped.bottom() || shown.bottom() <= tapped.top())
                << blockName.toStdString() << ": the popover leaves its block in view";
            EXPECT_LE(std::abs(shown.center().y() - tapped.center().y()), shown.height() / 2 + tapped.height() + 16)
                << blockName.toStdString() << ": right above or below it";
            EXPECT_TRUE(shown.left() <= tapped.right() && shown.right() >= tapped.left())
                << blockName.toStdString() << ": over the same column";
        } else {
            EXPECT_NEAR(shown.width(), window->width(), 0.5);
            EXPECT_NEAR(shown.bottom(), window->height(), 0.5) << "a sheet from the bottom";
        }
    };

    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditType 1"_s, u"Paid Time Off"_s));
    ASSERT_NO_FATAL_FAILURE(expectBeside(u"paidEditType 1"_s));
    snap(u"paid-edit-type-wheel"_s);
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"Unpaid Time Off"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"paidEditType 1"_s), u"Unpaid Time Off"_s); }, 5000));
    EXPECT_FALSE(item(u"paidEditReason 1"_s)->isVisible());
    EXPECT_FALSE(item(u"paidEditHours 1"_s)->isEnabled());

    // Opened again, the wheel rests on the kind the day shows; the request's own kind brings both back.
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditType 1"_s, u"Unpaid Time Off"_s));
    ASSERT_NO_FATAL_FAILURE(turnWheelTo(u"Paid Time Off"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(item(u"paidEditType 1"_s), u"Paid Time Off"_s); }, 5000));
    EXPECT_TRUE(item(u"paidEditReason 1"_s)->isVisible());
    EXPECT_TRUE(item(u"paidEditHours 1"_s)->isEnabled());

    // The reason's and the hours' wheels open beside their own blocks, the hours' at the row's trailing edge.
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditReason 1"_s, u"Vacation"_s));
    ASSERT_NO_FATAL_FAILURE(expectBeside(u"paidEditReason 1"_s));
    tap(u"pickerCancelButton"_s);
    ASSERT_TRUE(wheelGone());
    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditHours 1"_s, u"8"_s));
    ASSERT_NO_FATAL_FAILURE(expectBeside(u"paidEditHours 1"_s));
    snap(u"paid-edit-hours-wheel"_s);
    tap(u"pickerCancelButton"_s);
    ASSERT_TRUE(wheelGone());
    EXPECT_TRUE(showsText(item(u"paidEditHours 1"_s), u"8"_s));
    EXPECT_TRUE(test::WarningRecorder::qmlFaults().isEmpty()) << test::WarningRecorder::qmlFaults().toStdString();
}

// A push telling of a created time-off request, tapped while the manager is elsewhere in the app: Approvals
// opens, and once its inbox has loaded the request's details show, only once; a push for a request another
// manager has decided says so instead.
TEST_P(ApprovalsScreen, ACreatedTimeOffPushOpensThePendingRequestOnceAndNamesADecidedOne)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-link"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() >= 0; }, 10000));
    ASSERT_NE(menu->selectedModuleId(), approvalsModule) << "the manager starts elsewhere";

    graph->appDelegate().didReceiveNotificationResponse(
        {{u"action_type"_s, u"TimeOff_Created"_s}, {u"long_action_id"_s, 9901}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == approvalsModule; }, 10000));
    ASSERT_TRUE(shows(u"approvalTimeOffDetailsView"_s, 20000));
    QObject *opened = item(u"approvalTimeOffDetailsView"_s)->property("viewModel").value<QObject *>();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(showsText(item(u"approvalTimeOffDetailsView"_s), u"Priya Nair"_s));
    EXPECT_FALSE(alertShows());
    snap(u"linked-time-off"_s);

    // The next load opens nothing again.
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        tap(u"approvalsDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"approvalsInbox"_s)->isVisible(); }, 5000));
    }
    const int loads = requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s);
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s) > loads; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->request()->isBusy(); }, 20000));
    QTest::qWait(200);
    if (GetParam().idiom == UserInterfaceIdiom::phone)
        EXPECT_TRUE(coordinator()->detailPage().isEmpty());
    else
        EXPECT_EQ(item(u"approvalTimeOffDetailsView"_s)->property("viewModel").value<QObject *>(), opened);

    // The approved request 9903 is no longer pending: the push ends in the message, with no details opened for it.
    graph->appDelegate().didReceiveNotificationResponse(
        {{u"action_type"_s, u"TimeOff_Created"_s}, {u"long_action_id"_s, 9903}});
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(shows(u"alertMessage"_s, 20000));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"This request has been taken care of by another manager."_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
}

// A store whose time-off list names no reasons: a day's reason shows "No data", and its wheel opens empty;
// "Done" on it changes nothing.
TEST_P(ApprovalsScreen, ADayWithoutReasonsOpensAnEmptyReasonWheel)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-noreasons"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const testserver::DemoState *state = &testserver::DemoState::ensure(server);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [state](const testserver::Request &request) {
            QJsonArray sets;
            for (const QJsonValue &value :
                state->records(testserver::demoApprovalListOf(testserver::demoApprovalTimeOffList, request)))
                sets.append(value);
            return testserver::Response::json(QJsonObject{{u"requestSets"_s, sets},
                {u"employees"_s, QJsonArray{QJsonObject{{u"id"_s, 503}, {u"name"_s, u"Priya Nair"_s}}}}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"paidEditDay 0"_s, 30000));
    EXPECT_TRUE(showsText(item(u"paidEditReason 0"_s), u"No data"_s));
    tap(u"paidEditReason 0"_s);
    ASSERT_TRUE(shows(u"pickerWheel"_s));
    EXPECT_TRUE(item(u"pickerWheel"_s)->property("model").toStringList().isEmpty());
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    EXPECT_TRUE(showsText(item(u"paidEditReason 0"_s), u"No data"_s));
    EXPECT_TRUE(item(u"paidEditReason 0"_s)->isVisible()) << "the day keeps its own kind";
}

TEST_P(ApprovalsScreen, ManyDaysScrollAboveTheTotalsAndWithoutJobsNoWheelOpens)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-nojobs"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    // The store's time-off list names no jobs to book paid hours to, nor any reasons; the paid request runs
    // two weeks.
    const testserver::DemoState *state = &testserver::DemoState::ensure(server);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [state](const testserver::Request &request) {
            QJsonArray sets;
            for (const QJsonValue &value :
                state->records(testserver::demoApprovalListOf(testserver::demoApprovalTimeOffList, request))) {
                QJsonObject set = value.toObject();
                if (set[u"id"_s].toInteger() == testserver::demoApprovalPaidTimeOffId)
                    set[u"endDate"_s] = set[u"startDate"_s].toDouble() + 14.0 * 24 * 3600 * 1000;
                sets.append(set);
            }
            return testserver::Response::json(QJsonObject{{u"requestSets"_s, sets},
                {u"employees"_s,
                    QJsonArray{QJsonObject{{u"id"_s, 503}, {u"name"_s, u"Priya Nair"_s}},
                        QJsonObject{{u"id"_s, 504}, {u"name"_s, u"Jonas Becker"_s}},
                        QJsonObject{{u"id"_s, 508}, {u"name"_s, u"Sam Whitfield"_s}}}}});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));
    EXPECT_TRUE(showsText(item(u"paidEditJob"_s), u"Select Job"_s));
    EXPECT_TRUE(showsText(item(u"paidEditReason 0"_s), u"No data"_s));
    // Many days: the list scrolls and the pay week's band stays in view right below it.
    {
        QQuickItem *list = item(u"paidEditList"_s);
        QQuickItem *band = item(u"paidEditTotal"_s);
        QQuickItem *editView = item(u"approvalPaidTimeOffEditView"_s);
        ASSERT_TRUE(list && band && editView);
        EXPECT_LT(list->height() + 1, list->property("contentHeight").toDouble()) << "the rows scroll";
        EXPECT_NEAR(band->mapToScene(QPointF(0, 0)).y(), list->mapToScene(QPointF(0, list->height())).y(), 0.5);
        EXPECT_NEAR(band->mapToScene(QPointF(0, band->height())).y(),
            editView->mapToScene(QPointF(0, editView->height())).y(), 0.5)
            << "the band stays on screen";
        EXPECT_TRUE(band->isVisible());
    }
    tap(u"paidEditJob"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"User has no configured jobs."_s));
    EXPECT_TRUE(showsText(item(u"alertTitle"_s), u"Oops"_s));
    const auto wheelShows = [&] {
        const QQuickItem *wheel = item(u"paidEditWheel"_s);
        return wheel && wheel->isVisible();
    };
    EXPECT_FALSE(wheelShows()) << "no wheel opens";
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_FALSE(wheelShows());
    // "Done" asks for a job and sends nothing.
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Please select a job and enter a number from 1-24 for hours"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9901"_s), 0);
}

TEST_P(ApprovalsScreen, AFailedFirstLoadLeavesTheListEmptyUnderItsErrorAndAPullTriesAgain)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-down"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The time-off list is down"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openApprovals(false));

    // The trades and the photo answered, but the inbox is not whole: nothing is listed, nothing says
    // everything is decided.
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"The time-off list is down"_s));
    EXPECT_EQ(inbox()->rows()->rowCount(), 0);
    EXPECT_FALSE(item(u"approvalsEmptyState"_s)->isVisible());
    snap(u"first-load-failed"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !item(u"alertMessage"_s) || !item(u"alertMessage"_s)->isVisible(); }, 5000));
    EXPECT_FALSE(item(u"approvalsEmptyState"_s)->isVisible());

    // The list is back on the server: a pull brings the rows.
    testserver::registerDemoApprovalInbox(server);
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(shows(u"approvalRow 0:9901"_s));
    EXPECT_EQ(inbox()->rows()->rowCount(), 6);
    EXPECT_FALSE(item(u"approvalsEmptyState"_s)->isVisible());
}

// Opening the inbox from the side menu logs one page view named "Approvals", however often the inbox shows
// again: after a row's details closed over it on a phone, after a pull; the pull tells when it last loaded.
TEST_P(ApprovalsScreen, TheInboxLogsOnePageViewHoweverOftenItShowsAndSaysWhenItLoaded)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-views"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const auto views = test::recordPageViews(graph->registry());
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    EXPECT_EQ(views->pages, QStringList{u"Approvals"_s});

    tap(u"approvalRow 2:9801"_s);
    ASSERT_TRUE(shows(u"approvalImageDetailsView"_s));
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        EXPECT_FALSE(item(u"approvalsInbox"_s)->isVisible());
        tap(u"approvalsDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"approvalsInbox"_s)->isVisible(); }, 5000));
    }
    // The pull runs under the kit's header: "Loading" while the inbox loads, then when it last loaded, a day of
    // this week by its name; the rows rest at the top again.
    QQuickItem *list = item(u"approvalsList"_s);
    ASSERT_TRUE(list);
    QQuickItem *header = test::findItem(list, u"refreshHeader"_s);
    ASSERT_TRUE(header) << "the list has the kit's pull header";
    EXPECT_TRUE(test::findItem(list, u"approvalsScrollIndicator"_s)) << "the list scrolls with its indicator";
    QQuickItem *headerText = test::findItem(header, u"refreshHeaderText"_s);
    ASSERT_TRUE(headerText);
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return header->isVisible(); }, 5000)) << "the header stays while it loads";
    EXPECT_TRUE(test::findItem(header, u"refreshHeaderIcon"_s)->isVisible());
    EXPECT_EQ(headerText->property("text").toString(), u"Loading"_s);
    snap(u"pull-loading"_s);
    held.answerAll(testserver::Response(200, QByteArrayLiteral(R"({"requestSets":[]})"), "application/json"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inbox()->request()->isBusy(); }, 30000));
    EXPECT_EQ(views->pages, QStringList{u"Approvals"_s});
    const QString updated = headerText->property("text").toString();
    EXPECT_TRUE(updated.startsWith(u"Today"_s)) << updated.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("topMargin").toReal() == 0; }, 5000));
}

// The demo's photo answers only a request that names the client's pod, as the server's pictures do; the
// number of times it was fetched.
void approvalsPhotoOnlyForThePod(testserver::TestServer &server)
{
    server.addRoute(testserver::Method::Get, u"/kv/rest/media/avatar.png"_s, [](const testserver::Request &request) {
        if (request.header("Client-Pod").isEmpty())
            return testserver::Response::error(400, u"POD_MISSING"_s, u"Pictures are served to a known client pod"_s);
        const std::optional<QByteArray> bytes = testserver::fixture(u"media/avatar.png"_s);
        testserver::Response response(200, bytes.value_or(QByteArray()), "image/png");
        response.setHeader("Cache-Control", "max-age=3600");
        return response;
    });
}

[[nodiscard]] bool approvalsPictureShows(QQuickItem *image)
{
    return image && image->isVisible()
        && image->property("phase").toInt() == int(CachedAsyncImageLoader::Phase::Success);
}

// The photo: the row and the details draw it through the app's picture cache (fetched once, drawn again at
// once); a refused denial keeps the screen, with its "Error" alert, and nothing reloads; an approval shows
// its spinner until the server answers, sends one GET, reloads the inbox and closes the details.
// The app's indicator covers the window while an unpaid approval runs: a tablet's other row (a phone's back
// arrow) takes no tap, so the details stay until the server answers; then they close, the indicator goes and
// the decided request leaves the reloaded inbox.
TEST_P(ApprovalsScreen, AnUnpaidApprovalHoldsTheWindowUntilTheServerAnswers)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    const int inboxLoads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    const QString detailsPage = coordinator()->detailPage().toString();
    tap(GetParam().idiom == UserInterfaceIdiom::phone ? u"approvalsDetailsBack"_s : u"approvalRow 0:9901"_s);
    QTest::qWait(300);
    EXPECT_EQ(coordinator()->detailPage().toString(), detailsPage);
    EXPECT_TRUE(shows(u"timeOffApproveButton"_s)) << "the approval's details stay while it runs";
    // The server keeps the approval as it answers it.
    testserver::DemoState::ensure(server).change([](testserver::DemoState::Lists &lists, const auto &) {
        QJsonArray &sets = lists[testserver::demoApprovalTimeOffList.toString()];
        for (qsizetype i = 0; i < sets.size(); ++i)
            if (sets.at(i)[u"id"_s].toInteger() == testserver::demoApprovalUnpaidTimeOffId) {
                QJsonObject set = sets.at(i).toObject();
                set[u"currentStatus"_s] = u"Approved"_s;
                sets.replace(i, set);
            }
    });
    held.answerAll(testserver::Response::empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > inboxLoads; }, 20000))
        << "the inbox reloads";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rowIds().contains(u"0:9902"_s); }, 20000))
        << rowIds().join(u" "_s).toStdString();
    EXPECT_TRUE(rowIds().contains(u"0:9901"_s));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9902"_s), 1);
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s));
    else
        EXPECT_TRUE(shows(u"approvalsInbox"_s));
}

TEST_P(ApprovalsScreen, TheProfilePhotoIsDrawnFromTheCacheARefusalStaysAndAnApprovalCloses)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-photo"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    approvalsPhotoOnlyForThePod(server);
    const QString photoPath = u"/kv/rest/media/avatar.png"_s;
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    // The list makes the row with its next frame after the inbox has loaded.
    ASSERT_TRUE(shows(u"approvalRow 2:9801"_s));
    QQuickItem *row = item(u"approvalRow 2:9801"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return approvalsPictureShows(test::findItem(row, u"approvalRowPhoto"_s)); }, 10000));
    EXPECT_FALSE(test::findItem(row, u"approvalRowPhotoPlaceholder"_s)->isVisible());
    EXPECT_EQ(requestsTo(photoPath), 1);

    tap(u"approvalRow 2:9801"_s);
    ASSERT_TRUE(shows(u"approvalImageDetailsView"_s));
    QQuickItem *details = item(u"approvalImageDetailsView"_s);
    EXPECT_TRUE(drawsText(details, u"Image Approval"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return approvalsPictureShows(item(u"approvalImagePhoto"_s)); }, 10000));
    EXPECT_EQ(requestsTo(photoPath), 1) << "the details draw the photo the row fetched";

    // A refused denial: "Error" with the server's message; the photo and both buttons stay, the spinner is gone.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/new/userprofile/denyImage/{id}"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"Photo decisions are down"_s);
        },
        testserver::TestServer::Access::Protected);
    const int inboxLoads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    tap(u"denyImageButton"_s);
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertTitle"_s), u"Error"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Photo decisions are down"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    QTest::qWait(300);
    EXPECT_FALSE(alertShows()) << "one alert, cleared when dismissed";
    EXPECT_TRUE(shows(u"approvalImageDetailsView"_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    EXPECT_TRUE(item(u"approveImageButton"_s)->isEnabled());
    EXPECT_TRUE(item(u"denyImageButton"_s)->isEnabled());
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/denyImage/9801"_s), 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approvals/list"_s), inboxLoads) << "nothing reloads";

    // The approval: the spinner while it runs, one GET with the photo's id, then the inbox reloads and the
    // details close (the tablet's pane shows its placeholder, a phone is back on the inbox).
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/new/userprofile/approveImage/{id}"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"approveImageButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_FALSE(item(u"approveImageButton"_s)->isEnabled());
    // The app's indicator takes every touch meanwhile: the screen cannot be left (a phone's back arrow, a
    // tablet's other row) before the decision's end closes it and reloads the inbox.
    const QString photoPage = coordinator()->detailPage().toString();
    tap(GetParam().idiom == UserInterfaceIdiom::phone ? u"approvalsDetailsBack"_s : u"approvalRow 0:9902"_s);
    QTest::qWait(300);
    EXPECT_EQ(coordinator()->detailPage().toString(), photoPage);
    held.answerAll(testserver::Response::empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approvals/list"_s) > inboxLoads; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/approveImage/9801"_s), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s));
    else
        EXPECT_TRUE(shows(u"approvalsInbox"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
    // The rebuilt row draws the photo at once, without fetching it again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *again = item(u"approvalRow 2:9801"_s);
            return again && approvalsPictureShows(test::findItem(again, u"approvalRowPhoto"_s));
        },
        10000));
    EXPECT_EQ(requestsTo(photoPath), 1);
}

// A chevron on every row of a phone and on none of a tablet; the release's pick-ups counted on a 22-point
// patch; a photo whose picture does not load (the server has none at its path) shows the gray avatar in the
// row's 44 points and in the details' 64.
TEST_P(ApprovalsScreen, RowsShowTheirChevronOnPhonesAndAPhotoThatDoesNotLoadItsAvatar)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-rows"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    testserver::DemoState &state = testserver::DemoState::ensure(server);
    state.change([](testserver::DemoState::Lists &lists, const auto &) {
        QJsonArray &photos = lists[testserver::demoApprovalImagesList.toString()];
        QJsonObject bare = photos.first().toObject();
        bare[u"imagePrefId"_s] = 9802;
        bare[u"firstName"_s] = u"Noor"_s;
        bare[u"path"_s] = u"/rest/media/missing.png"_s;
        photos.append(bare);
    });
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    ASSERT_TRUE(shows(u"approvalRow 2:9802"_s));
    for (const QString &id : rowIds()) {
        QQuickItem *row = item(u"approvalRow "_s + id);
        ASSERT_TRUE(row) << id.toStdString();
        QQuickItem *chevron = test::findItem(row, u"approvalRowChevron"_s);
        ASSERT_TRUE(chevron) << id.toStdString();
        EXPECT_EQ(chevron->isVisible(), GetParam().idiom == UserInterfaceIdiom::phone) << id.toStdString();
        QQuickItem *counter = test::findItem(row, u"approvalPickupsCount"_s);
        EXPECT_EQ(counter->isVisible(), id == u"1:9501"_s) << id.toStdString();
    }
    QQuickItem *counter = test::findItem(item(u"approvalRow 1:9501"_s), u"approvalPickupsCount"_s);
    EXPECT_EQ(counter->width(), 22);
    EXPECT_EQ(counter->height(), 22);
    EXPECT_TRUE(drawsText(counter, u"2"_s));

    QQuickItem *bare = item(u"approvalRow 2:9802"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *placeholder = test::findItem(bare, u"approvalRowPhotoPlaceholder"_s);
            return placeholder && placeholder->isVisible() && placeholder->width() == 44;
        },
        10000));
    EXPECT_FALSE(approvalsPictureShows(test::findItem(bare, u"approvalRowPhoto"_s)));
    tap(u"approvalRow 2:9802"_s);
    ASSERT_TRUE(shows(u"approvalImageDetailsView"_s));
    ASSERT_TRUE(shows(u"approvalImagePlaceholder"_s));
    EXPECT_EQ(item(u"approvalImagePlaceholder"_s)->width(), 64);
    EXPECT_EQ(item(u"approvalImagePlaceholder"_s)->height(), 64);
    snap(u"photo-without-address"_s);
}

// Nothing waits: while the first load runs the list area holds neither rows nor the empty state, under the
// spinner; then "All caught up!" fills the visible area, and a pull on it loads again.
TEST_P(ApprovalsScreen, AnEmptyInboxShowsNothingWhileLoadingThenIsAllCaughtUp)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"approvals-empty"_s, false));
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    testserver::DemoState &state = testserver::DemoState::ensure(server);
    state.change([](testserver::DemoState::Lists &lists, const auto &) {
        for (const QStringView list : {testserver::demoApprovalTimeOffList, testserver::demoApprovalTradesList,
                 testserver::demoApprovalImagesList, testserver::demoApprovalAvailabilityList})
            lists[list.toString()] = QJsonArray();
    });
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openApprovals(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_EQ(inbox()->rows()->rowCount(), 0);
    EXPECT_FALSE(item(u"approvalsEmptyState"_s)->isVisible());
    held.answerAll(testserver::Response(200, QByteArrayLiteral(R"({"requestSets":[]})"), "application/json"));
    ASSERT_TRUE(shows(u"approvalsEmptyState"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    QQuickItem *empty = item(u"approvalsEmptyState"_s);
    QQuickItem *column = item(u"approvalsInbox"_s);
    EXPECT_TRUE(drawsText(empty, u"All caught up!"_s));
    EXPECT_TRUE(drawsText(empty, u"No more approval requests, take a moment to celebrate."_s));
    EXPECT_GE(empty->width(), column->width());
    EXPECT_GE(empty->height(), column->height());
    snap(u"all-caught-up"_s);

    const std::size_t loads = held.count();
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > loads; }, 10000)) << "a pull loads again";
    held.answerAll(testserver::Response(200, QByteArrayLiteral(R"({"requestSets":[]})"), "application/json"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
    EXPECT_TRUE(shows(u"approvalsEmptyState"_s));
}

// A pull that fails keeps the rows of the last load under its alert; once dismissed no other alert follows.
// Back from a row's details on a phone, the inbox does not load again by itself.
TEST_P(ApprovalsScreen, AFailedPullKeepsTheRowsAndComingBackLoadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    const QStringList rows = rowIds();
    ASSERT_EQ(rows.size(), 6);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"DOWN"_s, u"The time-off list is down"_s);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(pullToRefresh());
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertTitle"_s), u"Error"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"The time-off list is down"_s));
    EXPECT_EQ(rowIds(), rows);
    EXPECT_TRUE(item(u"approvalRow 0:9901"_s)->isVisible());
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    QTest::qWait(500);
    EXPECT_FALSE(alertShows());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_TRUE(item(u"approvalRow 0:9901"_s)->isVisible());

    const int loads = requestsTo(u"/kv/rest/timeoff/approvals/list"_s);
    tap(u"approvalRow 2:9801"_s);
    ASSERT_TRUE(shows(u"approvalImageDetailsView"_s));
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        tap(u"approvalsDetailsBack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"approvalsInbox"_s)->isVisible(); }, 5000));
    }
    QTest::qWait(500);
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approvals/list"_s), loads) << "coming back loads nothing";
    EXPECT_EQ(rowIds(), rows);
}

// "Done" takes the keyboard away from the reason before the denial goes, also when a screen reader presses it
// (no finger moves the focus then); a refused denial keeps the reason on screen.
TEST_P(ApprovalsScreen, DoneOnADenialReasonEndsTheEditingFirst)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    server.addRoute(
        testserver::Method::Put, u"/kv/rest/timeoff/approval/Denied/{id}"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"DOWN"_s, u"Denials are down"_s); },
        testserver::TestServer::Access::Protected);
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffDenyButton"_s));
    tap(u"timeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    type(u"denyReasonEditor"_s, u"short staffed"_s);
    QQuickItem *editor = item(u"denyReasonEditor"_s);
    ASSERT_TRUE(editor->hasActiveFocus());
    ASSERT_TRUE(test::pressAsScreenReader(item(u"denyBarTrailing"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/timeoff/approval/Denied/9902"_s) == 1; }, 10000));
    EXPECT_FALSE(editor->hasActiveFocus()) << "the editing ended before the denial went";
    ASSERT_TRUE(shows(u"alertMessage"_s));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    EXPECT_EQ(item(u"denyReasonEditor"_s)->property("text").toString(), u"short staffed"_s);
    tap(u"denyBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
}

// The paid editor's balances load and its approval, and a time-off denial, run under the app's activity
// indicator over the window: the editor's Cancel takes no tap until the server answers; then the indicator
// goes, and a decision closes its screens.
TEST_P(ApprovalsScreen, ThePaidEditorAndATimeOffDenialRunUnderTheAppsActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(openApprovals());
    testserver::HeldAnswers balances;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s, balances.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"approvalRow 0:9901"_s);
    ASSERT_TRUE(shows(u"timeOffApproveButton"_s));
    tap(u"timeOffApproveButton"_s);
    ASSERT_TRUE(shows(u"approvalPaidTimeOffEditView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return balances.count() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the balances load under the app's indicator";
    snap(u"paid-edit-loading"_s);
    const std::optional<QByteArray> fixture = testserver::fixture(u"timeoff/balances.json"_s);
    ASSERT_TRUE(fixture);
    balances.answerAll(testserver::Response::json(QJsonDocument::fromJson(*fixture).object()[u"503"_s].toObject()));
    ASSERT_TRUE(shows(u"paidEditDay 2"_s, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));

    ASSERT_NO_FATAL_FAILURE(openWheel(u"paidEditJob"_s, u"Cashier"_s));
    tap(u"pickerDoneButton"_s);
    ASSERT_TRUE(wheelGone());
    testserver::HeldAnswers approvals;
    server.addAsyncRoute(testserver::Method::Put, u"/kv/rest/timeoff/approval/Approved/{id}"_s, approvals.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"paidEditBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return approvals.count() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the approval goes under the app's indicator";
    tap(u"paidEditBarLeading"_s);
    QTest::qWait(300);
    EXPECT_FALSE(coordinator()->presentedPage().isEmpty()) << "the editor stays while its approval runs";
    approvals.answerAll(testserver::Response::empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator()->presentedPage().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator()->detailPage().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    EXPECT_EQ(requestsTo(u"/kv/rest/timeoff/approval/Approved/9901"_s), 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));

    // A denial without a reason, sent under the same indicator; its answer closes the reason and the details.
    tap(u"approvalRow 0:9902"_s);
    ASSERT_TRUE(shows(u"timeOffDenyButton"_s));
    tap(u"timeOffDenyButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    testserver::HeldAnswers denials;
    server.addAsyncRoute(testserver::Method::Put, u"/kv/rest/timeoff/approval/Denied/{id}"_s, denials.handler(),
        testserver::TestServer::Access::Protected);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return denials.count() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000));
    denials.answerAll(testserver::Response::empty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return coordinator()->presentedPage().isEmpty() && coordinator()->detailPage().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 20000));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ApprovalsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
