// Pull to refresh: the state table (primed only beyond the threshold, started when the pull falls back,
// ignored while loading), the engine judging each pull on the next turn of the loop, the header's turn and
// text, and the scroll monitor announcing only real flips.
#include "uicomponents/scrolling/kvrefreshviewmodel.h"
#include "uicomponents/scrolling/refreshcontroller.h"
#include "uicomponents/scrolling/refreshstate.h"
#include "uicomponents/scrolling/scrollstatusmonitor.h"

#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// In the same unit as the pulls in the table; their expected progress is the pull divided by this,
// so changing it means working out the rows again.
constexpr double threshold = 68;

// One row of the table: the state before, the pull distance, and the step expected from them.
struct StepCase {
    const char *name;
    RefreshState from;
    double pull;
    RefreshState to;
    // Expected in a single row, the one that goes from waiting to primed; staying primed must not
    // give it again.
    bool feedback;
    // Expected where a primed pull falls below the threshold. Reaching exactly 68 from primed goes
    // back to waiting and starts nothing.
    bool starts;
};

class RefreshTransition : public testing::TestWithParam<StepCase> {};

TEST_P(RefreshTransition, FollowsTheTable)
{
    const StepCase &c = GetParam();
    // The step depends on these three arguments alone, so each row is judged by itself, without a
    // controller or an event loop.
    const RefreshStep step = refreshStep(c.from, c.pull, threshold);
    EXPECT_EQ(step.next, c.to);
    EXPECT_EQ(step.feedback, c.feedback);
    EXPECT_EQ(step.startsRefresh, c.starts);
}

// A pull of 34 gives 34 / 68 = 0.5, and 68 gives 1 but is still waiting, since priming needs more
// than the threshold. A pull of -10 keeps the earlier 0.3 instead of turning negative. The last
// argument makes each row's name part of the test name, so names have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(All, RefreshTransition,
    testing::Values(StepCase{"rest", RefreshState::waiting(0), 0, RefreshState::waiting(0), false, false},
        StepCase{"pulling_half_way", RefreshState::waiting(0.2), 34, RefreshState::waiting(0.5), false, false},
        StepCase{"exactly_at_threshold_is_a_full_turn_not_primed", RefreshState::waiting(0.9), 68,
            RefreshState::waiting(1), false, false},
        StepCase{
            "one_point_beyond_primes_with_feedback", RefreshState::waiting(1), 69, RefreshState::primed(), true, false},
        StepCase{"staying_beyond_gives_no_second_feedback", RefreshState::primed(), 120, RefreshState::primed(), false,
            false},
        StepCase{"primed_back_to_exactly_threshold_waits", RefreshState::primed(), 68, RefreshState::waiting(1), false,
            false},
        StepCase{"letting_go_starts", RefreshState::primed(), 67, RefreshState::loading(), false, true},
        StepCase{"letting_go_past_the_top_starts", RefreshState::primed(), -5, RefreshState::loading(), false, true},
        StepCase{"pushing_up_while_waiting_changes_nothing", RefreshState::waiting(0.3), -10,
            RefreshState::waiting(0.3), false, false},
        StepCase{"loading_ignores_pulls", RefreshState::loading(), 200, RefreshState::loading(), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RefreshController, JudgesEachPullOnTheNextTurnAndWaitsForTheScreen)
{
    RefreshController controller;
    QSignalSpy refreshes(&controller, &RefreshController::refreshRequested);
    QSignalSpy feedback(&controller, &RefreshController::primedFeedback);

    controller.setPullDistance(80);
    EXPECT_EQ(controller.state(), RefreshController::State::Waiting) << "judged after the layout pass";
    EXPECT_EQ(controller.offset(), 80);
    // Runs the queued judgement. Until then the offset has already followed the pull while the
    // state has not.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), RefreshController::State::Primed);
    EXPECT_EQ(feedback.count(), 1);

    // The release is a pull that falls from beyond the threshold to below it; nothing else tells
    // the controller that the finger has gone.
    controller.setPullDistance(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), RefreshController::State::Loading);
    EXPECT_EQ(refreshes.count(), 1);

    // Pulling again while loading moves the header, never the state.
    controller.setPullDistance(90);
    controller.setPullDistance(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), RefreshController::State::Loading);
    EXPECT_EQ(controller.offset(), 0);
    EXPECT_EQ(refreshes.count(), 1) << "one refresh per release";

    // Ends the loading state at once, without a turn of the loop. Falling back to a pull of 0 did
    // not end it above.
    controller.finishRefresh();
    EXPECT_EQ(controller.state(), RefreshController::State::Waiting);
    EXPECT_EQ(controller.progress(), 0);
}

TEST(KVRefreshViewModel, TurnsWithThePullAndTellsTheLastUpdate)
{
    // 23:30 in New York on Sunday 2031-02-02 is already Monday in UTC: the days are the device zone's.
    const auto pinned = QDateTime(QDate(2031, 2, 3), QTime(4, 30), Qt::UTC);
    // Fixes the zone, the locale and the clock, so the expected texts do not depend on the machine
    // or the day of the run. It is declared before the header, so it outlives it.
    const ScopedDeviceEnvironment device({u"America/New_York"_s, u"en_US"_s, 0,
        [pinned] { return Instant::fromMilliseconds(double(pinned.toMSecsSinceEpoch())); }});
    KVRefreshViewModel header;
    // Progress is held between 0 and 1: 1.7 becomes 1, and -0.2 below becomes 0.
    header.setProgress(1.7);
    EXPECT_EQ(header.progress(), 1);
    header.setProgress(-0.2);
    EXPECT_EQ(header.progress(), 0);

    EXPECT_EQ(header.dateString(), QString()) << "never updated: no text";
    const struct {
        // Counted from 23:30 local time. 23 h 29 min back is 00:01 on the same day, and one minute
        // more than half an hour ahead would already be tomorrow; 40 gives 00:10. Two days back
        // has no day name left and falls to the short date.
        int minutesFromNow;
        QString text;
    } cases[] = {
        {-1, u"Today, 11:29 PM"_s},
        {-(23 * 60 + 29), u"Today, 12:01 AM"_s},
        {-24 * 60, u"Yesterday, 11:30 PM"_s},
        {40, u"Tomorrow, 12:10 AM"_s},
        {-2 * 24 * 60, u"1/31/31, 11:30 PM"_s},
    };
    for (const auto &c : cases) {
        header.setLastUpdatedDate(pinned.addSecs(qint64(c.minutesFromNow) * 60));
        EXPECT_EQ(header.dateString(), c.text) << c.minutesFromNow << " minutes from now";
    }
    // New York is five hours behind UTC on this date, before summer time begins, so 14:30 becomes
    // 9:30 AM.
    header.setLastUpdatedDate(QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
    EXPECT_EQ(header.dateString(), u"3/5/24, 9:30 AM"_s);
    // The spinner's text takes the place of the date even though a last update is set.
    header.setSpining(true);
    EXPECT_EQ(header.dateString(), u"Loading"_s);
}

TEST(ScrollStatusMonitor, AnnouncesOnlyRealFlipsAndNothingOffScreen)
{
    ScrollStatusMonitor monitor;
    QSignalSpy flips(&monitor, &ScrollStatusMonitor::isScrollingChanged);
    // Three intervals give the monitor time to take a sample, so a false first announcement would
    // show up in the count.
    QTest::qWait(3 * int(ScrollStatusMonitor::sampleInterval.count()));
    EXPECT_EQ(flips.count(), 0) << "a view never scrolled is never announced";

    monitor.setMoving(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.isScrolling(); }, 2000));
    // Movement goes on through several more samples; a monitor that announced each sample would
    // count more than 1 here.
    QTest::qWait(3 * int(ScrollStatusMonitor::sampleInterval.count()));
    EXPECT_EQ(flips.count(), 1) << "one change per start, however long the scroll";

    // Off screen while scrolling: the value stays until it is back and idle.
    monitor.setActive(false);
    // Stopped after the monitor was switched off, so the end of the scroll falls in the time when
    // nothing is announced. In the other order a sample could see it first.
    monitor.setMoving(false);
    QTest::qWait(3 * int(ScrollStatusMonitor::sampleInterval.count()));
    EXPECT_TRUE(monitor.isScrolling());
    EXPECT_EQ(flips.count(), 1);
    // Sampling takes up again and finds the view idle, so the flip held back until now is
    // announced as the second change.
    monitor.setActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor.isScrolling(); }, 2000));
    EXPECT_EQ(flips.count(), 2);
}

} // namespace
} // namespace kv
