/*
 * Checks how schedule records decode from JSON, encode back, compare, and turn into display
 * strings and instants. Most inputs start as an object from a fixture or a small builder, are
 * altered through with or withElement, become compact bytes through bytesOf, and then go to
 * json::decode or to decodeError, which captures the failure. Parameterized suites hold the
 * failure, time zone and status code cases as tables, and a table's name column becomes the test
 * name. The helpers work on copies, so altering the JSON in one test leaves the input of the
 * others untouched. Tests that depend on the device's zone or clock install their own environment
 * first.
 */
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/laborpositiondto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <QSet>

using namespace kv;
using kv::test::fixtureObject;
using kv::test::missing;
using kv::test::with;

namespace {

// Reads and parses the fixture again on each call, so callers may alter the result freely.
QJsonObject configJson()
{
    return fixtureObject(QStringLiteral("scheduleconfig"));
}

// First day part of the fixture, which has no errorString key. The second one holds an explicit
// null there, so the two are not interchangeable in encoding checks.
QJsonObject dayPartJson()
{
    return configJson().value(QStringLiteral("dayParts")).toArray().at(0).toObject();
}

// First job of the fixture: id 7, named Cook, with two locations.
QJsonObject jobJson()
{
    return configJson().value(QStringLiteral("jobs")).toArray().at(0).toObject();
}

/** `o[key]` with element `index` of its array replaced by `element`. */
QJsonObject withElement(QJsonObject o, const QString &key, int index, const QJsonValue &element)
{
    // toArray returns a copy, so the change below has to be written back with insert or it would
    // be lost.
    QJsonArray a = o.value(key).toArray();
    // replace needs an index that already exists in the array; it does not extend it.
    a.replace(index, element);
    o.insert(key, a);
    return o;
}

} // namespace

// ---------------------------------------------------------------- schedule configuration

TEST(ScheduleConfigDTO, DecodesTheStoreStructureInServerOrder)
{
    // Sizes are asserted before elements are indexed, so a short list stops the test instead of
    // reading past the end.
    const auto config = json::decode<ScheduleConfigDTOPtr>(kv::test::bytesOf(configJson()));
    ASSERT_EQ(config->dayParts.size(), 2u);
    EXPECT_EQ(config->dayParts[1]->name, QStringLiteral("Overnight"));
    // The fixture gives this day part a null errorString, which decodes to no value rather than to
    // a failure.
    EXPECT_FALSE(config->dayParts[1]->errorString);
    ASSERT_EQ(config->jobs.size(), 2u);
    EXPECT_EQ(config->jobs[0]->locationListDTO.size(), 2u);
    EXPECT_EQ(config->jobs[0]->locationListDTO[1]->errorString, QStringLiteral("retired"));
    EXPECT_TRUE(config->jobs[1]->locationListDTO.empty());
    // Exact float comparison is fine here because 12 has an exact 32-bit representation.
    EXPECT_EQ(config->jobs[1]->payRate, 12.0f);
    EXPECT_EQ(config->skills[0]->rank, 2);
    EXPECT_EQ(config->schedules[1]->itemDisplayName(), QStringLiteral("Front"));
    EXPECT_TRUE(config->schedules[1]->disabled);

    // Empty lists are valid input. That differs from an absent skills key or a null schedules
    // value, which the failure cases below reject.
    const QJsonObject empty{{QStringLiteral("dayParts"), QJsonArray{}}, {QStringLiteral("jobs"), QJsonArray{}},
        {QStringLiteral("skills"), QJsonArray{}}, {QStringLiteral("schedules"), QJsonArray{}}};
    EXPECT_TRUE(json::decode<ScheduleConfigDTOPtr>(kv::test::bytesOf(empty))->jobs.empty());
}

// One broken configuration together with the error it must raise.
struct ConfigFailureCase {
    const char *name;
    // Called in the test body, so the fixture is read when the case runs and not when the table is
    // registered.
    std::function<QJsonObject()> json;
    json::ErrorKind kind;
    // Keys are joined by dots and array positions are in brackets, counted from zero, as in
    // jobs[0].locationList[0].id.
    const char *path;
};

class ScheduleConfigDecodingFails : public testing::TestWithParam<ConfigFailureCase> {};

// A fault in one nested element fails the decoding of the whole configuration; the element is not
// skipped. The path must lead to the exact key, so a maintainer who changes nesting or key names
// has to update the table.
TEST_P(ScheduleConfigDecodingFails, AsAWhole)
{
    const auto &c = GetParam();
    const auto error = kv::test::decodeError<ScheduleConfigDTOPtr>(kv::test::bytesOf(c.json()));
    // Stops here when decoding succeeded, because the lines below dereference the optional.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), c.kind) << error->what();
    EXPECT_EQ(error->pathString(), QLatin1String(c.path));
}

// Three kinds are told apart: an absent key gives keyNotFound, a null in a required place gives
// valueNotFound, and a value of another JSON type gives typeMismatch. The lambda at the end
// supplies the test names, which googletest requires to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(All, ScheduleConfigDecodingFails,
    testing::Values(
        ConfigFailureCase{"withoutSkills", [] { return with(configJson(), QStringLiteral("skills"), missing); },
            json::ErrorKind::keyNotFound, "skills"},
        ConfigFailureCase{"schedulesNull", [] { return with(configJson(), QStringLiteral("schedules"), QJsonValue()); },
            json::ErrorKind::valueNotFound, "schedules"},
        ConfigFailureCase{"jobsNotAnArray", [] { return with(configJson(), QStringLiteral("jobs"), QJsonObject{}); },
            json::ErrorKind::typeMismatch, "jobs"},
        ConfigFailureCase{"secondDayPartWithoutEndMinute",
            [] {
                // Starts from the complete second day part and removes one key, so endTimeMinute
                // is the sole reason to fail. Using index 1 also shows that the path reports the
                // real position and not just the first.
                const QJsonObject part = configJson().value(QStringLiteral("dayParts")).toArray().at(1).toObject();
                return withElement(
                    configJson(), QStringLiteral("dayParts"), 1, with(part, QStringLiteral("endTimeMinute"), missing));
            },
            json::ErrorKind::keyNotFound, "dayParts[1].endTimeMinute"},
        ConfigFailureCase{"locationWithTextId",
            [] {
                // The new location holds nothing but a text id. The expected path therefore holds
                // only while id is decoded before any other required key of a location.
                QJsonObject job = jobJson();
                job = withElement(
                    job, QStringLiteral("locationList"), 0, QJsonObject{{QStringLiteral("id"), QStringLiteral("11")}});
                // The altered job is a copy and must be put back into the configuration to have an
                // effect.
                return withElement(configJson(), QStringLiteral("jobs"), 0, job);
            },
            json::ErrorKind::typeMismatch, "jobs[0].locationList[0].id"},
        ConfigFailureCase{"skillWithoutRank",
            [] {
                // The name is present, so the missing rank is what gets reported.
                return withElement(configJson(), QStringLiteral("skills"), 0,
                    QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}});
            },
            json::ErrorKind::keyNotFound, "skills[0].rank"},
        ConfigFailureCase{"scheduleDisabledAsNumber",
            [] {
                // A number is not accepted as a boolean, not even 0. The id and name are well
                // formed, which leaves disabled as the failing key.
                return withElement(configJson(), QStringLiteral("schedules"), 0,
                    QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("K")},
                        {QStringLiteral("disabled"), 0}});
            },
            json::ErrorKind::typeMismatch, "schedules[0].disabled"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ScheduleConfigDTO, EncodingReadsBackToTheSameValuesInOrder)
{
    // Two round trips are compared: encoding the reread configuration must give the same bytes,
    // which also fixes the order of keys and elements.
    const QByteArray original = kv::test::bytesOf(configJson());
    const auto config = json::decode<ScheduleConfigDTOPtr>(original);
    const QByteArray encoded = json::encode(config);
    const auto back = json::decode<ScheduleConfigDTOPtr>(encoded);
    EXPECT_EQ(json::encode(back), encoded);
    // Descriptions compare contents. Comparing the schedule pointers would fail, since each
    // decoding creates new schedule objects.
    EXPECT_EQ(json::recordDescription(*back), json::recordDescription(*config));
    // Parsed as documents both forms hold the same values (the fixture has no key the records drop
    // except an explicit null error text, which the encoder leaves out).
    QJsonObject expected = configJson();
    // Removes the null errorString from the expected side, matching what the encoder writes for an
    // absent text.
    expected = withElement(expected, QStringLiteral("dayParts"), 1,
        with(expected.value(QStringLiteral("dayParts")).toArray().at(1).toObject(), QStringLiteral("errorString"),
            missing));
    // Comparing parsed objects ignores key order, so the fixture may list its keys in another
    // order than the encoder does.
    QJsonObject actual = QJsonDocument::fromJson(encoded).object();
    // Pay rates are 32-bit floats; 12.5 and 12 survive exactly.
    EXPECT_EQ(actual, expected);
}

// Here jobId is looked up among the jobs and roleId among the schedules; 99 matches neither list
// in the fixture.
struct DisplayCase {
    const char *name;
    std::int64_t jobId, roleId;
    const char *text;
};

class JobLocationDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(JobLocationDisplay, JoinsScheduleAndJobNames)
{
    const auto &c = GetParam();
    const auto config = json::decode<ScheduleConfigDTOPtr>(kv::test::bytesOf(configJson()));
    EXPECT_EQ(config->getJobLocationDispayString(c.jobId, c.roleId), QString::fromUtf8(c.text));
}

// The schedule name comes before the job name: job 7 with role 3 gives "Kitchen | Cook". When one
// lookup finds nothing, the other name stands alone without the separator.
INSTANTIATE_TEST_SUITE_P(All, JobLocationDisplay,
    testing::Values(DisplayCase{"both", 7, 3, "Kitchen | Cook"}, DisplayCase{"jobOnly", 7, 99, "Cook"},
        DisplayCase{"scheduleOnly", 99, 3, "Kitchen"}, DisplayCase{"neither", 99, 99, ""}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ScheduleConfigDTO, FirstMatchWinsWhenIdsRepeat)
{
    // Built by hand with two schedules that share id 1. The job list is empty, so job id 0 finds
    // nothing and the result is the schedule name alone. The first entry in list order supplies
    // it, so sorting or reversing the list would change what is shown.
    ScheduleConfigDTO config;
    config.schedules = {std::make_shared<const ScheduleDTO>(ScheduleDTO{.scheduleID = 1, .name = QStringLiteral("A")}),
        std::make_shared<const ScheduleDTO>(ScheduleDTO{.scheduleID = 1, .name = QStringLiteral("B")})};
    EXPECT_EQ(config.getJobLocationDispayString(0, 1), QStringLiteral("A"));
}

// Equality here is that of the shared pointers: two decodings of the same bytes are unequal, while
// a copy of the pointer is equal because it refers to the same object.
TEST(ScheduleDTO, SchedulesAreEqualOnlyToThemselves)
{
    const QByteArray bytes
        = kv::test::bytesOf(configJson().value(QStringLiteral("schedules")).toArray().at(0).toObject());
    const auto a = json::decode<ScheduleDTOPtr>(bytes);
    const auto b = json::decode<ScheduleDTOPtr>(bytes);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, ScheduleDTOPtr(a));
    // Compared as raw bytes to fix the key order id, name, disabled. QJsonDocument would write the
    // keys sorted, with disabled first.
    EXPECT_EQ(json::encode(a), QByteArray(R"({"id":3,"name":"Kitchen","disabled":false})"));
}

// ---------------------------------------------------------------- day parts

TEST(DayPartDTO, DecodesAndReadsBackAllFields)
{
    const auto part = json::decode<DayPartDTOPtr>(kv::test::bytesOf(dayPartJson()));
    EXPECT_EQ(part->dayPartID, 1);
    EXPECT_EQ(part->clientID, 99);
    EXPECT_EQ(part->startTimeNormalized, QStringLiteral("06:00"));
    EXPECT_FALSE(part->errorString);
    const QByteArray encoded = json::encode(part);
    // An absent error text is left out of the output, not written as null.
    EXPECT_FALSE(kv::test::encodedKeys(encoded).contains(QStringLiteral("errorString")));
    EXPECT_EQ(QJsonDocument::fromJson(encoded).object(), dayPartJson());

    const auto withError = json::decode<DayPartDTOPtr>(
        kv::test::bytesOf(with(dayPartJson(), QStringLiteral("errorString"), QStringLiteral("e"))));
    EXPECT_EQ(withError->errorString, QStringLiteral("e"));
    // Fifteen keys are written without an error text, and errorString makes sixteen. Adding or
    // dropping an encoded field changes this count.
    EXPECT_EQ(kv::test::encodedKeys(json::encode(withError)).size(), 16);
}

struct DayPartFailureCase {
    const char *name;
    const char *key;
    // The value missing removes the key, while a default QJsonValue stores a null; the two lead to
    // different error kinds.
    QJsonValue value;
    json::ErrorKind kind;
};

class DayPartDecodingFails : public testing::TestWithParam<DayPartFailureCase> {};

// The altered key sits at the top level of the record, so the expected path is the key itself.
TEST_P(DayPartDecodingFails, NamingTheKey)
{
    const auto &c = GetParam();
    const auto error
        = kv::test::decodeError<DayPartDTOPtr>(kv::test::bytesOf(with(dayPartJson(), QLatin1String(c.key), c.value)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), c.kind) << error->what();
    EXPECT_EQ(error->pathString(), QLatin1String(c.key));
}

// Being optional does not relax the type: errorString may be absent or null, but a number there
// still fails. Numbers are not read as flags, and text such as "6" is not read as an hour.
INSTANTIATE_TEST_SUITE_P(All, DayPartDecodingFails,
    testing::Values(
        DayPartFailureCase{"withoutNormalizedStart", "startTimeNormalized", missing, json::ErrorKind::keyNotFound},
        DayPartFailureCase{"hourAsText", "startTimeHour", QStringLiteral("6"), json::ErrorKind::typeMismatch},
        DayPartFailureCase{"nameAsNumber", "name", 1, json::ErrorKind::typeMismatch},
        DayPartFailureCase{"flagAsNumber", "visible", 1, json::ErrorKind::typeMismatch},
        DayPartFailureCase{"clientNull", "clientId", QJsonValue(), json::ErrorKind::valueNotFound},
        DayPartFailureCase{"errorTextAsNumber", "errorString", 3, json::ErrorKind::typeMismatch}),
    [](const auto &i) { return std::string(i.param.name); });

// Changing the start hour and the normalized end leaves the records equal, so equality must not be
// used to detect edited times. Another clientID or name makes them differ, operator== follows the
// name as well, and a null pointer compares unequal instead of being dereferenced.
TEST(DayPartDTO, EqualityIsStoreIdAndName)
{
    const auto a = json::decode<DayPartDTOPtr>(kv::test::bytesOf(dayPartJson()));
    DayPartDTO b = *a;
    b.startTimeHour = 7;
    b.endTimeNormalized = QStringLiteral("x");
    EXPECT_TRUE(a->isEqual(&b));
    b.clientID = 100;
    EXPECT_FALSE(a->isEqual(&b));
    b = *a;
    b.name = QStringLiteral("breakfast");
    EXPECT_FALSE(*a == b);
    EXPECT_FALSE(a->isEqual(nullptr));
}

// Hours and minutes are wall time in the store's zone, and expected instants are UTC text. For
// 22:00 to 06:00 in New York on 1 June, four hours behind UTC, the start is 02:00Z on 2 June. The
// end is earlier on the clock than the start, so it falls on the next store day, at 10:00Z.
struct DayPartTimesCase {
    const char *name;
    const char *zone;
    // Out-of-range values give no result instead of rolling over. Start hour 25 leaves neither a
    // start nor an end, although 06:00 is a valid end. End minute 75 removes the end but keeps the
    // start at 13:00Z.
    int startHour, startMinute, endHour, endMinute;
    const char *now; ///< the reference instant, also the device clock
    const char *start; ///< nullptr: no result
    const char *endForDay; ///< endDate(zone, now)
    // Differs from endForDay in a single row, endEqualsStart. For 9:00 to 9:00 the call with an
    // instant ends on 2 June at 13:00Z, while the call without one stays on 1 June at 13:00Z.
    const char *endToday; ///< endDate(zone)
};

class DayPartTimes : public testing::TestWithParam<DayPartTimesCase> {};

// At 16:00Z on 1 June it is noon in New York but already 01:00 on 2 June in Tokyo. Taking the day
// from the device would therefore shift the results of such rows by a day.
TEST_P(DayPartTimes, OnTheStoreDay)
{
    const auto &c = GetParam();
    // The device sits in another zone than the store: only the store's day may count.
    ScopedDeviceEnvironment env(kv::test::deviceAt("Asia/Tokyo", kv::test::instantAt(c.now)));
    const DayPartDTO part{.startTimeHour = c.startHour,
        .startTimeMinute = c.startMinute,
        .endTimeHour = c.endHour,
        .endTimeMinute = c.endMinute};
    const QString zone = QLatin1String(c.zone);
    const Instant now = kv::test::instantAt(c.now);
    // Maps a missing instant to the word none, so it can be compared with a nullptr expectation
    // and shows up readably in a failure message.
    const auto text = [](std::optional<Instant> i) { return i ? kv::test::isoUtc(*i) : QStringLiteral("none"); };
    const auto expected = [](const char *s) { return s ? QLatin1String(s) : QLatin1String("none"); };
    EXPECT_EQ(text(part.startDate(zone, now)), expected(c.start));
    // This call receives no instant and has to take it from the device clock, which is fixed to
    // the same moment as now.
    EXPECT_EQ(text(part.startDate(zone)), expected(c.start));
    EXPECT_EQ(text(part.endDate(zone, now)), expected(c.endForDay));
    EXPECT_EQ(text(part.endDate(zone)), expected(c.endToday));
}

// Daylight saving rows: 02:30 does not exist on 10 March, so the start becomes 07:00Z, which is
// 03:00 local time. On 3 November 01:30 occurs twice and the earlier one, 05:30Z, is chosen. A
// night from 22:00 to 06:00 across the spring change runs from 03:00Z to 10:00Z, seven real hours,
// because the end is placed by wall time and not by adding a duration. An unknown zone falls back
// to Tokyo, where 9:00 is 00:00Z.
INSTANTIATE_TEST_SUITE_P(All, DayPartTimes,
    testing::Values(DayPartTimesCase{"overnight", "America/New_York", 22, 0, 6, 0, "2024-06-01T16:00:00Z",
                        "2024-06-02T02:00:00Z", "2024-06-02T10:00:00Z", "2024-06-02T10:00:00Z"},
        DayPartTimesCase{"endEqualsStart", "America/New_York", 9, 0, 9, 0, "2024-06-01T16:00:00Z",
            "2024-06-01T13:00:00Z", "2024-06-02T13:00:00Z", "2024-06-01T13:00:00Z"},
        // 23:30 on 1 June in New York is already 2 June in UTC: the store's day counts.
        DayPartTimesCase{"storeDayBehindUtc", "America/New_York", 6, 0, 11, 0, "2024-06-02T03:30:00Z",
            "2024-06-01T10:00:00Z", "2024-06-01T15:00:00Z", "2024-06-01T15:00:00Z"},
        DayPartTimesCase{"startInSkippedHour", "America/New_York", 2, 30, 5, 0, "2024-03-10T15:00:00Z",
            "2024-03-10T07:00:00Z", "2024-03-10T09:00:00Z", "2024-03-10T09:00:00Z"},
        // The end is placed on the next day at the same wall time: 23 hours later than a plain day.
        DayPartTimesCase{"overnightIntoSpringForward", "America/New_York", 22, 0, 6, 0, "2024-03-09T17:00:00Z",
            "2024-03-10T03:00:00Z", "2024-03-10T10:00:00Z", "2024-03-10T10:00:00Z"},
        DayPartTimesCase{"startInRepeatedHour", "America/New_York", 1, 30, 3, 0, "2024-11-03T15:00:00Z",
            "2024-11-03T05:30:00Z", "2024-11-03T08:00:00Z", "2024-11-03T08:00:00Z"},
        DayPartTimesCase{"unknownZoneUsesDeviceZone", "Mars/Base", 9, 0, 17, 0, "2024-06-01T12:00:00Z",
            "2024-06-01T00:00:00Z", "2024-06-01T08:00:00Z", "2024-06-01T08:00:00Z"},
        DayPartTimesCase{
            "hourOutOfRange", "America/New_York", 25, 0, 6, 0, "2024-06-01T16:00:00Z", nullptr, nullptr, nullptr},
        DayPartTimesCase{"endMinuteOutOfRange", "America/New_York", 9, 0, 10, 75, "2024-06-01T16:00:00Z",
            "2024-06-01T13:00:00Z", nullptr, nullptr}),
    [](const auto &i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- jobs, locations, labour positions

TEST(JobDTO, EqualityIsIdVisibilityNameAndType)
{
    const auto a = json::decode<JobDTOPtr>(kv::test::bytesOf(jobJson()));
    JobDTO b = *a;
    b.payRate = 99;
    b.locationListDTO.clear();
    b.externalRef = 1;
    EXPECT_TRUE(a->isEqual(&b));
    b.visible = false;
    EXPECT_FALSE(a->isEqual(&b));
    EXPECT_EQ(a->itemDisplayName(), QStringLiteral("Cook"));

    const auto grill = a->locationListDTO[0];
    JobLocationDTO other = *grill;
    other.disabled = true;
    EXPECT_TRUE(grill->isEqual(&other));
    other.type = 5;
    EXPECT_FALSE(grill->isEqual(&other));
}

// The list must be present even when a job has no locations; an empty array is the accepted form,
// as the fixture's second job shows. A pay rate given as the text "12" is not converted to a
// number.
TEST(JobDTO, RequiresItsLocationListAndANumericPayRate)
{
    EXPECT_EQ(
        kv::test::decodeError<JobDTOPtr>(kv::test::bytesOf(with(jobJson(), QStringLiteral("locationList"), missing)))
            ->kind(),
        json::ErrorKind::keyNotFound);
    EXPECT_EQ(kv::test::decodeError<JobDTOPtr>(
                  kv::test::bytesOf(with(jobJson(), QStringLiteral("payRate"), QStringLiteral("12"))))
                  ->kind(),
        json::ErrorKind::typeMismatch);
}

TEST(UserJobDTO, SkillLevelIsOptional)
{
    const QJsonObject o{{QStringLiteral("employeeId"), 1}, {QStringLiteral("jobId"), 7},
        {QStringLiteral("payRate"), 12.5}, {QStringLiteral("primary"), true}};
    // An absent key and an explicit null both mean no skill level, and the encoder then omits the
    // key.
    for (const QJsonValue &level : {missing, QJsonValue()}) {
        const auto job = json::decode<UserJobDTO>(kv::test::bytesOf(with(o, QStringLiteral("skillLevel"), level)));
        EXPECT_FALSE(job.skillLevel);
        EXPECT_FALSE(kv::test::encodedKeys(json::encode(job)).contains(QStringLiteral("skillLevel")));
    }
    const auto skilled = json::decode<UserJobDTO>(kv::test::bytesOf(with(o, QStringLiteral("skillLevel"), 3)));
    EXPECT_EQ(skilled.skillLevel, 3);
    // 12.5 is exactly representable as a float, so it survives encoding and decoding without a
    // tolerance.
    EXPECT_EQ(json::decode<UserJobDTO>(json::encode(skilled)).payRate, 12.5f);
    EXPECT_TRUE(kv::test::decodeError<UserJobDTO>(kv::test::bytesOf(with(o, QStringLiteral("primary"), missing))));
}

// The start and end are the raw texts stored in the record, and the expected text is in the wall
// time of zone.
struct LaborDisplayCase {
    const char *name;
    const char *start, *end, *zone;
    const char *text; ///< nullptr: none
};

class LaborPositionDisplay : public testing::TestWithParam<LaborDisplayCase> {};

// The Tokyo device zone differs from the store's, so a display that used it by mistake would show
// other hours. It is the expected zone just for the row with an unknown store zone.
TEST_P(LaborPositionDisplay, ShowsShortNameAndStoreTimes)
{
    const auto &c = GetParam();
    ScopedDeviceEnvironment env(kv::test::deviceAt("Asia/Tokyo", kv::test::instantAt("2024-06-01T12:00:00Z")));
    const LaborPositionDTO position{.id = 1,
        .name = QStringLiteral("Manager"),
        .shortName = QStringLiteral("MGR"),
        .start = QLatin1String(c.start),
        .end = QLatin1String(c.end)};
    const auto text = position.itemDisplayName(QLatin1String(c.zone));
    // A time that cannot be parsed gives no text at all, not a partial one holding the short name.
    if (!c.text) {
        EXPECT_FALSE(text);
    } else {
        EXPECT_EQ(text.value_or(QStringLiteral("none")), QLatin1String(c.text));
    }
}

// In June Chicago is five hours behind UTC, so 14:00Z to 22:30Z reads 9:00 AM - 5:30 PM, and the
// same instants written with a -05:00 offset read alike. Past midnight, the date is not shown. A
// start without milliseconds is rejected, as is an end that is no time. With an unknown zone,
// 00:00Z is shown as 9:00 AM in Tokyo.
INSTANTIATE_TEST_SUITE_P(All, LaborPositionDisplay,
    testing::Values(LaborDisplayCase{"daytime", "2024-06-03T14:00:00.000Z", "2024-06-03T22:30:00.000Z",
                        "America/Chicago", "MGR 9:00 AM - 5:30 PM"},
        LaborDisplayCase{"offsetForm", "2024-06-03T09:00:00.000-05:00", "2024-06-03T17:30:00.000-05:00",
            "America/Chicago", "MGR 9:00 AM - 5:30 PM"},
        LaborDisplayCase{"pastMidnight", "2024-06-04T03:00:00.000Z", "2024-06-04T07:00:00.000Z", "America/Chicago",
            "MGR 10:00 PM - 2:00 AM"},
        LaborDisplayCase{
            "withoutMilliseconds", "2024-03-01T09:00:00Z", "2024-03-01T17:00:00.000Z", "America/Chicago", nullptr},
        LaborDisplayCase{"badEnd", "2024-06-03T14:00:00.000Z", "later", "America/Chicago", nullptr},
        LaborDisplayCase{"unknownZoneUsesDeviceZone", "2024-06-03T00:00:00.000Z", "2024-06-03T01:00:00.000Z",
            "Mars/Base", "MGR 9:00 AM - 10:00 AM"}),
    [](const auto &i) { return std::string(i.param.name); });

// The vectors compare their elements as pointers, so decoding the same bytes twice gives unequal
// lists.
TEST(LaborPositionDTO, PositionsAreEqualOnlyToThemselves)
{
    // The times "a" and "b" decode without error: they are kept as text and are not parsed until a
    // display name is requested.
    const QByteArray bytes = R"([{"laborPositionId":1,"name":"M","shortName":"M","start":"a","end":"b"}])";
    const auto a = json::decode<std::vector<LaborPositionDTOPtr>>(bytes);
    const auto b = json::decode<std::vector<LaborPositionDTOPtr>>(bytes);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
    EXPECT_EQ(json::encode(a), QByteArray(bytes));
    // The id is read from laborPositionId; a plain id key does not stand in for it.
    EXPECT_EQ(kv::test::decodeError<LaborPositionDTOPtr>(R"({"id":1,"name":"M","shortName":"M","start":"a","end":"b"})")
                  ->kind(),
        json::ErrorKind::keyNotFound);
}

// ---------------------------------------------------------------- week status

namespace {

// Builds a status for role 3. The optional schedule also has id 3, the match that assign looks
// for, and its key must keep the spelling assosiatedSchedule, which the encoder uses too.
QJsonObject statusJson(int status, bool withSchedule)
{
    QJsonObject o{{QStringLiteral("roleId"), 3}, {QStringLiteral("status"), status},
        {QStringLiteral("submitDatetime"), QStringLiteral("2024-06-01T10:00")},
        {QStringLiteral("statusSince"), QStringLiteral("2024-06-01")}, {QStringLiteral("employeeId"), 42}};
    if (withSchedule)
        o.insert(QStringLiteral("assosiatedSchedule"),
            QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("Kitchen")},
                {QStringLiteral("disabled"), false}});
    return o;
}

QJsonObject weekJson(const QJsonArray &statuses)
{
    return {{QStringLiteral("weekStartDate"), QStringLiteral("2024-06-02")}, {QStringLiteral("forecastsExist"), true},
        {QStringLiteral("statuses"), statuses}};
}

} // namespace

struct StatusCodeCase {
    const char *name;
    QJsonValue status;
    std::optional<ScheduleStatus> decoded; ///< none: the week fails
    bool posted;
};

class ScheduleStatusCodes : public testing::TestWithParam<StatusCodeCase> {};

// The first status in the week is valid, so the reported index must be 1. One code that cannot be
// decoded fails the whole week.
TEST_P(ScheduleStatusCodes, DecodeWithinTheWeek)
{
    const auto &c = GetParam();
    QJsonObject status = statusJson(0, false);
    // Overwrites the placeholder 0, because the case value may be text, which the int parameter of
    // statusJson cannot carry.
    status.insert(QStringLiteral("status"), c.status);
    const QByteArray bytes = kv::test::bytesOf(weekJson({statusJson(100, false), status}));
    if (!c.decoded) {
        const auto error = kv::test::decodeError<ScheduleWeekStatusDTO>(bytes);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->pathString(), QStringLiteral("statuses[1].status"));
        return;
    }
    const auto week = json::decode<ScheduleWeekStatusDTO>(bytes);
    EXPECT_EQ(week.statuses[1].status, *c.decoded);
    // Of the decoded codes in the table, 100 alone counts as posted; prePosting, code 90, does
    // not.
    EXPECT_EQ(week.statuses[1].isPosted(), c.posted);
}

INSTANTIATE_TEST_SUITE_P(All, ScheduleStatusCodes,
    testing::Values(StatusCodeCase{"autoScheduled", 55, ScheduleStatus::autoScheduled, false},
        StatusCodeCase{"prePosting", 90, ScheduleStatus::prePosting, false},
        StatusCodeCase{"posted", 100, ScheduleStatus::posted, true},
        StatusCodeCase{"template", 70, ScheduleStatus::templateStatus, false},
        StatusCodeCase{"unknownCode", 45, std::nullopt, false},
        StatusCodeCase{"codeAsText", QStringLiteral("100"), std::nullopt, false}),
    [](const auto &i) { return std::string(i.param.name); });

// The enumerator's numeric value is its code, so renumbering one changes the data format. Codes
// without an enumerator, such as 45 and 0, give no value instead of a default status.
TEST(ScheduleStatus, CodesMapBothWays)
{
    for (ScheduleStatus s : allScheduleStatuses)
        EXPECT_EQ(scheduleStatusFromCode(static_cast<std::int64_t>(s)), s);
    EXPECT_FALSE(scheduleStatusFromCode(45));
    EXPECT_FALSE(scheduleStatusFromCode(0));
}

// The schedule's id is matched against the status's roleId, 3 here. Assigning schedule 4 does
// nothing, and it raises no error, so callers have to check the field to learn whether it was
// taken.
TEST(ScheduleStatusDTO, AssignTakesOnlyTheMatchingSchedule)
{
    auto status = json::decode<ScheduleStatusDTO>(kv::test::bytesOf(statusJson(100, false)));
    EXPECT_FALSE(status.assosiatedSchedule);
    EXPECT_FALSE(kv::test::encodedKeys(json::encode(status)).contains(QStringLiteral("assosiatedSchedule")));
    EXPECT_FALSE(kv::test::encodedKeys(json::encode(status)).contains(QStringLiteral("pendingRepostSince")));

    status.assign(std::make_shared<const ScheduleDTO>(ScheduleDTO{.scheduleID = 4}));
    EXPECT_FALSE(status.assosiatedSchedule);
    const auto kitchen
        = std::make_shared<const ScheduleDTO>(ScheduleDTO{.scheduleID = 3, .name = QStringLiteral("Kitchen")});
    status.assign(kitchen);
    EXPECT_EQ(status.assosiatedSchedule, kitchen);
    const ScheduleStatusDTO copy = status;
    // Copying a status copies the pointer, so both refer to the same schedule object.
    EXPECT_EQ(copy.assosiatedSchedule, kitchen);
    EXPECT_TRUE(kv::test::encodedKeys(json::encode(status)).contains(QStringLiteral("assosiatedSchedule")));
}

// Without a schedule, two decodings are equal and collapse to one entry in a set. With one, each
// decoding holds its own schedule object, so the statuses differ and both stay.
TEST(ScheduleStatusDTO, SchedulesMakeDecodedStatusesDistinct)
{
    for (bool withSchedule : {false, true}) {
        const QByteArray bytes = kv::test::bytesOf(statusJson(100, withSchedule));
        const auto a = json::decode<ScheduleStatusDTO>(bytes);
        const auto b = json::decode<ScheduleStatusDTO>(bytes);
        EXPECT_EQ(a == b, !withSchedule);
        QSet<ScheduleStatusDTO> qset{a, b};
        std::unordered_set<ScheduleStatusDTO> stdset{a, b};
        EXPECT_EQ(qset.size(), withSchedule ? 2 : 1);
        EXPECT_EQ(stdset.size(), withSchedule ? 2u : 1u);
        // A copy shares the schedule pointer and is therefore equal to its source, which obliges
        // qHash to return the same value for both.
        EXPECT_EQ(qHash(a), qHash(ScheduleStatusDTO(a)));
    }
    auto a = json::decode<ScheduleStatusDTO>(kv::test::bytesOf(statusJson(100, false)));
    auto b = a;
    b.pendingRepostSince = QStringLiteral("2024-06-01");
    EXPECT_NE(a, b);
}

// Swapping codes 100 and 30 makes the weeks unequal, though they hold the same statuses.
TEST(ScheduleWeekStatusDTO, OrderOfStatusesMattersAndEncodingReadsBack)
{
    const auto week = json::decode<ScheduleWeekStatusDTO>(
        kv::test::bytesOf(weekJson({statusJson(100, false), statusJson(30, false)})));
    const auto swapped = json::decode<ScheduleWeekStatusDTO>(
        kv::test::bytesOf(weekJson({statusJson(30, false), statusJson(100, false)})));
    EXPECT_NE(week, swapped);
    const auto back = json::decode<ScheduleWeekStatusDTO>(json::encode(week));
    // Equality after a round trip holds because these statuses carry no schedule. With one
    // attached, the contents must be compared by their encoded form, as done further down.
    EXPECT_EQ(back, week);
    EXPECT_EQ(qHash(back), qHash(week));

    const auto withSchedules
        = json::decode<ScheduleWeekStatusDTO>(kv::test::bytesOf(weekJson({statusJson(100, true)})));
    const auto reread = json::decode<ScheduleWeekStatusDTO>(json::encode(withSchedules));
    EXPECT_EQ(reread.statuses[0].assosiatedSchedule->name, QStringLiteral("Kitchen"));
    EXPECT_NE(reread, withSchedules); // another schedule object
    EXPECT_EQ(json::encode(reread), json::encode(withSchedules));

    // A null status list is rejected rather than read as an empty week.
    EXPECT_EQ(kv::test::decodeError<ScheduleWeekStatusDTO>(
                  kv::test::bytesOf(with(weekJson({}), QStringLiteral("statuses"), QJsonValue())))
                  ->kind(),
        json::ErrorKind::valueNotFound);
}
