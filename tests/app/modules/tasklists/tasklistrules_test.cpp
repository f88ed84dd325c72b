/*
 * Checks the rules that judge, show and order task lists, mostly from small JSON texts. A text
 * becomes one control through rulesControl or a whole list through rulesTaskList, and the tests
 * then put it to the view helper, the model or the list itself and compare the answer with a
 * worked value. Tables of cases cover the limits of a rule, while longer tests change a control
 * and ask again. Some tests replace the default locale or Qt's message handler, which the whole
 * process shares, and must put them back for the tests that follow.
 */
#include "models/jsonvalue.h"
#include "models/tasklistcontrolfactory.h"
#include "models/tasklistentries.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistrangecontrols.h"
#include "modules/tasklists/tasklistdto.h"
#include "modules/tasklists/tasklistmodel.h"
#include "modules/tasklists/tasklistviewhelper.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

using kv::TaskListViewHelper;
using kv::older::TaskListControlPtr;
using kv::older::TaskListControlType;

// The single outer key, such as "number" or "ph", chooses the type of control that is built.
// Callers cast the result with static_pointer_cast, which checks nothing at run time, so the key
// in the JSON and the type in the cast must be changed together.
TaskListControlPtr rulesControl(const char *json)
{
    return kv::older::TaskListControlFactory::buildTaskListControlFromDictionary(
        kv::older::JSONValue::fromJSON(QByteArray(json)).toObject());
}

// JSON that does not parse gives an empty array here rather than an error. A slip in a fixture
// therefore shows up as a wrong number of rows or controls, not as a parse failure.
std::shared_ptr<kv::TaskListDTO> rulesTaskList(const char *json)
{
    return kv::TaskListDTO::fromCachedJSON(9, QJsonDocument::fromJson(QByteArray(json)).array());
}

// ---------------------------------------------------------------- range checks

struct RangeCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and may hold
    // only letters, digits and underscores.
    const char *name;
    const char *control;
    // Judged against min and max, the safety limits. The next field is judged against qualityMin
    // and qualityMax, and a value can miss either, both or neither.
    bool outOfRange;
    bool outOfQuality;
    // The border for a call with false as its second argument. Safety wins when both ranges are
    // missed, and quality shows only when the safety range is met.
    kv::TaskListBorder border;
    // Not the same as outOfRange: a temperature of 45 is outside its safety range, yet its text is
    // not red, while numbers and times outside theirs are.
    bool redText;
};

class TaskListRangeCheck : public testing::TestWithParam<RangeCase> {};

TEST_P(TaskListRangeCheck, JudgesTheValue)
{
    const RangeCase &c = GetParam();
    const auto control = rulesControl(c.control);
    // Stops here on a null control, as each check below dereferences it.
    ASSERT_TRUE(control);
    EXPECT_EQ(TaskListViewHelper::controlOutOfRange(*control), c.outOfRange);
    EXPECT_EQ(TaskListViewHelper::controlOutOfQualityRange(*control), c.outOfQuality);
    EXPECT_EQ(TaskListViewHelper::borderForControl(*control, false), c.border);
    // With true as the second argument the border is clear whatever the value, even for a case
    // that is out of range.
    EXPECT_EQ(TaskListViewHelper::borderForControl(*control, true), kv::TaskListBorder::clear);
    EXPECT_EQ(TaskListViewHelper::isValueTextRed(*control), c.redText);
}

// The value is pasted between two raw strings by literal concatenation, so it must be a quoted
// literal such as "4.999", not a number. The limits are 5 and 10 for each use.
#define KV_NUMBER(v) R"({"number": {"min": 5, "max": 10, "value": {"numberValue": {"id": 1, "number": )" v "}}}}"
// The quality range of 34 to 38 lies inside the safety range of 32 to 41. So 33 misses quality
// only, 45 misses both and 36 misses neither.
#define KV_TEMP(v)                                                                                                                                           \
    R"({"temperature": {"min": 32, "max": 41, "qualityMin": 34, "qualityMax": 38, "scale": "F", "temperature": {"temperatureValue": {"id": 2, "number": )" v \
    "}}}}"
// Allows 6:00 to 10:00. Hour and minute are passed separately, again as quoted literals.
#define KV_TIME(h, m)                                                                                                                                           \
    R"({"time": {"min": {"timeValue": {"hour": 6, "minute": 0}}, "max": {"timeValue": {"hour": 10, "minute": 0}}, "value": {"timeValue": {"id": 3, "hour": )" h \
    R"(, "minute": )" m "}}}}"

using Border = kv::TaskListBorder;
// The limits themselves are in range: 5, 10 and 10:00 pass, while 4.999, 10.001 and 10:01 do not.
// A missing limit is not checked, so with only a maximum of 10 the value -50 passes. A control
// without a value is never out of range, even when it has a minimum.
INSTANTIATE_TEST_SUITE_P(Cases, TaskListRangeCheck,
    testing::Values(RangeCase{"numberAtMin", KV_NUMBER("5"), false, false, Border::neutral, false},
        RangeCase{"numberAtMax", KV_NUMBER("10"), false, false, Border::neutral, false},
        RangeCase{"numberBelow", KV_NUMBER("4.999"), true, false, Border::safety, true},
        RangeCase{"numberAbove", KV_NUMBER("10.001"), true, false, Border::safety, true},
        RangeCase{"onlyMaxHuge", R"({"number": {"max": 10, "value": {"numberValue": {"number": 1000000}}}})", true,
            false, Border::safety, true},
        RangeCase{"onlyMaxNegative", R"({"number": {"max": 10, "value": {"numberValue": {"number": -50}}}})", false,
            false, Border::neutral, false},
        RangeCase{"numberEmpty", R"({"number": {"min": 5, "value": {"numberValue": {"number": null}}}})", false, false,
            Border::neutral, false},
        RangeCase{"temperatureQualityOnly", KV_TEMP("33"), false, true, Border::quality, false},
        RangeCase{"temperatureBoth", KV_TEMP("45"), true, true, Border::safety, false},
        RangeCase{"temperatureInside", KV_TEMP("36"), false, false, Border::neutral, false},
        RangeCase{"timeAtMax", KV_TIME("10", "0"), false, false, Border::neutral, false},
        RangeCase{"timeAfterMax", KV_TIME("10", "1"), true, false, Border::safety, true},
        RangeCase{"timeBeforeMin", KV_TIME("5", "59"), true, false, Border::safety, true},
        RangeCase{"textNeverOut", R"({"text": {"value": {"textValue": {"text": "x"}}}})", false, false, Border::neutral,
            false}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(TaskListRangeTexts, NameTheToleranceMissed)
{
    // 33 is below the quality minimum of 34 but above the safety minimum of 32, so both the
    // subject and the range text name quality alone.
    const auto quality = std::static_pointer_cast<kv::older::TaskListBaseRangeControlDTO>(rulesControl(KV_TEMP("33")));
    EXPECT_EQ(TaskListViewHelper::getSubjectStringFor(*quality), QStringLiteral("Task Out of Quality Tolerance"));
    EXPECT_EQ(TaskListViewHelper::getFullAcceptableToleranceRangeStringFor(*quality).value_or(QString()),
        QStringLiteral("Acceptable Quality Range: 34.0°F - 38.0°F"));

    // 45 is above both maximums, so the subject names both ranges and the text gives one line for
    // each, safety first. The short form further down leaves out the unit's letter and keeps only
    // the degree sign.
    const auto both = std::static_pointer_cast<kv::older::TaskListBaseRangeControlDTO>(rulesControl(KV_TEMP("45")));
    EXPECT_EQ(TaskListViewHelper::getSubjectStringFor(*both), QStringLiteral("Task Out of Safety & Quality Tolerance"));
    EXPECT_EQ(TaskListViewHelper::getFullAcceptableToleranceRangeStringFor(*both).value_or(QString()),
        QStringLiteral("Acceptable Safety Range: 32.0°F - 41.0°F\nAcceptable Quality Range: 34.0°F - 38.0°F"));
    EXPECT_EQ(TaskListViewHelper::getSafetyRangeStringWithControl(*both).value_or(QString()),
        QStringLiteral("Safety: 32.0° - 41.0°"));

    // With only a minimum the range is written with ≥ instead of two ends. pH limits take two
    // decimals, so 6.5 becomes 6.50, where temperatures take one.
    const auto ph = std::static_pointer_cast<kv::older::TaskListBaseRangeControlDTO>(
        rulesControl(R"({"ph": {"min": 6.5, "ph": {"phValue": {"number": 5}}}})"));
    EXPECT_EQ(TaskListViewHelper::getAcceptableSafityRangeStringFor(*ph).value_or(QString()),
        QStringLiteral("Acceptable Safety tolerance: ≥ 6.50"));

    // A plain number has no quality range, so the subject does not say which tolerance was missed.
    // Its value and limits appear without added decimals: 12 and 5 - 10, not 12.0.
    const auto number = rulesControl(KV_NUMBER("12"));
    EXPECT_EQ(TaskListViewHelper::followUpSubjectFor(*number), QStringLiteral("Task Out of Tolerance"));
    EXPECT_EQ(TaskListViewHelper::formattedStringForTriggeredControlComment(
                  *number, QStringLiteral("Opening"), QStringLiteral("Fryer")),
        QStringLiteral("Task List: Opening\nTask: Fryer\nCaptured Value: 12\nAcceptable Range: 5 - 10"));
}

TEST(TaskListFollowUpTriggers, FollowTheControlsRules)
{
    const auto checkbox = std::static_pointer_cast<kv::older::TaskListCheckboxControlDTO>(rulesControl(
        R"({"checkbox": {"triggerFollowUp": true, "validValue": false, "value": {"booleanValue": {"value": false}}}})"));
    // The trigger is worked out again each time the value is set. The valid value is false, so
    // true raises it and going back to false takes it down.
    checkbox->setBoolValue(true);
    EXPECT_TRUE(checkbox->shouldTrigerFollowUp);
    checkbox->setBoolValue(false);
    EXPECT_FALSE(checkbox->shouldTrigerFollowUp);

    const auto select = std::static_pointer_cast<kv::older::TaskListSelectControlDTO>(rulesControl(
        R"({"singleSelect": {"triggerFollowUp": true, "options": ["A", "B"], "validOptions": [], "value": {"textValue": {"text": "A"}}}})"));
    // An empty list of valid options sets no rule: "B" is not listed as valid, yet choosing it
    // raises no follow-up.
    select->setTextValue(QStringLiteral("B"));
    EXPECT_FALSE(select->shouldTrigerFollowUp);
}

// ---------------------------------------------------------------- typed values and texts

TEST(TaskListTypedText, TemperatureTexts)
{
    // Judges text while it is being typed, so an empty field and a number without a leading zero
    // are accepted. The first ten digits pass; the eleven in the next table do not.
    for (const char *valid : {"-12.5", "", "0123456789", "-.5"})
        EXPECT_TRUE(TaskListViewHelper::isTemperatureStringValid(QString::fromUtf8(valid))) << valid;
    for (const char *invalid : {"1-2", "1.2.3", "--1", "12345678901", "1a"})
        EXPECT_FALSE(TaskListViewHelper::isTemperatureStringValid(QString::fromUtf8(invalid))) << invalid;
}

TEST(TaskListTypedText, NumbersReadAndShownAlike)
{
    // The sum as a double is 0.30000000000000004, so this shows that the tail of binary rounding
    // is not displayed. The larger number checks that no group separators appear and that its
    // three decimals survive.
    EXPECT_EQ(TaskListViewHelper::displayStringForNumber(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(TaskListViewHelper::displayStringForNumber(2.50), QStringLiteral("2.5"));
    EXPECT_EQ(TaskListViewHelper::displayStringForNumber(1234567.891), QStringLiteral("1234567.891"));
    // NaN gives a text that is empty, while no number at all gives no text. Callers have to keep
    // the two apart.
    EXPECT_EQ(TaskListViewHelper::displayStringForNumber(std::nan("")), QString());
    EXPECT_FALSE(TaskListViewHelper::displayStringForNumber(std::nullopt).has_value());
    EXPECT_EQ(TaskListViewHelper::displayStringForTemperature(41), QStringLiteral("41.0"));
    EXPECT_EQ(TaskListViewHelper::displayStringForPh(7), QStringLiteral("7.00"));

    EXPECT_EQ(TaskListViewHelper::numberFromTypedText(QStringLiteral("-3.25")), -3.25);
    EXPECT_FALSE(TaskListViewHelper::numberFromTypedText(QStringLiteral("1.2.3")).has_value());
    // A lone minus sign is an allowed start when typing but not yet a number, so reading it gives
    // no value rather than zero.
    EXPECT_FALSE(TaskListViewHelper::numberFromTypedText(QStringLiteral("-")).has_value());
    EXPECT_FALSE(TaskListViewHelper::numberFromTypedText(QStringLiteral("12345678901")).has_value());

    // In a locale with a decimal comma the number typed is the number shown.
    const QLocale previous;
    // The default-constructed QLocale above holds the default as it was, so it must be taken
    // before this call.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto typed = TaskListViewHelper::numberFromTypedText(QStringLiteral("2,5"));
    const auto shown = TaskListViewHelper::displayStringForNumber(typed);
    // Put back before the results are checked, since the other tests expect a decimal point. Both
    // results were worked out while the comma was in force.
    QLocale::setDefault(previous);
    EXPECT_EQ(typed, 2.5);
    EXPECT_EQ(shown, QStringLiteral("2,5"));
}

// The percentages are those of the columns a list names; the widths are the expected split of 400
// points, including a column for any rest.
struct WidthCase {
    const char *name;
    std::vector<int> percentages;
    std::vector<double> widths;
};

class TaskListColumnWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(TaskListColumnWidths, SplitTheWidth)
{
    // The doubles are compared exactly, which works because the chosen shares of 400 are whole
    // numbers.
    EXPECT_EQ(TaskListViewHelper::columnPointWidthsFromWidth(400, GetParam().percentages), GetParam().widths);
}

// 30 and 30 percent take 120 points each, and the 40 percent left over becomes a third column of
// 160. At 50 and 50 nothing is left, so no column is added. Without percentages the one column
// takes all 400.
INSTANTIATE_TEST_SUITE_P(Cases, TaskListColumnWidths,
    testing::Values(WidthCase{"restAsThirdColumn", {30, 30}, {120, 120, 160}},
        WidthCase{"wholeWidthUsed", {50, 50}, {200, 200}}, WidthCase{"none", {}, {400}}),
    [](const testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

// One row of the table below: a type with the three separate answers the app gives about it.
struct MimeCase {
    const char *type;
    bool allowed;
    const char *icon;
    /** Shown by the app itself rather than handed to the device's apps. */
    bool inApp;
};

TEST(TaskListMimeTypes, AcceptIconAndWhereItOpens)
{
    // The answers do not follow from each other. image/webp has the photo icon but is not accepted
    // and does not open in the app, and application/pdf is accepted but opens elsewhere. Upper
    // case does not stop a type from being accepted, as IMAGE/JPEG shows.
    const MimeCase cases[] = {
        {"application/pdf", true, "ios7-icon-pdf-white", false},
        {"image/png", true, "ios7-icon-Photo-white", true},
        {"IMAGE/JPEG", true, "ios7-icon-generic-white", true},
        {"image/webp", false, "ios7-icon-Photo-white", false},
        {"text/plain", true, "ios7-icon-txt-black", true},
        {"application/msword", true, "ios7-icon-Word-white", false},
        {"application/vnd.ms-excel", true, "ios7-icon-excel-white", false},
        {"application/vnd.openxmlformats-officedocument.presentationml.presentation", true,
            "ios7-icon-PowerPoint-white", false},
        {"application/vnd.apple.pages", false, "ios7-icon-Paper-white", false},
        {"application/x-iwork-numbers-sffnumbers", true, "ios7-icon-Numbers-white", false},
        {"application/vnd.apple.keynote", false, "ios7-icon-Keynote-white", false},
        {"application/x-download", true, "ios7-icon-generic-white", false},
        {"application/x-sh", false, "ios7-icon-generic-white", false},
        {"text/html", false, "ios7-icon-generic-white", false},
    };
    // The table does not list every accepted type, so the count catches one added or removed that
    // no row names.
    EXPECT_EQ(kv::MimeTypeHelper::allowedMimeTypes().size(), 15);
    for (const MimeCase &c : cases) {
        EXPECT_EQ(kv::MimeTypeHelper::isAllowedMimeType(QString::fromUtf8(c.type)), c.allowed) << c.type;
        EXPECT_EQ(kv::MimeTypeHelper::thumbnailForMimeType(QString::fromUtf8(c.type)), QString::fromUtf8(c.icon))
            << c.type;
        EXPECT_EQ(kv::MimeTypeHelper::opensInApp(QString::fromUtf8(c.type)), c.inApp) << c.type;
    }
}

// ---------------------------------------------------------------- the employee control

struct EmployeeCase {
    const char *name;
    const char *control;
    const char *shown; ///< nullptr: no employee
    // Row 0 means that no assignable employee is chosen. Employees start at row 1 in the order of
    // the list.
    int chooserRow;
};

TEST(TaskListEmployeeControl, TextAndChooserRow)
{
    // Anna Berg is second in this list, which is why the case with id 18 expects chooser row 2.
    const auto assignable = kv::older::TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(R"([
        {"employee": {"id": 17, "active": 1, "firstName": "Zoe", "lastName": "Park"}},
        {"employee": {"id": 18, "active": 1, "firstName": "Anna", "lastName": "Berg"}}])");
    ASSERT_EQ(assignable.size(), 2u);
    // The chosen employee's id is held as text. An id that is not in the assignable list, such as
    // 99, still shows the name stored on the control but selects row 0. "0", null and "x7" mean no
    // employee, and a first name on the control does not change that.
    const EmployeeCase cases[] = {
        {"assignable", R"({"employee": {"value": {"textValue": {"id": 1, "text": "18"}}}})", "Anna Berg", 2},
        {"notAssignableKeepsItsOwnName",
            R"({"employee": {"firstName": "Old", "lastName": "Hand", "value": {"textValue": {"id": 1, "text": "99"}}}})",
            "Old Hand", 0},
        {"none", R"({"employee": {"value": {"textValue": {"id": 1, "text": null}}}})", nullptr, 0},
        {"zero", R"({"employee": {"firstName": "No", "value": {"textValue": {"id": 1, "text": "0"}}}})", nullptr, 0},
        {"notANumber", R"({"employee": {"firstName": "No", "value": {"textValue": {"id": 1, "text": "x7"}}}})", nullptr,
            0},
    };
    for (const EmployeeCase &c : cases) {
        const auto control = rulesControl(c.control);
        // The static_cast that follows is valid only for an employee control, so the type is
        // checked first.
        ASSERT_EQ(control->type(), TaskListControlType::employee) << c.name;
        const auto &employee = static_cast<const kv::older::TaskListEmployeeControlDTO &>(*control);
        const auto shown = TaskListViewHelper::employeeDisplayName(employee, assignable);
        if (c.shown)
            EXPECT_EQ(shown, std::optional(QString::fromUtf8(c.shown))) << c.name;
        else
            EXPECT_FALSE(shown.has_value()) << c.name;
        EXPECT_EQ(TaskListViewHelper::employeeChooserRow(employee, assignable), c.chooserRow) << c.name;
    }
}

// ---------------------------------------------------------------- rows of a list

// Row 1 a header, row 2 an instruction, rows 3 to 5 tasks; the third task has its not-applicable box ticked.
const char *const rulesListJson = R"([
  {"header": {"id": 1, "heading": "Opening", "labels": []}},
  {"instruction": {"id": 2, "text": "Probe the centre."}},
  {"taskRow": {"id": 3, "taskId": 30, "controls": [
    {"label": {"columnNumber": 1, "text": "Fryer"}},
    {"number": {"columnNumber": 2, "optional": false, "value": {"numberValue": {"id": 31, "number": 3}}}},
    {"ph": {"columnNumber": 3, "ph": {"phValue": {"id": 32, "number": 7}}}},
    {"text": {"columnNumber": 4, "optional": false, "value": {"textValue": {"id": 33, "text": null}}}}]}},
  {"taskRow": {"id": 4, "taskId": 40, "controls": [
    {"calculated": {"columnNumber": 1, "equation": "b3 * 2", "value": {"numberValue": {"id": 41}}}},
    {"calculated": {"columnNumber": 2, "equation": "B3 + A4", "value": {"numberValue": {"id": 42}}}},
    {"calculated": {"columnNumber": 3, "equation": "D4", "value": {"numberValue": {"id": 43}}}},
    {"calculated": {"columnNumber": 4, "equation": "C4", "value": {"numberValue": {"id": 44}}}},
    {"date": {"columnNumber": 5, "value": {"dateValue": {"id": 45}}}}]}},
  {"taskRow": {"id": 5, "taskId": 50, "controls": [
    {"time": {"columnNumber": 1, "optional": false, "value": {"timeValue": {"id": 51}}}},
    {"na": {"columnNumber": 2, "value": {"booleanValue": {"id": 52, "value": true}}}}]}}
])";

TEST(TaskListRows, NamesVariablesAndSolvesFormulasInAnyOrder)
{
    const auto list = rulesTaskList(rulesListJson);
    ASSERT_TRUE(list);
    const auto rows = list->taskRows();
    // The header and the instruction are not task rows, so three of the five entries are left.
    ASSERT_EQ(rows.size(), 3U);
    // A name is the column's letter and the row's number: column 2 gives B, and this first task
    // row is number 3 because the header and the instruction above it count too.
    EXPECT_EQ(rows[0]->controls[1]->variableName, QStringLiteral("B3"));
    EXPECT_EQ(list->variableControls().value(QStringLiteral("B3")), kv::TLDecimal::fromInteger(3));

    // A copy of the list of controls, so that it can be reversed for the second round. The
    // controls themselves are the same in both rounds.
    auto calculated = list->calculatedControls();
    // No formula here comes to -1, so it marks a missing value and keeps it apart from the 0
    // expected of the two controls that name each other.
    const auto valueOf = [](const auto &control) { return control->numberValue().value_or(-1); };
    // The second round lists B4 before A4, which it needs. The results must not change: A4 is 3 *
    // 2 = 6 and B4 is 3 + 6 = 9. Reversing four controls moves index i to 3 - i, hence the paired
    // indexes below. The formula "b3 * 2" also shows that names ignore case.
    for (int order = 0; order < 2; ++order) {
        if (order == 1)
            std::reverse(calculated.begin(), calculated.end());
        kv::TaskListModel::computeCalculatedControls(calculated, list->variableControls());
        EXPECT_EQ(valueOf(calculated[order == 0 ? 0 : 3]), 6); // A4 = B3 * 2
        EXPECT_EQ(valueOf(calculated[order == 0 ? 1 : 2]), 9); // B4 = B3 + A4
        EXPECT_EQ(valueOf(calculated[order == 0 ? 2 : 1]), 0); // C4 and D4 name each other
        EXPECT_EQ(valueOf(calculated[order == 0 ? 3 : 0]), 0);
    }
}

// Halves and digits beyond a double's: the value shown is the one worked out in decimals, not the
// double nearest to it (2.675 as a double is a little less and would show 2.67).
TEST(TaskListRows, ACalculatedValueShowsTheDigitsItWasWorkedOutTo)
{
    // C1 is (2.67 + 2.68) / 2 = 2.675, shown with two decimals as 2.68, and D1 is its negative. E1
    // comes to 26700000000000000001, twenty digits, where a double would lose the final 1. F1
    // comes to zero and gives no precision, so it is shown with four decimals.
    const auto list = rulesTaskList(R"([{"taskRow": {"id": 1, "taskId": 10, "controls": [
      {"number": {"columnNumber": 1, "value": {"numberValue": {"id": 11, "number": 2.67}}}},
      {"number": {"columnNumber": 2, "value": {"numberValue": {"id": 12, "number": 2.68}}}},
      {"calculated": {"columnNumber": 3, "equation": "(a1 + b1) / 2", "precision": 2,
                      "value": {"numberValue": {"id": 13}}}},
      {"calculated": {"columnNumber": 4, "equation": "0 - C1", "precision": 2, "value": {"numberValue": {"id": 14}}}},
      {"calculated": {"columnNumber": 5, "equation": "A1 * 10000000000000000000 + 1", "precision": 1,
                      "value": {"numberValue": {"id": 15}}}},
      {"calculated": {"columnNumber": 6, "equation": "B1 - 2.68", "value": {"numberValue": {"id": 16}}}}]}}])");
    ASSERT_TRUE(list);
    const QLocale before;
    // displayString writes numbers by the default locale, so the expected texts need a fixed one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    kv::TaskListModel::computeCalculatedControlsInTaskList(*list);
    QStringList shown;
    for (const auto &control : list->calculatedControls())
        shown << control->displayString();
    EXPECT_EQ(shown, (QStringList{u"2.68"_s, u"-2.68"_s, u"26700000000000000001.0"_s, u"0.0000"_s}));
    // The literal here is the double nearest to 2.675, so exact equality is right even though the
    // text shown came from the decimal value.
    EXPECT_EQ(list->calculatedControls().front()->numberValue(), 2.675) << "the server takes the nearest double";
    // Nothing is computed again: the text is made from the kept value at each call and follows the
    // locale of that moment.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(list->calculatedControls().front()->displayString(), u"2,68"_s);
    QLocale::setDefault(before);
}

// The calculator's log while a list's formulas are solved.
QStringList &rulesFormulaLog()
{
    // Qt's message handler is a plain function that can hold no state, so the lines are kept in a
    // static that the handler and the test both reach.
    static QStringList lines;
    return lines;
}

void rulesFormulaLogHandler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Only the task lists' own category is collected; other messages are dropped while this
    // handler is installed. The category may be null, and it is compared by its text because two
    // equal literals need not share an address.
    if (context.category && std::string_view(context.category) == "kelvaro.tasklists")
        rulesFormulaLog() << message;
}

// A chain of calculated controls, each the one above plus one, starting from a number in the last column.
// Listed last first, each control is still evaluated once, after the one it uses: no formula fails on the
// way (a failed evaluation writes a log line).
TEST(TaskListRows, AChainOfFormulasInAnyOrderIsSolvedInOnePassFromTheLastColumns)
{
    // Z1 holds 3, U2 is Z1 + 1 = 4, U3 is U2 + 1 = 5, and so on up to U61 = 63.
    constexpr int chain = 60;
    QJsonArray rows;
    // The only typed number. Column 26 makes it Z1, the last column that a single letter can name.
    rows.append(QJsonObject{{u"taskRow"_s,
        QJsonObject{{u"id"_s, 1}, {u"taskId"_s, 10},
            {u"controls"_s,
                QJsonArray{QJsonObject{{u"number"_s,
                    QJsonObject{{u"columnNumber"_s, 26}, {u"optional"_s, false},
                        {u"value"_s,
                            QJsonObject{{u"numberValue"_s, QJsonObject{{u"id"_s, 11}, {u"number"_s, 3}}}}}}}}}}}}});
    // Runs from row 2 to row 61, so there are as many formulas as the chain is long. Column 21
    // gives the letter U. Row 2 reads the number, written in lower case, and each later row reads
    // the one directly above.
    for (int row = 2; row <= chain + 1; ++row) {
        const QString equation = row == 2 ? u"z1 + 1"_s : QStringLiteral("U%1 + 1").arg(row - 1);
        rows.append(QJsonObject{{u"taskRow"_s,
            QJsonObject{{u"id"_s, row}, {u"taskId"_s, row * 10},
                {u"controls"_s,
                    QJsonArray{QJsonObject{{u"calculated"_s,
                        QJsonObject{{u"columnNumber"_s, 21}, {u"equation"_s, equation},
                            {u"value"_s,
                                QJsonObject{{u"numberValue"_s, QJsonObject{{u"id"_s, row * 10 + 1}}}}}}}}}}}}});
    }
    const auto list = kv::TaskListDTO::fromCachedJSON(9, rows);
    ASSERT_TRUE(list);
    auto calculated = list->calculatedControls();
    ASSERT_EQ(calculated.size(), std::size_t(chain));
    // Makes sure that the list comes in row order, with U61 last. Only then does the reversal
    // below give the hardest order, in which each control stands before the one it uses.
    EXPECT_EQ(calculated.back()->variableName, QStringLiteral("U%1").arg(chain + 1));
    std::reverse(calculated.begin(), calculated.end());

    // Cleared, and the handler installed, only around the computation, so that messages from
    // building the list are not taken for failed formulas. The old handler is back before the
    // checks run.
    rulesFormulaLog().clear();
    const QtMessageHandler previous = qInstallMessageHandler(rulesFormulaLogHandler);
    kv::TaskListModel::computeCalculatedControls(calculated, list->variableControls());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(rulesFormulaLog().isEmpty()) << rulesFormulaLog().join(u'\n').toStdString();
    // After the reversal, index 0 is U61 with 3 + 60 - 0 = 63 and index 59 is U2 with 3 + 60 - 59
    // = 4.
    for (std::size_t i = 0; i < calculated.size(); ++i)
        EXPECT_EQ(calculated[i]->numberValue().value_or(-1), 3 + double(chain) - double(i))
            << calculated[i]->variableName.toStdString();
}

TEST(TaskListRows, CompletionCountsRequiredControlsAndTheNotApplicableBox)
{
    const auto list = rulesTaskList(rulesListJson);
    ASSERT_TRUE(list);
    const auto rows = list->taskRows();
    const kv::Instant now = kv::Instant::fromSecondsSince1970(1'720'000'000);

    // Only the two controls marked "optional": false count. The number is filled in and the text
    // is null, so one is completed and one is not. The label and the pH control add to neither
    // count.
    auto first = list->calculateCompletion(*rows[0], true, now);
    EXPECT_EQ(first.status, kv::TaskRowStatus::incomplete);
    EXPECT_EQ(first.completedCount, 1U);
    EXPECT_EQ(first.notCompletedCount, 1U);
    EXPECT_FALSE(rows[0]->completionDate.has_value());

    // The row shares its controls, so setting the text here is seen by the next calculation
    // without building the list again.
    std::static_pointer_cast<kv::older::TaskListTextControlDTO>(rows[0]->controls[3])
        ->setTextValue(QStringLiteral("ok"));
    first = list->calculateCompletion(*rows[0], true, now);
    EXPECT_EQ(first.status, kv::TaskRowStatus::complete);
    // The calculation also writes to the row: once it is complete, the row takes the time that was
    // passed in as its completion date.
    EXPECT_EQ(rows[0]->completionDate, now);

    // This row holds formulas and a date, none marked as required, so it is optional rather than
    // complete, although the date is empty.
    EXPECT_EQ(list->calculateCompletion(*rows[1], true, now).status, kv::TaskRowStatus::optional);

    // The ticked box stands for the whole row: it counts as the one completed control, and the
    // empty required time is no longer counted as missing.
    const auto na = list->calculateCompletion(*rows[2], true, now);
    EXPECT_EQ(na.status, kv::TaskRowStatus::complete);
    EXPECT_EQ(na.completedCount, 1U);
    EXPECT_EQ(na.notCompletedCount, 0U);
    EXPECT_FALSE(rows[2]->completionDate.has_value()) << "nothing on the row changed";
}

TEST(TaskListRows, NavigationSkipsLockedRowsAndPh)
{
    const auto list = rulesTaskList(rulesListJson);
    ASSERT_TRUE(list);
    const auto rows = list->taskRows();
    // Places in the controls array start at 0 and columns at 1, so the number in column 2 is at
    // index 1 and the date in column 5 of the next row is at index 4.
    const auto number = rows[0]->controls[1];
    const auto ph = rows[0]->controls[2];
    const auto text = rows[0]->controls[3];
    const auto date = rows[1]->controls[4];

    // The pH control lies between these two and is passed over in both directions.
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(number, *rows[0]), text);
    EXPECT_EQ(TaskListViewHelper::previousControlFromControl(text, *rows[0]), number);
    // Within one row, a search that starts from a control it never meets finds nothing. The search
    // over the whole list, further down, begins at the first control instead.
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(ph, *rows[0]), nullptr);
    // Given the list instead of a row, the search goes on into the next row and passes over its
    // four calculated controls, which nobody types into.
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(text, *list), date);
    EXPECT_EQ(TaskListViewHelper::previousControlFromControl(date, *list), text);
    // The last row's box is ticked: its time takes no part, so the date is the list's last stop.
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(date, *list), nullptr);
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(rows[2]->controls[0], *rows[2]), nullptr);
    EXPECT_EQ(TaskListViewHelper::nextControlFromControl(rows[2]->controls[0], *list), number)
        << "a control the search never meets starts at the first";
    // The ticked not-applicable box disables the row's other control, which is why the searches
    // above leave it out.
    EXPECT_FALSE(TaskListViewHelper::isControlEnabledInRow(*rows[2]->controls[0], *rows[2]));
    // The row has no label to take a title from, so a fixed text is used.
    EXPECT_EQ(TaskListViewHelper::taskTitleOfRow(*rows[1]), QStringLiteral("Unnamed Task"));
}

TEST(TaskListRows, MarksTakeThePlacesTheirCountGives)
{
    struct Case {
        // No value means no follow-up. Status 2 gives the gray mark, and 0 and 1 both give the red
        // one.
        std::optional<unsigned> followUpStatus;
        bool comments;
        bool photos;
        bool offline;
        // The five places from first to last, with "-" for an empty one. One mark stands in the
        // second place, two take the fourth and fifth, and three or four fill up from the first.
        // Adding a mark can therefore move the others.
        const char *places;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false, "- - - - -"},
        {2, false, false, false, "- follow-up-gray - - -"},
        {std::nullopt, true, false, true, "- - - comment offline"},
        {0, true, true, false, "follow-up-red comment photo - -"},
        {1, true, true, true, "follow-up-red comment photo offline -"},
    };
    for (const Case &c : cases) {
        // Built anew for each case, because marks and counts are stored on the list and would
        // carry over.
        const auto list = rulesTaskList(rulesListJson);
        ASSERT_TRUE(list);
        const auto row = list->taskRows().at(0);
        // The follow-up is found by the task's id, 30 for this row, while the comment and photo
        // counts are keyed by the row's id, 3.
        if (c.followUpStatus)
            list->setFollowUpOfTask(row->taskID, kv::TaskRowFollowUpMark{7, *c.followUpStatus});
        if (c.comments)
            list->rowCommentCounts[row->rowId] = 2;
        if (c.photos)
            list->rowPhotoCounts[row->rowId] = 1;
        row->completedOffline = c.offline;
        // The common parts of the image names are cut off, so that each row of the table can be
        // read at a glance.
        QStringList shown;
        for (const QString &image : TaskListViewHelper::indicatorImagesOfRow(*row, *list))
            shown << (image.isEmpty()
                    ? QStringLiteral("-")
                    : QString(image).remove(QStringLiteral("ios7-icon-")).remove(QStringLiteral("-round-icon")));
        EXPECT_EQ(shown.join(u' ').toStdString(), c.places);
    }
}

TEST(TaskListRows, AColumnIsHeadedByTheLastHeaderAndSubheaderAboveTheRow)
{
    // A header over columns 1 and 2, a subheader over column 2, then a header that names column 1 only.
    const auto list = rulesTaskList(R"([
      {"header": {"id": 1, "heading": "Opening", "labels": [
        {"label": {"columnNumber": 1, "text": "Task"}}, {"label": {"columnNumber": 2, "text": "Reading"}}]}},
      {"taskRow": {"id": 2, "taskId": 20, "controls": [{"label": {"columnNumber": 1, "text": "Fryer"}}]}},
      {"subheader": {"id": 3, "heading": "Cold line", "labels": [{"label": {"columnNumber": 2, "text": "°F"}}]}},
      {"taskRow": {"id": 4, "taskId": 40, "controls": [{"label": {"columnNumber": 1, "text": "Cooler"}}]}},
      {"header": {"id": 5, "heading": "Closing", "labels": [{"label": {"columnNumber": 1, "text": "Check"}}]}},
      {"taskRow": {"id": 6, "taskId": 60, "controls": [{"label": {"columnNumber": 1, "text": "Doors"}}]}}
    ])");
    ASSERT_TRUE(list);
    struct Case {
        // Selects the row whose heading is asked for; only headers and subheaders above that row
        // count.
        std::uint64_t taskID;
        std::int64_t column;
        const char *heading;
    };
    // For task 40, column 2 joins the header's "Reading" and the subheader's "°F" with a slash,
    // while column 1 has only the header's text because the subheader does not name it. Task 20
    // stands above the subheader and so gets "Reading" alone. A column that nothing names gives a
    // single space, not an empty text.
    const Case cases[] = {
        {20, 1, "Task"}, {20, 2, "Reading"}, {20, 3, " "}, {40, 2, "Reading / °F"}, {40, 1, "Task"}, {60, 1, "Check"},
        {60, 2, " "}, // the new header forgets the subheader and names column 1 only
    };
    for (const Case &c : cases)
        EXPECT_EQ(TaskListViewHelper::displayColumnHeaderText(*list, c.taskID, c.column).toStdString(), c.heading)
            << c.taskID << " column " << c.column;
}

// ---------------------------------------------------------------- entries

kv::TaskListsEntryPtr rulesEntry(const char *name, std::optional<double> from, std::optional<double> to)
{
    // A time that is not given is left unset on the entry rather than set to zero, so that a
    // missing start can be told from a very early one.
    auto entry = std::make_shared<kv::older::TaskListsEntryDTO>();
    entry->name = QString::fromUtf8(name);
    if (from)
        entry->dayFromTime = kv::Instant::fromSecondsSince1970(*from);
    if (to)
        entry->dayToTime = kv::Instant::fromSecondsSince1970(*to);
    return entry;
}

TEST(TaskListEntries, SortOverdueFirstThenStartThenName)
{
    // At 1000 only "late" has passed its end, 900, so it comes first although "early" started
    // before it. Then come the start times, 100 before 500. "apple" and "Banana" start together
    // and are ordered by name without regard to case; by character codes the capital B would come
    // first. An entry without a start goes last.
    const kv::Instant now = kv::Instant::fromSecondsSince1970(1000);
    const auto sorted = kv::TaskListModel::sortTaskListEntries(
        {rulesEntry("no start", std::nullopt, std::nullopt), rulesEntry("Banana", 500, 2000),
            rulesEntry("apple", 500, 2000), rulesEntry("late", 600, 900), rulesEntry("early", 100, 3000)},
        now);
    QStringList names;
    for (const auto &entry : sorted)
        names << entry->name.value_or(QString());
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("late"), QStringLiteral("early"), QStringLiteral("apple"), QStringLiteral("Banana"),
            QStringLiteral("no start")}));
    // The first entry is "late", and the same rule that moved it to the front reports it as
    // overdue.
    EXPECT_TRUE(kv::TaskListModel::isOverdueTask(*sorted[0], now));
}

} // namespace
