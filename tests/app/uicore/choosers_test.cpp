// The shared chooser (answers on the tap or on Done, redraws, the first row shown) and the text editor's
// limit, driven offscreen with pictures of the chooser.
#include "uicore/choosers/kvchooserviewcontroller.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Three choices, so the valid rows are 0 to 2.
const QStringList chooserStores{u"Harbour Street"_s, u"Mill Lane"_s, u"Quay Side"_s};

TEST(Chooser, AnswersOnTheFirstTapEvenForTheSelectedRow)
{
    KVChooserViewController c;
    c.setChoices(chooserStores);
    c.setCurrentSelection(1);
    std::vector<qint64> answers;
    c.setCompletion([&](qint64 row) { answers.push_back(row); });
    // Stands in for the page opening. The scroll target then holds the selected row.
    c.loadViewIfNeeded();
    EXPECT_EQ(c.scrollTarget(), 1);
    // Without Done and Cancel a tap is the answer, even when it changes nothing.
    c.rowTapped(1);
    EXPECT_EQ(answers, std::vector<qint64>{1});
    EXPECT_TRUE(c.redrawnRows().empty()) << "the same row: nothing to redraw";
    // Row 7 does not exist, so the tap is ignored and the first answer stays the only one.
    c.rowTapped(7);
    EXPECT_EQ(answers.size(), 1u) << "no such row";
}

TEST(Chooser, WithDoneAndCancelTapsOnlyMoveTheCheckmark)
{
    KVChooserViewController c;
    c.setChoices(chooserStores);
    c.setCurrentSelection(0);
    c.setUseDoneCancel(true);
    std::vector<qint64> answers;
    c.setCompletion([&](qint64 row) { answers.push_back(row); });
    c.loadViewIfNeeded();
    // The log grows with each tap, the row losing its check first: 0 to 2 adds 0 and 2, then 2 to
    // 0 adds 2 and 0.
    c.rowTapped(2);
    c.rowTapped(0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(c.redrawnRows(), (std::vector<qint64>{0, 2, 2, 0})) << "both rows each time";
    // Done answers with the current row although it is the one the chooser started with.
    c.donePressed();
    EXPECT_EQ(answers, std::vector<qint64>{0});
    // Created after the first Done, so it counts only what follows. Once Cancel has closed the
    // chooser, another Done neither answers nor asks to close again.
    QSignalSpy dismissed(&c, &KVChooserViewController::dismissRequested);
    c.cancelPressed();
    c.donePressed();
    EXPECT_EQ(answers.size(), 1u) << "Cancel gives no answer at all";
    EXPECT_EQ(dismissed.size(), 1);
}

TEST(Chooser, NoSelectionShowsNoCheckAndDoesNotScroll)
{
    KVChooserViewController c;
    c.setChoices(chooserStores);
    // -1 means that no row is selected, and it comes back as the scroll target.
    c.setCurrentSelection(-1);
    c.loadViewIfNeeded();
    EXPECT_EQ(c.scrollTarget(), -1);
    c.rowTapped(0);
    EXPECT_EQ(c.redrawnRows(), std::vector<qint64>{0}) << "no previous row to redraw";
}

TEST(TextEditor, TheLimitCountsUtf16UnitsAndRefusesWholeEdits)
{
    CommonTextEditorViewController editor;
    QString answer;
    // Starts one unit below the limit of 128, so the next edits land exactly on it and just past
    // it. The arguments of replace() are position, number of units removed, and new text.
    editor.configure(u"Reason"_s, QString(127, u'a'), 128, [&](const QString &text) { answer = text; });
    EXPECT_TRUE(editor.replace(127, 0, u"b"_s)) << "the 128th character";
    EXPECT_FALSE(editor.replace(128, 0, u"c"_s)) << "the 129th is refused";
    EXPECT_TRUE(editor.replace(0, 2, u"xy"_s)) << "replacing a selection within the limit";
    // The new length would be 128 - 1 + 2 = 129, because this character takes a surrogate pair in
    // UTF-16.
    EXPECT_FALSE(editor.replace(0, 1, u"\U0001F600"_s)) << "two units for one character";
    EXPECT_FALSE(editor.replace(0, 0, QString(300, u'p'))) << "a paste over the limit is refused whole";
    // The refused edits left the text as it was; nothing was cut to fit.
    EXPECT_EQ(editor.text().size(), 128);
    editor.donePressed();
    EXPECT_EQ(answer.size(), 128);

    // A limit of 0 as the last argument turns the check off.
    EXPECT_TRUE(CommonTextEditorViewController::allowsEdit(QString(5000, u'a'), 0, u"more"_s, 0)) << "no limit";
}

TEST(TextEditor, DoneWaitsForTextWhenAsked)
{
    CommonTextEditorViewController editor;
    int answers = 0;
    // The final `true` makes Done wait for text, and here the editor starts empty.
    editor.configure(
        QString(), QString(), 256, [&](const QString &) { ++answers; }, true);
    EXPECT_TRUE(editor.showsCancel());
    EXPECT_FALSE(editor.doneEnabled());
    // A press that arrives while Done is disabled must not answer either.
    editor.donePressed();
    EXPECT_EQ(answers, 0);
    editor.replace(0, 0, u"late"_s);
    EXPECT_TRUE(editor.doneEnabled());
    // Removing the four characters disables Done again, so the state follows the text and not just
    // the first edit.
    editor.replace(0, 4, QString());
    EXPECT_FALSE(editor.doneEnabled());
}

// The window a test runs in; `name` ends up in the test's name and the picture's file name.
struct ChooserDevice {
    const char *name;
    QSize size;
};

class ChooserScreens : public testing::TestWithParam<ChooserDevice> {};

TEST_P(ChooserScreens, TapsByObjectName)
{
    // Declared before the engine and the window, so it is destroyed after both of them.
    KVChooserViewController c;
    c.setNavTitle(u"Store"_s);
    c.setChoices(chooserStores);
    c.setCurrentSelection(1);
    c.setUseDoneCancel(true);
    // Optional, so that "no answer yet" can be told apart from an answer of row 0.
    std::optional<qint64> answer;
    c.setCompletion([&](qint64 row) { answer = row; });
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"chooser"_s, &c);
    auto window = test::loadWindow(
        engine, "Kelvaro.UICore", GetParam().size, "ChooserPage { anchors.fill: parent; controller: chooser }");
    ASSERT_TRUE(window);
    // The page, not the test, loads the controller's view here, so this shows that the two are
    // connected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.isViewLoaded(); }, 5000));
    auto *check = test::findItem(window.get(), u"chooserCheck1"_s);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    QTest::qWait(300);
    const QString folder
        = QDir(qEnvironmentVariable("KV_BINARY_DIR", QDir::currentPath())).filePath(u"screenshots/uicore"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grabWindow().save(
        QDir(folder).filePath(u"chooser-"_s + QString::fromLatin1(GetParam().name) + u".png"_s)));

    // The tap moves the selection but gives no answer; that comes with Done below.
    test::tap(window.get(), test::findItem(window.get(), u"chooserRow2"_s));
    EXPECT_EQ(c.currentSelection(), 2);
    EXPECT_FALSE(answer);
    test::tap(window.get(), test::findItem(window.get(), u"chooserDoneButton"_s));
    EXPECT_EQ(answer, 2);
    test::closeWindow(window);
}

// What the opening screen sets is what the list draws: its header above the rows, the rows' colour and
// alignment, the separator's inset, the list's background; a list that must not scroll does not move,
// and a hidden back button stays hidden.
TEST_P(ChooserScreens, TheOpeningScreensSettingsReachTheList)
{
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << u"Store %1"_s.arg(i);
    KVChooserViewController c;
    c.setNavTitle(u"Store"_s);
    c.setChoices(many);
    c.setCurrentSelection(-1);
    c.setTextColor(QColor(u"#0CA2D0"_s));
    c.setTextAlignment(Qt::AlignRight);
    c.setSeparatorLeadingSpace(40);
    c.setTableBackgroundColor(QColor(u"#F4F4F4"_s));
    c.setTableScrolls(false);
    c.setHidesBackButton(true);
    // Belongs to the test, not to the chooser, and goes out of scope before the controller does.
    QQuickItem header;
    header.setHeight(64);
    header.setObjectName(u"callersHeader"_s);
    c.setInfoHeaderView(&header);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"chooser"_s, &c);
    auto window = test::loadWindow(engine, "Kelvaro.UICore", GetParam().size,
        "ChooserPage { anchors.fill: parent; controller: chooser; backTitle: \"Back\" }");
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.isViewLoaded(); }, 5000));

    QQuickItem *list = test::findItem(window.get(), u"chooserList"_s);
    QQuickItem *firstRow = test::findItem(window.get(), u"chooserRow0"_s);
    ASSERT_TRUE(list && firstRow);
    // The header must have been moved into the page's slot. A header without a parent gives an
    // empty name, so the check fails without following a null pointer.
    EXPECT_EQ(header.parentItem() ? header.parentItem()->objectName() : QString(), u"chooserInfoHeader"_s);
    QQuickItem *slot = test::findItem(window.get(), u"chooserInfoHeader"_s);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->height(), 64);
    // Both points are in scene coordinates; 64 is the slot's bottom edge, the height taken from
    // the header.
    EXPECT_GE(firstRow->mapToScene(QPointF(0, 0)).y(), slot->mapToScene(QPointF(0, 64)).y())
        << "the rows start under the header";
    QQuickItem *text = test::findItem(window.get(), u"chooserText0"_s);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(u"#0CA2D0"_s));
    EXPECT_EQ(text->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignRight));
    QQuickItem *separator = test::findItem(window.get(), u"chooserSeparator0"_s);
    ASSERT_TRUE(separator);
    EXPECT_EQ(separator->x(), 40);
    EXPECT_FALSE(list->property("interactive").toBool());
    EXPECT_FALSE(test::findItem(window.get(), u"chooserBackButton"_s)->isVisible());
    const QImage image = window->grabWindow();
    // Looks 4 in from the list's left and bottom edges. The separators start at 40 and the texts
    // sit at the right, so neither covers this point.
    const QPointF blank = list->mapToScene(QPointF(4, list->height() - 4));
    EXPECT_EQ(image.pixelColor(blank.toPoint()), QColor(u"#F4F4F4"_s)) << "the list's own background";
    // The starting offset is remembered, not assumed to be 0, since a header can shift where a
    // list begins.
    const double top = list->property("contentY").toDouble();
    const QPointF middle = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    // One wheel notch is 120, so this is three notches down.
    QWheelEvent wheel(
        middle, middle, QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
    QTest::qWait(300);
    EXPECT_EQ(list->property("contentY").toDouble(), top) << "the list does not scroll";
    // Takes the header out of the controller before the local item is destroyed.
    c.setInfoHeaderView(nullptr);
    test::closeWindow(window);
}

// Both screen tests run on each device, four runs in all.
INSTANTIATE_TEST_SUITE_P(Devices, ChooserScreens,
    testing::Values(ChooserDevice{"phone", {390, 844}}, ChooserDevice{"tablet", {1024, 768}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
