// The inbox's rows and the time-off texts as the builder writes them in the store's zone, the overlapping
// requests, and the paid approval's days, hours and adjustments body.
#include "approvalstestsupport.h"

#include "approvals/approvalsbuilder.h"

#include "dto/coding/json.h"
#include "dto/wellness/wellnessassessmentdto.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Turns a New York wall time into milliseconds since 1970, as the double the request dates are
// held in. Midnight on 4 March 2024 is 05:00 UTC, or 1709528400000, the start date that the
// adjustments body below expects.
double newYorkMillis(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return double(QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone("America/New_York")).toMSecsSinceEpoch());
}

// Builds a request with employee 503 and time-off type 1, the ids that the employee and type lists
// in the tests use. It is paid and pending unless told otherwise, so it counts as a row of the
// inbox by default.
TimeOffApprovalsRequestSetDTO requestSet(std::int64_t id, double start, double end,
    TimeOffRequestType type = TimeOffRequestType::paid, QString status = u"PendingApproval"_s, double stamp = 0)
{
    TimeOffApprovalsRequestSetDTO set;
    set.id = id;
    set.employeeId = 503;
    set.timeoffTypeId = 1;
    set.startDate = start;
    set.endDate = end;
    set.requestType = type;
    set.currentStatus = std::move(status);
    set.timeStamp = stamp;
    return set;
}

// Holds the two inputs of the tests. The authorization stands for the session and is shared with
// the builder, while the data is passed to each call, so a test can change either one between two
// calls.
class ApprovalsBuilderTest : public testing::Test {
protected:
    ApprovalsBuilderTest() : auth(std::make_shared<test::ApprovalsAuthorization>()) {}

    // Makes a new builder on each call, tied to the same authorization. The URL is a base for
    // image addresses; nothing here connects to it.
    [[nodiscard]] ApprovalsBuilder builder() const { return ApprovalsBuilder(auth, QUrl(u"http://127.0.0.1:5"_s)); }

    std::shared_ptr<test::ApprovalsAuthorization> auth;
    ApprovalsData data;
};

// One request span and the two texts it should give. The name becomes the test's suffix, so it may
// hold just letters, digits and underscores and must be unique in the suite.
struct TimeOffTextCase {
    const char *name;
    double start;
    double end;
    const char *dates;
    const char *dayParts;
};

// Adds the parameter to the common fixture, so each case starts with fresh data and a fresh
// authorization.
class ApprovalsTimeOffTexts : public ApprovalsBuilderTest, public testing::WithParamInterface<TimeOffTextCase> {};

TEST_P(ApprovalsTimeOffTexts, DatesAndDayPartsInTheStoresZone)
{
    const auto &c = GetParam();
    const ApprovalsBuilder b = builder();
    const auto set = requestSet(1, c.start, c.end);
    EXPECT_EQ(b.dates(set), QString::fromUtf8(c.dates));
    EXPECT_EQ(b.dayParts(set, data), QString::fromUtf8(c.dayParts));
}

// A span that ends at midnight does not include its end day: 4 March to 7 March at 0:00 reads as
// Monday to Wednesday, 3/6. One that ends later in the day does include it. In the overnight texts
// the gap is padding: "Mon, 3/4/24 - " is 14 characters long, so "@9:00 PM" with 8 gets 6 spaces
// and "@12:30 PM" with 9 gets 5.
INSTANTIATE_TEST_SUITE_P(All, ApprovalsTimeOffTexts,
    testing::Values(TimeOffTextCase{"one_whole_day", newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 5),
                        "Mon, 3/4/24", "All Day"},
        TimeOffTextCase{"three_whole_days", newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 7),
            "Mon, 3/4/24 - Wed, 3/6/24", "All Day"},
        TimeOffTextCase{"working_hours", newYorkMillis(2024, 3, 4, 9), newYorkMillis(2024, 3, 4, 17), "Mon, 3/4/24",
            "@9:00 AM - 5:00 PM"},
        // The second at sign stands under the end date of the line above.
        TimeOffTextCase{"over_midnight", newYorkMillis(2024, 3, 4, 21), newYorkMillis(2024, 3, 5, 6),
            "Mon, 3/4/24 - Tue, 3/5/24", "@9:00 PM      @6:00 AM"},
        TimeOffTextCase{"over_midnight_at_noon_hours", newYorkMillis(2024, 3, 4, 12, 30),
            newYorkMillis(2024, 3, 5, 11, 45), "Mon, 3/4/24 - Tue, 3/5/24", "@12:30 PM     @11:45 AM"},
        // The calendar year, not the week-based one (which would say 12/30/25).
        TimeOffTextCase{
            "year_end", newYorkMillis(2024, 12, 30), newYorkMillis(2024, 12, 31), "Mon, 12/30/24", "All Day"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApprovalsBuilderTest, AShiftRequestNamesItsShiftsInTheStoresOrder)
{
    // This list sets the order of the names. The request below asks for 3 and then 1, and the text
    // still says Morning before Evening.
    data.timeOffApprovals.shifts = std::vector<TimeOffApprovalsShiftDTO>{
        {1, u"Morning"_s}, {2, u"Midday"_s}, {3, u"Evening"_s}, {4, u"Night"_s}};
    auto set = requestSet(1, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 4));
    set.clientShifts = std::vector<std::int64_t>{3, 1};
    const ApprovalsBuilder b = builder();
    EXPECT_EQ(b.dayParts(set, data), u"Morning, Evening"_s);
    // The pair holds the shift names first and the day parts second. A shift request fills the
    // first and leaves the second unset.
    const auto [shifts, parts] = b.shiftsAndDayPartsInfo(set, data);
    EXPECT_EQ(shifts, u"Morning, Evening"_s);
    EXPECT_FALSE(parts);
    // Naming every shift of the store amounts to the whole day, so the text changes to "All Day"
    // and the details show neither line.
    set.clientShifts = std::vector<std::int64_t>{1, 2, 3, 4};
    EXPECT_EQ(b.dayParts(set, data), u"All Day"_s);
    EXPECT_EQ(b.shiftsAndDayPartsInfo(set, data), std::make_pair(std::optional<QString>(), std::optional<QString>()));
    // Without time ranges a request naming no shifts is still a shift request: it names none of them.
    auth->clientPermissions.clear();
    // An absent list and an empty text are different results here: the shift text is set but
    // empty, not missing. The builder made above sees the cleared permissions because it shares
    // the authorization.
    set.clientShifts.reset();
    EXPECT_EQ(b.shiftsAndDayPartsInfo(set, data),
        std::make_pair(std::optional<QString>(QString()), std::optional<QString>()));
}

TEST_F(ApprovalsBuilderTest, TheCreatedTimeReadsOnATwentyFourHourClockWithItsMarker)
{
    // The span is left at 0, since the created text comes from the time stamp alone.
    auto set = requestSet(1, 0, 0);
    set.timeStamp = newYorkMillis(2024, 3, 4, 14, 5, 9);
    // The hour stays 14 next to PM and is not turned into 2. In the morning the hour keeps its
    // leading zero, as in 09.
    EXPECT_EQ(builder().createdDate(set), u"March 4, 2024 14:05:09 PM"_s);
    set.timeStamp = newYorkMillis(2024, 3, 4, 9, 5, 9);
    EXPECT_EQ(builder().createdDate(set), u"March 4, 2024 09:05:09 AM"_s);
}

TEST_F(ApprovalsBuilderTest, ARequestsDetailsSayNoNameWithoutItsEmployeeAndReadOnlyAnExactStatus)
{
    // Names are looked up by id: 503 is the employee that the request helper sets, and type 1
    // finds "Vacation" in the list below.
    data.timeOffApprovals.employees = std::vector<TimeOffApprovalsEmployeeDTO>{{503, u"Priya Nair"_s}};
    TimeOffTypeInfoDTO vacation;
    vacation.id = 1;
    vacation.name = u"Vacation"_s;
    data.timeOffApprovals.timeOffTypeInfo = std::vector<TimeOffTypeInfoDTO>{vacation};
    auto set = requestSet(1, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 5));
    set.reason = u"Sister's wedding"_s;
    const ApprovalsBuilder b = builder();
    TimeOffInfoModel info = b.timeOffApprovalInfoModel(set, data);
    EXPECT_EQ(info.fullName, u"Priya Nair"_s);
    EXPECT_EQ(info.requestTypeDescription, u"Paid Time Off - Vacation"_s);
    EXPECT_EQ(info.comments, u"Sister's wedding"_s);
    EXPECT_FALSE(info.dayParts || info.shiftsInfo) << "a whole day shows no time or shift line";

    // Someone the list does not name, of a type it does not list.
    set.employeeId = 999;
    // An unlisted type loses just its suffix: "Paid Time Off - Vacation" shrinks to "Paid Time
    // Off", because the first half comes from the request's own kind.
    set.timeoffTypeId = 7;
    info = b.timeOffApprovalInfoModel(set, data);
    EXPECT_EQ(info.fullName, u"No Name"_s);
    EXPECT_EQ(info.requestTypeDescription, u"Paid Time Off"_s);

    // Each pair is the status as sent and as read. The match is exact, case included, so
    // "approved" gives no status, just like an unknown, empty or absent one.
    const std::pair<std::optional<QString>, std::optional<QString>> statuses[] = {{u"Approved"_s, u"Approved"_s},
        {u"PendingApproval"_s, u"PendingApproval"_s}, {u"Denied"_s, u"Denied"_s}, {u"approved"_s, std::nullopt},
        {u"Cancelled"_s, std::nullopt}, {QString(), std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto &[sent, read] : statuses) {
        set.currentStatus = sent;
        // The fallback text is there for the failure message, where an absent status could not be
        // printed.
        EXPECT_EQ(b.timeOffApprovalInfoModel(set, data).status, read) << sent.value_or(u"(none)"_s).toStdString();
    }
}

TEST_F(ApprovalsBuilderTest, RowsArePendingTimeOffOldestFirstThenTradesPhotosAndAvailability)
{
    // Request 2 is approved and 5 has no status, so both drop out. Of the rest, 3 with stamp 100
    // comes first; 1 and 4 share stamp 300 and keep the order in which they were sent.
    data.timeOffApprovals.requestSets = std::vector<TimeOffApprovalsRequestSetDTO>{
        requestSet(1, 0, 1, TimeOffRequestType::paid, u"PendingApproval"_s, 300),
        requestSet(2, 0, 1, TimeOffRequestType::paid, u"Approved"_s, 100),
        requestSet(3, 0, 1, TimeOffRequestType::paid, u"PendingApproval"_s, 100),
        requestSet(4, 0, 1, TimeOffRequestType::paid, u"PendingApproval"_s, 300),
        requestSet(5, 0, 1, TimeOffRequestType::paid, QString(), 50)};
    // The helper takes a plain string and cannot leave the status out, so it is removed
    // afterwards. The early stamp of 50 would put this request first if it were let in.
    data.timeOffApprovals.requestSets->back().currentStatus.reset();
    ApprovalTradeDTO release;
    release.tradeId = 7;
    release.type = ApprovalTradeType::release;
    // This id links the trade to the wellness entries below, one of which is keyed by the text
    // "502" and the other by the number.
    release.releasedById = 502;
    release.releasedBy = u"Eric Chen"_s;
    release.shiftDate = u"3/4/2024"_s;
    release.shiftTime = u"9:00AM"_s;
    data.requestsForApproval.trades = std::vector<ApprovalTradeDTO>{release};
    data.requestsForApproval.imageApprovals = std::vector<ImageApprovalDTO>{{8, u"Aisha"_s, u"Okafor"_s, u"/p.png"_s}};
    AvailabilityEntryDTO entry;
    entry.id = 9;
    // No employee list is set, so the id finds nobody and the row must fall back to "No Name".
    entry.employeeId = 999;
    entry.effectiveDate = u"2024-12-30"_s;
    data.pendingApprovals = {entry};
    // The employee has a green assessment and is also listed without consent: the assessment wins.
    data.wellnessAssessment[u"502"_s]
        = std::make_shared<WellnessAssessmentDTO>(WellnessAssessmentStatus::green, u"x"_s, 502);
    data.wellnessSurveyNoConsentGiven = std::vector<std::int64_t>{502};

    const ApprovalsBuilder b = builder();
    const auto items = b.approvalItems(data);
    QStringList ids;
    for (const auto &item : items)
        ids << item.id();
    // A row's id is its kind and the record's own id: 0 for time off, 1 for trades, 2 for photos
    // and 3 for availability. The prefix keeps records of different kinds apart when their numbers
    // coincide. The checks below pick rows by this order.
    EXPECT_EQ(ids, (QStringList{u"0:3"_s, u"0:1"_s, u"0:4"_s, u"1:7"_s, u"2:8"_s, u"3:9"_s}));

    const ApprovalInboxTexts trade = b.rowTexts(items[3], data);
    // An answer without the pick-up list counts one; an empty list none.
    EXPECT_EQ(trade.pickupsCount, 1);
    // Works on a copy of the trade, so the items keep the one whose pick-up list is unset.
    auto noPickups = std::get<ApprovalTradeDTO>(items[3].payload);
    // Sets the optional to an empty list, which is a different answer from no list at all.
    noPickups.pickups.emplace();
    EXPECT_EQ(b.rowTexts(ApprovalItemType{noPickups}, data).pickupsCount, 0);
    // The trade has a start time but no end time, and the separators stay around the empty parts.
    // The secondary text below keeps its bars in the same way.
    EXPECT_EQ(trade.values, (QStringList{u"Mon, Mar 4"_s, u"9:00 AM -  - "_s}));
    EXPECT_EQ(trade.secondary, u" |  | None"_s);
    EXPECT_EQ(trade.wellness, ApprovalTradeWellness::safe);
    const ApprovalInboxTexts photo = b.rowTexts(items[4], data);
    EXPECT_EQ(photo.person, u"Aisha Okafor"_s);
    // The image path is joined to the builder's base URL with "/kv" in between.
    EXPECT_EQ(photo.imageUrl, QUrl(u"http://127.0.0.1:5/kv/p.png"_s));
    const ApprovalInboxTexts availability = b.rowTexts(items[5], data);
    EXPECT_EQ(availability.person, u"No Name"_s);
    EXPECT_EQ(availability.values, QStringList{u"Mon, 12/30/24"_s});
}

// Compares the call that writes all rows at once with the one that writes a single row. The inputs
// repeat days and hours on purpose, in different roles, because that is where text reused between
// rows could go wrong.
TEST_F(ApprovalsBuilderTest, RowsBuiltTogetherReadAsEachRowAlone)
{
    // One day is a whole-day request's end and the next one's start, and an hour is one trade's
    // start and another's end: what one row wrote must not leak into another's text.
    data.timeOffApprovals.requestSets = std::vector<TimeOffApprovalsRequestSetDTO>{
        requestSet(1, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 6)),
        requestSet(2, newYorkMillis(2024, 3, 6), newYorkMillis(2024, 3, 6, 9), TimeOffRequestType::unpaid),
        requestSet(3, newYorkMillis(2024, 3, 6, 9), newYorkMillis(2024, 3, 7, 17), TimeOffRequestType::off)};
    std::vector<ApprovalTradeDTO> trades;
    // The second trade runs the same two hours the other way round, so 9:00AM is a start in one
    // row and an end in the next.
    for (const auto &[start, end] : {std::pair{u"9:00AM"_s, u"1:00PM"_s}, std::pair{u"1:00PM"_s, u"9:00AM"_s}}) {
        ApprovalTradeDTO trade;
        // The ids come out as 7 and 8, from the size before each append.
        trade.tradeId = 7 + std::int64_t(trades.size());
        trade.type = ApprovalTradeType::swap;
        trade.shiftDate = u"3/6/2024"_s;
        trade.shiftTime = start;
        trade.shiftEndTime = end;
        trades.push_back(trade);
    }
    data.requestsForApproval.trades = trades;
    AvailabilityEntryDTO entry;
    entry.id = 9;
    entry.effectiveDate = u"2024-03-06"_s;
    // The same entry twice makes two rows with equal input, which must also give equal texts.
    data.pendingApprovals = {entry, entry};

    const ApprovalsBuilder b = builder();
    const auto items = b.approvalItems(data);
    const auto together = b.rowTexts(items, data);
    // Results match the items by position, so equal sizes are needed before the loop indexes both.
    ASSERT_EQ(together.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ApprovalInboxTexts alone = b.rowTexts(items[i], data);
        EXPECT_EQ(together[i].values, alone.values) << items[i].id().toStdString();
        EXPECT_EQ(together[i].caption, alone.caption) << items[i].id().toStdString();
    }
    // The three time-off requests take places 0 to 2, which puts the trades at 3 and 4. Checking
    // their text outright matters, since the loop would also pass if both calls were wrong in the
    // same way.
    EXPECT_EQ(together[3].values, (QStringList{u"Wed, Mar 6"_s, u"9:00 AM - 1:00 PM - "_s}));
    EXPECT_EQ(together[4].values, (QStringList{u"Wed, Mar 6"_s, u"1:00 PM - 9:00 AM - "_s}));
}

TEST_F(ApprovalsBuilderTest, OverlappingRequestsLeaveOutTheRequestItselfAndTouchingOnes)
{
    // The request runs from 4 to 7 March. Request 2, from 6 to 9 March, overlaps it even though it
    // is denied and unpaid. Request 3 starts at the very moment this one ends and does not count.
    // Request 5 ends before it starts and is left out too.
    const auto self = requestSet(1, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 7));
    data.timeOffApprovals.requestSets = std::vector<TimeOffApprovalsRequestSetDTO>{self,
        requestSet(2, newYorkMillis(2024, 3, 6), newYorkMillis(2024, 3, 9), TimeOffRequestType::unpaid, u"Denied"_s),
        requestSet(3, newYorkMillis(2024, 3, 7), newYorkMillis(2024, 3, 8)),
        requestSet(4, newYorkMillis(2024, 3, 1), newYorkMillis(2024, 3, 5)),
        requestSet(5, newYorkMillis(2024, 3, 9), newYorkMillis(2024, 3, 5))};
    std::vector<std::int64_t> ids;
    for (const auto &info : builder().overlappingRequests(self, data))
        ids.push_back(info.id);
    // Number 4 starts on 1 March and comes before 2, which starts on 6 March, although it stands
    // later in the list.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 2}));
}

TEST_F(ApprovalsBuilderTest, PaidDaysStartAtTheDefaultHoursCappedByTheBalance)
{
    auto type = std::make_shared<PTOTypeDTO>();
    type->id = 1;
    type->name = u"Vacation"_s;
    type->defaultHoursValue = 8;
    auto balance = std::make_shared<PTOBalance>();
    // A balance has no type id set here; the description, equal to the type's name, is what ties
    // the two together.
    balance->registerTypeDescription = u"Vacation"_s;
    // The balance is spent day by day and offered in whole hours. Of 20.5 hours the first two days
    // take 8 each, the third gets 4 of the remaining 4.5, and the last two get 0.
    balance->availableHours = 20.5;
    TimeOffTypeInfoDTO vacation;
    vacation.id = 1;
    vacation.name = u"Vacation"_s;
    data.timeOffApprovals.timeOffTypeInfo = std::vector<TimeOffTypeInfoDTO>{vacation};
    const auto set = requestSet(61, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 9));
    const ApprovalsBuilder b = builder();
    // The span ends at midnight on Saturday 9 March, so it gives five rows, Monday to Friday.
    const auto days = b.adjustmentDays(set, data, {balance}, {type});
    QStringList labels;
    QStringList hours;
    for (const auto &day : days) {
        labels << day.dateStr;
        hours << day.defaultHours;
        EXPECT_EQ(day.defaultRequestType, u"Paid Time Off"_s);
        EXPECT_EQ(day.defaultTypeReason, u"Vacation"_s);
    }
    EXPECT_EQ(labels,
        (QStringList{u"Mon, 3/4/24"_s, u"Tue, 3/5/24"_s, u"Wed, 3/6/24"_s, u"Thu, 3/7/24"_s, u"Fri, 3/8/24"_s}));
    EXPECT_EQ(hours, (QStringList{u"8"_s, u"8"_s, u"4"_s, u"0"_s, u"0"_s}));

    // The days still on the request's own kind with hours become the body; the rest send nothing.
    std::vector<AdjustmentDayChoice> choices;
    for (const auto &day : days)
        choices.push_back({day.date, day.defaultRequestType, day.defaultRequestType, day.defaultHours});
    // Moving the second day to another kind takes it out of the body. The last two have 0 hours
    // and drop out as well, which leaves Monday with 8 hours and Wednesday with 4.
    choices[1].selectedRequestType = u"Unpaid Time Off"_s;
    const auto body = b.adjustmentTimeOffs(set, choices, 1, u"ok & see you"_s, 12, Instant::fromMilliseconds(1.7e12));
    // The body is encoded and parsed again, so the comparison ignores key order and spacing and
    // still covers how the "&" in the reason is written.
    const QJsonDocument sent = QJsonDocument::fromJson(json::encode(body));
    // The start and end dates in each adjustment are those of the whole request; the adjustment
    // date is the day itself. Wednesday's 1709701200000 is Monday's 1709528400000 plus two days of
    // 86400000. The creation date is the instant passed in.
    const QJsonDocument golden = QJsonDocument::fromJson(R"({
        "deletedAdjustments": [], "modifiedAdjustments": [],
        "newAdjustments": [
            {"clientId": 9100, "empId": 503, "requestSetId": 61, "timeoffTypeId": 1, "hours": 8,
             "endDate": 1709960400000, "reason": "ok & see you", "creatorId": 501, "adjustmentDate": 1709528400000,
             "startDate": 1709528400000, "jobId": 12, "creationDate": 1700000000000},
            {"clientId": 9100, "empId": 503, "requestSetId": 61, "timeoffTypeId": 1, "hours": 4,
             "endDate": 1709960400000, "reason": "ok & see you", "creatorId": 501, "adjustmentDate": 1709701200000,
             "startDate": 1709528400000, "jobId": 12, "creationDate": 1700000000000}]})");
    EXPECT_EQ(sent, golden) << sent.toJson().toStdString();
}

// Does the same as the New York helper for a zone of choice, on the full hour.
double zonedMillis(const char *zone, int y, int m, int d, int h = 0)
{
    return double(QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone(zone)).toMSecsSinceEpoch());
}

// One request span with the settings that decide how its days are counted. The shift list is
// optional because an empty list and no list count differently.
struct PaidDaysCase {
    const char *name;
    const char *storeZone;
    bool timeRanges;
    std::optional<std::vector<std::int64_t>> clientShifts;
    double start;
    double end;
    QStringList labels;
};

class ApprovalsPaidDays : public ApprovalsBuilderTest, public testing::WithParamInterface<PaidDaysCase> {};

TEST_P(ApprovalsPaidDays, OneRowPerRequestedDay)
{
    const PaidDaysCase &c = GetParam();
    // The zone and the permissions are set before the builder is made, so each case runs wholly
    // under its own settings.
    auth->zone = QString::fromLatin1(c.storeZone);
    if (!c.timeRanges)
        auth->clientPermissions.clear();
    auto set = requestSet(61, c.start, c.end);
    set.clientShifts = c.clientShifts;
    QStringList labels;
    // No balances or types are passed, as the row labels do not depend on them.
    for (const auto &day : builder().adjustmentDays(set, data, {}, {}))
        labels << day.dateStr;
    EXPECT_EQ(labels, c.labels);
}

// In the shift case midnight in New York is 23:00 of the day before in Chicago, so 4 to 6 March is
// counted as Sunday the 3rd to Tuesday the 5th. A span that ends before it starts still gives one
// row, for its start day, so the list is not empty.
INSTANTIATE_TEST_SUITE_P(All, ApprovalsPaidDays,
    testing::Values(
        // All day from Monday to Wednesday midnight: Monday and Tuesday, in the store's zone.
        PaidDaysCase{"AllDayTimeRange", "America/Chicago", true, std::nullopt,
            zonedMillis("America/Chicago", 2024, 3, 4), zonedMillis("America/Chicago", 2024, 3, 6),
            {u"Mon, 3/4/24"_s, u"Tue, 3/5/24"_s}},
        // With client shifts, even none, or without time ranges, the end day counts too.
        PaidDaysCase{"WithClientShifts", "America/Chicago", true, std::vector<std::int64_t>{},
            zonedMillis("America/Chicago", 2024, 3, 4), zonedMillis("America/Chicago", 2024, 3, 6),
            {u"Mon, 3/4/24"_s, u"Tue, 3/5/24"_s, u"Wed, 3/6/24"_s}},
        PaidDaysCase{"WithoutTimeRanges", "America/Chicago", false, std::nullopt,
            zonedMillis("America/Chicago", 2024, 3, 4), zonedMillis("America/Chicago", 2024, 3, 6),
            {u"Mon, 3/4/24"_s, u"Tue, 3/5/24"_s, u"Wed, 3/6/24"_s}},
        // A shift request is counted and written on the server's calendar, whatever the store's zone.
        PaidDaysCase{"ShiftRequestOnTheServersCalendar", "America/New_York", true, std::vector<std::int64_t>{7},
            zonedMillis("America/New_York", 2024, 3, 4), zonedMillis("America/New_York", 2024, 3, 6),
            {u"Sun, 3/3/24"_s, u"Mon, 3/4/24"_s, u"Tue, 3/5/24"_s}},
        PaidDaysCase{"OneDay", "America/New_York", true, std::nullopt, zonedMillis("America/New_York", 2024, 3, 4, 9),
            zonedMillis("America/New_York", 2024, 3, 4, 17), {u"Mon, 3/4/24"_s}},
        // The calendar year: the week-based one would write 12/30/25.
        PaidDaysCase{"LastDaysOfAYear", "America/New_York", true, std::nullopt,
            zonedMillis("America/New_York", 2024, 12, 30), zonedMillis("America/New_York", 2025, 1, 1),
            {u"Mon, 12/30/24"_s, u"Tue, 12/31/24"_s}},
        PaidDaysCase{"EndBeforeStart", "America/New_York", true, std::nullopt,
            zonedMillis("America/New_York", 2024, 3, 6), zonedMillis("America/New_York", 2024, 3, 4),
            {u"Wed, 3/6/24"_s}}),
    [](const testing::TestParamInfo<PaidDaysCase> &info) { return std::string(info.param.name); });

TEST_F(ApprovalsBuilderTest, PaidDaysTakeTheTypesHoursWhereNoBalanceLimitsThem)
{
    auto type = std::make_shared<PTOTypeDTO>();
    type->id = 1;
    type->name = u"Vacation"_s;
    type->defaultHoursValue = 8;
    auto balance = std::make_shared<PTOBalance>();
    balance->registerTypeDescription = u"Vacation"_s;
    balance->availableHours = 4;
    // Copies the balance itself, not the pointer, so the next line leaves the small balance at 4
    // hours.
    auto huge = std::make_shared<PTOBalance>(*balance);
    // No integer type can hold this value, and converting such a double to an integer is undefined
    // in C++, so the limit has to be handled before any conversion.
    huge->availableHours = 1e300;
    const auto set = requestSet(61, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 7));
    // Captures by reference, so a later change to the type takes effect on the next call.
    const auto hoursOf = [&](const std::vector<PTOBalancePtr> &balances) {
        QStringList hours;
        for (const auto &day : builder().adjustmentDays(set, data, balances, {type}))
            hours << day.defaultHours;
        return hours;
    };
    const QStringList eights{u"8"_s, u"8"_s, u"8"_s};
    EXPECT_EQ(hoursOf({}), eights) << "an employee without balances";
    EXPECT_EQ(hoursOf({huge}), eights) << "a balance past any whole number stops nothing";
    // The first day takes all 4 hours and leaves nothing for the others.
    EXPECT_EQ(hoursOf({balance}), (QStringList{u"4"_s, u"0"_s, u"0"_s}));
    // With this flag the same balance of 4 no longer limits anything, and each day gets the type's
    // 8 hours again.
    type->allowNegativeBalance = true;
    EXPECT_EQ(hoursOf({balance}), eights) << "a type that may go below zero";
}

TEST_F(ApprovalsBuilderTest, ARequestOfAnotherKindHasNoDefaultKindUnlessTheStoreNamesItSo)
{
    auto set = requestSet(61, newYorkMillis(2024, 3, 4), newYorkMillis(2024, 3, 6));
    // Neither kind is among the two that a day can be given, so the choices are offered with
    // nothing preselected.
    for (const auto kind : {TimeOffRequestType::off, TimeOffRequestType::toWork}) {
        set.requestType = kind;
        const auto days = builder().adjustmentDays(set, data, {}, {});
        ASSERT_EQ(days.size(), 2u);
        EXPECT_EQ(days[0].requestTypes, (QStringList{u"Paid Time Off"_s, u"Unpaid Time Off"_s}));
        EXPECT_FALSE(days[0].defaultRequestType.has_value());
        // Without a default, only a day whose kind was never picked sends.
        std::vector<AdjustmentDayChoice> choices{{days[0].date, std::nullopt, std::nullopt, u"8"_s},
            {days[1].date, u"Paid Time Off"_s, std::nullopt, u"8"_s}};
        const auto body = builder().adjustmentTimeOffs(set, choices, 1, QString(), 12, Instant::fromMilliseconds(0));
        ASSERT_EQ(body.newAdjustments.size(), 1u);
        // Identifies the day that was sent: the first, whose picked and default kinds are both
        // unset and therefore equal. The second was given a kind its default lacks, so it stays
        // out.
        EXPECT_EQ(body.newAdjustments[0].adjustmentDate, days[0].date.toUDate());
    }
    // An unpaid request, in contrast, does name one of the two kinds and starts out on it.
    set.requestType = TimeOffRequestType::unpaid;
    EXPECT_EQ(builder().adjustmentDays(set, data, {}, {}).front().defaultRequestType, u"Unpaid Time Off"_s);
}

TEST_F(ApprovalsBuilderTest, ThePayWeekReadsAsShortDatesOrNothing)
{
    // Keeps the current default locale. The default is shared by the whole process, so it has to
    // be put back at the end or later tests would format their dates differently.
    const QLocale before;
    // The expected text has month before day and a two-digit year, which is the short date of this
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto set = requestSet(61, newYorkMillis(2024, 3, 6), newYorkMillis(2024, 3, 7));
    EXPECT_FALSE(builder().adjustmentTimeOffWeekDatesStr(set).has_value()) << "the session gives no week";
    auth->weekStart = Instant::fromMilliseconds(newYorkMillis(2024, 3, 4));
    // Half a week gives no text, so both ends are needed.
    EXPECT_FALSE(builder().adjustmentTimeOffWeekDatesStr(set).has_value()) << "a week start but no end";
    auth->weekEnd = Instant::fromMilliseconds(newYorkMillis(2024, 3, 10));
    // The week comes from the session, not from the request, which covers just 6 March.
    EXPECT_EQ(builder().adjustmentTimeOffWeekDatesStr(set), u"3/4/24 - 3/10/24"_s);
    // Reached even when a check above fails, because those are expectations; an assertion would
    // return early and leave the locale changed.
    QLocale::setDefault(before);
}

} // namespace
} // namespace kv
