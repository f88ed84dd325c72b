/*
 * Checks the JSON sent and read for shift edit reasons, release and trade reasons, batch updates
 * and the shift filter. Most tests encode a small record and compare exact text, then decode it
 * again or feed in a broken variant and look at the path or kind of the error. The batch test
 * builds on the same shift fixture as the shift tests and shows how the operation id of each shift
 * and an optional edit reason travel together.
 */
#include "dto/schedule/partialreleasedto.h"
#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shifteditreasondto.h"
#include "dto/schedule/shiftsbatchupdatedto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "dto/schedule/shifttradereasondto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::missing;
using kv::test::with;

// ---------------------------------------------------------------- edit reasons

struct EditReasonTextCase {
    const char *name;
    QJsonValue reasonType;
    std::optional<EditReasonType> type; ///< none: fails
};

// Runs the same record with different reasonType values, each either giving a type or failing at
// that key.
class EditReasonTypeText : public testing::TestWithParam<EditReasonTextCase> {};

TEST_P(EditReasonTypeText, OnlyExactVoluntaryIsVoluntary)
{
    const auto &c = GetParam();
    const QJsonObject o{
        {QStringLiteral("reason"), QStringLiteral("Coverage")}, {QStringLiteral("reasonType"), c.reasonType}};
    const QByteArray bytes = kv::test::bytesOf(o);
    // An unfamiliar text is not an error and reads as involuntary, but a value that is not text
    // fails. Null fails too, unlike in a shift record, where it just leaves the reason type
    // absent.
    if (!c.type) {
        EXPECT_EQ(kv::test::decodeError<ShiftEditReasonDTOPtr>(bytes)->pathString(), QStringLiteral("reasonType"));
        return;
    }
    EXPECT_EQ(json::decode<ShiftEditReasonDTOPtr>(bytes)->reasonType, *c.type);
}

INSTANTIATE_TEST_SUITE_P(All, EditReasonTypeText,
    testing::Values(EditReasonTextCase{"voluntary", QStringLiteral("VOLUNTARY"), EditReasonType::voluntary},
        EditReasonTextCase{"involuntary", QStringLiteral("INVOLUNTARY"), EditReasonType::involuntary},
        EditReasonTextCase{"empty", QString(), EditReasonType::involuntary},
        EditReasonTextCase{"lowerCase", QStringLiteral("voluntary"), EditReasonType::involuntary},
        EditReasonTextCase{"number", 1, std::nullopt}, EditReasonTextCase{"null", QJsonValue(), std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftEditReasonDTO, CodeIsWrittenOnlyWhenSet)
{
    const auto reason = std::make_shared<const ShiftEditReasonDTO>(
        ShiftEditReasonDTO{.reason = QStringLiteral("Sick call"), .reasonType = EditReasonType::involuntary});
    // Comparing the bytes fixes the key order as well, and shows that an unset code is left out
    // and not written as null.
    EXPECT_EQ(json::encode(reason), QByteArray(R"({"reason":"Sick call","reasonType":"INVOLUNTARY"})"));
    // The record is held through a pointer to const, so this assignment compiles only while
    // reasonCode is a mutable member.
    reason->reasonCode = QStringLiteral("SICK");
    EXPECT_EQ(
        json::encode(reason), QByteArray(R"({"reason":"Sick call","reasonType":"INVOLUNTARY","reasonCode":"SICK"})"));
    EXPECT_EQ(json::decode<ShiftEditReasonDTOPtr>(json::encode(reason))->reasonCode, QStringLiteral("SICK"));
}

TEST(ShiftEditReasonCode, DescriptionIsOptionalUnderItsOwnKey)
{
    const QJsonObject o{{QStringLiteral("id"), 1}, {QStringLiteral("companyId"), 9},
        {QStringLiteral("reasonCode"), QStringLiteral("SICK")},
        {QStringLiteral("reasonType"), QStringLiteral("VOLUNTARY")}, {QStringLiteral("lastEditedBy"), 4}};
    const auto code = json::decode<ShiftEditReasonCodePtr>(kv::test::bytesOf(o));
    EXPECT_FALSE(code->codeDescription);
    EXPECT_EQ(code->reasonType, EditReasonType::voluntary);
    // Compared as parsed objects, so key order does not matter here, but a description written as
    // null would make the two differ.
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(code)).object(), o);

    const auto described = json::decode<ShiftEditReasonCodePtr>(
        kv::test::bytesOf(with(o, QStringLiteral("description"), QStringLiteral("Sick"))));
    // The member is called codeDescription while its JSON key is description; renaming either one
    // alone must not change the encoded form.
    EXPECT_EQ(described->codeDescription, QStringLiteral("Sick"));
    EXPECT_TRUE(kv::test::encodedKeys(json::encode(described)).contains(QStringLiteral("description")));

    // The second entry lacks lastEditedBy, so the entire list fails and the path names index 1.
    const QByteArray list = kv::test::bytesOf(QJsonArray{o, with(o, QStringLiteral("lastEditedBy"), missing)});
    EXPECT_EQ(kv::test::decodeError<std::vector<ShiftEditReasonCodePtr>>(list)->pathString(),
        QStringLiteral("[1].lastEditedBy"));
}

// ---------------------------------------------------------------- release reasons

TEST(ShiftReleaseReasonType, RawTextsAndDisplayKeys)
{
    // Fixes the ends of the list: personal comes first and other comes last.
    EXPECT_EQ(allShiftReleaseReasonTypes.front(), ShiftReleaseReasonType::personal);
    EXPECT_EQ(allShiftReleaseReasonTypes.back(), ShiftReleaseReasonType::other);
    for (ShiftReleaseReasonType t : allShiftReleaseReasonTypes)
        EXPECT_EQ(shiftReleaseReasonTypeFromRawValue(rawValue(t)), t);
    // Sick with a capital is the display text, not a raw value, so parsing it gives nothing. Raw
    // values and display texts must not be mixed up when storing or reading a reason.
    EXPECT_FALSE(shiftReleaseReasonTypeFromRawValue(QStringLiteral("Sick")));
    EXPECT_EQ(json::decode<ShiftReleaseReasonType>(R"("outOfTown")"), ShiftReleaseReasonType::outOfTown);
    EXPECT_TRUE(kv::test::decodeError<ShiftReleaseReasonType>(R"("Sick")"));
    EXPECT_EQ(json::encode(ShiftReleaseReasonType::familyObligation), QByteArray(R"("familyObligation")"));
    // Without a translation loaded the display key itself shows.
    EXPECT_EQ(localizedValue(ShiftReleaseReasonType::workingAtAnotherJob), QStringLiteral("WorkingAtAnotherJob"));
    EXPECT_EQ(localizedValue(ShiftReleaseReasonType::sick), QStringLiteral("Sick"));
    // The id is the localized text, so it follows the loaded translation and is no stable key for
    // storage.
    EXPECT_EQ(id(ShiftReleaseReasonType::outOfTown), localizedValue(ShiftReleaseReasonType::outOfTown));
}

TEST(ShiftTradeReasonDTO, SendsOnlyTheReasonText)
{
    const auto release = std::make_shared<const ShiftTradeReasonDTO>(
        ShiftTradeReasonDTO{.reason = QStringLiteral("Sick"), .reasonType = ShiftReleaseReasonType::sick});
    const QByteArray body = json::encode(release);
    EXPECT_EQ(body, QByteArray(R"({"reason":"Sick"})"));
    // The type is not part of the body, so decoding cannot restore sick and leaves the default,
    // personal. The reason text, in contrast, is required: an empty object fails.
    EXPECT_EQ(json::decode<ShiftTradeReasonDTOPtr>(body)->reasonType, ShiftReleaseReasonType::personal);
    EXPECT_TRUE(kv::test::decodeError<ShiftTradeReasonDTOPtr>("{}"));
}

TEST(PartialReleaseDTO, CoworkerIsWrittenOnlyWhenChosen)
{
    EXPECT_EQ(json::encode(PartialReleaseDTO{.reason = QStringLiteral("Exam")}), QByteArray(R"({"reason":"Exam"})"));
    EXPECT_EQ(json::encode(PartialReleaseDTO{.reason = QStringLiteral("Exam"), .targetEmployeeId = 43}),
        QByteArray(R"({"reason":"Exam","targetEmployeeId":43})"));
}

// ---------------------------------------------------------------- batch update and filter

TEST(ShiftsBatchUpdateDTO, ShiftsAlwaysAndTheReasonWhenGiven)
{
    // An empty batch still writes its shifts key with an empty array, while the missing edit
    // reason leaves no key at all.
    const auto empty = std::make_shared<const ShiftsBatchUpdateDTO>();
    EXPECT_EQ(json::encode(empty), QByteArray(R"({"shifts":[]})"));

    const QByteArray shiftBytes = kv::test::bytesOf(kv::test::fixtureObject(QStringLiteral("shift")));
    // Decoded separately for each entry, because sharing one object would make the later operation
    // id overwrite the earlier one.
    auto added = json::decode<ShiftDTOPtr>(shiftBytes);
    added->operationId = OperationStatusId::added;
    auto deleted = json::decode<ShiftDTOPtr>(shiftBytes);
    deleted->operationId = OperationStatusId::deleted;
    const auto batch = std::make_shared<const ShiftsBatchUpdateDTO>(ShiftsBatchUpdateDTO{
        .shifts = {added, deleted},
        .editReason = std::make_shared<const ShiftEditReasonDTO>(
            ShiftEditReasonDTO{.reason = QStringLiteral("r"), .reasonType = EditReasonType::voluntary}),
    });
    const QJsonObject body = QJsonDocument::fromJson(json::encode(batch)).object();
    // QJsonObject returns its keys sorted, so this checks which keys exist and not the order in
    // which they were written.
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("editReason"), QStringLiteral("shifts")}));
    const QJsonArray shifts = body.value(QStringLiteral("shifts")).toArray();
    ASSERT_EQ(shifts.size(), 2);
    // The entries keep their order in the batch, and the operation is sent as a number: 1 for
    // added and 3 for deleted.
    EXPECT_EQ(shifts.at(0).toObject().value(QStringLiteral("operationId")).toInt(), 1);
    EXPECT_EQ(shifts.at(1).toObject().value(QStringLiteral("operationId")).toInt(), 3);

    const auto back = json::decode<ShiftsBatchUpdateDTOPtr>(json::encode(batch));
    EXPECT_EQ(back->shifts.size(), 2u);
    EXPECT_EQ(back->editReason->reasonType, EditReasonType::voluntary);
    // A null reason reads as absent, but shifts is required even though an empty array is fine, so
    // leaving the key out gives keyNotFound.
    EXPECT_FALSE(json::decode<ShiftsBatchUpdateDTOPtr>(R"({"shifts":[],"editReason":null})")->editReason);
    EXPECT_EQ(
        kv::test::decodeError<ShiftsBatchUpdateDTOPtr>(R"({"editReason":null})")->kind(), json::ErrorKind::keyNotFound);
}

TEST(ShiftsFilterDTO, DefaultWhenNothingIsChosen)
{
    EXPECT_TRUE(ShiftsFilterDTO{}.isDefault());
    // A list that is set but empty counts as nothing chosen, the same as an absent list.
    EXPECT_TRUE(ShiftsFilterDTO{.jobs = std::vector<JobDTOPtr>{}}.isDefault());
    const auto kitchen
        = std::make_shared<const ScheduleDTO>(ScheduleDTO{.scheduleID = 3, .name = QStringLiteral("Kitchen")});
    EXPECT_FALSE(ShiftsFilterDTO{.schedules = std::vector{kitchen}}.isDefault());
    EXPECT_FALSE(ShiftsFilterDTO{.wellnessStatuses = std::vector{WellnessStatusAggregator::noData}}.isDefault());
    // For the day part, being set is enough: even a record with only default contents makes the
    // filter count as changed.
    EXPECT_FALSE(ShiftsFilterDTO{.dayPart = std::make_shared<const DayPartDTO>()}.isDefault());

    EXPECT_EQ(json::encode(ShiftsFilterDTO{}), QByteArray("{}"));
    EXPECT_TRUE(json::decode<ShiftsFilterDTO>("{}").isDefault());
}

TEST(ShiftsFilterDTO, StoredFilterReadsBackOrFailsAsAWhole)
{
    const ShiftsFilterDTO filter{
        .schedules = std::vector{std::make_shared<const ScheduleDTO>(
            ScheduleDTO{.scheduleID = 3, .name = QStringLiteral("Kitchen")})},
        .wellnessStatuses = std::vector{WellnessStatusAggregator::safeToWork, WellnessStatusAggregator::noConsent},
    };
    const QByteArray stored = json::encode(filter);
    const auto back = json::decode<ShiftsFilterDTO>(stored);
    EXPECT_EQ(back.schedules->front()->name, QStringLiteral("Kitchen"));
    // A list that was never set comes back absent, not as an empty list.
    EXPECT_FALSE(back.jobs);
    EXPECT_EQ(back.wellnessStatuses, filter.wellnessStatuses);
    EXPECT_EQ(json::encode(back), stored);

    // Status 0 is accepted and 7 is not, so the error points at index 1. One bad entry makes the
    // stored filter unreadable as a whole, instead of being dropped from its list.
    EXPECT_EQ(kv::test::decodeError<ShiftsFilterDTO>(R"({"wellnessStatuses":[0,7]})")->pathString(),
        QStringLiteral("wellnessStatuses[1]"));
    EXPECT_EQ(kv::test::decodeError<ShiftsFilterDTO>(R"({"schedules":[{"id":3}]})")->pathString(),
        QStringLiteral("schedules[0].name"));
    // Null is treated like a missing key, so such a filter decodes with those choices absent.
    EXPECT_FALSE(json::decode<ShiftsFilterDTO>(R"({"dayPart":null,"jobs":null})").jobs);
}
