// The My Shift cards a seeded day gives: which kind each row gets, and the texts, badges and buttons
// of each kind as the cards show them.
#include "myscheduletestsupport.h"

#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/shiftitemtype.h"

#include "dto/rules/mbpcount.h"
#include "dto/util/clientitem.h"
#include "uicomponents/lists/listviewmodel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kv::test {
namespace {

using CardKind = ShiftCardViewModel::Kind;
using Action = ShiftCardViewModel::Action;
using Type = ShiftTradeType;

// Tuesday 10 March 2026, the day of the user's shift. The tests set the device clock relative to
// it, noon of the day before in most, so changing it means changing those clocks and the expected
// day titles too.
const QString cardDay = QStringLiteral("2026-03-10");

// Takes the type first, unlike the DTO's own member order, so that a case can leave out the
// source, target or state it doesn't need; what is left out stays an empty optional.
ShiftTradeDTO cardTrade(Type type, std::optional<ShiftTradeSourceDTO> source = {},
    std::optional<ShiftTradeTargetDTO> target = {}, std::optional<ShiftTradeState> state = {})
{
    return ShiftTradeDTO{std::move(source), std::move(target), type, state};
}

/** The store of the cards: job 71 "Barista" at location 5 "Front", schedule 31 "Cafe", day part 1 "Morning". */
MyShiftDayData cardData()
{
    // The ids in this store are what ties a row to its texts: shifts, trades and offers in the
    // cases name them, so an id changed here must change there as well.
    auto config = std::make_shared<ScheduleConfigDTO>();
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    job->name = QStringLiteral("Barista");
    auto location = std::make_shared<JobLocationDTO>();
    location->locationID = 5;
    location->name = QStringLiteral("Front");
    // The location hangs under its job, not under the config, and ownShift names it by locationID
    // 5.
    job->locationListDTO.push_back(location);
    config->jobs.push_back(job);
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = 31;
    schedule->name = QStringLiteral("Cafe");
    config->schedules.push_back(schedule);
    auto part = std::make_shared<DayPartDTO>();
    part->dayPartID = 1;
    part->name = QStringLiteral("Morning");
    part->startTimeHour = 6;
    config->dayParts.push_back(part);

    MyShiftDayData data;
    data.config = config;
    // Employees 81 and 83 are the coworkers of the trades. The user, employee 42, is not in this
    // list, so a name shown on a card comes from the other side of the trade.
    for (const auto &[id, first, last] : {std::tuple(81, "Omar", "Haddad"), std::tuple(83, "Priya", "Nair")}) {
        auto e = std::make_shared<EmployeeDTO>();
        e->id = id;
        e->firstname = QString::fromLatin1(first);
        e->lastname = QString::fromLatin1(last);
        data.employees.push_back(e);
    }
    // Coworkers' shifts on the other side of the trades.
    auto omars = scheduleShift(6001, cardDay, QStringLiteral("13:00"), 240);
    // The owner links shift 6001 to employee 81, which lets a swap card turn a shift id into the
    // name it shows. The shift runs from 13:00 for 240 minutes, to 17:00.
    omars->ownerID = 81;
    // This one lies a day later than the rest, so a request offering it has its own section title,
    // "Wed, Mar 11", and is still to come when shift 6001 has already begun.
    auto priyas = scheduleShift(6002, QStringLiteral("2026-03-11"), QStringLiteral("08:00"), 240);
    priyas->ownerID = 83;
    // Trades find the partner's shift here by id. A trade naming another id, such as 9999 in one
    // of the cases, has no partner to show.
    data.tradeShifts = {omars, priyas};
    OfferModelDTO offer;
    // The count belongs to shift 5400, the id the offered rows use; it becomes "Offered to: 2
    // others" on the card.
    offer.shiftId = 5400;
    offer.otherEmployeeOffersCount = 2;
    data.offers.push_back(offer);
    return data;
}

// The user's shift, 09:00 for 480 minutes, owned by employee 42. The default id 5001 is the one
// the trade sources and targets name, so a case that passes another id must use it in its trades
// too.
ShiftDTOPtr ownShift(std::int64_t id = 5001, std::vector<ShiftTradeDTO> trades = {})
{
    auto shift = scheduleShift(id, cardDay, QStringLiteral("09:00"), 480);
    shift->ownerID = 42;
    shift->locationID = 5;
    // The note reappears as the "Shift Notes" row of the new design's cards and as the plain note
    // of the classic one.
    shift->shiftNote = QStringLiteral("Open the till");
    shift->trades = std::move(trades);
    return shift;
}

// One row of the schedule and what its cards must show. The status, actions and check concern the
// first card, and are not looked at when the case expects no cards and gets none.
struct CardCase {
    // Becomes part of the googletest test name, so it must be unique among the cases and hold just
    // letters, digits and underscores.
    const char *name;
    // A function rather than a ready row: it runs inside the test, after the device clock is set,
    // and gives each run its own fresh shift.
    std::function<ShiftItemType()> row;
    // Empty for a row that gets no card at all.
    std::vector<CardKind> kinds; ///< the cards, in order
    // Left as {} it is a null QString, which Qt compares equal to an empty one, so {} means a card
    // without status text.
    QString status; ///< of the first card
    std::vector<Action> actions; ///< of the first card (of its parts for a swap)
    // May be left empty; the test asks before it calls it. Its ASSERT macros leave this function
    // alone and not the test around it.
    std::function<void(const ShiftCardViewModel &)> check;
    // Stands last with a default so that the cases of the new design can leave it out.
    MyShiftCards::Design design = MyShiftCards::Design::newDesign;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CardCase &c, std::ostream *os)
{
    *os << c.name;
}

// Puts the card's own buttons first, then those of its parts in order. A swap card with two
// requests gives nothing for the user's part and two actions for each request: AcceptSwap,
// DeclineSwap, AcceptSwap, DeclineSwap.
std::vector<Action> actionsOf(const ShiftCardViewModel &card)
{
    std::vector<Action> out;
    for (const auto &b : card.buttons())
        out.push_back(Action(b.action));
    for (const auto *part : card.parts())
        for (const auto &b : part->buttons())
            out.push_back(Action(b.action));
    return out;
}

/** `shift` with one 30-minute meal planned. */
ShiftDTOPtr withPlannedMeal(ShiftDTOPtr shift)
{
    // One meal of 30 minutes, which a card lists as "1 Meal: 30 minutes". The shift is changed in
    // place and the same pointer is returned, so the call can wrap ownShift directly.
    shift->mbpCount = std::vector<std::shared_ptr<const MBPCount>>{
        std::make_shared<const MBPCount>(BreakType::meal, 1, 30, false, std::nullopt, std::nullopt, scheduleZone)};
    return shift;
}

// Flattens rows to "title: description", as in "Schedule: Cafe", so that one comparison of lists
// checks texts, order and the absence of further rows. The model is dereferenced at once and must
// not be null.
QStringList titlesOf(const ListViewModel *rows)
{
    QStringList out;
    for (const auto &item : rows->items())
        out << item.title + QStringLiteral(": ") + item.description;
    return out;
}

class MyShiftCardKinds : public testing::TestWithParam<CardCase> {};

// Builds the row, lets MyShiftCards::make turn it into cards, then compares their kinds in order
// and looks into the first card more closely.
TEST_P(MyShiftCardKinds, RowGivesItsCards)
{
    const CardCase &c = GetParam();
    // The day before the cards' day: every shift offered in a swap is still to come.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 9, 12)));
    auto session = std::make_shared<FixedSession>();
    // Without this permission a time interval has no end, and the expected "9:00 AM - 5:00 PM"
    // would not match.
    session->employeePermissions.insert(152); // the user sees end times
    // Store 9200 is the one the other-store case puts in its shift. The name holds <, > and & on
    // purpose, since that case checks where they are escaped and where they are kept.
    session->otherStores = std::vector<ClientItem>{ClientItem(kv::StoreId(9200), QStringLiteral("<Harbour & Co>"))};
    ShiftCardContext context;
    context.auth = session;

    // make returns raw pointers that the caller has to delete, so they go straight into
    // unique_ptrs. Being declared after the device environment, the cards are also destroyed
    // before it is.
    std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
    // The classic regular card shows the planned meals and breaks it is given.
    for (auto *card : MyShiftCards::make(c.row(), cardData(), context, c.design, QStringLiteral("Meal 12:00 PM")))
        cards.emplace_back(card);
    std::vector<CardKind> kinds;
    for (const auto &card : cards)
        kinds.push_back(card->kind());
    // Compares the whole list, so a missing, additional or reordered card fails. The test goes on
    // after a failure here, which is why emptiness is asked for separately next.
    EXPECT_EQ(kinds, c.kinds);
    // The cases without cards end here; front() on an empty vector would be undefined behaviour.
    if (cards.empty())
        return;
    EXPECT_EQ(cards.front()->statusText(), c.status);
    EXPECT_EQ(actionsOf(*cards.front()), c.actions);
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.check)
        c.check(*cards.front());
}

// Has the same id and start hour as the day part in cardData. It is shared by the rows of several
// tests, so a test should not change it.
const DayPartDTOPtr morning = scheduleDayPart(1, 6);

// Each case runs as its own test, named by the lambda at the end, for instance
// SeededDay/MyShiftCardKinds.RowGivesItsCards/own_regular. Cases leaving out the design use the
// new one.
INSTANTIATE_TEST_SUITE_P(SeededDay, MyShiftCardKinds,
    testing::Values(CardCase{"own_regular", [] { return ShiftItemType::regular(morning, ownShift()); },
                        {CardKind::Regular}, {}, {Action::Swap, Action::Release},
                        [](const ShiftCardViewModel &card) {
                            EXPECT_EQ(card.jobName(), QStringLiteral("Barista"));
                            // 09:00 plus 480 minutes is 17:00, shown in the 12-hour form.
                            EXPECT_EQ(card.timeInterval(), QStringLiteral("9:00 AM - 5:00 PM"));
                            EXPECT_EQ(card.locationName(), QStringLiteral("Front"));
                            // An exact list: an additional row, such as an owner on the user's own
                            // shift, would fail here.
                            EXPECT_EQ(titlesOf(card.primaryRows()), QStringList{QStringLiteral("Schedule: Cafe")});
                            EXPECT_EQ(titlesOf(card.secondaryRows()),
                                QStringList{QStringLiteral("Shift Notes: Open the till")});
                        }},
        CardCase{"own_pending_pickup",
            [] { return ShiftItemType::regular(morning, ownShift(5001, {cardTrade(Type::pendingApproval)})); },
            {CardKind::CancelPickupSingle}, QStringLiteral("Shift Pickup (Pending Approval)"), {Action::CancelPickup},
            {}},
        CardCase{"own_released",
            [] { return ShiftItemType::regular(morning, ownShift(5001, {cardTrade(Type::release)})); },
            {CardKind::CancelRelease}, QStringLiteral("Shift Released (Not Picked Up)"), {Action::CancelRelease}, {}},
        // A released shift's card lists its planned meal while the whole shift is released, not for a part.
        CardCase{"own_released_with_its_meal",
            [] { return ShiftItemType::regular(morning, withPlannedMeal(ownShift(5001, {cardTrade(Type::release)}))); },
            {CardKind::CancelRelease}, QStringLiteral("Shift Released (Not Picked Up)"), {Action::CancelRelease},
            [](const ShiftCardViewModel &card) {
                // The meal row comes before the note. The parentheses around the list keep the
                // preprocessor from taking its commas as further macro arguments.
                EXPECT_EQ(titlesOf(card.secondaryRows()),
                    (QStringList{QStringLiteral("1 Meal: 30 minutes"), QStringLiteral("Shift Notes: Open the till")}));
            }},
        CardCase{"own_partly_released_without_its_meal",
            [] {
                // Same shift and same meal as in the case before; the trade type alone differs,
                // and so is what drops the meal row.
                return ShiftItemType::regular(
                    morning, withPlannedMeal(ownShift(5001, {cardTrade(Type::partialRelease)})));
            },
            {CardKind::CancelRelease}, QStringLiteral("Shift Released (Not Picked Up)"), {Action::CancelRelease},
            [](const ShiftCardViewModel &card) {
                EXPECT_EQ(titlesOf(card.secondaryRows()), QStringList{QStringLiteral("Shift Notes: Open the till")});
            }},
        CardCase{"partial_release_remainder",
            [] {
                // The source names the user and the user's own shift 5001, as it is the user who
                // releases a part of it.
                auto source = tradeSource(700, 42, 5001, 120);
                // A remainder row stands for the part the user keeps, so its card has no buttons.
                // The partial release itself is cancelled from the card of a regular row.
                return ShiftItemType::remainder(morning,
                    ownShift(5001,
                        {cardTrade(Type::partialRelease, source, {},
                            ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup))}));
            },
            {CardKind::RemainderShift}, {}, {},
            [](const ShiftCardViewModel &card) {
                // The kept part in the header, the released part and what it waits for in the note.
                EXPECT_FALSE(card.timeInterval().isEmpty());
                // Checks fragments instead of the full sentence; the times inside the parentheses
                // are looked at in a test of their own further down.
                EXPECT_TRUE(card.note().contains(QStringLiteral("still awaiting pickup"))) << card.note().toStdString();
                EXPECT_TRUE(card.note().contains(QStringLiteral("(")));
            }},
        CardCase{"remainder_of_a_whole_release",
            [] { return ShiftItemType::remainder(morning, ownShift(5001, {cardTrade(Type::release)})); }, {}, {}, {},
            {}},
        CardCase{"offered_before_approval",
            [] {
                // Must be 5400, the id of the offer in cardData, or the count of other employees
                // would have no offer to come from.
                auto shift = ownShift(5400);
                shift->offered = true;
                return ShiftItemType::offered(morning, shift);
            },
            {CardKind::OfferedShift}, QStringLiteral("Pre-Approved Offer"), {Action::AcceptOffer, Action::DeclineOffer},
            [](const ShiftCardViewModel &card) {
                // Looks for this one row and leaves the others open, unlike the exact lists of
                // other cases.
                EXPECT_TRUE(titlesOf(card.primaryRows()).contains(QStringLiteral("Offered to: 2 others")));
            }},
        CardCase{"other_store_in_another_zone",
            [] {
                auto shift = ownShift(5002);
                shift->scheduledInOtherStore = true;
                // Matches the store id in the session's otherStores, which is where the name on
                // the card comes from.
                shift->clientID = 9200;
                return ShiftItemType::scheduledInOtherStore(morning, shift);
            },
            {CardKind::OtherStore}, {}, {Action::SwitchStores},
            [](const ShiftCardViewModel &card) {
                // The server's store name is text, never markup.
                EXPECT_EQ(card.styledLine(),
                    QStringLiteral("Switch to store <b>&lt;Harbour &amp; Co&gt;</b> to Swap, Release and view who "
                                   "works this shift."));
                // The rows are plain text and keep the name as it is, while the styled line above
                // is markup and needs it escaped. Escaping in both places would show "&lt;" to the
                // user.
                EXPECT_EQ(titlesOf(card.primaryRows()),
                    (QStringList{QStringLiteral("Store: <Harbour & Co>"), QStringLiteral("Schedule: Cafe")}));
            }},
        CardCase{"open_shifts_of_a_day_part",
            [] {
                // Three shifts go in as open, pending and offered, and two cards come out with the
                // pending one first. The new design gives the offered shift no card in this row.
                auto open = scheduleShift(5100, cardDay, QStringLiteral("10:00"), 240, true);
                auto mine = scheduleShift(5101, cardDay, QStringLiteral("11:00"), 240, true);
                // This trade is what turns an open shift into a CancelPickup card; it also makes
                // shift 5101 the first card, the one whose status and actions are compared.
                mine->trades = {cardTrade(Type::pendingApproval)};
                auto offered = scheduleShift(5102, cardDay, QStringLiteral("12:00"), 240, true, true);
                return ShiftItemType::available(morning, {open, mine, offered});
            },
            {CardKind::CancelPickup, CardKind::Pickup}, QStringLiteral("Picked up - Pending Approval"),
            {Action::CancelPickup},
            [](const ShiftCardViewModel &card) {
                // Whose shift it is: an open one is the house's.
                EXPECT_EQ(titlesOf(card.primaryRows()),
                    (QStringList{QStringLiteral("Schedule: Cafe"), QStringLiteral("Pick up from: House Shift")}));
            }},
        CardCase{"a_coworkers_released_shift_to_pick_up",
            [] {
                // Not passed as open, unlike the shifts of the case before, so the card names the
                // owner, employee 83, in place of "House Shift".
                auto released = scheduleShift(5103, cardDay, QStringLiteral("15:00"), 240);
                released->ownerID = 83;
                return ShiftItemType::available(morning, {released});
            },
            {CardKind::Pickup}, {}, {Action::PickUp},
            [](const ShiftCardViewModel &card) {
                EXPECT_TRUE(titlesOf(card.primaryRows()).contains(QStringLiteral("Pick up from: Priya Nair")));
                EXPECT_EQ(card.ownerTitle(), QStringLiteral("Priya Nair"));
            }},
        CardCase{"swap_initiator_waiting_for_the_coworker",
            [] {
                // Source and target share trade id 900: the source is the user's shift 5001, the
                // target shift 6001 of employee 81, which is found in the store's tradeShifts.
                return ShiftItemType::regular(morning,
                    ownShift(5001,
                        {cardTrade(Type::swapInitiator, tradeSource(900, 42, 5001),
                            tradeTarget(900, 6001, 81, ShiftTradeTargetDTO::TradeType::swap),
                            ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance))}));
            },
            {CardKind::SwapInitiator}, {}, {Action::CancelSwap},
            [](const ShiftCardViewModel &card) {
                EXPECT_EQ(card.swappingWith(), QStringLiteral("Swapping with Omar Haddad"));
                // Has to be an ASSERT, since the parts are indexed right after it. Part 0 is the
                // user's shift and part 1 the coworker's.
                ASSERT_EQ(card.parts().size(), 2);
                EXPECT_EQ(card.parts()[0]->buttons().size(), 1) << "the own card cancels";
                EXPECT_TRUE(card.parts()[1]->buttons().isEmpty());
                // On an initiator's card the other part is titled by the day of its shift; on an
                // acceptor's card a request is titled by the person asking.
                EXPECT_EQ(card.parts()[1]->title(), QStringLiteral("Tue, Mar 10"));
            }},
        CardCase{"swap_initiator_lists_the_meals_planned_for_the_users_shift_only",
            [] {
                auto own = ownShift(5001,
                    {cardTrade(Type::swapInitiator, tradeSource(900, 42, 5001),
                        tradeTarget(900, 6001, 81, ShiftTradeTargetDTO::TradeType::swap),
                        ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance))});
                // The plan is put on shift 5001 alone. Shift 6001 in the store has none, so a meal
                // on the second part could only have been carried over from the user's shift.
                own->mbpCount = std::vector<std::shared_ptr<const MBPCount>>{std::make_shared<const MBPCount>(
                    BreakType::meal, 1, 30, false, std::nullopt, std::nullopt, scheduleZone)};
                return ShiftItemType::regular(morning, own);
            },
            {CardKind::SwapInitiator}, {}, {Action::CancelSwap},
            [](const ShiftCardViewModel &card) {
                ASSERT_EQ(card.parts().size(), 2);
                const QStringList own = titlesOf(card.parts()[0]->secondaryRows());
                // Guards front() and back() below, and prints the rows when the count is off.
                ASSERT_EQ(own.size(), 2) << own.join(u'|').toStdString();
                EXPECT_TRUE(own.front().startsWith(QStringLiteral("1 Meal: "))) << own.front().toStdString();
                EXPECT_EQ(own.back(), QStringLiteral("Shift Notes: Open the till"));
                for (const QString &row : titlesOf(card.parts()[1]->secondaryRows()))
                    EXPECT_FALSE(row.contains(QStringLiteral("Meal"))) << "the coworker's shift has no plan here";
            }},
        CardCase{"swap_initiator_approved_by_the_coworker",
            [] {
                return ShiftItemType::regular(morning,
                    ownShift(5001,
                        {cardTrade(Type::swapInitiator, tradeSource(900, 42, 5001),
                            tradeTarget(900, 6001, 81, ShiftTradeTargetDTO::TradeType::swap),
                            ShiftTradeState::swappedPendingApproval(false))}));
            },
            {CardKind::SwapInitiator}, {}, {Action::CancelSwap},
            [](const ShiftCardViewModel &card) {
                ASSERT_EQ(card.parts().size(), 2);
                // With the coworker's approval the cancel button moves from the user's part to the
                // other one. The flattened action list is the same single CancelSwap in both
                // states, so the parts have to be checked one by one.
                EXPECT_TRUE(card.parts()[0]->buttons().isEmpty());
                EXPECT_EQ(card.parts()[1]->buttons().size(), 1) << "the other card cancels";
            }},
        CardCase{"swap_initiator_whose_target_names_the_users_own_shift",
            [] {
                // Source and target are the other way round here: the source is shift 6001 of
                // employee 81 and the target the user's 5001. The card must take as partner
                // whichever side is not the user's shift.
                return ShiftItemType::regular(morning,
                    ownShift(5001,
                        {cardTrade(Type::swapInitiator, tradeSource(900, 81, 6001),
                            tradeTarget(900, 5001, 42, ShiftTradeTargetDTO::TradeType::swap),
                            ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance))}));
            },
            {CardKind::SwapInitiator}, {}, {Action::CancelSwap},
            [](const ShiftCardViewModel &card) {
                EXPECT_EQ(card.swappingWith(), QStringLiteral("Swapping with Omar Haddad")) << "the source's shift";
            }},
        CardCase{"swap_initiator_without_its_partner",
            [] {
                // No shift 9999 is in the store, so the swap has no other side to show and the row
                // gives no card, not even a regular one.
                return ShiftItemType::regular(morning,
                    ownShift(5001,
                        {cardTrade(Type::swapInitiator, tradeSource(900, 42, 5001),
                            tradeTarget(900, 9999, 81, ShiftTradeTargetDTO::TradeType::swap))}));
            },
            {}, {}, {}, {}},
        CardCase{"swap_acceptor_with_two_requests",
            [] {
                // Two trades with different ids, 901 and 902, both target shift 5001; they offer
                // shifts 6001 and 6002.
                return ShiftItemType::regular(morning,
                    ownShift(5001,
                        {cardTrade(Type::swapAcceptor, tradeSource(901, 81, 6001),
                             tradeTarget(901, 5001, 42, ShiftTradeTargetDTO::TradeType::swap)),
                            cardTrade(Type::swapAcceptor, tradeSource(902, 83, 6002),
                                tradeTarget(902, 5001, 42, ShiftTradeTargetDTO::TradeType::swap))}));
            },
            {CardKind::SwapAcceptor}, {},
            {Action::AcceptSwap, Action::DeclineSwap, Action::AcceptSwap, Action::DeclineSwap},
            [](const ShiftCardViewModel &card) {
                // With more than one request there is no single name to show. When one request is
                // left, the text names that coworker instead.
                EXPECT_EQ(card.swappingWith(), QStringLiteral("You Have Several Requests"));
                // The user's own shift plus the two requests.
                ASSERT_EQ(card.parts().size(), 3);
                EXPECT_TRUE(card.parts()[0]->buttons().isEmpty()) << "the own shift only shows";
                // Each request is titled by who asks, under the day of the shift it offers.
                EXPECT_EQ(card.parts()[2]->title(), QStringLiteral("Priya Nair"));
                // Shift 6002 is on 2026-03-11, a Wednesday, while the user's own shift is on
                // Tuesday.
                EXPECT_EQ(card.parts()[2]->sectionTitle(), QStringLiteral("Wed, Mar 11"));
            }},
        // The classic design lists the offered open shifts after the pending and open ones, with Reject.
        CardCase{"classic_open_shifts_of_a_day_part",
            [] {
                // The row lists the shifts as offered, open, pending, the reverse of the expected
                // cards, so the test fails if the cards merely follow the row's order.
                auto open = scheduleShift(5100, cardDay, QStringLiteral("10:00"), 240, true);
                auto mine = scheduleShift(5101, cardDay, QStringLiteral("11:00"), 240, true);
                mine->trades = {cardTrade(Type::pendingApproval)};
                auto offered = scheduleShift(5102, cardDay, QStringLiteral("12:00"), 240, true, true);
                return ShiftItemType::available(morning, {offered, open, mine});
            },
            {CardKind::CancelPickup, CardKind::Pickup, CardKind::Offered},
            QStringLiteral("Picked up - Pending Approval"), {Action::CancelPickup}, {}, MyShiftCards::Design::classic},
        CardCase{"classic_offered_card",
            [] {
                auto offered = scheduleShift(5102, cardDay, QStringLiteral("12:00"), 240, true, true);
                return ShiftItemType::available(morning, {offered});
            },
            {CardKind::Offered}, {}, {Action::AcceptOffer, Action::DeclineOffer},
            [](const ShiftCardViewModel &card) {
                // The button titled "Reject" still carries the DeclineOffer action; the wording is
                // checked here and the actions by the case itself.
                ASSERT_EQ(card.buttons().size(), 2);
                EXPECT_EQ(card.buttons()[0].title, QStringLiteral("Accept"));
                EXPECT_EQ(card.buttons()[1].title, QStringLiteral("Reject"));
            },
            MyShiftCards::Design::classic},
        CardCase{"classic_regular_lines", [] { return ShiftItemType::regular(morning, ownShift()); },
            {CardKind::Regular}, {}, {Action::Swap, Action::Release},
            [](const ShiftCardViewModel &card) {
                // Schedule, job and location joined into one line, where the new design spreads
                // them over several fields and rows.
                EXPECT_EQ(card.classicJobInfo(), QStringLiteral("Cafe | Barista | Front"));
                // This is the text the test handed to make, passed through unchanged.
                EXPECT_EQ(card.mbpInfo(), QStringLiteral("Meal 12:00 PM"));
                EXPECT_EQ(card.note(), QStringLiteral("Open the till"));
            },
            MyShiftCards::Design::classic},
        // The classic design gives the kept part of a released shift and an offered row no card.
        CardCase{"classic_remainder",
            [] {
                // The same row as in partial_release_remainder, which does get a card in the new
                // design, so the design alone makes the difference.
                auto source = tradeSource(700, 42, 5001, 120);
                return ShiftItemType::remainder(morning,
                    ownShift(5001,
                        {cardTrade(Type::partialRelease, source, {},
                            ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup))}));
            },
            {}, {}, {}, {}, MyShiftCards::Design::classic},
        CardCase{"classic_offered_row",
            [] {
                // Shift 5400 has a matching offer in the store, so the missing card is due to the
                // classic design and not to missing data.
                auto shift = ownShift(5400);
                shift->offered = true;
                return ShiftItemType::offered(morning, shift);
            },
            {}, {}, {}, {}, MyShiftCards::Design::classic},
        CardCase{"empty_day_part", [] { return ShiftItemType::empty(wallClock(scheduleZone, 2026, 3, 10), morning); },
            {CardKind::NoShift}, {}, {},
            [](const ShiftCardViewModel &card) { EXPECT_EQ(card.title(), QStringLiteral("Part 1")); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Two requests are pending while the clock stands between the starts of the shifts they offer:
// 6001 began on the 10th at 13:00, 6002 begins an hour from now. A request counts by its shift's
// start, not by its day.
TEST(MyShiftCardRequests, ASwapOfferingAShiftThatAlreadyBeganIsLeftOut)
{
    // Omar's 13:00 shift of 2026-03-10 began yesterday; Priya's of 2026-03-11 starts today at 08:00, after midnight.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 11, 7)));
    auto session = std::make_shared<FixedSession>();
    ShiftCardContext context;
    context.auth = session;
    // The row is built once and used under both clocks, so a change in the cards can only come
    // from the time.
    const auto row = ShiftItemType::regular(scheduleDayPart(1, 6),
        ownShift(5001,
            {cardTrade(Type::swapAcceptor, tradeSource(901, 81, 6001),
                 tradeTarget(901, 5001, 42, ShiftTradeTargetDTO::TradeType::swap)),
                cardTrade(Type::swapAcceptor, tradeSource(902, 83, 6002),
                    tradeTarget(902, 5001, 42, ShiftTradeTargetDTO::TradeType::swap))}));
    std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
    for (auto *card : MyShiftCards::make(row, cardData(), context))
        cards.emplace_back(card);
    ASSERT_EQ(cards.size(), 1u);
    // With one request left the card goes back to naming the coworker.
    EXPECT_EQ(cards.front()->swappingWith(), QStringLiteral("Swapping with Priya Nair"));
    ASSERT_EQ(cards.front()->parts().size(), 2) << "the user's shift and the one request still open";

    // Once Priya's shift has begun too, no request is left and the row gets no card.
    const ScopedDeviceEnvironment later(deviceAt(wallClock(scheduleZone, 2026, 3, 12, 7)));
    // The cards are made anew under the later clock, 07:00 on the 12th, which is 23 hours after
    // shift 6002 began.
    EXPECT_TRUE(MyShiftCards::make(row, cardData(), context).empty());
}

// The kept part of a partly released shift tells in its note which part was released: with its end only
// for a user who sees shifts' end times, as every other time on the card.
TEST(MyShiftCardRequests, ARemaindersReleasedPartShowsItsEndOnlyToAUserWhoSeesEndTimes)
{
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 9, 12)));
    // Runs the same remainder with and without the end-time permission; nothing else differs
    // between the two rounds.
    for (const bool endTimes : {true, false}) {
        auto session = std::make_shared<FixedSession>();
        if (endTimes)
            session->employeePermissions.insert(152);
        ShiftCardContext context;
        context.auth = session;
        const auto row = ShiftItemType::remainder(scheduleDayPart(1, 6),
            ownShift(5001,
                {cardTrade(Type::partialRelease, tradeSource(700, 42, 5001, 120), {},
                    ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup))}));
        std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
        for (auto *card : MyShiftCards::make(row, cardData(), context))
            cards.emplace_back(card);
        ASSERT_EQ(cards.size(), 1u) << endTimes;
        const QString note = cards.front()->note();
        // Takes what stands between the first "(" and the next ")": a note like "x (1:00 PM - 3:00
        // PM) y" gives "1:00 PM - 3:00 PM". Without a "(" the result is empty, which the next line
        // reports along with the note.
        const QString released = note.section(u'(', 1).section(u')', 0, 0);
        ASSERT_FALSE(released.isEmpty()) << note.toStdString();
        // The " - " stands between start and end, so it must be there exactly when the user may
        // see end times. Comparing with endTimes covers both rounds in one line.
        EXPECT_EQ(released.contains(QStringLiteral(" - ")), endTimes) << note.toStdString();
        EXPECT_EQ(cards.front()->timeInterval().contains(QStringLiteral(" - ")), endTimes)
            << cards.front()->timeInterval().toStdString();
    }
}

// A store that shows shift costs tells on the classic offer's job line what the shift is estimated to
// cost; one that does not shows the job line alone.
TEST(MyShiftCardRequests, AClassicOffersJobLineCarriesItsEstimatedCostWhereTheStoreShowsCosts)
{
    // Adds a switch to the fixed session, so one type serves both the store that shows costs and
    // the one that doesn't.
    struct CostSession : FixedSession {
        bool showsCost = false;
        bool showShiftCostInfo() override { return showsCost; }
    };
    auto offered = scheduleShift(5102, cardDay, QStringLiteral("12:00"), 240, true, true);
    // The cost is in hundredths: 4850 is shown as 48.50.
    offered->totalCost = 4850;
    const auto row = ShiftItemType::available(morning, {offered});
    // Makes the card anew with its own session for each setting and returns its job line, so the
    // two lines compared below differ by the setting alone.
    const auto jobLineWith = [&row](bool showsCost) {
        auto session = std::make_shared<CostSession>();
        session->showsCost = showsCost;
        ShiftCardContext context;
        context.auth = session;
        std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
        for (auto *card : MyShiftCards::make(row, cardData(), context, MyShiftCards::Design::classic))
            cards.emplace_back(card);
        // Must be an EXPECT: ASSERT returns without a value, which doesn't compile in a lambda
        // returning a QString. That is why the next line handles an empty list itself.
        EXPECT_EQ(cards.size(), 1u);
        return cards.empty() ? QString() : cards.front()->classicJobInfo();
    };
    const QString plain = jobLineWith(false);
    // Also catches the empty string returned when there was no card, which would otherwise pass
    // the check that no earning is mentioned.
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Cafe"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("Estimated Earning"))) << plain.toStdString();
    const QString priced = jobLineWith(true);
    // The estimate is appended to the unchanged plain line. Its currency sign is left open, and
    // the amount is looked for separately.
    EXPECT_TRUE(priced.startsWith(plain + QStringLiteral(" | Estimated Earning "))) << priced.toStdString();
    EXPECT_TRUE(priced.contains(QStringLiteral("48.50"))) << priced.toStdString();
}

// Where the store shows costs, the new design's cards of a trade show what the shift would earn; the
// user's own shift and the part of one kept after a partial release show their facts alone.
TEST(MyShiftCardRequests, OnlyTheCardsOfATradeShowTheirEarnings)
{
    struct CostSession : FixedSession {
        bool showShiftCostInfo() override { return true; }
    };
    // Gives the shift a cost and returns the same pointer. All three rows get one, so an own shift
    // without earnings is not simply a shift without a cost.
    const auto priced = [](ShiftDTOPtr shift) {
        shift->totalCost = 4850;
        return shift;
    };
    const ShiftTradeState pending = ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup);
    // The first two cases must hide the cost and the last must show it. The last two both carry a
    // release, but the kept part is not what is being traded.
    const struct {
        const char *name;
        ShiftItemType row;
        bool showsEarnings;
    } cases[] = {
        {"own shift", ShiftItemType::regular(morning, priced(ownShift())), false},
        {"kept part",
            ShiftItemType::remainder(morning,
                priced(ownShift(5003,
                    {ShiftTradeDTO{tradeSource(9504, 42, 5003, 120), {}, ShiftTradeType::partialRelease, pending}}))),
            false},
        {"pending release",
            ShiftItemType::regular(
                morning, priced(ownShift(5004, {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}}))),
            true},
    };
    for (const auto &c : cases) {
        ShiftCardContext context;
        // The session shows costs in every round, which leaves the kind of row as the one thing
        // that decides.
        context.auth = std::make_shared<CostSession>();
        std::vector<std::unique_ptr<ShiftCardViewModel>> cards;
        for (auto *card : MyShiftCards::make(c.row, cardData(), context))
            cards.emplace_back(card);
        ASSERT_EQ(cards.size(), 1u) << c.name;
        // Checks whether there is a text at all, not its wording; the case name tells which row
        // failed.
        EXPECT_EQ(!cards.front()->earnings().isEmpty(), c.showsEarnings) << c.name;
    }
}

} // namespace
} // namespace kv::test
