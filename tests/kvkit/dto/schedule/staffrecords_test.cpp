/*
 * Checks the staff records of a schedule: stand-by entries, week hours, job dates, skills and
 * shift notes. Most tests decode a small object, read it back and then confirm that a malformed
 * element fails its list at a precise path. The rest cover the lookups built on these records: an
 * employee's projected hours, and whether a job is available on a given day. Some fields are
 * lenient on purpose of the contract: an unreadable modify time or job start date counts as none,
 * while a wrong type in a required key is an error.
 */
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/skilldto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "dto/schedule/weekhoursreportdto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::missing;
using kv::test::with;

// ---------------------------------------------------------------- voluntary stand-by

namespace {

// Holds just the required keys. modifyDateTime is optional and is added by the tests that need it.
const QJsonObject entryJson{{QStringLiteral("id"), 5}, {QStringLiteral("employeeId"), 7},
    {QStringLiteral("clientId"), 3}, {QStringLiteral("optIn"), true}};

} // namespace

struct ModifyTimeCase {
    const char *name;
    QJsonValue value;
    // Kept apart from the written value because reading keeps fractions of a millisecond and
    // writing drops them: 1.9999 is read as 0.0019999 seconds and written as 1.
    std::optional<double> seconds; ///< since 1970; none: absent
    std::optional<qint64> written; ///< none: key left out
};

class StandbyModifyTime : public testing::TestWithParam<ModifyTimeCase> {};

TEST_P(StandbyModifyTime, IsMillisecondsAndNeverFailsTheEntry)
{
    const auto &c = GetParam();
    const auto entry = json::decode<VoluntaryStandbyListDTOPtr>(
        kv::test::bytesOf(with(entryJson, QStringLiteral("modifyDateTime"), c.value)));
    EXPECT_TRUE(entry->optIn);
    // Fatal, so that the value is dereferenced only when both sides have one.
    ASSERT_EQ(entry->modifyDateTime.has_value(), c.seconds.has_value());
    if (c.seconds) {
        // Going from milliseconds to seconds can round in the last binary digits, so the
        // comparison allows for that.
        EXPECT_DOUBLE_EQ(entry->modifyDateTime->secondsSince1970, *c.seconds);
    }
    const QJsonObject encoded = QJsonDocument::fromJson(json::encode(entry)).object();
    ASSERT_EQ(encoded.contains(QStringLiteral("modifyDateTime")), c.written.has_value());
    if (c.written) {
        // toInteger() reads 64 bits, which the value needs: 1717236000123 does not fit into a
        // 32-bit int.
        EXPECT_EQ(encoded.value(QStringLiteral("modifyDateTime")).toInteger(), *c.written);
    }
}

// A text or an object in place of the number reads as absent, and the key is then left out on
// writing. Truncation goes towards zero, so -1.5 is written as -1 where rounding down would give
// -2.
INSTANTIATE_TEST_SUITE_P(All, StandbyModifyTime,
    testing::Values(ModifyTimeCase{"missing", missing, std::nullopt, std::nullopt},
        ModifyTimeCase{"null", QJsonValue(), std::nullopt, std::nullopt},
        ModifyTimeCase{"dateText", QStringLiteral("2024-06-01T10:00:00Z"), std::nullopt, std::nullopt},
        ModifyTimeCase{"object", QJsonObject{}, std::nullopt, std::nullopt},
        ModifyTimeCase{"wholeMilliseconds", qint64(1717236000123), 1717236000.123, 1717236000123},
        ModifyTimeCase{"fractionTruncated", 1.9999, 0.0019999, 1},
        ModifyTimeCase{"negativeTruncatedTowardsZero", -1.5, -0.0015, -1}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(VoluntaryStandbyListDTO, RequiredKeysFailTheWholeList)
{
    // A negative id is an ordinary value here and must be written back unchanged. With no modify
    // time the encoded entry has four keys, not a fifth holding null.
    const auto sent
        = json::decode<VoluntaryStandbyListDTOPtr>(kv::test::bytesOf(with(entryJson, QStringLiteral("id"), -1)));
    EXPECT_EQ(sent->id, -1);
    EXPECT_EQ(kv::test::encodedKeys(json::encode(sent)).size(), 4);
    EXPECT_TRUE(json::encode(sent).contains("\"id\":-1"));

    // optIn must be a JSON boolean. The number 1 is not taken as true, and the entry at index 1
    // fails the list although the first one is valid.
    const QByteArray list = kv::test::bytesOf(QJsonArray{entryJson, with(entryJson, QStringLiteral("optIn"), 1)});
    const auto error = kv::test::decodeError<std::vector<VoluntaryStandbyListDTOPtr>>(list);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), json::ErrorKind::typeMismatch);
    EXPECT_EQ(error->pathString(), QStringLiteral("[1].optIn"));
}

TEST(VoluntaryStandbyListDTO, AnInstantBeyondInt64MillisecondsFailsTheEncodeCleanly)
{
    // 1e17 seconds are 1e20 milliseconds, while a signed 64-bit integer ends near 9.2e18; infinity
    // and NaN have no integer value at all. Converting such a double to an integer is undefined in
    // C++, so the encoder has to refuse it before the conversion.
    for (double seconds :
        {1e17, -1e17, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // Built directly instead of decoded, since JSON has no notation for infinity or NaN.
        const auto entry = std::make_shared<const VoluntaryStandbyListDTO>(VoluntaryStandbyListDTO{.id = -1,
            .employeeId = 7,
            .clientId = 3,
            .optIn = true,
            .modifyDateTime = Instant::fromSecondsSince1970(seconds)});
        EXPECT_THROW((void)json::encode(entry), json::EncodingError) << seconds;
    }
    // A corrupt number from the server decodes; only writing it back is refused.
    const auto huge = json::decode<VoluntaryStandbyListDTOPtr>(
        R"({"id":1,"employeeId":7,"clientId":3,"optIn":false,"modifyDateTime":1e300})");
    ASSERT_TRUE(huge->modifyDateTime);
    EXPECT_THROW((void)json::encode(huge), json::EncodingError);
}

TEST(VSLValue, RequiresTheCurrentValue)
{
    // The key is required: false is a real answer, and an empty object is an error instead of
    // being read as false.
    EXPECT_FALSE(json::decode<VSLValuePtr>(R"({"currentValue":false})")->currentValue);
    EXPECT_EQ(
        json::encode(json::decode<VSLValuePtr>(R"({"currentValue":true})")), QByteArray(R"({"currentValue":true})"));
    EXPECT_EQ(kv::test::decodeError<VSLValuePtr>("{}")->kind(), json::ErrorKind::keyNotFound);
}

// ---------------------------------------------------------------- week hours, job dates, skills

namespace {

// Mixes whole and fractional hours because both must decode as floating point: 12 reads as 12.0.
// The round trip compares the whole object.
const QJsonObject hoursJson{{QStringLiteral("employeeId"), 42},
    {QStringLiteral("employeeName"), QStringLiteral("Ann Lee")}, {QStringLiteral("roleIds"), QJsonArray{3}},
    {QStringLiteral("jobIds"), QJsonArray{7, 8}}, {QStringLiteral("actualHours"), 12},
    {QStringLiteral("scheduledHours"), 30.5}, {QStringLiteral("remainingHours"), 18.5},
    {QStringLiteral("projectedHours"), 31}};

// endDate is an empty text. It stays a text and is written back as such, not turned into a null or
// dropped.
const QJsonObject jobDatesJson{{QStringLiteral("id"), 1}, {QStringLiteral("clientId"), 99},
    {QStringLiteral("employeeId"), 42}, {QStringLiteral("jobId"), 7}, {QStringLiteral("userJobId"), 70},
    {QStringLiteral("startDate"), QStringLiteral("2024-06-03")}, {QStringLiteral("endDate"), QString()},
    {QStringLiteral("regRate"), 1500}, {QStringLiteral("isPrimaryTruthy"), true}};

} // namespace

TEST(WeekHoursReportDTO, DecodesNumbersAsHoursAndReadsBack)
{
    const auto report = json::decode<WeekHoursReportDTOPtr>(kv::test::bytesOf(hoursJson));
    EXPECT_EQ(report->actualHours, 12.0);
    // The parentheses around the vector keep the macro from splitting its argument at the comma
    // between 7 and 8.
    EXPECT_EQ(report->jobIds, (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(report)).object(), hoursJson);
    // An empty list of roles is valid. A null in its place is not, as the list below shows.
    EXPECT_TRUE(
        json::decode<WeekHoursReportDTOPtr>(kv::test::bytesOf(with(hoursJson, QStringLiteral("roleIds"), QJsonArray{})))
            ->roleIds.empty());

    const QByteArray list
        = kv::test::bytesOf(QJsonArray{hoursJson, with(hoursJson, QStringLiteral("roleIds"), QJsonValue())});
    EXPECT_EQ(
        kv::test::decodeError<std::vector<WeekHoursReportDTOPtr>>(list)->pathString(), QStringLiteral("[1].roleIds"));
    // Ids must be whole numbers, so 7.5 is refused and not truncated to 7. The path names the
    // element inside the array.
    EXPECT_EQ(kv::test::decodeError<WeekHoursReportDTOPtr>(
                  kv::test::bytesOf(with(hoursJson, QStringLiteral("jobIds"), QJsonArray{7.5})))
                  ->pathString(),
        QStringLiteral("jobIds[0]"));
}

TEST(UserJobEffectiveDatesDTO, KeepsDatesAsTextAndFailsOnTextFlags)
{
    const auto dates = json::decode<UserJobEffectiveDatesDTOPtr>(kv::test::bytesOf(jobDatesJson));
    EXPECT_EQ(dates->startDate, QStringLiteral("2024-06-03"));
    EXPECT_TRUE(dates->endDate.isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(dates)).object(), jobDatesJson);

    // The text "true" is not accepted for the flag, and the failing second record takes the whole
    // list with it.
    const QByteArray list = kv::test::bytesOf(
        QJsonArray{jobDatesJson, with(jobDatesJson, QStringLiteral("isPrimaryTruthy"), QStringLiteral("true"))});
    EXPECT_EQ(kv::test::decodeError<std::vector<UserJobEffectiveDatesDTOPtr>>(list)->pathString(),
        QStringLiteral("[1].isPrimaryTruthy"));
}

TEST(SkillDTO, NeedsNameAndRankAndDescribesItself)
{
    const auto skill = json::decode<SkillDTOPtr>(R"({"name":"Barista","rank":2})");
    // A byte comparison, so it also fixes the order of the keys, which comparing JSON objects
    // would not.
    EXPECT_EQ(json::encode(skill), QByteArray(R"({"name":"Barista","rank":2})"));
    // The description is a heading line followed by one line per field, each ending in a line
    // break, the last one included.
    EXPECT_EQ(json::recordDescription(*skill), QStringLiteral("***** SkillDTO *****\nname: Barista\nrank: 2\n"));
    // An absent rank and a null rank are both refused, but with different kinds.
    EXPECT_EQ(kv::test::decodeError<SkillDTOPtr>(R"({"name":"Barista"})")->kind(), json::ErrorKind::keyNotFound);
    EXPECT_EQ(kv::test::decodeError<SkillDTOPtr>(R"({"name":"Barista","rank":null})")->kind(),
        json::ErrorKind::valueNotFound);
}

// ---------------------------------------------------------------- shift notes

TEST(ShiftNoteDTO, EqualByIdShiftAndText)
{
    const auto note = json::decode<ShiftNoteDTOPtr>(R"({"id":1,"shiftId":1001,"note":"abc"})");
    EXPECT_EQ(note->itemDisplayName(), QStringLiteral("abc"));
    // The other note is a separate object with the same content, so equality cannot rest on the
    // pointer. The temporary that owns it lives until the end of the full expression, which keeps
    // the raw pointer valid during the call.
    EXPECT_TRUE(note->isEqual(json::decode<ShiftNoteDTOPtr>(R"({"id":1,"shiftId":1001,"note":"abc"})").get()));
    EXPECT_FALSE(note->isEqual(json::decode<ShiftNoteDTOPtr>(R"({"id":1,"shiftId":1001,"note":"xyz"})").get()));
    EXPECT_FALSE(note->isEqual(json::decode<ShiftNoteDTOPtr>(R"({"id":1,"shiftId":1002,"note":"abc"})").get()));
    // Comparing with a null pointer is allowed and gives false.
    EXPECT_FALSE(note->isEqual(nullptr));
    EXPECT_EQ(json::encode(note), QByteArray(R"({"id":1,"shiftId":1001,"note":"abc"})"));
    EXPECT_EQ(kv::test::decodeError<std::vector<ShiftNoteDTOPtr>>(R"([{"id":1,"shiftId":1001}])")->pathString(),
        QStringLiteral("[0].note"));
}

TEST(WeekHoursReportDTO, TheRosterShowsTheOwnersProjectedHours)
{
    const auto report = json::decode<std::vector<WeekHoursReportDTOPtr>>(
        kv::test::bytesOf(QJsonArray{hoursJson, with(hoursJson, QStringLiteral("employeeId"), 43)}));
    // The second entry differs only in its owner, 43. An owner without an entry gives no value,
    // not 0 hours, and so does an empty report.
    EXPECT_EQ(projectedWeekHours(report, 42), 31.0);
    EXPECT_FALSE(projectedWeekHours(report, 44));
    EXPECT_FALSE(projectedWeekHours({}, 42));

    // The roster reads one report for many shifts: the same answers, the first entry of each owner.
    std::vector<WeekHoursReportDTOPtr> withRepeats{nullptr};
    // The list becomes null, 42 with 31 hours, 43 with 31 hours, then 42 again with 5.5. The
    // lookups must step over the null and stay with the first entry for 42.
    withRepeats.insert(withRepeats.end(), report.begin(), report.end());
    withRepeats.push_back(
        json::decode<WeekHoursReportDTOPtr>(kv::test::bytesOf(with(hoursJson, QStringLiteral("projectedHours"), 5.5))));
    const ProjectedWeekHours lookup(withRepeats);
    EXPECT_EQ(lookup.of(42), 31.0) << "a later entry of the same owner is not read";
    EXPECT_EQ(lookup.of(43), 31.0);
    EXPECT_FALSE(lookup.of(44));
    // The single search and the prepared lookup must agree on the same list, so a change to one
    // needs the same change in the other.
    EXPECT_EQ(projectedWeekHours(withRepeats, 42), 31.0);
    EXPECT_FALSE(ProjectedWeekHours({}).of(42));
}

struct JobAvailabilityCase {
    const char *name;
    // The order matters: when a job appears twice, the first record decides.
    std::vector<std::pair<std::int64_t, const char *>> records; ///< job id and start date, employee 42
    const char *day;
    bool available;
    const char *deviceLocale = "en_US"; ///< the start date is read the store's way whatever the device's calendar
};

class JobEffectiveDates : public testing::TestWithParam<JobAvailabilityCase> {};

TEST_P(JobEffectiveDates, LeaveOutAJobBeforeItsFirstDay)
{
    const auto &c = GetParam();
    std::vector<UserJobEffectiveDatesDTOPtr> records;
    // Each case starts with a record of another employee for the same job, far in the future. If
    // the employee id were ignored, this record would be found first and the job would be
    // unavailable.
    records.push_back(std::make_shared<const UserJobEffectiveDatesDTO>(
        UserJobEffectiveDatesDTO{.employeeId = 41, .jobId = 7, .startDate = QStringLiteral("2030-01-01")}));
    for (const auto &[jobId, start] : c.records)
        records.push_back(std::make_shared<const UserJobEffectiveDatesDTO>(
            UserJobEffectiveDatesDTO{.employeeId = 42, .jobId = jobId, .startDate = QLatin1String(start)}));
    // Berlin is six hours ahead of New York in June. At 03:59 UTC on 4 June it is 05:59 that day
    // in Berlin but still 23:59 on 3 June in the store, so using the device's day would open the
    // job too early.
    DeviceEnvironment device = kv::test::deviceAt("Europe/Berlin", kv::test::instantAt("2024-06-01T12:00:00Z"));
    device.localeId = QLatin1String(c.deviceLocale);
    ScopedDeviceEnvironment env(device);
    EXPECT_EQ(
        isJobAvailable(records, 42, 7, kv::test::instantAt(c.day), QStringLiteral("America/New_York")), c.available);
}

// A job is held back only by a readable start date after the store's day. An empty, unreadable or
// differently formatted date leaves it available, and so does having no record. The locale cases
// that expect false therefore prove that the date was really read: with a Buddhist calendar the
// year 2024 would mean 1481, and the job would seem to have started long ago. In
// firstRecordCounts, 5 June lies between the two start dates, so true means that the first record
// was used.
INSTANTIATE_TEST_SUITE_P(All, JobEffectiveDates,
    testing::Values(JobAvailabilityCase{"dayBeforeTheStart", {{7, "2024-06-04"}}, "2024-06-04T03:59:00Z", false},
        JobAvailabilityCase{"startDayItself", {{7, "2024-06-04"}}, "2024-06-04T04:00:00Z", true},
        JobAvailabilityCase{"emptyStartDate", {{7, ""}}, "2024-06-01T12:00:00Z", true},
        JobAvailabilityCase{"noRecordForTheJob", {{8, "2030-01-01"}}, "2024-06-01T12:00:00Z", true},
        JobAvailabilityCase{"firstRecordCounts", {{7, "2024-06-01"}, {7, "2024-06-10"}}, "2024-06-05T12:00:00Z", true},
        JobAvailabilityCase{"unreadableStartDate", {{7, "soon"}}, "2024-06-01T12:00:00Z", true},
        JobAvailabilityCase{"notTheStoresDayFormat", {{7, "06/04/2024"}}, "2024-06-01T12:00:00Z", true},
        JobAvailabilityCase{"dayBeforeTheStartOnABuddhistDevice", {{7, "2024-06-04"}}, "2024-06-04T03:59:00Z", false,
            "th_TH@calendar=buddhist"},
        JobAvailabilityCase{"startDayOnAnArabicDevice", {{7, "2024-06-04"}}, "2024-06-04T04:00:00Z", true, "ar_EG"},
        JobAvailabilityCase{
            "dayBeforeTheStartOnAnArabicDevice", {{7, "2024-06-04"}}, "2024-06-03T12:00:00Z", false, "ar_EG"}),
    [](const auto &i) { return std::string(i.param.name); });
