// The kit's one-tap guard, in rendered scenes: a double tap on a control that goes away is taken once,
// whatever takes its place; what has just moved under the pointer takes no tap until it is still, and a
// refused tap reaches nothing beneath.
#include "uicomponents/modifiers/tapguard.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class TapGuardScreen : public testing::Test {
protected:
    void SetUp() override { m_engine.addImportPath(u"qrc:/qt/qml"_s); }
    void TearDown() override { test::closeWindow(m_window); }

    bool load(const QByteArray &body)
    {
        m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", {390, 600}, body);
        return m_window != nullptr;
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const { return test::findItem(m_window.get(), name); }
    [[nodiscard]] std::string taps() const { return m_window->property("taps").toString().toStdString(); }

    // A second click at once, as the second half of a double tap: no waiting for anything to settle.
    void clickNow(QPointF scenePoint) { QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, scenePoint.toPoint()); }

    void nextFrame() { test::nextFrame(m_window.get()); }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

// The next card slides up under the finger that accepted the first one.
TEST_F(TapGuardScreen, ADoubleTapOnACardsButtonTakesThatCardOnly)
{
    ASSERT_TRUE(load(R"(
        id: scene
        property string taps: ""
        ListModel {
            id: cards
            ListElement { name: "a" }
            ListElement { name: "b" }
            ListElement { name: "c" }
        }
        ListView {
            anchors.fill: parent
            model: cards
            delegate: StyledButton {
                required property string name
                required property int index
                objectName: "accept_" + name
                width: 200
                height: 60
                text: name
                onClicked: {
                    scene.taps += name
                    cards.remove(index)
                }
            }
        }
    )"));
    QQuickItem *first = find(u"accept_a"_s);
    ASSERT_TRUE(first);
    const QPointF point = first->mapToScene(QPointF(100, 30));
    test::tap(m_window.get(), first);
    ASSERT_EQ(taps(), "a");
    QQuickItem *next = find(u"accept_b"_s);
    ASSERT_TRUE(next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->mapToScene(QPointF(0, 0)).y() < 1; }, 5000));

    clickNow(point);
    EXPECT_EQ(taps(), "a") << "the second tap of the double tap landed on the card that moved up";

    // Once it is still, the card under the finger takes a tap as any other.
    test::tap(m_window.get(), next);
    EXPECT_EQ(taps(), "ab");
}

struct ReplacedControlCase {
    const char *name;
    // A guarded control named "first" that, tapped, hides itself; "second" then shows in its place.
    // Each adds its name to the scene's `taps`.
    const char *controls;
    // A control that takes its presses itself keeps them from what lies beneath; a pointer handler's
    // never does, taken or not.
    bool takesPresses = true;
};

class TapGuardReplacedControl : public TapGuardScreen, public testing::WithParamInterface<ReplacedControlCase> {};

// Done, then the next screen's Edit where Done was.
TEST_P(TapGuardReplacedControl, TheSecondTapOfADoubleTapIsNotTakenByWhatComesInPlace)
{
    const QByteArray body = QByteArray(R"(
        id: scene
        property string taps: ""
        property bool firstGone: false
        Rectangle {
            objectName: "beneath"
            property int presses: 0
            anchors.fill: parent
            MouseArea {
                anchors.fill: parent
                onPressed: parent.presses += 1
            }
        }
    )") + GetParam().controls;
    ASSERT_TRUE(load(body));
    QQuickItem *first = find(u"first"_s);
    ASSERT_TRUE(first);
    const QPointF point = first->mapToScene(QPointF(first->width() - 20, first->height() / 2));
    test::tap(m_window.get(), first, first->mapFromScene(point));
    ASSERT_EQ(taps(), "first");
    const int pressesBeneath = find(u"beneath"_s)->property("presses").toInt();
    QQuickItem *second = find(u"second"_s);
    ASSERT_TRUE(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->isVisible(); }, 5000));
    nextFrame();

    clickNow(point);
    EXPECT_EQ(taps(), "first") << "the second tap went to the control that came in place of the first";
    if (GetParam().takesPresses)
        EXPECT_EQ(find(u"beneath"_s)->property("presses").toInt(), pressesBeneath) << "a refused tap fell through";

    test::tap(m_window.get(), second, second->mapFromScene(point));
    EXPECT_EQ(taps(), "firstsecond");
}

INSTANTIATE_TEST_SUITE_P(Controls, TapGuardReplacedControl,
    testing::Values(ReplacedControlCase{"button", R"(
            StyledButton {
                objectName: "first"
                visible: !scene.firstGone
                width: 200
                height: 48
                text: "Done"
                onClicked: { scene.taps += "first"; scene.firstGone = true }
            }
            StyledButton {
                objectName: "second"
                visible: scene.firstGone
                width: 200
                height: 48
                text: "Edit"
                onClicked: scene.taps += "second"
            }
        )"},
        ReplacedControlCase{"imageButton", R"(
            ImageButton {
                objectName: "first"
                visible: !scene.firstGone
                imageName: "ios7-icon-nav-list-white"
                iconSize: 48
                onClicked: { scene.taps += "first"; scene.firstGone = true }
            }
            ImageButton {
                objectName: "second"
                visible: scene.firstGone
                imageName: "ios7-icon-nav-list-white"
                iconSize: 48
                onClicked: scene.taps += "second"
            }
        )"},
        ReplacedControlCase{"sheetBarButton", R"(
            SheetNavigationBar {
                width: 390
                visible: !scene.firstGone
                trailingTitle: "Send"
                trailingName: "first"
                onTrailingTapped: { scene.taps += "first"; scene.firstGone = true }
            }
            SheetNavigationBar {
                width: 390
                visible: scene.firstGone
                trailingTitle: "Compose"
                trailingName: "second"
                onTrailingTapped: scene.taps += "second"
            }
        )"},
        // A control of a module that takes its taps through a pointer handler asks the guard itself.
        ReplacedControlCase{"handlerRow", R"(
            Rectangle {
                id: firstRow
                objectName: "first"
                visible: !scene.firstGone
                width: 390
                height: 48
                TapGuard.enabled: true
                TapHandler {
                    onTapped: if (firstRow.TapGuard.take()) { scene.taps += "first"; scene.firstGone = true }
                }
            }
            Rectangle {
                id: secondRow
                objectName: "second"
                visible: scene.firstGone
                width: 390
                height: 48
                TapGuard.enabled: true
                TapHandler {
                    onTapped: if (secondRow.TapGuard.take()) scene.taps += "second"
                }
            }
        )",
            false}),
    [](const testing::TestParamInfo<ReplacedControlCase> &info) { return std::string(info.param.name); });

TEST_F(TapGuardScreen, WhatHasJustMovedUnderThePointerTakesNoTapUntilItIsStill)
{
    ASSERT_TRUE(load(R"(
        id: scene
        property string taps: ""
        StyledButton {
            objectName: "arriving"
            x: 200
            width: 150
            height: 48
            text: "Accept"
            onClicked: scene.taps += "arriving"
        }
    )"));
    QQuickItem *arriving = find(u"arriving"_s);
    ASSERT_TRUE(arriving);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TapGuard::takesTap(arriving); }, 5000)) << "it never settled";

    arriving->setX(0);
    nextFrame();
    EXPECT_FALSE(TapGuard::takesTap(arriving));
    clickNow(arriving->mapToScene(QPointF(75, 24)));
    EXPECT_EQ(taps(), "") << "a control that had just slid there took the tap";

    // Keys are no pointer taps: the focused control takes them while it settles.
    arriving->setX(20);
    arriving->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    EXPECT_EQ(taps(), "arriving");

    test::tap(m_window.get(), arriving);
    EXPECT_EQ(taps(), "arrivingarriving");
}

} // namespace
} // namespace kv
