// The tag flow (line breaking, line height, spacing, a child wider than the line) in C++ and laid out by
// TagLayout, the older flow's line counts, the ready-made tags, and the segmented control's badges.
#include "uicomponents/segmented/segmentedcontrolitem.h"
#include "uicomponents/tags/tag.h"
#include "uicomponents/tags/tagflow.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Checks how tags wrap, first as plain arithmetic on sizes through tagFlow and then in a TagLayout
// shown in a window with the same spacings. Each parameter table keeps an input beside its
// expected result, and the lambda closing the table turns the name field into the test's name.
// Those names must be unique within a table and use just letters, digits and underscores, or
// googletest rejects them at start-up. The ready-made tags, badge rules and segment selection are
// read directly, without a window.
struct FlowCase {
    const char *name;
    QList<QSizeF> children;
    // Without a value there is no line to fill: each child gets a line of its own and the measured
    // width is 0.
    std::optional<double> width;
    QList<QPointF> origins;
    double height;
};

class TagFlowing : public testing::TestWithParam<FlowCase> {};

TEST_P(TagFlowing, PlacesAndMeasuresAlike)
{
    const FlowCase &c = GetParam();
    // The 2 goes between neighbours on a line and the 8 between lines. At width 100, three 40-wide
    // children would end at 40, 82 and 124, so the third moves down to y = 20 + 8 = 28 and the
    // height is 28 + 20 = 48.
    const TagFlow flow = tagFlow(c.children, c.width, 2, 8);
    EXPECT_EQ(flow.origins, c.origins);
    // The measured width is the offered one, not that of the content: lines ending at 82 still
    // report 100.
    EXPECT_EQ(flow.size, QSizeF(c.width.value_or(0), c.height));
}

// A right edge exactly on the width stays, as 49 + 2 + 49 = 100. The tallest child sets the height
// of every line: with heights 10, 30 and 10 the second line starts at 38 and still counts 30,
// giving 68 rather than 48.
INSTANTIATE_TEST_SUITE_P(All, TagFlowing,
    testing::Values(FlowCase{"no_children", {}, 100, {}, 0},
        FlowCase{"third_breaks", {{40, 20}, {40, 20}, {40, 20}}, 100, {{0, 0}, {42, 0}, {0, 28}}, 48},
        FlowCase{"fourth_follows_the_third", {{40, 20}, {40, 20}, {40, 20}, {40, 20}}, 100,
            {{0, 0}, {42, 0}, {0, 28}, {42, 28}}, 48},
        FlowCase{"right_edge_on_the_width_stays", {{49, 20}, {49, 20}}, 100, {{0, 0}, {51, 0}}, 20},
        FlowCase{"lines_as_tall_as_the_tallest", {{40, 10}, {40, 30}, {40, 10}}, 100, {{0, 0}, {42, 0}, {0, 38}}, 68},
        FlowCase{"wider_than_the_line_keeps_the_first_line", {{150, 20}, {40, 20}}, 100, {{0, 0}, {0, 28}}, 48},
        FlowCase{"no_width_one_per_line", {{40, 20}, {40, 20}}, std::nullopt, {{0, 0}, {0, 28}}, 48}),
    [](const auto &info) { return std::string(info.param.name); });

struct RowsCase {
    const char *name;
    QList<double> textWidths;
    QList<int> counts;
};

class OlderTagRows : public testing::TestWithParam<RowsCase> {};

TEST_P(OlderTagRows, CountTagsPerLine)
{
    const RowsCase &c = GetParam();
    // Each text is charged more than its own width, or 30 and 40 would share a line of 100. By the
    // case names the extra is 20, so they count as 50 and 60, too much together, while 50 and 40
    // fit.
    EXPECT_EQ(tagCountsByRow(c.textWidths, 8, 4, 100), c.counts);
}

INSTANTIATE_TEST_SUITE_P(All, OlderTagRows,
    testing::Values(RowsCase{"fifty_and_sixty_do_not_share", {30, 40}, {1, 1}},
        RowsCase{"fifty_and_forty_share", {30, 20}, {2}}, RowsCase{"too_wide_gets_its_own_line", {120, 10, 10}, {1, 2}},
        RowsCase{"none", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TagLayoutItem, FlowsItsChildrenAtTheirOwnSize)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    auto window = test::loadWindow(engine, "Kelvaro.UIComponents", {390, 300}, R"(
        TagLayout {
            objectName: "flow"; width: 100; horizaontalSpacing: 2; verticalSpacing: 8
            Rectangle { implicitWidth: 150; implicitHeight: 20 }
            Rectangle { objectName: "second"; implicitWidth: 40; implicitHeight: 20 }
            Rectangle { objectName: "third"; implicitWidth: 40; implicitHeight: 20 }
        }
        TagLayout {
            y: 100; width: 100; horizaontalSpacing: 2; verticalSpacing: 8
            Repeater { model: 2; Rectangle { objectName: "made_" + index; implicitWidth: 40; implicitHeight: 20
                                             required property int index } }
        })");
    ASSERT_TRUE(window);
    QQuickItem *flow = test::findItem(window.get(), u"flow"_s);
    ASSERT_TRUE(flow);
    // The layout does its work while events are processed, so positions are read only after a
    // height has appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->implicitHeight() > 0; }));
    EXPECT_EQ(flow->implicitHeight(), 48);
    // The 150-wide child fills the first line alone, so the other two share the second at x = 0
    // and x = 40 + 2.
    EXPECT_EQ(test::findItem(window.get(), u"third"_s)->position(), QPointF(42, 28));
    // The Repeater making tags takes no place among them.
    EXPECT_EQ(test::findItem(window.get(), u"made_0"_s)->position(), QPointF(0, 0));
    EXPECT_EQ(test::findItem(window.get(), u"made_1"_s)->position(), QPointF(42, 0));
    flow->setWidth(300);
    // At 300 all three fit, ending at 150, 192 and 234, so the height must shrink back to one
    // line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->implicitHeight() == 20; }));
    EXPECT_EQ(test::findItem(window.get(), u"second"_s)->position(), QPointF(152, 0));
    test::closeWindow(window);
}

TEST(ReadyMadeTags, CarryTheirTextsAndColours)
{
    EXPECT_EQ(Tag::followupTag().name, u"Follow-Up"_s);
    EXPECT_EQ(Tag::followupTag().foregroundColor, QColor(Qt::white));
    EXPECT_EQ(Tag::notStartedTag().backgroundColor.name(), u"#fad8a5"_s);
    EXPECT_EQ(Tag::notStartedTag().foregroundColor.name(), u"#222222"_s);
    EXPECT_EQ(Tag::attachmentsTag().backgroundColor, Tag::commentsTag().backgroundColor);
    // Comparing addresses shows that both calls return the same object, which equal values would
    // not prove.
    EXPECT_EQ(&Tag::highTag(), &Tag::highTag()) << "made once";
}

struct BadgeCase {
    const char *name;
    int value;
    bool shown;
    double padding;
    bool circle;
};

class Badge : public testing::TestWithParam<BadgeCase> {};

TEST_P(Badge, IsDrawnByItsCount)
{
    const BadgeCase &c = GetParam();
    EXPECT_EQ(BadgeStyle::shown(c.value), c.shown);
    // For a hidden badge the padding and circle fields of the case are mere filler, so they are
    // not compared.
    if (!c.shown)
        return;
    EXPECT_EQ(BadgeStyle::padding(c.value), c.padding);
    EXPECT_EQ(BadgeStyle::isCircle(c.value), c.circle);
}

// The cases sit on the edges: 0 is hidden and 1 shown, and 99 is still a circle while 100 is not.
INSTANTIATE_TEST_SUITE_P(All, Badge,
    testing::Values(BadgeCase{"zero_hidden", 0, false, 0, false}, BadgeCase{"negative_hidden", -3, false, 0, false},
        BadgeCase{"one_circle_wide_padding", 1, true, 6, true},
        BadgeCase{"ten_circle_narrow_padding", 10, true, 2, true},
        BadgeCase{"ninety_nine_still_a_circle", 99, true, 2, true}, BadgeCase{"hundred_capsule", 100, true, 2, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SegmentedItem, IsSelectedByItsValueOnly)
{
    SegmentedControlItem working;
    working.setAsociatedId(1);
    working.setTitle(u"Working"_s);
    SegmentedControlItem alsoOne;
    alsoOne.setAsociatedId(1);
    alsoOne.setTitle(u"Other title"_s);
    EXPECT_TRUE(working.isSelectedBy(1));
    EXPECT_TRUE(alsoOne.isSelectedBy(1)) << "two segments of one value are both raised";
    EXPECT_FALSE(working.isSelectedBy(2));
}

} // namespace
} // namespace kv
