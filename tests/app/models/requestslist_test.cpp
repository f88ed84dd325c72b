/*
 * Covers the list of time-off requests as the store sees it. RequestsListDTO merges user and
 * time-off sets, drops those whose end day is over, sorts the rest by start and names their shifts
 * from the client metadata. What counts as today follows the store's zone and the device's clock,
 * so the tests that load or filter a list install a fixed device environment first. The metadata
 * and the nested request models are checked for strict reading of their fields.
 */
#include "foundation/calendar.h"
#include "foundation/deviceenvironment.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/kvmappedmodel.h"
#include "models/requestslist.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// The store is a day ahead of the device: 02:00 UTC on 4 July is the afternoon of the 4th in Auckland
// and the evening of the 3rd in Los Angeles (and in Chicago).
const QString requestsStoreZone = u"Pacific/Auckland"_s;
const Instant requestsNow = Instant::fromMilliseconds(1720058400000.0);

// The clock is fixed, so the fixture's dates do not fall into the past as real time goes on.
DeviceEnvironment requestsDevice()
{
    return {u"America/Los_Angeles"_s, u"en_US"_s, 0, fixedClock(requestsNow)};
}

// The zone and the result are dereferenced, so callers must pass a day that exists.
Instant storeWall(int month, int day, int hour, int minute = 0)
{
    DateComponents c;
    c.year = 2024;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = 0;
    return *Calendar::gregorian(u"en_US"_s, *TimeZone::named(requestsStoreZone)).date(c);
}

RequestsListDTO fixtureList()
{
    return RequestsListDTO::initWithJSONData(
        test::readSourceFile(u"testserver/fixtures/timeoff/requests-list.json"_s), requestsStoreZone);
}

QList<std::int64_t> ids(const std::vector<UserRequestSetPtr> &sets)
{
    QList<std::int64_t> out;
    // A set without an id shows as -1 instead of vanishing, so the length of the result still
    // matches the number of sets.
    for (const auto &set : sets)
        out.append(set->requestId.value_or(-1));
    return out;
}

TEST(RequestsListDTO, TheFixtureMergesDropsByTheStoresTodayAndSortsByStart)
{
    // This must come before the list is loaded, because ended sets are dropped during loading by
    // the clock set here. It has to be a named object to last until the end of the test.
    const ScopedDeviceEnvironment device(requestsDevice());
    const RequestsListDTO list = fixtureList();
    ASSERT_TRUE(list.unionRequestsSet);
    EXPECT_EQ(ids(*list.unionRequestsSet), (QList<std::int64_t>{501, 502, 401}))
        << "402 ended on the 3rd at the store, though it is still the 3rd on the device";
    ASSERT_EQ(list.timeOffRequestSets.size(), 2u);
    const TimeOffRequestSet &approved = *list.timeOffRequestSets[0];
    EXPECT_EQ(approved.currentStatus, u"Approved"_s);
    EXPECT_EQ(approved.employeeId, 77);
    ASSERT_EQ(approved.history.size(), 2u);
    EXPECT_EQ(approved.history[1].reason, u"Enjoy"_s);
    EXPECT_EQ(approved.history[0].statusDate, Instant::fromMilliseconds(1718798400000.0));
    EXPECT_EQ(list.userRequestSets[0]->requestType, RequestKind::requestOff);

    ASSERT_EQ(list.blockedRequestSets.size(), 1u);
    const BlockedRequestSet &blocked = list.blockedRequestSets[0];
    EXPECT_EQ(blocked.blockedById, 17);
    ASSERT_EQ(blocked.clientShifts.size(), 1u);
    EXPECT_EQ(blocked.clientShifts[0].type, 1u) << "the server's 0 is 1";
}

TEST(RequestsListDTO, TheEndDayIsJudgedInTheStoresCalendar)
{
    const ScopedDeviceEnvironment device(requestsDevice());
    struct Case {
        const char *name;
        std::optional<Instant> end;
        bool kept;
    };
    // The limit is the midnight that starts 4 July in Auckland. Only the day counts: 01:00 on the
    // 4th is long past at the store, where it is 14:00, and is still kept, while 23:59 on the 3rd
    // is not. The June case has the same day number as today, so the month has to count as well. A
    // set without an end is never over.
    for (const Case &c : {Case{"ended yesterday at the store, today on the device", storeWall(7, 3, 20), false},
             Case{"ended just before the store's midnight", storeWall(7, 3, 23, 59), false},
             Case{"ends at the store's midnight starting today", storeWall(7, 4, 0), true},
             Case{"ended earlier today at the store", storeWall(7, 4, 1), true},
             Case{"ends tomorrow", storeWall(7, 5, 12), true}, Case{"ended last month", storeWall(6, 4, 12), false},
             Case{"no end", std::nullopt, true}}) {
        auto set = std::make_shared<UserRequestSet>();
        set->endDate = c.end;
        EXPECT_EQ(RequestsListDTO::requestsListValidatedByEndDate({set}, requestsStoreZone).size(), c.kept ? 1u : 0u)
            << c.name;
    }

    auto early = std::make_shared<UserRequestSet>();
    early->startDate = storeWall(7, 1, 9);
    auto late = std::make_shared<UserRequestSet>();
    late->startDate = storeWall(7, 9, 9);
    auto undated = std::make_shared<UserRequestSet>();
    early->requestId = 1;
    late->requestId = 2;
    undated->requestId = 3;
    // The input is neither sorted nor reversed by accident of the expected order; a set without a
    // start goes last.
    EXPECT_EQ(ids(RequestsListDTO::sortRequests({undated, late, early})), (QList<std::int64_t>{1, 2, 3}));
}

TEST(RequestsListDTO, AMergedSetThatDoesNotFitIsLeftOutAlone)
{
    const ScopedDeviceEnvironment device(requestsDevice());
    // In Auckland this is all of 10 July, from 00:00 to 23:59. It ends after the fixed today, so
    // the end-day filter cannot be what removes a set here.
    const QByteArray futureUser = R"({"id": 1, "startDate": 1720526400000, "endDate": 1720612740000})";
    struct Case {
        const char *name;
        QByteArray timeOff;
        QList<std::int64_t> merged;
    };
    // A fault among the time-off sets costs only the element it is in. In the fourth case 2 and
    // the bare 7 are left out while 3 is merged; if the whole value is no list, the user's own set
    // 1 remains.
    for (const Case &c : {Case{"time-off sets that are no list", R"("none")", {1}},
             Case{"a time-off set that is no object", R"([7])", {1}},
             Case{"a history that does not fit", R"([{"id": 2, "history": [{"status": 5}]}])", {1}},
             Case{"one set of two that does not fit",
                 R"([{"id": 2, "history": [{"status": 5}]}, 7, {"id": 3, "endDate": 1720612740000}])", {1, 3}},
             Case{"both fit", R"([{"id": 2, "endDate": 1720612740000}])", {1, 2}}}) {
        const RequestsListDTO list = RequestsListDTO::initWithJSONData(
            QByteArray("{\"userRequestSets\": [" + futureUser + "], \"timeOffRequestSets\": " + c.timeOff + "}"),
            requestsStoreZone);
        EXPECT_EQ(ids(*list.unionRequestsSet), c.merged) << c.name;
    }
    // The tolerance ends here: a wrong outer value, truncated text or a blocked set with an
    // unreadable date makes the whole load throw.
    for (const char *broken : {"[]", "{", R"({"blockedRequestSets": [{"startDate": "today"}]})"})
        EXPECT_THROW((void)RequestsListDTO::initWithJSONData(broken, requestsStoreZone), MappingError) << broken;
}

TEST(RequestsListDTO, ShiftNamesFollowTheStoresClientShifts)
{
    const ScopedDeviceEnvironment device(requestsDevice());
    RequestsListDTO list = fixtureList();
    const TimeOffClientMetaDTO meta = TimeOffClientMetaDTO::initWithJSONData(
        test::readSourceFile(u"testserver/fixtures/timeoff/client-meta.json"_s));
    // Setting the shifts also names the sets already in the merged list; no separate call is
    // needed at this point.
    list.setClientShiftsMeta(meta.clientShifts);
    QStringList names;
    for (const auto &set : *list.unionRequestsSet)
        names.append(set->shiftName);
    EXPECT_EQ(names, (QStringList{localized("All Day"), u"Dinner"_s, u"Lunch, Dinner"_s}));

    auto unknown = std::make_shared<UserRequestSet>();
    unknown->clientShifts = {99};
    auto unnamed = std::make_shared<UserRequestSet>();
    unnamed->shiftName = u"kept"_s;
    // These sets arrive after the shifts were set, so the naming has to be run by hand. The list
    // shares the sets through pointers, which is why the result can be read from the local
    // variables.
    list.unionRequestsSet = {unknown, unnamed};
    list.mapShiftNameForRequest();
    // Ids that match no shift clear the name, but a set without ids keeps the name it came with.
    EXPECT_EQ(unknown->shiftName, QString()) << "covers none of the store's shifts";
    EXPECT_EQ(unnamed->shiftName, u"kept"_s) << "no client shifts";
}

TEST(TimeOffClientMetaDTO, TheFixtureGivesShiftsFlagsTypesAndTheConfiguredDates)
{
    const TimeOffClientMetaDTO meta = TimeOffClientMetaDTO::initWithJSONData(
        test::readSourceFile(u"testserver/fixtures/timeoff/client-meta.json"_s));
    ASSERT_EQ(meta.clientShifts.size(), 3u);
    EXPECT_EQ(meta.clientShifts[0].startTime->hours, 6);
    EXPECT_EQ(meta.clientShifts[0].type, 1u);
    // Types 0 and 1 are swapped on reading, as in the blocked set above.
    EXPECT_EQ(meta.clientShifts[1].type, 0u);
    EXPECT_TRUE(meta.requests);
    EXPECT_TRUE(meta.requestTimeOff) << "a number read as a flag";
    EXPECT_FALSE(meta.requestPaidTimeOff);
    ASSERT_EQ(meta.timeOffTypeInfo.size(), 1u);
    EXPECT_EQ(meta.timeOffTypeInfo[0].typeDescription, u"Paid vacation"_s);
    ASSERT_TRUE(meta.config);
    EXPECT_EQ(meta.config->fixedDays, 14);
    EXPECT_EQ(meta.config->earliestDateComponents->weekYear, 2024);
    // The configuration holds calendar parts, not an instant, so the same parts give another
    // instant in another zone. The cut-off takes no zone and is read in the server's calendar
    // instead.
    EXPECT_EQ(meta.config->earliestDate(requestsStoreZone), storeWall(7, 18, 0)) << "midnight at the store";

    DateComponents cutOff;
    cutOff.year = 2024;
    cutOff.month = 7;
    cutOff.day = 11;
    cutOff.hour = 17;
    cutOff.minute = 30;
    cutOff.second = 0;
    EXPECT_EQ(meta.config->cutOffDate(), KVDateTimeFormatter::serverCalendar().date(cutOff));
    // A copy is changed, one part at a time. Without a time of day there is no cut-off at all,
    // rather than one at midnight.
    RequestsMetaConfig withoutTime = *meta.config;
    withoutTime.cutOffTime.reset();
    EXPECT_FALSE(withoutTime.cutOffDate());
    // A day that does not exist gives no date; it is not rolled over into March.
    withoutTime.earliestDateComponents->dayOfMonth = 31;
    withoutTime.earliestDateComponents->monthOfYear = 2;
    EXPECT_FALSE(withoutTime.earliestDate(requestsStoreZone)) << "31 February";

    // Numbers pass as flags, but the text "yes" does not, and a year given as text is not
    // converted. Any one such field fails the whole metadata.
    for (const char *broken : {R"({"requests": "yes"})", R"({"clientshifts": [{"id": "eleven"}]})",
             R"({"config": {"earliestDate": {"year": "2024"}}})", R"({"timeOffTypeInfo": [1]})", "[]"})
        EXPECT_THROW((void)TimeOffClientMetaDTO::initWithJSONData(broken), MappingError) << broken;
}

TEST(RequestsListDTO, DisplayTextsShowTheStoresDayAndAreMadeOnce)
{
    const ScopedDeviceEnvironment device(requestsDevice());
    RequestsListDTO list = fixtureList();
    EXPECT_EQ(list.earliestRequestDateString(), QString()) << "no date yet";
    // Midnight of the 18th in Auckland is 05:00 on the 17th in Los Angeles, so an 18 in the text
    // can only come from the store's zone.
    list.earliestRequestDate = storeWall(7, 18, 0);
    const QString shown = list.earliestRequestDateString();
    EXPECT_TRUE(shown.contains(u"18"_s)) << shown.toStdString() << ": the store's day, not Chicago's 17th";
    list.earliestRequestDate = storeWall(8, 1, 0);
    // The first text made from a date is kept, and later changes of the date no longer show. The
    // empty text returned before a date was set is not kept, or the 18th could never have
    // appeared.
    EXPECT_EQ(list.earliestRequestDateString(), shown) << "made once";
}

TEST(RequestItems, NestedModelsReadMillisecondsJobsAndSwappedTypes)
{
    // One document exercises the nested conversions: 1500 milliseconds become 1.5 seconds, the
    // shift type 0 becomes 1, and the employee brings a list of jobs.
    const auto day = KVMappedModel::modelOfClass<Requests>(
        QByteArrayView(R"({"id": 1, "date": 1500, "clientshift": {"id": 11, "type": 0}, "timestamp": 0,)"
                       R"( "employee": {"id": 77, "name": "Ann", "jobs": [{"id": 3, "name": "Cashier"}]}})"));
    EXPECT_EQ(day.date, Instant::fromSecondsSince1970(1.5)) << "fractions of a second kept";
    EXPECT_EQ(day.clientShift->type, 1u);
    ASSERT_TRUE(day.employee);
    EXPECT_EQ(day.employee->jobs.at(0).name, u"Cashier"_s);
    EXPECT_FALSE(KVMappedModel::modelOfClass<Requests>(QByteArrayView("{}")).employee);
    EXPECT_EQ(KVMappedModel::modelOfClass<ViolationRule>(QByteArrayView(R"({"value": 10.5})")).thresholdValue, 10.5);
    // An absent employee is simply empty, but an array in its place is an error for the whole
    // request.
    EXPECT_THROW((void)KVMappedModel::modelOfClass<Requests>(QByteArrayView(R"({"employee": []})")), MappingError);
}

} // namespace
