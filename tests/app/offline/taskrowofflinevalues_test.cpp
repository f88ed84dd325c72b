// Task-row values kept as JSON: coding with absent members left out, equality by kind and id with a hash
// that agrees with it, strict decoding, and merging each distinct value once after the row's own.

#include "offline/taskrowofflinevalues.h"

#include "models/tasklistcontrol.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Sets the number kind alone and leaves the other kinds absent. The change date is absent too
// unless given, which keeps it out of the JSON.
ControlValue numberValue(std::int64_t id, float number, std::optional<std::uint64_t> changeDate = std::nullopt)
{
    ControlValue value;
    value.numberValue = Value{changeDate, id, number, std::nullopt};
    return value;
}

TEST(TaskRowOfflineValues, AbsentMembersAreLeftOutAndComeBackAbsent)
{
    TaskRowOfflineValuesDTO row;
    row.id = 7;
    row.controlValues = {ControlValue{}, numberValue(3, 2.5f)};
    const QByteArray json = row.jsonData();
    // Compared byte for byte, so the order of the keys and the lack of spaces are fixed as well.
    // 2.5 is exact in a float, so it prints without stray digits.
    EXPECT_EQ(json, QByteArray(R"({"id":7,"controlValues":[{},{"numberValue":{"id":3,"number":2.5}}]})"));
    // jsonData() writes one bare row while from() expects an array, hence the brackets added
    // around it.
    const auto decoded = TaskRowOfflineValuesDTO::from(QByteArray("[") + json + "]");
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->completionDate);
    ASSERT_EQ(decoded->controlValues.size(), 2u);
    // An empty control value still holds its place as {}, so the positions of the values after it
    // do not shift.
    EXPECT_EQ(decoded->controlValues[0], ControlValue{});
    EXPECT_EQ(decoded->controlValues[1].numberValue->number, 2.5f);
}

TEST(TaskRowOfflineValues, EqualityAndHashLookAtTheKindAndIdAlone)
{
    // The id and the number are those of the numberValue() it is compared with, so the kind is all
    // that can make them unequal.
    ControlValue temperature;
    temperature.temperatureValue = Value{std::nullopt, 3, 2.5f, std::nullopt};
    EXPECT_FALSE(numberValue(3, 2.5f) == temperature);
    // The number and the change date both differ here, and the values still count as equal. The
    // hash has to follow the same rule, or equal values would be missed in a hashed container.
    EXPECT_TRUE(numberValue(3, 1.0f, 100) == numberValue(3, 9.0f, 200));
    // Equal values hash alike, whatever their change dates.
    EXPECT_EQ(numberValue(3, 1.0f, 100).hash(), numberValue(3, 9.0f, 200).hash());
}

TEST(TaskRowOfflineValues, DataThatIsNotAnArrayOfWholeRowsGivesNone)
{
    // In order: no data, an empty array, a row outside an array, text that is not JSON, an id
    // given as a string, a row without its control values, and a boolean value with an id but no
    // boolean. One bad member deep inside spoils the whole row, and an empty array counts as no
    // row rather than as an empty success.
    for (const auto &data :
        {std::optional<QByteArray>(), std::optional<QByteArray>("[]"),
            std::optional<QByteArray>(R"({"id":1,"controlValues":[]})"), std::optional<QByteArray>("not json"),
            std::optional<QByteArray>(R"([{"id":"1","controlValues":[]}])"), std::optional<QByteArray>(R"([{"id":1}])"),
            std::optional<QByteArray>(R"([{"id":1,"controlValues":[{"booleanValue":{"id":2}}]}])")})
        EXPECT_FALSE(TaskRowOfflineValuesDTO::from(data)) << (data ? data->constData() : "absent");
}

TEST(TaskRowOfflineValues, MergeAppendsEachDistinctValueOnceAfterTheRowsOwn)
{
    TaskRowOfflineValuesDTO row;
    row.id = 7;
    row.completionDate = 5;
    row.controlValues = {numberValue(3, 1.0f)};
    TaskRowOfflineValuesDTO offline;
    offline.id = 8;
    // The three values with id 4 are equal by kind and id, so they go in once although one has
    // another number. The value with id 3 equals the row's own and is appended all the same:
    // duplicates are dropped among the incoming values, not against those already there. One own
    // value plus ids 4 and 3 makes three.
    offline.controlValues
        = {numberValue(4, 2.0f, 100), numberValue(4, 2.0f, 100), numberValue(4, 3.0f, 200), numberValue(3, 8.0f)};
    row.merge(offline);
    ASSERT_EQ(row.controlValues.size(), 3u);
    EXPECT_EQ(row.controlValues[0].numberValue->number, 1.0f);
    // Only the id is compared, since the three count as one value whichever of them is kept.
    EXPECT_EQ(row.controlValues[1].numberValue->id, 4);
    EXPECT_EQ(row.controlValues[2].numberValue->number, 8.0f);
    // The other row's id 8 and its missing completion date are not taken over; merging touches the
    // control values alone.
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.completionDate, 5u);
}

} // namespace

namespace {

// Rows given as text are read in the text's own encoding; text the encoding cannot hold gives none.
TEST(TaskRowOfflineValues, RowsAreReadFromTextInItsEncodingAndWrittenAsText)
{
    const QString json = QStringLiteral(R"([{"id":7,"controlValues":[{"textValue":{"id":3,"text":"Temp 4 °C"}}]}])");
    const auto row = TaskRowOfflineValuesDTO::from(json, QStringConverter::Utf8);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->controlValues.at(0).textValue->text, QStringLiteral("Temp 4 °C"));
    // Plain ASCII, whose bytes are the same in Latin-1 and UTF-8, so this shows that Latin-1 as
    // such is accepted.
    const QString plain = QStringLiteral(R"([{"id":8,"controlValues":[]}])");
    ASSERT_TRUE(TaskRowOfflineValuesDTO::from(plain, QStringConverter::Latin1));
    EXPECT_EQ(TaskRowOfflineValuesDTO::from(plain, QStringConverter::Latin1)->id, 8);
    // Latin-1 has no euro sign. Both readers then give none instead of a row with a substitute
    // character in its text, and the UTF-8 read below shows that the JSON itself is sound.
    const QString euro = QStringLiteral(R"([{"id":7,"controlValues":[{"textValue":{"id":3,"text":"4 €"}}]}])");
    EXPECT_FALSE(TaskRowOfflineValuesDTO::from(euro, QStringConverter::Latin1));
    EXPECT_FALSE(TaskRowOfflineValuesDTO::arrayFrom(euro, QStringConverter::Latin1));
    ASSERT_TRUE(TaskRowOfflineValuesDTO::arrayFrom(euro, QStringConverter::Utf8));

    EXPECT_EQ(row->jsonString(), QString::fromUtf8(row->jsonData()));
    // The list form is the rows' own strings inside brackets, which is also the shape that from()
    // reads.
    EXPECT_EQ(TaskRowOfflineValuesDTO::jsonString({*row}), u'[' + row->jsonString() + u']');
}

// A control's value is written out pretty-printed, and read back as the value it holds.
TEST(TaskRowOfflineValues, AControlsValueDataIsPrettyPrintedAndReadsBackAsItsValue)
{
    older::TaskListTextControlDTO control;
    control.initWithDictionary(older::JSONObject{{QStringLiteral("value"),
        older::JSONObject{{QStringLiteral("textValue"),
            older::JSONObject{{QStringLiteral("id"), 5}, {QStringLiteral("text"), QStringLiteral("a, b: c")}}}}}});
    const auto data = valueData(control);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->contains("{\n  \"")) << data->constData();
    // Pretty printing puts spaces around the colon after a key. The text holds a comma and a colon
    // of its own, so a formatter that respaced punctuation without regard to quotes would be
    // caught here.
    EXPECT_TRUE(data->contains("\"text\" : \"a, b: c\"")) << "the text inside a string stays as it is";
    const auto value = ControlValue::from(*data);
    // Both levels are tested before use: that the data decoded at all, and that it came back as
    // the text kind.
    ASSERT_TRUE(value && value->textValue);
    EXPECT_EQ(value->textValue->id, 5);
    EXPECT_EQ(value->textValue->text, QStringLiteral("a, b: c"));
}

} // namespace
