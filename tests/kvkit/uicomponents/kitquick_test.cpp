// The kit's interactive components rendered offscreen and driven by their object names: pull to refresh
// (fires beyond the threshold, not at it), the search bar, the chooser, the date picker, the navigation
// stack and the scroll-tracking views.
#include "kittestmodels.h"

#include "uicomponents/coordinators/navigationcontroller.h"
#include "uicomponents/pickers/datewheelmodel.h"
#include "uicomponents/pickers/pickersheetmodel.h"
#include "uicomponents/theme/color.h"

#include "foundation/deviceenvironment.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/scopeddevicezone.h"

#include <QAccessible>
#include <QFont>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class KitInteraction : public testing::Test {
protected:
    void SetUp() override { m_engine.addImportPath(u"qrc:/qt/qml"_s); }
    void TearDown() override { test::closeWindow(m_window); }

    QQuickWindow *load(const QByteArray &body, QSize size = {390, 844})
    {
        m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", size, body);
        if (m_window) {
            // Text fields take focus only in the active window.
            m_window->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return m_window.get();
    }
    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }
    void tap(const char *name)
    {
        QQuickItem *item = find(name);
        ASSERT_TRUE(item) << name;
        test::tap(m_window.get(), item);
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }

    // A kit pop-up's card is on screen; a closed pop-up leaves the scene.
    bool popupShows(const char *name) const
    {
        const QQuickItem *card = find(name);
        return card && card->isVisible();
    }
    // The window's `flag` set, the pop-up it opens shows.
    bool showPopup(const char *flag, const char *name)
    {
        m_window->setProperty(flag, true);
        return QTest::qWaitFor([&] { return popupShows(name); });
    }
    bool popupGoes(const char *name) const
    {
        return QTest::qWaitFor([&] { return !popupShows(name); });
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

class PullToRefresh : public KitInteraction {
protected:
    void SetUp() override
    {
        KitInteraction::SetUp();
        ASSERT_TRUE(load(R"(
            KVRefreshableScrollView {
                id: list
                anchors.fill: parent
                property int refreshes: 0
                onRefresh: refreshes++
                Repeater { model: 30; Rectangle { objectName: "row_" + index; width: 390; height: 60
                                                  color: index % 2 ? "white" : "#F2F4F5"; required property int index } }
            })"));
        m_list = find("kvRefreshableScrollView");
        ASSERT_TRUE(m_list);
    }

    // The list pulled `distance` points below its top, then let go there.
    void pullAndLetGo(double distance)
    {
        m_list->setProperty("contentY", -distance);
        QCoreApplication::processEvents();
        m_list->setProperty("contentY", 0);
        QCoreApplication::processEvents();
    }
    int refreshes() const { return m_list->property("refreshes").toInt(); }
    QString headerText() const { return find("refreshHeaderText")->property("text").toString(); }

    QQuickItem *m_list = nullptr;
};

TEST_F(PullToRefresh, FiresOnePointBeyondTheThresholdAndNotAtIt)
{
    pullAndLetGo(67);
    pullAndLetGo(68);
    EXPECT_EQ(refreshes(), 0) << "68 points turn the arrow once but do not prime";
    pullAndLetGo(69);
    EXPECT_EQ(refreshes(), 1);

    // While it runs the header stays on top, spinning over "Loading", and the content rests below it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(m_list->property("contentY").toDouble(), -68); }));
    EXPECT_EQ(headerText(), u"Loading"_s);
    EXPECT_NEAR(find("row_0")->mapToItem(m_list, {0, 0}).y(), 68, 0.5);
    pullAndLetGo(120);
    EXPECT_EQ(refreshes(), 1) << "pulling while loading starts nothing";

    QMetaObject::invokeMethod(m_list, "finishRefresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyIsNull(m_list->property("contentY").toDouble()); }));
    EXPECT_EQ(headerText(), QString()) << "never updated: no date";
    EXPECT_NEAR(find("row_0")->mapToItem(m_list, {0, 0}).y(), 0, 0.5);
}

TEST_F(PullToRefresh, AFingerPullAndReleaseRefreshes)
{
    const QPoint start(195, 200);
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, start);
    // Past the top the list follows the finger at half speed: 300 points of finger pull it well beyond 68.
    for (int dy = 10; dy <= 300; dy += 10)
        QTest::mouseMove(m_window.get(), start + QPoint(0, dy), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->property("refreshState").toInt() == 1; }));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, start + QPoint(0, 300), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes() == 1; }, 3000));
}

TEST_F(KitInteraction, SearchBarEditsClearsAndCancels)
{
    ASSERT_TRUE(load(R"(
        Column {
            width: parent.width
            QtObject { id: store; objectName: "store"; property string text: "Main"; property var edits: [] }
            SearchBar { width: parent.width; text: store.text; onTextEdited: t => store.text = t
                        onEditingChanged: e => store.edits = store.edits.concat([e]) }
            Rectangle { objectName: "elsewhere"; width: 390; height: 200; focus: true
                        TapHandler { onTapped: parent.forceActiveFocus() } }
        })"));
    QObject *store = m_window->findChild<QObject *>(u"store"_s);
    ASSERT_TRUE(store);
    QQuickItem *cancel = find("searchBarCancelButton");
    QQuickItem *clear = find("searchBarClearButton");
    ASSERT_TRUE(cancel && clear);
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(find("searchBarField")->property("text").toString(), u"Main"_s);

    tap("searchBarField");
    ASSERT_TRUE(QTest::qWaitFor([&] { return clear->isVisible(); }));
    QTest::keyClick(m_window.get(), Qt::Key_End);
    type(u" St"_s);
    EXPECT_EQ(store->property("text").toString(), u"Main St"_s);

    // The clear button empties the text and editing goes on.
    tap("searchBarClearButton");
    EXPECT_EQ(store->property("text").toString(), QString());
    EXPECT_TRUE(clear->isVisible());
    type(u"Dock"_s);
    EXPECT_EQ(store->property("text").toString(), u"Dock"_s);

    // Leaving the field another way keeps the text and hides the buttons.
    tap("elsewhere");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear->isVisible(); }));
    EXPECT_EQ(store->property("text").toString(), u"Dock"_s);

    // Cancel empties the text and ends editing.
    tap("searchBarField");
    ASSERT_TRUE(QTest::qWaitFor([&] { return clear->isVisible(); }));
    QTest::qWait(250); // "Cancel" slides in
    tap("searchBarCancelButton");
    EXPECT_EQ(store->property("text").toString(), QString());
    EXPECT_FALSE(find("searchBarField")->hasActiveFocus());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(store->property("edits").toList(), (QVariantList{true, false, true, false}));
}

TEST_F(KitInteraction, ChooserMarksATappedRowAndHandsTheButtonsToItsModel)
{
    test::RecordingChooserModel model;
    model.choices = {{7310, u"Dock Road"_s}, {412, u"Main Street"_s}, {55, u"Harbour"_s}};
    m_engine.rootContext()->setContextProperty(u"testChooser"_s, &model);
    ASSERT_TRUE(load("ChooserView { anchors.fill: parent; viewModel: testChooser }"));
    EXPECT_FALSE(find("chooserHeaderMessage")->isVisible()) << "no header without a message";

    QQuickItem *row = find("chooserRow_2");
    ASSERT_TRUE(row);
    test::tap(m_window.get(), row);
    EXPECT_EQ(model.selected, (ChooserItem{55, u"Harbour"_s}));
    EXPECT_TRUE(test::findItem(row, u"choiceCheckmark"_s)->isVisible());
    EXPECT_FALSE(test::findItem(find("chooserRow_0"), u"choiceCheckmark"_s)->isVisible());

    tap("sheetTrailingButton");
    tap("sheetLeadingButton");
    EXPECT_EQ(model.calls, (QStringList{u"select Harbour"_s, u"action Harbour"_s, u"cancel"_s}))
        << "the buttons pass nothing and close nothing";
    EXPECT_TRUE(find("chooserView")->isVisible());

    model.header = u"You work in three stores."_s;
    Q_EMIT model.changed();
    EXPECT_TRUE(find("chooserHeaderMessage")->isVisible());
    test::closeWindow(m_window); // before the model it shows
}

TEST_F(KitInteraction, DatePickerChangesTheDateOnlyOnDone)
{
    // Thursday 12 March 2026 in New York.
    // The QML Date below is read in the process's zone, the grid in the kit's: both stand in New York.
    const test::ScopedDeviceZone device(
        {u"America/New_York"_s, u"en_US"_s, 0, fixedClock(Instant::fromSecondsSince1970(1773327600))});
    ASSERT_TRUE(load(R"(
        KVDatePicker {
            objectName: "picker"; anchors.fill: parent
            date: new Date(2026, 2, 20, 9, 30)
            property var written: []
            property int closes: 0
            onDismissRequested: closes++
            onDateWritten: d => written = written.concat([d.getDate()])
        })"));
    QQuickItem *picker = find("picker");
    EXPECT_EQ(find("datePickerMonthTitle")->property("text").toString(), u"March 2026"_s);

    tap("datePickerDay_25");
    tap("datePickerTodayButton");
    tap("datePickerCancelButton");
    EXPECT_EQ(picker->property("closes").toInt(), 1);
    EXPECT_TRUE(picker->property("written").toList().isEmpty()) << "Cancel writes nothing";

    tap("datePickerDay_25");
    tap("datePickerDoneButton");
    EXPECT_EQ(picker->property("closes").toInt(), 2);
    EXPECT_EQ(picker->property("written").toList(), QVariantList{25});

    tap("datePickerNextMonth");
    EXPECT_EQ(find("datePickerMonthTitle")->property("text").toString(), u"April 2026"_s);
}

// The picker's bar over a dimmer that closes the sheet on a tap, as a screen lays one out: a turned
// wheel chooses, and Done and Cancel take their taps, keys and screen-reader presses themselves.
TEST_F(KitInteraction, PickerSheetButtonsTakeTheirTapsAboveADimmerAndAnswerTheKeyboard)
{
    ASSERT_TRUE(load(R"(
        property PickerSheetModel picker: PickerSheetModel {
            options: ["9:00 AM", "9:15 AM", "9:30 AM", "9:45 AM", "10:00 AM", "10:15 AM"]
            isPresented: true
        }
        property int dimmerTaps: 0
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.35)
            MouseArea { anchors.fill: parent; onClicked: dimmerTaps++ }
            PickerSheetView { objectName: "sheet"; y: parent.height - 250; width: parent.width; height: 250; model: picker }
        })"));
    auto *picker = m_window->property("picker").value<PickerSheetModel *>();
    ASSERT_TRUE(picker);
    QSignalSpy done(picker, &PickerSheetModel::doneTapped);
    QSignalSpy cancelled(picker, &PickerSheetModel::cancelTapped);
    const auto dimmerTaps = [&] { return m_window->property("dimmerTaps").toInt(); };

    ASSERT_TRUE(test::turnWheel(m_window.get(), find("pickerWheel"), 3));
    ASSERT_TRUE(test::turnWheel(m_window.get(), find("pickerWheel"), -1));
    EXPECT_EQ(picker->selectedOption(), u"9:30 AM"_s);
    tap("pickerDoneButton");
    tap("pickerCancelButton");
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(dimmerTaps(), 0) << "the dimmer beneath took the bar's taps";

    // The wheel holds the focus: the arrows turn it, Escape cancels; a focused button takes Space and Return.
    find("pickerWheel")->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(picker->selectedOption(), u"9:45 AM"_s);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 2);
    find("pickerDoneButton")->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    EXPECT_EQ(done.count(), 3);

    // A screen reader finds them by what the user reads and presses them once.
    QAccessibleInterface *doneButton = QAccessible::queryAccessibleInterface(find("pickerDoneButton"));
    ASSERT_TRUE(doneButton && doneButton->actionInterface());
    EXPECT_EQ(doneButton->role(), QAccessible::Button);
    EXPECT_EQ(doneButton->text(QAccessible::Name), u"Done"_s);
    doneButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(done.count(), 4);
    EXPECT_EQ(cancelled.count(), 2);
}

// The action menu covers the screen: its entries take their taps, a tap outside or Escape dismisses it
// without reaching what lies beneath, and its opener decides when it goes.
// The presented wheel is made afresh at each opening: it starts on the line the model holds then, not on the
// one it was left at.
TEST_F(KitInteraction, APresentedWheelStartsOnTheModelsLineAtEachOpening)
{
    ASSERT_TRUE(load(R"(
        property PickerSheetModel picker: PickerSheetModel {
            options: ["Front", "Kitchen", "Stock", "Office", "Drive"]
            selectedOption: "Kitchen"
            onDoneTapped: isPresented = false
        }
        PickerPresentationModifier {
            presentationName: "wheelPanel"
            model: picker
        })"));
    auto *picker = m_window->property("picker").value<PickerSheetModel *>();
    ASSERT_TRUE(picker);
    const auto middle = [&] {
        (void)m_window->grabWindow(); // draws one frame
        QQuickItem *wheel = find("pickerWheel");
        return wheel ? test::tumblerMiddleText(wheel) : QString();
    };

    picker->setPresented(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("wheelPanel") && find("pickerWheel"); }));
    EXPECT_EQ(middle(), u"Kitchen"_s);
    QQuickItem *wheel = find("pickerWheel");
    ASSERT_TRUE(test::turnWheel(m_window.get(), wheel, 2));
    EXPECT_EQ(picker->selectedOption(), u"Office"_s);
    tap("pickerDoneButton");
    ASSERT_TRUE(popupGoes("wheelPanel"));

    // The screen puts the model back on another line before it opens the wheel again.
    picker->setSelectedOption(u"Front"_s);
    picker->setPresented(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("wheelPanel") && find("pickerWheel"); }));
    EXPECT_EQ(middle(), u"Front"_s) << "the wheel reopened where it was left";
    // The keyboard turns it at once.
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(picker->selectedOption(), u"Kitchen"_s);
}

// A popover stands 8 points below its anchor, above it when the window has no room below, centred on it and
// 8 points inside the window; a flush one sits against the anchor's edge, centred on it. While it shows it is
// the top layer and its content is named for a screen reader. A tap outside or Escape closes it unless it
// must be answered. It follows an anchor that is sized after it opened.
TEST_F(KitInteraction, APopoverStandsBesideItsAnchorAndClosesAsItsPolicySays)
{
    struct Case {
        const char *name;
        QPointF anchor;
        bool flush;
        bool dismissable;
        QPointF at;
    };
    // The window is 390 by 844, the anchor 100 by 40, the popover 320 by 250.
    const Case cases[] = {
        {"below_centred", {130, 100}, false, true, {20, 148}},
        {"kept_in_on_the_left", {20, 100}, false, true, {8, 148}},
        {"kept_in_on_the_right", {280, 100}, false, true, {62, 148}},
        {"above_without_room", {130, 700}, false, true, {20, 442}},
        {"flush_below", {20, 100}, true, true, {-90, 140}},
        {"flush_above", {20, 700}, true, true, {-90, 450}},
        {"must_be_answered", {130, 100}, false, false, {20, 148}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(QByteArray(R"(
            readonly property int layers: ModalLayers.depth
            function openPopover() { popover.open() }
            Item { id: anchor; x: )")
            + QByteArray::number(c.anchor.x()) + "; y: " + QByteArray::number(c.anchor.y())
            + R"(; width: 100; height: 40 }
            PopoverPopup {
                id: popover
                contentName: "testPopover"
                title: "Week of"
                anchorItem: anchor
                flush: )"
            + (c.flush ? "true" : "false") + "\ndismissable: " + (c.dismissable ? "true" : "false") + R"(
                width: 320; height: 250
            })"));
        for (const bool byEscape : {true, false}) {
            QMetaObject::invokeMethod(m_window.get(), "openPopover");
            ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("testPopover"); }));
            QQuickItem *content = find("testPopover");
            EXPECT_EQ(content->mapToScene(QPointF(0, 0)), c.at);
            EXPECT_EQ(content->size(), QSizeF(320, 250));
            EXPECT_EQ(m_window->property("layers").toInt(), 1);
            QAccessibleInterface *named = QAccessible::queryAccessibleInterface(content);
            ASSERT_TRUE(named);
            EXPECT_EQ(named->text(QAccessible::Name), u"Week of"_s);
            if (byEscape)
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(385, 835));
            if (c.dismissable) {
                ASSERT_TRUE(popupGoes("testPopover")) << (byEscape ? "Escape" : "a tap outside");
                EXPECT_EQ(m_window->property("layers").toInt(), 0);
            } else {
                QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(385, 835));
                QTest::qWait(100);
                EXPECT_TRUE(popupShows("testPopover")) << "neither Escape nor a tap outside closes it";
                break;
            }
        }
    }

    // An anchor that takes its size after the popover opened (a page still being laid out) moves it along.
    ASSERT_TRUE(load(R"(
        Item { id: anchor; objectName: "lateAnchor"; x: 130; y: 100 }
        PopoverPopup {
            contentName: "testPopover"
            anchorItem: anchor
            width: 320; height: 250
            Component.onCompleted: open()
        })"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("testPopover"); }));
    find("lateAnchor")->setSize(QSizeF(100, 40));
    EXPECT_EQ(find("testPopover")->mapToScene(QPointF(0, 0)), QPointF(20, 148));
}

TEST_F(KitInteraction, AnActionMenuTakesItsTapsAndIsDismissedByATapOutsideOrEscape)
{
    ASSERT_TRUE(load(R"(
        property bool menuShown: true
        property string log
        readonly property int layers: ModalLayers.depth
        MouseArea { anchors.fill: parent; onClicked: log += "beneath;" }
        ActionMenu {
            objectName: "menu"
            shown: menuShown
            title: "Create Entry"
            cancelName: "menuCancel"
            onDismissed: { log += "dismissed;"; menuShown = false }
            ActionMenuEntry { objectName: "first"; text: "Daily Log"; onClicked: { log += "first;"; menuShown = false } }
            ActionMenuEntry { objectName: "second"; text: "Staff Journal"; chosen: true }
        })"));
    const auto log = [&] { return m_window->property("log").toString(); };
    ASSERT_TRUE(showPopup("menuShown", "menu"));
    EXPECT_EQ(m_window->property("layers").toInt(), 1) << "the screen beneath is covered";
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(find("second"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(QAccessible::Name), u"Staff Journal"_s);

    tap("first");
    ASSERT_TRUE(popupGoes("menu"));
    EXPECT_EQ(log(), u"first;"_s) << "the opener closed it: no dismissal";
    EXPECT_EQ(m_window->property("layers").toInt(), 0);

    ASSERT_TRUE(showPopup("menuShown", "menu"));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(popupGoes("menu"));
    ASSERT_TRUE(showPopup("menuShown", "menu"));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(popupGoes("menu"));
    ASSERT_TRUE(showPopup("menuShown", "menu"));
    tap("menuCancel");
    ASSERT_TRUE(popupGoes("menu"));
    EXPECT_EQ(log(), u"first;dismissed;dismissed;dismissed;"_s) << "nothing beneath took a tap";
}

// The bottom sheet goes by a tap above it, Escape, a drag down or its grabber (a screen reader's and a
// keyboard's way), each telling its opener once; a tap on its own content keeps it.
TEST_F(KitInteraction, ABottomSheetIsDismissedAboveItByEscapeByADragAndByItsGrabber)
{
    ASSERT_TRUE(load(R"(
        property bool sheetShown: true
        property int dismissals: 0
        BottomSheetPopup {
            objectName: "sheet"
            shown: sheetShown
            onDismissed: { dismissals++; sheetShown = false }
            Rectangle { objectName: "sheetText"; width: parent.width; height: 120 }
        })"));
    const auto dismissals = [&] { return m_window->property("dismissals").toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("sheet"); }));
    EXPECT_NEAR(find("sheet")->mapToScene({0, 0}).y(), 844 - 22 - 120 - 26, 0.5) << "as high as its content";
    tap("sheetText");
    EXPECT_EQ(dismissals(), 0);

    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(195, 100));
    ASSERT_TRUE(popupGoes("sheet"));
    ASSERT_TRUE(showPopup("sheetShown", "sheet"));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(popupGoes("sheet"));
    ASSERT_TRUE(showPopup("sheetShown", "sheet"));
    const QPoint from = find("sheetText")->mapToScene({195, 20}).toPoint();
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from);
    for (int dy = 10; dy <= 120; dy += 10)
        QTest::mouseMove(m_window.get(), from + QPoint(0, dy), 16);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, from + QPoint(0, 120), 16);
    ASSERT_TRUE(popupGoes("sheet"));
    ASSERT_TRUE(showPopup("sheetShown", "sheet"));
    QAccessibleInterface *grabber = QAccessible::queryAccessibleInterface(find("bottomSheetGrabber"));
    ASSERT_TRUE(grabber && grabber->actionInterface());
    EXPECT_EQ(grabber->text(QAccessible::Name), u"Close"_s);
    grabber->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(popupGoes("sheet"));
    EXPECT_EQ(dismissals(), 4);
}

// The prompt takes the keyboard as it opens; OK and Return hand over the text, Cancel and Escape do not,
// and the text stays for the next showing until its opener clears it.
TEST_F(KitInteraction, APromptHandsOverItsTextOnOkAndKeepsItOnCancel)
{
    ASSERT_TRUE(load(R"(
        property bool promptShown: true
        property string log
        PromptPopup {
            id: prompt
            objectName: "prompt"
            shown: promptShown
            secret: true
            onAccepted: typed => { log += "ok:" + typed + ";"; prompt.clear(); promptShown = false }
            onCancelled: { log += "cancel;"; promptShown = false }
        })"));
    const auto log = [&] { return m_window->property("log").toString(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupShows("prompt"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->activeFocusItem() == find("promptField"); }));
    type(u"ab"_s);
    tap("promptCancel");
    ASSERT_TRUE(popupGoes("prompt"));
    ASSERT_TRUE(showPopup("promptShown", "prompt"));
    EXPECT_EQ(find("promptField")->property("text").toString(), u"ab"_s) << "cancelled, it keeps its text";
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(popupGoes("prompt"));
    ASSERT_TRUE(showPopup("promptShown", "prompt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->activeFocusItem() == find("promptField"); }));
    type(u"c"_s);
    tap("promptOk");
    ASSERT_TRUE(popupGoes("prompt"));
    ASSERT_TRUE(showPopup("promptShown", "prompt"));
    EXPECT_TRUE(find("promptField")->property("text").toString().isEmpty());
    type(u"d"_s);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    ASSERT_TRUE(popupGoes("prompt"));
    EXPECT_EQ(log(), u"cancel;cancel;ok:abc;ok:d;"_s);
}

TEST_F(KitInteraction, ChoiceRowsAndTabsReadTheirOwnersStateToAScreenReader)
{
    ASSERT_TRUE(load(R"(
        property bool ticked: true
        property int picked: 0
        property int tab: 0
        Column {
            width: 390
            KVCheckRow { objectName: "check"; width: 390; height: 44; text: "Remind me"; chosen: ticked
                         onClicked: ticked = !ticked }
            Repeater {
                model: 2
                KVRadioRow { required property int index; objectName: "radio" + index; width: 390; height: 44
                             text: "Choice " + index; chosen: picked === index; onClicked: picked = index }
            }
            SegmentedControlView {
                objectName: "tabs"; width: 390; selectedItem: tab; onItemTapped: value => tab = value
                items: [SegmentedControlItem { asociatedId: 0; title: "Mine" },
                        SegmentedControlItem { asociatedId: 1; title: "Theirs" }]
            }
        })"));
    // A screen reader turning on makes this Qt give each control the role and state of its own type.
    QAccessible::setActive(true);
    const auto accessible = [&](const char *name) { return QAccessible::queryAccessibleInterface(find(name)); };
    const auto checked = [&](const char *name) { return bool(accessible(name)->state().checked); };
    QAccessibleInterface *check = accessible("check");
    ASSERT_TRUE(check && check->actionInterface());
    EXPECT_EQ(check->role(), QAccessible::CheckBox);
    EXPECT_EQ(check->text(QAccessible::Name), u"Remind me"_s);
    EXPECT_TRUE(checked("check"));
    // A tap and a screen reader's toggle each ask the owner once; the row reads what the owner holds.
    tap("check");
    EXPECT_FALSE(m_window->property("ticked").toBool());
    EXPECT_FALSE(checked("check"));
    check->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(m_window->property("ticked").toBool());
    EXPECT_TRUE(checked("check"));

    EXPECT_EQ(accessible("radio1")->role(), QAccessible::RadioButton);
    EXPECT_TRUE(checked("radio0"));
    EXPECT_FALSE(checked("radio1"));
    accessible("radio1")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_window->property("picked").toInt(), 1);
    EXPECT_FALSE(checked("radio0"));
    EXPECT_TRUE(checked("radio1"));
    // A tap on the chosen one keeps it chosen.
    tap("radio1");
    EXPECT_EQ(m_window->property("picked").toInt(), 1);
    EXPECT_TRUE(checked("radio1"));

    QAccessibleInterface *theirs = QAccessible::queryAccessibleInterface(test::findItem(find("tabs"), u"segment_1"_s));
    ASSERT_TRUE(theirs && theirs->actionInterface());
    EXPECT_EQ(theirs->role(), QAccessible::PageTab);
    EXPECT_EQ(theirs->text(QAccessible::Name), u"Theirs"_s);
    EXPECT_FALSE(theirs->state().selected);
    theirs->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_window->property("tab").toInt(), 1);
    EXPECT_TRUE(theirs->state().selected);
    QAccessible::setActive(false);
}

TEST_F(KitInteraction, ASegmentTapIsWrittenToItsOwnerWhoseLaterChangesTheControlStillFollows)
{
    ASSERT_TRUE(load(R"(
        property int tab: 0
        property int taps: 0
        // An owner that keeps its own choice, with no handler.
        property alias loose: loose.selectedItem
        Column {
            width: 390
            SegmentedControlView {
                objectName: "tabs"; width: 390; selectedItem: tab
                onItemTapped: value => { taps++; tab = value }
                items: [SegmentedControlItem { asociatedId: 0; title: "Working" },
                        SegmentedControlItem { asociatedId: 1; title: "Not working"; badge: 3 },
                        SegmentedControlItem { asociatedId: 1; title: "Also one" }]
            }
            SegmentedControlView {
                id: loose
                objectName: "loose"; width: 390; selectedItem: 7
                items: [SegmentedControlItem { asociatedId: 0; title: "Inbox" },
                        SegmentedControlItem { asociatedId: 1; title: "Sent" }]
            }
        })"));
    QQuickItem *tabs = find("tabs");
    ASSERT_TRUE(tabs);
    const auto segment = [&](QQuickItem *control, int index) {
        return test::findItem(control, u"segment_"_s + QString::number(index));
    };
    const auto raised = [&](QQuickItem *control, int index) {
        QQuickItem *card = test::findItem(control, u"raisedSegment_"_s + QString::number(index));
        return card && card->isVisible();
    };
    const auto bold = [&](QQuickItem *control, int index) {
        QQuickItem *title = test::findItem(control, u"segmentTitle_"_s + QString::number(index));
        return title && title->property("font").value<QFont>().weight() > QFont::Normal;
    };
    EXPECT_TRUE(raised(tabs, 0));
    EXPECT_TRUE(bold(tabs, 0));
    EXPECT_FALSE(raised(tabs, 1));

    test::tap(m_window.get(), segment(tabs, 1));
    EXPECT_EQ(m_window->property("tab").toInt(), 1);
    EXPECT_EQ(m_window->property("taps").toInt(), 1);
    // Two segments of one value are raised together; the first is not.
    EXPECT_TRUE(raised(tabs, 1));
    EXPECT_TRUE(raised(tabs, 2));
    EXPECT_FALSE(raised(tabs, 0));
    EXPECT_FALSE(bold(tabs, 0));
    // The selected segment tapped again is told again.
    test::tap(m_window.get(), segment(tabs, 1));
    EXPECT_EQ(m_window->property("taps").toInt(), 2);

    // The owner changes its choice itself (a reload, a store switch): the control follows.
    m_window->setProperty("tab", 0);
    EXPECT_EQ(tabs->property("selectedItem").toInt(), 0);
    EXPECT_TRUE(raised(tabs, 0));
    EXPECT_FALSE(raised(tabs, 1));

    // Nothing matches 7: no segment is raised and every title is regular; a tap still takes.
    QQuickItem *loose = find("loose");
    EXPECT_FALSE(raised(loose, 0) || raised(loose, 1));
    EXPECT_FALSE(bold(loose, 0) || bold(loose, 1));
    test::tap(m_window.get(), segment(loose, 1));
    EXPECT_EQ(m_window->property("loose").toInt(), 1);
    EXPECT_TRUE(raised(loose, 1));
}

TEST_F(KitInteraction, ABadgeButtonShowsItsDotInItsCornerUntilToldNotTo)
{
    ASSERT_TRUE(load(R"(
        property int presses: 0
        ButtonWithBadge { objectName: "badged"; x: 20; y: 20; imageName: "filter-icon"; text: "Filter"
                          badgedName: "Filter, on"; onClicked: presses++ }
        ButtonWithBadge { objectName: "plain"; x: 80; y: 20; imageName: "filter-icon"; text: "Sort" })"));
    QQuickItem *button = find("badged");
    ASSERT_TRUE(button);
    auto *dot = button->findChild<QQuickItem *>(u"badgeDot"_s);
    ASSERT_TRUE(dot);
    const auto presses = [&] { return m_window->property("presses").toInt(); };
    const auto spoken
        = [&](const char *name) { return QAccessible::queryAccessibleInterface(find(name))->text(QAccessible::Name); };

    // A new button shows its dot: 4 points, round, 2 points in from the right and top edges.
    EXPECT_TRUE(button->property("isBadgeShowed").toBool());
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(QSizeF(button->width(), button->height()), QSizeF(24, 24));
    EXPECT_EQ(QRectF(dot->x(), dot->y(), dot->width(), dot->height()), QRectF(18, 2, 4, 4));
    EXPECT_EQ(dot->property("radius").toReal(), 2);
    EXPECT_EQ(dot->property("color").value<QColor>(), Color::redBackgroundColor());
    EXPECT_EQ(spoken("badged"), u"Filter, on"_s);
    EXPECT_EQ(spoken("plain"), u"Sort"_s) << "without a badged name the dot changes nothing said";

    button->setProperty("isBadgeShowed", false);
    EXPECT_FALSE(dot->isVisible());
    EXPECT_FALSE(button->property("isBadgeShowed").toBool());
    EXPECT_EQ(spoken("badged"), u"Filter"_s);

    // A tap, the keyboard and a screen reader each press it once.
    tap("badged");
    EXPECT_EQ(presses(), 1);
    button->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    EXPECT_EQ(presses(), 2);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(reader && reader->actionInterface());
    EXPECT_EQ(reader->role(), QAccessible::Button);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses(), 3);
}

TEST_F(KitInteraction, TheNavigationStackFollowsItsController)
{
    const std::shared_ptr<NavigationController> stack
        = toNavigationController({QUrl(u"qrc:/kitgallery/gallery/GalleryMaster.qml"_s), {}});
    m_engine.rootContext()->setContextProperty(u"testStack"_s, stack.get());
    ASSERT_TRUE(load("NavigationStackView { anchors.fill: parent; navigationController: testStack }"));
    QQuickItem *view = find("navigationStack");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("depth").toInt(), 1);

    stack->pushViewController(toViewController({QUrl(u"qrc:/kitgallery/gallery/GalleryMaster.qml"_s), {}}), false);
    EXPECT_EQ(view->property("depth").toInt(), 2);
    stack->popViewController(false);
    stack->popViewController(false);
    EXPECT_EQ(view->property("depth").toInt(), 1) << "the root stays";
    stack->setViewControllers({toViewController({QUrl(u"qrc:/kitgallery/gallery/GalleryMaster.qml"_s), {}}),
                                  toViewController({QUrl(u"qrc:/kitgallery/gallery/GalleryMaster.qml"_s), {}})},
        false);
    EXPECT_EQ(view->property("depth").toInt(), 2);
    test::closeWindow(m_window); // before the stack it shows
}

TEST_F(KitInteraction, TrackingViewsReportTheirOffsetAndPosition)
{
    ASSERT_TRUE(load(R"(
        Column {
            FSTrackableScrollView {
                objectName: "vertical"; width: 390; height: 200
                Rectangle { width: 390; height: 1000 }
            }
            FSTrackableScrollView {
                id: both; objectName: "both"; width: 390; height: 200; axes: Qt.Horizontal | Qt.Vertical
                Rectangle { width: 1000; height: 1000 }
                PositionObservingView { objectName: "observed"; x: 50; y: 30; width: 10; height: 10
                                        coordinateSpace: both }
            }
        })"));
    QQuickItem *vertical = find("vertical");
    vertical->setProperty("contentY", 120);
    EXPECT_EQ(vertical->property("contentOffset").toDouble(), 120) << "towards the end: positive";
    vertical->setProperty("contentY", -30);
    EXPECT_EQ(vertical->property("contentOffset").toDouble(), -30) << "pulled past the start: negative";

    QQuickItem *both = find("both");
    both->setProperty("contentY", 70);
    both->setProperty("contentX", 40);
    EXPECT_EQ(both->property("contentOffset").toDouble(), 40) << "both axes measure the horizontal offset";
    EXPECT_EQ(find("observed")->property("position").toPointF(), QPointF(10, -40)) << "in the scroll view's space";
}

// A row's separator is a hairline: half a point where a point has more than one pixel (the 2x run), one
// point otherwise.
TEST_F(KitInteraction, ARowSeparatorIsAHairline)
{
    ASSERT_TRUE(load(R"(KVSeparator { objectName: "line"; width: 200; color: "#CCCCCC" })"));
    QQuickItem *line = find("line");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->height(), m_window->effectiveDevicePixelRatio() > 1 ? 0.5 : 1.0);
    EXPECT_EQ(line->width(), 200);
}

// The stepper: each button, the arrow keys and a screen reader step it once and report it once, and stop at
// the bounds; a value its owner sets only shows. It is drawn as the app's fields, and reads its name and value.
TEST_F(KitInteraction, AStepperStepsByItsButtonsKeysAndScreenReaderWithinItsBoundsAndReportsOnlyThose)
{
    ASSERT_TRUE(load(R"(
        property int weeks: 2
        property int reports: 0
        KVSpinBox { objectName: "weeks"; x: 40; y: 40; from: 1; to: 3; value: weeks; label: "Weeks"
                    onValueModified: { weeks = value; reports++ } }
        KVSpinBox { objectName: "off"; x: 40; y: 120; enabled: false; value: 4 })"));
    QQuickItem *spin = find("weeks");
    QQuickItem *down = find("weeksDecrease");
    QQuickItem *up = find("weeksIncrease");
    ASSERT_TRUE(spin && down && up);
    const auto weeks = [&] { return m_window->property("weeks").toInt(); };
    const auto reports = [&] { return m_window->property("reports").toInt(); };
    const auto shown = [&](const char *name) {
        return test::findItem(find(name), u"kvSpinBoxValue"_s)->property("text").toString();
    };
    EXPECT_EQ(shown("weeks"), u"2"_s);

    // A tap on each button, and one past the top: the plus is then drawn as unavailable.
    test::tap(m_window.get(), up);
    EXPECT_EQ(weeks(), 3);
    EXPECT_EQ(reports(), 1);
    test::tap(m_window.get(), up);
    EXPECT_EQ(weeks(), 3);
    EXPECT_EQ(reports(), 1) << "a tap at the top reports nothing";
    EXPECT_FALSE(up->property("lit").toBool());
    EXPECT_TRUE(down->property("lit").toBool());
    test::tap(m_window.get(), down);
    EXPECT_EQ(weeks(), 2);
    EXPECT_EQ(reports(), 2);

    // The keyboard: down steps down, up steps up, and the bottom holds.
    spin->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(weeks(), 1);
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(weeks(), 1);
    EXPECT_EQ(reports(), 3);
    QTest::keyClick(m_window.get(), Qt::Key_Up);
    EXPECT_EQ(weeks(), 2);
    EXPECT_EQ(reports(), 4);

    // Set by its owner, it shows the value and reports nothing.
    m_window->setProperty("weeks", 3);
    EXPECT_EQ(shown("weeks"), u"3"_s);
    EXPECT_EQ(reports(), 4);

    // A screen reader: the number with its name, the buttons by what they do, each step once.
    const test::ScreenReaderView read = test::readAsScreenReader(spin);
    EXPECT_EQ(read.role, QAccessible::SpinBox);
    EXPECT_EQ(read.name, u"Weeks, 3"_s);
    EXPECT_EQ(test::readAsScreenReader(down).role, QAccessible::Button);
    EXPECT_EQ(test::readAsScreenReader(down).name, u"Decrease, Weeks"_s);
    EXPECT_EQ(test::readAsScreenReader(up).name, u"Increase, Weeks"_s);
    ASSERT_TRUE(test::pressAsScreenReader(down));
    EXPECT_EQ(weeks(), 2);
    EXPECT_EQ(reports(), 5);
    QAccessible::setActive(true);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(spin);
    ASSERT_TRUE(reader && reader->actionInterface());
    reader->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QAccessible::setActive(false);
    EXPECT_EQ(weeks(), 1);
    EXPECT_EQ(reports(), 6);

    // The theme's field: white in a light outline, the value in its text colour and type; a disabled one
    // greys its value and both its buttons.
    QQuickItem *frame = test::findItem(spin, u"kvSpinBoxFrame"_s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->property("color").value<QColor>(), QColor(Qt::white));
    QQuickItem *value = test::findItem(spin, u"kvSpinBoxValue"_s);
    EXPECT_EQ(value->property("color").value<QColor>(), Color::darkTextColor());
    EXPECT_EQ(value->property("font").value<QFont>(), spin->property("font").value<QFont>());
    EXPECT_EQ(
        test::findItem(find("off"), u"kvSpinBoxValue"_s)->property("color").value<QColor>(), Color::lightTextColor());
    EXPECT_FALSE(find("offIncrease")->property("lit").toBool());
    EXPECT_FALSE(find("offDecrease")->property("lit").toBool());
}

// A clock's hours on the kit's wheels (a picker's twelve, a date wheel's day of 24), turned each way a user
// turns one: a wheel that goes round steps across its seam (12 follows 11, 11 comes before 12) and reports
// the line it rests on, to its model and to a screen reader; one that does not stops at its ends. A finger's
// turn shows the picker's wheel turning while it lasts.
enum class WheelTurn { Finger, MouseWheel, Keys, ScreenReader };
enum class WheelKind { Picker, Date };
struct WheelTurnCase {
    const char *name;
    bool wrap;
    WheelTurn turn;
    int from;
    int lines; // on down the wheel; negative: back up it
    int rests;
    WheelKind kind = WheelKind::Picker;
};

class KitWheelTurns : public KitInteraction, public testing::WithParamInterface<WheelTurnCase> {};

TEST_P(KitWheelTurns, RestOnTheLineTheTurnReaches)
{
    const WheelTurnCase &c = GetParam();
    const bool picker = c.kind == WheelKind::Picker;
    QStringList hours{
        u"12"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s};
    const QByteArray pickerBody = QByteArray(R"(
        property PickerSheetModel hours: PickerSheetModel {
            options: ["12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"]
            selectedOption: ")")
        + hours.at(picker ? c.from : 0).toLatin1() + R"("
        }
        property bool sawMoving: false
        PickerWheelView {
            objectName: "hoursView"
            y: 120; width: 120; lineHeight: 40
            model: hours
            label: "Hour"
            wheelName: "hourWheel"
            wrap: )"
        + (c.wrap ? "true" : "false") + R"(
            onMovingChanged: if (moving) sawMoving = true
        })";
    const QByteArray dateBody = QByteArray(R"(
        property DateWheelModel clock: DateWheelModel { mode: DateWheelModel.Time; minuteInterval: 15 }
        DateWheelView {
            y: 120; width: 240; height: 200
            model: clock
            wheelNames: ["hourWheel"]
            wheelWraps: [)")
        + (c.wrap ? "true" : "false") + R"(, false]
        })";
    ASSERT_TRUE(load(picker ? pickerBody : dateBody));
    auto *model = m_window->property("hours").value<PickerSheetModel *>();
    auto *clock = m_window->property("clock").value<DateWheelModel *>();
    QQuickItem *view = find(picker ? "hoursView" : "dateWheelSlot_0");
    QQuickItem *wheel = find("hourWheel");
    ASSERT_TRUE((picker ? model != nullptr : clock != nullptr) && view && wheel);
    if (!picker) {
        // The date wheels' own labels, the hour set as a screen sets it.
        hours = clock->options(0);
        ASSERT_EQ(hours.size(), 24);
        clock->turnWheelTo(0, c.from);
    }
    const auto turning = [&] { return (picker ? view : wheel)->property("moving").toBool(); };
    const auto rests = [&] {
        return picker ? int(model->options().indexOf(model->selectedOption().value_or(QString())))
                      : clock->selectedRow(0);
    };
    const auto middle = [&] {
        (void)m_window->grabWindow(); // draws one frame
        return test::tumblerMiddleText(wheel);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return middle() == hours.at(c.from); })) << middle().toStdString();
    const int steps = std::abs(c.lines);
    switch (c.turn) {
    case WheelTurn::Finger:
        ASSERT_TRUE(test::turnWheel(m_window.get(), wheel, c.lines));
        if (picker)
            EXPECT_TRUE(m_window->property("sawMoving").toBool()) << "the wheel told no one it was turning";
        break;
    case WheelTurn::MouseWheel: {
        const QPointF centre = wheel->mapToScene(QPointF(wheel->width() / 2, wheel->height() / 2));
        for (int i = 0; i < steps; ++i) {
            QWheelEvent notch(centre, m_window->mapToGlobal(centre), QPoint(), QPoint(0, c.lines > 0 ? -120 : 120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_window.get(), &notch);
        }
        break;
    }
    case WheelTurn::Keys:
        ASSERT_TRUE(test::tabTo(m_window.get(), wheel));
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(m_window.get(), c.lines > 0 ? Qt::Key_Down : Qt::Key_Up);
        break;
    case WheelTurn::ScreenReader: {
        QAccessible::setActive(true);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view);
        ASSERT_TRUE(reader && reader->actionInterface());
        for (int i = 0; i < steps; ++i)
            reader->actionInterface()->doAction(c.lines > 0 ? QAccessibleActionInterface::increaseAction()
                                                            : QAccessibleActionInterface::decreaseAction());
        QAccessible::setActive(false);
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !turning(); }));
    EXPECT_EQ(rests(), c.rests);
    EXPECT_EQ(wheel->property("currentIndex").toInt(), c.rests);
    EXPECT_EQ(middle(), hours.at(c.rests));
    const test::ScreenReaderView read = test::readAsScreenReader(view);
    EXPECT_EQ(read.role, QAccessible::SpinBox);
    EXPECT_EQ(read.name, u"Hour, "_s + hours.at(c.rests));
}

INSTANTIATE_TEST_SUITE_P(Table, KitWheelTurns,
    testing::Values(WheelTurnCase{"a_finger_on_across_the_seam", true, WheelTurn::Finger, 10, 3, 1},
        WheelTurnCase{"a_finger_back_across_the_seam", true, WheelTurn::Finger, 1, -3, 10},
        WheelTurnCase{"notches_on_across_the_seam", true, WheelTurn::MouseWheel, 11, 2, 1},
        WheelTurnCase{"notches_back_across_the_seam", true, WheelTurn::MouseWheel, 0, -1, 11},
        WheelTurnCase{"keys_on_across_the_seam", true, WheelTurn::Keys, 11, 2, 1},
        WheelTurnCase{"keys_back_across_the_seam", true, WheelTurn::Keys, 1, -2, 11},
        WheelTurnCase{"a_reader_on_across_the_seam", true, WheelTurn::ScreenReader, 11, 1, 0},
        WheelTurnCase{"a_reader_back_across_the_seam", true, WheelTurn::ScreenReader, 0, -2, 10},
        WheelTurnCase{"a_finger_stops_at_the_end", false, WheelTurn::Finger, 10, 3, 11},
        WheelTurnCase{"a_finger_stops_at_the_start", false, WheelTurn::Finger, 1, -3, 0},
        WheelTurnCase{"notches_stop_at_the_end", false, WheelTurn::MouseWheel, 11, 2, 11},
        WheelTurnCase{"keys_stop_at_the_start", false, WheelTurn::Keys, 1, -2, 0},
        WheelTurnCase{"a_reader_stops_at_the_end", false, WheelTurn::ScreenReader, 11, 1, 11},
        WheelTurnCase{"a_short_turn_inside", false, WheelTurn::Keys, 4, 2, 6},
        WheelTurnCase{"a_days_hours_by_a_finger_on_past_midnight", true, WheelTurn::Finger, 22, 3, 1, WheelKind::Date},
        WheelTurnCase{
            "a_days_hours_by_notches_back_past_midnight", true, WheelTurn::MouseWheel, 1, -2, 23, WheelKind::Date},
        WheelTurnCase{"a_days_hours_by_keys_back_past_midnight", true, WheelTurn::Keys, 0, -1, 23, WheelKind::Date},
        WheelTurnCase{
            "a_days_hours_by_a_reader_on_past_midnight", true, WheelTurn::ScreenReader, 23, 1, 0, WheelKind::Date},
        WheelTurnCase{"a_days_hours_stop_at_midnight", false, WheelTurn::Keys, 0, -1, 0, WheelKind::Date},
        WheelTurnCase{"a_days_hours_stop_at_the_last", false, WheelTurn::Finger, 22, 3, 23, WheelKind::Date}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
