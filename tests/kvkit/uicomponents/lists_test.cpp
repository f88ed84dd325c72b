// The chooser's rows over its model (single choice, the mark on the entry equal to the selection, the row
// to scroll to) and the facts list of the cards.
#include "kittestmodels.h"

#include "uicomponents/lists/chooserlistmodel.h"
#include "uicomponents/lists/listviewmodel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

const ChooserItem dock{7310, u"Dock Road"_s};
const ChooserItem main_{412, u"Main Street"_s};
const ChooserItem harbour{55, u"Harbour"_s};

// Collects the marks in row order, so one comparison checks the whole list: with the second of
// three rows selected it gives {false, true, false}, which also catches a second mark left behind.
QList<bool> marks(const ChooserListModel &rows)
{
    QList<bool> marked;
    for (int row = 0; row < rows.rowCount(); ++row)
        marked << rows.data(rows.index(row), ChooserListModel::IsSelectedRole).toBool();
    return marked;
}

// One selection and what the rows make of it; scrollRow is -1 when there is no row to scroll to.
struct MarkCase {
    const char *name;
    std::optional<ChooserItem> selected;
    QList<bool> marked;
    int scrollRow;
};

class ChooserMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(ChooserMarks, FollowTheSelectionByEquality)
{
    const MarkCase &c = GetParam();
    test::RecordingChooserModel model;
    model.choices = {dock, main_, harbour};
    model.selected = c.selected;
    ChooserListModel rows;
    // In Fatal mode a broken item model rule, such as rows changing without their begin and end
    // signals, aborts the run. Declared last, the tester is destroyed before the rows it watches,
    // and the rows before their model.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setViewModel(&model);
    EXPECT_EQ(marks(rows), c.marked);
    EXPECT_EQ(rows.scrollTargetRow(), c.scrollRow);
}

// The third case separates the two lookups: 412 with the name "Main St." is not equal to 412 "Main
// Street", so no row is marked, yet the scroll target is row 1, which the shared id finds.
INSTANTIATE_TEST_SUITE_P(All, ChooserMarks,
    testing::Values(MarkCase{"none_selected", std::nullopt, {false, false, false}, -1},
        MarkCase{"second_selected", main_, {false, true, false}, 1},
        MarkCase{
            "same_id_other_name_marks_nothing_but_scrolls", ChooserItem{412, u"Main St."_s}, {false, false, false}, 1},
        MarkCase{"not_among_choices", ChooserItem{9, u"Elsewhere"_s}, {false, false, false}, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChooserRows, ATapMovesTheSingleChoiceAndNeverClearsIt)
{
    test::RecordingChooserModel model;
    model.choices = {dock, main_, harbour};
    model.selected = dock;
    ChooserListModel rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setViewModel(&model);

    rows.select(2);
    EXPECT_EQ(model.selected, harbour);
    EXPECT_EQ(marks(rows), (QList<bool>{false, false, true}));
    // A second tap on the same row still reaches the model's setter, hence the two equal entries
    // in calls; row 7 lies outside the three rows and adds none.
    rows.select(2);
    EXPECT_EQ(model.selected, harbour) << "tapping the selected row keeps it";
    rows.select(7);
    EXPECT_EQ(model.selected, harbour) << "no row, no change";
    EXPECT_EQ(model.calls, (QStringList{u"select Harbour"_s, u"select Harbour"_s}));

    // A model that does not announce its change still sees the mark follow the tap.
    model.announces = false;
    // With no changed() from the model, the new mark has to come from select() itself.
    rows.select(0);
    EXPECT_EQ(marks(rows), (QList<bool>{true, false, false}));

    // New entries from the model replace the rows.
    model.choices = {main_};
    // Assigning the choices field announces nothing, so the test emits for the model. The
    // selection is still Dock Road, which is no longer among the entries, so the one remaining row
    // is unmarked.
    Q_EMIT model.changed();
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(marks(rows), (QList<bool>{false}));
}

TEST(ListViewModel, GivesEachFactItsIcon)
{
    ListViewModel facts({{u"Position"_s, u"Cashier"_s, Image::KVSymbol::personOutline},
        {u"Note"_s, u"Bring the keys"_s, Image::KVSymbol::stickyNote}});
    QAbstractItemModelTester tester(&facts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(facts.rowCount(), 2);
    EXPECT_EQ(facts.data(facts.index(1), ListViewModel::DescriptionRole).toString(), u"Bring the keys"_s);
    EXPECT_EQ(
        facts.data(facts.index(0), ListViewModel::SymbolRole).toUrl(), Image::url(Image::KVSymbol::personOutline));
    // Emptying the list under the tester also checks that the change is signalled the way item
    // views need it.
    facts.setItems({});
    EXPECT_EQ(facts.rowCount(), 0);
}

} // namespace
} // namespace kv
