/*
 * Builds the starting inbox of the Market and the Outlet as JSON and serves it from the server's
 * DemoState, so a decision in one store leaves the other's inbox alone. registerDemoApprovalInbox
 * seeds four lists per store, and the handlers read the one demoApprovalListOf picks for the
 * request. registerApprovalInboxRoutes serves the newer inbox list and the photo decisions; it
 * looks for a DemoState at each request and answers from a fixture when there is none. A decided
 * photo's record is taken out of its list, whereas decideDemoSet keeps a decided time-off set and
 * only changes its status.
 */
#include "testserver/routes/approvalinbox.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoprofilephotos.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Compared as a JSON number with the profile's employeePermissions, so a profile that wrote the
// permission as text would not match.
constexpr int approveRightPermission = 7;

// The zone in which the demo's wall-clock times are meant. It is built on first use and then
// shared, and both the millisecond values and the date texts of a time-off set go through it.
const QTimeZone &approvalInboxZone()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

// Turns a wall-clock time of the demo's zone into milliseconds since 1970. Such counts are far
// below 2^53, so the double holds them exactly.
double approvalInboxMillis(const QDate &day, QTime time)
{
    return double(QDateTime(day, time, approvalInboxZone()).toMSecsSinceEpoch());
}

// The instant is fixed when the record is built: a trade seeded with 7200 was created two hours
// before the seeding, and it grows older as the server runs.
double approvalInboxMillisAgo(qint64 seconds)
{
    return double(serverNowMSecs() - seconds * 1000);
}

// Month, day and year without leading zeros, so the fifth of March 2024 reads 3/5/2024.
QString approvalInboxShiftDate(int day)
{
    const QDate date = demoShiftDay(day);
    return u"%1/%2/%3"_s.arg(date.month()).arg(date.day()).arg(date.year());
}

// The overtime here has to agree with the texts around it: Sam's updated cost carries 4 hours, as
// does his "Overtime: 4 hours" alert.
QJsonObject approvalInboxCost(qint64 pay, double overtime)
{
    return QJsonObject{{u"pay"_s, pay}, {u"ovtHours"_s, overtime}};
}

/**
 * What one store's inbox starts with: the Market's are Eric's trades, the Outlet's Aisha's, each of that
 * store's own shifts; the Outlet's ids follow the Market's.
 */
struct DemoInboxSeed {
    qint64 store;
    // Added to the trade, photo, time-off and availability ids, so the release trade is 9501 in
    // the Market and 9511 in the Outlet.
    qint64 idOffset;
    // The employee id written as releasedById in both trades; releaserName has to name the same
    // person.
    qint64 releaser;
    const char16_t *releaserName;
    /** The shifts of the trades: the released one, the one offered in the swap and the one asked for. */
    qint64 releasedShift;
    // Becomes the shiftId of the swap's outer record, whose date is fixed to day 14 in
    // demoSwapTrade.
    qint64 swappedShift;
    // Becomes the shiftId of the nested swapShift record, the shift the releaser gets in return.
    qint64 askedShift;
    // The day of askedShift, kept apart because the swap also writes the shift's date. It must
    // equal the day given to the id helper in the table: 17 for the Market, 16 for the Outlet.
    int askedDay;
    const char16_t *photoFirstName;
    const char16_t *photoLastName;
};

// The entries are filled by position, and the three shift ids share one type, so exchanging two of
// them would still compile and attach a trade to the wrong shift.
const DemoInboxSeed demoInboxSeeds[] = {
    {demoMarketId, 0, 502, u"Eric Chen", demoShiftId(9, 1), demoShiftId(14, 1), demoShiftId(17, 2), 17, u"Aisha",
        u"Okafor"},
    {demoOutletId, 10, 505, u"Aisha Okafor", demoOutletShiftId(9, 1), demoOutletShiftId(14, 1),
        demoOutletShiftId(16, 2), 16, u"Priya", u"Nair"},
};

// The releaser's second-week Wednesday shift (12:00, 6 hours), released and picked up by Priya and Sam.
QJsonObject demoReleaseTrade(const DemoInboxSeed &seed)
{
    // Must stay the day used for releasedShift in demoInboxSeeds, or the dates shown would belong
    // to another shift than the id.
    const int day = 9;
    // A release has type 0 and lists its candidates under pickups. The hours follow from the
    // 6-hour shift: the releaser drops from 25 to 19, Priya rises from 30 to 36 and Sam from 38 to
    // 44. Changing the shift's length means changing all of these, along with the end time and the
    // duration.
    return QJsonObject{{u"shiftId"_s, seed.releasedShift}, {u"tradeId"_s, demoApprovalReleaseTradeId + seed.idOffset},
        {u"releasedById"_s, seed.releaser}, {u"creationDate"_s, approvalInboxMillisAgo(7200)}, {u"type"_s, 0},
        {u"releasedBy"_s, QString::fromUtf16(seed.releaserName)}, {u"releaserSkill"_s, u"Cashier"_s},
        {u"shiftDate"_s, approvalInboxShiftDate(day)}, {u"shiftTime"_s, u"12:00PM"_s},
        {u"shiftEndDate"_s, approvalInboxShiftDate(day)}, {u"shiftEndTime"_s, u"6:00PM"_s},
        {u"dayPartName"_s, u"Midday"_s}, {u"shiftSchedule"_s, u"Front of Store"_s}, {u"shiftJob"_s, u"Cashier"_s},
        {u"shiftLocation"_s, u"Register 2"_s}, {u"reason"_s, u"Doctor's appointment"_s}, {u"hoursScheduled"_s, 25.0},
        {u"projectedHoursWithShift"_s, 19.0}, {u"shiftDurationHours"_s, 6}, {u"shiftDurationMinutes"_s, 0},
        {u"currentCost"_s, approvalInboxCost(9750, 0)}, {u"updatedCost"_s, approvalInboxCost(10200, 0)},
        {u"pickups"_s,
            QJsonArray{QJsonObject{{u"employeeId"_s, 503}, {u"employeeName"_s, u"Priya Nair"_s},
                           {u"employeeSkill"_s, u"Stock"_s}, {u"pickedUpDateTime"_s, approvalInboxShiftDate(2)},
                           {u"hoursScheduled"_s, 30.0}, {u"projectedHoursWithShift"_s, 36.0}, {u"status"_s, u"none"_s},
                           {u"overtime"_s, false}, {u"currentCost"_s, approvalInboxCost(9750, 0)},
                           {u"updatedCost"_s, approvalInboxCost(10200, 0)}},
                QJsonObject{{u"employeeId"_s, 508}, {u"employeeName"_s, u"Sam Whitfield"_s},
                    {u"employeeSkill"_s, u"Cashier"_s}, {u"pickedUpDateTime"_s, approvalInboxShiftDate(3)},
                    {u"hoursScheduled"_s, 38.0}, {u"projectedHoursWithShift"_s, 44.0}, {u"status"_s, u"none"_s},
                    {u"overtime"_s, true}, {u"alerts"_s, QJsonArray{u"Overtime: 4 hours"_s}},
                    // Sam closed the night before: too little rest before this shift.
                    {u"violations"_s, QJsonObject{{u"hoursBetweenShiftMin"_s, 8}}},
                    {u"currentCost"_s, approvalInboxCost(9750, 0)}, {u"updatedCost"_s, approvalInboxCost(13200, 4)}}}}};
}

// The releaser's third-week Monday shift (09:00, 8 hours) for Jonas's shift of that week (07:00, 8 hours).
QJsonObject demoSwapTrade(const DemoInboxSeed &seed)
{
    // Must match the day of swappedShift in demoInboxSeeds, as day 9 does for the release.
    const int day = 14;
    // Both halves of the swap carry this one id, 9502 in the Market and 9512 in the Outlet.
    const qint64 tradeId = demoApprovalSwapTradeId + seed.idOffset;
    // Jonas's half is a full trade record of its own, built first because the releaser's record
    // embeds it as swapShift. Both shifts last 8 hours, so his projected hours stay at 31.
    const QJsonObject acceptor{{u"shiftId"_s, seed.askedShift}, {u"tradeId"_s, tradeId}, {u"releasedById"_s, 504},
        {u"creationDate"_s, approvalInboxMillisAgo(1800)}, {u"type"_s, 1}, {u"releasedBy"_s, u"Jonas Becker"_s},
        {u"releaserSkill"_s, u"Barista"_s}, {u"shiftDate"_s, approvalInboxShiftDate(seed.askedDay)},
        {u"shiftTime"_s, u"7:00AM"_s}, {u"shiftEndDate"_s, approvalInboxShiftDate(seed.askedDay)},
        {u"shiftEndTime"_s, u"3:00PM"_s}, {u"dayPartName"_s, u"Morning"_s}, {u"shiftSchedule"_s, u"Café"_s},
        {u"shiftJob"_s, u"Barista"_s}, {u"hoursScheduled"_s, 31.0}, {u"projectedHoursWithShift"_s, 31.0},
        {u"shiftDurationHours"_s, 8}, {u"shiftDurationMinutes"_s, 0}, {u"currentCost"_s, approvalInboxCost(12600, 0)},
        {u"updatedCost"_s, approvalInboxCost(12150, 0)},
        // Eric's shift starts Jonas's day soon after he closes the evening before.
        {u"violations"_s, QJsonObject{{u"hoursBetweenShiftMin"_s, 8}}}};
    // The releaser's half is the one that stands in the list. Type 1 goes with a swapShift in
    // place of pickups, and the hours stay at 25 because 8 hours are given for 8.
    return QJsonObject{{u"shiftId"_s, seed.swappedShift}, {u"tradeId"_s, tradeId}, {u"releasedById"_s, seed.releaser},
        {u"creationDate"_s, approvalInboxMillisAgo(3600)}, {u"type"_s, 1},
        {u"releasedBy"_s, QString::fromUtf16(seed.releaserName)}, {u"releaserSkill"_s, u"Cashier"_s},
        {u"shiftDate"_s, approvalInboxShiftDate(day)}, {u"shiftTime"_s, u"9:00AM"_s},
        {u"shiftEndDate"_s, approvalInboxShiftDate(day)}, {u"shiftEndTime"_s, u"5:00PM"_s},
        {u"dayPartName"_s, u"Morning"_s}, {u"shiftSchedule"_s, u"Front of Store"_s}, {u"shiftJob"_s, u"Cashier"_s},
        {u"reason"_s, u"Family visit"_s}, {u"hoursScheduled"_s, 25.0}, {u"projectedHoursWithShift"_s, 25.0},
        {u"shiftDurationHours"_s, 8}, {u"shiftDurationMinutes"_s, 0}, {u"currentCost"_s, approvalInboxCost(13000, 0)},
        {u"updatedCost"_s, approvalInboxCost(13450, 0)}, {u"swapShift"_s, acceptor}};
}

// imagePrefId is the key by which a photo decision finds this record: 9801 in the Market, 9811 in
// the Outlet.
QJsonObject demoImageApproval(const DemoInboxSeed &seed)
{
    return QJsonObject{{u"imagePrefId"_s, demoApprovalImagePrefId + seed.idOffset},
        {u"firstName"_s, QString::fromUtf16(seed.photoFirstName)},
        {u"lastName"_s, QString::fromUtf16(seed.photoLastName)}, {u"path"_s, u"/rest/media/avatar.png"_s}};
}

// The entry argument is the id of the availability entry that holds the range, so it has to be the
// id of the record the range is put into.
QJsonObject demoAvailabilityRange(qint64 id, qint64 entry, const QString &start, const QString &end, int weekDay)
{
    return QJsonObject{{u"id"_s, id}, {u"availabilityCalendarId"_s, entry}, {u"startTime"_s, start},
        {u"endTime"_s, end}, {u"weekDay"_s, weekDay}};
}

// Lena's current availability, and the change she asks for from the Monday after next.
QJsonArray demoAvailabilityEntries(const DemoInboxSeed &seed)
{
    const qint64 current = 9850 + seed.idOffset;
    const qint64 pending = demoApprovalAvailabilityId + seed.idOffset;
    // The offset counts tenfold because the range ids reach 13 above this base. With the plain
    // offset of 10, the Outlet's first range (98510 + 1) would repeat the Market's 98500 + 11;
    // tenfold it is 98601.
    const qint64 ranges = 98500 + seed.idOffset * 10;
    // Builds either entry; isCurrent selects the reason, the submit date and the weekly limits.
    // Inside the lambda, ranges means the array passed in and not the id base above. The other ids
    // derive from the entry's: entry 9850 has the group token 98500 and the threshold id 9950.
    const auto entry = [&seed](qint64 id, const QDate &effective, bool isCurrent, int status, QJsonArray ranges) {
        return QJsonObject{{u"id"_s, id}, {u"effectiveDate"_s, effective.toString(Qt::ISODate)}, {u"employeeId"_s, 507},
            {u"clientId"_s, seed.store}, {u"managerId"_s, 501},
            {u"reason"_s, isCurrent ? QString() : u"Evening classes this term"_s},
            {u"submitDate"_s, serverNow().addDays(isCurrent ? -60 : -1).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s)},
            {u"groupToken"_s, id * 10}, {u"current"_s, isCurrent}, {u"approvalStatus"_s, status},
            {u"threshold"_s,
                QJsonObject{{u"id"_s, id + 100}, {u"availabilityCalendarId"_s, id}, {u"daysInWeekMin"_s, 2},
                    {u"daysInWeekMax"_s, isCurrent ? 5 : 4}, {u"hoursInWeekMin"_s, 12},
                    {u"hoursInWeekMax"_s, isCurrent ? 32 : 24}, {u"hoursInDayMax"_s, 8},
                    {u"hoursBetweenShiftMin"_s, 10}}},
            {u"ranges"_s, ranges}};
    };
    // The current entry took effect 56 days before demo day 0 and has status 1; the pending one
    // has status 0. The pending route filters on that status, so it returns just the second.
    return QJsonArray{
        entry(current, demoShiftDay(0).addDays(-56), true, 1,
            QJsonArray{demoAvailabilityRange(ranges + 1, current, u"00:00"_s, u"00:00"_s, 7)}),
        entry(pending, demoShiftDay(14), false, 0,
            QJsonArray{demoAvailabilityRange(ranges + 11, pending, u"17:00"_s, u"00:00"_s, 2),
                demoAvailabilityRange(ranges + 12, pending, u"17:00"_s, u"00:00"_s, 4),
                demoAvailabilityRange(ranges + 13, pending, u"00:00"_s, u"00:00"_s, 7)}),
    };
}

// Makes one request set from its bounds in milliseconds. Without a typeId or a reason, the key is
// left out of the record instead of being written as null or empty text.
QJsonObject demoTimeOffSet(qint64 id, qint64 employee, int type, std::optional<qint64> typeId, double start, double end,
    const QString &reason, const QString &status, qint64 secondsAgo)
{
    // The date texts are derived from the same millisecond values as startDate and endDate, so the
    // two forms of a bound cannot drift apart.
    QJsonObject set{{u"id"_s, id}, {u"employeeId"_s, employee}, {u"startDate"_s, start}, {u"endDate"_s, end},
        {u"startDateString"_s,
            QDateTime::fromMSecsSinceEpoch(qint64(start), approvalInboxZone()).toString(Qt::ISODate)},
        {u"endDateString"_s, QDateTime::fromMSecsSinceEpoch(qint64(end), approvalInboxZone()).toString(Qt::ISODate)},
        {u"requestType"_s, type}, {u"currentStatus"_s, status}, {u"timeStamp"_s, approvalInboxMillisAgo(secondsAgo)}};
    // Sam's unpaid set takes the path without a type and therefore names no entry of
    // timeOffTypeInfo.
    if (typeId)
        set[u"timeoffTypeId"_s] = *typeId;
    if (!reason.isEmpty())
        set[u"reason"_s] = reason;
    return set;
}

// Priya asks for the Wednesday to Friday of next week off, paid from her vacation; Sam asks for the
// Thursday's working hours, unpaid; Jonas's Friday off is approved already.
QJsonArray demoTimeOffSets(const DemoInboxSeed &seed)
{
    // Whole days off end at the midnight after the last day: from day 9 to the midnight of day 12
    // covers days 9, 10 and 11. Sam's request from 09:00 to 17:00 on day 10 thus falls inside
    // Priya's.
    const QTime midnight(0, 0);
    return QJsonArray{
        demoTimeOffSet(demoApprovalPaidTimeOffId + seed.idOffset, 503, 1, 1,
            approvalInboxMillis(demoShiftDay(9), midnight), approvalInboxMillis(demoShiftDay(12), midnight),
            u"Sister's wedding out of town"_s, u"PendingApproval"_s, qint64(26) * 3600),
        demoTimeOffSet(demoApprovalUnpaidTimeOffId + seed.idOffset, 508, 0, std::nullopt,
            approvalInboxMillis(demoShiftDay(10), QTime(9, 0)), approvalInboxMillis(demoShiftDay(10), QTime(17, 0)),
            u"Moving house"_s, u"PendingApproval"_s, qint64(5) * 3600),
        demoTimeOffSet(9903 + seed.idOffset, 504, 1, 1, approvalInboxMillis(demoShiftDay(11), midnight),
            approvalInboxMillis(demoShiftDay(12), midnight), QString(), u"Approved"_s, qint64(9) * 24 * 3600),
    };
}

// The paid flag sets the description and the hour values together: "Vacation" becomes "Paid
// vacation", with a minimum of 1 hour and a default of 8.
QJsonObject demoTimeOffTypeInfo(qint64 id, const QString &name, const QString &code, bool paid)
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"code"_s, code},
        {u"description"_s, paid ? u"Paid "_s + name.toLower() : name}, {u"allowOverrideCutOffLimits"_s, false},
        {u"allowOverrideBlockedDays"_s, false}, {u"companyId"_s, 91}, {u"isSystem"_s, false}, {u"deleted"_s, false},
        {u"allowNegativeBalance"_s, false}, {u"minimumHoursValue"_s, paid ? 1 : 0},
        {u"defaultHoursValue"_s, paid ? 8 : 0}};
}

// Only the request sets come from the state and change with decisions; the rest is fixed. The
// employees here must cover those that demoTimeOffSets uses (503, 504 and 508), and their job ids
// must occur in the jobs list.
Response demoTimeOffApprovals(const DemoState &state, const QString &list)
{
    const auto named = [](qint64 id, const QString &name) { return QJsonObject{{u"id"_s, id}, {u"name"_s, name}}; };
    // The jobs each employee holds, which the older paid-time-off editor books hours to.
    const auto withJob = [](QJsonObject employee, qint64 job) {
        // The employee was passed by value, so the job goes into a copy that is then returned.
        employee.insert(u"jobs"_s, QJsonArray{QJsonObject{{u"jobId"_s, job}}});
        return employee;
    };
    // The sets go out unfiltered, decided ones included, each with its currentStatus.
    return Response::json(QJsonObject{{u"requestSets"_s, state.records(list)},
        {u"employees"_s,
            QJsonArray{withJob(named(503, u"Priya Nair"_s), 13), withJob(named(504, u"Jonas Becker"_s), 14),
                withJob(named(508, u"Sam Whitfield"_s), 12)}},
        {u"shifts"_s, QJsonArray{named(1, u"Morning"_s), named(2, u"Midday"_s), named(3, u"Evening"_s)}},
        {u"timeOffTypeInfo"_s,
            QJsonArray{demoTimeOffTypeInfo(1, u"Vacation"_s, u"VAC"_s, true),
                demoTimeOffTypeInfo(2, u"Sick"_s, u"SICK"_s, true)}},
        {u"jobs"_s, QJsonArray{named(12, u"Cashier"_s), named(13, u"Stock"_s), named(14, u"Barista"_s)}}});
}

/** Takes the record whose `key` is `id` out of `list`; false when there is none. */
bool takeDemoRecord(DemoState &state, const QString &list, const QString &key, const QString &id)
{
    // Search and removal happen within one change of the state, and the inner result is what the
    // caller gets. A list name not there yet is created empty by the subscript, so the search ends
    // with false.
    return state.change([&](DemoState::Lists &lists, const auto &) {
        QJsonArray &records = lists[list];
        for (qsizetype i = 0; i < records.size(); ++i) {
            // Ids are compared as text, so "09801" does not find 9801. A record without the key
            // reads as 0, which the photo route never asks for because isDecimalId demands a
            // positive number.
            if (QString::number(records.at(i).toObject().value(key).toInteger()) == id) {
                // Removing shifts the later records down, so the loop must stop here and not go on
                // with the same index.
                records.removeAt(i);
                return true;
            }
        }
        return false;
    });
}

// The pod check comes first, so its refusal wins over the 403; an empty result lets the handler go
// on.
std::optional<Response> unlessApprover(const AuthDirectory &dir, const Request &request)
{
    if (auto refused = unlessUsersPod(dir, request))
        return refused;
    if (!holdsApproveRight(dir, request))
        return Response::error(403, u"FORBIDDEN"_s, u"The user may not decide approvals"_s);
    return std::nullopt;
}

bool isDecimalId(const QString &text)
{
    bool whole = false;
    // The conversion on the left sets whole, so whole is read last. Empty text, "0", "-5", "12a"
    // and a number too large for 64 bits all give false.
    return !text.isEmpty() && text.toLongLong(&whole) > 0 && whole;
}

} // namespace

// A store with the number 77 would keep its trades in "approvals/trades@77". The Market's name
// stays bare, and the older inbox route relies on that when it asks the state for the plain trades
// list.
QString demoApprovalList(QStringView list, long long store)
{
    return store == demoMarketId ? list.toString() : list.toString() + u'@' + QString::number(store);
}

QString demoApprovalListOf(QStringView list, const Request &request)
{
    return demoApprovalList(list, demoSessionStore(request));
}

// Reads the account's profile fixture itself, not the result of storeProfile, so permissions
// placed under a store's own part do not count. An unknown user or an absent fixture means no
// right.
bool holdsApproveRight(const AuthDirectory &directory, const Request &request)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return false;
    const auto bytes = fixture(user->profileFixture);
    if (!bytes)
        return false;
    // Malformed JSON or an absent key on the way yields an empty object or array, so the lookup
    // ends in false without checks in between.
    const QJsonArray permissions = QJsonDocument::fromJson(*bytes)
                                       .object()
                                       .value(u"employeeInfo"_s)
                                       .toObject()
                                       .value(u"employeePermissions"_s)
                                       .toArray();
    return permissions.contains(QJsonValue(approveRightPermission));
}

void registerApprovalInboxRoutes(TestServer &server)
{
    // The handlers outlive this function, so they capture pointers. The directory is a child of
    // the server and lives as long as it does.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;
    using Access = TestServer::Access;
    // The newer inbox's list: the demo's pending trades and photos, else the fixture.
    server.addRoute(
        Method::Get, u"/kv/rest/new/approval/requestsForApproval"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            // Looked up at each request, so a DemoState added after these routes were registered
            // is still found.
            if (const DemoState *state = DemoState::of(*srv))
                return Response::json(
                    QJsonObject{{u"trades"_s, state->records(demoApprovalListOf(demoApprovalTradesList, request))},
                        {u"imageApprovals"_s, state->records(demoApprovalListOf(demoApprovalImagesList, request))},
                        {u"availabilityRequests"_s, QJsonArray()}});
            return Response::fixture(u"approvals/inbox-requests.json"_s);
        },
        Access::Protected);
    // Photo decisions are GETs of the newer profile road; a decided photo leaves the list.
    for (const QString &verb : {u"approveImage"_s, u"denyImage"_s}) {
        // The verb is reduced to a flag captured by value, since the loop's texts are gone by the
        // time a request comes in.
        server.addRoute(
            Method::Get, u"/kv/rest/new/userprofile/"_s + verb + u"/{id}"_s,
            [dir, srv, approve = verb == u"approveImage"_s](const Request &request) {
                if (auto refused = unlessApprover(*dir, request))
                    return *refused;
                const QString id = request.param(u"id"_s);
                // The decision is a GET whose whole meaning lies in its path, so a body or a query
                // is refused.
                if (!isDecimalId(id) || !request.body.isEmpty() || !request.query.isEmpty())
                    return Response::error(400, u"BAD_REQUEST"_s, u"Expected a photo id and nothing else"_s);
                if (DemoState *state = DemoState::of(*srv)) {
                    noteDemoProfilePhotoDecision(*srv, id, approve);
                    // The record is gone after the first decision, so deciding the same photo
                    // again gives a 404.
                    if (!takeDemoRecord(
                            *state, demoApprovalListOf(demoApprovalImagesList, request), u"imagePrefId"_s, id))
                        return Response::error(404, u"NOT_FOUND"_s, u"No such photo waits for approval"_s);
                    return Response::empty(200);
                }
                // Without a demo nothing is stored: an id in the fixture gets a 200 however often
                // it is decided.
                bool known = false;
                // An absent fixture is read as empty bytes, which leaves no known photo and ends
                // in the 404.
                const QJsonObject list
                    = QJsonDocument::fromJson(fixture(u"approvals/inbox-requests.json"_s).value_or(QByteArray()))
                          .object();
                for (const QJsonValue &image : list.value(u"imageApprovals"_s).toArray())
                    known = known || QString::number(image[u"imagePrefId"_s].toInteger()) == id;
                return known ? Response::empty(200)
                             : Response::error(404, u"NOT_FOUND"_s, u"No such photo waits for approval"_s);
            },
            Access::Protected);
    }
}

// Seeds both stores before adding the routes. These handlers keep the state pointer directly,
// since ensure has just provided it, where registerApprovalInboxRoutes has to look it up.
void registerDemoApprovalInbox(TestServer &server)
{
    DemoState *state = &DemoState::ensure(server);
    // The Market and the Outlet each keep their own inbox.
    for (const DemoInboxSeed &seed : demoInboxSeeds) {
        // The array's order is the order in which the inbox lists the trades: the swap, then the
        // release.
        state->seed(demoApprovalList(demoApprovalTradesList, seed.store),
            QJsonArray{demoSwapTrade(seed), demoReleaseTrade(seed)});
        state->seed(demoApprovalList(demoApprovalImagesList, seed.store), QJsonArray{demoImageApproval(seed)});
        state->seed(demoApprovalList(demoApprovalTimeOffList, seed.store), demoTimeOffSets(seed));
        state->seed(demoApprovalList(demoApprovalAvailabilityList, seed.store), demoAvailabilityEntries(seed));
    }

    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    // The same method and path as the list route of registerApprovalRoutes, which answers from a
    // fixture; this one reads the state.
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/approvals/list"_s,
        [dir, state](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            return demoTimeOffApprovals(*state, demoApprovalListOf(demoApprovalTimeOffList, request));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/availability-calendar/pending"_s,
        [dir, state](const Request &request) {
            const auto session = dir->sessionUser(request.user);
            // A manager may ask only for their own entries. A request without managerId fails the
            // comparison too and gets the 403.
            if (!session || request.queryValue(u"managerId") != QString::number(session->userId))
                return Response::error(403, u"FORBIDDEN"_s, u"Pending entries of another manager"_s);
            QJsonArray pending;
            // An entry without approvalStatus reads as 0 and so counts as pending. Of the seeded
            // entries, user 501 gets 9851 and another manager gets an empty array.
            for (const QJsonValue &entry : state->records(demoApprovalListOf(demoApprovalAvailabilityList, request)))
                if (entry[u"approvalStatus"_s].toInt() == 0 && entry[u"managerId"_s].toInteger() == session->userId)
                    pending.append(entry);
            return Response::json(pending);
        },
        Access::Protected);
}

} // namespace kv::testserver
