// The count badges (text, size, placement, redraws; the bar button's label and bounce), the input
// controls' heights, toggling and date bounds, the refresh control's pull, with a picture of the badges.
#include "uicore/badges/badgebarbuttonitem.h"
#include "uicore/badges/kvbadgeview.h"
#include "uicore/inputs/kvdatepickerinputcontrol.h"
#include "uicore/inputs/kvinputcontrol.h"
#include "uicore/inputs/kvsegmentedcontrol.h"
#include "uicore/refresh/kvrefreshcontrol.h"

#include "uicomponents/pickers/datewheelmodel.h"
#include "uicomponents/pickers/pickersheetmodel.h"

#include "foundation/clock.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QAccessible>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <numbers>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The comparison is strict: a count equal to the maximum still reads as itself, and the plus form
// starts one above it. So 99 against 99 stays "99", while 10001 against 10000 gives "10000+". The
// number before the plus is the maximum, not the count.
TEST(BadgeText, CountsAboveTheMaximumReadAsTheMaximumPlus)
{
    EXPECT_EQ(KVBadgeView::badgeText(150, 99), u"99+"_s);
    EXPECT_EQ(KVBadgeView::badgeText(99, 99), u"99"_s);
    EXPECT_EQ(KVBadgeView::badgeText(0, 10000), u"0"_s);
    EXPECT_EQ(KVBadgeView::badgeText(10001, 10000), u"10000+"_s);
}

// One row of the fixed placement table. The position is the plain integer that the badge takes,
// and an empty centre means that the function has no fixed point to offer for that position.
struct PlacementCase {
    // Becomes the suffix of the generated test's name, so it has to be unique in its table and
    // made of letters, digits and underscores.
    const char *name;
    int position;
    std::optional<QPointF> centre;
};

// Carries no state of its own; it exists so that the table below can feed the parameterised test.
// The plain test of the automatic placement shares its suite name, which is why both appear under
// one heading in the results.
class BadgePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(BadgePlacement, CentresOnTheHost)
{
    // Host 100 x 40, minimum diameter 15, offsets (3, -2).
    EXPECT_EQ(KVBadgeView::placementCentre(GetParam().position, {100, 40}, 15, 3, -2), GetParam().centre);
}

// With the host and offsets above, the left middle is (0 + 3, 20 - 2) = (3, 18) and the bottom
// right is (100 + 3, 40 - 2) = (103, 38). Position 1 is the exception: its x is 100 + 15 = 115,
// the host's width plus the minimum diameter, and the horizontal offset of 3 plays no part.
// Position 6 is left to the automatic choice, and a number outside the known ones, such as 9,
// yields no centre either.
INSTANTIATE_TEST_SUITE_P(Table, BadgePlacement,
    testing::Values(PlacementCase{"left_middle", 0, QPointF(3, 18)},
        PlacementCase{"right_by_the_diameter_not_the_offset", 1, QPointF(115, 18)},
        PlacementCase{"top_left", 2, QPointF(3, -2)}, PlacementCase{"top_right", 3, QPointF(103, -2)},
        PlacementCase{"bottom_left", 4, QPointF(3, 38)}, PlacementCase{"bottom_right", 5, QPointF(103, 38)},
        PlacementCase{"automatic_is_not_fixed", 6, std::nullopt}, PlacementCase{"unknown_stays", 9, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The results are the same position numbers as in the table above: 5 bottom right, 4 bottom left,
// 3 top right, 2 top left. Each vertical situation is tried with a host that has room to its right
// and one that has not, so all four corners come up once.
TEST(BadgePlacement, AutomaticPicksTheSideWithRoom)
{
    // The right edge decides the side: 10 + 80 = 90 fits in the width of 390, while 380 + 80 = 460
    // passes it. The height of 844 matters for the last two calls, whose point at -900 lies
    // farther out than that.
    const QSizeF screen(390, 844);
    const QSizeF badge(20, 16);
    // A host near the left: the point lands inside the screen, so bottom-right.
    EXPECT_EQ(KVBadgeView::automaticPlacement({10, 100, 80, 30}, {10, 100}, badge, screen), 5);
    // A host whose right edge (in its own coordinates) passes the screen width: the left side.
    EXPECT_EQ(KVBadgeView::automaticPlacement({380, 100, 80, 30}, {0, 100}, badge, screen), 4);
    // Its point above the host lies below the screen's height only for a host far up: top-right otherwise.
    EXPECT_EQ(KVBadgeView::automaticPlacement({10, 0, 80, 30}, {10, -900}, badge, screen), 3);
    // Same vertical inputs as the call before, with the right edge at 460 again, so only the side
    // changes and the answer goes from top right to top left.
    EXPECT_EQ(KVBadgeView::automaticPlacement({380, 0, 80, 30}, {0, -900}, badge, screen), 2);
}

// Walks one badge through its states in order: undrawn, a small count, the same count again, a
// count above the maximum, then zero with and without permission to show. Each step relies on what
// the previous one left behind.
TEST(BadgeView, SizesRedrawsAndZero)
{
    // Declared before the badge so that it outlives it: locals are destroyed in reverse order, and
    // the badge holds on to its host for as long as it lives.
    QQuickItem host;
    host.setSize({120, 40});
    KVBadgeView badge(&host);
    badge.setBadgePosition(3);
    EXPECT_FALSE(badge.isDrawn());
    // An undrawn badge has no size at all, rather than merely being invisible, so nothing of it
    // takes up room on the host.
    EXPECT_EQ(badge.size(), QSizeF(0, 0));

    badge.setBadgeValue(7);
    EXPECT_GE(badge.height(), 15) << "at least the minimum diameter";
    EXPECT_GE(badge.width(), badge.height()) << "never narrower than high";
    // Position 3 puts the centre on the host's top right corner, here (120, 0) since no offset was
    // set. The centre is computed from the badge's own size, so the check holds whatever width the
    // font gives the text.
    EXPECT_DOUBLE_EQ(badge.x() + badge.width() / 2, 120);
    EXPECT_DOUBLE_EQ(badge.y() + badge.height() / 2, 0);
    // Taken as a starting point instead of expecting a fixed number, because setting up the badge
    // may already have drawn it more than once.
    const int redraws = badge.redrawCount();
    badge.setBadgeValue(7);
    EXPECT_EQ(badge.redrawCount(), redraws) << "the same count does not redraw";

    badge.setBadgeValue(12345);
    // No maximum was set in this test, so this also pins the default one at 10000.
    EXPECT_EQ(badge.text(), u"10000+"_s);
    EXPECT_GT(badge.width(), badge.height()) << "long text widens the badge";

    // Zero hides the badge by default even though it was showing a count a moment ago, and its
    // size has to collapse with it.
    badge.setBadgeValue(0);
    EXPECT_FALSE(badge.isDrawn());
    EXPECT_EQ(badge.size(), QSizeF(0, 0));
    // The count is not set again here, so changing the flag must by itself lay out and draw the
    // zero; the reverse change below must likewise collapse the badge at once.
    badge.setDisplayIfZero(true);
    EXPECT_TRUE(badge.isDrawn());
    EXPECT_EQ(badge.text(), u"0"_s);
    EXPECT_GE(badge.height(), 15);
    badge.setDisplayIfZero(false);
    EXPECT_EQ(badge.size(), QSizeF(0, 0));
}

// One value for the bar button's badge and what should come of it. The text is what the label
// shows, and it is empty where the badge is not shown.
struct BarCase {
    const char *name;
    QString value;
    // Whether a value of "0" takes the badge away. It has no say over an empty value, which hides
    // the badge either way.
    bool hideAtZero;
    bool shown;
    QString text;
};

// Empty fixture that ties the table to its test; the separate test of the bounce shares its suite
// name.
class BarBadge : public testing::TestWithParam<BarCase> {};

TEST_P(BarBadge, ShowsAtMostTwoCharacters)
{
    const BarCase &c = GetParam();
    BadgeBarButtonItem item;
    item.setShouldHideBadgeAtZero(c.hideAtZero);
    // A badge is put up first, so the hiding rows prove that a shown badge goes away and not just
    // that none was ever made. The flag is set before either value, so it already holds when the
    // row's value arrives.
    item.setBadgeValue(u"3"_s);
    item.setBadgeValue(c.value);
    EXPECT_EQ(item.hasBadge(), c.shown);
    EXPECT_EQ(item.shownText(), c.text);
}

// Two characters are the most a value may have before the label changes to "99+": "42" is shown as
// it is, and both "100" and "1000" become "99+". The last row leaves hiding at zero off and still
// expects no badge, which separates an empty value from a zero.
INSTANTIATE_TEST_SUITE_P(Table, BarBadge,
    testing::Values(BarCase{"five", u"5"_s, true, true, u"5"_s}, BarCase{"two_digits", u"42"_s, true, true, u"42"_s},
        BarCase{"hundred", u"100"_s, true, true, u"99+"_s}, BarCase{"thousand", u"1000"_s, true, true, u"99+"_s},
        BarCase{"zero_shrinks_away", u"0"_s, true, false, QString()},
        BarCase{"zero_kept_when_asked", u"0"_s, false, true, u"0"_s},
        BarCase{"empty_shrinks_away", QString(), false, false, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BarBadge, BouncesOnlyWhenAShownValueChanges)
{
    BadgeBarButtonItem item;
    // Connected before any value is set, so that a bounce wrongly given to the first value would
    // be counted too.
    QSignalSpy bounces(&item, &BadgeBarButtonItem::bounced);
    item.setBadgeValue(u"5"_s);
    EXPECT_EQ(bounces.size(), 0) << "the first value appears without the bounce";
    item.setBadgeValue(u"6"_s);
    EXPECT_EQ(bounces.size(), 1);
    item.setBadgeValue(u"6"_s);
    EXPECT_EQ(bounces.size(), 1) << "the same value again";
    // With animation off a changed value still replaces the old one but sends no bounce, so the
    // count has to stay at the one bounce from "5" to "6".
    item.setShouldAnimateBadge(false);
    item.setBadgeValue(u"7"_s);
    EXPECT_EQ(bounces.size(), 1);

    // Frame: origin (7, -9), padding 6 around text at least the minimum size and never narrower than high.
    const QRectF frame = item.frame();
    EXPECT_EQ(frame.topLeft(), QPointF(7, -9));
    // The smallest text height of 8 plus the padding of 6 gives 14. A lower bound is checked
    // because the real height depends on the font.
    EXPECT_GE(frame.height(), 8 + 6);
    EXPECT_GE(frame.width(), frame.height());
    // Moving the origin must show in the frame at once, without a new value being set.
    item.setBadgeOriginX(2);
    EXPECT_EQ(item.frame().x(), 2);
}

// One input control set-up with the two heights it should report: the one announced when it slides
// up and the one its popover takes.
struct HeightCase {
    const char *name;
    KVInputControl::InputKind kind;
    bool isPad;
    double accessory;
    bool popover;
    // Input view, 1 for the separator and the accessory view added up. It is 0 in popover mode,
    // where nothing slides up from the bottom edge.
    double controlHeight;
    // The popover's full height, which does not drop to 0 in popover mode. It comes to 21 more
    // than the input, separator and accessory together.
    double popoverHeight;
};

// Empty fixture for the table of heights; each case builds its own control, so no setting leaks
// from one row to the next.
class InputHeights : public testing::TestWithParam<HeightCase> {};

TEST_P(InputHeights, InputSeparatorAndAccessory)
{
    const HeightCase &c = GetParam();
    KVInputControl control;
    control.setInputKind(c.kind);
    control.setIsPad(c.isPad);
    control.setAccessoryHeight(c.accessory);
    control.setDisplayAsPopover(c.popover);
    EXPECT_DOUBLE_EQ(control.controlHeight(), c.controlHeight);
    // The width is 320 for every kind and device in the table; only the height varies.
    EXPECT_EQ(control.popoverSize(), QSizeF(320, c.popoverHeight));
}

using Kind = KVInputControl::InputKind;
// A wheel is 216 high on phone and tablet alike: 216 + 1 + 45 = 262 with the toolbar and 217
// without. The calendar depends on the device, 420 + 1 = 421 on a phone and 309 + 1 + 45 = 355 on
// a tablet. The popover adds 21 to each sum, as in 262 + 21 = 283. The last row shows that the
// popover's height is worked out from that sum and not from the reported height, which is 0 there.
INSTANTIATE_TEST_SUITE_P(Table, InputHeights,
    testing::Values(HeightCase{"date_with_toolbar", Kind::DatePicker, false, 45, false, 262, 283},
        HeightCase{"date_alone", Kind::DatePicker, false, 0, false, 217, 238},
        HeightCase{"list_wheel", Kind::Picker, true, 0, false, 217, 238},
        HeightCase{"calendar_phone", Kind::CalendarPicker, false, 0, false, 421, 442},
        HeightCase{"calendar_tablet", Kind::CalendarPicker, true, 45, false, 355, 376},
        HeightCase{"popover_reports_nothing", Kind::DatePicker, true, 45, true, 0, 283}),
    [](const auto &info) { return std::string(info.param.name); });

// The control has three states here: closed, open, and closing. Closing lasts from the second
// press until hideFinished is called, and no view is attached in this test, so the test has to
// report the end of the slide itself.
TEST(InputControl, TogglesAndRefusesToOpenWhileClosing)
{
    KVInputControl control;
    control.setAccessoryHeight(45);
    // The signal carries the height first and the slide's duration second; the checks below read
    // them by those places.
    QSignalSpy opened(&control, &KVInputControl::willBecomeFirstResponder);
    QSignalSpy closed(&control, &KVInputControl::willResignFirstResponder);
    control.buttonPressed();
    ASSERT_TRUE(control.isOpen());
    // Fatal on failure, because the next checks index into the first recorded signal.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_DOUBLE_EQ(opened.at(0).at(0).toDouble(), 262);
    // The duration is a third held as a float and then widened. Writing 1.0 / 3.0 in double here
    // would differ by about 1e-8, far more than this comparison lets through.
    EXPECT_DOUBLE_EQ(opened.at(0).at(1).toDouble(), static_cast<double>(1.0F / 3.0F));
    control.buttonPressed();
    EXPECT_FALSE(control.isOpen());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(control.becomeFirstResponder()) << "still sliding down";
    // A press during the slide down is dropped, not queued: after hideFinished it takes a fresh
    // press to open the control.
    control.buttonPressed();
    EXPECT_FALSE(control.isOpen());
    control.hideFinished();
    control.buttonPressed();
    EXPECT_TRUE(control.isOpen());

    control.setDisplayAsPopover(true);
    control.resignFirstResponder();
    // Without this the next call to open would be refused, as shown above, and the last recorded
    // signal would still be the one from before the popover mode.
    control.hideFinished();
    control.becomeFirstResponder();
    EXPECT_DOUBLE_EQ(opened.last().at(0).toDouble(), 0) << "a popover reports no height";
    EXPECT_DOUBLE_EQ(opened.last().at(1).toDouble(), static_cast<double>(1.0F / 3.0F)) << "but the slide's time";
    EXPECT_DOUBLE_EQ(control.duration(), opened.last().at(1).toDouble());
}

TEST(InputControl, DateBounds)
{
    // The current time is passed in, so the result for "today" can be compared exactly instead of
    // against a moving clock.
    const QDateTime now(QDate(2025, 3, 7), QTime(14, 30));
    // The word is matched in any letter case and gives back the moment passed in, 14:30 included.
    // A written day instead starts at midnight in the local zone.
    for (const QString &today : {u"today"_s, u"TODAY"_s, u"Today"_s})
        EXPECT_EQ(KVInputControl::parseDateBound(today, now), now) << today.toStdString();
    EXPECT_EQ(KVInputControl::parseDateBound(u"2025-12-31"_s, now), QDate(2025, 12, 31).startOfDay());
    // A day in another order, like an empty text, gives no bound at all; nothing is guessed from
    // it.
    EXPECT_FALSE(KVInputControl::parseDateBound(u"31/12/2025"_s, now));
    EXPECT_FALSE(KVInputControl::parseDateBound(QString(), now));
}

// One pull distance, with the arrow's turn and whether letting go starts a refresh.
struct PullCase {
    const char *name;
    // Distance pulled down from rest, as a positive number; the test turns it into the negative
    // scroll position that the control is given.
    double pull;
    double turn; // in half turns
    bool fires;
};

// Empty fixture for the table of pulls.
class RefreshPull : public testing::TestWithParam<PullCase> {};

// Runs the calls in the order a scroll view would make them: layout, scrolling, then the end of
// the drag. One early scroll comes first to show that it has no effect before the layout.
TEST_P(RefreshPull, TurnsTheArrowAndFiresPastSixty)
{
    const PullCase &c = GetParam();
    KVRefreshControl control;
    QSignalSpy fired(&control, &KVRefreshControl::valueChanged);
    control.didScrollToPosition(-c.pull - 64);
    EXPECT_FALSE(control.isVisible()) << "nothing before the first layout";
    control.layoutInParent(-64); // a content inset of 64 at the top
    // At rest the content stands at -64 because of the inset, so a pull of 10 arrives as -74. The
    // control must take the inset off again, or the pull would measure 74 and already fire.
    control.didScrollToPosition(-c.pull - 64);
    // Compared with a small tolerance because the angle is a fraction multiplied by pi.
    EXPECT_NEAR(control.arrowRotation(), c.turn * std::numbers::pi, 1e-9);
    EXPECT_DOUBLE_EQ(control.controlY(), -c.pull);
    // The refresh is asked for once, when the drag ends. The end of the drag carries no position,
    // so the control has to go by the last scroll it was told of.
    control.didEndDrag();
    EXPECT_EQ(fired.size(), c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RefreshPull,
    testing::Values(PullCase{"none", 0, 0, false}, PullCase{"under_sixteen", 10, 0, false},
        PullCase{"sixteen_unturned", 16, 0, false}, PullCase{"quarter_at_38", 38, 0.5, false},
        PullCase{"fiftynine", 59, 43.0 / 44.0, false}, PullCase{"sixty_fires", 60, 1, true},
        PullCase{"hundred_stays_half", 100, 1, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RefreshControl, UpdatedLineAndColours)
{
    // The wording of the date is handed in as a function. This one ignores its argument, so the
    // test does not depend on the day it runs or on the locale.
    KVRefreshControl control([](const QDateTime &) { return u"Today, 9:05 AM"_s; });
    // Before a date has been set the line is a single space, not an empty text; clearing the date
    // afterwards does make it empty. The two states can be told apart, so one must not be swapped
    // for the other.
    EXPECT_EQ(control.updatedText(), u" "_s);
    control.setUpdatedDate(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    EXPECT_TRUE(control.updatedText().contains(u"Today, 9:05 AM"_s));
    control.setUpdatedDate(std::nullopt);
    EXPECT_TRUE(control.updatedText().isEmpty());

    // Red, green and blue come from the top, middle and low byte: 0x0C = 12, 0xA2 = 162 and 0xD0 =
    // 208. Equality of two QColor values also looks at the colour model, hence the conversion to
    // RGB on the side under test.
    EXPECT_EQ(KVRefreshControl::colorWithRGBHex(0x0CA2D0).toRgb(), QColor(12, 162, 208));
    EXPECT_EQ(KVRefreshControl::colorWithRGBHex(0x1FFFFFF).toRgb(), QColor(Qt::white)) << "higher bits ignored";
}

// Checks one badge by its text and saves the picture for a person to look at. The image is not
// compared with anything; the test fails only if it can't be written or the scene does not load.
TEST(ControlPictures, Badges)
{
    // Declared before the window so that it is destroyed after it, since the items in the window
    // depend on the engine that made them.
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // The module text carries a line break and a second import, so the QML below can use types
    // from both. Each pair in the model is a count and a position, and the count also forms the
    // badge's object name, so counts must stay distinct for a lookup to be clear. Zero is allowed
    // to show here, and the count 150 alone gets a maximum of 99.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 300}, R"(
        color: "white"
        Grid {
            anchors.centerIn: parent
            columns: 3
            rowSpacing: 40
            columnSpacing: 48
            Repeater {
                model: [[3, 3], [42, 3], [150, 5], [0, 2], [7, 4], [12345, 1]]
                delegate: Rectangle {
                    id: host
                    required property var modelData
                    width: 72; height: 32; radius: 6
                    color: Theme.brandColor
                    Text {
                        anchors.centerIn: parent
                        text: "Tab"
                        color: "white"
                        font: Theme.font(Theme.body2, "semibold")
                    }
                    KVBadgeView {
                        objectName: "badge" + host.modelData[0]
                        maxAllowedBadgeValue: host.modelData[0] === 150 ? 99 : 10000
                        displayIfZero: true
                        position: host.modelData[1]
                        badgeValue: host.modelData[0]
                    }
                }
            }
        }
    )");
    // Fatal, because everything after it would go through a null window if the QML failed to load.
    ASSERT_TRUE(window);
    auto *big = test::findItem(window.get(), u"badge150"_s);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->property("text").toString(), u"99+"_s);
    // Gives the scene time to be drawn before it is grabbed.
    QTest::qWait(300);
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    // Succeeds as well when the folder is already there, so repeated runs overwrite the same
    // picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(QDir(folder).filePath(u"badges-phone.png"_s)));
    test::closeWindow(window);
}

// The bar button draws its badge: the first value as it is, a changed value bouncing in from one and a half
// times its size, "99+" past two characters, and a count of 0 shrinking the label away unless it is to show.
TEST(ControlPictures, TheBarButtonsBadgeBouncesInAndShrinksAway)
{
    // Declared before the engine because the QML bindings hold on to it through a context
    // property; it has to be alive until the engine and the window are gone.
    BadgeBarButtonItem badge;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // Set before the QML is loaded, because the name is looked up as soon as the bindings are
    // first evaluated.
    engine.rootContext()->setContextProperty(u"filterBadge"_s, &badge);
    auto window = test::loadWindow(engine, "Kelvaro.UICore", {200, 120}, R"(
        color: "white"
        BadgeBarButton {
            x: 80; y: 50
            badge: filterBadge
            Rectangle { width: 44; height: 30; color: "#0CA2D0" }
        }
    )");
    ASSERT_TRUE(window);
    QQuickItem *label = test::findItem(window.get(), u"badgeBarButtonLabel"_s);
    QQuickItem *text = test::findItem(window.get(), u"badgeBarButtonText"_s);
    ASSERT_TRUE(label && text);
    EXPECT_FALSE(label->isVisible()) << "no value, no badge";

    badge.setBadgeValue(u"5"_s);
    // No waiting is needed: the model's signals reach the bindings directly, so the label has
    // changed by the time the setter returns.
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(text->property("text").toString(), u"5"_s);
    EXPECT_EQ(label->scale(), 1) << "the first value appears without the bounce";
    // The same default origin as the item's own frame, which ties what is drawn to what the model
    // reports.
    EXPECT_EQ(label->position(), QPointF(7, -9));
    EXPECT_EQ(label->height(), badge.frame().height());

    badge.setBadgeValue(u"100"_s);
    // Read straight after the setter, before the event loop can move the animation on. A wait in
    // front of this check could miss the enlarged label altogether.
    EXPECT_GT(label->scale(), 1) << "a changed value bounces";
    EXPECT_EQ(text->property("text").toString(), u"99+"_s);
    // The 2000 is the longest wait in milliseconds, not the animation's length; the wait ends as
    // soon as the label is back at its exact size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->scale() == 1; }, 2000));

    badge.setBadgeValue(u"0"_s);
    EXPECT_TRUE(label->isVisible()) << "shrinking";
    // The old text stays while the label shrinks, so the user doesn't see a "0" flash up on a
    // badge that is leaving.
    EXPECT_EQ(text->property("text").toString(), u"99+"_s);
    // Waiting for a smaller scale first, and for the label to be hidden after that, shows that it
    // shrank away and did not simply vanish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->scale() < 1; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !label->isVisible(); }, 2000));

    badge.setShouldHideBadgeAtZero(false);
    badge.setBadgeValue(u"0"_s);
    EXPECT_TRUE(label->isVisible());
    // The scale left over from shrinking has to be put back, or the label would return too small
    // to see.
    EXPECT_EQ(label->scale(), 1);
    EXPECT_EQ(text->property("text").toString(), u"0"_s);
    test::closeWindow(window);
}

// The input control's popover once it has risen in full; none when it never does.
QQuickItem *risenPopover(QQuickWindow *window)
{
    // Kept outside the polling function so that the item found by the last poll is still at hand
    // after the wait.
    QQuickItem *popover = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // Looked up afresh on each poll, since the content need not exist or be in the window
            // until the control has opened.
            popover = test::findItem(window, u"inputControlPopoverContent"_s);
            // The fade runs on the parent item, not on the content itself, so the opacity is read
            // there. The bound is just under 1 to allow for rounding.
            return popover && popover->isVisible() && popover->parentItem()->opacity() > 0.99;
        },
        3000);
    return popover && popover->isVisible() ? popover : nullptr;
}

// The input control on screen: a tap slides its container up from the window's bottom edge (separator,
// toolbar and the screen's wheel: 1 + 45 + 216 points), a second tap slides it down, and once down a third
// opens it again. In popover mode the view shows in a 320-point popover, and a tap outside or Escape closes it.
TEST(ControlPictures, AnInputControlSlidesUpItsViewOrShowsItInAPopover)
{
    // Outlives the engine and the window below, whose bindings refer to it.
    KVInputControl control;
    control.setText(u"Due date"_s);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"dueControl"_s, &control);
    // The toolbar's 45 comes from its implicit height in the QML; the test sets no accessory
    // height on the control. The announced 262 therefore also proves that the view hands this
    // height over to the control.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 844}, R"(
        color: "white"
        InputControl {
            objectName: "dueDateControl"
            x: 40; y: 120; width: 200
            control: dueControl
            accessoryView: Rectangle { implicitHeight: 45; color: "#0CA2D0" }
            inputView: FormTimeWheel { objectName: "dueTimeWheel" }
        }
    )");
    ASSERT_TRUE(window);
    // Connected after loading and before the first tap, so exactly one signal is expected from
    // that tap.
    QSignalSpy opened(&control, &KVInputControl::willBecomeFirstResponder);
    QQuickItem *button = test::findItem(window.get(), u"dueDateControl"_s);
    QQuickItem *container = test::findItem(window.get(), u"inputContainer"_s);
    ASSERT_TRUE(button && container);
    EXPECT_FALSE(container->isVisible()) << "closed until tapped";
    EXPECT_EQ(button->property("text").toString(), u"Due date"_s);

    test::tap(window.get(), button);
    ASSERT_TRUE(control.isOpen());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_DOUBLE_EQ(opened.at(0).at(0).toDouble(), 262);
    // The window is 844 high, so the container comes to rest with its top at 582. Waiting for the
    // exact value means waiting for the end of the slide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->y() == 844 - 262; }, 3000)) << container->y();
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(container->height(), 262);
    QQuickItem *wheel = test::findItem(window.get(), u"dueTimeWheel"_s);
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->isVisible());
    // Works out as 582 + 0.5 + 45 = 627.5. The separator is drawn half a point thick although the
    // container's height counts a full point for it.
    EXPECT_DOUBLE_EQ(wheel->mapToScene(QPointF(0, 0)).y(), 844 - 262 + 0.5 + 45)
        << "the wheel under the half-point line and the toolbar";

    test::tap(window.get(), button);
    EXPECT_FALSE(control.isOpen());
    // The flag is up as soon as the control is tapped shut, and it is what refuses a new opening
    // meanwhile. Here the view takes it down at the end of its slide, where the test without a
    // view had to call hideFinished.
    EXPECT_TRUE(control.resigningFirstResponder()) << "sliding down";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isVisible(); }, 3000));
    EXPECT_FALSE(control.resigningFirstResponder());
    test::tap(window.get(), button);
    EXPECT_TRUE(control.isOpen()) << "down, it opens again";
    test::tap(window.get(), button);
    // The control must be fully closed before the mode changes below, or the next tap would be
    // refused as coming during the slide.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.resigningFirstResponder(); }, 3000));

    control.setDisplayAsPopover(true);
    test::tap(window.get(), button);
    ASSERT_TRUE(control.isOpen());
    EXPECT_DOUBLE_EQ(opened.last().at(0).toDouble(), 0) << "a popover reports no height";
    QQuickItem *popover = risenPopover(window.get());
    ASSERT_TRUE(popover) << "the popover did not rise";
    EXPECT_EQ(popover->parentItem()->width(), 320);
    // The bottom container has to stay hidden, because in this mode the popover takes over the
    // view.
    EXPECT_FALSE(container->isVisible());
    EXPECT_TRUE(wheel->isVisible());
    // This is the item that stood in the container before, found by the same pointer: the view is
    // moved into the popover, not created a second time, so its state carries over.
    EXPECT_TRUE(popover->isAncestorOf(wheel));
    // A point low in the window, well away from the button near the top, so that the press counts
    // as one outside the popover and not as a tap on the control.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 700));
    // Waits for both flags: an opening tap that came while the control was still closing would be
    // ignored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isOpen() && !control.resigningFirstResponder(); }, 3000))
        << "a tap outside closes it";
    test::tap(window.get(), button);
    ASSERT_TRUE(risenPopover(window.get())) << "it opens again";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isOpen() && !control.resigningFirstResponder(); }, 3000))
        << "Escape closes it as a tap outside does";
    test::closeWindow(window);
}

// A popover whose toolbar must be answered (modal in the popover) stays open against a tap outside it and
// Escape; the control's own tap still closes it.
TEST(ControlPictures, AModalToolbarKeepsThePopoverOpenAgainstATapOutside)
{
    KVInputControl control;
    control.setText(u"Due date"_s);
    // Set before the window is loaded, so the control is in popover mode from its very first
    // opening.
    control.setDisplayAsPopover(true);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"dueControl"_s, &control);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 844}, R"(
        color: "white"
        InputControl {
            objectName: "dueDateControl"
            x: 40; y: 120; width: 200
            control: dueControl
            accessoryView: InputAccessoryView {
                modalInPopover: true
                implicitHeight: 45
                Rectangle { anchors.fill: parent; color: "#0CA2D0" }
            }
            inputView: FormTimeWheel { objectName: "dueTimeWheel" }
        }
    )");
    ASSERT_TRUE(window);
    QQuickItem *button = test::findItem(window.get(), u"dueDateControl"_s);
    ASSERT_TRUE(button);
    test::tap(window.get(), button);
    ASSERT_TRUE(control.isOpen());
    QQuickItem *popover = risenPopover(window.get());
    ASSERT_TRUE(popover) << "the popover did not rise";
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 700));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrongly
    // started closing time to show itself.
    QTest::qWait(400);
    EXPECT_TRUE(control.isOpen()) << "neither a tap outside nor Escape closes a modal popover";
    EXPECT_TRUE(popover->isVisible());
    test::tap(window.get(), button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.isOpen() && !control.resigningFirstResponder(); }, 3000))
        << "the control's tap closes it";
    test::closeWindow(window);
}

// A calendar control slides up the bare month grid (no bar of its own: 420 points and the line) on its
// initial day; a tapped day inside the bounds is kept as the chosen day, one outside them is not a choice.
// A screen that takes the days itself (a calendar delegate) hears the tap, and the kept day stays.
TEST(ControlPictures, ACalendarControlKeepsTheTappedDayUnlessTheScreenTakesIt)
{
    KVInputControl control;
    control.setText(u"Start day"_s);
    // The kind decides the height of 420 that the control reserves; the calendar itself is
    // supplied by the QML.
    control.setInputKind(KVInputControl::InputKind::CalendarPicker);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"startControl"_s, &control);
    // Months in a JavaScript date count from 0, so the 2 in these dates is March 2026. The day
    // taker collects each day it is told of by building a new list and assigning it, which gives
    // the property a changed value every time. It is not connected to the calendar until later in
    // the test.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 844}, R"(
        id: page
        color: "white"
        property var heard: []
        property QtObject dayTaker: QtObject {
            function daySelected(day) { page.heard = page.heard.concat([day.getDate()]) }
        }
        InputControl {
            objectName: "startDayControl"
            x: 40; y: 120; width: 200
            control: startControl
            inputView: CalendarInputView {
                objectName: "startCalendar"
                initialDate: new Date(2026, 2, 10, 12, 0)
                earliestDate: new Date(2026, 2, 5, 0, 0)
                latestDate: new Date(2026, 2, 20, 23, 0)
            }
        }
    )");
    ASSERT_TRUE(window);
    QQuickItem *button = test::findItem(window.get(), u"startDayControl"_s);
    QQuickItem *container = test::findItem(window.get(), u"inputContainer"_s);
    ASSERT_TRUE(button && container);
    test::tap(window.get(), button);
    // 420 for the calendar and 1 for the separator, with no toolbar, leave the container's top at
    // 844 - 421 = 423.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->y() == 844 - 421; }, 3000)) << container->y();
    QQuickItem *calendar = test::findItem(window.get(), u"startCalendar"_s);
    ASSERT_TRUE(calendar);
    EXPECT_FALSE(test::findItem(window.get(), u"datePickerDoneButton"_s)) << "no bar of the sheet's";
    // The highlighted initial day is not yet a choice. Code that reads the choice must expect an
    // empty map until a day has been tapped.
    EXPECT_TRUE(calendar->property("selectedDateComponents").toMap().isEmpty()) << "nothing tapped yet";
    QQuickItem *tenth = test::findItem(window.get(), u"datePickerDay_10"_s);
    ASSERT_TRUE(tenth);
    EXPECT_TRUE(tenth->property("isSelected").toBool()) << "opens on the initial day";
    // The bounds are the 5th and the 20th of March, so the days tested lie just outside either
    // end.
    EXPECT_FALSE(test::findItem(window.get(), u"datePickerDay_3"_s)->isEnabled()) << "before the earliest";
    EXPECT_FALSE(test::findItem(window.get(), u"datePickerDay_21"_s)->isEnabled()) << "after the latest";

    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_12"_s));
    const QVariantMap chosen = calendar->property("selectedDateComponents").toMap();
    EXPECT_EQ(chosen.value(u"year"_s).toInt(), 2026);
    // Months count from 1 in this map, unlike in the JavaScript dates above, so March is 3.
    EXPECT_EQ(chosen.value(u"month"_s).toInt(), 3);
    EXPECT_EQ(chosen.value(u"day"_s).toInt(), 12);
    // The 3rd lies before the earliest day; tapping it must neither replace nor clear the 12th
    // chosen just before.
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_3"_s));
    EXPECT_EQ(calendar->property("selectedDate").toDateTime().date(), QDate(2026, 3, 12)) << "not a choice";

    // From here on a tapped day goes to the delegate instead of being kept. The 14th lies inside
    // the bounds, so the unchanged 12th is due to the delegate and not to the day being refused.
    calendar->setProperty("calendarDelegate", window->property("dayTaker"));
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_14"_s));
    const QVariantList heard = window->property("heard").toList();
    ASSERT_EQ(heard.size(), 1) << "the screen hears the tap";
    EXPECT_EQ(heard.at(0).toInt(), 14);
    EXPECT_EQ(calendar->property("selectedDate").toDateTime().date(), QDate(2026, 3, 12)) << "and the kept day stays";
    test::closeWindow(window);
}

// On a tablet the calendar shows in the control's popover, its grid 320 points wide in the middle.
TEST(ControlPictures, ATabletsCalendarStandsInThePopover)
{
    KVInputControl control;
    control.setText(u"Start day"_s);
    control.setInputKind(KVInputControl::InputKind::CalendarPicker);
    // The tablet setting is given twice, here to the control, which sizes the popover by it, and
    // in the QML to the calendar view. The two have to agree, or the grid and the space made for
    // it would not match.
    control.setIsPad(true);
    control.setDisplayAsPopover(true);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"startControl"_s, &control);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {820, 1180}, R"(
        color: "white"
        InputControl {
            objectName: "startDayControl"
            x: 300; y: 120; width: 200
            control: startControl
            inputView: CalendarInputView { isPad: true; initialDate: new Date(2026, 2, 10, 12, 0) }
        }
    )");
    ASSERT_TRUE(window);
    test::tap(window.get(), test::findItem(window.get(), u"startDayControl"_s));
    QQuickItem *popover = risenPopover(window.get());
    ASSERT_TRUE(popover) << "the popover did not rise";
    QQuickItem *grid = test::findItem(window.get(), u"monthGridView"_s);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(popover->isAncestorOf(grid));
    EXPECT_EQ(grid->width(), 320);
    // The tablet's calendar, the separator and the popover's extra 21 make 331. That is the 376 of
    // the height table less the 45 of a toolbar, which this control does not have.
    EXPECT_EQ(popover->parentItem()->size(), QSizeF(320, 309 + 1 + 21));
    // No bounds were set on this calendar, so any day of the month can be chosen; the tap also
    // proves that the grid takes input inside the popover.
    test::tap(window.get(), test::findItem(window.get(), u"datePickerDay_18"_s));
    EXPECT_EQ(test::findItem(window.get(), u"calendarInputView"_s)->property("selectedDate").toDateTime().date(),
        QDate(2026, 3, 18));
    test::closeWindow(window);
}

// A list control slides up the bare wheel of the screen's options, resting on the screen's value; a turn
// of the wheel writes the new value to the screen while the control is still open.
TEST(ControlPictures, AListControlsWheelWritesTheScreensValueAsItTurns)
{
    KVInputControl control;
    control.setText(u"Priority"_s);
    control.setInputKind(KVInputControl::InputKind::Picker);
    // Stands for the screen's own state. It is declared before the engine because the wheel in the
    // QML reads from it and writes to it.
    PickerSheetModel priority;
    priority.setOptions({u"Low"_s, u"Normal"_s, u"High"_s, u"Urgent"_s});
    priority.setSelectedOption(u"Normal"_s);
    // Connected after the starting value has been set, so that the count begins at zero and would
    // catch a wheel that writes on being shown.
    QSignalSpy changed(&priority, &PickerSheetModel::selectedOptionChanged);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"priorityControl"_s, &control);
    engine.rootContext()->setContextProperty(u"priorityModel"_s, &priority);
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 844}, R"(
        color: "white"
        InputControl {
            objectName: "priorityControl"
            x: 40; y: 120; width: 200
            control: priorityControl
            inputView: PickerInputView { model: priorityModel }
        }
    )");
    ASSERT_TRUE(window);
    QQuickItem *container = test::findItem(window.get(), u"inputContainer"_s);
    test::tap(window.get(), test::findItem(window.get(), u"priorityControl"_s));
    // A wheel of 216 and the separator, without a toolbar, give 217.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->y() == 844 - 217; }, 3000)) << container->y();
    QQuickItem *wheel = test::findItem(window.get(), u"pickerWheel"_s);
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(test::findItem(window.get(), u"pickerDoneButton"_s)) << "no bar of the sheet's";
    EXPECT_DOUBLE_EQ(wheel->mapToScene(QPointF(0, wheel->height())).y(), 844) << "the wheel fills the view";
    EXPECT_EQ(test::tumblerMiddleText(wheel), u"Normal"_s) << "rests on the screen's value";
    EXPECT_EQ(changed.size(), 0) << "showing it chooses nothing";

    // Two lines on from "Normal", which is second of the four options, is "Urgent", the last one.
    ASSERT_TRUE(test::turnWheel(window.get(), wheel, 2));
    EXPECT_EQ(priority.selectedOption(), u"Urgent"_s);
    // The value is already written at this point, so closing the control is not what confirms it.
    EXPECT_TRUE(control.isOpen());
    test::closeWindow(window);
}

// The date wheels of each mode: which wheels stand from the left, how many lines each holds and where each
// rests for the value, read in the wheels' own zone; minutes step by the interval, one minute when the
// interval does not divide an hour evenly.
struct WheelCase {
    const char *name;
    DateWheelModel::Mode mode;
    QDateTime value;
    int interval;
    // In seconds, and of use only to the countdown mode; the other rows leave it at 0.
    double countDown;
    QStringList names;
    std::vector<int> counts;
    // Rows count from 0, so the tenth day of a month is row 9.
    std::vector<int> rows;
};

// A fixed zone keeps the rows the same whatever zone the test machine is set to. It has to stand
// above the date that is built from it further down, because globals in one source file are
// initialised in order of declaration.
const QTimeZone storeZone("America/New_York");

class DateWheels : public testing::TestWithParam<WheelCase> {};

// The setters are called alike for every mode, and the interval comes after the date. The rows
// must therefore follow the model's latest settings, not those in force when the date was set.
TEST_P(DateWheels, StandAndRestOnTheValue)
{
    const WheelCase &c = GetParam();
    DateWheelModel wheels;
    wheels.setTimeZone(storeZone);
    wheels.setMode(c.mode);
    wheels.setDate(c.value);
    wheels.setMinuteInterval(c.interval);
    wheels.setCountDownDuration(c.countDown);
    // Fatal, because the loop would otherwise read past the end of the expected lists.
    ASSERT_EQ(wheels.wheelCount(), c.names.size());
    for (int i = 0; i < wheels.wheelCount(); ++i) {
        const QVariantMap wheel = wheels.wheels().at(i).toMap();
        EXPECT_EQ(wheel.value(u"name"_s).toString(), c.names.at(i)) << i;
        EXPECT_EQ(wheels.options(i).size(), c.counts.at(i)) << i;
        EXPECT_EQ(wheels.selectedRow(i), c.rows.at(i)) << i;
    }
}

// Shared by most rows: 14:37 falls between the steps of 5 and 15 minutes, so the rows show on
// which step such a value comes to rest.
const QDateTime afternoon(QDate(2026, 3, 18), QTime(14, 37), storeZone);
// An interval of 15 gives 60 / 15 = 4 lines, and 37 minutes rest on row 2, which is 30; with 5
// there are 12 lines, and it rests on row 7, which is 35. Neither 7 nor 0 divides an hour, so both
// fall back to 60 single minutes. February 2026 has 28 days. The year stands at row 100 of 201 and
// the day at row 365 of 731, each with as many lines before it as after. A countdown of 5400
// seconds is 1 hour and 30 minutes.
INSTANTIATE_TEST_SUITE_P(Table, DateWheels,
    testing::Values(WheelCase{"time_in_quarters", DateWheelModel::Mode::Time, afternoon, 15, 0,
                        {u"Hour"_s, u"Minute"_s}, {24, 4}, {14, 2}},
        WheelCase{"an_interval_of_seven_is_a_minute", DateWheelModel::Mode::Time, afternoon, 7, 0,
            {u"Hour"_s, u"Minute"_s}, {24, 60}, {14, 37}},
        WheelCase{"an_unset_interval_is_a_minute", DateWheelModel::Mode::Time, afternoon, 0, 0,
            {u"Hour"_s, u"Minute"_s}, {24, 60}, {14, 37}},
        WheelCase{"a_date_in_february", DateWheelModel::Mode::Date,
            QDateTime(QDate(2026, 2, 10), QTime(9, 0), storeZone), 1, 0, {u"Month"_s, u"Day"_s, u"Year"_s},
            {12, 28, 201}, {1, 9, 100}},
        WheelCase{"a_day_and_its_time", DateWheelModel::Mode::DateAndTime, afternoon, 5, 0,
            {u"Day"_s, u"Hour"_s, u"Minute"_s}, {731, 24, 12}, {365, 14, 7}},
        WheelCase{"a_countdown_of_ninety_minutes", DateWheelModel::Mode::CountDownTimer, afternoon, 1, 5400,
            {u"Hours"_s, u"Minutes"_s}, {24, 60}, {1, 30}}),
    [](const auto &info) { return std::string(info.param.name); });

// A turn writes the value and says so once; a turn past a bound springs back to it; a value set from outside
// moves the wheels without a word; a countdown turned to nothing is one step long.
TEST(DateWheels, ATurnWritesTheValueInsideItsBounds)
{
    DateWheelModel wheels;
    wheels.setTimeZone(storeZone);
    wheels.setMode(DateWheelModel::Mode::Date);
    wheels.setDate(QDateTime(QDate(2026, 1, 31), QTime(9, 15), storeZone));
    QSignalSpy turned(&wheels, &DateWheelModel::valueTurned);
    // The arguments are the wheel from the left and the row in it, both from 0: the month wheel
    // goes to February. The 31st does not exist there, so the day is cut to 28 instead of running
    // over into March.
    wheels.turnWheelTo(0, 1);
    EXPECT_EQ(wheels.date(), QDateTime(QDate(2026, 2, 28), QTime(9, 15), storeZone))
        << "the last of January turned to February is its last day; the time stays";
    EXPECT_EQ(turned.size(), 1);
    // The day wheel has to be rebuilt after a turn of the month, since its number of lines depends
    // on it.
    EXPECT_EQ(wheels.options(1).size(), 28);

    // The date carries over when the mode changes, so the turns below start from 28 February at
    // 9:15.
    wheels.setMode(DateWheelModel::Mode::Time);
    wheels.setMinimumDate(QDateTime(QDate(2026, 2, 28), QTime(8, 0), storeZone));
    wheels.setMaximumDate(QDateTime(QDate(2026, 2, 28), QTime(16, 0), storeZone));
    // Would give 20:15, which is past the latest time. The value becomes the bound itself, 16:00,
    // so the minutes are given up as well as the hour.
    wheels.turnWheelTo(0, 20);
    EXPECT_EQ(wheels.date(), QDateTime(QDate(2026, 2, 28), QTime(16, 0), storeZone)) << "held at the latest";
    EXPECT_EQ(wheels.selectedRow(0), 16) << "the wheel springs back to the bound";
    EXPECT_EQ(turned.size(), 2);
    wheels.turnWheelTo(0, 3);
    EXPECT_EQ(wheels.date().toTimeZone(storeZone).time(), QTime(8, 0)) << "held at the earliest";
    // The value already stands at 8:00 after the turn to 3 was held at the earliest, so this turn
    // changes nothing. The three signals counted are those for February, for 16:00 and for 8:00.
    wheels.turnWheelTo(0, 8);
    EXPECT_EQ(turned.size(), 3) << "a turn to the value held says nothing";
    // A row beyond the wheel's lines and a wheel beyond the two of this mode are ignored; neither
    // is moved to the nearest one that exists.
    wheels.turnWheelTo(1, 99);
    wheels.turnWheelTo(7, 0);
    EXPECT_EQ(turned.size(), 3) << "no such line, no such wheel";

    wheels.setDate(QDateTime(QDate(2026, 2, 28), QTime(12, 0), storeZone));
    EXPECT_EQ(wheels.selectedRow(0), 12);
    EXPECT_EQ(turned.size(), 3) << "a value set from outside is no turn";

    wheels.setMode(DateWheelModel::Mode::CountDownTimer);
    wheels.setMinuteInterval(10);
    wheels.setCountDownDuration(600);
    // Turning the minutes to 0 with no hours would leave nothing, so the value is raised to one
    // step of 10 minutes, 600 seconds. That is what it was already, and so no signal goes out.
    wheels.turnWheelTo(1, 0);
    EXPECT_EQ(wheels.countDownDuration(), 600) << "a countdown is at least one step";
    // The minutes stay at 10 while the hours go to 2: 7200 + 600 = 7800 seconds.
    wheels.turnWheelTo(0, 2);
    EXPECT_EQ(wheels.countDownDuration(), 2 * 3600 + 600);
    // One more than before, for the turn of the hours alone. Setting the mode, the interval and
    // the duration sent nothing.
    EXPECT_EQ(turned.size(), 4);
}

// The date control keeps what the screen gives and applies it to its wheels: the time of day unless a mode is
// set, and bounds from "today" in any letter case or a year-month-day day; other text leaves that end open.
TEST(DateControl, AppliesWhatTheScreenSetsToItsWheels)
{
    KVDatePickerInputControl control;
    EXPECT_EQ(control.inputKind(), KVInputControl::InputKind::DatePicker);
    EXPECT_EQ(control.datePickerMode(), DateWheelModel::Mode::Time);
    // Hour and minute, the two wheels of the time mode.
    EXPECT_EQ(control.datePicker()->wheelCount(), 2);
    control.setMinimumDate(u"ToDaY"_s);
    ASSERT_TRUE(control.minimumDateBound());
    // This path reads the real clock, so the bound is compared with a few seconds' room.
    EXPECT_LE(std::abs(control.minimumDateBound()->secsTo(clockNowUtc())), 5);
    // The text is kept exactly as given, letter case included, separately from the moment worked
    // out of it.
    EXPECT_EQ(control.minimumDateText(), u"ToDaY"_s);
    control.setMaximumDate(u"2031-12-31"_s);
    EXPECT_EQ(control.maximumDateBound(), QDate(2031, 12, 31).startOfDay());
    control.setMaximumDate(u"31/12/2031"_s);
    // The earlier bound of 2031-12-31 must be dropped. Keeping it would leave a limit in force
    // that no longer agrees with the text the screen gave.
    EXPECT_FALSE(control.maximumDateBound()) << "a text of no day leaves the end open";
    control.setDatePickerMode(DateWheelModel::Mode::Date);
    // The new mode has to reach the wheels the control already owns: month, day and year now stand
    // in place of hour and minute.
    EXPECT_EQ(control.datePicker()->wheelCount(), 3);
    control.setMinuteInterval(30);
    EXPECT_EQ(control.datePicker()->effectiveMinuteInterval(), 30);
}

// A date control slides up the kit's date wheels (216 points under the line and a 45-point toolbar), resting
// on the screen's time. The user turns them with a finger, with the mouse wheel, from the keyboard (left and
// right between the wheels, up and down to turn) and with a screen reader; each turn writes the value and
// reaches the screen with the control's tag while the control stays open.
TEST(ControlPictures, ADateControlsWheelsTurnByFingerWheelKeyboardAndScreenReader)
{
    KVDatePickerInputControl control;
    control.setText(u"Due time"_s);
    control.setAccessoryHeight(45);
    // Sent along with each change, so that a screen with several controls can tell them apart.
    control.setTag(7);
    control.setTimeZone(storeZone);
    control.setMinuteInterval(15);
    control.setDate(QDateTime(QDate(2026, 3, 18), QTime(14, 30), storeZone));
    // Connected after the starting date has been set, so that only changes made through the wheels
    // are counted.
    QSignalSpy changed(&control, &KVDatePickerInputControl::valueChanged);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"dueControl"_s, &control);
    // The same object serves twice in the QML: the outer control opens and closes by it, and the
    // wheels inside read and write its date.
    auto window = test::loadWindow(engine, "Kelvaro.UICore\nimport Kelvaro.UIComponents", {390, 844}, R"(
        color: "white"
        InputControl {
            objectName: "dueTimeControl"
            x: 40; y: 120; width: 200
            control: dueControl
            accessoryView: Rectangle { implicitHeight: 45; color: "#0CA2D0" }
            inputView: DatePickerInputView { control: dueControl }
        }
    )");
    ASSERT_TRUE(window);
    QQuickItem *container = test::findItem(window.get(), u"inputContainer"_s);
    test::tap(window.get(), test::findItem(window.get(), u"dueTimeControl"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->y() == 844 - 262; }, 3000)) << container->y();
    QQuickItem *hours = test::findItem(window.get(), u"dateWheel_0"_s);
    QQuickItem *minutes = test::findItem(window.get(), u"dateWheel_1"_s);
    ASSERT_TRUE(hours && minutes);
    EXPECT_DOUBLE_EQ(hours->mapToScene(QPointF(0, hours->height())).y(), 844) << "the wheels fill the view";
    // The wheel may still be moving to its row when the slide ends, so the text in its middle is
    // waited for instead of read once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::tumblerMiddleText(hours) == u"14"_s; }, 3000))
        << test::tumblerMiddleText(hours).toStdString();
    EXPECT_EQ(test::tumblerMiddleText(minutes), u"30"_s);
    EXPECT_EQ(changed.size(), 0) << "showing them chooses nothing";
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grabWindow().save(QDir(folder).filePath(u"date-wheels-phone.png"_s)));

    // A finger.
    ASSERT_TRUE(test::turnWheel(window.get(), hours, 2));
    EXPECT_EQ(control.date().toTimeZone(storeZone).time(), QTime(16, 30));
    // Asks for at least one signal and not for a set number, since a drag may pass over a line on
    // its way to the last one.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 7) << "the screen hears which control turned";
    EXPECT_TRUE(control.isOpen());

    // The mouse wheel: a notch back over the minutes.
    const qsizetype beforeWheel = changed.size();
    const QPointF middle = minutes->mapToScene(QPointF(minutes->width() / 2, minutes->height() / 2));
    // An angle of 120 is one notch of an ordinary mouse wheel, and a positive one turns away from
    // the user. That moves to the line before, from 30 to 15 with the interval of 15.
    QWheelEvent notch(middle, window->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // Sent to the window, which passes it on to the item under the given position, as it would for
    // a real mouse.
    QCoreApplication::sendEvent(window.get(), &notch);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.date().toTimeZone(storeZone).time() == QTime(16, 15); }, 3000))
        << control.date().toTimeZone(storeZone).time().toString().toStdString();
    EXPECT_EQ(changed.size(), beforeWheel + 1);

    // The keyboard: onto the hours, across to the minutes, down a line.
    ASSERT_TRUE(test::tabTo(window.get(), hours));
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_TRUE(minutes->hasActiveFocus()) << "right moves on to the minutes";
    // Down goes to the next line, from 15 to 30 minutes; it must act on the focused wheel and
    // leave the hours alone.
    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(control.date().toTimeZone(storeZone).time(), QTime(16, 30));
    // Back to the hours, so that the step up takes 16 to 15 while the minutes keep their 30.
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_EQ(control.date().toTimeZone(storeZone).time(), QTime(15, 30));

    // A screen reader reads each wheel by its name and value, and turns it.
    const test::ScreenReaderView read = test::readAsScreenReader(test::findItem(window.get(), u"dateWheelSlot_0"_s));
    EXPECT_EQ(read.role, QAccessible::SpinBox);
    EXPECT_EQ(read.name, u"Hour, 15"_s);
    // Accessibility is switched on for the whole process, so it is switched off again after the
    // action to leave the later tests as they were.
    QAccessible::setActive(true);
    QAccessibleInterface *reader
        = QAccessible::queryAccessibleInterface(test::findItem(window.get(), u"dateWheelSlot_1"_s));
    ASSERT_TRUE(reader && reader->actionInterface());
    // Increasing goes one step of the interval later, from 30 to 45 minutes, in the same direction
    // as the down key.
    reader->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QAccessible::setActive(false);
    EXPECT_EQ(control.date().toTimeZone(storeZone).time(), QTime(15, 45));
    // Read again from the item, because the value is part of its name and the name has to follow
    // each turn.
    EXPECT_EQ(test::readAsScreenReader(test::findItem(window.get(), u"dateWheelSlot_1"_s)).name, u"Minute, 45"_s);
    EXPECT_TRUE(control.isOpen());
    test::closeWindow(window);
}

// A segmented control's titles' font is the first text's found in its segments; segments without text have none.
TEST(ControlPictures, TheSegmentFontIsTheFirstTitlesFont)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // The first segment holds a shape and no text, so the search must go on past it. The two
    // titles differ in size and weight, so picking the later one would show in the checks.
    auto window = test::loadWindow(engine, "Kelvaro.UICore", {390, 200}, R"(
        Column {
            Row {
                objectName: "titled"
                Rectangle { width: 60; height: 30; Rectangle { width: 4; height: 4 } }
                Rectangle { width: 60; height: 30; Text { text: "Open"; font.pixelSize: 13; font.bold: true } }
                Rectangle { width: 60; height: 30; Text { text: "Done"; font.pixelSize: 17 } }
            }
            Row {
                objectName: "untitled"
                Rectangle { width: 60; height: 30 }
                Rectangle { width: 60; height: 30; Rectangle { width: 4; height: 4 } }
            }
        }
    )");
    ASSERT_TRUE(window);
    // The result is optional, because a control need not contain any text; it has to be tested
    // before the font is used.
    const std::optional<QFont> font = KVSegmentedControl::fontForControl(test::findItem(window.get(), u"titled"_s));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pixelSize(), 13);
    EXPECT_TRUE(font->bold());
    EXPECT_FALSE(KVSegmentedControl::fontForChildLabel(test::findItem(window.get(), u"untitled"_s)));
    // A null item counts as one without text and gives no font, so callers may pass on the result
    // of a failed lookup.
    EXPECT_FALSE(KVSegmentedControl::fontForChildLabel(nullptr));
    test::closeWindow(window);
}

} // namespace
} // namespace kv
