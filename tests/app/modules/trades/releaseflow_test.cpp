/*
 * Drives the release screen's model from the user's choices to the request the server receives and
 * the action sent to the list under the flow. The tests set mode, side, bound and reason, start
 * performRelease() and then compare path, body, signals and actions. Mode and side come before the
 * bound, because changing either one puts the bound back to its default. Other cases cover
 * pricing, taking back a reason, a second release during the first, and a refusal by the server.
 */
#include "tradestestsupport.h"

#include "trades/releaseshiftviewmodel.h"

#include "services/estimatedearingsservice.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace kv::test {
namespace {

using Mode = MyScheduleReleaseShiftViewModel::Mode;
using RangeMode = MyScheduleReleaseShiftViewModel::RangeMode;
using Reason = MyScheduleReleaseShiftViewModel::Reason;

class ReleaseFlowTest : public TradesFixture {
protected:
    // Leaves out the dependencies after the store, so these models run on the defaults and get no
    // pricer. The time text is fixed and does not follow the shift passed in; the tests on bounds
    // read the picker's names instead.
    std::unique_ptr<MyScheduleReleaseShiftViewModel> makeModel(ShiftDTOPtr shift = annsShift())
    {
        return std::make_unique<MyScheduleReleaseShiftViewModel>(
            MyScheduleReleaseShiftViewModel::Info{std::move(shift), QStringLiteral("Lunch"), QStringLiteral("Floor"),
                QStringLiteral("9:00 AM - 5:00 PM"), nullptr},
            MyScheduleReleaseShiftViewModel::Dependencies{auth, requests, store});
    }
};

/** Prices a shift a moment after it is asked, as the server does. */
class SlowPricer final : public EstimatedEaringsServiceProtocol {
public:
    QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr> shifts) override
    {
        // The pause keeps the task open after loadData() returns. A pricer that finished at once
        // could end the loading state before the test looked at it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        // Writes through the shared pointers, which is how the price reaches the shift the model
        // holds.
        for (const auto &shift : shifts)
            shift->totalCost = 4200;
    }
    // The remaining overloads complete at once and leave their shifts unpriced; the busy test
    // relies on the one above.
    QCoro::Task<void> updateWithCost(ShiftDTOPtr, std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(OlderShiftPtr, std::vector<OlderShiftPtr>) override { co_return; }
};

TEST_F(ReleaseFlowTest, IsBusyUntilTheShiftIsPriced)
{
    // Built by hand because makeModel() passes no pricer.
    auto model = std::make_unique<MyScheduleReleaseShiftViewModel>(
        MyScheduleReleaseShiftViewModel::Info{annsShift(), QStringLiteral("Lunch"), QStringLiteral("Floor"),
            QStringLiteral("9:00 AM - 5:00 PM"), nullptr},
        MyScheduleReleaseShiftViewModel::Dependencies{auth, requests, store, true, std::make_shared<SlowPricer>()});
    EXPECT_FALSE(model->isLoading());
    model->loadData();
    EXPECT_TRUE(model->isLoading()) << "the screen shows the pricing runs";
    // Waiting runs the event loop, which the pricer's timer needs in order to fire. The 5 seconds
    // are only an upper limit for its 200 milliseconds.
    ASSERT_TRUE(QTest::qWaitFor([&model] { return !model->isLoading(); }, 5000));
    EXPECT_EQ(model->shift()->totalCost, 4200);
}

// One set of choices with the path and the piece of confirmation text it must lead to. Both
// expectations sit in one row so that what the user reads and what is sent are checked together.
struct ReleaseCase {
    const char *name;
    bool partialPermission;
    Mode mode;
    RangeMode rangeMode;
    QString bound; ///< chosen on the wheel; empty keeps the default
    QString path;
    QString confirmationPart;
};

class ReleaseRequests : public ReleaseFlowTest, public testing::WithParamInterface<ReleaseCase> {};

// What the server receives is what the confirmation says.
TEST_P(ReleaseRequests, ServerReceivesTheReleaseTheConfirmationNames)
{
    const ReleaseCase &c = GetParam();
    // Granted before the model is made, so the permission is there from the model's first look at
    // it.
    if (c.partialPermission)
        auth->clientPermissions.insert(10);
    auto model = makeModel();
    model->setSelectedMode(c.mode);
    model->setPartialMode(c.rangeMode);
    // Comes last, after mode and side. The index counts in the list of the current side: "1:00 PM"
    // is 4 among the beginnings from 9:00 AM, and "12:00 PM" is 5 among the ends from 5:00 PM
    // down.
    if (!c.bound.isEmpty())
        model->setSelectedRangeIndex(static_cast<int>(model->currentPartialRangeNames().indexOf(c.bound)));
    // Read before the release, while the model still holds just the choices made above.
    EXPECT_TRUE(model->confirmationAlertMessage().contains(c.confirmationPart))
        << model->confirmationAlertMessage().toStdString();

    EXPECT_TRUE(succeeds(*model, [&model] { return model->performRelease(); }));
    const auto received = tradeRequests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, c.path);
    EXPECT_EQ(bodyReason(received[0]), u"Personal");
    // Exactly one action, for the released shift alone; the classic design asks for a full reload
    // instead.
    ASSERT_EQ(sent.size(), 1u) << "the list under the flow reloads the shift";
    EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadShift);
    EXPECT_EQ(sent[0].shift->shiftID, 5001);
}

// The classic design's list reloads the whole schedule after a release, on either device.
TEST_F(ReleaseFlowTest, ClassicReleaseReloadsTheSchedule)
{
    // The false at the end of the dependencies selects the classic design, and with it reloadData
    // in place of reloadShift.
    MyScheduleReleaseShiftViewModel model(MyScheduleReleaseShiftViewModel::Info{annsShift(), QStringLiteral("Lunch"),
                                              QStringLiteral("Floor"), QStringLiteral("9:00 AM - 5:00 PM"), nullptr},
        MyScheduleReleaseShiftViewModel::Dependencies{auth, requests, store, false});
    EXPECT_TRUE(succeeds(model, [&model] { return model.performRelease(); }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, MyScheduleAction::Kind::reloadData);
    EXPECT_TRUE(sent[0].flag);
}

// The number at the end of a path is the signed offset in minutes: 1:00 PM to 5:00 PM is -240,
// 9:00 AM to 12:00 PM is 180. Without the permission the path has no offset even though Partial
// and 1:00 PM were chosen, so the whole shift goes.
INSTANTIATE_TEST_SUITE_P(NineToFive, ReleaseRequests,
    testing::Values(ReleaseCase{"entire", true, Mode::Entire, RangeMode::Start, {}, u"/kv/rest/shifts/5001/release"_qs,
                        u"another employee will need to pick up"_qs},
        // The default bounds of either side cover the whole shift: a partial release of offset 0 goes, and
        // the confirmation speaks of the entire shift.
        ReleaseCase{"partial_untouched", true, Mode::Partial, RangeMode::Start, {},
            u"/kv/rest/shifts/5001/release/0"_qs, u"another employee will need to pick up"_qs},
        ReleaseCase{"partial_end_untouched", true, Mode::Partial, RangeMode::End, {},
            u"/kv/rest/shifts/5001/release/0"_qs, u"another employee will need to pick up"_qs},
        ReleaseCase{"last_four_hours", true, Mode::Partial, RangeMode::Start, u"1:00 PM"_qs,
            u"/kv/rest/shifts/5001/release/-240"_qs, u"Your shift from 1:00 PM to 5:00 PM has been released"_qs},
        ReleaseCase{"first_three_hours", true, Mode::Partial, RangeMode::End, u"12:00 PM"_qs,
            u"/kv/rest/shifts/5001/release/180"_qs, u"Your shift from 9:00 AM to 12:00 PM has been released"_qs},
        ReleaseCase{"partial_without_the_store_permission", false, Mode::Partial, RangeMode::Start, u"1:00 PM"_qs,
            u"/kv/rest/shifts/5001/release"_qs, u"another employee will need to pick up"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReleaseFlowTest, PickerFollowsTheSideAndModeAndResetsToTheShiftsOwnEnds)
{
    // Granted for both models in this test, so the refusal at the end comes from the shift's
    // length and not from the store.
    auth->clientPermissions.insert(10);
    auto model = makeModel();
    ASSERT_TRUE(model->isPartialReleaseAllowed());
    EXPECT_EQ(model->currentPartialRangeNames().first(), u"9:00 AM");
    model->setSelectedMode(Mode::Partial);
    EXPECT_EQ(model->partialStartDateString(), u"9:00 AM");
    EXPECT_EQ(model->partialEndDateString(), u"5:00 PM");

    // Index 3 counts from 0 through 9, 10 and 11 o'clock to 12:00 PM.
    model->setSelectedRangeIndex(3);
    EXPECT_EQ(model->partialStartDateString(), u"12:00 PM");
    model->setPartialMode(RangeMode::End);
    EXPECT_EQ(model->currentPartialRangeNames().first(), u"5:00 PM") << "ends come latest first";
    EXPECT_EQ(model->partialStartDateString(), u"9:00 AM") << "the earlier choice is not kept";
    EXPECT_EQ(model->partialEndDateString(), u"5:00 PM");

    // The third end from the top, 3:00 PM, which would be an offset of 360. Going back to Entire
    // must drop it together with the side, or the old bound would return with the next partial
    // release.
    model->setSelectedRangeIndex(2);
    model->setSelectedMode(Mode::Entire);
    EXPECT_EQ(model->partialMode(), RangeMode::Start);
    EXPECT_EQ(model->selectedRangeItem().itemDisplayName, u"9:00 AM");
    EXPECT_EQ(model->partialOffset(), 0);

    // An hour-long shift offers no partial release at all.
    auto shortModel = makeModel(scheduleShift(5001, u"2026-03-09"_qs, u"09:00"_qs, 60));
    // 60 minutes is still too short; a partial release needs a longer shift.
    EXPECT_FALSE(shortModel->isPartialReleaseAllowed());
}

// The reason and comment as set on the model, and the text the request body must carry for them.
struct ReasonCase {
    const char *name;
    Reason reason;
    QString comment;
    QString sentReason;
};

class ReleaseReasons : public ReleaseFlowTest, public testing::WithParamInterface<ReasonCase> {};

// The model sends the reason as chosen; for "Other" the comment as typed, an empty one too.
TEST_P(ReleaseReasons, OtherSendsItsCommentAsTypedUpTo128Characters)
{
    const ReasonCase &c = GetParam();
    auto model = makeModel();
    model->setReason(c.reason);
    // Set for every case, also where the reason is not Other, to show that the comment then stays
    // out of the request.
    model->setOtherReasonText(c.comment);
    EXPECT_TRUE(succeeds(*model, [&model] { return model->performRelease(); }));
    const auto received = tradeRequests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(bodyReason(received[0]), c.sentReason);
}

// A comment is neither trimmed nor refused: three blanks arrive as three blanks and an empty one
// as empty. Only its length is limited, so 200 characters arrive as the first 128.
INSTANTIATE_TEST_SUITE_P(Reasons, ReleaseReasons,
    testing::Values(ReasonCase{"sick", Reason::Sick, {}, u"Sick"_qs},
        ReasonCase{"out_of_town_ignores_a_comment", Reason::OutOfTown, u"away"_qs, u"Out of Town"_qs},
        ReasonCase{"other_with_comment", Reason::Other, u"Moving house"_qs, u"Moving house"_qs},
        ReasonCase{"other_empty", Reason::Other, {}, {}},
        ReasonCase{"other_blank", Reason::Other, u"   "_qs, u"   "_qs},
        ReasonCase{"other_too_long", Reason::Other, QString(200, u'x'), QString(128, u'x')}),
    [](const auto &info) { return std::string(info.param.name); });

// Going back reaches one choice deep: the first revert returns from Other to Sick, and a second
// one changes nothing.
TEST_F(ReleaseFlowTest, CancelledCommentBringsBackTheEarlierReason)
{
    auto model = makeModel();
    model->setReason(Reason::Sick);
    model->setReason(Reason::Other);
    model->revertReason();
    EXPECT_EQ(model->reason(), Reason::Sick);
    model->revertReason();
    EXPECT_EQ(model->reason(), Reason::Sick);

    // "Other" given its comment, then chosen again and cancelled: the choice before was "Other" itself.
    model->setReason(Reason::Other);
    model->setOtherReasonText(u"Moving house"_qs);
    // Choosing Other while it is already chosen makes Other the reason to go back to. The revert
    // therefore keeps it along with its comment and does not return to Sick.
    model->setReason(Reason::Other);
    model->revertReason();
    EXPECT_EQ(model->reason(), Reason::Other);
    EXPECT_EQ(model->otherReasonText(), u"Moving house");
}

TEST_F(ReleaseFlowTest, OneReleaseAtATime)
{
    auto model = makeModel();
    QSignalSpy succeeded(model.get(), &TradeFlowModel::succeeded);
    EXPECT_TRUE(model->performRelease());
    // The model is busy by the time performRelease() returns, with no turn of the event loop in
    // between. That is what lets it turn down a second call made straight after.
    EXPECT_TRUE(model->isBusy());
    EXPECT_FALSE(model->performRelease()) << "a second confirm while the first runs sends nothing";
    settle(*model);
    EXPECT_EQ(succeeded.size(), 1);
    // Counted after the first release has settled, so a request from the second call would show up
    // here as well.
    EXPECT_EQ(tradeRequests().size(), 1);
    EXPECT_FALSE(model->isBusy());
}

TEST_F(ReleaseFlowTest, RefusalShowsTheKitErrorAlertAndKeepsTheChoices)
{
    // Rita's shift: the server refuses a release by anyone else.
    auto theirs = scheduleShift(5002, u"2026-03-09"_qs, u"08:00"_qs, 360);
    auto model = makeModel(theirs);
    model->setReason(Reason::Sick);
    // Connected before the release so that the zero below really means no success was signalled.
    QSignalSpy succeeded(model.get(), &TradeFlowModel::succeeded);

    EXPECT_FALSE(succeeds(*model, [&model] { return model->performRelease(); }));
    EXPECT_TRUE(model->hasError());
    // The alert puts its own prefix before the server's words, so the two parts are checked
    // separately.
    EXPECT_TRUE(alertMessage(*model).startsWith(u"Error: ")) << alertMessage(*model).toStdString();
    EXPECT_TRUE(alertMessage(*model).contains(u"Only the shift's owner can trade it"))
        << alertMessage(*model).toStdString();
    EXPECT_EQ(model->reason(), Reason::Sick);
    // A refused release must not make the list reload, as nothing about the shift has changed.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(succeeded.count(), 0);

    // The failure stays on the model until the alert's first button is pressed; settling the
    // request does not clear it.
    model->alerts()->trigger(0);
    EXPECT_FALSE(model->hasError()) << "closing the alert clears the failure";
}

} // namespace
} // namespace kv::test
