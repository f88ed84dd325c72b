/*
 * Answers a test server's time-off calls for a demo employee from lists kept in the shared
 * DemoState. Registration first seeds those lists with dates counted from today, then adds the
 * routes. The routes under "timeoff" build JSON, while those of the older road under "request"
 * answer in XML. Adding, editing and deleting there all work on the list
 * "timeoff/userRequestSets", so a change shows on the next read. Balances and types asked for
 * other employees come from the fixtures instead. Both roads use the same shift list and the same
 * time zone.
 */
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace kv::testserver {

// The time-off routes' answer keyed by employee, shared with them (timeoffroutes.cpp).
Response timeOffFixtureOfEmployee(const QString &fixtureName, const Request &request);

namespace {

// The employee id is put into the seeded time-off requests and also decides who gets the demo
// balances and types, so both uses have to keep the same number.
constexpr qint64 demoTimeOffEmployeeId = 502;
constexpr qint64 demoTimeOffStoreId = 9100;
// The type ids tie a seeded request's "timeoffTypeId" to the types the client and types routes
// answer; a request with an id missing there would have no type to match.
constexpr qint64 demoVacationTypeId = 71;
constexpr qint64 demoSickTypeId = 72;

QDate demoTimeOffToday()
{
    // The day is read anew on each call. The seeded moments are worked out once, at registration,
    // while the client route's dates are worked out per request, so the two drift apart if the
    // server's day changes in between.
    return serverToday();
}

/** The store's wall-clock time `minutes` past midnight on the day `days` after today, in milliseconds: on a
    day the clocks change, 10:00 stays 10:00. */
qint64 demoTimeOffMoment(int days, int minutes)
{
    // The zone is named so that the result doesn't depend on the machine's own. `minutes` has to
    // stay between 0 and 1439: 1080 gives 18:00 and 1439 gives 23:59, but 1440 would ask for hour
    // 24, which is no valid QTime.
    const QDateTime moment(
        demoTimeOffToday().addDays(days), QTime(minutes / 60, minutes % 60), QTimeZone("America/New_York"));
    return moment.toMSecsSinceEpoch();
}

// The order of the shifts is part of the older road's contract, because a request's mask picks
// them by position. The seeds refer to them by id, so changing an id here means changing it there
// too.
QJsonArray demoTimeOffShifts()
{
    return QJsonArray{QJsonObject{{u"id"_s, 9301}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Morning"_s},
                          {u"type"_s, 0}},
        QJsonObject{
            {u"id"_s, 9302}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Midday"_s}, {u"type"_s, 1}},
        QJsonObject{
            {u"id"_s, 9303}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Evening"_s}, {u"type"_s, 1}}};
}

// A calendar day as separate numbers, with no time or zone; the month counts from 1, as QDate
// gives it.
QJsonObject demoTimeOffDay(int days)
{
    const QDate day = demoTimeOffToday().addDays(days);
    return QJsonObject{{u"year"_s, day.year()}, {u"monthOfYear"_s, day.month()}, {u"dayOfMonth"_s, day.day()}};
}

// The name serves as the description too. Of the two demo types, Sick may override blocked days
// and Vacation may not, so a caller meets both cases.
QJsonObject demoTimeOffType(qint64 id, const QString &name, const QString &code, bool overridesBlocked)
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"code"_s, code}, {u"description"_s, name},
        {u"allowOverrideCutOffLimits"_s, false}, {u"allowOverrideBlockedDays"_s, overridesBlocked},
        {u"companyId"_s, 91}, {u"isSystem"_s, false}, {u"deleted"_s, false}, {u"allowNegativeBalance"_s, false},
        {u"minimumHoursValue"_s, 1}, {u"defaultHoursValue"_s, 8}};
}

// The employee's requests of every kind and state, and the store's inventory day.
void seedDemoTimeOff(DemoState &state)
{
    // The last minute of a day counted from midnight, 1439, so that an all-day set ends at 23:59
    // of its own last day and does not reach into the next one.
    const int minutesOfDay = 24 * 60 - 1;
    // The approved vacation day is the one My Schedule shows (the third week's Friday).
    const QDate today = demoTimeOffToday();
    // The shift plan's day is turned into an offset from today because demoTimeOffMoment takes
    // offsets only. It has to follow demoShiftDay, or the approved vacation would no longer fall
    // on the day the schedule shows.
    const int friday = int(today.daysTo(demoShiftDay(18)));
    // The blocked set holds its shifts as whole objects, while the request sets below hold bare
    // ids. The XML writer handles both forms.
    state.seed(u"timeoff/blockedRequestSets"_s,
        QJsonArray{QJsonObject{{u"id"_s, 9851}, {u"startDate"_s, demoTimeOffMoment(14, 0)},
            {u"endDate"_s, demoTimeOffMoment(14, minutesOfDay)}, {u"reason"_s, u"Inventory"_s},
            {u"blockedBy"_s, u"Maria Manager"_s}, {u"blockedById"_s, 501}, {u"usageType"_s, 0},
            {u"clientShifts"_s, demoTimeOffShifts()}, {u"requests"_s, QJsonArray()}}});
    // A delivery blocking an evening and the next morning; asked for when a store's requests carry times.
    state.seed(u"timeoff/rangedBlockedSets"_s,
        QJsonArray{QJsonObject{{u"id"_s, 9861}, {u"clientId"_s, demoTimeOffStoreId}, {u"blockedBy"_s, 501},
            {u"createDate"_s, demoTimeOffMoment(0, 9 * 60)}, {u"startDateTime"_s, demoTimeOffMoment(10, 18 * 60)},
            {u"endDateTime"_s, demoTimeOffMoment(11, 10 * 60)}, {u"reason"_s, u"Delivery"_s}}});
    // This is the list the older road reads and changes. Its "requestType" is text, and the XML
    // writer compares it with REQUEST_TO_WORK, so a renamed value would turn up there as a request
    // off.
    state.seed(u"timeoff/userRequestSets"_s,
        QJsonArray{QJsonObject{{u"id"_s, 9811}, {u"clientShifts"_s, QJsonArray{9303}},
                       {u"startDate"_s, demoTimeOffMoment(5, 17 * 60)}, {u"endDate"_s, demoTimeOffMoment(5, 22 * 60)},
                       {u"requestType"_s, u"REQUEST_TO_WORK"_s}, {u"reason"_s, u"Saving for a trip"_s}},
            QJsonObject{{u"id"_s, 9812}, {u"clientShifts"_s, QJsonArray{9301}},
                {u"startDate"_s, demoTimeOffMoment(7, 8 * 60)}, {u"endDate"_s, demoTimeOffMoment(7, 12 * 60)},
                {u"requestType"_s, u"REQUEST_OFF"_s}, {u"reason"_s, u"Doctor's appointment"_s}}});
    // Here "requestType" is a number, unlike in the list above. The two requests of type 1 name a
    // time-off type and the one of type 0 has none; that last one also spans three days, from 24
    // to 26 days ahead.
    state.seed(u"timeoff/timeOffRequestSets"_s,
        QJsonArray{
            QJsonObject{{u"id"_s, 9821}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(friday, 0)}, {u"endDate"_s, demoTimeOffMoment(friday, minutesOfDay)},
                {u"requestType"_s, 1}, {u"timeoffTypeId"_s, demoVacationTypeId}, {u"currentStatus"_s, u"Approved"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}, {u"reason"_s, u"Family visit"_s}},
            QJsonObject{{u"id"_s, 9822}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(3, 0)}, {u"endDate"_s, demoTimeOffMoment(3, minutesOfDay)},
                {u"requestType"_s, 1}, {u"timeoffTypeId"_s, demoSickTypeId}, {u"currentStatus"_s, u"Denied"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}},
            QJsonObject{{u"id"_s, 9823}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(24, 0)}, {u"endDate"_s, demoTimeOffMoment(26, minutesOfDay)},
                {u"requestType"_s, 0}, {u"currentStatus"_s, u"PendingApproval"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}, {u"reason"_s, u"Moving house"_s}}});
}

// The older road's requests of the demo employee: one row per day and shift of every request to work or
// off, and the blocked day as rows of "request-type" 0.
QByteArray demoOlderRequestsXml(DemoState &state)
{
    // The zone has to be the one the moments were made in. Read in another zone, a midnight start
    // or a 23:59 end could fall on a neighbouring date and add or shift rows.
    const QTimeZone zone("America/New_York");
    // Names are looked up by shift id for each row. The map also gives the shift list below its
    // order, by rising id.
    QMap<qint64, QString> shiftNames;
    for (const QJsonValue &shift : demoTimeOffShifts())
        shiftNames[shift[u"id"_s].toInteger()] = shift[u"shiftName"_s].toString();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(u"envelope"_s);
    xml.writeTextElement(u"success"_s, u"true"_s);
    xml.writeStartElement(u"clientShifts"_s);
    for (auto it = shiftNames.cbegin(); it != shiftNames.cend(); ++it) {
        xml.writeEmptyElement(u"clientShift"_s);
        xml.writeAttribute(u"id"_s, QString::number(it.key()));
        xml.writeAttribute(u"name"_s, it.value());
    }
    xml.writeEndElement();
    xml.writeStartElement(u"requests"_s);
    // Writes one set as a row for each day and each of its shifts, both end days included. A
    // request over two days with shifts 9301 and 9303 gives four rows, all with the same id; the
    // seeded blocked day gives three.
    const auto writeDays = [&](const QJsonObject &set, bool blocked) {
        // Only the date of each moment is kept, so the hours of a seeded request, such as 17:00 to
        // 22:00, don't show on this road.
        const QDate first = QDateTime::fromMSecsSinceEpoch(set[u"startDate"_s].toInteger(), zone).date();
        const QDate last = QDateTime::fromMSecsSinceEpoch(set[u"endDate"_s].toInteger(), zone).date();
        const QString kind = set[u"requestType"_s].toString() == u"REQUEST_TO_WORK"_s ? u"1"_s : u"0"_s;
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
            for (const QJsonValue &shift : set[u"clientShifts"_s].toArray()) {
                // A blocked set's shift is an object with an "id", a request's shift is the id
                // itself.
                const qint64 shiftId = shift.isObject() ? shift[u"id"_s].toInteger() : shift.toInteger();
                xml.writeEmptyElement(u"request"_s);
                // Blocked rows carry the id 0 in place of their set's id, so they can't be taken
                // for a request to edit or delete.
                xml.writeAttribute(u"id"_s, blocked ? u"0"_s : QString::number(set[u"id"_s].toInteger()));
                if (blocked)
                    xml.writeAttribute(u"request-type"_s, u"0"_s);
                xml.writeAttribute(u"date"_s, day.toString(u"M/d/yyyy"_s));
                // The same day once more as the store's midnight in milliseconds, found afresh for
                // each day because a day on which the clocks change isn't 24 hours long.
                xml.writeAttribute(
                    u"dateLong"_s, QString::number(QDateTime(day, QTime(0, 0), zone).toMSecsSinceEpoch()));
                // The row names its shift by text, not by id; an id that isn't in the shift list
                // gives an empty name.
                xml.writeAttribute(u"shift"_s, shiftNames.value(shiftId));
                if (!blocked)
                    xml.writeAttribute(u"type"_s, kind);
                xml.writeAttribute(u"reason"_s, set[u"reason"_s].toString());
            }
    };
    for (const QJsonValue &set : state.records(u"timeoff/userRequestSets"_s))
        writeDays(set.toObject(), false);
    for (const QJsonValue &set : state.records(u"timeoff/blockedRequestSets"_s))
        writeDays(set.toObject(), true);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// A request of the older road as the list's request to work or off: the days, the mask's shifts.
std::optional<qint64> keepDemoOlderRequest(DemoState &state, const Request &request)
{
    // The path carries dates with dots, as in 3.9.2025, since slashes would split them into
    // several path segments. The rows written above use slashes.
    const QDate start = QDate::fromString(request.param(u"start"_s), u"M.d.yyyy"_s);
    const QDate end = QDate::fromString(request.param(u"end"_s), u"M.d.yyyy"_s);
    const QString mask = request.param(u"mask"_s);
    const QJsonArray shifts = demoTimeOffShifts();
    // Everything is checked before the state is touched, so a refused request stores nothing and
    // uses up no id. The mask needs exactly one character for each shift and at least one of them
    // has to be 1.
    if (!start.isValid() || !end.isValid() || end < start || mask.size() != shifts.size() || !mask.contains(u'1'))
        return std::nullopt;
    QJsonArray chosen;
    // The mask's position is the shift's position: "101" chooses 9301 and 9303. Any character
    // other than 1 leaves its shift out.
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask[i] == u'1')
            chosen.append(shifts[i][u"id"_s]);
    // The older road sends the reason as the whole body.
    const QString reason = QString::fromUtf8(request.body);
    const QTimeZone zone("America/New_York");
    // The id is taken and the request appended within one change, and the new id is what the
    // caller gets back. The stored set has the same shape as the seeded ones, so the XML writer
    // needs no special case.
    return state.change([&](DemoState::Lists &lists, auto nextId) {
        const qint64 id = nextId();
        lists[u"timeoff/userRequestSets"_s].append(QJsonObject{{u"id"_s, id}, {u"clientShifts"_s, chosen},
            {u"startDate"_s, QDateTime(start, QTime(0, 0), zone).toMSecsSinceEpoch()},
            {u"endDate"_s, QDateTime(end, QTime(23, 59), zone).toMSecsSinceEpoch()},
            {u"requestType"_s, request.param(u"kind"_s) == u"1"_s ? u"REQUEST_TO_WORK"_s : u"REQUEST_OFF"_s},
            {u"reason"_s, reason}});
        return id;
    });
}

} // namespace

// Seeding comes before the routes, so that the first call already finds the lists filled. The
// handlers run long after this function has returned; they hold pointers to the directory and the
// state, which therefore have to outlive the routes.
void registerDemoTimeOff(TestServer &server)
{
    using Access = TestServer::Access;
    seedDemoTimeOff(DemoState::ensure(server));
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/client"_s,
        [](const Request &) {
            return Response::json(QJsonObject{{u"clientshifts"_s, demoTimeOffShifts()}, {u"requests"_s, true},
                {u"requestTimeOff"_s, true}, {u"requestPaidTimeOff"_s, true},
                {u"config"_s,
                    QJsonObject{{u"fixedDays"_s, 2}, {u"cutOffDay"_s, 3}, {u"cutOffType"_s, 1},
                        {u"earliestDate"_s, demoTimeOffDay(2)}, {u"cutOffDate"_s, demoTimeOffDay(1)},
                        {u"cutOffTime"_s, QJsonObject{{u"hourOfDay"_s, 17}, {u"minuteOfHour"_s, 0}}}}},
                {u"timeOffTypeInfo"_s,
                    QJsonArray{demoTimeOffType(demoVacationTypeId, u"Vacation"_s, u"VAC"_s, false),
                        demoTimeOffType(demoSickTypeId, u"Sick"_s, u"SICK"_s, true)}}});
        },
        Access::Protected);
    // The demo employee's balances and types, and the signed-in user's own (the manager asks for hers when
    // her Time Off opens); the other employees keep the fixtures' (the manager's approvals read theirs).
    const AuthDirectory *directory = &AuthDirectory::ensure(server);
    // True for the demo employee and for whoever asks about himself. The ids are compared as text,
    // so a path value that isn't a plain number simply matches neither.
    const auto onlyTheEmployee = [directory](const Request &request) {
        const QString asked = request.param(u"employeeId"_s);
        return asked == QString::number(demoTimeOffEmployeeId)
            || asked == QString::number(demoCaller(request, *directory));
    };
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [onlyTheEmployee](const Request &request) {
            if (!onlyTheEmployee(request))
                return timeOffFixtureOfEmployee(u"timeoff/balances.json"_s, request);
            // Used hours are worked out from 80 accrued hours: 12.125 available sick hours give
            // 67.875 used. The uneven fractions give a client something to round when it shows
            // them.
            const auto balance = [](const QString &code, const QString &description, double available) {
                return QJsonObject{{u"registerType"_s, code}, {u"carryOverHours"_s, 0},
                    {u"accruedHoursYearToDate"_s, 80}, {u"usedHoursYearToDate"_s, 80 - available},
                    {u"availableHours"_s, available}, {u"registerTypeDescription"_s, description}};
            };
            return Response::json(QJsonObject{{u"value"_s,
                QJsonArray{balance(u"VAC"_s, u"Vacation"_s, 1234.5), balance(u"SICK"_s, u"Sick"_s, 12.125),
                    balance(u"FH"_s, u"Floating Holiday"_s, 7.456)}}});
        },
        Access::Protected);
    // The older road of the requests calendar over the same requests.
    DemoState *state = &DemoState::ensure(server);
    const QString older = u"/kv/rest/request/"_s;
    // The dates in the path don't narrow the answer: all kept requests and blocked days are
    // returned whatever range is asked.
    server.addRoute(
        Method::Get, older + u"get/{start}/{end}/"_s,
        [state](const Request &) { return Response::xml(demoOlderRequestsXml(*state)); }, Access::Protected);
    // A fixed envelope without requests; the seeded time-off requests are not read on this road.
    server.addRoute(
        Method::Get, older + u"getTimeOff/{start}/{end}"_s,
        [](const Request &) {
            return Response::xml(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                   "<envelope><success>true</success><requests/></envelope>"));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, older + u"add/{start}/{end}/{kind}/{mask}/"_s,
        [state](const Request &request) {
            // The test is whether an id came back, not what its value is.
            return keepDemoOlderRequest(*state, request) ? xmlEnvelope(true)
                                                         : xmlEnvelope(false, u"Choose at least one shift"_s);
        },
        Access::Protected);
    // The older road deletes with a GET, so merely fetching this address changes the state.
    server.addRoute(
        Method::Get, older + u"delete/{id}/"_s,
        [state](const Request &request) {
            const QString id = request.param(u"id"_s);
            const bool removed = state->change([&](DemoState::Lists &lists, auto) {
                // The reference reaches into the kept lists, so the removal lasts. Only requests
                // to work or off are searched; a blocked day can't be deleted here.
                QJsonArray &sets = lists[u"timeoff/userRequestSets"_s];
                for (qsizetype i = 0; i < sets.size(); ++i)
                    if (QString::number(sets[i][u"id"_s].toInteger()) == id) {
                        // Removing shifts the later entries down, which does no harm because the
                        // loop ends at once with the first match.
                        sets.removeAt(i);
                        return true;
                    }
                return false;
            });
            return removed ? xmlEnvelope(true) : xmlEnvelope(false, u"The request no longer exists."_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, older + u"update/"_s,
        [state](const Request &request) {
            QString id;
            QString reason;
            // If a field comes twice, the last one counts. Without a "requestId" the id stays
            // empty and matches no request; without a "reason" the stored reason becomes empty.
            for (const auto &item : request.formItems()) {
                if (item.first == u"requestId"_s)
                    id = item.second;
                if (item.first == u"reason"_s)
                    reason = item.second;
            }
            const bool updated = state->change([&](DemoState::Lists &lists, auto) {
                QJsonArray &sets = lists[u"timeoff/userRequestSets"_s];
                for (qsizetype i = 0; i < sets.size(); ++i)
                    if (QString::number(sets[i][u"id"_s].toInteger()) == id) {
                        // The set is copied out, changed and put back, since toObject gives a copy
                        // and a change to it alone would not reach the array. Days, shifts and
                        // kind stay as they were.
                        QJsonObject set = sets[i].toObject();
                        set[u"reason"_s] = reason;
                        sets[i] = set;
                        return true;
                    }
                return false;
            });
            return updated ? xmlEnvelope(true) : xmlEnvelope(false, u"The request no longer exists."_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/types/{employeeId}"_s,
        [onlyTheEmployee](const Request &request) {
            if (!onlyTheEmployee(request))
                return timeOffFixtureOfEmployee(u"timeoff/types.json"_s, request);
            // The same two types as in the client route's "timeOffTypeInfo"; a change to one has
            // to be made in the other, or the two calls disagree.
            return Response::json(QJsonArray{demoTimeOffType(demoVacationTypeId, u"Vacation"_s, u"VAC"_s, false),
                demoTimeOffType(demoSickTypeId, u"Sick"_s, u"SICK"_s, true)});
        },
        Access::Protected);
}

} // namespace kv::testserver
