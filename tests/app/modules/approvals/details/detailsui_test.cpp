// Drives the real app offscreen against the demo store: the demo manager opens Approvals from the side
// menu and, by taps on its rows, the details of the swap (approved), of the release with its two pick-ups
// (one denied with a reason, the other approved) and of the availability change (compared day by day,
// approved); each decision reloads the inbox without the decided row. Also an availability change that
// fails to load, and the pick-up captions read from the string table. Phone and tablet, with pictures.
#include "app/main/demoappscreentest.h"

#include "approvals/approvalsmasterviewmodel.h"
#include "approvals/details/tradeapprovaldetailsviewmodels.h"
#include "approvals/details/vxqavailabilityapprovalviewmodels.h"

#include "testserver/handlers.h"
#include "testserver/routes/approvaldetailroutes.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalDetailsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int detailsApprovalsModule = 44;

class ApprovalDetailsScreen : public test::DemoAppScreenTest {
protected:
    void openInbox()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"approvaldetails"_s, false));
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(detailsApprovalsModule));
        ASSERT_TRUE(shows(u"approvalsModuleScreen"_s));
        ASSERT_TRUE(inbox());
        ASSERT_TRUE(inboxSettled());
    }

    [[nodiscard]] ApprovalsMasterViewModel *inbox() const
    {
        QQuickItem *screen = item(u"approvalsModuleScreen"_s);
        return screen ? screen->property("inbox").value<ApprovalsMasterViewModel *>() : nullptr;
    }

    [[nodiscard]] bool inboxSettled() const
    {
        return QTest::qWaitFor([&] { return inbox()->isInitialDataLoaded() && !inbox()->request()->isBusy(); }, 30000);
    }

    [[nodiscard]] bool hasRow(const QString &id) const
    {
        for (const auto &row : inbox()->items())
            if (row.id() == id)
                return true;
        return false;
    }

    /** The model of the details screen on show, once its load has ended. */
    template <class Model> Model *details(const QString &screenName)
    {
        if (!shows(screenName))
            return nullptr;
        auto *model = item(screenName)->property("viewModel").value<Model *>();
        if (!model || !QTest::qWaitFor([&] { return !model->request()->isBusy(); }, 30000))
            return nullptr;
        return model;
    }

    [[nodiscard]] QJsonObject lastBodyTo(const QString &path) const
    {
        QJsonObject body;
        for (const auto &request : server.requests())
            if (request.path == path)
                body = QJsonDocument::fromJson(request.body).object();
        return body;
    }

    [[nodiscard]] bool alertShows() const
    {
        QQuickItem *message = item(u"alertMessage"_s);
        return message && message->isVisible();
    }

    [[nodiscard]] QString textOf(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    void snap(const QString &name)
    {
        QTest::qWait(400); // animations settle
        ASSERT_NO_FATAL_FAILURE(picture(u"approvals"_s, name));
    }

    /** The items of that name under `root`, top to bottom as drawn. */
    [[nodiscard]] static QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &objectName)
    {
        QList<QQuickItem *> out;
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName() == objectName)
                    out.append(child);
                walk(child);
            }
        };
        if (root)
            walk(root);
        std::ranges::stable_sort(out, {}, [](QQuickItem *at) { return at->mapToScene(QPointF()).y(); });
        return out;
    }

    /** Opens the demo's availability change from the inbox and waits for its load. */
    void openAvailabilityChange()
    {
        ASSERT_TRUE(shows(u"approvalRow 3:9851"_s));
        tap(u"approvalRow 3:9851"_s);
        auto *availability = details<ApprovalVxqAvailabilityDetailsViewModel>(u"approvalVxqAvailabilityDetailsView"_s);
        ASSERT_TRUE(availability);
        ASSERT_TRUE(QTest::qWaitFor([&] { return availability->isInitialDataLoaded(); }, 20000));
        (void)window->grabWindow(); // lays the rows out
    }
};

TEST_P(ApprovalDetailsScreen, SwapReleaseWithPickupsAndAvailabilityChangeFromTheInbox)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());

    // The swap: both sides, approved for the accepting employee.
    ASSERT_TRUE(shows(u"approvalRow 1:9502"_s));
    tap(u"approvalRow 1:9502"_s);
    auto *swap = details<ApprovalSwapDetailsViewModel>(u"approvalSwapDetailsView"_s);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->initiatorSectionVM().releasor, u"Eric Chen (Cashier)"_s);
    EXPECT_EQ(swap->acceptorSectionVM().releasor, u"Jonas Becker (Barista)"_s);
    ASSERT_TRUE(shows(u"approveSwapButton"_s));
    snap(u"swap-details"_s);
    tap(u"approveSwapButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasRow(u"1:9502"_s); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/trades/9502/approve"_s), 1);
    EXPECT_EQ(
        lastBodyTo(u"/kv/rest/new/trades/9502/approve"_s), (QJsonObject{{u"employeeId"_s, 504}, {u"reason"_s, u""_s}}));
    ASSERT_TRUE(inboxSettled());

    // The release: two pick-ups; Sam's is denied with a reason, and the release waits on for Priya's.
    ASSERT_TRUE(shows(u"approvalRow 1:9501"_s));
    tap(u"approvalRow 1:9501"_s);
    auto *release = details<ApprovalReleaseDetailsViewModel>(u"approvalReleaseDetailsView"_s);
    ASSERT_TRUE(release);
    ASSERT_EQ(release->pickupSectionVM().size(), 2);
    ASSERT_TRUE(shows(u"pickupSection1"_s));
    // What each pick-up adds to the shift's cost: the dollar, its sign, a blank and the amount.
    EXPECT_TRUE(showsText(item(u"approvalReleaseDetailsView"_s), u"$+ 4.50"_s));
    EXPECT_FALSE(showsText(item(u"approvalReleaseDetailsView"_s), u"+$"_s));
    snap(u"release-details"_s);
    ASSERT_TRUE(shows(u"denyPickupButton1"_s));
    scrollIntoView(u"denyPickupButton1"_s);
    tap(u"denyPickupButton1"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    type(u"denyReasonEditor"_s, u"Sam would go into overtime that week"_s);
    snap(u"deny-reason"_s);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/new/trades/9501/deny"_s) == 1; }, 20000));
    EXPECT_EQ(lastBodyTo(u"/kv/rest/new/trades/9501/deny"_s),
        (QJsonObject{{u"employeeId"_s, 508}, {u"reason"_s, u"Sam would go into overtime that week"_s}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyApprovalReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    ASSERT_TRUE(inboxSettled());
    ASSERT_TRUE(shows(u"approvalRow 1:9501"_s));
    tap(u"approvalRow 1:9501"_s);
    release = details<ApprovalReleaseDetailsViewModel>(u"approvalReleaseDetailsView"_s);
    ASSERT_TRUE(release);
    ASSERT_EQ(release->pickupSectionVM().size(), 2);
    EXPECT_FALSE(release->pickupSectionVM()[1].isOpen()) << "the denied pick-up offers no buttons";
    ASSERT_TRUE(shows(u"approvePickupButton0"_s));
    tap(u"approvePickupButton0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasRow(u"1:9501"_s); }, 20000));
    EXPECT_EQ(
        lastBodyTo(u"/kv/rest/new/trades/9501/approve"_s), (QJsonObject{{u"employeeId"_s, 503}, {u"reason"_s, u""_s}}));
    ASSERT_TRUE(inboxSettled());

    // The availability change against the availability in force, day by day and threshold by threshold.
    ASSERT_TRUE(shows(u"approvalRow 3:9851"_s));
    tap(u"approvalRow 3:9851"_s);
    auto *availability = details<ApprovalVxqAvailabilityDetailsViewModel>(u"approvalVxqAvailabilityDetailsView"_s);
    ASSERT_TRUE(availability);
    ASSERT_TRUE(QTest::qWaitFor([&] { return availability->isInitialDataLoaded(); }, 20000));
    EXPECT_EQ(availability->dayModels().size(), 7);
    EXPECT_TRUE(availability->isThresholdViewShown());
    EXPECT_TRUE(availability->effectiveDate().endsWith(u" - Ongoing"_s)) << availability->effectiveDate().toStdString();
    ASSERT_TRUE(shows(u"approveAvailabilityButton"_s));
    snap(u"availability-details"_s);
    // Down to the thresholds under the week.
    QQuickItem *week = item(u"vxqAvailabilityScroll"_s);
    ASSERT_TRUE(week);
    week->setProperty("contentY", std::max(0.0, week->property("contentHeight").toDouble() - week->height()));
    ASSERT_TRUE(shows(u"thresholdSection"_s));
    snap(u"availability-thresholds"_s);
    week->setProperty("contentY", 0.0);
    // Its reason screen, left again without a word: nothing is sent and the details stay.
    tap(u"denyAvailabilityButton"_s);
    ASSERT_TRUE(shows(u"denyVxqAvailabilityReasonView"_s));
    type(u"denyReasonEditor"_s, u"Evenings are our busiest"_s);
    snap(u"availability-deny-reason"_s);
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        tap(u"denyAvailabilityBarLeading"_s);
    else
        test::tap(window, test::findItem(item(u"denyVxqAvailabilityReasonView"_s), u"approvalsDetailsBack"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyVxqAvailabilityReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/9851/deny"_s), 0);
    ASSERT_TRUE(shows(u"approveAvailabilityButton"_s));
    tap(u"approveAvailabilityButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hasRow(u"3:9851"_s); }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/9851/approve"_s), 1);
    ASSERT_TRUE(inboxSettled());
    snap(u"after-trade-decisions"_s);
}

// The availability change loads and is approved under the app's activity indicator, its buttons left as they
// are. A failed load shows the error and leaves the header (the period then only its start), no weekday and
// no threshold, the divider and both buttons under a scroll area with its indicator; an approval answered
// without the entry closes nothing and says nothing.
TEST_P(ApprovalDetailsScreen, AnAvailabilityChangeThatDoesNotLoadKeepsItsHeaderAndButtons)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/availability-calendar/"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    ASSERT_TRUE(shows(u"approvalRow 3:9851"_s));
    tap(u"approvalRow 3:9851"_s);
    ASSERT_TRUE(shows(u"approvalVxqAvailabilityDetailsView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the load runs under the app's spinner";
    EXPECT_TRUE(item(u"approveAvailabilityButton"_s)->isEnabled()) << "the buttons are not switched off meanwhile";
    EXPECT_TRUE(item(u"denyAvailabilityButton"_s)->isEnabled());

    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"Availability is down"_s));
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Availability is down"_s));
    EXPECT_EQ(textOf(u"alertTitle"_s), u"Error"_s);
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));

    QQuickItem *view = item(u"approvalVxqAvailabilityDetailsView"_s);
    ASSERT_TRUE(view && view->isVisible());
    auto *model = view->property("viewModel").value<ApprovalVxqAvailabilityDetailsViewModel *>();
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->isInitialDataLoaded());
    EXPECT_FALSE(model->isDaysViewShown());
    EXPECT_FALSE(textOf(u"vxqAvailabilityName"_s).isEmpty());
    const QString period = textOf(u"vxqAvailabilityPeriod"_s);
    EXPECT_FALSE(period.isEmpty());
    EXPECT_FALSE(period.contains(u" - "_s)) << period.toStdString();
    EXPECT_FALSE(showsText(view, u"Available"_s)) << "no weekday is drawn";
    QQuickItem *thresholds = test::findItem(view, u"thresholdSection"_s);
    EXPECT_TRUE(!thresholds || !thresholds->isVisible());
    QQuickItem *scroll = item(u"vxqAvailabilityScroll"_s);
    ASSERT_TRUE(scroll);
    QQuickItem *indicator = test::findItem(view, u"vxqAvailabilityScrollIndicator"_s);
    ASSERT_TRUE(indicator) << "the scroll area shows where it stands";
    EXPECT_EQ(indicator->parentItem(), scroll);
    EXPECT_EQ(indicator->property("orientation").toInt(), int(Qt::Vertical));
    EXPECT_TRUE(shows(u"approveAvailabilityButton"_s));
    EXPECT_TRUE(shows(u"denyAvailabilityButton"_s));
    snap(u"availability-not-loaded"_s);

    // Back from the reason screen without a decision: on a phone, where that screen stands for a page of its
    // own, the details appear again and try their load again; a tablet's stayed in view and do not.
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    tap(u"denyAvailabilityButton"_s);
    ASSERT_TRUE(shows(u"denyVxqAvailabilityReasonView"_s));
    // A denial the server refuses: sent under the app's indicator, then the alert over the reason screen,
    // which keeps the reason for another try.
    testserver::HeldAnswers denial;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/deny"_s, denial.handler(),
        testserver::TestServer::Access::Protected);
    type(u"denyReasonEditor"_s, u"Evenings"_s);
    tap(u"denyAvailabilityBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return denial.count() == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem())) << "the denial runs under the app's spinner";
    EXPECT_TRUE(item(u"denyAvailabilityBarTrailing"_s)->isEnabled()) << "\"Done\" is not switched off meanwhile";
    denial.answerAll(testserver::Response::error(500, u"DOWN"_s, u"Denials are down"_s));
    ASSERT_TRUE(shows(u"alertMessage"_s));
    EXPECT_TRUE(showsText(item(u"alertMessage"_s), u"Denials are down"_s));
    EXPECT_FALSE(activityIndicatorShown(window->contentItem()));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
    ASSERT_TRUE(shows(u"denyVxqAvailabilityReasonView"_s, 1000));
    EXPECT_EQ(textOf(u"denyReasonEditor"_s), u"Evenings"_s);
    if (pad)
        tap(u"denyAvailabilityBarLeading"_s);
    else
        test::tap(window, test::findItem(item(u"denyVxqAvailabilityReasonView"_s), u"approvalsDetailsBack"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyVxqAvailabilityReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    if (pad) {
        QTest::qWait(500);
        EXPECT_EQ(held.count(), 0u);
        EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/"_s), 1);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000)) << "the load is tried again";
        held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"Availability is down"_s));
        ASSERT_TRUE(shows(u"alertMessage"_s));
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alertShows(); }, 5000));
        EXPECT_EQ(requestsTo(u"/kv/rest/availability-calendar/"_s), 2);
    }
    EXPECT_FALSE(model->isInitialDataLoaded());

    server.addRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [](const testserver::Request &) { return testserver::Response::rawJson("null"); },
        testserver::TestServer::Access::Protected);
    tap(u"approveAvailabilityButton"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/availability-calendar/9851/approve"_s) == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->request()->isBusy(); }, 20000));
    QTest::qWait(300);
    EXPECT_FALSE(alertShows()) << textOf(u"alertMessage"_s).toStdString();
    EXPECT_FALSE(model->request()->hasError());
    EXPECT_TRUE(shows(u"approvalVxqAvailabilityDetailsView"_s, 1000)) << "an approval without the entry closes nothing";
    EXPECT_TRUE(hasRow(u"3:9851"_s));

    // Chosen again once the server answers: the change loads, and its approval closes the details, back to
    // the placeholder on a tablet and to the inbox on a phone.
    testserver::registerDemoApprovalDetails(server);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        test::tap(window, test::findItem(view, u"approvalsDetailsBack"_s));
        ASSERT_TRUE(shows(u"approvalsList"_s));
    }
    tap(u"approvalRow 3:9851"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *shown = item(u"approvalVxqAvailabilityDetailsView"_s);
            auto *again
                = shown ? shown->property("viewModel").value<ApprovalVxqAvailabilityDetailsViewModel *>() : nullptr;
            return again && again->isInitialDataLoaded() && !again->request()->isBusy();
        },
        20000));
    EXPECT_TRUE(test::findItem(item(u"approvalVxqAvailabilityDetailsView"_s), u"thresholdSection"_s)->isVisible());

    // While the approval runs the app's indicator takes every touch: neither another row (tablet) nor the
    // back arrow (phone) can leave the details, so the decision ends with its reload and the details close.
    testserver::HeldAnswers approval;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s, approval.handler(),
        testserver::TestServer::Access::Protected);
    const int inboxLoads = requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s);
    tap(u"approveAvailabilityButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return approval.count() == 1; }, 20000));
    EXPECT_TRUE(activityIndicatorShown(window->contentItem()));
    EXPECT_TRUE(item(u"approveAvailabilityButton"_s)->isEnabled()) << "the buttons are not switched off meanwhile";
    EXPECT_TRUE(item(u"denyAvailabilityButton"_s)->isEnabled());
    if (pad)
        tap(u"approvalRow 1:9502"_s);
    else
        test::tap(window, test::findItem(item(u"approvalVxqAvailabilityDetailsView"_s), u"approvalsDetailsBack"_s));
    QTest::qWait(300);
    EXPECT_TRUE(shows(u"approvalVxqAvailabilityDetailsView"_s, 1000)) << "the running approval keeps its screen";
    QJsonObject approved = QJsonDocument::fromJson(
        R"({"id": 9851, "employeeId": 1, "clientId": 1, "effectiveDate": "2027-01-11", "groupToken": 0,
            "current": false, "approvalStatus": 1, "ranges": []})")
                               .object();
    approval.answerAll(testserver::Response::json(approved));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s) > inboxLoads; }, 20000))
        << "the decision reloads the inbox; " << textOf(u"alertMessage"_s).toStdString();
    ASSERT_TRUE(inboxSettled());
    if (pad) {
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s));
    } else {
        EXPECT_TRUE(shows(u"approvalsList"_s));
        QQuickItem *gone = item(u"approvalVxqAvailabilityDetailsView"_s);
        EXPECT_TRUE(!gone || !gone->isVisible());
    }
}

// Lena gives up her Tuesday and Thursday evenings and keeps her Sundays off: an unchanged day is one plain
// line; a changed one draws the value in force dimmed under "Current", then each range asked for under
// "Request", each line with its divider.
TEST_P(ApprovalDetailsScreen, EachWeekdayOfAnAvailabilityChangeIsDrawnUnchangedOrCurrentThenRequest)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());
    ASSERT_NO_FATAL_FAILURE(openAvailabilityChange());
    QQuickItem *view = item(u"approvalVxqAvailabilityDetailsView"_s);
    struct Line {
        QString text;
        qreal opacity;
        QString tag;
    };
    const auto linesOf = [&](const QString &day) {
        std::vector<Line> out;
        QQuickItem *row = test::findItem(view, u"vxqDay "_s + day);
        if (!row)
            return out;
        for (QQuickItem *line : itemsNamed(row, u"vxqDayLine"_s)) {
            QQuickItem *title = test::findItem(line, u"vxqDayLineTitle"_s);
            if (!title)
                continue;
            QStringList texts;
            for (QQuickItem *text : title->childItems())
                if (text->inherits("QQuickText") && text->isVisible())
                    texts << text->property("text").toString();
            for (QQuickItem *group : title->childItems())
                for (QQuickItem *text : group->childItems())
                    if (text->inherits("QQuickText") && text->isVisible())
                        texts.prepend(text->property("text").toString());
            QString tag;
            for (const QString &name : {u"approvalCurrentTag"_s, u"approvalRequestTag"_s})
                for (QQuickItem *found : itemsNamed(line, name))
                    if (found->isVisible())
                        tag = name;
            out.push_back({texts.join(u" "_s), title->opacity(), tag});
        }
        return out;
    };
    const auto expectLines = [&](const QString &day, const std::vector<Line> &expected) {
        SCOPED_TRACE(day.toStdString());
        const auto lines = linesOf(day);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, expected[i].text) << i;
            EXPECT_DOUBLE_EQ(lines[i].opacity, expected[i].opacity) << i;
            EXPECT_EQ(lines[i].tag, expected[i].tag) << i;
        }
    };
    expectLines(u"Mon"_s, {{u"Available"_s, 1.0, {}}});
    expectLines(u"Tue"_s,
        {{u"Available"_s, 0.5, u"approvalCurrentTag"_s},
            {u"Partially Available 12:00 AM - 5:00 PM"_s, 1.0, u"approvalRequestTag"_s}});
    expectLines(u"Thu"_s,
        {{u"Available"_s, 0.5, u"approvalCurrentTag"_s},
            {u"Partially Available 12:00 AM - 5:00 PM"_s, 1.0, u"approvalRequestTag"_s}});
    expectLines(u"Sun"_s, {{u"Unavailable"_s, 1.0, {}}});
    EXPECT_TRUE(showsText(test::findItem(view, u"approvalCurrentTag"_s), u"Current"_s));
    EXPECT_TRUE(showsText(test::findItem(view, u"approvalRequestTag"_s), u"Request"_s));
}

// Her thresholds: the days and hours a week she asks to lower show the "Request" column, its changed maximum
// in green beside the unchanged minimum in black; the hours a day and between shifts stay, so they show the
// values in force alone; the last row has no divider under it.
TEST_P(ApprovalDetailsScreen, TheThresholdsShowTheRequestOnlyWhereSomethingChangedWithTheChangeInGreen)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());
    ASSERT_NO_FATAL_FAILURE(openAvailabilityChange());
    QQuickItem *section = test::findItem(item(u"approvalVxqAvailabilityDetailsView"_s), u"thresholdSection"_s);
    ASSERT_TRUE(section && section->isVisible());
    EXPECT_TRUE(drawsText(section, u"Employee Schedule Threshold"_s));
    const QColor green = QColor::fromRgbF(0.1F, 0.47F, 0.13F, 1);
    struct Expected {
        QString title;
        QStringList values; // in force, then asked for where shown
        QList<bool> green;
        bool request;
        bool divider;
    };
    const std::vector<Expected> rows{
        {u"Days Scheduled in a Week"_s, {u"2"_s, u"5"_s, u"2"_s, u"4"_s}, {false, false, false, true}, true, true},
        {u"Hours Scheduled in a Week"_s, {u"12"_s, u"32"_s, u"12"_s, u"24"_s}, {false, false, false, true}, true, true},
        {u"Hours Scheduled in a Day"_s, {u"8"_s}, {false}, false, true},
        {u"Hours Between Scheduled Shifts"_s, {u"10"_s}, {false}, false, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].title.toStdString());
        QQuickItem *row = test::findItem(section, u"thresholdRow %1"_s.arg(i));
        ASSERT_TRUE(row);
        EXPECT_TRUE(drawsText(row, rows[i].title));
        QQuickItem *request = test::findItem(row, u"thresholdRequest"_s);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->isVisible(), rows[i].request);
        QStringList values;
        QList<bool> greens;
        QList<QQuickItem *> shown = itemsNamed(row, u"thresholdValue"_s);
        // Left to right within the row: what holds, then what is asked.
        std::ranges::stable_sort(shown, {}, [](QQuickItem *at) { return at->mapToScene(QPointF()).x(); });
        for (QQuickItem *value : shown)
            if (value->isVisible()) {
                values << value->property("text").toString();
                greens << (value->property("color").value<QColor>().rgba() == green.rgba());
            }
        EXPECT_EQ(values, rows[i].values);
        EXPECT_EQ(greens, rows[i].green);
        QQuickItem *divider = test::findItem(row, u"thresholdRowDivider"_s);
        ASSERT_TRUE(divider);
        EXPECT_EQ(divider->isVisible(), rows[i].divider);
    }
}

// The denial of an availability change: the editor takes the keyboard at once; "Done" waits for a reason,
// and one blank is a reason, sent as typed; "Cancel" only on a tablet. The denial reloads the inbox without
// the change and closes both screens: the tablet's detail column shows its placeholder, a phone the inbox.
TEST_P(ApprovalDetailsScreen, AnAvailabilityChangeIsDeniedWithTheReasonAsTypedAndBothScreensClose)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());
    ASSERT_NO_FATAL_FAILURE(openAvailabilityChange());
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    tap(u"denyAvailabilityButton"_s);
    ASSERT_TRUE(shows(u"denyVxqAvailabilityReasonView"_s));
    QQuickItem *editor = item(u"denyReasonEditor"_s);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasActiveFocus(); }, 5000)) << "the keyboard opens at once";
    EXPECT_TRUE(showsText(item(u"denyVxqAvailabilityReasonView"_s), u"Reason"_s));
    QQuickItem *cancel = item(u"denyAvailabilityBarLeading"_s);
    EXPECT_EQ(cancel && cancel->isVisible(), pad);
    if (pad)
        EXPECT_TRUE(showsText(cancel, u"Cancel"_s));
    QQuickItem *done = item(u"denyAvailabilityBarTrailing"_s);
    ASSERT_TRUE(done && done->isVisible());
    EXPECT_TRUE(showsText(done, u"Done"_s));
    EXPECT_FALSE(done->isEnabled()) << "no reason yet";
    const int inboxLoads = requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s);
    type(u"denyReasonEditor"_s, u" "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done->isEnabled(); }, 5000)) << "a blank is a reason";
    tap(u"denyAvailabilityBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/availability-calendar/9851/deny"_s) == 1; }, 20000));
    QByteArray body;
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/availability-calendar/9851/deny"_s)
            body = request.body;
    EXPECT_EQ(body, QByteArray(R"(" ")"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyVxqAvailabilityReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/new/approval/requestsForApproval"_s) > inboxLoads; }, 20000))
        << "the inbox reloads";
    ASSERT_TRUE(inboxSettled());
    EXPECT_FALSE(hasRow(u"3:9851"_s));
    QQuickItem *details = item(u"approvalVxqAvailabilityDetailsView"_s);
    EXPECT_TRUE(!details || !details->isVisible());
    EXPECT_TRUE(shows(pad ? u"approvalsEmptyDetails"_s : u"approvalsList"_s, 5000));
    EXPECT_FALSE(alertShows());
}

// The details draw each kind with the inbox's own picture of it.
TEST(ApprovalDetailIcons, AreTheInboxsPicturesOfTheSameName)
{
    for (const char *name : {"ios7-icon-availability-gray", "ios7-icon-release-gray", "ios7-icon-swap-gray",
             "wellness-green", "wellness-no-consent", "wellness-red"}) {
        SCOPED_TRACE(name);
        QFile inbox(u":/qt/qml/Kelvaro/Approvals/qml/icons/"_s + QLatin1StringView(name) + u".svg"_s);
        QFile details(u":/qt/qml/Kelvaro/ApprovalDetails/qml/icons/"_s + QLatin1StringView(name) + u".svg"_s);
        ASSERT_TRUE(inbox.open(QIODevice::ReadOnly));
        ASSERT_TRUE(details.open(QIODevice::ReadOnly));
        EXPECT_EQ(details.readAll(), inbox.readAll());
    }
}

// Keys of the string table the section's captions and the reason screen's bar are looked up by: each reads
// what the table gives.
class SectionCaptionStrings final : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QSet<QString> keys{u"Hours Scheduled: "_s, u"With Pickup Shift: "_s,
            u"Total Cost change to shift: "_s, u"Alerts: "_s, u"Comments"_s, u"Cancel"_s, u"Done"_s};
        const QString key = QString::fromUtf8(sourceText);
        if (QLatin1StringView(context) == "Localizable"_L1 && keys.contains(key))
            return u"<"_s + key.trimmed() + u"> "_s;
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST_P(ApprovalDetailsScreen, APickupsCaptionsComeFromTheStringTableAndADeniedOneShowsItsDayWithoutButtons)
{
    SectionCaptionStrings strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    ASSERT_NO_FATAL_FAILURE(openInbox());
    ASSERT_TRUE(shows(u"approvalRow 1:9501"_s));
    tap(u"approvalRow 1:9501"_s);
    auto *release = details<ApprovalReleaseDetailsViewModel>(u"approvalReleaseDetailsView"_s);
    ASSERT_TRUE(release);
    ASSERT_FALSE(release->pickupSectionVM().empty());
    QQuickItem *view = item(u"approvalReleaseDetailsView"_s);
    EXPECT_TRUE(drawsText(view, u"<Hours Scheduled:> "_s));
    EXPECT_TRUE(drawsText(view, u"<With Pickup Shift:> "_s));
    EXPECT_TRUE(drawsText(view, u"<Total Cost change to shift:> "_s));
    EXPECT_FALSE(drawsText(view, u"Total Cost change to shift: "_s));
    const bool anyAlerts = std::ranges::any_of(release->pickupSectionVM(),
        [](const ApprovalPickupDetailsSectionViewModel &s) { return s.alerts.has_value(); });
    if (anyAlerts)
        EXPECT_TRUE(drawsText(view, u"<Alerts:> "_s));
    // Open pick-ups offer their buttons and no decision line.
    EXPECT_TRUE(shows(u"approvePickupButton1"_s));
    EXPECT_FALSE(showsText(view, u"Denied: "_s));

    // Denied, the pick-up shows the day of its denial in place of its buttons; the other keeps its own.
    scrollIntoView(u"denyPickupButton1"_s);
    tap(u"denyPickupButton1"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    // The reason screen's bar reads the string table too.
    QQuickItem *reasonScreen = item(u"denyApprovalReasonView"_s);
    EXPECT_TRUE(drawsText(reasonScreen, u"<Comments> "_s));
    EXPECT_TRUE(showsText(item(u"denyBarLeading"_s), u"<Cancel> "_s));
    EXPECT_TRUE(showsText(item(u"denyBarTrailing"_s), u"<Done> "_s));
    type(u"denyReasonEditor"_s, u"Overtime"_s);
    tap(u"denyBarTrailing"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/new/trades/9501/deny"_s) == 1; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyApprovalReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    ASSERT_TRUE(inboxSettled());
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        ASSERT_TRUE(shows(u"approvalsList"_s));
    tap(u"approvalRow 1:9501"_s);
    release = details<ApprovalReleaseDetailsViewModel>(u"approvalReleaseDetailsView"_s);
    ASSERT_TRUE(release);
    ASSERT_EQ(release->pickupSectionVM().size(), 2);
    view = item(u"approvalReleaseDetailsView"_s);
    const QString denied = release->pickupSectionVM()[1].deniedLine();
    EXPECT_TRUE(denied.startsWith(u"Denied: "_s)) << denied.toStdString();
    EXPECT_TRUE(drawsText(view, denied));
    QQuickItem *deniedButton = test::findItem(view, u"approvePickupButton1"_s);
    EXPECT_TRUE(!deniedButton || !deniedButton->isVisible()) << "a decided pick-up has no buttons";
    EXPECT_TRUE(shows(u"approvePickupButton0"_s));
}

// A swap's sides read their captions from the string table as a pick-up's do.
TEST_P(ApprovalDetailsScreen, ASwapsCaptionsComeFromTheStringTable)
{
    SectionCaptionStrings strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    ASSERT_NO_FATAL_FAILURE(openInbox());
    ASSERT_TRUE(shows(u"approvalRow 1:9502"_s));
    tap(u"approvalRow 1:9502"_s);
    auto *swap = details<ApprovalSwapDetailsViewModel>(u"approvalSwapDetailsView"_s);
    ASSERT_TRUE(swap);
    for (const QString &side : {u"swapInitiatorSection"_s, u"swapAcceptorSection"_s}) {
        SCOPED_TRACE(side.toStdString());
        QQuickItem *section = item(side);
        ASSERT_TRUE(section);
        EXPECT_TRUE(drawsText(section, u"<Hours Scheduled:> "_s));
        EXPECT_TRUE(drawsText(section, u"<With Pickup Shift:> "_s));
        EXPECT_TRUE(drawsText(section, u"<Total Cost change to shift:> "_s));
        EXPECT_FALSE(drawsText(section, u"Total Cost change to shift: "_s));
    }
    const bool anyAlerts = swap->initiatorSectionVM().alerts || swap->acceptorSectionVM().alerts;
    if (anyAlerts)
        EXPECT_TRUE(drawsText(item(u"approvalSwapDetailsView"_s), u"<Alerts:> "_s));
}

// The swap's screen while its approval runs and after it fails: the app's busy indicator over it with the
// buttons left as they are, the failure told and the screen kept, the deny-reason screen opened and left;
// an approval that goes through empties a tablet's details column and takes a phone back to the inbox.
TEST_P(ApprovalDetailsScreen, ASwapsApprovalThatFailsKeepsTheScreenAndOneThatGoesThroughClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(openInbox());
    const auto inboxLoads = [this] {
        int n = 0;
        for (const auto &request : server.requests())
            n += request.method == "GET" && request.path.startsWith(u"/kv/rest/new/approval/requestsForApproval"_s);
        return n;
    };
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/trades/{tradeId}/approve"_s, held.handler(),
        testserver::TestServer::Access::Protected);

    ASSERT_TRUE(shows(u"approvalRow 1:9502"_s));
    tap(u"approvalRow 1:9502"_s);
    auto *swap = details<ApprovalSwapDetailsViewModel>(u"approvalSwapDetailsView"_s);
    ASSERT_TRUE(swap);
    QQuickItem *screen = item(u"approvalSwapDetailsView"_s);
    // The demo swap's small print: each side's cost change, and the rest-rule warning closing Jonas's side.
    QQuickItem *initiatorSide = item(u"swapInitiatorSection"_s);
    QQuickItem *acceptorSide = item(u"swapAcceptorSection"_s);
    ASSERT_TRUE(initiatorSide && acceptorSide);
    EXPECT_TRUE(showsText(initiatorSide, u"$+ 4.50"_s));
    EXPECT_TRUE(showsText(acceptorSide, u"$\u2212 4.50"_s));
    EXPECT_FALSE(test::findItem(initiatorSide, u"rulesViolationWarning"_s)->isVisible());
    EXPECT_TRUE(test::findItem(acceptorSide, u"rulesViolationWarning"_s)->isVisible());
    QQuickItem *scroll = test::findItem(screen, u"swapDetailsScroll"_s);
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(test::findItem(scroll, u"swapDetailsScrollBar"_s) || item(u"swapDetailsScrollBar"_s))
        << "the sides scroll with an indicator";

    // "Deny Swap" opens the reason screen for the accepting employee; leaving it keeps the details.
    tap(u"denySwapButton"_s);
    ASSERT_TRUE(shows(u"denyApprovalReasonView"_s));
    tap(u"denyBarLeading"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *reason = item(u"denyApprovalReasonView"_s);
            return !reason || !reason->isVisible();
        },
        10000));
    ASSERT_TRUE(shows(u"approveSwapButton"_s));

    const int loadsBefore = inboxLoads();
    tap(u"approveSwapButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activityIndicatorShown(window->contentItem()); }, 5000))
        << "the app's busy indicator covers the screen while the approval runs";
    EXPECT_TRUE(item(u"approveSwapButton"_s)->isEnabled()) << "the buttons are not switched off meanwhile";
    EXPECT_TRUE(item(u"denySwapButton"_s)->isEnabled());
    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The trade service is down."_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *message = item(u"alertMessage"_s);
            return message && message->isVisible()
                && message->property("text").toString().contains(u"The trade service is down."_s);
        },
        15000));
    QQuickItem *title = item(u"alertTitle"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), u"Error"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 5000));
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *message = item(u"alertMessage"_s);
            return !message || !message->isVisible();
        },
        10000));
    EXPECT_TRUE(shows(u"approvalSwapDetailsView"_s)) << "a failed approval keeps the details open";
    EXPECT_EQ(inboxLoads(), loadsBefore) << "nothing reloads after a failure";

    // Tried again, it goes through.
    tap(u"approveSwapButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    held.answerAll(testserver::Response::empty(200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inboxLoads() > loadsBefore; }, 20000)) << "the inbox reloads";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *details = item(u"approvalSwapDetailsView"_s);
            return !details || !details->isVisible();
        },
        10000));
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        EXPECT_TRUE(shows(u"approvalsEmptyDetails"_s)) << "the tablet's details column is emptied";
    else
        EXPECT_TRUE(shows(u"approvalsInbox"_s)) << "the phone is back at the inbox";
    EXPECT_EQ(requestsTo(u"/kv/rest/new/trades/9502/approve"_s), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ApprovalDetailsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
