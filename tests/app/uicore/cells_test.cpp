// The task-list accessory bar's layout and presses, the popover menu's picks, and the comment row.
#include "uicore/cells/kvcommentcellmodel.h"
#include "uicore/cells/kvtasklistcontrolaccessoryview.h"
#include "uicore/cells/popovermenucontroller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Item = KVTaskListControlAccessoryView::Item;
using Button = KVTaskListControlAccessoryView::Button;

// One row of the layout table. The two switches go in; `items` is the whole expected order from
// the first button to the last, spaces included, and `done` is also the expected modalInPopover
// value. `name` ends up in the test's name, so it may hold only letters, digits and underscores.
struct AccessoryBarCase {
    const char *name;
    bool clear;
    bool done;
    QList<Item> items;
};

class AccessoryBar : public testing::TestWithParam<AccessoryBarCase> {};

TEST_P(AccessoryBar, LaysOutItsButtons)
{
    KVTaskListControlAccessoryView bar;
    bar.setHasClearButton(GetParam().clear);
    bar.setHasDoneButton(GetParam().done);
    // Comparing whole lists also catches a space too many or too few: with both buttons on there
    // are seven entries, and the second FixedSpace appears only then.
    EXPECT_EQ(bar.items(), GetParam().items);
    // Only Done makes the bar modal; the "clear_only" row expects false.
    EXPECT_EQ(bar.modalInPopover(), GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(Table, AccessoryBar,
    testing::Values(AccessoryBarCase{"neither", false, false,
                        {Item::PreviousButton, Item::FixedSpace, Item::NextButton, Item::FlexibleSpace}},
        AccessoryBarCase{"done_only", false, true,
            {Item::PreviousButton, Item::FixedSpace, Item::NextButton, Item::FlexibleSpace, Item::DoneButton}},
        AccessoryBarCase{"clear_only", true, false,
            {Item::PreviousButton, Item::FixedSpace, Item::NextButton, Item::FlexibleSpace, Item::ClearButton}},
        AccessoryBarCase{"both", true, true,
            {Item::PreviousButton, Item::FixedSpace, Item::NextButton, Item::FlexibleSpace, Item::ClearButton,
                Item::FixedSpace, Item::DoneButton}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AccessoryBarPresses, ReportTheTagOfAnEnabledButton)
{
    KVTaskListControlAccessoryView bar;
    QSignalSpy pressed(&bar, &KVTaskListControlAccessoryView::hasPressedButton);
    bar.setPrevButtonEnabled(false);
    EXPECT_FALSE(bar.prevButtonEnabled());
    // Three presses but two signals: the switched-off Previous must stay silent, while Next and
    // Done report without having been switched on here.
    bar.buttonPressed(Button::Previous);
    bar.buttonPressed(Button::Next);
    bar.buttonPressed(Button::Done);
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(0).at(0).value<Button>(), Button::Next);
    // The tag is checked as a number too, so reordering the enum fails here even if the names
    // still match.
    EXPECT_EQ(static_cast<int>(pressed.at(1).at(0).value<Button>()), 3);
}

TEST(PopoverMenu, ATapReportsTitleFirstThenRow)
{
    PopoverMenuController menu;
    QStringList calls;
    menu.configureMenuItems({u"Reply"_s, u"ReplyAll"_s, u"Forward"_s},
        [&](PopoverMenuController *, int row) { calls.append(u"row "_s + QString::number(row)); });
    // This block is set after the row block yet runs before it, so the order of the calls does not
    // depend on the order of registration.
    menu.setSelectedTitle(
        [&](PopoverMenuController *, int row, const QString &title) { calls.append(title + QString::number(row)); });
    menu.select(2);
    // Rows run from 0 to 2 here, so 3 is the first one past the end. Neither this nor -1 may reach
    // a block.
    menu.select(3); // outside the list
    menu.select(-1);
    EXPECT_EQ(calls, (QStringList{u"Forward2"_s, u"row 2"_s}));
}

TEST(PopoverMenu, AOneEntryMenuPicksItselfThroughTheRowBlockOnly)
{
    QStringList calls;
    PopoverMenuController single;
    single.configureDataSource(
        {u"Time Off"_s}, [&](PopoverMenuController *, int, const QString &title) { calls.append(title); });
    // The begin and end pair plays the menu coming on screen, which is the moment a one-entry menu
    // may pick by itself.
    single.beginAppearanceTransition(true);
    single.endAppearanceTransition();
    EXPECT_TRUE(calls.isEmpty()) << "only the row block picks by itself";

    // The same menu appears a second time, now with a row block. The result must be exactly "0": a
    // call of the title block would have added "Time Off".
    single.setSelectionBlock([&](PopoverMenuController *, int row) { calls.append(QString::number(row)); });
    single.beginAppearanceTransition(true);
    single.endAppearanceTransition();
    EXPECT_EQ(calls, QStringList{u"0"_s});

    PopoverMenuController empty;
    empty.configureMenuItems({}, [&](PopoverMenuController *, int) { calls.append(u"empty"_s); });
    empty.beginAppearanceTransition(true);
    empty.endAppearanceTransition();
    empty.select(0);
    // The one entry is the "0" from before. An empty menu neither picks on appearing nor accepts
    // row 0.
    EXPECT_EQ(calls.size(), 1);
}

TEST(CommentCell, NamesTheWriterAndRestoresTheNameColourOnReuse)
{
    // The lookup knows only id 7, so a result of "Dana Moss" or "NoName" shows that the name came
    // from the id.
    KVCommentCellModel cell([](std::int64_t id) { return id == 7 ? u"Dana Moss"_s : u"NoName"_s; });
    cell.configureCellWithComment(std::nullopt);
    EXPECT_EQ(cell.commenterName(), u"NoneListed"_s);
    // The very light grey of the older screens' empty rows, lighter than the list's light texts.
    EXPECT_EQ(cell.nameColor(), QColor::fromRgbF(0.8f, 0.8f, 0.8f));
    EXPECT_TRUE(cell.commentBody().isEmpty());
    EXPECT_TRUE(cell.commentDate().isEmpty());

    // The cell that just showed the empty state is filled again, as a list does when it reuses
    // rows; the grey must not stay behind.
    cell.configureCellWithComment(CellComment{u"Dee"_s, u"Dana Moss"_s, 7, u"Shelf done"_s, u"Mar 2, 9:15 AM"_s});
    EXPECT_EQ(cell.commenterName(), u"Dee"_s) << "the nick name first";
    EXPECT_EQ(cell.commentBody(), u"Shelf done"_s);
    EXPECT_EQ(cell.commentDate(), u"Mar 2, 9:15 AM"_s);
    EXPECT_EQ(cell.nameColor(), KVCommentCellModel::defaultNameColor()) << "the empty state's colour is gone";

    // The names are tried in order: nick name, owner name, then the lookup by id. Id 7 would give
    // "Dana Moss", so "Owner" shows that the comment's own name wins.
    EXPECT_EQ(cell.ownerNameFromComment(CellComment{std::nullopt, u"Owner"_s, 7, {}, {}}), u"Owner"_s);
    EXPECT_EQ(cell.ownerNameFromComment(CellComment{std::nullopt, std::nullopt, 7, {}, {}}), u"Dana Moss"_s);
    EXPECT_EQ(cell.ownerNameFromComment(CellComment{std::nullopt, std::nullopt, 8, {}, {}}), u"NoName"_s);
}

} // namespace
} // namespace kv
