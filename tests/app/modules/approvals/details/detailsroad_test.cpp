// The detail screen models over real HTTP, signed in as a manager of the fixture store: the shift windows
// the server is asked for, the sections built from what it answers, the approve and deny bodies, one
// decision per double tap, a swap without its acceptor's shift refused, and an availability change
// compared with the entry in force, whose approval answered with null closes nothing and says nothing.

#include "approvaldetailstestsupport.h"

#include "app/support/launchedgraph.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "approvals/details/approvaldetailsservice.h"
#include "approvals/details/tradeapprovaldetailsviewmodels.h"
#include "approvals/details/vxqavailabilityapprovalviewmodels.h"

#include "main/appgraph.h"
#include "shell/registry/registry.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <atomic>
#include <set>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// The one account SetUp adds to the server's directory. The tests that sign in again after a
// relaunch use it too, so the manager they return as is the one the fixture started with.
const QString roadManager = u"mia.manager"_s;
const QString roadPassword = u"Quay-Manager-7"_s;

// Runs a real app graph against a test server in the same process. The models under test talk to
// that server through the app's own network and session, while every screen change lands in the
// recording navigation. Tests therefore check two trails: the requests the server received and the
// steps the navigation wrote down.
class ApprovalDetailsRoad : public testing::Test {
protected:
    // The assertions here are fatal: when one trips, gtest skips the test body but still calls
    // TearDown, so the shutdown there also has to cope with an app that was never launched or
    // signed in.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::AuthUser manager;
        manager.username = roadManager;
        manager.password = roadPassword;
        manager.pod = u"pod-7"_s;
        manager.clientId = 4021;
        manager.userId = 88;
        manager.profileFixture = u"approvals/manager-info.json"_s;
        manager.stores = {{u"4021"_s, u"Harbour Street"_s}};
        // The account goes in before the server listens and the app signs in, because the sign-in
        // below is checked against this directory.
        testserver::AuthDirectory::ensure(server).addUser(manager);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"approvaldetails-road"_s));
        ASSERT_TRUE(app.signIn(roadManager, roadPassword));
        navigation = std::make_shared<RecordingApprovalNavigation>();
        // Launching and signing in send requests of their own. Dropping them here lets the tests
        // count requests exactly and read the windows without filtering.
        server.clearRequests();
    }

    // The app is shut down while the server member still exists, so whatever it sends on its way
    // out still has a server behind it.
    void TearDown() override { app.shutDown(); }

    // Resolves from the running graph, so it can be called only between a launch and the shutdown.
    // The time zone is fixed, which keeps the expected midnights and clock times independent of
    // the machine's own zone.
    [[nodiscard]] TradeApprovalDependencies tradeDeps() const
    {
        return {service(), app.graph->registry().resolve<ShiftsCacheLayerProtocol>(), navigation, u"America/Chicago"_s,
            false, {}};
    }

    // The same zone as for trades. The tablet flag is a parameter here because the availability
    // model passes it on when it asks for the deny-reason screen.
    [[nodiscard]] VxqAvailabilityApprovalDependencies availabilityDeps(bool isPad = false) const
    {
        return {service(), navigation, u"America/Chicago"_s, isPad, {}, {}};
    }

    // Builds a new service on each call around the network and session of the current graph. A
    // service made before a relaunch still refers to the old graph and has to be replaced.
    [[nodiscard]] std::shared_ptr<ApprovalDetailsService> service() const
    {
        return std::make_shared<ApprovalDetailsService>(app.graph->network(), app.graph->session());
    }

    /** What the shared deny-reason screen's model reports to: the recording host. */
    [[nodiscard]] ApprovalDecisionContext decisionContext() const { return {nullptr, navigation, {}}; }

    // Compares the whole path, so ids must be filled in: "/kv/rest/new/trades/881/approve"
    // matches, the route pattern with "{tradeId}" does not. The requests are copied out in the
    // order received, so a result stays valid after clearRequests.
    [[nodiscard]] std::vector<testserver::Request> sentTo(const QByteArray &method, const QString &path) const
    {
        std::vector<testserver::Request> out;
        for (const auto &request : server.requests())
            if (request.method == method && request.path == path)
                out.push_back(request);
        return out;
    }

    /** "employee start end" of each shift load, in the order sent. */
    [[nodiscard]] QStringList shiftWindows() const
    {
        QStringList out;
        // A parameter that was not sent becomes empty text, so its absence shows up as a gap in
        // the compared string instead of ending the test on an empty optional.
        for (const auto &request : sentTo("GET", u"/kv/rest/shifts/posted"_s))
            out << request.queryValue(u"employeeId").value_or(QString()) + u' '
                    + request.queryValue(u"start").value_or(QString()) + u' '
                    + request.queryValue(u"end").value_or(QString());
        return out;
    }

    // Runs the event loop until the request is idle, for at most 20 seconds, and returns false on
    // a timeout. A request that never started is idle already and gives true at once, so a true
    // result alone does not prove that anything was sent; the tests look at sentTo for that.
    static bool settled(ScreenRequest *request)
    {
        return QTest::qWaitFor([&] { return !request->isBusy(); }, 20000);
    }

    // A body that is not a JSON object comes back as an empty object. Availability denials send a
    // bare JSON string, so their tests compare the raw bytes instead.
    static QJsonObject bodyOf(const testserver::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    // Declared before the app so that it is destroyed after it: members go in reverse order, and
    // the app was launched against this server.
    testserver::TestServer server;
    LaunchedGraph app;
    std::shared_ptr<RecordingApprovalNavigation> navigation;
};

// Trade 881 has employee 81 as initiator and 83 as acceptor. The sections are checked twice, first
// as built from the trade alone and then with the loaded shifts, because only the second state can
// know about overlaps.
TEST_F(ApprovalDetailsRoad, ASwapLoadsBothEmployeesAroundTheirDaysAndIsApprovedOnceForTheAcceptor)
{
    ApprovalSwapDetailsViewModel swap(fixtureTrade(881), {}, tradeDeps());
    EXPECT_EQ(swap.initiatorSectionVM().releasor, u"Omar Idle (Grill)"_s);
    EXPECT_FALSE(swap.initiatorSectionVM().overlapInfo) << "no overlap before the shifts are in";
    EXPECT_EQ(swap.initiatorSectionVM().costChangeText(), u"$+ 12.50"_s);
    EXPECT_EQ(swap.acceptorSectionVM().costChangeText(), u"$\u2212 3.00"_s);
    // The decision is made for the acceptor, so the model's employee is 83 and not the initiator
    // 81. The approve body and the deny step further down carry the same id.
    EXPECT_EQ(swap.employeeId(), 83);

    swap.loadData();
    ASSERT_TRUE(settled(swap.request()));
    EXPECT_FALSE(swap.request()->hasError()) << swap.request()->errorText().toStdString();
    QStringList windows = shiftWindows();
    // Nothing here fixes which of the two loads goes out first, so the windows are sorted before
    // comparing. Each is four days long around that employee's own day: July 10 gives July 8 to 12
    // for 81, and July 12 gives July 10 to 14 for 83.
    windows.sort();
    EXPECT_EQ(windows,
        (QStringList{
            u"81 2024-07-08T00:00:00 2024-07-12T00:00:00"_s, u"83 2024-07-10T00:00:00 2024-07-14T00:00:00"_s}));
    // The acceptor's morning shift of the initiator's day (the fixture's first one) overlaps its noon start.
    EXPECT_EQ(swap.initiatorSectionVM().overlapInfo,
        u"This shift overlaps with an existing shift from 12:00 PM to 2:00 PM, you will lose 2 hours of coverage"_s);
    EXPECT_FALSE(swap.acceptorSectionVM().overlapInfo);

    // A second tap while the first runs sends nothing.
    swap.approveSwap();
    swap.approveSwap();
    ASSERT_TRUE(settled(swap.request()));
    const auto approvals = sentTo("POST", u"/kv/rest/new/trades/881/approve"_s);
    // Exactly one request proves that the second tap was dropped while the first was running. A
    // model that queued it would have sent two.
    ASSERT_EQ(approvals.size(), 1u);
    EXPECT_EQ(bodyOf(approvals[0]), (QJsonObject{{u"employeeId"_s, 83}, {u"reason"_s, u""_s}}));
    // The order matters as well as the content: the inbox is asked to reload first, then the
    // details close. The 0 is the phone form of the tablet flag.
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissDetails(0)"_s}));

    // Denying sends nothing by itself. It only asks the navigation for the reason screen, with the
    // trade and the acceptor, and the POST is left to that screen's model.
    swap.denySwap();
    EXPECT_EQ(navigation->steps.last(), u"deny(881,83)"_s);
}

// The approval's follow-up is its own: a manager who left the swap's screen while it ran still finds the
// inbox reloaded and the details closed once the server has answered.
TEST_F(ApprovalDetailsRoad, ASwapApprovedAfterItsScreenWasLeftStillReloadsTheInboxAndClosesTheDetails)
{
    testserver::HeldAnswers held;
    // Takes over the approve path, so that the answer comes when the test says so. Access stays
    // protected, so the request still needs the signed-in session.
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/trades/{tradeId}/approve"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    // Held by pointer so the test can destroy the model at a chosen moment, in the middle of its
    // request.
    auto swap
        = std::make_unique<ApprovalSwapDetailsViewModel>(fixtureTrade(881), ApprovalDetailsContext{}, tradeDeps());
    swap->approveSwap();
    // The model may go only once the server holds the request. Destroyed any earlier, it might not
    // have sent the approval yet, and the test would cover a different case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    swap.reset(); // another row opened meanwhile
    held.answerAll(testserver::Response::empty(200));
    // With the model gone there is no request left to ask whether it is busy, so the wait is on
    // the recorded steps. It ends at two, and the comparison below then checks which they are and
    // in what order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigation->steps.size() >= 2; }, 20000));
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissDetails(0)"_s}));
}

// The same for one pick-up of a release: the screen left while its approval ran, the inbox still reloads
// and the details close once the server has answered.
TEST_F(ApprovalDetailsRoad, APickupApprovedAfterItsScreenWasLeftStillReloadsTheInboxAndClosesTheDetails)
{
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/trades/{tradeId}/approve"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    auto release
        = std::make_unique<ApprovalReleaseDetailsViewModel>(fixtureTrade(882), ApprovalDetailsContext{}, tradeDeps());
    // Approves for one pick-up employee by number. The body checked at the end shows that 84 was
    // sent, although the model was destroyed before the answer came.
    release->approvePickup(84);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    release.reset(); // another row opened meanwhile
    held.answerAll(testserver::Response::empty(200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigation->steps.size() >= 2; }, 20000));
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissDetails(0)"_s}));
    const auto approvals = sentTo("POST", u"/kv/rest/new/trades/882/approve"_s);
    ASSERT_EQ(approvals.size(), 1u);
    EXPECT_EQ(bodyOf(approvals[0]), (QJsonObject{{u"employeeId"_s, 84}, {u"reason"_s, u""_s}}));
}

// A trade's denial likewise: its reason screen gone while the denial ran, the inbox still reloads and both
// the reason and the details close once the server has answered.
TEST_F(ApprovalDetailsRoad, ATradeDeniedAfterItsReasonScreenWentStillReloadsTheInboxAndClosesBothScreens)
{
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/trades/{tradeId}/deny"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    // This model takes the plain trade and employee ids, not a trade, and reports through the
    // decision context, whose host is the recording navigation.
    auto deny = std::make_unique<DenyTradeApprovalReasonViewModel>(882, 83, service(), decisionContext());
    deny->deny(u"Short-staffed"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000));
    deny.reset();
    held.answerAll(testserver::Response::empty(200));
    // Three steps are awaited here, one more than for an approval, because the reason screen lies
    // over the details and has to close before them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigation->steps.size() >= 3; }, 20000));
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissModal"_s, u"dismissDetails(0)"_s}));
}

// The acceptor's shifts fail to load while the initiator's come: neither list is used, the sections stay as
// built from the trade alone, and the acceptor's failure is what the manager is told.
TEST_F(ApprovalDetailsRoad, ASwapWhoseAcceptorsShiftsFailKeepsItsSectionsAndTellsThatFailure)
{
    // The route's handler is stored in the server, which outlives this function's locals, so the
    // flag is shared and not captured by reference. It is atomic because the handler reads it
    // while the test may write it.
    const auto acceptorFails = std::make_shared<std::atomic<bool>>(true);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [acceptorFails](const testserver::Request &request) {
            // Only the load for 83 is refused. The initiator's load succeeds, which is the mixed
            // outcome the test is about.
            if (*acceptorFails && request.queryValue(u"employeeId") == u"83"_s)
                return testserver::Response::error(500, u"DOWN"_s, u"The acceptor's shifts are unavailable."_s);
            // The initiator works the morning of the acceptor's day: used, it would give the acceptor an overlap.
            QJsonObject morning
                = QJsonDocument::fromJson(*testserver::fixture(u"schedule/posted-shifts.json"_s)).array()[0].toObject();
            // The fixture's first posted shift is reshaped under an id of its own. It starts at
            // 08:00 and lasts 120 minutes, so it ends at 10:00 on July 12, the acceptor's day.
            morning[u"id"_s] = 7001;
            morning[u"ownerId"_s] = 81;
            morning[u"startDate"_s] = u"2024-07-12"_s;
            morning[u"startTime"_s] = u"08:00"_s;
            morning[u"duration"_s] = 120;
            return testserver::Response::json(QJsonArray{morning});
        },
        testserver::TestServer::Access::Protected);
    ApprovalSwapDetailsViewModel swap(fixtureTrade(881), {}, tradeDeps());
    // Both sections are copied before the load, so the comparison afterwards is with the earlier
    // values and not with the model itself.
    const ApprovalSwapDetailsSectionViewModel initiatorBefore = swap.initiatorSectionVM();
    const ApprovalSwapDetailsSectionViewModel acceptorBefore = swap.acceptorSectionVM();
    swap.loadData();
    ASSERT_TRUE(settled(swap.request()));
    // Both loads reached the server, so the unchanged sections come from discarding the
    // initiator's good answer and not from never having asked for it.
    EXPECT_EQ(shiftWindows().size(), 2);
    EXPECT_TRUE(swap.request()->errorText().contains(u"The acceptor's shifts are unavailable."_s))
        << swap.request()->errorText().toStdString();
    EXPECT_FALSE(swap.acceptorSectionVM().overlapInfo);
    EXPECT_EQ(swap.initiatorSectionVM(), initiatorBefore);
    EXPECT_EQ(swap.acceptorSectionVM(), acceptorBefore);
    EXPECT_FALSE(swap.request()->isBusy());

    // Once both come, the initiator's morning is the acceptor's overlap.
    *acceptorFails = false;
    // The same model loads again, which shows that a failed load leaves it usable and that the
    // earlier error is cleared by a successful one.
    swap.loadData();
    ASSERT_TRUE(settled(swap.request()));
    EXPECT_FALSE(swap.request()->hasError()) << swap.request()->errorText().toStdString();
    ASSERT_TRUE(swap.acceptorSectionVM().overlapInfo);
    // The shift set up above runs from 8:00 to 10:00, but the overlap starts at 9:00: only the
    // hour shared with the acceptor's own shift is reported, not the whole of the initiator's
    // morning.
    EXPECT_TRUE(swap.acceptorSectionVM().overlapInfo->contains(u"from 9:00 AM to 10:00 AM"_s))
        << swap.acceptorSectionVM().overlapInfo->toStdString();
}

// Without the swap shift there is no employee to name in a decision. The approval is refused
// inside the model, with an error the manager can read, and no request leaves the app.
TEST_F(ApprovalDetailsRoad, ASwapWithoutTheAcceptorsShiftIsRefusedInsteadOfDecidedForNobody)
{
    ApprovalTradeDTO trade = fixtureTrade(881);
    trade.swapShift.reset();
    ApprovalSwapDetailsViewModel swap(trade, {}, tradeDeps());
    EXPECT_FALSE(swap.hasAcceptor());
    swap.approveSwap();
    ASSERT_TRUE(settled(swap.request()));
    EXPECT_TRUE(swap.request()->errorText().contains(u"cannot be decided"_s))
        << swap.request()->errorText().toStdString();
    // Clears the approval's error first, so that the calls that follow start from a model without
    // one.
    swap.request()->clearError();
    swap.denySwap();
    swap.loadData();
    ASSERT_TRUE(settled(swap.request()));
    EXPECT_TRUE(sentTo("POST", u"/kv/rest/new/trades/881/approve"_s).empty());
    // Loading is skipped as a whole when the acceptor is missing: not even the initiator's shifts
    // are asked for.
    EXPECT_TRUE(shiftWindows().isEmpty());
    // No steps at all means that the denial did not open its reason screen either.
    EXPECT_TRUE(navigation->steps.isEmpty()) << navigation->steps.join(u' ').toStdString();
}

// Trade 882 is released by employee 77 and has three pick-ups. The test follows one release
// through loading, approving one person, denying another, and a denial the server turns down.
TEST_F(ApprovalDetailsRoad, AReleaseShowsEachPickupAndApprovesOrDeniesOneOfThem)
{
    ApprovalReleaseDetailsViewModel release(fixtureTrade(882), {}, tradeDeps());
    // Watches the list model for the whole test and aborts on the first broken rule, for example
    // rows changing without the matching signals when the load rebuilds the sections.
    QAbstractItemModelTester tester(release.pickupSections(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(release.pickupSectionVM().size(), 3u);
    EXPECT_EQ(release.initiatorSectionVM().reason, u"Doctor's appointment"_s);

    release.loadData();
    ASSERT_TRUE(settled(release.request()));
    EXPECT_FALSE(release.request()->hasError()) << release.request()->errorText().toStdString();
    const QString window = u" 2024-07-08T00:00:00 2024-07-12T00:00:00"_s;
    QStringList windows = shiftWindows();
    windows.sort();
    // Four loads, for the releaser and the three who picked the shift up, share one window. It
    // depends on the released shift's day and not on the employee.
    EXPECT_EQ(windows, (QStringList{u"77"_s + window, u"83"_s + window, u"84"_s + window, u"86"_s + window}));
    const auto &pickups = release.pickupSectionVM();
    ASSERT_EQ(pickups.size(), 3u);
    // The brackets stay, though empty, when there is nothing to put between them; compare "Omar
    // Idle (Grill)" on the swap.
    EXPECT_EQ(pickups[0].releasor, u"Priya Shah ()"_s);
    EXPECT_EQ(pickups[0].overlapInfo,
        u"This shift overlaps with an existing shift from 1:00 PM to 6:00 PM, you will lose 5 hours of coverage"_s);
    EXPECT_EQ(pickups[0].costChangeText(), u"$+ 12.50"_s);
    // The two flags are independent: here the projected hours that include this shift are marked
    // as over, while the hours already scheduled are not.
    EXPECT_TRUE(pickups[0].projectedHoursWithShiftOverdue);
    EXPECT_FALSE(pickups[0].hoursScheduledOverdue);
    EXPECT_FALSE(pickups[1].overlapInfo);
    EXPECT_EQ(pickups[1].costChangeText(), u"$\u2212 3.00"_s);
    // A pick-up that was already denied keeps its row, but it is no longer open and carries the
    // date of its denial.
    EXPECT_FALSE(pickups[2].isOpen());
    EXPECT_EQ(pickups[2].deniedLine(), u"Denied: 7/9/2024"_s);

    release.approvePickup(84);
    ASSERT_TRUE(settled(release.request()));
    const auto approvals = sentTo("POST", u"/kv/rest/new/trades/882/approve"_s);
    ASSERT_EQ(approvals.size(), 1u);
    EXPECT_EQ(bodyOf(approvals[0]), (QJsonObject{{u"employeeId"_s, 84}, {u"reason"_s, u""_s}}));

    release.denyPickup(83);
    EXPECT_EQ(navigation->steps.last(), u"deny(882,83)"_s);
    navigation->steps.clear();

    // The reason goes out whole and as typed, well past the 128 characters other reasons keep.
    DenyTradeApprovalReasonViewModel deny(882, 83, service(), decisionContext());
    // Only an empty reason is held back. A single blank counts as a reason, so the text is not
    // trimmed before it is judged.
    EXPECT_FALSE(deny.canSend(QString()));
    EXPECT_TRUE(deny.canSend(u" "_s));
    // One copy is 47 characters with its line break, so five make 235. The quotes and the final
    // line break are there to show that nothing is escaped twice, trimmed or cut.
    const QString reason = u"Short-staffed that evening: \"two\" already off.\n"_s.repeated(5);
    ASSERT_GT(reason.size(), 128);
    deny.deny(reason);
    ASSERT_TRUE(settled(deny.request()));
    const auto denials = sentTo("POST", u"/kv/rest/new/trades/882/deny"_s);
    ASSERT_EQ(denials.size(), 1u);
    EXPECT_EQ(bodyOf(denials[0]), (QJsonObject{{u"employeeId"_s, 83}, {u"reason"_s, reason}}));
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissModal"_s, u"dismissDetails(0)"_s}));

    // A pick-up decided meanwhile: the server refuses, the screen stays.
    navigation->steps.clear();
    DenyTradeApprovalReasonViewModel late(882, 86, service(), decisionContext());
    late.deny(u"No"_s);
    ASSERT_TRUE(settled(late.request()));
    EXPECT_TRUE(late.request()->hasError());
    // The refusal leaves the navigation untouched: no reload, and neither the reason nor the
    // details close, so the manager can read the error where it happened.
    EXPECT_TRUE(navigation->steps.isEmpty());
}

TEST_F(ApprovalDetailsRoad, AReleasesPickupLoadsFollowItsDayAndItsListAndOneFailureKeepsTheSections)
{
    // Around the released shift's day at the store: two days before to two days after, for everyone.
    ApprovalTradeDTO spring = fixtureTrade(882);
    // A day far from the fixture's own shows that the window is computed from the trade's date.
    // March 14 gives March 12 to March 16, two days to either side.
    spring.shiftDate = u"3/14/2024"_s;
    ApprovalReleaseDetailsViewModel springRelease(spring, {}, tradeDeps());
    springRelease.loadData();
    ASSERT_TRUE(settled(springRelease.request()));
    EXPECT_FALSE(springRelease.request()->hasError()) << springRelease.request()->errorText().toStdString();
    const QString springWindow = u" 2024-03-12T00:00:00 2024-03-16T00:00:00"_s;
    QStringList windows = shiftWindows();
    windows.sort();
    EXPECT_EQ(windows,
        (QStringList{u"77"_s + springWindow, u"83"_s + springWindow, u"84"_s + springWindow, u"86"_s + springWindow}));

    // Without pick-ups (none listed, or an empty list): the release alone, and only its employee is asked.
    for (const bool listed : {false, true}) {
        // Each pass counts from zero, otherwise the loads of the spring release or of the previous
        // pass would be added to the list.
        server.clearRequests();
        ApprovalTradeDTO alone = fixtureTrade(882);
        // The field can be absent or present and empty. Both have to behave alike: no rows, and
        // one load for employee 77.
        alone.pickups = listed ? std::optional(std::vector<ApprovalPickupDTO>()) : std::nullopt;
        ApprovalReleaseDetailsViewModel release(alone, {}, tradeDeps());
        EXPECT_EQ(release.pickupSections()->rowCount(), 0);
        release.loadData();
        ASSERT_TRUE(settled(release.request()));
        EXPECT_FALSE(release.request()->hasError());
        EXPECT_EQ(shiftWindows(), (QStringList{u"77 2024-07-08T00:00:00 2024-07-12T00:00:00"_s})) << listed;
        EXPECT_TRUE(release.pickupSectionVM().isEmpty());
    }

    // An employee listed twice: two sections from the one employee's shifts.
    server.clearRequests();
    ApprovalTradeDTO twice = fixtureTrade(882);
    // Overwrites the second pick-up with the first, so the list still has three entries, two of
    // them for the same person. Sections follow the entries and not the distinct employees.
    twice.pickups->at(1) = twice.pickups->at(0);
    ApprovalReleaseDetailsViewModel doubled(twice, {}, tradeDeps());
    doubled.loadData();
    ASSERT_TRUE(settled(doubled.request()));
    ASSERT_EQ(doubled.pickupSectionVM().size(), 3u);
    EXPECT_TRUE(doubled.pickupSectionVM()[0].overlapInfo);
    EXPECT_EQ(doubled.pickupSectionVM()[0], doubled.pickupSectionVM()[1]);

    // One pick-up employee's shifts fail: the whole load fails, and no section is rebuilt.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [](const testserver::Request &request) {
            // The other employees get an empty but successful answer, so employee 84 is the sole
            // cause of the failure.
            if (request.queryValue(u"employeeId") == u"84"_s)
                return testserver::Response::error(500, u"DOWN"_s, u"Luis's shifts are not there"_s);
            return testserver::Response::json(QJsonArray());
        },
        testserver::TestServer::Access::Protected);
    ApprovalReleaseDetailsViewModel failing(fixtureTrade(882), {}, tradeDeps());
    // Copies of the sections as built from the trade. They must come through the failed load
    // unchanged, the releaser's section included.
    const auto before = failing.pickupSectionVM();
    const auto releaseBefore = failing.initiatorSectionVM();
    failing.loadData();
    ASSERT_TRUE(settled(failing.request()));
    ASSERT_TRUE(failing.request()->hasError());
    EXPECT_TRUE(failing.request()->errorText().contains(u"Luis's shifts are not there"_s))
        << failing.request()->errorText().toStdString();
    EXPECT_EQ(failing.pickupSectionVM(), before);
    EXPECT_EQ(failing.initiatorSectionVM(), releaseBefore);
}

/** The employee's entries as the fixture holds them, the pending change with thresholds of its own. */
QJsonArray roadAvailabilityEntries()
{
    // Reads the fixture anew on each call, so a caller may change its copy. The route and the test
    // both build their entries here, which keeps the server's answer and the model's pending entry
    // the same.
    QJsonArray entries = QJsonDocument::fromJson(*testserver::fixture(u"availability/vxq-availability.json"_s))
                             .object()
                             .value(u"availability"_s)
                             .toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries[i].toObject();
        if (entry[u"id"_s].toInt() == 3) {
            entry[u"threshold"_s]
                = QJsonObject{{u"id"_s, 10}, {u"availabilityCalendarId"_s, 3}, {u"hoursInWeekMax"_s, 30}};
            // Reading an element yields a copy, so the changed object has to be stored back.
            // Without this line the threshold would be lost.
            entries[i] = entry;
        }
    }
    return entries;
}

// Follows one pending change from the inbox to its decision: first what the entry alone can show,
// then the comparison with the loaded calendar, then an approval the server answers with null, and
// at last a denial.
TEST_F(ApprovalDetailsRoad, AnAvailabilityChangeIsComparedWithTheEntryInForceAndANullApprovalIsNotDone)
{
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/"_s,
        [](const testserver::Request &request) {
            // Entries come back for employee 77 and nobody else, so a model asking for the wrong
            // person would find nothing to compare with.
            return request.queryValue(u"employeeId") == u"77"_s ? testserver::Response::json(roadAvailabilityEntries())
                                                                : testserver::Response::json(QJsonArray());
        },
        testserver::TestServer::Access::Protected);
    const QJsonArray entries = roadAvailabilityEntries();
    // Picks the pending entry by its position. It has to be the one with id 3, since the threshold
    // above and the approve and deny paths below all count on that id.
    const auto pending = json::decode<AvailabilityEntryDTO>(QJsonDocument(entries[2].toObject()).toJson());
    const auto clients = app.graph->registry().resolve<ClientCacheLayerProtocol>();
    auto employeesLoad = clients->loadScheduleEmployees(RefreshPolicy::reload);
    const auto employees = await(std::move(employeesLoad));

    ApprovalVxqAvailabilityDetailsViewModel details(pending, employees, availabilityDeps());
    QAbstractItemModelTester days(details.days(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester thresholds(details.thresholds(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(details.fullName(), u"Ann Ng"_s);
    EXPECT_EQ(details.effectiveDate(), u"Mon, 7/15/24"_s);
    EXPECT_EQ(details.createdDate(), u"Mon, 6/3/24"_s);
    EXPECT_EQ(details.reason(), u"School"_s);
    // Before the load there is nothing to compare the change with, so the days stay hidden.
    EXPECT_FALSE(details.isDaysViewShown());

    details.loadData();
    ASSERT_TRUE(settled(details.request()));
    ASSERT_TRUE(details.isInitialDataLoaded()) << details.request()->errorText().toStdString();
    EXPECT_EQ(sentTo("GET", u"/kv/rest/availability-calendar/"_s).back().queryValue(u"employeeId"), u"77"_s);
    // The end of the range appears only after loading. Until then the same text holds the start
    // date alone.
    EXPECT_EQ(details.effectiveDate(), u"Mon, 7/15/24 - Ongoing"_s);
    ASSERT_EQ(details.dayModels().size(), 7u);
    // Monday in force (from 7/8) is limited; the change makes it available all day.
    using Item = DayVxqAvailabilityCellViewModel::AvailabilityItem;
    // The current state comes before the requested one. The current item lists the hours on either
    // side of 9:00 AM to 5:00 PM; the requested item has no ranges because it covers the whole
    // day.
    EXPECT_EQ(details.dayModels()[0].items,
        (std::vector<Item>{{AvailabilityType::partially, AvailabilityState::current,
                               {u"12:00 AM - 9:00 AM"_s, u"5:00 PM - 12:00 AM"_s}},
            {AvailabilityType::available, AvailabilityState::request, {}}}));
    ASSERT_EQ(details.thresholdItems().size(), 4u);
    // The old value comes from the entry in force and the new one from the threshold set in
    // roadAvailabilityEntries: 32 hours now, 30 requested.
    EXPECT_EQ(details.thresholdItems()[1].maxOldText(), u"32"_s);
    EXPECT_EQ(details.thresholdItems()[1].maxNewText(), u"30"_s);

    // Answers with success and a JSON null, which is neither an error status nor an entry the
    // model could accept.
    server.addRoute(
        testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/approve"_s,
        [](const testserver::Request &) { return testserver::Response::rawJson("null"); },
        testserver::TestServer::Access::Protected);
    details.approveVxqAvailability();
    ASSERT_TRUE(settled(details.request()));
    // The approval did go out, so the quiet result below comes from how the answer was read and
    // not from a request that was never made.
    EXPECT_EQ(sentTo("POST", u"/kv/rest/availability-calendar/3/approve"_s).size(), 1u);
    // An answer without the entry is no approval, and no failure either: nothing is said and nothing closes.
    EXPECT_FALSE(details.request()->hasError()) << details.request()->errorText().toStdString();
    EXPECT_TRUE(navigation->steps.isEmpty()) << "an approval that was not taken closes nothing";

    details.denyVxqAvailability();
    EXPECT_EQ(navigation->steps, QStringList{u"denyAvailability(3,0)"_s});
    navigation->steps.clear();

    // The tablet flag is set in two places, on the navigation and on the reason model. The last
    // recorded step then reads dismissDetails(1) where the phone gives 0.
    navigation->pad = true;
    DenyVxqAvailabilityReasonViewModel deny(3, service(), true, decisionContext());
    EXPECT_TRUE(deny.isPad());
    deny.deny(u"Not \"now\"\nsorry"_s);
    ASSERT_TRUE(settled(deny.request()));
    const auto denials = sentTo("POST", u"/kv/rest/availability-calendar/3/deny"_s);
    ASSERT_EQ(denials.size(), 1u);
    // The body is a bare JSON string, not an object. Inside the raw literal the backslashes are
    // part of the expected bytes: the quotes and the line break must arrive escaped.
    EXPECT_EQ(denials[0].body, QByteArray(R"("Not \"now\"\nsorry")"));
    EXPECT_EQ(navigation->steps, (QStringList{u"reload"_s, u"dismissModal"_s, u"dismissDetails(1)"_s}))
        << deny.request()->errorText().toStdString();
}

// The model sends whatever reason it is given, the empty one as an empty JSON string (its screen asks for
// one first); a refused denial keeps the error, reloads nothing and closes nothing, on phone and tablet.
TEST_F(ApprovalDetailsRoad, AnAvailabilityDenialSendsItsReasonAsGivenAndARefusalClosesNothing)
{
    // The models and the server are used the same way on both passes. Steps and requests are
    // cleared at the start of each, because the counts below expect exactly one.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "tablet" : "phone");
        navigation->pad = pad;
        navigation->steps.clear();
        server.clearRequests();

        DenyVxqAvailabilityReasonViewModel empty(3, service(), pad, decisionContext());
        empty.deny(QString());
        ASSERT_TRUE(settled(empty.request()));
        const auto sent = sentTo("POST", u"/kv/rest/availability-calendar/3/deny"_s);
        ASSERT_EQ(sent.size(), 1u);
        // Two quote characters, an empty JSON string, and not a body of no bytes at all.
        EXPECT_EQ(sent[0].body, QByteArray(R"("")"));
        EXPECT_FALSE(empty.request()->hasError()) << empty.request()->errorText().toStdString();
        EXPECT_EQ(navigation->steps.count(u"reload"_s), 1) << navigation->steps.join(u", "_s).toStdString();
        // Emptied between the two denials, so that the check at the end sees only what the refused
        // one did.
        navigation->steps.clear();

        // The server's broken entry refuses the denial with a 500.
        DenyVxqAvailabilityReasonViewModel refused(4, service(), pad, decisionContext());
        refused.deny(u"Short-staffed"_s);
        ASSERT_TRUE(settled(refused.request()));
        EXPECT_EQ(sentTo("POST", u"/kv/rest/availability-calendar/4/deny"_s).size(), 1u);
        EXPECT_TRUE(refused.request()->hasError());
        EXPECT_TRUE(navigation->steps.isEmpty()) << navigation->steps.join(u", "_s).toStdString();
    }
}

// Ids travel from the trade into the model, out to the page as properties and back in as the
// argument of a decision. The test uses ids for which a single conversion to a double on that way
// would show.
TEST_F(ApprovalDetailsRoad, IdsPastTheDoublesRangeReachThePagesAsTextAndComeBackWhole)
{
    // Past 2^53: a JavaScript number would have turned each into its even neighbour.
    constexpr std::int64_t bigTrade = 9007199254740993;
    // Both ids are odd, and above 2^53 a double holds only even whole numbers: 9007199254740993
    // would become 9007199254740992, and 9007199254740995 would become 9007199254740996.
    constexpr std::int64_t bigEmployee = 9007199254740995;
    // Reads through the meta-object system, as a page's binding does, and checks the type as well
    // as the text. A numeric property would reach JavaScript as a double.
    const auto propertyText = [](const QObject &model, const char *name) {
        const QVariant value = model.property(name);
        EXPECT_EQ(value.typeId(), QMetaType::QString) << name << " is never a number";
        return value.toString();
    };

    ApprovalTradeDTO swapTrade = fixtureTrade(881);
    swapTrade.tradeId = bigTrade;
    ASSERT_TRUE(swapTrade.swapShift);
    // The acceptor of a swap is whoever released the shift offered in return, so this field is the
    // one that surfaces as the swap's employee.
    swapTrade.swapShift->releasedById = bigEmployee;
    const ApprovalSwapDetailsViewModel swap(swapTrade, {}, tradeDeps());
    EXPECT_EQ(propertyText(swap, "tradeId"), u"9007199254740993"_s);
    EXPECT_EQ(propertyText(swap, "employeeId"), u"9007199254740995"_s);

    const QJsonArray entries = roadAvailabilityEntries();
    auto change = json::decode<AvailabilityEntryDTO>(QJsonDocument(entries[2].toObject()).toJson());
    change.id = bigTrade;
    const ApprovalVxqAvailabilityDetailsViewModel availability(change, {}, availabilityDeps());
    EXPECT_EQ(propertyText(availability, "availabilityId"), u"9007199254740993"_s);

    // The release's pick-up section hands its employee back to the decision it offers.
    ApprovalTradeDTO releaseTrade = fixtureTrade(882);
    releaseTrade.tradeId = bigTrade;
    ASSERT_TRUE(releaseTrade.pickups && !releaseTrade.pickups->empty());
    releaseTrade.pickups->front().employeeId = bigEmployee;
    ApprovalReleaseDetailsViewModel release(releaseTrade, {}, tradeDeps());
    EXPECT_EQ(propertyText(release, "tradeId"), u"9007199254740993"_s);
    QAbstractItemModel *sections = release.pickupSections();
    // The role is looked up by name, as a delegate would do. The variant has to stay alive,
    // because the next read goes straight into the value it holds.
    const QVariant row = sections->data(sections->index(0, 0), sections->roleNames().key("row"));
    const QMetaObject &meta = ApprovalPickupDetailsSectionViewModel::staticMetaObject;
    const QVariant employee = meta.property(meta.indexOfProperty("employeeId")).readOnGadget(row.constData());
    ASSERT_EQ(employee.typeId(), QMetaType::QString);
    ASSERT_EQ(employee.toString(), u"9007199254740995"_s);

    // Text that is no id decides nothing.
    for (const QString &foreign : {u""_s, u"abc"_s, u"9007199254740995.0"_s, u"9.007199254740995e15"_s}) {
        release.denyPickup(foreign);
        release.approvePickup(foreign);
    }
    EXPECT_TRUE(navigation->steps.isEmpty()) << navigation->steps.join(u", ").toStdString();
    // The denials would have left a step and the approvals a running request, so the two checks
    // together cover both decisions.
    EXPECT_FALSE(release.request()->isBusy());

    // The text read from the row is handed straight back, which closes the circle: both numbers in
    // the recorded step must match the original ids digit for digit.
    release.denyPickup(employee.toString());
    EXPECT_EQ(navigation->steps, QStringList{u"deny(9007199254740993,9007199254740995)"_s});
    // The server knows no such trade and refuses; what matters is that the decision named both ids whole.
    release.approvePickup(employee.toString());
    ASSERT_TRUE(settled(release.request()));
    const auto approvals = sentTo("POST", u"/kv/rest/new/trades/9007199254740993/approve"_s);
    ASSERT_EQ(approvals.size(), 1u);
    // Read as a 64-bit integer and not as a double, since the check itself would otherwise round
    // the id.
    EXPECT_EQ(bodyOf(approvals[0]).value(u"employeeId"_s).toInteger(), bigEmployee);
}

// Calls the service directly, without the screen models, so that the server's own rules are tested
// and not the checks the models make before sending.
TEST_F(ApprovalDetailsRoad, TheServerRefusesADecisionWithoutTheManagersRightOrForSomeoneElse)
{
    // Ends the manager's session from SetUp. The same server keeps running, and the app is
    // launched again under another name for an ordinary employee.
    app.shutDown();
    ASSERT_TRUE(app.launch(server, u"approvaldetails-employee"_s));
    ASSERT_TRUE(app.signIn(u"omar.idle"_s, u"Quay-1981"_s));
    // Made after the new sign-in, because it takes the network and session of the current graph.
    // The same step is repeated below when the manager returns.
    auto service = std::make_shared<ApprovalDetailsService>(app.graph->network(), app.graph->session());
    // Waits for the task and turns an exception of whatever kind into true. It tells that a call
    // was refused but not why, so each call below is built to break one rule.
    auto refused = [](QCoro::Task<void> task) {
        try {
            await(std::move(task));
        } catch (...) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused(service->approveTrade(882, 84, QString()))) << "an employee may not decide";
    app.shutDown();
    ASSERT_TRUE(app.launch(server, u"approvaldetails-manager"_s));
    ASSERT_TRUE(app.signIn(roadManager, roadPassword));
    service = std::make_shared<ApprovalDetailsService>(app.graph->network(), app.graph->session());
    // Employee 81 is the swap's initiator. The next call likewise names 77, who released the shift
    // and cannot also be the one who takes it.
    EXPECT_TRUE(refused(service->approveTrade(881, 81, QString()))) << "only the swap's acceptor";
    EXPECT_TRUE(refused(service->approveTrade(882, 77, QString()))) << "only someone who picked the shift up";
    EXPECT_TRUE(refused(service->denyTrade(882, 83, QString()))) << "a denial needs a reason";
    EXPECT_TRUE(refused(service->approveTrade(999, 83, QString())));
    // The counterpart to the refusals: the same manager and service, now with a valid pair,
    // succeed. That rules out a lost session or a dead server as the reason for the others.
    EXPECT_FALSE(refused(service->approveTrade(882, 83, QString())));
}

/** The demo store: its manager's decisions are kept and change the employees' schedules. */
class ApprovalDetailsDemoRoad : public testing::Test {
protected:
    // The demo routes come after the default ones and bring the state that the tests read back
    // through DemoState. Here requests are not cleared, since this fixture checks schedules and
    // not traffic.
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"approvaldetails-demo"_s));
        ASSERT_TRUE(app.signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    }

    void TearDown() override { app.shutDown(); }

    // Looks the trade up in the server's own records, not over HTTP. A decided trade leaves those
    // records and would make this throw, so trades have to be fetched before they are approved.
    [[nodiscard]] ApprovalTradeDTO demoTrade(std::int64_t tradeId)
    {
        for (const QJsonValue &trade : testserver::DemoState::of(server)->records(u"approvals/trades"_s))
            if (trade[u"tradeId"_s].toInteger() == tradeId)
                return json::decode<ApprovalTradeDTO>(QJsonDocument(trade.toObject()).toJson());
        throw std::invalid_argument("no such demo trade");
    }

    /** The ids of an employee's posted shifts in the days around a trade's shift, as their schedule loads them. */
    [[nodiscard]] std::set<std::int64_t> postedShiftIds(std::int64_t employeeId, const QString &shiftDate) const
    {
        // Uses the client's zone from the signed-in session both to read the date and to step the
        // days, so that the window lies on the store's days.
        const QString zone = app.graph->registry().resolve<AuthorizationProtocol>()->clientTimeZoneName();
        const auto day = dateFormatter(u"M/d/yyyy"_s, zone).date(shiftDate);
        const Calendar calendar = clientCalendar(zone);
        const auto shifts = app.graph->registry().resolve<ShiftsCacheLayerProtocol>();
        // Reload is needed because the method is called before and after an approval: a cached
        // schedule would still show the old owner. The window runs from one day before the shift's
        // date to one day after it.
        auto load = shifts->loadEmployeeSchedule(employeeId, RefreshPolicy::reload,
            calendar.adding(CalendarComponent::day, -1, *day), calendar.adding(CalendarComponent::day, 1, *day), zone);
        std::set<std::int64_t> ids;
        for (const auto &shift : await(std::move(load)))
            ids.insert(shift->shiftID);
        return ids;
    }

    testserver::TestServer server;
    LaunchedGraph app;
};

// Approves a release and then a swap, and after each reads the schedules as the employees would
// load them. The proof is the shift changing hands, not the answer to the approval.
TEST_F(ApprovalDetailsDemoRoad, ApprovedTradesHandTheShiftsOverInTheEmployeesSchedules)
{
    const auto service = std::make_shared<ApprovalDetailsService>(app.graph->network(), app.graph->session());
    const ApprovalTradeDTO release = demoTrade(9501);
    const ApprovalTradeDTO swap = demoTrade(9502);
    ASSERT_TRUE(swap.swapShift);
    // The starting point: employee 502 holds the shift now. Without this check, its absence after
    // the approval would prove nothing.
    ASSERT_TRUE(postedShiftIds(502, release.shiftDate).contains(release.shiftId));

    // A refusal arrives as an exception, which would end the test here, so no separate check of
    // the outcome is needed.
    await(service->approveTrade(9501, 503, QString()));
    EXPECT_FALSE(postedShiftIds(502, release.shiftDate).contains(release.shiftId)) << "Eric's shift went";
    EXPECT_TRUE(postedShiftIds(503, release.shiftDate).contains(release.shiftId)) << "to Priya, who picked it up";

    await(service->approveTrade(9502, swap.swapShift->releasedById, QString()));
    // A swap moves two shifts. The one he gave up must be gone on its own date, and the one he
    // received must be there on the other date, so each check uses the date of its own shift.
    EXPECT_FALSE(postedShiftIds(502, swap.shiftDate).contains(swap.shiftId));
    EXPECT_TRUE(postedShiftIds(502, swap.swapShift->shiftDate).contains(swap.swapShift->shiftId))
        << "Eric works the shift he asked for";
    // Deciding a trade also takes it off the waiting list. Both are decided by now, so nothing is
    // left.
    EXPECT_TRUE(testserver::DemoState::of(server)->records(u"approvals/trades"_s).isEmpty());
}

} // namespace
} // namespace kv::test
