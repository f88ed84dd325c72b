/*
 * Tests the swap of a shift with a coworker's, from the list of candidates to the request with its
 * reason, in the new and the classic design, and the overlap banner that swaps share with
 * pick-ups. Models are made directly or through TradeFlowFactory, and TradeFlows links one step to
 * the next by way of hooks. A test starts a model's work, settles it and then reads the model's
 * texts, the requests the server received and the actions in sent. Estimates and overlap checks
 * run beside the main load, so they need a wait of their own.
 */
#include "tradestestsupport.h"

#include "trades/swapviewmodels.h"
#include "trades/tradeflowfactory.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"

#include "services/estimatedearingsservice.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTest>

#include <chrono>

namespace kv::test {
namespace {

using SwapReason = MyScheduleSwapWithReasonViewModel::Reason;

class SwapFlowTest : public TradesFixture {
protected:
    // Builds the request step with Ann's shift on one side and, on the other, a six-hour shift
    // from 8:00 AM on the same day. theirShift changes only the id, which is enough to make the
    // server refuse the swap.
    std::unique_ptr<MyScheduleSwapWithReasonViewModel> reasonModel(
        bool newDesign = true, std::int64_t theirShift = 5002)
    {
        return std::make_unique<MyScheduleSwapWithReasonViewModel>(
            MyScheduleSwapWithReasonViewModel::Info{
                annsShift(), scheduleShift(theirShift, u"2026-03-09"_qs, u"08:00"_qs, 360), u"Rita Ranges"_qs},
            MyScheduleSwapWithReasonViewModel::Dependencies{auth, requests, store, newDesign});
    }
};

// One path through the reason sheet. sentReason is read only when sends is true, since otherwise
// there is no request to compare it with.
struct SwapReasonCase {
    const char *name;
    std::vector<SwapReason> picks; ///< chosen in order
    QString otherText;
    bool cancelSheet;
    bool sends;
    QString sentReason;
};

class SwapReasons : public SwapFlowTest, public testing::WithParamInterface<SwapReasonCase> {};

TEST_P(SwapReasons, SendTheChosenTextAndRequireOneForOther)
{
    const SwapReasonCase &c = GetParam();
    auto model = reasonModel();
    // The order matters: picking Sick and then Other gives the model an earlier reason to fall
    // back to.
    for (const SwapReason r : c.picks)
        model->setSelectedReason(r);
    model->setOtherReason(c.otherText);
    // Cancelling the sheet drops Other and returns to the reason before it, so "other_cancelled"
    // sends "Sick".
    if (c.cancelSheet)
        model->revertReason();
    EXPECT_EQ(model->canSend(), c.sends);
    // performSwap is called even when canSend is false, to show that it refuses by itself and does
    // not rely on a disabled button.
    EXPECT_EQ(succeeds(*model, [&model] { return model->performSwap(); }), c.sends);
    const auto received = tradeRequests();
    // A refusal must come before the network: with nothing to send the server sees no request.
    ASSERT_EQ(received.size(), c.sends ? 1 : 0);
    if (!c.sends)
        return;
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, u"/kv/rest/shifts/5001/swap");
    EXPECT_EQ(received[0].queryValue(u"swapShiftId"), u"5002"_qs);
    // The server's decoded value is compared, so the & in "Wedding & party" has to be escaped on
    // the way out; unescaped it would end the parameter after "Wedding ".
    EXPECT_EQ(received[0].queryValue(u"reason"), c.sentReason);
}

// "untouched" shows that a reason is preselected. A pasted text of 300 characters is cut to its
// first 128 and still sent, not refused.
INSTANTIATE_TEST_SUITE_P(Reasons, SwapReasons,
    testing::Values(SwapReasonCase{"untouched", {}, {}, false, true, u"Personal"_qs},
        SwapReasonCase{"another_job", {SwapReason::AnotherJob}, {}, false, true, u"Working at Another Job"_qs},
        SwapReasonCase{"other_typed", {SwapReason::Sick, SwapReason::Other}, u"Wedding & party"_qs, false, true,
            u"Wedding & party"_qs},
        SwapReasonCase{"other_cancelled", {SwapReason::Sick, SwapReason::Other}, {}, true, true, u"Sick"_qs},
        SwapReasonCase{"other_empty", {SwapReason::Other}, {}, false, false, {}},
        SwapReasonCase{"other_pasted_300", {SwapReason::Other}, QString(300, u'y'), false, true, QString(128, u'y')}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SwapFlowTest, SuccessReloadsOnEveryDeviceInBothDesigns)
{
    for (const bool newDesign : {true, false}) {
        // Both rounds share the fixture, so the first design's action must go before the second's
        // are counted.
        sent.clear();
        auto model = reasonModel(newDesign);
        EXPECT_TRUE(succeeds(*model, [&model] { return model->performSwap(); }));
        ASSERT_EQ(sent.size(), 1u);
        if (newDesign) {
            // The new design names the one shift to reload, the user's own 5001; the classic one
            // asks for the whole list.
            EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadShift);
            EXPECT_EQ(sent[0].shift->shiftID, 5001);
        } else {
            EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadData);
            EXPECT_TRUE(sent[0].flag);
        }
    }
}

TEST_F(SwapFlowTest, RefusedSwapShowsTheAlertAndKeepsTheReason)
{
    // 5005 is Ann's own: the server wants a coworker's shift.
    auto model = reasonModel(true, 5005);
    // A reason other than the preselected one, so that the check after the failure can tell a kept
    // choice from a reset one.
    model->setSelectedReason(SwapReason::OutOfTown);
    EXPECT_FALSE(succeeds(*model, [&model] { return model->performSwap(); }));
    EXPECT_TRUE(alertMessage(*model).contains(u"Swap with a coworker's shift")) << alertMessage(*model).toStdString();
    EXPECT_EQ(model->selectedReason(), SwapReason::OutOfTown);
    // The schedule has not changed, so nothing may be told to reload.
    EXPECT_TRUE(sent.empty());
}

TEST_F(SwapFlowTest, TheClassicTypedReasonGoesAsTypedAnEmptyOneToo)
{
    auto model = reasonModel(false);
    model->setSelectedReason(SwapReason::Other);
    // The new design blocks Other without a text, as "other_empty" shows; the classic one lets it
    // through.
    EXPECT_TRUE(model->canSend());
    EXPECT_TRUE(succeeds(*model, [&model] { return model->performSwap(); }));
    const auto received = tradeRequests();
    ASSERT_EQ(received.size(), 1u);
    // A null QString equals an empty one, so this checks that the reason is empty, not whether the
    // parameter was in the query.
    EXPECT_EQ(received[0].queryValue(u"reason"), QString());
}

TEST_F(SwapFlowTest, TheClassicTitleSaysTodayOnTheStoresDayOfTheShift)
{
    // Late on the Monday at the store, already Tuesday in UTC.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(auth->zone, 2026, 3, 9, 23)));
    MyScheduleSwapWithViewModel model(
        annsShift(), MyScheduleSwapWithViewModel::Dependencies{auth, requests, store, {}, {}, {{1, u"Morning"_qs}}});
    // 11:00 PM on Monday the 9th at the store is the 10th in UTC. "Today" appears only if the day
    // is taken in the store's zone.
    EXPECT_EQ(model.navigationTitle(), u"Mon, Mar 9 - Morning - Today"_qs);
}

TEST_F(SwapFlowTest, CandidatesLoadOnceInStartOrderWithTheirOwners)
{
    // The store knows the first candidate's job and its place; the second's is not among its jobs.
    auto grill = std::make_shared<JobDTO>();
    grill->jobID = 8;
    grill->name = u"Grill"_qs;
    auto patio = std::make_shared<JobLocationDTO>();
    patio->locationID = 21;
    patio->name = u"Patio"_qs;
    grill->locationListDTO.push_back(patio);
    // Day part 1 is the store's morning; the second candidate's day part 3 is not among the store's.
    MyScheduleSwapWithViewModel model(annsShift(),
        MyScheduleSwapWithViewModel::Dependencies{auth, requests, store, {{83, u"Rita Ranges"_qs}}, {grill},
            {{1, u"Morning"_qs}, {2, u"Evening"_qs}}, u"Kitchen"_qs});
    // Attached before the load, so that it sees the rows arrive; in Fatal mode a model that breaks
    // the rules of item models ends the test at once.
    const QAbstractItemModelTester tester(
        model.candidatesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The result tells whether a load was started, not whether it succeeded: true here, then false
    // while it runs and false again once the rows are in.
    ASSERT_TRUE(model.fetchData());
    EXPECT_FALSE(model.fetchData()) << "one load at a time";
    settle(model);
    EXPECT_FALSE(model.fetchData()) << "loaded once";
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/shifts/5001/possible-swaps"_qs), 1);
    // A reference into the model, taken only after the load has settled.
    const auto &rows = model.candidates();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].shiftId, 5002);
    EXPECT_EQ(rows[0].owner, u"Rita Ranges");
    EXPECT_EQ(rows[0].time, u"8:00 AM");
    EXPECT_EQ(rows[1].shiftId, 5007);
    // The page reads the id as its text, which a JavaScript number cannot round.
    const QMetaObject &row = SwapCandidateRow::staticMetaObject;
    // Reads the property through the meta-object, as QML does, and so sees the text form and not
    // the 64-bit member.
    EXPECT_EQ(row.property(row.indexOfProperty("shiftId")).readOnGadget(&rows[0]), QVariant(u"5002"_qs));
    EXPECT_FALSE(rows[0].day.isEmpty());
    EXPECT_TRUE(rows[0].firstOfDay) << "the first row carries its day's header";
    // A row carries the day's header exactly when its day differs from that of the row before it.
    EXPECT_EQ(rows[1].firstOfDay, rows[1].day != rows[0].day);
    EXPECT_EQ(rows[0].jobLine, u"Grill \u2022 Patio"_qs);
    // A job the store doesn't know still gets a line, under the substitute "No Name".
    EXPECT_EQ(rows[1].jobLine, u"No Name"_qs);
    // The classic lines name the user's schedule, then the job and its place.
    EXPECT_EQ(rows[0].jobInfo, u"Kitchen | Grill | Patio"_qs);
    EXPECT_TRUE(rows[1].jobInfo.startsWith(u"Kitchen | No Name"_qs)) << rows[1].jobInfo.toStdString();
    EXPECT_TRUE(model.myShiftJobInfo().startsWith(u"Kitchen | "_qs)) << model.myShiftJobInfo().toStdString();
    EXPECT_EQ(rows[0].earnings, QString()) << "a store that shows no costs shows no estimate";
    EXPECT_EQ(model.myShiftDay(), u"Mon, Mar 9"_qs) << "the user's own card leads with its day";
    // The classic bar names the shift's day and day part; each row's square its day part, blank when unknown.
    EXPECT_EQ(model.navigationTitle(), u"Mon, Mar 9 - Morning"_qs);
    EXPECT_EQ(model.myShiftDayPart(), u"Morning"_qs);
    EXPECT_EQ(rows[0].dayPart, u"Morning"_qs);
    EXPECT_EQ(rows[1].dayPart, QString());

    std::vector<std::int64_t> chosen;
    QObject::connect(&model, &MyScheduleSwapWithViewModel::candidateChosen,
        [&chosen](const ShiftDTOPtr &shift) { chosen.push_back(shift->shiftID); });
    // Row 1 exists and gives its shift, 5007. Row 7 is past the two rows and must be ignored
    // without a signal, hence the single entry expected below.
    model.choose(1);
    model.choose(7);
    EXPECT_EQ(chosen, std::vector<std::int64_t>{5007});
}

/** Prices the user's shift at once and the candidates after a while, each as the server would. */
class SlowEarnings final : public EstimatedEaringsServiceProtocol {
public:
    // Used for the user's own shift. It finishes without waiting, so the $31 (3100 cents) is there
    // by the time the list is.
    QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr> shifts) override
    {
        for (const ShiftDTOPtr &shift : shifts)
            shift->totalCost = 3100;
        co_return;
    }
    QCoro::Task<void> updateWithCost(ShiftDTOPtr, std::vector<ShiftDTOPtr> swaps) override
    {
        // Counted before the wait, so a pricing whose screen closes meanwhile is counted as well.
        ++candidatePricings;
        // The pause leaves the test time to see the rows with the server's own estimate before the
        // new one replaces it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        for (const ShiftDTOPtr &swap : swaps)
            swap->totalCost = 4200;
    }
    // The remaining overloads exist only to complete the interface and change no shift.
    QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(OlderShiftPtr, std::vector<OlderShiftPtr>) override { co_return; }

    int candidatePricings = 0;
};

// The list shows as it loads; the estimates follow, the user's shift's before the list, the candidates'
// in one replacement of the rows. A screen closed meanwhile gets nothing.
TEST_F(SwapFlowTest, CandidatesShowAtOnceAndTheirEstimatesFollow)
{
    // Must be set before the load: in the test above, without it, the rows have no estimate.
    auth->showsCosts = true;
    const auto earnings = std::make_shared<SlowEarnings>();
    const ShiftDTOPtr own = annsShift();
    const TradeFlowFactory factory({auth, requests, store, nullptr, nullptr, earnings});
    auto flow = factory.swapFlow(own, {{83, u"Rita Ranges"_qs}}, true, {}, {}, u"Kitchen"_qs);
    // flow owns the model and has to outlive this reference. The cast is needed because a flow
    // holds its model by a base type.
    auto &model = static_cast<MyScheduleSwapWithViewModel &>(*flow.model);
    // Taken before any pricing, to compare with the same text once all the estimates are in.
    const QString summary = model.myShiftStickyHeaderDescription();
    ASSERT_TRUE(model.fetchData());
    settle(model);
    EXPECT_EQ(model.myShiftEarnings(), u"My Estimated Earnings: $31 + tips"_qs);
    EXPECT_TRUE(model.myShiftJobInfo().startsWith(u"Kitchen | "_qs) && model.myShiftJobInfo().contains(u"31"_qs))
        << model.myShiftJobInfo().toStdString();
    // The estimate of $31 is shown, yet the caller's object still has no cost: the pricing must
    // work on a copy, or the schedule would change behind its own back.
    EXPECT_EQ(own->totalCost, 0) << "the day's own record is not priced";
    ASSERT_EQ(model.candidates().size(), 2u);
    EXPECT_EQ(model.candidates()[0].earnings, u"My Estimated Earnings: $90 + tips"_qs) << "as the server sent it";
    // settle returned while the pricing was still in its pause, so the change to $42 (4200 cents)
    // has to be waited for.
    ASSERT_TRUE(spinUntil([&] { return model.candidates()[0].earnings.contains(u"$42"_qs); }));
    // Read without another wait: if the rows were replaced one by one, the second could still show
    // its old amount here.
    EXPECT_EQ(model.candidates()[1].earnings, u"My Estimated Earnings: $42 + tips"_qs);
    EXPECT_EQ(earnings->candidatePricings, 1);
    EXPECT_EQ(model.myShiftStickyHeaderDescription(), summary) << "the summary stays as it was made";
    EXPECT_EQ(summary.count(u" \u00B7 "_qs), 2) << summary.toStdString() << ": day, times and job, no place";

    auto closed = factory.swapFlow(annsShift(), {}, true);
    auto *gone = static_cast<MyScheduleSwapWithViewModel *>(closed.model.get());
    ASSERT_TRUE(gone->fetchData());
    // Waits for the list only. The pricing is then still in its 200 ms pause, which is the moment
    // the model has to be destroyed in.
    settle(*gone);
    closed.model.reset();
    // Twice the length of the pause, so the pricing resumes and ends while its screen is gone;
    // touching the destroyed model would show up here.
    QTest::qWait(400);
    // One pricing for each of the two flows; the closed screen's had started before it went.
    EXPECT_EQ(earnings->candidatePricings, 2);
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

/** What a followed flow asked: its closes and successes, and the last step it handed on. */
class RecordingFlowHooks final : public MyScheduleTradeFlowsProtocol::Hooks {
public:
    void closed() override { ++closes; }
    void succeeded() override { ++successes; }
    // Takes the flow over by move, which keeps the next step's model alive for as long as the
    // hooks hold it.
    void next(MyScheduleTradeFlowsProtocol::Flow flow) override { handedOn = std::move(flow); }

    int closes = 0;
    int successes = 0;
    // Empty until a step is handed on; a later step replaces and destroys the earlier one.
    std::optional<MyScheduleTradeFlowsProtocol::Flow> handedOn;
};

// What the schedule's coordinator is told by a flow it presents.
TEST_F(SwapFlowTest, FollowedFlowsAskToCloseAndHandTheChosenCandidateToTheRequestStep)
{
    TradeFlows flows(TradeFlowFactory({auth, requests, store, nullptr, nullptr}));
    auto candidates
        = flows.swapFlow(annsShift(), {{83, u"Rita Ranges"_qs}}, false, {}, {{1, u"Morning"_qs}}, u"Kitchen"_qs);
    ASSERT_EQ(candidates.page.fileName(), u"MyScheduleSwapWithView.qml") << "the classic design's own screens";
    const auto hooks = std::make_shared<RecordingFlowHooks>();
    // References into the hooks, so the checks below read the current counts and not copies from
    // this point.
    const int &closed = hooks->closes;
    const int &succeeded = hooks->successes;
    std::optional<MyScheduleTradeFlowsProtocol::Flow> &next = hooks->handedOn;
    QObject context;
    flows.follow(candidates.model.get(), &context, hooks);

    auto &list = static_cast<MyScheduleSwapWithViewModel &>(*candidates.model);
    list.load();
    settle(list);
    // close only asks: the model stays usable, and the test goes on to choose a candidate from it.
    list.close();
    EXPECT_EQ(closed, 1);
    list.choose(0);
    // Asserted because the next lines use the flow. It was handed on during choose itself, with no
    // wait between.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page.fileName(), u"MyScheduleSwapWithReasonView.qml");
    auto &request = static_cast<MyScheduleSwapWithReasonViewModel &>(*next->model);
    EXPECT_EQ(request.swappingWithName(), u"Rita Ranges");
    // The request step's rows keep the day parts the candidates showed.
    EXPECT_EQ(request.myShiftDayPart(), u"Morning"_qs);
    // Compared with the list's own values and not with fixed texts, so the two steps are held to
    // the same wording.
    EXPECT_EQ(request.swapShiftDayPart(), list.candidates().front().dayPart);
    // And their job lines, under the user's schedule.
    EXPECT_EQ(request.myShiftJobInfo(), list.myShiftJobInfo());
    EXPECT_EQ(request.swapShiftJobInfo(), list.candidates().front().jobInfo);
    EXPECT_TRUE(request.swapShiftJobInfo().startsWith(u"Kitchen | "_qs)) << request.swapShiftJobInfo().toStdString();

    // The request step is followed in its own right, with the same hooks, so its success lands in
    // the counts read here.
    flows.follow(&request, &context, hooks);
    EXPECT_TRUE(succeeds(request, [&request] { return request.performSwap(); }));
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadData) << "the classic design reloads the list";
}

} // namespace
} // namespace kv::test

namespace kv::test {
namespace {

// The banner over a swap's or a pick-up's reason: the shift taken against the user's shifts of its day
// as the server has them (Ann works 5001, 9:00 AM - 5:00 PM, on the day asked).
TEST_F(SwapFlowTest, OverlapBannerNamesWhereTheTakenShiftMeetsAnotherOfTheUsers)
{
    auth->user = 77;
    // The last argument is the service behind the overlap check; the factory named offline further
    // down is built without it.
    const TradeFlowFactory factory({auth, requests, store, nullptr, nullptr, nullptr, overlapsService()});
    const auto ritas = scheduleShift(5002, u"2026-03-09"_qs, u"08:00"_qs, 360); // 8:00 AM - 2:00 PM
    // The shift given away and the banner expected for it; an empty text means no banner.
    struct Case {
        const char *name;
        ShiftDTOPtr given;
        QString swapBanner;
    };
    // The shift given away no longer counts against the one taken. Giving away 5001 leaves nothing
    // to meet on that day. Giving away 5005, on the 11th, leaves 5001 in place: the taken shift
    // runs from 8:00 AM to 2:00 PM and 5001 from 9:00 AM to 5:00 PM, so they share the later
    // start, 9:00 AM, to the earlier end, 2:00 PM.
    for (const auto &c : {Case{"the_overlapping_shift_given_away", annsShift(), {}},
             Case{"a_shift_of_another_day_given_away", scheduleShift(5005, u"2026-03-11"_qs, u"14:00"_qs, 420),
                 u"This shift overlaps from 9:00 AM to 2:00 PM"_qs}}) {
        SCOPED_TRACE(c.name);
        const auto swap = factory.swapReasonFlow(c.given, ritas, u"Rita Ranges"_qs, false);
        settleOverlap(*swap.model);
        EXPECT_EQ(swap.model->overlapText(), c.swapBanner);
        EXPECT_FALSE(swap.model->hasError());
    }
    // A pick-up gives nothing away: the user's own shift of that day counts.
    const auto pickup = factory.pickupFlow(scheduleShift(5004, u"2026-03-09"_qs, u"16:00"_qs, 240, true), {}, true);
    settleOverlap(*pickup.model);
    EXPECT_EQ(pickup.model->overlapText(), u"This shift overlaps from 4:00 PM to 5:00 PM");

    // Without the server's day there is nothing to tell the shift against: no banner, nothing asked.
    const auto before = harness.requestsTo(u"/kv/rest/shifts/posted"_qs);
    const TradeFlowFactory offline({auth, requests, store, nullptr, nullptr});
    const auto bare = offline.pickupFlow(scheduleShift(5004, u"2026-03-09"_qs, u"16:00"_qs, 240, true), {}, true);
    EXPECT_FALSE(bare.model->overlapCheck().isBusy());
    EXPECT_TRUE(bare.model->overlapText().isEmpty());
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/shifts/posted"_qs), before);
}

// A day the server cannot give: the swap's reason screen shows no banner and says nothing (the swap
// stays possible); the pick-up's says it through its alert. Neither holds the request.
TEST_F(SwapFlowTest, OverlapCheckThatFailsIsQuietForASwapAndShownForAPickUp)
{
    auth->user = 77;
    // The route must fail before the flows are made, since each starts its check without being
    // asked.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_qs,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_qs, u"Down"_qs); },
        testserver::TestServer::Access::Protected);
    const TradeFlowFactory factory({auth, requests, store, nullptr, nullptr, nullptr, overlapsService()});
    const auto swap = factory.swapReasonFlow(
        annsShift(), scheduleShift(5002, u"2026-03-09"_qs, u"08:00"_qs, 360), u"Rita Ranges"_qs, true);
    // Has to be read before settleOverlap, while the check may still be running; afterwards it
    // would say nothing about holding the swap.
    EXPECT_FALSE(swap.model->isBusy()) << "the check does not hold the swap";
    settleOverlap(*swap.model);
    EXPECT_FALSE(swap.model->hasError());
    EXPECT_EQ(alertMessage(*swap.model), QString());
    EXPECT_TRUE(swap.model->overlapText().isEmpty());

    // 4:00 PM to 6:00 PM would meet Ann's shift until 5:00 PM, so the empty banner at the end
    // comes from the failed check and not from a lack of overlap.
    const auto pickup = factory.pickupFlow(scheduleShift(5003, u"2026-03-09"_qs, u"16:00"_qs, 120), u"Rita"_qs, true);
    EXPECT_FALSE(pickup.model->isBusy());
    settleOverlap(*pickup.model);
    // A pick-up reports the failed check to the user, unlike the swap above, but still doesn't
    // make up a banner.
    EXPECT_TRUE(pickup.model->hasError());
    EXPECT_TRUE(alertMessage(*pickup.model).startsWith(u"Error: ")) << alertMessage(*pickup.model).toStdString();
    EXPECT_TRUE(pickup.model->overlapText().isEmpty());
}

} // namespace
} // namespace kv::test
