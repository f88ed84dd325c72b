// The kit's view modifiers: the text filters (digits, user-perceived length), the error alert's texts and
// its "OK", the geometry and first-appearance readers on rendered items, the stack of modal layers and what a
// screen reader finds of a layer they cover.
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/modifiers/coverablelayer.h"
#include "uicomponents/modifiers/environmentkeys.h"
#include "uicomponents/modifiers/erroralert.h"
#include "uicomponents/modifiers/firstappear.h"
#include "uicomponents/modifiers/geometryreader.h"
#include "uicomponents/modifiers/modallayers.h"
#include "uicomponents/modifiers/textfilters.h"

#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/util/errormodel.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

struct FilterCase {
    const char *name;
    QString text;
    int maxLength; // -1: digits only
    QString expected;
};

class TextFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(TextFilter, KeepsWhatTheFieldAllows)
{
    const FilterCase &c = GetParam();
    const QString filtered
        = c.maxLength < 0 ? TextFilters::digitsOnly(c.text) : TextFilters::limitText(c.text, c.maxLength);
    EXPECT_EQ(filtered, c.expected);
}

// Digits means 0 to 9 here: the Arabic-Indic numerals U+0661 and U+0662 are dropped, so that text
// becomes "35". Length is counted in characters as a reader sees them, not in QString units: "ab"
// plus a flag is 3, though the flag takes two code points and four UTF-16 units, and "e" with a
// combining accent is 1, so a limit of 2 still lets the "t" through. Cutting by QString size would
// split both.
INSTANTIATE_TEST_SUITE_P(All, TextFilter,
    testing::Values(FilterCase{"pasted_mixture_keeps_digits_in_order", u"55-12 ab 34"_s, -1, u"551234"_s},
        FilterCase{"other_numerals_and_signs_dropped", u"\u0661\u0662+3.5"_s, -1, u"35"_s},
        FilterCase{"digits_only_unchanged", u"0042"_s, -1, u"0042"_s}, FilterCase{"empty_stays_empty", {}, -1, {}},
        FilterCase{"seven_letters_to_five", u"Abcdefg"_s, 5, u"Abcde"_s},
        FilterCase{"flag_counts_once", u"ab\U0001F1E8\U0001F1E6cd"_s, 3, u"ab\U0001F1E8\U0001F1E6"_s},
        FilterCase{"accent_made_of_two_code_points_counts_once", u"e\u0301te"_s, 2, u"e\u0301t"_s},
        FilterCase{"shorter_text_unchanged", u"abc"_s, 5, u"abc"_s}, FilterCase{"zero_empties", u"abc"_s, 0, {}},
        FilterCase{"negative_empties", u"abc"_s, -3, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ErrorAlert, FallsBackToErrorAndSomethingWentWrongAndClearsOnOK)
{
    int cleared = 0;
    int handled = 0;
    // The alert's message is expected to be the what() text of the wrapped exception.
    const ErrorModel error(std::make_exception_ptr(std::runtime_error("The store could not be reached.")));

    const Alert titled = errorAlert(
        &error, u"Switch failed"_s, [&] { ++handled; }, [&] { ++cleared; });
    EXPECT_EQ(titled.title, u"Switch failed"_s);
    EXPECT_EQ(titled.message, u"The store could not be reached."_s);
    // An assertion that ends the test, since first() must not be called on an empty list.
    ASSERT_EQ(titled.buttons.size(), 1);
    EXPECT_EQ(titled.buttons.first().title, u"OK"_s);
    // Pressing OK runs both callbacks, the caller's handler and the one that clears the error, so
    // both counters reach 1.
    titled.buttons.first().action();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(cleared, 1);

    // No error, no title and an empty handler: both texts fall back, and the button must not call
    // the empty function. The clearing callback shares its counter with the first alert, so it
    // goes from 1 to 2.
    const Alert bare = errorAlert(nullptr, std::nullopt, {}, [&] { ++cleared; });
    EXPECT_EQ(bare.title, u"Error"_s);
    EXPECT_EQ(bare.message, u"Something went wrong"_s);
    bare.buttons.first().action();
    EXPECT_EQ(cleared, 2) << "closing clears the error without a handler too";
}

// Gives each test its own QML engine and one window loaded from a snippet. The window is declared
// after the engine and so is destroyed before it, which keeps QML items from outliving the engine
// that runs them. find() looks items up by objectName, and the tests assert the pointers before
// using them.
class Readers : public testing::Test {
protected:
    void SetUp() override { m_engine.addImportPath(u"qrc:/qt/qml"_s); }
    void TearDown() override { test::closeWindow(m_window); }
    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(Readers, AGeometryReaderFollowsARowAsItsListScrolls)
{
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 400}, R"(
        Flickable {
            objectName: "list"; anchors.fill: parent; contentHeight: 2000
            Rectangle { objectName: "row"; y: 300; width: 100; height: 40
                        property point seen: GeometryReader.position
                        property size seenSize: GeometryReader.size }
        })");
    QQuickItem *row = find("row");
    QQuickItem *list = find("list");
    ASSERT_TRUE(row && list);
    // The position is where the row stands in the window, not in the list's content: y 300 less
    // the scroll offset, so 300 at first, 180 at contentY 120 and 150 at contentY 150.
    EXPECT_EQ(row->property("seen").toPointF(), QPointF(0, 300));
    // Passing false means no reader is created here, so a non-null result is the one the QML
    // bindings made, and the spy listens to the object that the row itself uses.
    QObject *reader = qmlAttachedPropertiesObject<GeometryReader>(row, false);
    ASSERT_TRUE(reader);
    QSignalSpy sizes(reader, SIGNAL(sizeChanged()));
    list->setProperty("contentY", 120);
    EXPECT_EQ(row->property("seen").toPointF(), QPointF(0, 180));
    list->setProperty("contentY", 150);
    EXPECT_EQ(row->property("seen").toPointF(), QPointF(0, 150));
    EXPECT_EQ(sizes.count(), 0) << "moving is not resizing";
    // A real change of height is the counterpart to the scrolling above: one size signal, and the
    // binding on seenSize follows.
    row->setHeight(60);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(row->property("seenSize").toSizeF(), QSizeF(100, 60));
}

// Views that sense for one parent: the parent reads the window frame reported last, whichever view sent it.
TEST_F(Readers, AScrollSensorHandsItsParentTheFrameReportedLast)
{
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 400}, R"(
        Flickable {
            objectName: "list"; anchors.fill: parent; contentHeight: 2000
            property rect sensed: reading.frame
            ScrollSensorReading { id: reading }
            Rectangle { objectName: "first"; y: 100; width: 100; height: 40; ScrollSensor.reading: reading }
            Rectangle { objectName: "second"; y: 300; width: 80; height: 20; ScrollSensor.reading: reading }
        })");
    QQuickItem *list = find("list");
    QQuickItem *first = find("first");
    QQuickItem *second = find("second");
    ASSERT_TRUE(list && first && second);
    const auto sensed = [&] { return list->property("sensed").toRectF(); };
    // Both rectangles report while the scene loads and the test does not depend on their order, so
    // either frame is accepted.
    EXPECT_TRUE(sensed() == QRectF(0, 100, 100, 40) || sensed() == QRectF(0, 300, 80, 20)) << sensed().y();
    // Now a single item moves, so its frame must be the one read, whichever was last before.
    first->setY(120);
    EXPECT_EQ(sensed(), QRectF(0, 120, 100, 40));
    // Scrolling moves both: the one that reports last is read.
    list->setProperty("contentY", 50);
    const QRectF afterScroll = sensed();
    // With contentY at 50 the first stands at 120 - 50 = 70 and the second at 300 - 50 = 250. Both
    // moved, so again either may be last.
    EXPECT_TRUE(afterScroll == QRectF(0, 70, 100, 40) || afterScroll == QRectF(0, 250, 80, 20)) << afterScroll.y();
    // A change of size is reported too, not just a move, and it makes the second item the last to
    // report.
    second->setHeight(30);
    EXPECT_EQ(sensed(), QRectF(0, 250, 80, 30));
}

TEST_F(Readers, FirstAppearRunsOnceForAnItemThatComesBack)
{
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 400}, R"(
        Item { objectName: "screen"; anchors.fill: parent; visible: false
               property int loads: 0
               FirstAppear.onAppeared: loads++ })");
    QQuickItem *screen = find("screen");
    ASSERT_TRUE(screen);
    // Lets the event loop run, so that an appearance signalled late for the hidden item would be
    // counted before the check.
    QTest::qWait(20);
    EXPECT_EQ(screen->property("loads").toInt(), 0) << "not on screen yet";
    // Shown, hidden and shown again: the second showing must not add to loads. The count is read
    // with no event loop turn in between, so the first appearance has to be signalled at once.
    screen->setVisible(true);
    screen->setVisible(false);
    screen->setVisible(true);
    EXPECT_EQ(screen->property("loads").toInt(), 1);
}

TEST_F(Readers, TheEnvironmentKeysComeFromAboveOrAreAskedAtEachRead)
{
    QString storeZone = u"America/Chicago"_s;
    bool online = true;
    // The answers are functions kept for this engine, and they capture the two locals by
    // reference, so assigning to storeZone or online later changes what they return without
    // another setDefaults().
    KVEnvironment::setDefaults(&m_engine, {[&] { return storeZone; }, [&] { return online; }});
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 400}, R"(
        Item {
            anchors.fill: parent
            Item {
                objectName: "pinned"
                KVEnvironment.clientTimeZone: "Europe/Berlin"
                KVEnvironment.isReachable: false
                Item { objectName: "inner"; property string zone: KVEnvironment.clientTimeZone }
            }
            Item { objectName: "free"; property string zone: KVEnvironment.clientTimeZone
                   property bool reachable: KVEnvironment.isReachable }
        })");
    QQuickItem *inner = find("inner");
    QQuickItem *free = find("free");
    ASSERT_TRUE(inner && free);
    // Returns the attached object of an item, creating it if QML has not done so, which lets the
    // test read a key directly instead of through a binding.
    const auto environment = [](QQuickItem *item) { return qmlAttachedPropertiesObject<KVEnvironment>(item); };
    EXPECT_EQ(inner->property("zone").toString(), u"Europe/Berlin"_s) << "an item above sets it";
    // The inner item never mentions isReachable in QML; the value comes down from the item that
    // pins it.
    EXPECT_FALSE(environment(inner)->property("isReachable").toBool());
    EXPECT_EQ(free->property("zone").toString(), u"America/Chicago"_s);
    EXPECT_TRUE(free->property("reachable").toBool());

    // Another store, the network gone: the next read says so, where nothing above sets a value.
    storeZone = u"Asia/Tokyo"_s;
    online = false;
    // Assigning a captured local notifies nobody, so the zone and reachable bindings of the free
    // item need not have run again. Reading through the attached object asks the function afresh.
    EXPECT_EQ(environment(free)->property("clientTimeZone").toString(), u"Asia/Tokyo"_s);
    EXPECT_FALSE(environment(free)->property("isReachable").toBool());
    // The nearest value set above wins over the app's answer, even after that answer has changed.
    EXPECT_EQ(environment(inner)->property("clientTimeZone").toString(), u"Europe/Berlin"_s);

    // A value changed above reaches the bindings below; cleared, the app's answer shows again.
    QObject *pinned = environment(find("pinned"));
    pinned->setProperty("clientTimeZone", u"Europe/Paris"_s);
    EXPECT_EQ(inner->property("zone").toString(), u"Europe/Paris"_s);
    // reset() goes through the property's RESET function and returns false if it has none. Writing
    // an empty string instead would be setting a value, not clearing one.
    QMetaProperty zoneKey = pinned->metaObject()->property(pinned->metaObject()->indexOfProperty("clientTimeZone"));
    ASSERT_TRUE(zoneKey.reset(pinned));
    // Read through the binding, so the reset must have notified the items below; they now get the
    // zone that the local has held since the store changed.
    EXPECT_EQ(inner->property("zone").toString(), u"Asia/Tokyo"_s);

    // Without the app's answers: an empty zone, and reachable.
    KVEnvironment::setDefaults(&m_engine, {});
    // The free item's attached object is the same as before, so replacing the defaults takes
    // effect on objects that already exist.
    EXPECT_EQ(environment(free)->property("clientTimeZone").toString(), QString());
    EXPECT_TRUE(environment(free)->property("isReachable").toBool());
}

TEST_F(Readers, TheTwoLineNavigationTitleIsBoldOverASmallSubtitleInWhite)
{
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 100}, R"(
        color: "#1a5fb4"
        NavigationTitleSubtitleView { anchors.centerIn: parent; title: "Roster"; subtitle: "Main Street" })");
    QQuickItem *title = find("navigationTitleSubtitleTitle");
    QQuickItem *subtitle = find("navigationTitleSubtitleSubtitle");
    QQuickItem *block = find("navigationTitleSubtitle");
    ASSERT_TRUE(title && subtitle && block);
    const QFont titleFont = title->property("font").value<QFont>();
    const QFont subtitleFont = subtitle->property("font").value<QFont>();
    EXPECT_EQ(titleFont.pixelSize(), 17);
    EXPECT_EQ(titleFont.weight(), QFont::Bold);
    EXPECT_EQ(subtitleFont.pixelSize(), 12);
    EXPECT_EQ(subtitleFont.weight(), QFont::Normal);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(subtitle->property("color").value<QColor>(), QColor(Qt::white));
    // The subtitle starts exactly where the title's box ends. The centres below get half a pixel
    // of slack, as text widths need not be whole numbers.
    EXPECT_DOUBLE_EQ(subtitle->y(), title->y() + title->height()) << "no gap between the lines";
    EXPECT_NEAR(title->x() + title->width() / 2, block->width() / 2, 0.5);
    EXPECT_NEAR(subtitle->x() + subtitle->width() / 2, block->width() / 2, 0.5);
}

TEST_F(Readers, ACoveredLayerHidesItsContentFromAScreenReader)
{
    m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 400}, R"(
        Item {
            anchors.fill: parent
            CoverableLayer {
                objectName: "layer"; anchors.fill: parent
                Item {
                    Rectangle { objectName: "title"; width: 100; height: 20
                                Accessible.role: Accessible.StaticText; Accessible.name: "Tue Jan 5" }
                }
                Rectangle { objectName: "button"; y: 40; width: 100; height: 40
                            Accessible.role: Accessible.Button; Accessible.name: "Accept" }
            }
        })");
    auto *layer = qobject_cast<CoverableLayer *>(find("layer"));
    QQuickItem *title = find("title");
    ASSERT_TRUE(layer && title);
    // This one interface is kept for the whole test and read again after every change, so its
    // state and children have to follow the layer as it is now.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(layer);
    ASSERT_TRUE(accessible);
    // Uncovered, it holds its content's accessibles (through items without one of their own), and they name
    // it as theirs.
    EXPECT_FALSE(accessible->state().invisible);
    // The title sits inside a plain Item that has no accessible role, and still counts as a direct
    // child of the layer; counting just the layer's own child items that are accessible would give
    // 1.
    ASSERT_EQ(accessible->childCount(), 2);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), u"Tue Jan 5"_s);
    EXPECT_EQ(accessible->child(1)->text(QAccessible::Name), u"Accept"_s);
    EXPECT_EQ(accessible->indexOfChild(accessible->child(1)), 1);
    // Checked in both directions, since a screen reader walks up as well as down: a child has to
    // name the layer as its parent, and the layer has to be found among the children of its own
    // parent.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->parent(), accessible);
    ASSERT_TRUE(accessible->parent());
    EXPECT_GE(accessible->parent()->indexOfChild(accessible), 0) << "its parent holds it among its children";

    // Covering removes the layer from the accessible tree in two ways, an invisible state and no
    // children, while the item stays visible. Hiding the item itself would also stop it from
    // drawing beneath the layer above.
    layer->setCovered(true);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_TRUE(layer->isVisible()) << "it still draws";

    layer->setCovered(false);
    EXPECT_FALSE(accessible->state().invisible);
    EXPECT_EQ(accessible->childCount(), 2);
}

// The stack holds plain QObjects here, so no window is needed. It is declared before the two
// layers and therefore outlives them.
TEST(ModalLayerStack, KeepsTheOpeningOrderAndForgetsLayersThatGo)
{
    ModalLayers layers;
    QSignalSpy changed(&layers, &ModalLayers::changed);
    auto lower = std::make_unique<QObject>();
    auto upper = std::make_unique<QObject>();
    EXPECT_EQ(layers.top(), nullptr);

    layers.open(lower.get());
    layers.open(upper.get());
    EXPECT_EQ(layers.top(), upper.get());
    EXPECT_EQ(layers.depth(), 2);

    // Opening a layer that is already in the stack moves it: lower, upper becomes upper, lower,
    // and the depth stays 2.
    layers.open(lower.get()); // opened again: on top, not twice
    EXPECT_EQ(layers.top(), lower.get());
    EXPECT_EQ(layers.depth(), 2);

    // Nobody calls close() for this one; the stack has to notice the destruction itself, or top()
    // would return a dangling pointer.
    lower.reset(); // destroyed while open
    EXPECT_EQ(layers.top(), upper.get());
    EXPECT_EQ(layers.depth(), 1);

    layers.close(upper.get());
    layers.close(upper.get()); // closing twice changes nothing more
    EXPECT_EQ(layers.top(), nullptr);
    EXPECT_EQ(layers.depth(), 0);
    // One signal for each real change: two openings, the move to the top, the destruction and the
    // first close make 5. The repeated close adds none.
    EXPECT_EQ(changed.count(), 5);
}

} // namespace
} // namespace kv
