// The kit's QML components rendered offscreen: button frames per style, the progress alert's card,
// the alert view bound to its presenter, and the toast's placement, tap and replacement by a second one.
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/alerts/toastmessagepresenter.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

// Loads short QML scenes into an offscreen window and checks them as a user would meet them: by
// size, visibility, text and what a tap reaches. The import above the tests links the component
// module's plugin into the program, so that the scenes can find its types. Each test loads a scene
// through the fixture, looks items up by objectName and sends taps through the window; counters
// declared in the scene's root are read back as window properties. Alerts and toasts are driven
// from C++ through their presenters, which is how the tests can compare the presenter's state with
// what is on screen. Popups and fades take time, so those tests wait for a state before they tap.
Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class KitComponents : public testing::Test {
protected:
    // Qt puts the QML modules built into a program under this resource path; without it the import
    // of the component module would fail.
    void SetUp() override { m_engine.addImportPath(u"qrc:/qt/qml"_s); }

    // A window of the given size holding the QML body.
    QQuickWindow *load(const QByteArray &body, QSize size = {390, 844})
    {
        // The fixture owns the window and the caller gets a plain pointer. A second load would
        // destroy the first window and its items.
        m_window = test::loadWindow(m_engine, "Kelvaro.UIComponents", size, body);
        return m_window.get();
    }

    // Needs a loaded window. Tests check the result before they use it, so a renamed item fails
    // the test instead of crashing it.
    QQuickItem *find(const char *name) const { return test::findItem(m_window.get(), QString::fromLatin1(name)); }

    // Declared before the window so that it is destroyed after it: the window's items need their
    // engine until they are gone.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(KitComponents, ButtonFramesFollowTheirStyles)
{
    load(R"(
        Column {
            width: 390
            StyledButton { objectName: "approval"; text: "Approve this rather long request now"; buttonStyle: ApprovalButtonStyle {} }
            StyledButton { objectName: "high"; text: "Pick up"; buttonStyle: HighEmphasisButtonStyle {} }
            StyledButton { objectName: "auth"; width: parent.width; text: "Send"; buttonStyle: AuthenticationButtonStyle {} }
            KVMainButton { objectName: "main"; buttonTitle: "Cancel swap"; padding: 12
                           buttonStyle: KVMainButtonStyle { minHeight: 32 } }
            KVMainButton { objectName: "mainIcon"; buttonTitle: "Cancel swap"; padding: 12; imageName: "ios7-nav-roster"
                           buttonStyle: KVMainButtonStyle { minHeight: 32 } }
        })");
    QQuickItem *approval = find("approval");
    ASSERT_TRUE(approval);
    // The style fixes the frame at 136 x 32, so the long title must not widen it.
    EXPECT_EQ(approval->implicitWidth(), 136);
    EXPECT_EQ(approval->implicitHeight(), 32);

    QQuickItem *high = find("high");
    ASSERT_TRUE(high);
    // Text plus 24 points on each side, at least 10 above and below.
    EXPECT_GT(high->implicitWidth(), 48 + 20);
    // 10 points above and 10 below a 14 pixel font make 34 the least height.
    EXPECT_GE(high->implicitHeight(), 20 + 14);

    QQuickItem *main = find("main");
    QQuickItem *withIcon = find("mainIcon");
    ASSERT_TRUE(main && withIcon);
    EXPECT_GE(main->implicitHeight(), 32);
    // Without an image the title stands alone: no room is kept for the missing icon.
    EXPECT_NEAR(withIcon->implicitWidth() - main->implicitWidth(), 24 + 2 + 8, 0.5);

    QQuickItem *auth = find("auth");
    ASSERT_TRUE(auth);
    // The style sets only a minimum height; the width comes from the column, 390.
    EXPECT_GE(auth->height(), 40);
    EXPECT_EQ(auth->width(), 390);
}

TEST_F(KitComponents, ProgressAlertCardStaysNarrowOnATablet)
{
    // The alert counts its own close signals, so the test can read the count from the item.
    load(R"(ProgressAlert { id: progress; property int closed: 0; onCloseAction: closed++ })", {1024, 768});
    QQuickItem *card = find("progressAlertCard");
    QQuickItem *overlay = find("progressAlert");
    ASSERT_TRUE(card && overlay);
    EXPECT_EQ(card->width(), 270);
    // Maps the middle of the card into the scene: half of the 1024 wide window is 512, so the card
    // is centred.
    EXPECT_NEAR(card->mapToScene({card->width() / 2, 0}).x(), 512, 0.5);
    EXPECT_EQ(overlay->width(), 1024);
    EXPECT_EQ(overlay->height(), 768);

    QQuickItem *cancel = find("progressAlertCancel");
    ASSERT_TRUE(cancel);
    test::tap(m_window.get(), cancel);
    EXPECT_EQ(overlay->property("closed").toInt(), 1);
    EXPECT_TRUE(overlay->isVisible()) << "the overlay stays until its owner removes it";
}

TEST_F(KitComponents, AProgressAlertSaysItsMessageAndShowsAButtonOnlyWhenItHasSomethingToDo)
{
    load(R"(
        ProgressAlert { objectName: "plain" }
        ProgressAlert { objectName: "saving"; message: "Saving photo"; hasAction: false }
        ProgressAlert { objectName: "stoppable"; message: "Uploading"; actionTitle: "Stop" }
    )",
        {390, 700});
    // The three alerts use the same names inside, so the search has to start at one alert and not
    // at the window.
    const auto part = [&](const char *alert, const QString &name) { return test::findItem(find(alert), name); };
    QQuickItem *plainText = part("plain", u"progressAlertMessage"_s);
    QQuickItem *savingText = part("saving", u"progressAlertMessage"_s);
    ASSERT_TRUE(plainText && savingText);
    // The first alert sets no message, so this is the default text.
    EXPECT_EQ(plainText->property("text").toString(), u"Processing..."_s);
    EXPECT_EQ(savingText->property("text").toString(), u"Saving photo"_s);
    QQuickItem *none = part("saving", u"progressAlertCancel"_s);
    // The button is found even when it is not wanted: it is hidden, not left out, so the check has
    // to be on isVisible().
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isVisible()) << "nothing for a button to do: no button";
    QQuickItem *stop = part("stoppable", u"progressAlertCancel"_s);
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->property("text").toString(), u"Stop"_s);
}

// Qt Quick hands a press an item took on to the pointer handlers beneath it: the alert's button must not
// also tap what the alert covers, and what it covers takes taps again once it is gone.
TEST_F(KitComponents, AlertViewShowsThePresentersAlertAndRunsItsButtonAlone)
{
    AlertPresenter presenter;
    // Set before load(), because the scene reads the name as it is created.
    m_engine.rootContext()->setContextProperty(u"testPresenter"_s, &presenter);
    load(R"(
        property int coveredTaps: 0
        Item {
            anchors.fill: parent
            Item { objectName: "covered"; anchors.fill: parent; TapHandler { onTapped: coveredTaps++ } }
            AlertView { presenter: testPresenter }
        })");
    QQuickItem *view = find("alertView");
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isVisible());

    int pressed = 0;
    // The Cancel button has no action, which is allowed. Only Retry counts, so pressed shows which
    // button ran.
    presenter.present(Alert{u"Error"_s, u"The store could not be reached."_s,
        {AlertButton{u"Retry"_s, AlertButton::Style::defaultStyle, [&] { ++pressed; }},
            AlertButton{u"Cancel"_s, AlertButton::Style::cancel, {}}},
        {}});
    // No wait is needed: the view follows the presenter through its binding as soon as present()
    // returns.
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(find("alertTitle")->property("text").toString(), u"Error"_s);
    EXPECT_EQ(find("alertMessage")->property("text").toString(), u"The store could not be reached."_s);

    // Buttons are named by their place in the alert's list, so number 0 is Retry.
    QQuickItem *retry = find("alertButton_0");
    ASSERT_TRUE(retry);
    test::tap(m_window.get(), retry);
    EXPECT_EQ(pressed, 1);
    // The tap closes the alert as well as running the action; the action does not have to dismiss
    // it.
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(m_window->property("coveredTaps").toInt(), 0) << "the tap went through the alert";

    // The second half of the rule: blocking what lies below must end together with the alert.
    test::tap(m_window.get(), find("covered"));
    EXPECT_EQ(m_window->property("coveredTaps").toInt(), 1) << "the covered item stayed disabled";
}

// A sheet over a sheet: a tap on the upper one does not reach the lower one's controls, and the lower one
// takes taps again once the upper one closes.
TEST_F(KitComponents, SheetUnderAnotherSheetTakesNoTap)
{
    load(R"(
        property int lowerTaps: 0
        property int upperTaps: 0
        property bool upperShown: false
        SheetPopup {
            visible: true
            Item { objectName: "lowerButton"; anchors.fill: parent; TapHandler { onTapped: lowerTaps++ } }
        }
        SheetPopup {
            visible: upperShown
            Item { objectName: "upperButton"; anchors.fill: parent; TapHandler { onTapped: upperTaps++ } }
        })");
    // The popup builds and shows its content in its own time, so the item is looked up again on
    // each try and may be missing at first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("lowerButton") && find("lowerButton")->isVisible(); }, 2000));
    m_window->setProperty("upperShown", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("upperButton") && find("upperButton")->isVisible(); }, 2000));

    test::tap(m_window.get(), find("upperButton"));
    EXPECT_EQ(m_window->property("upperTaps").toInt(), 1);
    EXPECT_EQ(m_window->property("lowerTaps").toInt(), 0) << "the tap went through the upper sheet";

    m_window->setProperty("upperShown", false);
    // Once closed, the popup's content may have left the window's item tree, so not finding the
    // item counts as closed too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !find("upperButton") || !find("upperButton")->isVisible(); }, 2000));
    test::tap(m_window.get(), find("lowerButton"));
    EXPECT_EQ(m_window->property("lowerTaps").toInt(), 1) << "the lower sheet stayed disabled";
}

// An alert raised by the page under an open sheet, and a toast shown then, are drawn over the sheet and take
// the tap; the sheet under them takes none.
TEST_F(KitComponents, AlertsAndToastsShowAboveAnOpenSheet)
{
    AlertPresenter alerts;
    m_engine.rootContext()->setContextProperty(u"testPresenter"_s, &alerts);
    load(R"(
        property int sheetTaps: 0
        Item {
            anchors.fill: parent
            AlertView { presenter: testPresenter }
            SheetPopup {
                objectName: "testSheet"
                Component.onCompleted: open()
                // The whole sheet is a button: a tap that the alert or the toast does not take lands here.
                StyledButton {
                    objectName: "sheetButton"
                    anchors.fill: parent
                    text: "Under"
                    TapGuard.enabled: false
                    onClicked: sheetTaps++
                }
            }
        })");
    // The sheet has to be open before the alert is raised; the test is about an alert that comes
    // second and still lies on top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sheetButton") && find("sheetButton")->isVisible(); }, 5000));

    int pressed = 0;
    alerts.present(Alert{u"Cannot Add Shift"_s, u"The shift overlaps another."_s,
        {AlertButton{u"OK"_s, AlertButton::Style::defaultStyle, [&] { ++pressed; }}}, {}});
    QQuickItem *ok = find("alertButton_0");
    ASSERT_TRUE(ok);
    test::tap(m_window.get(), ok);
    EXPECT_EQ(pressed, 1) << "the alert lay under the sheet";
    EXPECT_EQ(m_window->property("sheetTaps").toInt(), 0);

    // With 30 seconds to live, the toast cannot run out during the 2 second wait below, so only
    // the tap can have closed it.
    ToastMessagePresenter toasts(30, Qt::white, Qt::black);
    toasts.show(u"Pre-approved offer was accepted"_s, 24);
    QQuickItem *toast = toasts.toastWindow();
    ASSERT_TRUE(toast);
    QQuickItem *card = toast->findChild<QQuickItem *>(u"toastMessageCard"_s);
    ASSERT_TRUE(card);
    // Waits for the fade-in to finish, so that the tap meets a toast that is fully shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(toast->opacity(), 1.0); }, 2000));
    test::tap(m_window.get(), card, QPointF(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toasts.isShowing(); }, 2000)) << "the toast lay under the sheet";
    EXPECT_EQ(m_window->property("sheetTaps").toInt(), 0);
}

TEST_F(KitComponents, ToastSitsAboveTheBottomAndGoesOnTap)
{
    load("Item { anchors.fill: parent }");
    ToastMessagePresenter presenter(30, Qt::white, Qt::black);
    presenter.show(u"Shift accepted"_s, 0);
    QQuickItem *toast = presenter.toastWindow();
    ASSERT_TRUE(toast);
    QQuickItem *card = toast->findChild<QQuickItem *>(u"toastMessageCard"_s);
    ASSERT_TRUE(card);
    // Offset 0: the card's bottom edge is the window's bottom edge; 16 points in from each side.
    EXPECT_NEAR(card->mapToScene({0, card->height()}).y(), 844, 0.5);
    // 390 less 16 on each side leaves 358.
    EXPECT_NEAR(card->width(), 390 - 32, 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(toast->opacity(), 1.0); }, 2000));

    test::tap(m_window.get(), card, QPointF(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenter.isShowing(); }, 2000));
}

TEST_F(KitComponents, ASecondToastFadesTheFirstOutAndKeepsItsOwnTime)
{
    load("Item { anchors.fill: parent }");
    ToastMessagePresenter presenter(1.0, Qt::white, Qt::black);
    // Started before the first toast, so its time is never later than the toast's own and the
    // waits below can be counted from it.
    QElapsedTimer clock;
    clock.start();
    presenter.show(u"First"_s, 40);
    // A QPointer turns null when the item is destroyed, which is how the test sees that a toast is
    // really gone and not just invisible.
    QPointer<QQuickItem> first = presenter.toastWindow();
    QTest::qWait(600);
    presenter.show(u"Second"_s, 40);
    QPointer<QQuickItem> second = presenter.toastWindow();
    ASSERT_TRUE(first && second && first != second);
    EXPECT_EQ(second->findChild<QQuickItem *>(u"toastMessageText"_s)->property("text").toString(), u"Second"_s);
    // The first fades out under the second rather than vanishing.
    EXPECT_GT(first->opacity(), 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    // The first toast's time ran out at one second; the second, shown at 0.6, is still fully there at 1.25.
    QTest::qWait(int(qMax<qint64>(0, 1250 - clock.elapsed())));
    // If the first toast's timer closed whichever toast is current, the second would already be
    // fading or gone by now; its own second ends at about 1.6.
    ASSERT_TRUE(second);
    EXPECT_TRUE(qFuzzyCompare(second->opacity(), 1.0)) << second->opacity();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 3000));
}

TEST_F(KitComponents, AZeroDurationToastFadesRightAway)
{
    load("Item { anchors.fill: parent }");
    ToastMessagePresenter presenter(0, Qt::white, Qt::black);
    presenter.show(u"Saved"_s, 40);
    // Even with no time to stay, the toast is shown first and then leaves through its fade.
    EXPECT_TRUE(presenter.isShowing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenter.isShowing(); }, 2000));
}

TEST_F(KitComponents, AToastOutlivesItsPresenter)
{
    load("Item { anchors.fill: parent }");
    QPointer<QQuickItem> toast;
    {
        // The presenter is destroyed at the end of this block, while its toast still has time to
        // run.
        ToastMessagePresenter presenter(0.2, Qt::white, Qt::black);
        presenter.show(u"Saved"_s, 40);
        toast = presenter.toastWindow();
    }
    // The toast must not go down with its presenter, yet it must still remove itself when its time
    // is up, or it would stay on screen with nobody to close it.
    ASSERT_FALSE(toast.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, 3000));
}

TEST(KitToastWithoutWindow, ShowDoesNothing)
{
    // A plain test without the fixture, so there is no window to show a toast in. The call must
    // return quietly and leave the presenter as if nothing had been asked.
    ToastMessagePresenter presenter;
    presenter.show(u"Nobody sees this"_s, 10);
    EXPECT_FALSE(presenter.isShowing());
}

} // namespace
} // namespace kv
