/*
 * Drives the view models behind the schedule's trade cards with no screen: withdrawing a release,
 * pick-up or swap, picking up, and accepting or denying a swap. A model is built from a hand-made
 * shift and the fixture's request object and store, then one action is called. The action's bool
 * tells at once whether a request went out; the outcome arrives through the event loop, so the
 * tests wait for the model to stop being busy before reading it. They then compare what the
 * loopback server received, what the store posted into `sent`, and the model's error and alert.
 * Two tables of cases cover accepted and refused requests, and plain tests cover calls that send
 * nothing.
 */
#include "tradestestsupport.h"

#include "trades/tradecardviewmodels.h"

namespace kv::test {
namespace {

// The helpers are public because the case tables' lambdas stand outside the class and call deps()
// through a reference; the fixture's own members are protected and out of their reach.
class TradeCardsTest : public TradesFixture {
public:
    // Shares the fixture's request object and store, so a model's request lands in harness.server
    // and its reload lands in `sent`.
    [[nodiscard]] TradeCardDependencies deps() const { return {requests, store}; }

    /** Ann's shift asked for by Rita's 5002 through trade 902, as the trade mapper attaches it. */
    static ShiftDTOPtr annsShiftAskedFor(bool withTarget = true)
    {
        auto own = annsShift();
        ShiftTradeDTO trade;
        trade.type = ShiftTradeType::swapAcceptor;
        // The source names shift 5002, where the trade was started. The acceptor model compares it
        // with the coworker's shift, so it has to agree with ritasShift().
        trade.source = tradeSource(902, 83, 5002);
        // The trade id to accept is read from the target. Without one the source still matches,
        // but there is no id to send.
        if (withTarget)
            trade.target = tradeTarget(902, 5001, 77, ShiftTradeTargetDTO::TradeType::swap);
        own->trades.push_back(trade);
        return own;
    }

    // 360 minutes from 8:00 end at 14:00.
    [[nodiscard]] static ShiftDTOPtr ritasShift() { return scheduleShift(5002, u"2026-03-09"_qs, u"08:00"_qs, 360); }
};

// One accepted request: how to start it, and what the server and the store must have seen
// afterwards. The row holds a function and not a model, because a model needs the running test's
// server and store.
struct CardCase {
    const char *name;
    std::function<bool(TradeCardsTest &)> act; ///< starts the request on a kept model
    QByteArray method;
    QString path;
    // Null leaves the body unchecked. A single space is not null, so that case is still compared.
    QString reason; ///< the body's reason, when the request has one
    MyScheduleAction::Kind reload;
};

// Keeps the models its rows build, since a request is still under way when the row's lambda
// returns.
class TradeCardRequests : public TradeCardsTest, public testing::WithParamInterface<CardCase> {
public:
    // The models live as long as the test.
    std::vector<std::unique_ptr<TradeFlowModel>> models;
    template <class T> T &keep(std::unique_ptr<T> model)
    {
        // Taken before the move: the pointer changes hands but the model stays where it is, so the
        // reference remains good and the action can be called on the concrete type.
        T &out = *model;
        models.push_back(std::move(model));
        return out;
    }
};

// Each card action sends its one request and, once accepted, has the schedule under it reload.
TEST_P(TradeCardRequests, SendTheirRequestAndReloadTheSchedule)
{
    const CardCase &c = GetParam();
    ASSERT_TRUE(c.act(*this));
    // The row's lambda has just kept its model, so the last one is the one that is busy.
    settle(*models.back());
    const auto received = tradeRequests();
    // An ASSERT, as the lines below index the first request.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].method, c.method);
    EXPECT_EQ(received[0].path, c.path);
    // Tests for null and not for empty, so that a row could also expect an empty reason.
    if (!c.reason.isNull()) {
        EXPECT_EQ(bodyReason(received[0]), c.reason);
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, c.reload);
}

// The last argument turns a row's name into the end of the test's name. GoogleTest wants these
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cards, TradeCardRequests,
    testing::Values(CardCase{"cancel_release",
                        [](TradeCardsTest &t) {
                            // The cast holds because the one test that runs these rows passes
                            // itself, a TradeCardRequests. CardCase is declared before that class
                            // and so can only name the base.
                            auto &self = static_cast<TradeCardRequests &>(t);
                            return self.keep(std::make_unique<MyScheduleCancelReleaseViewModel>(annsShift(), t.deps()))
                                .cancelReleaseShift();
                        },
                        "DELETE", u"/kv/rest/shifts/5001/cancel"_qs, {}, MyScheduleAction::Kind::reloadShift},
        CardCase{"cancel_pickup",
            [](TradeCardsTest &t) {
                auto &self = static_cast<TradeCardRequests &>(t);
                return self
                    .keep(std::make_unique<MyScheduleCancelPickupViewModel>(
                        scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240), t.deps()))
                    .cancelPickupShift();
            },
            "DELETE", u"/kv/rest/shifts/5004/cancel"_qs, {}, MyScheduleAction::Kind::reloadShift},
        // A reason of one space is a reason, sent as typed.
        CardCase{"pickup_house_shift",
            [](TradeCardsTest &t) {
                auto &self = static_cast<TradeCardRequests &>(t);
                return self
                    .keep(std::make_unique<MySchedulePickupViewModel>(
                        scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), u"House Shift"_qs, t.deps()))
                    .pickupShift(u" "_qs);
            },
            "POST", u"/kv/rest/shifts/5004/pickup"_qs, u" "_qs, MyScheduleAction::Kind::reloadShift},
        // The classic list reloads the schedule; it has no reload of one shift.
        CardCase{"pickup_from_the_classic_design",
            [](TradeCardsTest &t) {
                // The trailing false selects the classic design. Path and body are formed as in
                // the row above; the reload is what differs.
                auto &self = static_cast<TradeCardRequests &>(t);
                return self
                    .keep(std::make_unique<MySchedulePickupViewModel>(
                        scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), u"House Shift"_qs, t.deps(),
                        false))
                    .pickupShift(u"Happy to help"_qs);
            },
            "POST", u"/kv/rest/shifts/5004/pickup"_qs, u"Happy to help"_qs, MyScheduleAction::Kind::reloadData},
        CardCase{"accept_swap",
            [](TradeCardsTest &t) {
                // The path carries trade id 902, found on Ann's shift by its source 5002, and
                // neither shift's own id.
                auto &self = static_cast<TradeCardRequests &>(t);
                return self
                    .keep(std::make_unique<MyScheduleSwapAcceptorViewModel>(
                        TradeCardsTest::ritasShift(), TradeCardsTest::annsShiftAskedFor(), t.deps()))
                    .acceptSwapShift();
            },
            "POST", u"/kv/rest/shifts/swap/902/accept"_qs, {}, MyScheduleAction::Kind::reloadData},
        // The trade was started on the coworker's shift: that one is named, not the user's.
        CardCase{"deny_swap",
            [](TradeCardsTest &t) {
                auto &self = static_cast<TradeCardRequests &>(t);
                return self
                    .keep(std::make_unique<MyScheduleSwapAcceptorViewModel>(
                        TradeCardsTest::ritasShift(), TradeCardsTest::annsShiftAskedFor(), t.deps()))
                    .denySwapShift();
            },
            "DELETE", u"/kv/rest/shifts/5002/cancel"_qs, {}, MyScheduleAction::Kind::reloadData},
        CardCase{"cancel_own_swap",
            [](TradeCardsTest &t) {
                auto &self = static_cast<TradeCardRequests &>(t);
                auto own = scheduleShift(5005, u"2026-03-09"_qs, u"14:00"_qs, 420);
                ShiftTradeDTO trade;
                trade.type = ShiftTradeType::swapInitiator;
                trade.source = tradeSource(904, 77, 5005);
                // Two trades show which one is used: the first names 5005 and the second is
                // pointed at 5001 below. Reading the last one would send the DELETE for 5001.
                own->trades = {trade, trade};
                own->trades[1].source->sourceId = 5001;
                return self.keep(std::make_unique<MyScheduleSwapInitiatorViewModel>(own, t.deps())).cancelTradeShift();
            },
            "DELETE", u"/kv/rest/shifts/5005/cancel"_qs, {}, MyScheduleAction::Kind::reloadData}),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing to accept: false at once, no request, no error, no alert; the card stays as it is.
TEST_F(TradeCardsTest, AcceptWithoutAMatchingTradeSendsNothingAndSaysNothing)
{
    // The two passes break the match in different places: false keeps source 5002 but has no
    // target and so no id, true has the target but moves the source to 5007.
    for (const bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget ? "trade from another shift" : "matching trade without a target");
        auto own = annsShiftAskedFor(withTarget);
        if (withTarget)
            own->trades.front().source->sourceId = 5007; // started from a shift that is not on this card
        MyScheduleSwapAcceptorViewModel model(ritasShift(), own, deps());
        EXPECT_FALSE(model.matchingTradeId());
        EXPECT_FALSE(model.acceptSwapShift());
        EXPECT_FALSE(model.isBusy());
        EXPECT_FALSE(model.hasError());
        EXPECT_FALSE(model.alerts()->isVisible());
    }
    // Checked after the loop, so it speaks for both passes.
    EXPECT_TRUE(tradeRequests().isEmpty());
    EXPECT_TRUE(sent.empty());
}

// Of the user's shift's trades, the first one started from the coworker's shift is the one accepted; one
// without a source is passed over even where its target names the user's shift.
TEST_F(TradeCardsTest, AcceptNamesTheFirstTradeStartedFromTheCoworkersShift)
{
    auto own = annsShiftAskedFor();
    ShiftTradeDTO sourceless;
    sourceless.type = ShiftTradeType::swapAcceptor;
    // Names Ann's shift 5001 with trade id 901, so matching by target would wrongly give 901.
    sourceless.target = tradeTarget(901, 5001, 77, ShiftTradeTargetDTO::TradeType::swap);
    ShiftTradeDTO later = own->trades.front();
    // Same source as the first, different id: taking the last match would give 903.
    later.target->tradeId = 903;
    // The list in braces is complete before it is assigned, so the old front can still be read
    // inside it.
    own->trades = {sourceless, own->trades.front(), later};
    MyScheduleSwapAcceptorViewModel model(ritasShift(), own, deps());
    EXPECT_EQ(model.matchingTradeId(), 902);
}

TEST_F(TradeCardsTest, RequestsThatCannotGoSendNothing)
{
    // Nothing has been typed yet, so canSend() is false, and calling pickupShift() with an empty
    // reason anyway must not get past the model either.
    MySchedulePickupViewModel pickup(scheduleShift(5004, u"2026-03-09"_qs, u"10:00"_qs, 240, true), {}, deps());
    EXPECT_FALSE(pickup.canSend());
    EXPECT_FALSE(pickup.pickupShift({})) << "a pick-up always carries a reason";
    MyScheduleSwapInitiatorViewModel noTrade(annsShift(), deps());
    EXPECT_FALSE(noTrade.cancelTradeShift());
    EXPECT_FALSE(noTrade.hasError());
    // Only the first trade is withdrawn: without its source nothing is, whatever the later ones name.
    auto own = annsShift();
    ShiftTradeDTO sourceless;
    sourceless.type = ShiftTradeType::swapInitiator;
    ShiftTradeDTO named = sourceless;
    named.source = tradeSource(904, 77, 5001);
    // The order is the point: the usable trade comes second, and the model must not go looking for
    // it.
    own->trades = {sourceless, named};
    MyScheduleSwapInitiatorViewModel firstWithoutSource(own, deps());
    EXPECT_FALSE(firstWithoutSource.cancelTradeShift());
    EXPECT_FALSE(firstWithoutSource.hasError());
    EXPECT_TRUE(tradeRequests().isEmpty());
}

// Making and acting are separate steps because the test holds the model by its base type; `act`
// casts back to the type that `make` of the same row created.
struct CardFailure {
    const char *name;
    std::function<std::unique_ptr<TradeFlowModel>(TradeCardsTest &)> make;
    std::function<bool(TradeFlowModel &)> act;
    QString message;
};

class TradeCardFailures : public TradeCardsTest, public testing::WithParamInterface<CardFailure> {};

// A refusal is shown through the kit's error alert; the card stays and nothing reloads.
TEST_P(TradeCardFailures, ShowTheServersReasonAndPostNothing)
{
    const CardFailure &c = GetParam();
    auto model = c.make(*this);
    // False covers both "nothing sent" and "refused". The error checked next tells them apart, as
    // an unsent call leaves none.
    EXPECT_FALSE(succeeds(*model, [&] { return c.act(*model); }));
    EXPECT_TRUE(model->hasError());
    // alertMessage() joins title and message with a colon, so this checks the title "Error".
    EXPECT_TRUE(alertMessage(*model).startsWith(u"Error: "));
    EXPECT_TRUE(alertMessage(*model).contains(c.message)) << alertMessage(*model).toStdString();
    EXPECT_FALSE(model->isBusy());
    EXPECT_TRUE(sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Cards, TradeCardFailures,
    testing::Values(
        CardFailure{"pickup_of_an_own_shift",
            [](TradeCardsTest &t) {
                // Shift 5001 belongs to Ann, the signed-in user, which is the reason for the
                // refusal.
                return std::make_unique<MySchedulePickupViewModel>(annsShift(), u"Ann"_qs, t.deps());
            },
            [](TradeFlowModel &m) { return static_cast<MySchedulePickupViewModel &>(m).pickupShift(u"Cover"_qs); },
            u"You already work this shift"_qs},
        CardFailure{"cancel_release_of_an_unknown_shift",
            [](TradeCardsTest &t) {
                return std::make_unique<MyScheduleCancelReleaseViewModel>(
                    scheduleShift(9999, u"2026-03-09"_qs, u"10:00"_qs, 240), t.deps());
            },
            [](TradeFlowModel &m) { return static_cast<MyScheduleCancelReleaseViewModel &>(m).cancelReleaseShift(); },
            u"No such shift"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

/** Rita signed in: the swap trade 902 asks for Ann's shift, not hers. */
class RitaTradeCardsTest : public TradesFixture {
protected:
    // The base constructor signs in, so the user has to be chosen here; SetUp would come too late.
    RitaTradeCardsTest() : TradesFixture(u"rita.ranges"_qs, u"Dock-2030"_qs) {}
};

TEST_F(RitaTradeCardsTest, OnlyTheEmployeeTheSwapAsksMayAcceptIt)
{
    auto own = annsShift();
    ShiftTradeDTO trade;
    trade.source = tradeSource(902, 83, 5002);
    trade.target = tradeTarget(902, 5001, 77, ShiftTradeTargetDTO::TradeType::swap);
    own->trades.push_back(trade);
    // The match looks at source and target and not at who is signed in, so the model finds trade
    // 902 and the request goes out.
    MyScheduleSwapAcceptorViewModel model(
        scheduleShift(5002, u"2026-03-09"_qs, u"08:00"_qs, 360), own, TradeCardDependencies{requests, store});
    EXPECT_FALSE(succeeds(model, [&model] { return model.acceptSwapShift(); }));
    EXPECT_TRUE(alertMessage(model).contains(u"This swap was not asked of you")) << alertMessage(model).toStdString();
    EXPECT_TRUE(sent.empty());
}

} // namespace
} // namespace kv::test
