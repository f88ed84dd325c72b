// What the week list's cards draw, made from a week of rows: the week's texts and tiles, the tags and
// line colours of a trade state, and which blocks a day shows.
#include "myscheduletestsupport.h"

#include "myschedule/myscheduleconstants.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulesections.h"
#include "myschedule/shiftitemtype.h"
#include "myschedule/weeks/myscheduleweekcard.h"
#include "myschedule/weeks/myscheduleweekcardviews.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduledto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "shell/user/usersetting.h"
#include "uicomponents/theme/color.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

// Builds rows, days and weeks by hand from fixed March 2026 dates, passes them to
// MyScheduleWeekCardViews, and compares the plain view values that come back, so no window or
// server is needed. The helpers below chain up: a shift may get a trade, goes into a row, the row
// into a day, and the days into a card. Sessions, settings and shifts are shared pointers, and
// some tests change them after the views exist to see that a later call picks up the change. The
// WeekLoadTimes tests turn to ShiftTimes and check that sharing one object across shifts alters no
// answer.
class CardsSession : public FixedSession {
public:
    // Read at the time of the call, so a test can set it after creating the session.
    bool myPay = false;
    bool hasMyPayIntegration() override { return myPay; }
};

// Changes the shift it is given and returns the same pointer, so a call can wrap scheduleShift in
// place. The sign of tradedMinutes matters for a partial release: a positive count takes minutes
// from the beginning of the shift, a negative one from its end.
ShiftDTOPtr cardsTraded(ShiftDTOPtr shift, std::optional<ShiftTradeState> state,
    ShiftTradeType type = ShiftTradeType::release, std::int64_t tradedMinutes = 0)
{
    ShiftTradeDTO trade;
    trade.type = type;
    trade.state = state;
    trade.source = tradeSource(1, 42, shift->shiftID, tradedMinutes);
    shift->trades.push_back(trade);
    return shift;
}

// The day numbers are simply counted up from day0, so the whole week has to fit inside March. The
// callers pass 2, 16 and 23, which are Mondays in 2026.
WeekInfo cardsWeek(int id, int day0)
{
    WeekInfo week;
    week.id = id;
    // The day is padded to two digits, so day0 = 2 gives "2026-03-02".
    week.startOfWeek = u"2026-03-%1"_s.arg(day0, 2, 10, QChar(u'0'));
    for (int d = 0; d < 7; ++d)
        week.days.push_back(wallClock(scheduleZone, 2026, 3, day0 + d));
    week.startDate = week.days.front();
    // The end date is the last day's own instant, not the start of the following week: for day0 =
    // 16 it falls on the 22nd.
    week.endDate = week.days.back();
    return week;
}

// Remembers the selected shift view and nothing else; the other setters drop what they are given.
// An empty view stands for a user who has not chosen one.
class CardsShiftView final : public UserSettingsProtocol {
public:
    std::optional<QString> view;
    std::optional<QString> username() const override { return u"ann.ng"_s; }
    void setUsername(const std::optional<QString> &) override {}
    std::optional<QString> password() const override { return std::nullopt; }
    void setPassword(const std::optional<QString> &) override {}
    std::optional<QString> selectedShiftView() const override { return view; }
    void setSelectedShiftView(const std::optional<QString> &value) override { view = value; }
    bool isShiftLocationNotificationEnabled() const override { return false; }
    void setIsShiftLocationNotificationEnabled(bool) override {}
};

/** Job 71 "Cashier" with location 5 "Counter", schedule 31 "Front". */
std::shared_ptr<const ScheduleConfigDTO> cardsConfig()
{
    // The location is reachable only through the job's own list, as the config is given no
    // separate one. A shift whose job is not found therefore finds no location name either.
    auto location = std::make_shared<JobLocationDTO>();
    location->locationID = 5;
    location->name = u"Counter"_s;
    auto job = std::make_shared<JobDTO>();
    job->jobID = 71;
    job->name = u"Cashier"_s;
    job->locationListDTO = {location};
    auto schedule = std::make_shared<ScheduleDTO>();
    schedule->scheduleID = 31;
    schedule->name = u"Front"_s;
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->jobs = {job};
    config->schedules = {schedule};
    return config;
}

// The result of make is dereferenced without a check, so the type passed in must be one that
// yields a row. A null job is how the tests build open-shift and empty rows.
MyScheduleShiftsViewModel cardsRow(ShiftItemType type, JobDTOPtr job = nullptr)
{
    return *MyScheduleShiftsViewModel::make(std::move(type), u"Front"_s, std::move(job), scheduleZone);
}

// The id is the day's instant in whole seconds since 1970, so rows for different days do not share
// one.
MyScheduleDayRow cardsDay(Instant date, std::vector<MyScheduleShiftsViewModel> rows = {})
{
    MyScheduleDayRow day;
    day.date = date;
    day.id = static_cast<std::int64_t>(date.secondsSince1970);
    day.timeZone = scheduleZone;
    day.shiftRows = std::move(rows);
    return day;
}

// The order of the tags is kept, because the tests compare the whole list and so pin the order in
// which a card draws them.
QStringList tagNames(const QVariantList &tags)
{
    QStringList names;
    for (const QVariant &tag : tags)
        names.append(tag.value<Tag>().name);
    return names;
}

// The index must be in range, which is why tests check the number of cards before reading several
// of them. The card comes back as a copy.
MyScheduleShiftCardView cardAt(const MyScheduleDayBlockView &day, int i)
{
    return day.shiftCards.at(i).value<MyScheduleShiftCardView>();
}

// The fields up to myPayStore are the input and the rest is what the view should say. The hours
// text is written without its suffix, which the test adds.
struct WeekTextCase {
    const char *name;
    std::optional<double> hours;
    int posted;
    int total;
    bool myPayStore;
    const char *hoursText;
    const char *postedText;
    bool allPosted;
    bool hasHours;
    bool myPayShown;
};

class WeekCardTexts : public testing::TestWithParam<WeekTextCase> {};

TEST_P(WeekCardTexts, HoursPostedAndPayTiles)
{
    const WeekTextCase &c = GetParam();
    auto auth = std::make_shared<CardsSession>();
    auth->myPay = c.myPayStore;
    SchedulesInfoModel info;
    info.posted = c.posted;
    info.total = c.total;
    // The card gets no day rows, so what is compared here comes from the week, the hours and the
    // posted counts alone.
    const auto card = MyScheduleWeekCard::loaded(cardsWeek(2, 16), c.hours, info, {});
    const MyScheduleWeekCardView view = MyScheduleWeekCardViews(auth).week(card, u"Mar 16 - Mar 22"_s);
    // The suffix is taken from the app's own constants, so the case pins how the number is written
    // and not the wording after it.
    EXPECT_EQ(view.scheduledHours, QString::fromUtf8(c.hoursText) + u' ' + MyScheduleTextConstants::hoursSuffix());
    EXPECT_EQ(view.postedSchedules, QString::fromUtf8(c.postedText));
    EXPECT_EQ(view.isAllPosted, c.allPosted);
    EXPECT_EQ(view.hasScheduledHours, c.hasHours);
    EXPECT_EQ(view.isMyPayShowed, c.myPayShown);
    EXPECT_EQ(view.weekId, 2);
    EXPECT_FALSE(view.isNotLoaded);
}

// Whole hours have no decimals while fractions have two, so 40.0 reads "40" and 37.5 reads
// "37.50". Missing hours still read "0" but clear hasScheduledHours. With 0 of 0 posted the week
// counts as all posted, since nothing is outstanding. A store with pay does not show the pay tile
// when the week has no hours, as the first case shows.
INSTANTIATE_TEST_SUITE_P(All, WeekCardTexts,
    testing::Values(WeekTextCase{"no_hours_pay_store", std::nullopt, 0, 0, true, "0", "0/0", true, false, false},
        WeekTextCase{"half_hour_fraction", 37.5, 2, 3, true, "37.50", "2/3", false, true, true},
        WeekTextCase{"whole_hours", 40.0, 3, 3, false, "40", "3/3", true, true, false},
        WeekTextCase{"quarter_hour", 0.25, 1, 4, false, "0.25", "1/4", false, true, false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(WeekCardTags, EachTradeStateHasItsTagAndOnlyPickUpIsNotWhiteOnBrand)
{
    using Kind = ShiftTradeState::Kind;
    struct Case {
        ShiftTradeState state;
        bool multiple;
        QString name;
    };
    // The multiple flag changes the wording for a swap request, "Swap Request" against "Swap
    // Requests". The released and swapped cases that set it keep their usual name.
    const Case cases[] = {
        {ShiftTradeState::swappedPendingApproval(true), false, u"Swapped - Pending Approval"_s},
        {ShiftTradeState::swappedPendingApproval(false), true, u"Swapped - Pending Approval"_s},
        {ShiftTradeState::of(Kind::releasedPendingPickup), true, u"Released - Pending Pick up"_s},
        {ShiftTradeState::of(Kind::releasedPendingApproval), false, u"Released - Pending Approval"_s},
        {ShiftTradeState::of(Kind::swappedPendingAcceptance), false, u"Swapped - Pending Acceptance"_s},
        {ShiftTradeState::of(Kind::swapRequest), false, u"Swap Request"_s},
        {ShiftTradeState::of(Kind::swapRequest), true, u"Swap Requests"_s},
        {ShiftTradeState::of(Kind::pickedUpPendingApproval), false, u"Picked up - Pending Approval"_s},
    };
    for (const Case &c : cases) {
        const MyScheduleTag tag = MyScheduleTag::tag(c.state, c.multiple);
        EXPECT_EQ(tag.name, c.name);
        const bool pickUp = c.state.kind == Kind::pickedUpPendingApproval;
        // Both colours are folded into one boolean before the comparison. For a pick-up this asks
        // that at least one colour differs from white on brand, not that both do.
        EXPECT_EQ(tag.foregroundColor == QColor(Qt::white) && tag.backgroundColor == Color::brandColor(), !pickUp)
            << c.name.toStdString();
    }
}

TEST(WeekCardStyles, TheLineFollowsTheOwnTradeState)
{
    using Kind = ShiftTradeState::Kind;
    // A shift without a trade state takes the default style, which is also what a partly released
    // shift gets when its trade carries no state.
    EXPECT_EQ(MyScheduleShiftStyle::style(std::nullopt), MyScheduleShiftStyle::defaultStyle());
    EXPECT_EQ(MyScheduleShiftStyle::defaultStyle().backgroundColor, Color::brandColor());
    EXPECT_EQ(MyScheduleShiftStyle::style(ShiftTradeState::of(Kind::pickedUpPendingApproval)),
        MyScheduleShiftStyle::pickedUpStyle());
    // The picked-up state is left out of this loop because it has a style of its own, checked just
    // above.
    for (const auto kind : {Kind::swappedPendingApproval, Kind::releasedPendingPickup, Kind::releasedPendingApproval,
             Kind::swappedPendingAcceptance, Kind::swapRequest}) {
        const MyScheduleShiftStyle style = MyScheduleShiftStyle::style(ShiftTradeState::of(kind));
        EXPECT_EQ(style, MyScheduleShiftStyle::tradeStyle());
        EXPECT_EQ(style.backgroundColor, QColor(Qt::white));
        EXPECT_EQ(style.strokeColor, Color::brandColor());
    }
}

TEST(WeekCardDays, CardsTagsKeptPartsOpenShiftsAndTheBlocksADayShows)
{
    // Fixes the clock at noon on Tuesday 17 March in the store's zone, so isToday does not depend
    // on when the test runs. It has to stay in scope for as long as days are being drawn.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 17, 12)));
    auto auth = std::make_shared<CardsSession>();
    auth->employeePermissions = {static_cast<std::int64_t>(KV_PERM::showShiftEndTimes)};
    auth->otherStores = std::vector<ClientItem>{ClientItem(kv::StoreId(9001), u"Harbour Mall"_s)};
    auto shiftView = std::make_shared<CardsShiftView>();
    shiftView->view = u"ScheduleJobShiftView"_s;
    // The views share this session object with the test, and the steps at the end rely on that
    // when they take away rights and stores.
    const MyScheduleWeekCardViews views(auth, shiftView);
    const auto part = scheduleDayPart(1, 6);
    auto job = std::make_shared<JobDTO>();
    job->name = u"Cashier"_s;

    // A released shift with a note that is also an offer carries its three tags in order; a partly
    // released one has its kept part; one in another store names the store.
    auto released = cardsTraded(scheduleShift(11, u"2026-03-17"_s, u"09:00"_s, 480),
        ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup));
    released->shiftNote = u"Bring keys"_s;
    released->offered = true;
    // The shift runs from 18:00 to 22:00 and its first 60 minutes are released, so the kept part
    // expected below is 7:00 PM to 10:00 PM.
    auto partial = cardsTraded(
        scheduleShift(12, u"2026-03-17"_s, u"18:00"_s, 240), std::nullopt, ShiftTradeType::partialRelease, 60);
    // The store name is looked up by clientID among the session's other stores, so 9001 has to
    // match the entry listed above.
    auto elsewhere = scheduleShift(13, u"2026-03-17"_s, u"07:00"_s, 60);
    elsewhere->clientID = 9001;
    elsewhere->scheduledInOtherStore = true;
    // Open shifts: one picked up pending approval shows as a card of its own too.
    auto pickedUp = cardsTraded(scheduleShift(14, u"2026-03-17"_s, u"12:00"_s, 120),
        ShiftTradeState::of(ShiftTradeState::Kind::pickedUpPendingApproval), ShiftTradeType::pendingApproval);
    // This one has no trade, so it adds to the count of available shifts but gets no card of its
    // own.
    auto open = scheduleShift(15, u"2026-03-17"_s, u"13:00"_s, 120, true);

    const Instant tuesday = wallClock(scheduleZone, 2026, 3, 17);
    // Five rows give four cards: one for each of the three single-shift rows, one for the
    // picked-up shift inside the open row, and none for the empty row.
    MyScheduleDayRow busy = cardsDay(tuesday,
        {cardsRow(ShiftItemType::scheduledInOtherStore(part, elsewhere), job),
            cardsRow(ShiftItemType::offered(part, released), job), cardsRow(ShiftItemType::regular(part, partial), job),
            cardsRow(ShiftItemType::available(part, {pickedUp, open})), cardsRow(ShiftItemType::empty(tuesday, part))});
    busy.autoTradeTypes = {AutoTradeDTO::TradeType::release};

    const MyScheduleDayBlockView day = views.day(busy, false, false, scheduleZone, cardsConfig());
    EXPECT_TRUE(day.isToday);
    EXPECT_EQ(day.weekDay, u"Tue"_s);
    EXPECT_EQ(day.dayInMonth, u"17"_s);
    EXPECT_EQ(day.accessibilityPrefix, u"Tue, Mar 17"_s);
    // Stops the test here if the count is wrong, because the reads below would go past the end of
    // the list.
    ASSERT_EQ(day.shiftCards.size(), 4);

    const MyScheduleShiftCardView other = cardAt(day, 0);
    EXPECT_EQ(other.cardId, 13);
    EXPECT_TRUE(other.hasStoreName);
    EXPECT_EQ(other.storeName, u"Harbour Mall"_s);
    EXPECT_EQ(other.timeInterval, u"7:00 AM - 8:00 AM"_s);
    EXPECT_EQ(other.jobInfo, u"Front \u00B7 Cashier"_s);
    EXPECT_TRUE(other.tags.isEmpty());
    // The card's prefix puts the comma after the month and has no weekday, unlike the day's "Tue,
    // Mar 17".
    EXPECT_EQ(other.accessibilityPrefix, u"Mar, 17"_s);

    const MyScheduleShiftCardView offer = cardAt(day, 1);
    EXPECT_EQ(tagNames(offer.tags), (QStringList{u"Released - Pending Pick up"_s, u"Note"_s, u"Pre-approved Offer"_s}));
    // The offer decides the style even though the shift also has a pending release, which by
    // itself would give the trade style.
    EXPECT_EQ(offer.style, MyScheduleShiftStyle::offeredStyle());
    EXPECT_FALSE(offer.hasStoreName);
    EXPECT_EQ(offer.rowIndex, 1);

    const MyScheduleShiftCardView kept = cardAt(day, 2);
    EXPECT_TRUE(kept.hasRemainder);
    EXPECT_EQ(kept.remainder.shiftId, 12);
    EXPECT_EQ(kept.remainder.timeInterval, u"7:00 PM - 10:00 PM"_s);
    EXPECT_FALSE(kept.remainder.hasNote);
    EXPECT_EQ(kept.style, MyScheduleShiftStyle::defaultStyle());
    EXPECT_FALSE(offer.hasRemainder);

    const MyScheduleShiftCardView asked = cardAt(day, 3);
    EXPECT_EQ(asked.cardId, 14);
    EXPECT_EQ(asked.style, MyScheduleShiftStyle::pickedUpStyle());
    EXPECT_EQ(tagNames(asked.tags), QStringList{u"Picked up - Pending Approval"_s});
    // An open row names no job of its own: the card names the shift's.
    EXPECT_EQ(asked.jobInfo, u"Front \u00B7 Cashier"_s);

    EXPECT_TRUE(day.isAvailableShiftsShowed);
    // This is the place of the open row in shiftRows, counted from zero.
    EXPECT_EQ(day.availableRowIndex, 3);
    // The picked-up shift is still counted here although it is also drawn as a card.
    EXPECT_EQ(day.availableShiftsText, u"2 Shifts Available"_s);
    EXPECT_EQ(day.availableShiftsPrefix, u"Mar, 17"_s);
    EXPECT_EQ(day.autoTradeTexts, QStringList{u"Auto Release"_s});
    EXPECT_EQ(day.autoTradeNames, QStringList{u"Tue, Mar 17 Auto Release Label"_s});
    EXPECT_FALSE(day.isNoShiftsShowed());

    // Without the end-time right a card shows the start alone.
    auth->employeePermissions.clear();
    // The rows are not rebuilt: the right is looked up again at this call, so clearing it on the
    // shared session is enough.
    EXPECT_EQ(cardAt(views.day(busy, false, false, scheduleZone), 0).timeInterval, u"7:00 AM"_s);

    // A shift in a store the session does not list, or with no other stores listed, shows no store line.
    elsewhere->clientID = 9002;
    // The row holds the same shift object, so the changed clientID shows without making a new row.
    const MyScheduleShiftCardView unknown = cardAt(views.day(busy, false, false, scheduleZone), 0);
    EXPECT_EQ(unknown.cardId, 13);
    EXPECT_FALSE(unknown.hasStoreName);
    EXPECT_TRUE(unknown.storeName.isEmpty());
    // The known store is put back first, so that the next check fails to find a name only because
    // the list of stores is gone.
    elsewhere->clientID = 9001;
    auth->otherStores.reset();
    EXPECT_FALSE(cardAt(views.day(busy, false, false, scheduleZone), 0).hasStoreName);
}

TEST(WeekCardDays, TimeOffAloneOpenShiftsWithoutShiftsAndAnEmptyDay)
{
    // Today is the 17th and the days drawn below are the 18th, which is why isToday is expected to
    // be false.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 17, 12)));
    const MyScheduleWeekCardViews views(std::make_shared<CardsSession>());
    const Instant day = wallClock(scheduleZone, 2026, 3, 18);

    MyScheduleDayRow off = cardsDay(day);
    // The repeated "Vacation" is deliberate input: repeated entries must each keep a line, in the
    // order given.
    off.timeOffs = ScheduleApprovedTimeoffs{day, true, {u"Vacation"_s, u"Doctor"_s, u"Vacation"_s}};
    const MyScheduleDayBlockView offView = views.day(off, false, true, scheduleZone);
    EXPECT_FALSE(offView.isToday);
    EXPECT_FALSE(offView.isRegularShiftsShowed());
    EXPECT_FALSE(offView.isAutoTradesShowed());
    EXPECT_FALSE(offView.isAvailableShiftsShowed);
    EXPECT_FALSE(offView.isNoShiftsShowed());
    EXPECT_EQ(offView.timeOffLines, (QStringList{u"Vacation"_s, u"Doctor"_s, u"Vacation"_s}));
    // The title says "Approved Off": the lines keep the times and day parts the service wrote after it.
    off.timeOffs = ScheduleApprovedTimeoffs{day, true,
        {u"Approved Off @ 9:00 AM - 1:00 PM"_s, u"Approved Off Lunch"_s, u"Approved Off"_s, u"Approved Off Lunch"_s}};
    // Four entries give three lines. The title and a following "@" are cut off, an entry that is
    // nothing but the title leaves no line, and the repeated "Lunch" stays.
    EXPECT_EQ(views.day(off, false, true, scheduleZone).timeOffLines,
        (QStringList{u"9:00 AM - 1:00 PM"_s, u"Lunch"_s, u"Lunch"_s}));

    // An open-shift row that lists no shift makes no open-shifts card: the day shows it has no shifts.
    MyScheduleDayRow emptyOpen = cardsDay(day, {cardsRow(ShiftItemType::available(scheduleDayPart(1, 6), {}))});
    const MyScheduleDayBlockView openView = views.day(emptyOpen, false, false, scheduleZone);
    EXPECT_FALSE(openView.isAvailableShiftsShowed);
    // With no open-shifts card the index is -1, although the row itself sits at index 0.
    EXPECT_EQ(openView.availableRowIndex, -1);
    EXPECT_TRUE(openView.isNoShiftsShowed());

    // An open shift offered to the user that a coworker partly released shows as a card, but its row
    // holds many shifts: there is no single shift's kept part to show or to open.
    auto offeredPart = cardsTraded(
        scheduleShift(21, u"2026-03-18"_s, u"09:00"_s, 240, true), std::nullopt, ShiftTradeType::partialRelease, 60);
    // Being offered is what gives this open shift its own card; the open shift without a trade or
    // an offer in the earlier test got none.
    offeredPart->offered = true;
    const MyScheduleDayBlockView offeredView
        = views.day(cardsDay(day, {cardsRow(ShiftItemType::available(scheduleDayPart(1, 6), {offeredPart}))}), false,
            false, scheduleZone);
    ASSERT_EQ(offeredView.shiftCards.size(), 1);
    EXPECT_FALSE(cardAt(offeredView, 0).hasRemainder);

    EXPECT_TRUE(views.day(cardsDay(day), false, false, scheduleZone).isNoShiftsShowed());
    EXPECT_EQ(myScheduleAvailableShiftsText(1), u"1 Shift Available"_s);
}

TEST(WeekCardDays, PlaceholderWeeksAndReloadingDaysShowTheirOwnDayNames)
{
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 17, 12)));
    const MyScheduleWeekCardViews views(std::make_shared<CardsSession>());

    // A placeholder has no day rows, so its seven blocks take their names from the week's own
    // days.
    const MyScheduleWeekCardView placeholder
        = views.week(MyScheduleWeekCard::placeholder(cardsWeek(1, 23)), u"Next week"_s);
    EXPECT_TRUE(placeholder.isNotLoaded);
    EXPECT_FALSE(placeholder.isMyPayShowed);
    ASSERT_EQ(placeholder.days.size(), 7);
    const auto first = placeholder.days.front().value<MyScheduleDayBlockView>();
    const auto last = placeholder.days.back().value<MyScheduleDayBlockView>();
    EXPECT_TRUE(first.isNotLoaded);
    EXPECT_EQ(first.weekDay + u' ' + first.dayInMonth, u"Mon 23"_s);
    EXPECT_FALSE(first.isLastDayInWeek);
    EXPECT_TRUE(last.isLastDayInWeek);

    // A shift late in the evening at the store is already the next day in New York: the store's day loads.
    const WeekInfo week = cardsWeek(0, 16);
    std::vector<MyScheduleDayRow> rows;
    for (const Instant d : week.days)
        rows.push_back(cardsDay(d));
    auto card = MyScheduleWeekCard::loaded(week, 8.0, {}, rows);
    // 23:30 equals none of the rows' dates, so the card has to work out which store day contains
    // the instant. The zone is passed for that.
    card.setToNotLoaded(wallClock(scheduleZone, 2026, 3, 18, 23, 30), scheduleZone);
    const MyScheduleWeekCardView loaded = views.week(card, u"This week"_s);
    QStringList loading;
    for (const QVariant &d : loaded.days)
        if (d.value<MyScheduleDayBlockView>().isNotLoaded)
            loading.append(d.value<MyScheduleDayBlockView>().dayInMonth);
    EXPECT_EQ(loading, QStringList{u"18"_s});
    // Reloading one day must not turn the whole week back into a placeholder.
    EXPECT_FALSE(loaded.isNotLoaded);
}

// One load's weeks share the shifts' times: whatever order they are asked in, and however often, each
// answer is the one worked out for the shift alone (shifts sharing a day, a start or a span included).
TEST(WeekLoadTimes, ASharedPassAnswersAsEachShiftAlone)
{
    // The trade has no state, only a signed number of minutes, which is all a partial release
    // needs here.
    const auto partial = [](ShiftDTOPtr shift, std::int64_t minutes) {
        return cardsTraded(std::move(shift), std::nullopt, ShiftTradeType::partialRelease, minutes);
    };
    // Several entries agree on day, start or length but not on all of them. If answers were kept
    // under too few of these values, one shift would be given another's times.
    const std::vector<ShiftDTOPtr> shifts = {
        scheduleShift(1, u"2026-03-06"_s, u"09:00"_s, 480),
        scheduleShift(2, u"2026-03-06"_s, u"09:00"_s, 240), // same day and start, shorter
        scheduleShift(3, u"2026-03-07"_s, u"09:00"_s, 480), // same start and span, next day
        scheduleShift(4, u"2026-03-08"_s, u"01:30"_s, 120), // across the spring-forward gap
        scheduleShift(5, u"2026-03-08"_s, u"22:00"_s, 240), // past midnight
        scheduleShift(6, u"2026-03-31"_s, u"09:00"_s, 60),
        scheduleShift(7, u"2026-02-30"_s, u"09:00"_s, 60), // no such day
        scheduleShift(8, u"2026-03-06"_s, u"9 am"_s, 60), // no readable start
        scheduleShift(9, u"2026-03-06"_s, u"09:00"_s, std::int64_t(1) << 40), // a length no calendar adds
        partial(scheduleShift(10, u"2026-03-06"_s, u"09:00"_s, 480), -120), // the end released
        partial(scheduleShift(11, u"2026-03-06"_s, u"09:00"_s, 480), 180), // the beginning released
    };
    const DateFormatter shown = timeFormatter(scheduleZone);
    // A shift whose times cannot be read is expected to give an empty text, not a half-written
    // range.
    const auto text = [&](const std::optional<ShiftItemType::Interval> &span) {
        return span ? shown.string(span->first) + u" - "_s + shown.string(span->second) : QString();
    };

    // One object serves both passes, so the second pass repeats questions it has already answered.
    // Walking the list backwards also means later entries are asked about first.
    const ShiftTimes shared(scheduleZone);
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = shifts.rbegin(); it != shifts.rend(); ++it) {
            const ShiftDTO &shift = **it;
            SCOPED_TRACE(shift.shiftID);
            // The kit's own reading of a shift's times, with nothing kept between shifts.
            const auto alone = ShiftDTO::startAndEnd(shift, scheduleZone);
            EXPECT_EQ(shared.duration(shift), alone);
            EXPECT_EQ(shared.startDate(ShiftItemType::regular(scheduleDayPart(1, 6), *it)),
                alone ? std::optional<Instant>(alone->first) : std::nullopt);
            if (!shift.isPartialRelease()) {
                EXPECT_EQ(shared.durationInfo(shift, true), text(alone));
                EXPECT_EQ(shared.remainderDurationInfo(shift, true), std::nullopt);
                continue;
            }
            ASSERT_TRUE(alone);
            const std::int64_t traded = shift.trade()->source->tradeDurationMinutes;
            const Calendar calendar = clientCalendar(scheduleZone);
            // The cut is counted back from the end in both cases. Shift 10 ends at 17:00 with -120
            // traded, so the cut is 15:00 and 09:00 to 15:00 is kept. Shift 11 has 180 traded of
            // 480, so the cut is 300 minutes before 17:00, at 12:00, and 12:00 to 17:00 is kept.
            const auto cut = calendar.adding(CalendarComponent::minute,
                static_cast<int>(traded < 1 ? traded : traded - shift.duration), alone->second);
            ASSERT_TRUE(cut);
            const ShiftItemType::Interval released = traded < 1 ? ShiftItemType::Interval{*cut, alone->second}
                                                                : ShiftItemType::Interval{alone->first, *cut};
            const ShiftItemType::Interval kept = traded < 1 ? ShiftItemType::Interval{alone->first, *cut}
                                                            : ShiftItemType::Interval{*cut, alone->second};
            EXPECT_EQ(shared.durationInfo(shift, true), text(released));
            EXPECT_EQ(shared.remainderDurationInfo(shift, true), text(kept));
            // A remainder row starts where the kept part does: 09:00 for shift 10, but 12:00 for
            // shift 11, later than the shift itself.
            EXPECT_EQ(shared.startDate(ShiftItemType::remainder(scheduleDayPart(1, 6), *it)), kept.first);
        }
    // The open-shift row starts at its day part on the first shift's day, as the day part says.
    const auto part = scheduleDayPart(2, 14, 30);
    // The first shift in the list sets the day, not the earliest: shifts[3] is on 8 March and
    // shifts[0] on the 6th, and the 8th is expected.
    EXPECT_EQ(shared.startDate(ShiftItemType::available(part, {shifts[3], shifts[0]})),
        part->startDate(scheduleZone, wallClock(scheduleZone, 2026, 3, 8)));
    // Hour 24 is not an hour of the day, so this day part has no start and the row gets none.
    EXPECT_EQ(shared.startDate(ShiftItemType::available(scheduleDayPart(3, 24), {shifts[0]})), std::nullopt);
}

// The cards of a week drawn with its load's times are the cards drawn on their own.
TEST(WeekLoadTimes, CardsDrawnWithTheLoadsTimesMatchCardsDrawnAlone)
{
    auto auth = std::make_shared<CardsSession>();
    const MyScheduleSectionsBuilder builder(auth);
    const WeekInfo week = cardsWeek(1, 2);
    auto note = scheduleShift(2, u"2026-03-04"_s, u"13:15"_s, 300);
    note->shiftNote = u"Bring the keys"_s;
    // The week runs from Monday 2 to Sunday 8 March. Shift 3 releases its last 90 minutes, so it
    // keeps 10:00 to 14:30 and puts a remainder text into the comparison.
    const std::vector<ShiftDTOPtr> shifts = {scheduleShift(1, u"2026-03-03"_s, u"08:00"_s, 480), note,
        cardsTraded(
            scheduleShift(3, u"2026-03-05"_s, u"10:00"_s, 360), std::nullopt, ShiftTradeType::partialRelease, -90),
        scheduleShift(4, u"2026-03-05"_s, u"16:00"_s, 240, true)};
    auto config = std::make_shared<ScheduleConfigDTO>();
    config->dayParts = {scheduleDayPart(1, 6)};

    // The same object goes through the hours, the rows and the drawing. The views receive it by
    // pointer, so it must outlive the call to week.
    const ShiftTimes times(scheduleZone);
    const auto card = MyScheduleWeekCard::loaded(week, builder.calculateTotalHours(week, shifts, times), {},
        builder.dayRowsNewDesign(week.days, shifts, config, {}, {}, times));
    // Repeats the same steps without the shared times, as the reference to compare against.
    const auto alone = MyScheduleWeekCard::loaded(week, builder.calculateTotalHours(week, shifts), {},
        builder.dayRowsNewDesign(week.days, shifts, config, {}, {}));
    const MyScheduleWeekCardViews views(auth);
    const MyScheduleWeekCardView shared = views.week(card, u"next week"_s, &times);
    const MyScheduleWeekCardView own = views.week(alone, u"next week"_s);
    EXPECT_EQ(shared.scheduledHours, own.scheduledHours);
    ASSERT_EQ(shared.days.size(), own.days.size());
    int cards = 0;
    for (qsizetype d = 0; d < own.days.size(); ++d) {
        const auto a = shared.days.at(d).value<MyScheduleDayBlockView>();
        const auto b = own.days.at(d).value<MyScheduleDayBlockView>();
        EXPECT_EQ(a.accessibilityPrefix, b.accessibilityPrefix);
        EXPECT_EQ(a.availableShiftsText, b.availableShiftsText);
        ASSERT_EQ(a.shiftCards.size(), b.shiftCards.size());
        for (qsizetype c = 0; c < a.shiftCards.size(); ++c, ++cards) {
            EXPECT_EQ(cardAt(a, int(c)).timeInterval, cardAt(b, int(c)).timeInterval);
            EXPECT_EQ(cardAt(a, int(c)).remainder.timeInterval, cardAt(b, int(c)).remainder.timeInterval);
            EXPECT_EQ(cardAt(a, int(c)).accessibilityPrefix, cardAt(b, int(c)).accessibilityPrefix);
        }
    }
    // Makes sure the loops really compared something: shifts 1 to 3 have a card each, while the
    // open shift 4 shows only in the day's available text.
    EXPECT_EQ(cards, 3);
    // Each day block's texts, from the one formatted text of the day.
    const auto tuesday = shared.days.at(1).value<MyScheduleDayBlockView>();
    EXPECT_EQ(tuesday.weekDay, u"Tue"_s);
    EXPECT_EQ(tuesday.dayInMonth, u"3"_s);
    EXPECT_EQ(tuesday.accessibilityPrefix, u"Tue, Mar 3"_s);
    EXPECT_EQ(cardAt(tuesday, 0).accessibilityPrefix, u"Mar, 3"_s);
}

// The ids are looked up in cardsConfig, which knows job 71, location 5 and schedule 31; other
// values stand for names that cannot be found. The expected text is UTF-8 because of the middle
// dot.
struct CardJobLineCase {
    const char *name;
    std::optional<QString> shiftView;
    std::int64_t jobId;
    std::int64_t locationId;
    std::int64_t scheduleId;
    bool withConfig;
    const char *expected;
};

class WeekCardJobLine : public testing::TestWithParam<CardJobLineCase> {};

// The shift view picks two of job, location and schedule, joined with a middle dot; a missing one leaves
// the other alone, without a separator.
TEST_P(WeekCardJobLine, TheShiftViewPicksTwoPartsJoinedWithAMiddleDot)
{
    const CardJobLineCase &c = GetParam();
    auto shift = scheduleShift(21, u"2026-03-17"_s, u"09:00"_s, 60, false, false, c.jobId);
    shift->locationID = c.locationId;
    // The schedule's name is found through the shift's roleID, so 31 here leads to "Front".
    shift->roleID = c.scheduleId;
    // The local variable keeps the config alive, since jobInfo takes a bare pointer. A null config
    // must give an empty line.
    const auto config = c.withConfig ? cardsConfig() : nullptr;
    EXPECT_EQ(MyScheduleWeekCardViews::jobInfo(*shift, config.get(), c.shiftView), QString::fromUtf8(c.expected));
}

// With no view chosen, or one that is not recognised, the job stands alone. In
// unknown_job_no_location the id 5 does exist, but only in the list of job 71, so with job 99 both
// names are missing and the line is empty.
INSTANTIATE_TEST_SUITE_P(All, WeekCardJobLine,
    testing::Values(
        CardJobLineCase{"job_location", u"JobLocationShiftView"_s, 71, 5, 31, true, "Cashier \u00B7 Counter"},
        CardJobLineCase{"schedule_job", u"ScheduleJobShiftView"_s, 71, 5, 31, true, "Front \u00B7 Cashier"},
        CardJobLineCase{"schedule_location", u"ScheduleLocationShiftView"_s, 71, 5, 31, true, "Front \u00B7 Counter"},
        CardJobLineCase{"no_view_job_alone", std::nullopt, 71, 5, 31, true, "Cashier"},
        CardJobLineCase{"other_view_job_alone", u"Compact"_s, 71, 5, 31, true, "Cashier"},
        CardJobLineCase{"no_location_schedule_alone", u"ScheduleLocationShiftView"_s, 71, -1, 31, true, "Front"},
        CardJobLineCase{"unknown_location", u"JobLocationShiftView"_s, 71, 9, 31, true, "Cashier"},
        CardJobLineCase{"unknown_job_no_location", u"JobLocationShiftView"_s, 99, 5, 31, true, ""},
        CardJobLineCase{"neither_name", u"ScheduleLocationShiftView"_s, 99, -1, 77, true, ""},
        CardJobLineCase{"no_config", u"ScheduleJobShiftView"_s, 71, 5, 31, false, ""}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
} // namespace kv::test
