// The busy indicator and the alerts of a screen: shown on a screen, taken away from that same screen,
// and the screen below takes no touch while busy.
#include "uicore/charts/kvpiechart.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "shell/launch/kvuiapplication.h"
#include "shell/launch/kvuiapplicationidle.h"

#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/kvtheme.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** A screen with a counting button and, optionally, a sheet presented over it. */
class ScreenPresenters : public testing::Test {
protected:
    void SetUp() override
    {
        window = test::loadWindow(engine, "Kelvaro.UIComponents", {390, 700}, R"(
            Item {
                objectName: "base"
                anchors.fill: parent
                property int taps: 0
                property int keys: 0
                MouseArea { objectName: "button"; anchors.fill: parent; onClicked: parent.taps++ }
                Item {
                    objectName: "field"
                    focus: true
                    Keys.onPressed: event => { parent.keys++; event.accepted = true }
                }
            }
            Item {
                objectName: "sheet"
                anchors.fill: parent
                anchors.topMargin: 60
                visible: false
            }
        )");
        ASSERT_TRUE(window);
        base = test::findItem(window.get(), u"base"_s);
        sheet = test::findItem(window.get(), u"sheet"_s);
        ASSERT_TRUE(base && sheet);
    }
    void TearDown() override { test::closeWindow(window); }

    QQuickItem *topMost() const
    {
        if (sheet != nullptr && sheet->isVisible())
            return sheet;
        return noWindow ? nullptr : base;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QPointer<QQuickItem> base;
    QPointer<QQuickItem> sheet;
    bool noWindow = false;
    SpinnerPresenter spinner{[this] { return topMost(); }};
};

TEST_F(ScreenPresenters, TheSpinnerLeavesTheScreenThatShowedItNotTheOneOnTop)
{
    QObject *shownOn = spinner.addActivityIndicator();
    ASSERT_EQ(shownOn, base.data());
    ActivityIndicatorView *indicator = SpinnerPresenter::activityIndicator(base);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->pieChart()->objectName(), u"PAGE_LOAD_SPINNER"_s);
    EXPECT_DOUBLE_EQ(indicator->pieChart()->percentComplete(), 0.85);
    EXPECT_EQ(spinner.addActivityIndicator(), base.data());
    EXPECT_EQ(base->findChildren<ActivityIndicatorView *>().size(), 1) << "one indicator however often added";

    // A sheet comes up with a spinner of its own while the base still loads.
    sheet->setVisible(true);
    ASSERT_EQ(spinner.addActivityIndicator(), sheet.data());
    spinner.removeActivityIndicator(shownOn);
    EXPECT_EQ(SpinnerPresenter::activityIndicator(base), nullptr);
    EXPECT_NE(SpinnerPresenter::activityIndicator(sheet), nullptr) << "the sheet's own spinner stays";

    // Without a screen: the spinner shown last goes, wherever the top is.
    spinner.addActivityIndicator(base);
    spinner.removeActivityIndicator();
    EXPECT_EQ(SpinnerPresenter::activityIndicator(base), nullptr);
    EXPECT_NE(SpinnerPresenter::activityIndicator(sheet), nullptr);
    spinner.removeActivityIndicator();
    EXPECT_EQ(SpinnerPresenter::activityIndicator(sheet), nullptr);
    spinner.removeActivityIndicator(); // nothing left: nothing happens
}

TEST_F(ScreenPresenters, TheBusyScreenTakesNoTouchUntilTheSpinnerGoes)
{
    QQuickItem *button = test::findItem(window.get(), u"button"_s);
    QObject *shownOn = spinner.addActivityIndicator();
    test::tap(window.get(), button);
    EXPECT_EQ(base->property("taps").toInt(), 0);
    spinner.removeActivityIndicator(shownOn);
    test::tap(window.get(), button);
    EXPECT_EQ(base->property("taps").toInt(), 1);
}

// A keyboard reaches a screen's controls without a touch: while busy, a key press (a form's Return, a
// button's Space) must not reach them either, and the control keeps the keys once the spinner goes.
TEST_F(ScreenPresenters, TheBusyScreenTakesNoKeyUntilTheSpinnerGoes)
{
    window->requestActivate();
    QQuickItem *field = test::findItem(window.get(), u"field"_s);
    ASSERT_TRUE(field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000));
    QObject *shownOn = spinner.addActivityIndicator();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_A})
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(base->property("keys").toInt(), 0);
    spinner.removeActivityIndicator(shownOn);
    EXPECT_TRUE(field->hasActiveFocus()) << "the keys go back where they were";
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(base->property("keys").toInt(), 1);

    // A sheet over the busy screen keeps its own keys.
    spinner.addActivityIndicator(base);
    sheet->setVisible(true);
    sheet->setFocus(true);
    sheet->forceActiveFocus();
    EXPECT_TRUE(sheet->hasActiveFocus());
    spinner.removeActivityIndicator(base);
    EXPECT_TRUE(sheet->hasActiveFocus()) << "the spinner's going takes no focus from the sheet";
}

// A screen reader presses a control without a touch or a key: while busy, the screen's controls refuse
// it too; a sheet over the busy screen keeps its own; the press counts again once the spinner goes.
TEST_F(ScreenPresenters, TheBusyScreenTakesNoScreenReaderPressUntilTheSpinnerGoes)
{
    QQmlEngine readerEngine;
    readerEngine.addImportPath(u"qrc:/qt/qml"_s);
    std::unique_ptr<QQuickWindow> readerWindow = test::loadWindow(readerEngine, "Kelvaro.UIComponents", {390, 700}, R"(
        property int saves: 0
        property int sheetDones: 0
        Item {
            objectName: "form"
            anchors.fill: parent
            Column {
                KVButton { objectName: "save"; text: "Save"; onClicked: saves++ }
                KVRowButton { objectName: "row"; text: "Store 12"; width: 200; height: 44; onClicked: saves++ }
            }
        }
        Item {
            objectName: "formSheet"
            anchors.fill: parent
            anchors.topMargin: 300
            KVButton { objectName: "sheetDone"; text: "Done"; onClicked: sheetDones++ }
        }
    )");
    ASSERT_TRUE(readerWindow);
    QQuickItem *form = test::findItem(readerWindow.get(), u"form"_s);
    ASSERT_TRUE(form);
    const auto press = [&](const QString &name) {
        EXPECT_TRUE(test::pressAsScreenReader(test::findItem(readerWindow.get(), name))) << name.toStdString();
    };
    const auto saves = [&] { return readerWindow->property("saves").toInt(); };

    SpinnerPresenter formSpinner{[form] { return form; }};
    QObject *shownOn = formSpinner.addActivityIndicator();
    ASSERT_EQ(shownOn, form);
    press(u"save"_s);
    press(u"row"_s);
    EXPECT_EQ(saves(), 0) << "nothing under the spinner takes the press";
    press(u"sheetDone"_s);
    EXPECT_EQ(readerWindow->property("sheetDones").toInt(), 1) << "the sheet lies over the spinner's screen";

    formSpinner.removeActivityIndicator(shownOn);
    press(u"save"_s);
    press(u"row"_s);
    EXPECT_EQ(saves(), 2);
    test::closeWindow(readerWindow);
}

TEST_F(ScreenPresenters, TheSpinnerTurnsBlueOverAScreenThatIsDisabledWhileItSaves)
{
    base->setEnabled(false); // a form page switches its fields off while it saves
    QObject *shownOn = spinner.addActivityIndicator();
    ASSERT_EQ(shownOn, base.data());
    KVPieChart *arc = SpinnerPresenter::activityIndicator(base)->pieChart();
    const KVPieChart::Drawing drawn = arc->drawing();
    ASSERT_TRUE(drawn.complete);
    EXPECT_EQ(drawn.complete->color, KVTheme::kvBlueBrandColor()) << "not the grey of a disabled chart";
    ASSERT_TRUE(drawn.incomplete);
    EXPECT_EQ(drawn.incomplete->color.alpha(), 0);
    spinner.removeActivityIndicator(shownOn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SpinnerPresenter::activityIndicator(base), nullptr);
}

/** The inactivity timer the application's input watch reports to; it only counts. */
class CountingIdle final : public KVUIApplicationIdle {
public:
    void kvApplicationActive() override { ++active; }
    void stopKvAppIdleTimer() override {}
    [[nodiscard]] bool shouldReactOnAppIdle() const override { return false; }
    [[nodiscard]] double idleTimeElapsed() const override { return 0; }
    void showTimeOutAlertIfNeeded() override {}
    [[nodiscard]] double mobileInactiveTimeout() const override { return 15; }
    int active = 0;
};

/** Takes the spinner away the moment a hover reaches its indicator, as a load that ends just then does. */
class RemoveSpinnerOnHover final : public QObject {
public:
    RemoveSpinnerOnHover(SpinnerPresenter &spinner, QQuickItem *screen) : m_spinner(spinner), m_screen(screen) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool hover = event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove;
        if (!removed && hover && m_screen && watched == SpinnerPresenter::activityIndicator(m_screen)) {
            removed = true;
            m_spinner.removeActivityIndicator(m_screen);
        }
        return false;
    }
    bool removed = false;

private:
    SpinnerPresenter &m_spinner;
    QPointer<QQuickItem> m_screen;
};

// The indicator takes hover events while the pointer rests over a busy screen. Taken away while one of them
// is on its way to it, it must not be deleted under that delivery: the application's input watch, which
// sees every event after this remover, would then be handed a destroyed object.
TEST_F(ScreenPresenters, ASpinnerTakenAwayWhileAHoverReachesItIsNeverReachedOnceGone)
{
    CountingIdle idle;
    KVUIApplication input;
    input.setApplicationIdleDelegate(&idle);
    input.install();
    QTest::mouseMove(window.get(), QPoint(195, 350)); // from now on every frame brings a hover pass
    ASSERT_EQ(spinner.addActivityIndicator(), base.data());
    RemoveSpinnerOnHover remover(spinner, base);
    QCoreApplication::instance()->installEventFilter(&remover); // sees each event before the input watch
    const bool removed = QTest::qWaitFor(
        [&] {
            window->update();
            return remover.removed;
        },
        10000);
    for (int frame = 0; frame < 5; ++frame) {
        window->update();
        QTest::qWait(20);
    }
    QCoreApplication::instance()->removeEventFilter(&remover);
    ASSERT_TRUE(removed) << "no hover reached the indicator";
    EXPECT_EQ(SpinnerPresenter::activityIndicator(base), nullptr);

    QQuickItem *button = test::findItem(window.get(), u"button"_s);
    test::tap(window.get(), button);
    EXPECT_EQ(base->property("taps").toInt(), 1) << "the screen takes touches again";
    EXPECT_GE(idle.active, 1) << "the input watch still counts the touch";
}

TEST_F(ScreenPresenters, NoScreenNoSpinner)
{
    noWindow = true;
    EXPECT_EQ(spinner.addActivityIndicator(), nullptr);
    EXPECT_EQ(spinner.addActivityIndicator(nullptr), nullptr);
    EXPECT_TRUE(window->contentItem()->findChildren<ActivityIndicatorView *>().isEmpty());
}

TEST_F(ScreenPresenters, AnAlertStaysWithTheScreenThatShowedIt)
{
    ScreenAlertPresenter alerts(&engine, [this] { return topMost(); });
    EXPECT_EQ(alerts.present(Alert{u"Base"_s, u"Below"_s, {}, {}}), base.data());
    sheet->setVisible(true);
    EXPECT_EQ(alerts.present(Alert{u"Sheet"_s, u"On top"_s, {}, {}}), sheet.data());
    AlertPresenter *baseAlerts = ScreenAlertPresenter::alertPresenter(base);
    ASSERT_NE(baseAlerts, nullptr);
    ASSERT_NE(ScreenAlertPresenter::alertPresenter(sheet), nullptr);
    EXPECT_EQ(ScreenAlertPresenter::alertPresenter(sheet)->title(), u"Sheet"_s);

    // The sheet goes, and its alert with it; the base's alert is still on screen.
    delete sheet.data();
    EXPECT_TRUE(baseAlerts->isVisible());
    EXPECT_EQ(baseAlerts->title(), u"Base"_s);
    QQuickItem *card = test::findItem(window.get(), u"alertCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    baseAlerts->trigger(0);
    EXPECT_FALSE(baseAlerts->isVisible());
}

} // namespace
} // namespace kv
