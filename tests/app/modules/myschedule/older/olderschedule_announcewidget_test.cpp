// The widget's one-time sheet: when it is shown, when the decision is kept, and the desktop's list of
// placed widgets it is decided by.
#include "myschedule/older/myscheduleannouncewidgethelper.h"

#include "mobilecore/upcoming/widgetcenter.h"
#include "mobilecore/util/userdefaults.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "support/testenv.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QLockFile>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** A widget list that answers what it is told, or fails; counts the questions. */
class AnnounceWidgetFakeCenter final : public WidgetCenterProtocol {
public:
    // An empty list answers that nothing is placed; resetting the optional makes the question fail
    // instead.
    std::optional<std::vector<WidgetConfiguration>> answer = std::vector<WidgetConfiguration>{};
    int asked = 0;

    QCoro::Task<std::vector<WidgetConfiguration>> currentConfigurations() override
    {
        // Counted before the failure is raised, so a failed question counts too: the
        // `the_list_fails` case expects 1.
        ++asked;
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller when it
        // awaits the task, not at the call itself.
        if (!answer)
            throw std::runtime_error("the widget list cannot be read");
        co_return *answer;
    }
};

// `asked` and `shown` describe the first showing; the test derives the figures for the second one
// from them and `decidedAfter`.
struct AnnounceWidgetCase {
    const char *name;
    bool decidedBefore;
    std::optional<std::vector<WidgetConfiguration>> placed;
    int asked;
    bool shown;
    bool decidedAfter;
};

class AnnounceWidgetDecision : public testing::TestWithParam<AnnounceWidgetCase> {
protected:
    // The flag lives in the user defaults, outside the fixture, so it is put back to undecided for
    // the tests that follow.
    void TearDown() override { UserDefaults::setMyScheduleAnnounceWidgetViewShown(false); }
};

TEST_P(AnnounceWidgetDecision, ShowsOnlyUndecidedAndWithoutThePlacedWidgetAndThenKeepsIt)
{
    const AnnounceWidgetCase &c = GetParam();
    UserDefaults::setMyScheduleAnnounceWidgetViewShown(c.decidedBefore);
    auto center = std::make_shared<AnnounceWidgetFakeCenter>();
    center->answer = c.placed;
    // The screen must live until the end of the test, since an answer that comes after its screen
    // has gone is dropped.
    QObject screen;
    int shown = 0;
    MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(center, &screen, [&] { ++shown; });
    EXPECT_EQ(shown, 0) << "the call returns before anything is shown";
    // Runs the event loop, which the pending answer needs in order to arrive.
    QTest::qWait(50);
    EXPECT_EQ(center->asked, c.asked);
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    EXPECT_EQ(UserDefaults::myScheduleAnnounceWidgetViewShown(), c.decidedAfter);

    // The schedule shown again: asked again only when nothing was decided, and never shown twice.
    MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(center, &screen, [&] { ++shown; });
    QTest::qWait(50);
    // The count is the total over both showings: `no_widgets` stays at 1 * 1 = 1, `the_list_fails`
    // rises to 1 * 2 = 2 and `decided_before` stays at 0.
    EXPECT_EQ(center->asked, c.asked * (c.decidedAfter ? 1 : 2));
    EXPECT_EQ(shown, c.shown ? 1 : 0);
}

// The lower-case "shiftglancewidget" counts as another kind, so the match is case-sensitive.
// Finding the widget placed also settles the decision, without a sheet; a failed list settles
// nothing, which leaves the next showing free to ask again.
INSTANTIATE_TEST_SUITE_P(All, AnnounceWidgetDecision,
    testing::Values(AnnounceWidgetCase{"decided_before", true, std::vector<WidgetConfiguration>{}, 0, false, true},
        AnnounceWidgetCase{"no_widgets", false, std::vector<WidgetConfiguration>{}, 1, true, true},
        AnnounceWidgetCase{"other_kinds_only", false,
            std::vector<WidgetConfiguration>{{u"ClockWidget"_s}, {u"shiftglancewidget"_s}}, 1, true, true},
        AnnounceWidgetCase{"the_widget_is_placed", false,
            std::vector<WidgetConfiguration>{{u"ClockWidget"_s}, {u"ShiftGlanceWidget"_s}}, 1, false, true},
        AnnounceWidgetCase{"the_list_fails", false, std::nullopt, 1, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnnounceWidgetDecisionLifetime, AScreenGoneBeforeTheAnswerIsShownNothingAndDecidesNothing)
{
    UserDefaults::setMyScheduleAnnounceWidgetViewShown(false);
    auto center = std::make_shared<AnnounceWidgetFakeCenter>();
    int shown = 0;
    {
        QObject screen;
        MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(center, &screen, [&] { ++shown; });
    }
    // The screen was destroyed before the event loop could run, so the answer finds nobody to show
    // the sheet to and the flag must stay unset.
    QTest::qWait(50);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(UserDefaults::myScheduleAnnounceWidgetViewShown()) << "the next showing tells of the widget";
    // Without a widget list nothing is asked or shown.
    QObject screen;
    MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(nullptr, &screen, [&] { ++shown; });
    QTest::qWait(50);
    EXPECT_EQ(shown, 0);
}

TEST(AnnounceWidgetHelpArticle, TheArticlePathOnTheConfiguredHost)
{
    // The host goes in bare; the helper adds the scheme and the article's path.
    const QUrl url = MyScheduleAnnounceWidgetHelper::supportApppleURL(u"help.example.com"_s);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.toString(), u"https://help.example.com/guide/iphone/add-edit-and-remove-widgets-iphb8f1bf206/ios"_s);
}

// ---- the desktop's placed widgets

TEST(AnnounceWidgetDesktopCenter, AWidgetCountsAsPlacedWhileItHoldsItsPlace)
{
    const QString folder = test::makeTempDir(u"announce-widget-center"_s);
    WidgetCenter center(folder);
    EXPECT_TRUE(test::await(center.currentConfigurations()).empty()) << "nothing placed yet";
    {
        // The returned handle is the placement: the inner block ends its life, and with it the
        // widget's place, before the next question.
        const auto glance = WidgetCenter::holdPlacement(folder, u"ShiftGlanceWidget"_s);
        ASSERT_TRUE(glance);
        EXPECT_EQ(
            test::await(center.currentConfigurations()), (std::vector<WidgetConfiguration>{{u"ShiftGlanceWidget"_s}}));
    }
    EXPECT_TRUE(test::await(center.currentConfigurations()).empty()) << "a widget that ended is no longer placed";

    // A lock left behind by a widget that died (no such process) counts as nothing.
    const QString stale = QDir(folder).filePath(u"widgets/ShiftGlanceWidget.1.lock"_s);
    {
        // The block closes the file, which writes the buffered text to disk before the center
        // looks. The file has the widget's kind in its name, so a center that went by names alone
        // would report it as placed.
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2147483646\nkelvaro-widget\n\n");
    }
    EXPECT_TRUE(test::await(center.currentConfigurations()).empty());
}

TEST(AnnounceWidgetDesktopCenter, AMissingSharedFolderIsAFailureNotAnEmptyList)
{
    // The temporary folder exists but its child "gone" is not created. The difference matters to
    // the sheet: an empty list shows it and settles the decision, while a failure does neither.
    WidgetCenter center(QDir(test::makeTempDir(u"announce-widget-missing"_s)).filePath(u"gone"_s));
    EXPECT_THROW(test::await(center.currentConfigurations()), std::runtime_error);
    // An empty folder path fails in the same way as a missing folder.
    WidgetCenter none{QString()};
    EXPECT_THROW(test::await(none.currentConfigurations()), std::runtime_error);
}

} // namespace
} // namespace kv
