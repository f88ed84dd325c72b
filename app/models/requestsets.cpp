/*
 * Turns request sets from JSON into device-side values, and turns those into the body of a write.
 * UserRequestSet::fromJSON fills a set from the list. requestFromSet joins it with the session
 * facts into a RequestSetDTO, and JSONDictionary writes that out. The move from the device's zone
 * to the store's happens in requestFromSet, so JSONDictionary writes whatever instants the DTO
 * already holds. The time-range permission steers both steps, through the facts in the first and
 * as an argument in the second, so both must get the same value.
 */
#include "models/requestsets.h"

#include "foundation/calendar.h"
#include "models/kvdto.h"

#include <cmath>

namespace kv::older {

namespace {

// Accepts an id sent as a number or as text, so 12 and "12" can both be read. A missing value, a
// null, a flag, a list or an object gives none rather than 0, which keeps "not sent" apart from a
// real zero.
std::optional<std::int64_t> requestInteger(const JSONValue *value)
{
    if (value && (value->isNumber() || value->isString()))
        return value->toInteger();
    return std::nullopt;
}

std::vector<std::int64_t> requestIntegers(const JSONValue *value)
{
    std::vector<std::int64_t> out;
    // When processArray yields nothing, the loop runs over an empty array and the result is empty.
    // An element that is neither number nor text is skipped on its own, so [4, null, "7"] gives
    // two ids and the positions in the result need not match those in the JSON.
    for (const JSONValue &element : KVDTO::processArray(value).value_or(JSONArray()))
        if (element.isNumber() || element.isString())
            out.push_back(element.toInteger());
    return out;
}

// The kind as the request list sends it.
RequestKind listRequestKind(const JSONValue *value)
{
    // A number chooses between the two time-off kinds alone: 0 is unpaid and any other number is
    // paid. The other two kinds are recognised by their text below.
    if (value && value->isNumber())
        return value->toInteger() == 0 ? RequestKind::unpaidTimeOff : RequestKind::paidTimeOff;
    const QString text = KVDTO::processString(value).value_or(QString());
    if (text == u"REQUEST_TO_WORK")
        return RequestKind::requestToWork;
    if (text == u"REQUEST_OFF")
        return RequestKind::requestOff;
    // The fallback for unknown text and for a missing kind; it equals the default of the
    // requestType fields.
    return RequestKind::paidTimeOff;
}

// The same instant's wall-clock fields in `from`, as a moment in `to`.
std::optional<Instant> sameWallClock(Instant moment, const TimeZone &from, const TimeZone &to, bool midnight)
{
    const Calendar fromCalendar = Calendar::gregorian(QStringLiteral("en_US_POSIX"), from);
    const Calendar toCalendar = Calendar::gregorian(QStringLiteral("en_US_POSIX"), to);
    // The clock is read in `from` and set again in `to`, so the instant itself moves: 09:00 in New
    // York becomes 09:00 in Los Angeles, which is three hours later. With `midnight` the day is
    // still the one seen in `from`, and its time is dropped.
    DateComponents c = fromCalendar.components(moment);
    // A fresh value takes just the six fields copied below. Passing `c` on would also hand over
    // whatever else the first calendar filled in.
    DateComponents wall;
    wall.year = c.year;
    wall.month = c.month;
    wall.day = c.day;
    wall.hour = midnight ? 0 : c.hour.value_or(0);
    wall.minute = midnight ? 0 : c.minute.value_or(0);
    wall.second = midnight ? 0 : c.second.value_or(0);
    return toCalendar.date(wall);
}

} // namespace

KVRequestTypeInfoDTO KVRequestTypeInfoDTO::fromJSON(const JSONObject &d)
{
    KVRequestTypeInfoDTO t;
    t.typeID = requestInteger(d.find(QStringLiteral("id")));
    t.name = KVDTO::processString(d.find(QStringLiteral("name")));
    t.code = KVDTO::processString(d.find(QStringLiteral("code")));
    t.typeDescription = KVDTO::processString(d.find(QStringLiteral("description")));
    // The flags are read with false, the same value the fields have by default.
    t.allowOverrideCutOffLimits = KVDTO::processBool(d.find(QStringLiteral("allowOverrideCutOffLimits")), false);
    t.allowOverrideBlockedDays = KVDTO::processBool(d.find(QStringLiteral("allowOverrideBlockedDays")), false);
    t.isSystem = KVDTO::processBool(d.find(QStringLiteral("isSystem")), false);
    t.isDeleted = KVDTO::processBool(d.find(QStringLiteral("deleted")), false);
    t.allowNegativeBalance = KVDTO::processBool(d.find(QStringLiteral("allowNegativeBalance")), false);
    t.minimumHoursValue = requestInteger(d.find(QStringLiteral("minimumHoursValue")));
    t.defaultHoursValue = requestInteger(d.find(QStringLiteral("defaultHoursValue")));
    return t;
}

UserRequestSet UserRequestSet::fromJSON(const JSONObject &d)
{
    UserRequestSet s;
    s.requestId = requestInteger(d.find(QStringLiteral("id")));
    s.employeeId = requestInteger(d.find(QStringLiteral("employeeId")));
    s.currentStatus = KVDTO::processString(d.find(QStringLiteral("currentStatus")));
    s.clientShifts = requestIntegers(d.find(QStringLiteral("clientShifts")));
    s.startDate = KVDTO::processDate(d.find(QStringLiteral("startDate")));
    s.endDate = KVDTO::processDate(d.find(QStringLiteral("endDate")));
    s.timeStamp = KVDTO::processDate(d.find(QStringLiteral("timeStamp")));
    s.startDateString = KVDTO::processString(d.find(QStringLiteral("startDateString")));
    s.endDateString = KVDTO::processString(d.find(QStringLiteral("endDateString")));
    s.reason = KVDTO::processString(d.find(QStringLiteral("reason")));
    s.timeoffTypeId = requestInteger(d.find(QStringLiteral("timeoffTypeId")));
    // The kind is kept in two forms. requestType folds it into the enum, while requestNumberType
    // keeps a number as it came: a sent 5 gives paidTimeOff and 5.0. Without a "requestType", the
    // first is paidTimeOff and the second stays empty, which tells a missing kind from a sent 1.
    const JSONValue *kind = d.find(QStringLiteral("requestType"));
    s.requestType = listRequestKind(kind);
    if (kind && kind->isNumber())
        s.requestNumberType = kind->toDouble();
    else if (kind && kind->isString())
        s.requestNumberType = kind->toString() == u"REQUEST_TO_WORK" ? 2 : 3;
    return s;
}

// The keys here are those JSONDictionary writes ("client", "employee", "start", "end"), not the
// list's "employeeId", "startDate" and "endDate" that UserRequestSet reads. A key renamed in one
// of the two methods must be renamed in the other.
RequestSetDTO RequestSetDTO::fromJSON(const JSONObject &d)
{
    RequestSetDTO r;
    r.requestId = requestInteger(d.find(QStringLiteral("id")));
    r.clientId = requestInteger(d.find(QStringLiteral("client")));
    r.employee = requestInteger(d.find(QStringLiteral("employee")));
    r.startDate = KVDTO::processDate(d.find(QStringLiteral("start")));
    r.endDate = KVDTO::processDate(d.find(QStringLiteral("end")));
    r.timeoffTypeId = requestInteger(d.find(QStringLiteral("timeoffTypeId")));
    r.reason = KVDTO::processString(d.find(QStringLiteral("reason")));
    r.clientShifts = requestIntegers(d.find(QStringLiteral("clientShifts")));
    r.requestType = listRequestKind(d.find(QStringLiteral("requestType")));
    return r;
}

bool isTimeRangeAllDayBasedOnDates(const UserRequestSet &set, const RequestSessionFacts &facts)
{
    if (!facts.hasTimeRanges || !set.startDate || !set.endDate)
        return false;
    const Calendar store = Calendar::gregorian(QStringLiteral("en_US_POSIX"), facts.storeTimeZone);
    // Whole instants are compared, so a start at 00:00:01 makes the set a timed one. The days may
    // differ: 00:00 on 3 May to 00:00 on 5 May counts as all-day.
    return store.startOfDay(*set.startDate) == *set.startDate && store.startOfDay(*set.endDate) == *set.endDate;
}

RequestSetDTO RequestSetDTO::requestFromSet(const UserRequestSet &set, const RequestSessionFacts &facts)
{
    RequestSetDTO r;
    r.clientId = facts.clientId;
    // The employee written is the session's user; set.employeeId plays no part here.
    r.employee = facts.userId;
    r.clientShifts = set.clientShifts;
    r.startDate = set.startDate;
    r.endDate = set.endDate;
    r.requestId = set.requestId;
    r.reason = set.reason;
    r.requestType = set.requestType;
    // The id comes from the linked type object and not from set.timeoffTypeId, so the type must be
    // linked before this call. For the other kinds the id stays empty.
    if (set.requestType == RequestKind::paidTimeOff && set.requestTypeInfoObject)
        r.timeoffTypeId = set.requestTypeInfoObject->typeID;

    // Without time ranges, or with one of the dates missing, the dates copied above are sent
    // unchanged.
    if (facts.hasTimeRanges && set.startDate && set.endDate) {
        // Either the screen's flag or the dates themselves make the set all-day. This must be
        // settled before the dates are rewritten, since it decides whether their times are kept.
        const bool allDay = set.isTimeRangeAllDay || isTimeRangeAllDayBasedOnDates(set, facts);
        r.startDate = sameWallClock(*set.startDate, facts.deviceTimeZone, facts.storeTimeZone, allDay);
        r.endDate = sameWallClock(*set.endDate, facts.deviceTimeZone, facts.storeTimeZone, allDay);
        // For an all-day set from 3 to 5 May whose end was changed, the end becomes midnight of 6
        // May. The step is one calendar day rather than 24 hours, so it still lands on midnight
        // when the clocks change in between. The check of r.endDate is needed because
        // sameWallClock may give no date.
        if (allDay && set.hasEndDateChanged && r.endDate) {
            const Calendar store = Calendar::gregorian(QStringLiteral("en_US_POSIX"), facts.storeTimeZone);
            r.endDate = store.adding(CalendarComponent::day, 1, *r.endDate);
        }
    }
    return r;
}

std::vector<RequestSetDTO> RequestSetDTO::requestsFromSetList(
    const std::vector<UserRequestSet> &sets, const RequestSessionFacts &facts)
{
    std::vector<RequestSetDTO> out;
    out.reserve(sets.size());
    for (const auto &set : sets)
        out.push_back(requestFromSet(set, facts));
    return out;
}

JSONObject RequestSetDTO::JSONDictionary(bool hasTimeRanges) const
{
    // The enum's numbers are sent as they are, so renumbering RequestKind would change what the
    // server receives.
    int kind = int(requestType);
    if (requestType == RequestKind::requestToWork && !hasTimeRanges)
        kind = 1;
    else if (requestType == RequestKind::requestOff && !hasTimeRanges)
        kind = 0;
    JSONArray shifts;
    for (const std::int64_t id : clientShifts)
        shifts.push_back(id);
    // A missing value is written as an empty JSONValue under its key, so the body has the same
    // nine keys for every set.
    const auto integer = [](const std::optional<std::int64_t> &v) { return v ? JSONValue(*v) : JSONValue(); };
    const auto millis = [](const std::optional<Instant> &v) {
        // The time is a floating-point number of milliseconds. Rounding keeps a value such as
        // 1699999999999.9996 at 1700000000000, where a plain cast would lose a millisecond.
        return v ? JSONValue(std::int64_t(std::llround(v->toUDate()))) : JSONValue();
    };
    JSONObject d;
    d.insert(QStringLiteral("client"), integer(clientId));
    d.insert(QStringLiteral("clientShifts"), shifts);
    d.insert(QStringLiteral("employee"), integer(employee));
    d.insert(QStringLiteral("start"), millis(startDate));
    d.insert(QStringLiteral("end"), millis(endDate));
    d.insert(QStringLiteral("reason"), reason ? JSONValue(*reason) : JSONValue());
    d.insert(QStringLiteral("id"), integer(requestId));
    d.insert(QStringLiteral("requestType"), kind);
    d.insert(QStringLiteral("timeoffTypeId"), integer(timeoffTypeId));
    return d;
}

} // namespace kv::older
