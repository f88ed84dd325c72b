// The tablet grid's geometry: column widths from the list's percentages, and row heights from the
// texts of wrapped labels, temperature ranges, headings and column labels, measured once per row.

#include "models/jsonvalue.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrows.h"
#include "modules/tasklists/tasklistdto.h"
#include "modules/tasklists/tasklistgridlayout.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {

using kv::TaskListGridLayout;

// Builds the rows of a JSON array and hands back only the first. It gives null when no row comes
// of it, so each test asserts on its rows before dereferencing them.
std::shared_ptr<kv::older::TaskListRowDTO> gridRow(const char *json)
{
    const auto rows = kv::older::TaskListRowDTO::buildTaskListRowsWithArray(
        kv::older::JSONValue::fromJSON(QByteArray(json)).toArray(), 9);
    return rows.empty() ? nullptr : rows.front();
}

// Widths are shares of what is left after a fixed part of the full width, and a share that the
// percentages leave over becomes one more column at the end.
TEST(TaskListGridColumns, SpreadTheWidthLeftOfTheRowsOwnPartsByPercentage)
{
    struct Case {
        std::vector<int> percentages;
        double fullWidth;
        std::vector<double> widths;
    };
    // The fixed part is 86: of 1000, 914 remain and 25 % is 228.5. Of 700, 614 remain, so 30 % is
    // 184.2 and the unclaimed 40 % makes a third column of 245.6. Without percentages the whole
    // 414 of 500 is one column. Of 186, 100 remain, and 60 and 50 overrun it by 10.
    const Case cases[]{
        {{25, 25, 25, 25}, 1000, {228.5, 228.5, 228.5, 228.5}}, {{30, 30}, 700, {184.2, 184.2, 245.6}},
        {{}, 500, {414}}, {{60, 50}, 186, {60, 50}}, // more than 100 %: no remainder, not scaled down
    };
    for (const Case &c : cases) {
        const auto widths = TaskListGridLayout::columnWidths(c.percentages, c.fullWidth);
        // Must end the test on a mismatch, because the loop below indexes both vectors by the size
        // of one.
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << "column " << i;
    }
}

// Text height depends on the fonts at hand, so a growing row is compared with a floor or with
// another row; exact heights are expected only where a floor or a cap decides.
TEST(TaskListGridHeights, GrowWithTheirTextsAndKeepTheirFloors)
{
    const auto fonts = TaskListGridLayout::defaultFonts();
    const std::vector<double> widths{120, 200, 200};
    const auto plain = gridRow(R"([{"taskRow": {"id": 1, "taskId": 10, "controls": [
        {"label": {"columnNumber": 1, "text": "Short"}}]}}])");
    const auto bare = gridRow(R"([{"taskRow": {"id": 2, "taskId": 11, "controls": []}}])");
    const auto wrapped = gridRow(R"([{"taskRow": {"id": 3, "taskId": 12, "controls": [
        {"label": {"columnNumber": 1, "wrap": true, "text": "A long task label that wraps over several lines of the narrow first column of the grid"}}]}}])");
    const auto temperature = gridRow(R"([{"taskRow": {"id": 4, "taskId": 13, "controls": [
        {"temperature": {"columnNumber": 2, "scale": "F", "min": 33, "max": 41, "qualityMin": 35, "qualityMax": 38,
         "temperature": {"temperatureValue": {"id": 5}}}}]}}])");
    ASSERT_TRUE(plain && bare && wrapped && temperature);
    EXPECT_EQ(TaskListGridLayout::rowHeight(*plain, widths, 600, fonts), 52) << "an unwrapped label";
    EXPECT_EQ(TaskListGridLayout::rowHeight(*bare, widths, 600, fonts), 52) << "no controls";
    const double wrappedHeight = TaskListGridLayout::rowHeight(*wrapped, widths, 600, fonts);
    EXPECT_GT(wrappedHeight, 52);
    EXPECT_GT(wrappedHeight, TaskListGridLayout::rowHeight(*wrapped, {400, 200}, 600, fonts))
        << "a wider column wraps less";
    // Two range lines over the cell's value.
    EXPECT_GT(TaskListGridLayout::rowHeight(*temperature, widths, 600, fonts), 54 + 20);

    // Column 9 lies beyond the three widths given, so its label has no width to be measured in and
    // must be passed over.
    const auto header = gridRow(R"([{"header": {"id": 6, "heading": "Coolers", "labels": [
        {"label": {"columnNumber": 1, "text": "Task"}}, {"label": {"columnNumber": 9, "text": "No such column"}}]}}])");
    // The label's text is only a placeholder; it is replaced below, before the row is measured.
    const auto longLabels = gridRow(R"([{"header": {"id": 7, "labels": [
        {"label": {"columnNumber": 1, "text": "%1"}}]}}])");
    ASSERT_TRUE(header && longLabels);
    const double headerHeight = TaskListGridLayout::rowHeight(*header, widths, 600, fonts);
    EXPECT_GE(headerHeight, 23 + 23);
    EXPECT_LT(headerHeight, 100) << "a label of a column the list lacks adds nothing";
    // The rows come back as their base type, and the labels belong to the header type alone. The
    // cast gives null for another kind of row, hence the assertion before the text is written.
    auto *capped = dynamic_cast<kv::older::TaskListHeaderRowDTO *>(longLabels.get());
    ASSERT_TRUE(capped && !capped->labels.empty());
    capped->labels.front()->text = QStringLiteral("word ").repeated(400);
    // 2000 characters in a column 120 wide would run far past the cap: the labels stop at 320, and
    // the heading's 23 is counted even though this header has no heading.
    EXPECT_EQ(TaskListGridLayout::rowHeight(*capped, widths, 600, fonts), 23 + 320) << "no heading, labels capped";
}

// Heights are kept by row id, so whoever changes a row has to invalidate that id, while a new
// width drops them all.
TEST(TaskListGridHeights, AreMeasuredOncePerRowUntilTheWidthChanges)
{
    TaskListGridLayout grid;
    grid.setGeometry({30, 30}, 700);
    const auto wrapped = gridRow(R"([{"taskRow": {"id": 3, "taskId": 12, "controls": [
        {"label": {"columnNumber": 1, "wrap": true, "text": "A long task label that wraps over several lines"}}]}}])");
    ASSERT_TRUE(wrapped);
    const double first = grid.heightOf(*wrapped);
    EXPECT_EQ(grid.cachedCount(), 1u);
    // The cache answers even when the row's text changed, until that row is invalidated.
    std::static_pointer_cast<kv::older::TaskListTaskRowDTO>(wrapped)->controls.clear();
    // An emptied row would measure 52; getting the first height again shows that nothing was
    // measured.
    EXPECT_EQ(grid.heightOf(*wrapped), first);
    // The 3 is the row's own id from the JSON, not its position or its task id 12.
    grid.invalidate(3);
    EXPECT_EQ(grid.heightOf(*wrapped), 52);
    grid.setGeometry({30, 30}, 700);
    EXPECT_EQ(grid.cachedCount(), 1u) << "the same geometry keeps the heights";
    grid.setGeometry({30, 30}, 900);
    EXPECT_EQ(grid.cachedCount(), 0u);
}

// The list's own count and shares win; without them the count comes from the controls and the
// shares stay empty.
TEST(TaskListGridColumns, ComeFromTheListOrFromItsControls)
{
    struct Case {
        const char *json;
        int columnCount;
        std::vector<int> widths;
    };
    const char *rows = R"("rows": [{"taskRow": {"id": 1, "taskId": 2, "controls": [
        {"label": {"columnNumber": 1, "text": "Task"}}, {"text": {"columnNumber": 4}}]}}])";
    const std::string given = std::string(R"({"columnCount": 5, "columnWidths": [40, 30, 10], )") + rows + "}";
    // Shares outside 0-100 and texts are no shares; a count beyond the 26 named columns is capped.
    const std::string bad
        = std::string(R"({"columnCount": 900, "columnWidths": [40, -5, 130, "x", 20], )") + rows + "}";
    // With no count given, the control in column 4 makes it four columns, though the row has only
    // two controls.
    const std::string derived = std::string("{") + rows + "}";
    // The cases hold bare pointers into the strings above, which therefore have to be named
    // variables that outlive the loop.
    const Case cases[]{{given.c_str(), 5, {40, 30, 10}}, {bad.c_str(), 26, {40, 20}}, {derived.c_str(), 4, {}}};
    for (const Case &c : cases) {
        const auto list = kv::TaskListDTO::fromCachedJSON(7, QJsonDocument::fromJson(c.json).object());
        ASSERT_TRUE(list) << c.json;
        EXPECT_EQ(list->columnCount, c.columnCount) << c.json;
        EXPECT_EQ(list->columnWidths, c.widths) << c.json;
    }
}

} // namespace
