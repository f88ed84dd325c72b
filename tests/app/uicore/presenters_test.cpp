// The busy indicator and the alerts of a screen: shown on a screen, taken away from that same screen,
// and the screen below takes no touch while busy.
#include "uicore/charts/kvpiechart.h"
#include "uicore/presenters/spinnerpresenter.h"

#include "kvkit/uicomponents/quickscene.h"
#include "uicomponents/alerts/alertpresenter.h"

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
                MouseArea { objectName: "button"; anchors.fill: parent; onClicked: parent.taps++ }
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
    QQuickItem *card = test::findItem(base, u"alertCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    baseAlerts->trigger(0);
    EXPECT_FALSE(baseAlerts->isVisible());
}

} // namespace
} // namespace kv
