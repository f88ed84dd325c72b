// The details bar's buttons are drawn by the module itself: a screen reader's press on one of a busy screen
// does nothing until the spinner goes, as the kit's controls do.
#include "uicore/presenters/spinnerpresenter.h"

#include "kvkit/uicomponents/quickscene.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

// Runs the real bar in a window and counts presses in one property that all three buttons raise,
// so a press that slips through shows whichever button took it.
TEST(ApprovalDetailsBarReader, TheBusyScreensBarTakesNoScreenReaderPressUntilTheSpinnerGoes)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    std::unique_ptr<QQuickWindow> window = test::loadWindow(engine, "Kelvaro.Approvals", {390, 700}, R"(
        property int presses: 0
        Item {
            objectName: "details"
            anchors.fill: parent
            ApprovalDetailsBar {
                title: "Time Off"
                showsBack: true
                leadingText: "Deny"
                trailingText: "Approve"
                onBack: presses++
                onLeading: presses++
                onTrailing: presses++
            }
        }
    )");
    // Both assertions stop the test before a null window or item is used.
    ASSERT_TRUE(window);
    QQuickItem *details = test::findItem(window.get(), u"details"_s);
    ASSERT_TRUE(details);
    // The press has to be accepted by the item even under the spinner, so acceptance proves
    // nothing about the handlers; the counter does.
    const auto pressAll = [&] {
        for (const QString &name : {u"approvalsDetailsBack"_s, u"approvalsBarLeading"_s, u"approvalsBarTrailing"_s})
            EXPECT_TRUE(test::pressAsScreenReader(test::findItem(window.get(), name))) << name.toStdString();
    };
    const auto presses = [&] { return window->property("presses").toInt(); };

    SpinnerPresenter spinner{[details] { return details; }};
    // The call returns the object the spinner was shown on, and the same object has to be handed
    // back to remove it.
    QObject *shownOn = spinner.addActivityIndicator();
    pressAll();
    EXPECT_EQ(presses(), 0) << "a bar button under the spinner took the press";

    spinner.removeActivityIndicator(shownOn);
    pressAll();
    // One press per button gives 3; had the blocked presses been kept and replayed, it would be 6.
    EXPECT_EQ(presses(), 3);
    test::closeWindow(window);
}

} // namespace
} // namespace kv
