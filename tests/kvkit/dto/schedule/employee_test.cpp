/*
 * Pins how employees and the small records around them are read from and written to JSON, when two
 * employees count as equal, and how a house employee is made from scratch or from a real one. Many
 * tests take the employee fixture, change or drop single keys and decode the result through the
 * helpers at the top. Decoded employees come as shared pointers to objects that can be changed, so
 * a test sets fields on them directly or copies the employee by value first. Comparing two such
 * pointers compares object identity, whereas isEqual and == on the employees compare chosen
 * fields.
 */
#include "dto/schedule/employeedto.h"
#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/schedulestatusdto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::fixtureObject;
using kv::test::missing;
using kv::test::with;

namespace {

// Many expected values below, such as home client 99, schedules 3 and 5 and the name Ann Lee, come
// from this fixture. The object is returned by value, so a test may change its copy freely.
QJsonObject employeeJson()
{
    return fixtureObject(QStringLiteral("employee"));
}

// The keys are removed rather than set to null, because the encoder leaves absent optionals out
// and the result is compared with its output.
QJsonObject withoutOptionals()
{
    QJsonObject o = employeeJson();
    for (const char *key : {"imagePath", "contactNumber", "address"})
        o.remove(QLatin1String(key));
    return o;
}

EmployeeDTOPtr decodeEmployee(const QJsonObject &o)
{
    return json::decode<EmployeeDTOPtr>(kv::test::bytesOf(o));
}

// Fields not named here keep their defaults. The result is const, since schedules are shared
// between lists by pointer.
ScheduleDTOPtr schedule(std::int64_t id, bool disabled = false)
{
    return std::make_shared<const ScheduleDTO>(
        ScheduleDTO{.scheduleID = id, .name = QString::number(id), .disabled = disabled});
}

// The default schedule is the link that asHouse follows when it maps jobs to assigned schedules.
JobDTOPtr job(std::int64_t id, std::int64_t defaultSchedule, bool disabled = false)
{
    return std::make_shared<const JobDTO>(
        JobDTO{.jobID = id, .disabled = disabled, .defaultScheduleID = defaultSchedule});
}

// A pending repost leaves the status itself unchanged and only fills pendingRepostSince. This
// allows a role that is posted by status and yet must not count as posted.
ScheduleStatusDTO status(std::int64_t roleId, ScheduleStatus s, bool pendingRepost = false)
{
    ScheduleStatusDTO out{.roleId = roleId, .status = s};
    if (pendingRepost)
        out.pendingRepostSince = QStringLiteral("2024-06-01");
    return out;
}

} // namespace

TEST(EmployeeDTO, DecodesServerFieldsWithLocalDefaults)
{
    const auto e = decodeEmployee(employeeJson());
    EXPECT_EQ(e->homeClientID, 99);
    EXPECT_EQ(e->refID, 4200);
    EXPECT_EQ(e->primaryJobID, 7);
    EXPECT_TRUE(e->sendSMS);
    EXPECT_EQ(e->birthDate, 946684800000.0);
    EXPECT_EQ(e->schedules, (std::vector<std::int64_t>{3, 5}));
    ASSERT_TRUE(e->contactNumber);
    EXPECT_EQ(e->contactNumber->formatted, QStringLiteral("(312) 555-0123"));
    EXPECT_EQ(e->contactNumber->number, 123u);
    ASSERT_TRUE(e->address);
    EXPECT_EQ(e->address->city, QStringLiteral("Springfield"));
    EXPECT_FALSE(e->address->country);

    // These are the local defaults. The opt-in flag starts out true, unlike the other flags.
    EXPECT_TRUE(e->isVSLOptIn);
    EXPECT_FALSE(e->isMinor);
    EXPECT_FALSE(e->isScheduleInactiveCertificate);
    EXPECT_EQ(e->assignedWellnessStatus, WellnessStatusAggregator::noData);
    EXPECT_EQ(e->defaultMbpRuleId, 0);
    // The assigned lists start out absent, not empty. The asHouse cases below tell these two
    // states apart.
    EXPECT_FALSE(e->assignedSchedules);
    EXPECT_FALSE(e->assignedJobs);
    EXPECT_FALSE(e->assignedJobsEffectiveDates);

    const auto bare = decodeEmployee(withoutOptionals());
    EXPECT_FALSE(bare->imagePath);
    EXPECT_FALSE(bare->contactNumber);
    EXPECT_FALSE(bare->address);
}

TEST(EmployeeDTO, EncodesServerKeysOnlyEvenAfterTheRosterSetLocals)
{
    const auto e = decodeEmployee(withoutOptionals());
    // The locals get values other than their defaults, so that one leaking into the JSON would
    // show up as an extra key.
    e->isMinor = true;
    e->assignedSchedules = std::vector{schedule(3)};
    e->assignedWellnessStatus = WellnessStatusAggregator::safeToWork;
    e->defaultMbpRuleId = 8;

    const QByteArray encoded = json::encode(e);
    // Compared as parsed objects, so the order of the keys doesn't matter here, only which keys
    // there are and their values.
    EXPECT_EQ(QJsonDocument::fromJson(encoded).object(), withoutOptionals());

    const QByteArray full = json::encode(decodeEmployee(employeeJson()));
    EXPECT_EQ(QJsonDocument::fromJson(full).object(), employeeJson());
}

// The json member is a function, so the fixture is read and changed when the case runs, not when
// the table is built.
struct EmployeeFailureCase {
    const char *name;
    std::function<QJsonObject()> json;
    json::ErrorKind kind;
    const char *path;
};

class EmployeeDecodingFails : public testing::TestWithParam<EmployeeFailureCase> {};

TEST_P(EmployeeDecodingFails, WithinTheList)
{
    const auto &c = GetParam();
    // A valid employee comes first, so the expected paths start with [1] and prove that the index
    // of the failing element is reported.
    const QJsonArray list{employeeJson(), c.json()};
    const auto error = kv::test::decodeError<std::vector<EmployeeDTOPtr>>(kv::test::bytesOf(list));
    // Stops the test if decoding succeeded, because the lines below dereference the error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), c.kind) << error->what();
    EXPECT_EQ(error->pathString(), QLatin1String(c.path));
}

namespace {

// Changes one key inside the nested contact number and puts the changed object back, leaving the
// rest of the employee valid. Passing missing drops the key instead.
QJsonObject withContact(const char *key, const QJsonValue &value)
{
    const QJsonObject contact = employeeJson().value(QStringLiteral("contactNumber")).toObject();
    return with(employeeJson(), QStringLiteral("contactNumber"), with(contact, QLatin1String(key), value));
}

} // namespace

// As with the rules, a wrong JSON type is a typeMismatch, while a number that doesn't fit the
// field is dataCorrupted. Area codes -1 and 2.5 are numbers but not unsigned whole ones, whereas
// "0123" is text and is not converted.
INSTANTIATE_TEST_SUITE_P(All, EmployeeDecodingFails,
    testing::Values(EmployeeFailureCase{"upperCaseHomeClientKey",
                        [] {
                            // The C++ field is spelled homeClientID but the JSON key is
                            // homeClientId. Keys are matched by exact case, so the field's own
                            // spelling must not be accepted.
                            QJsonObject o = with(employeeJson(), QStringLiteral("homeClientId"), missing);
                            return with(o, QStringLiteral("homeClientID"), 99);
                        },
                        json::ErrorKind::keyNotFound, "[1].homeClientId"},
        EmployeeFailureCase{"nameNull", [] { return with(employeeJson(), QStringLiteral("name"), QJsonValue()); },
            json::ErrorKind::valueNotFound, "[1].name"},
        EmployeeFailureCase{"scheduleIdAsText",
            [] {
                // The 3 is accepted, so the path has to lead to the second entry, schedules[1].
                return with(employeeJson(), QStringLiteral("schedules"), QJsonArray{3, QStringLiteral("5")});
            },
            json::ErrorKind::typeMismatch, "[1].schedules[1]"},
        EmployeeFailureCase{"birthDateAsText",
            [] { return with(employeeJson(), QStringLiteral("birthDate"), QStringLiteral("2000-01-01")); },
            json::ErrorKind::typeMismatch, "[1].birthDate"},
        EmployeeFailureCase{"addressNotAnObject",
            [] { return with(employeeJson(), QStringLiteral("address"), QStringLiteral("1 Main St")); },
            json::ErrorKind::typeMismatch, "[1].address"},
        EmployeeFailureCase{"addressLineAsNumber",
            [] {
                // An address may lack any line, as {} decodes below, so the number given for city
                // is the only thing wrong with this object.
                return with(employeeJson(), QStringLiteral("address"), QJsonObject{{QStringLiteral("city"), 5}});
            },
            json::ErrorKind::typeMismatch, "[1].address.city"},
        EmployeeFailureCase{"negativeAreaCode", [] { return withContact("areaCode", -1); },
            json::ErrorKind::dataCorrupted, "[1].contactNumber.areaCode"},
        EmployeeFailureCase{"fractionalAreaCode", [] { return withContact("areaCode", 2.5); },
            json::ErrorKind::dataCorrupted, "[1].contactNumber.areaCode"},
        EmployeeFailureCase{"numberAsDigitText", [] { return withContact("number", QStringLiteral("0123")); },
            json::ErrorKind::typeMismatch, "[1].contactNumber.number"},
        EmployeeFailureCase{"contactWithoutInternational", [] { return withContact("international", missing); },
            json::ErrorKind::keyNotFound, "[1].contactNumber.international"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ContactNumberDTO, OptionalTextsAreLeftOutAndPartsSpanUnsigned64Bits)
{
    // The area code is 2^64 - 1, the largest unsigned 64-bit value. A detour through double would
    // round it to 2^64, so this checks that whole numbers are read and written exactly.
    const QByteArray bytes = R"({"international":true,"areaCode":18446744073709551615,"prefix":0,"number":7})";
    const auto number = json::decode<ContactNumberDTOPtr>(bytes);
    EXPECT_FALSE(number->formatted);
    EXPECT_EQ(number->areaCode, 18446744073709551615u);
    EXPECT_EQ(json::encode(number), bytes);
}

TEST(AddressDTO, KeepsOnlyWhatWasSentAndIsEqualOnlyToItself)
{
    EXPECT_EQ(json::encode(json::decode<AddressDTOPtr>("{}")), QByteArray("{}"));
    const QByteArray city = R"({"city":"Springfield"})";
    const auto a = json::decode<AddressDTOPtr>(city);
    const auto b = json::decode<AddressDTOPtr>(city);
    EXPECT_EQ(json::encode(a), city);
    // Both were decoded from the same text but are separate objects, and the pointers compare by
    // object. The copy in the next line shares the object and is therefore equal.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, AddressDTOPtr(a));
    EXPECT_TRUE(kv::test::decodeError<AddressDTOPtr>("[]"));
}

TEST(EmployeeDTO, BorrowedOnlyFromAnotherHomeStore)
{
    // Dereferencing copies the employee, so the test can change it as a plain value.
    auto e = *decodeEmployee(employeeJson());
    EXPECT_FALSE(e.isBorrowed(99));
    EXPECT_TRUE(e.isBorrowed(100));
    // A home client of 0 counts as having no home store. The result is then false even for store
    // 100, so isBorrowed is more than a test for inequality.
    e.homeClientID = 0;
    EXPECT_FALSE(e.isBorrowed(0));
    EXPECT_FALSE(e.isBorrowed(100));
}

TEST(EmployeeDTO, PickerTextKeepsATrailingSpace)
{
    auto e = *decodeEmployee(employeeJson());
    EXPECT_EQ(e.itemDisplayName(), QStringLiteral("Ann Lee"));
    // The space between the names is written even if the last name is empty, which leaves "Ann "
    // with its trailing space.
    e.lastname.clear();
    EXPECT_EQ(e.itemDisplayName(), QStringLiteral("Ann "));
}

// The change is applied to a copy of the decoded employee, and equal tells whether the copy must
// still match the original.
struct EmployeeEqualityCase {
    const char *name;
    std::function<void(EmployeeDTO &)> change;
    bool equal;
};

class EmployeeEquality : public testing::TestWithParam<EmployeeEqualityCase> {};

TEST_P(EmployeeEquality, ComparesTheListedFields)
{
    const auto &c = GetParam();
    const auto a = decodeEmployee(employeeJson());
    // The copy shares the address and contact number objects with the original, so it starts out
    // equal. Decoding the fixture a second time would create new objects and make each case
    // unequal from the start.
    EmployeeDTO b = *a;
    c.change(b);
    // Both ways of comparing must give the same answer.
    EXPECT_EQ(a->isEqual(&b), c.equal);
    EXPECT_EQ(*a == b, c.equal);
}

// The first six cases change fields that equality ignores, so a new name or email alone doesn't
// make an employee different; the others change fields that count. Each change must really alter
// the value: the opt-in flag is set to false because it starts out true. The birth date is
// compared exactly, so half a unit is enough. A copied address with equal values still differs,
// because the pointers are compared and not the contents.
INSTANTIATE_TEST_SUITE_P(All, EmployeeEquality,
    testing::Values(EmployeeEqualityCase{"name", [](EmployeeDTO &e) { e.name = QStringLiteral("x"); }, true},
        EmployeeEqualityCase{"displayName", [](EmployeeDTO &e) { e.displayName = QStringLiteral("x"); }, true},
        EmployeeEqualityCase{"email", [](EmployeeDTO &e) { e.email = QStringLiteral("x"); }, true},
        EmployeeEqualityCase{"hireDate", [](EmployeeDTO &e) { e.hireDate = 1; }, true},
        EmployeeEqualityCase{"assignedJobs", [](EmployeeDTO &e) { e.assignedJobs = std::vector<JobDTOPtr>{}; }, true},
        EmployeeEqualityCase{"defaultMbpRuleId", [](EmployeeDTO &e) { e.defaultMbpRuleId = 3; }, true},
        EmployeeEqualityCase{"isMinor", [](EmployeeDTO &e) { e.isMinor = true; }, false},
        EmployeeEqualityCase{"isVSLOptIn", [](EmployeeDTO &e) { e.isVSLOptIn = false; }, false},
        EmployeeEqualityCase{
            "wellness", [](EmployeeDTO &e) { e.assignedWellnessStatus = WellnessStatusAggregator::noConsent; }, false},
        EmployeeEqualityCase{"birthDate", [](EmployeeDTO &e) { e.birthDate += 0.5; }, false},
        EmployeeEqualityCase{"scheduleOrder",
            [](EmployeeDTO &e) {
                // The fixture has 3, 5. The same ids in another order make the employees unequal,
                // so the list is compared as a sequence and not as a set.
                e.schedules = {5, 3};
            },
            false},
        EmployeeEqualityCase{"imagePathAbsent", [](EmployeeDTO &e) { e.imagePath.reset(); }, false},
        EmployeeEqualityCase{"addressEqualValuesOtherObject",
            [](EmployeeDTO &e) { e.address = std::make_shared<const AddressDTO>(*e.address); }, false},
        EmployeeEqualityCase{"contactNumberAbsent", [](EmployeeDTO &e) { e.contactNumber.reset(); }, false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(EmployeeDTO, SeparatelyDecodedEmployeesAreEqualOnlyWithoutAddressAndNumber)
{
    EXPECT_TRUE(decodeEmployee(withoutOptionals())->isEqual(decodeEmployee(withoutOptionals()).get()));
    EXPECT_FALSE(decodeEmployee(employeeJson())->isEqual(decodeEmployee(employeeJson()).get()));
    // With the contact number gone, the address alone must be enough to make two decodings differ.
    const QJsonObject onlyAddress = with(employeeJson(), QStringLiteral("contactNumber"), missing);
    EXPECT_FALSE(decodeEmployee(onlyAddress)->isEqual(decodeEmployee(onlyAddress).get()));
    // Comparing with no employee gives false, so a caller may pass a null pointer.
    EXPECT_FALSE(decodeEmployee(withoutOptionals())->isEqual(nullptr));
}

TEST(EmployeeDTO, HouseEmployeeIsVisibleAndNamedHouseShift)
{
    const auto house = EmployeeDTO::houseEmployee();
    EXPECT_EQ(house->id, 0);
    EXPECT_TRUE(house->visible);
    EXPECT_EQ(house->name, QStringLiteral("House Shift"));
    EXPECT_EQ(house->displayFullName, QStringLiteral("House Shift"));
    EXPECT_EQ(house->itemDisplayName(), QStringLiteral("House Shift"));
    EXPECT_EQ(house->nickname, QStringLiteral("houseShift"));
    EXPECT_TRUE(house->schedules.empty());
    EXPECT_FALSE(house->address);
    EXPECT_TRUE(house->isVSLOptIn);
    // Each call makes a new object, so house employees must be recognized by their id of 0 and not
    // by pointer.
    EXPECT_NE(house, EmployeeDTO::houseEmployee());
}

TEST(EmployeeDTO, AsHouseCopiesTheReceiversStandingButNotItsIdentity)
{
    // Hidden on purpose: houseEmployee gives a visible one, so a false value in the result can
    // only have come from the receiver.
    const auto hidden = decodeEmployee(with(employeeJson(), QStringLiteral("visible"), false));
    hidden->isMinor = true;
    // With no jobs, roles or statuses given, both assigned lists stay absent instead of becoming
    // empty.
    const auto house = hidden->asHouse(std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_EQ(house->id, 0);
    EXPECT_FALSE(house->visible);
    EXPECT_EQ(house->nickname, QStringLiteral("House Shift"));
    EXPECT_EQ(house->homeClientID, 99);
    EXPECT_EQ(house->schedules, hidden->schedules);
    EXPECT_EQ(house->birthDate, hidden->birthDate);
    EXPECT_FALSE(house->contactNumber);
    EXPECT_FALSE(house->sendSMS);
    EXPECT_TRUE(house->email.isEmpty());
    EXPECT_FALSE(house->isMinor);
    EXPECT_FALSE(house->assignedSchedules);
    EXPECT_FALSE(house->assignedJobs);
    // The result is a separate object; the receiver keeps its own values.
    EXPECT_TRUE(hidden->isMinor);
}

// In the inputs and in the expected lists alike, std::nullopt means no list at all and an empty
// vector means a list without entries. The cases rely on that difference.
struct AsHouseCase {
    const char *name;
    std::optional<std::vector<std::int64_t>> roles; ///< ids; 5 is disabled
    std::optional<std::vector<ScheduleStatusDTO>> statuses;
    std::optional<std::vector<std::int64_t>> jobs; ///< job id = 10 x default schedule; job 90 is disabled
    bool mapping;
    std::optional<std::vector<std::int64_t>> assignedSchedules;
    std::optional<std::vector<std::int64_t>> assignedJobs;
};

class EmployeeAsHouse : public testing::TestWithParam<AsHouseCase> {};

// A role is assigned if it is enabled and has a posted status with no repost pending. With mapping
// on, a job is kept only if it is enabled and its default schedule is among the assigned ones.
// With mapping off, being enabled is enough.
TEST_P(EmployeeAsHouse, AssignsPostedSchedulesAndTheirJobs)
{
    const auto &c = GetParam();
    std::optional<std::vector<ScheduleDTOPtr>> roles;
    if (c.roles) {
        // Creates the list even if the case has no ids, so that an empty list doesn't turn into an
        // absent one.
        roles.emplace();
        for (auto id : *c.roles)
            roles->push_back(schedule(id, id == 5));
    }
    std::optional<std::vector<JobDTOPtr>> jobs;
    if (c.jobs) {
        jobs.emplace();
        for (auto id : *c.jobs)
            jobs->push_back(job(id, id / 10, id == 90));
    }
    // The jobs come before the roles in this call, in contrast to the order of the members in
    // AsHouseCase.
    const auto house = decodeEmployee(employeeJson())->asHouse(jobs, roles, c.statuses, c.mapping);
    // Reduces a list of pointers to its ids and keeps an absent list absent, so the comparisons
    // below see both states.
    const auto ids = [](const auto &list) -> std::optional<std::vector<std::int64_t>> {
        if (!list)
            return std::nullopt;
        std::vector<std::int64_t> out;
        for (const auto &e : *list) {
            // The branch is chosen at compile time because a schedule has no jobID. The decay is
            // needed since e is a const reference, which would not match the plain pointer type.
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, ScheduleDTOPtr>)
                out.push_back(e->scheduleID);
            else
                out.push_back(e->jobID);
        }
        return out;
    };
    EXPECT_EQ(ids(house->assignedSchedules), c.assignedSchedules);
    EXPECT_EQ(ids(house->assignedJobs), c.assignedJobs);
}

using Ids = std::vector<std::int64_t>;

// In postedEnabledRolesInOrder, role 5 goes because it is disabled and 6 because it is only
// prePosting, which leaves 4, 3 in the order of the roles. Job 60 then falls out with schedule 6,
// job 90 is disabled, and 30, 40 remain in the order of the jobs. In pendingRepostIsNotPosted,
// role 3 is lost to its repost and takes job 30 with it. Without roles, the schedules stay absent,
// but the mapped jobs become an empty list.
INSTANTIATE_TEST_SUITE_P(All, EmployeeAsHouse,
    testing::Values(AsHouseCase{"noRoles", std::nullopt, std::vector{status(3, ScheduleStatus::posted)}, Ids{30}, true,
                        std::nullopt, Ids{}},
        AsHouseCase{"rolesWithoutStatuses", Ids{3, 4}, std::nullopt, Ids{30, 40}, true, Ids{}, Ids{}},
        AsHouseCase{"rolesWithEmptyStatuses", Ids{3}, std::vector<ScheduleStatusDTO>{}, std::nullopt, true, Ids{},
            std::nullopt},
        AsHouseCase{
            "withoutMappingOnlyDisabledJobsGo", Ids{3}, std::nullopt, Ids{30, 90, 40}, false, Ids{}, Ids{30, 40}},
        AsHouseCase{"postedEnabledRolesInOrder", Ids{4, 3, 5, 6},
            std::vector{status(3, ScheduleStatus::posted), status(4, ScheduleStatus::posted),
                status(5, ScheduleStatus::posted), status(6, ScheduleStatus::prePosting)},
            Ids{60, 30, 40, 90}, true, Ids{4, 3}, Ids{30, 40}},
        AsHouseCase{"pendingRepostIsNotPosted", Ids{3, 4},
            std::vector{status(3, ScheduleStatus::posted, true), status(4, ScheduleStatus::posted)}, Ids{30, 40}, true,
            Ids{4}, Ids{40}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(WellnessStatusAggregator, CodesCasesAndTexts)
{
    EXPECT_EQ(allWellnessStatusAggregators.front(), WellnessStatusAggregator::noConsent);
    // The valid codes run from -1 to 2, so 3 and -2 are the nearest values on either side that
    // must give nothing.
    EXPECT_FALSE(wellnessStatusAggregatorFromCode(3));
    EXPECT_FALSE(wellnessStatusAggregatorFromCode(-2));
    EXPECT_EQ(wellnessStatusAggregatorFromCode(-1), WellnessStatusAggregator::noConsent);
    EXPECT_EQ(itemDisplayName(WellnessStatusAggregator::notSafeToWork), QStringLiteral("Not Safe to Work"));
    EXPECT_EQ(itemDisplayName(WellnessStatusAggregator::noConsent), QStringLiteral("No Consent"));
    // An assessment is only red or green, so it maps to one of two aggregator values; noConsent
    // and noData have no counterpart.
    EXPECT_EQ(wellnessStatusAggregator(WellnessAssessmentStatus::red), WellnessStatusAggregator::notSafeToWork);
    EXPECT_EQ(wellnessStatusAggregator(WellnessAssessmentStatus::green), WellnessStatusAggregator::safeToWork);
    EXPECT_EQ(json::decode<std::vector<WellnessStatusAggregator>>("[-1,2]"),
        (std::vector{WellnessStatusAggregator::noConsent, WellnessStatusAggregator::noData}));
    // Code 0 is valid and 3 is not, so the error must name the second element.
    EXPECT_EQ(
        kv::test::decodeError<std::vector<WellnessStatusAggregator>>("[0,3]")->pathString(), QStringLiteral("[1]"));
}

struct AssessmentTextCase {
    const char *name;
    const char *json;
    std::optional<WellnessAssessmentStatus> status; ///< none: fails
};

class WellnessAssessmentText : public testing::TestWithParam<AssessmentTextCase> {};

// Reading is lenient about the text but strict about the type: any text other than exactly RED
// becomes green, while a number, null or a boolean is an error.
TEST_P(WellnessAssessmentText, OnlyExactRedIsRed)
{
    const auto &c = GetParam();
    if (!c.status) {
        EXPECT_TRUE(kv::test::decodeError<WellnessAssessmentStatus>(c.json));
        return;
    }
    const auto status = json::decode<WellnessAssessmentStatus>(c.json);
    EXPECT_EQ(status, *c.status);
    // The value is compared, not the text, because the spelling is not kept: "red" is read as
    // green and written back as "GREEN".
    EXPECT_EQ(json::decode<WellnessAssessmentStatus>(json::encode(status)), status);
}

INSTANTIATE_TEST_SUITE_P(All, WellnessAssessmentText,
    testing::Values(AssessmentTextCase{"red", R"("RED")", WellnessAssessmentStatus::red},
        AssessmentTextCase{"green", R"("GREEN")", WellnessAssessmentStatus::green},
        AssessmentTextCase{"lowerCaseRed", R"("red")", WellnessAssessmentStatus::green},
        AssessmentTextCase{"paddedRed", R"(" RED")", WellnessAssessmentStatus::green},
        AssessmentTextCase{"empty", R"("")", WellnessAssessmentStatus::green},
        AssessmentTextCase{"number", "1", std::nullopt}, AssessmentTextCase{"null", "null", std::nullopt},
        AssessmentTextCase{"boolean", "true", std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(WellnessAssessmentStatus, RawValuesAndWireTexts)
{
    EXPECT_EQ(json::encode(WellnessAssessmentStatus::green), QByteArray(R"("GREEN")"));
    EXPECT_EQ(json::encode(WellnessAssessmentStatus::red), QByteArray(R"("RED")"));
    // The numeric raw value is separate from the JSON text: red is 1 here but "RED" on the wire.
    EXPECT_EQ(wellnessAssessmentStatusFromRawValue(1), WellnessAssessmentStatus::red);
    EXPECT_FALSE(wellnessAssessmentStatusFromRawValue(2));
    EXPECT_EQ(rawValue(WellnessAssessmentStatus::red), 1);
    EXPECT_EQ(allWellnessAssessmentStatuses.front(), WellnessAssessmentStatus::green);
}

TEST(EmployeeScheduleDTO, DecodesStrictlyAndReadsBack)
{
    const QByteArray bytes = R"({"scheduleId":3,"scheduleName":"Kitchen","disabled":false,"assigned":true})";
    const auto s = json::decode<EmployeeScheduleDTOPtr>(bytes);
    EXPECT_EQ(s->scheduleID, 3);
    EXPECT_TRUE(s->assigned);
    EXPECT_EQ(json::encode(s), bytes);
    // Here assigned is left out. It has no default, so decoding fails instead of taking the
    // schedule as not assigned.
    EXPECT_EQ(kv::test::decodeError<EmployeeScheduleDTOPtr>(R"({"scheduleId":3,"scheduleName":"K","disabled":false})")
                  ->kind(),
        json::ErrorKind::keyNotFound);
    // Decoding the same bytes again gives another object, and the pointers compare by object, as
    // for addresses.
    EXPECT_NE(json::decode<EmployeeScheduleDTOPtr>(bytes), s);
}
