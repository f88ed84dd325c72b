// The summary of a task list (and its line in the list of task lists): the due line by schedule type, the
// overdue mark, and the counts with the no-required-tasks text.

#include "modules/tasklists/tasklistmodel.h"
#include "modules/tasklists/tasklistsummarytexts.h"

#include "mobilecore/util/notificationcenter.h"
#include "models/tasklistentries.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>

#include <optional>

namespace {

using namespace Qt::StringLiterals;
using kv::Instant;

// Month, day and hour are Chicago wall time in 2024. July is on daylight time there, five hours
// behind UTC, so at(7, 1, 6) is the instant 11:00 UTC on July 1.
Instant at(int month, int day, int hour)
{
    const QDateTime moment(QDate(2024, month, day), QTime(hour, 0), QTimeZone("America/Chicago"));
    return Instant::fromUDate(double(moment.toMSecsSinceEpoch()));
}

// The entry runs from July 1 06:00 to July 3 22:00. The schedule dates and the completion date are
// not set here; a test that depends on them assigns them to the returned copy.
kv::older::TaskListsEntryDTO entry(const QString &type, std::uint64_t complete, std::uint64_t incomplete)
{
    kv::older::TaskListsEntryDTO e;
    e.taskListID = 7;
    e.name = u"Opening checks"_s;
    e.scheduleType = type;
    e.complete = complete;
    e.incomplete = incomplete;
    e.dayFromTime = at(7, 1, 6);
    e.dayToTime = at(7, 3, 22);
    return e;
}

class TaskListSummaryTextsTest : public testing::Test {
protected:
    // Declared before the model because members are built in this order and destroyed in reverse,
    // so the pointer handed to the model stays valid for the model's whole life.
    kv::NotificationCenter center;
    // The other three dependencies are null, so a test on this fixture must keep to model calls
    // that do without them.
    kv::TaskListModel model{kv::TaskListModel::Dependencies{nullptr, nullptr, &center, nullptr}};
    // The same zone as in at(), so the expected texts can be read straight from the hours passed
    // there.
    kv::TaskListSummaryTexts texts{u"America/Chicago"_s};
};

// Every entry here ended in 2024, so it is overdue unless it is complete or a past day is browsed.
TEST_F(TaskListSummaryTextsTest, TheOverdueMarkAndTheDayInFrontFollowTheEntry)
{
    struct Case {
        const char *name;
        QString type;
        std::uint64_t complete;
        std::uint64_t incomplete;
        bool browsingPast;
        bool overdue;
        bool dayInFront;
    };
    // The second and third rows each drop the overdue mark for a different reason: nothing left
    // incomplete, or a past day browsed. The week's row stays overdue yet has no day in front, so
    // the two results are independent.
    const Case cases[] = {
        {"an open day's list", u"Day"_s, 1, 2, false, true, true},
        {"a complete one", u"Day"_s, 3, 0, false, false, true},
        {"an open one while a past day is browsed", u"Day"_s, 0, 1, true, false, true},
        {"a month's list", u"Month"_s, 0, 1, false, true, true},
        {"a week's list", u"Week"_s, 0, 1, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared by all rows, so each one loads its own browsed day, or none, before
        // asking for the summary; otherwise the third row's past day would carry over to the
        // fourth.
        model.loadTaskListData(c.browsingPast ? std::optional<Instant>(at(7, 2, 0)) : std::nullopt, 0, true);
        const kv::TaskListSummary summary = texts.summaryOf(entry(c.type, c.complete, c.incomplete), model);
        EXPECT_EQ(summary.name, u"Opening checks"_s);
        EXPECT_EQ(summary.overdue, c.overdue);
        // Holds for the week's row too, although its entry has no schedule dates.
        EXPECT_FALSE(summary.dueTimes.isEmpty());
        // The store's weekday and date, "Mon 07/01/2024".
        if (c.dayInFront)
            EXPECT_TRUE(QRegularExpression(u"^\\w+ 07/01/2024$"_s).match(summary.dueDay).hasMatch())
                << summary.dueDay.toStdString();
        else
            EXPECT_TRUE(summary.dueDay.isEmpty()) << summary.dueDay.toStdString();
    }
}

TEST_F(TaskListSummaryTextsTest, AWeeksListIsDueOverItsScheduleAndNoDueTimesMeanNoDueLine)
{
    auto week = entry(u"Week"_s, 0, 1);
    // The schedule, July 8 to 14, does not overlap the entry's own July 1 to 3, so the dates in
    // the text show which pair was used.
    week.scheduleDate = at(7, 8, 0);
    week.scheduleEnd = at(7, 14, 23);
    const QString overSchedule = texts.summaryOf(week, model).dueTimes;
    EXPECT_TRUE(overSchedule.contains(u"Jul 8"_s) && overSchedule.contains(u"Jul 14"_s)) << overSchedule.toStdString();
    EXPECT_FALSE(overSchedule.contains(u"Jul 3"_s)) << "not the list's own last time";

    auto undated = entry(u"Day"_s, 0, 1);
    // Only the end is cleared. The start is still set and one task is still incomplete, yet the
    // due line, the day and the overdue mark must all go.
    undated.dayToTime.reset();
    const kv::TaskListSummary summary = texts.summaryOf(undated, model);
    EXPECT_TRUE(summary.dueTimes.isEmpty());
    EXPECT_TRUE(summary.dueDay.isEmpty());
    EXPECT_FALSE(summary.overdue) << "without due times a list is never overdue";
}

TEST_F(TaskListSummaryTextsTest, TheCountsTheirTextsAndTheChart)
{
    auto done = entry(u"Day"_s, 3, 0);
    // This instant is 14:00 UTC, so the expected 9:00AM also checks the conversion to the store's
    // zone.
    done.completionDate = at(7, 1, 9);
    const kv::TaskListSummary complete = texts.summaryOf(done, model);
    EXPECT_EQ(complete.completedText, u"Completed - 7/1/2024 @ 9:00AM"_s);
    // With nothing incomplete, the "Not Completed" part is left out instead of showing a zero.
    EXPECT_EQ(complete.countsText(), u"3 Completed - 7/1/2024 @ 9:00AM"_s);
    EXPECT_FALSE(complete.noRequiredTasks());
    EXPECT_TRUE(complete.chartEnabled());
    EXPECT_DOUBLE_EQ(complete.progress(), 1);

    const kv::TaskListSummary open = texts.summaryOf(entry(u"Day"_s, 1, 3), model);
    EXPECT_EQ(open.countsText(), u"3 Not Completed  1 Completed"_s);
    // One complete out of 1 + 3 tasks gives 0.25.
    EXPECT_DOUBLE_EQ(open.progress(), 0.25);

    // With both counts zero there is no total to divide by; progress must still be a plain 0, and
    // the chart is off.
    const kv::TaskListSummary none = texts.summaryOf(entry(u"Day"_s, 0, 0), model);
    EXPECT_EQ(none.countsText(), u"No Required Tasks"_s);
    EXPECT_TRUE(none.noRequiredTasks());
    EXPECT_FALSE(none.chartEnabled());
    EXPECT_DOUBLE_EQ(none.progress(), 0);

    // Before the list has loaded nothing shows, not even the no-required-tasks text.
    const kv::TaskListSummary empty;
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_FALSE(empty.noRequiredTasks());
    EXPECT_FALSE(empty.chartEnabled());
    EXPECT_FALSE(empty.hasComments);
}

} // namespace
