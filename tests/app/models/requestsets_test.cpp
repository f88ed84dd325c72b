/*
 * Covers time-off requests on their way to the server and back: how the kind is encoded, and how
 * dates picked on the device become store dates. RequestSetDTO::requestFromSet combines a
 * UserRequestSet with the session facts, and JSONDictionary writes the result. Both depend on
 * whether the store has time ranges, so the cases are run with and without that permission.
 */
#include "foundation/calendar.h"
#include "models/requestsets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// Gives the instant at which clocks in the zone show this time in July 2024. The tests compare
// zones by calling it with the same numbers and another zone.
Instant at(const TimeZone &zone, int day, int hour, int minute = 0)
{
    DateComponents c;
    c.year = 2024;
    c.month = 7;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = 0;
    return *Calendar::gregorian(u"en_US"_s, zone).date(c);
}

// Store and device lie one hour apart, so a date read in the wrong zone is off by an hour and the
// comparison fails.
RequestSessionFacts chicagoStore(bool timeRanges)
{
    RequestSessionFacts facts;
    facts.clientId = 4021;
    facts.userId = 77;
    facts.hasTimeRanges = timeRanges;
    facts.storeTimeZone = *TimeZone::named(u"America/Chicago"_s);
    facts.deviceTimeZone = *TimeZone::named(u"America/New_York"_s);
    return facts;
}

TEST(RequestSetDTO, TheKindIsWrittenByTheStoresPermission)
{
    struct Case {
        RequestKind kind;
        int withTimeRanges;
        int without;
    };
    // Without time ranges only 0 and 1 are written: a request to work falls back from 2 to 1 and a
    // request off from 3 to 0.
    for (const Case &c : {Case{RequestKind::unpaidTimeOff, 0, 0}, Case{RequestKind::paidTimeOff, 1, 1},
             Case{RequestKind::requestToWork, 2, 1}, Case{RequestKind::requestOff, 3, 0}}) {
        RequestSetDTO set;
        set.requestType = c.kind;
        EXPECT_EQ(set.JSONDictionary(true).find(u"requestType"_s)->toInteger(), c.withTimeRanges) << int(c.kind);
        EXPECT_EQ(set.JSONDictionary(false).find(u"requestType"_s)->toInteger(), c.without) << int(c.kind);
    }

    struct Read {
        JSONValue sent;
        RequestKind kind;
    };
    // Reading accepts a number or a name for the kind.
    for (const Read &r : {Read{0, RequestKind::unpaidTimeOff}, Read{1, RequestKind::paidTimeOff},
             Read{u"REQUEST_TO_WORK"_s, RequestKind::requestToWork}, Read{u"REQUEST_OFF"_s, RequestKind::requestOff}})
        EXPECT_EQ(RequestSetDTO::fromJSON({{u"requestType"_s, r.sent}}).requestType, r.kind);

    const UserRequestSet listed = UserRequestSet::fromJSON({{u"requestType"_s, u"REQUEST_TO_WORK"_s}});
    EXPECT_EQ(listed.requestType, RequestKind::requestToWork);
    EXPECT_EQ(listed.requestNumberType, 2);
    // An unknown name does not fail; it reads as paid time off.
    EXPECT_EQ(UserRequestSet::fromJSON({{u"requestType"_s, u"SOMETHING"_s}}).requestType, RequestKind::paidTimeOff);
}

TEST(RequestSetDTO, TheSetToSendCarriesTheSessionAndStoreTimes)
{
    const RequestSessionFacts facts = chicagoStore(true);
    const TimeZone newYork = facts.deviceTimeZone;
    const TimeZone chicago = facts.storeTimeZone;

    UserRequestSet allDay;
    allDay.requestId = 12;
    allDay.requestType = RequestKind::paidTimeOff;
    allDay.requestTypeInfoObject.emplace();
    allDay.requestTypeInfoObject->typeID = 4;
    allDay.clientShifts = {11, 12};
    allDay.isTimeRangeAllDay = true;
    // Midnight in New York is 23:00 of the day before in Chicago. The day must therefore be taken
    // in the device's zone first and its midnight then set in the store's; converting the instant
    // alone would send 3 July.
    allDay.startDate = at(newYork, 4, 0);
    allDay.endDate = at(newYork, 6, 0);
    RequestSetDTO sent = RequestSetDTO::requestFromSet(allDay, facts);
    EXPECT_EQ(sent.clientId, 4021);
    EXPECT_EQ(sent.employee, 77);
    EXPECT_EQ(sent.timeoffTypeId, 4);
    EXPECT_EQ(sent.clientShifts, (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(sent.startDate, at(chicago, 4, 0)) << "midnight of the start day in the store";
    EXPECT_EQ(sent.endDate, at(chicago, 6, 0));
    // Once the end was changed, an all-day request ends at the midnight after its last day, so 6
    // July becomes 7 July.
    allDay.hasEndDateChanged = true;
    EXPECT_EQ(RequestSetDTO::requestFromSet(allDay, facts).endDate, at(chicago, 7, 0));

    UserRequestSet timed = allDay;
    timed.isTimeRangeAllDay = false;
    timed.startDate = at(newYork, 4, 9, 30);
    // The copy still has hasEndDateChanged set, yet the end stays at 17:00 on the 4th: the extra
    // day is for all-day requests.
    timed.endDate = at(newYork, 4, 17);
    sent = RequestSetDTO::requestFromSet(timed, facts);
    EXPECT_EQ(sent.startDate, at(chicago, 4, 9, 30)) << "the wall-clock time, read in the store's zone";
    EXPECT_EQ(sent.endDate, at(chicago, 4, 17));

    const RequestSetDTO untouched = RequestSetDTO::requestFromSet(timed, chicagoStore(false));
    EXPECT_EQ(untouched.startDate, timed.startDate) << "without time ranges the dates go as they are";

    const JSONObject body = sent.JSONDictionary(true);
    // The server gets milliseconds since 1970 as an integer.
    EXPECT_EQ(body.find(u"start"_s)->toInteger(), std::int64_t(at(chicago, 4, 9, 30).toUDate()));
    EXPECT_EQ(body.find(u"id"_s)->toInteger(), 12);
    EXPECT_EQ(JSONValue(body.find(u"clientShifts"_s)->toArray()).toJSON(), QByteArray("[11,12]"));
}

TEST(UserRequestSet, AllDayByItsDatesIsMidnightToMidnightInTheStore)
{
    const RequestSessionFacts facts = chicagoStore(true);
    UserRequestSet set;
    set.startDate = at(facts.storeTimeZone, 4, 0);
    set.endDate = at(facts.storeTimeZone, 5, 0);
    EXPECT_TRUE(isTimeRangeAllDayBasedOnDates(set, facts));
    // Midnight in New York is 23:00 on the 4th in Chicago, so the range is an hour short of the
    // store's full day.
    set.endDate = at(facts.deviceTimeZone, 5, 0);
    EXPECT_FALSE(isTimeRangeAllDayBasedOnDates(set, facts));
    EXPECT_FALSE(isTimeRangeAllDayBasedOnDates(set, chicagoStore(false)));
}

} // namespace
