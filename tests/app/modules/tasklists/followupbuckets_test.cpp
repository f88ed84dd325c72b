// The follow-up list's buckets and order in the store's calendar: with and without a business hour,
// on the work week's last day, with the store's week start and its own time zone (not the device's).

#include "modules/tasklists/followupbuckets.h"
#include "offline/tasklistitems.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <string>

namespace {

using kv::FollowUpBucket;
using kv::FollowUpCalendar;

const QTimeZone bucketsStoreZone("America/New_York");

// A wall-clock moment at the store.
QDateTime bucketsAt(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), bucketsStoreZone);
}

struct BucketCase {
    const char *name;
    int businessHour;
    QDateTime now;
    QDateTime due;
    FollowUpBucket bucket;
};

class FollowUpBuckets : public testing::TestWithParam<BucketCase> {};

// 16 December 2026 is a Wednesday (three days left of a Sunday-first week); the 19th is the Saturday,
// the week's last day.
TEST_P(FollowUpBuckets, PutsEachDueTimeInItsBucket)
{
    const BucketCase &c = GetParam();
    const FollowUpCalendar calendar{bucketsStoreZone, 1, c.businessHour};
    EXPECT_EQ(kv::followUpBucket(c.due, c.now, calendar), c.bucket);
}

INSTANTIATE_TEST_SUITE_P(StoreCalendar, FollowUpBuckets,
    testing::Values(
        // The business day starts at 05:00: today's work runs until tomorrow 05:00.
        BucketCase{"bh5_yesterday_is_today", 5, bucketsAt(12, 16, 10), bucketsAt(12, 15, 9), FollowUpBucket::today},
        BucketCase{"bh5_later_today", 5, bucketsAt(12, 16, 10), bucketsAt(12, 16, 18), FollowUpBucket::today},
        BucketCase{"bh5_tomorrow_0459", 5, bucketsAt(12, 16, 10), bucketsAt(12, 17, 4, 59), FollowUpBucket::today},
        BucketCase{"bh5_tomorrow_0500", 5, bucketsAt(12, 16, 10), bucketsAt(12, 17, 5), FollowUpBucket::thisWorkWeek},
        BucketCase{"bh5_saturday", 5, bucketsAt(12, 16, 10), bucketsAt(12, 19, 12), FollowUpBucket::thisWorkWeek},
        BucketCase{"bh5_next_sunday", 5, bucketsAt(12, 16, 10), bucketsAt(12, 20, 12), FollowUpBucket::later},
        BucketCase{
            "bh5_last_day_next_start_is_later", 5, bucketsAt(12, 19, 10), bucketsAt(12, 20, 5), FollowUpBucket::later},
        BucketCase{"bh5_last_day_before_next_start", 5, bucketsAt(12, 19, 10), bucketsAt(12, 20, 4, 59),
            FollowUpBucket::today},
        // Without a business hour the day ends at midnight; later today is still today's work.
        BucketCase{"bh0_later_today", 0, bucketsAt(12, 16, 10), bucketsAt(12, 16, 23, 59), FollowUpBucket::today},
        BucketCase{"bh0_yesterday", 0, bucketsAt(12, 16, 10), bucketsAt(12, 15, 23), FollowUpBucket::today},
        BucketCase{"bh0_tomorrow", 0, bucketsAt(12, 16, 10), bucketsAt(12, 17, 0), FollowUpBucket::thisWorkWeek},
        BucketCase{
            "bh0_saturday_night", 0, bucketsAt(12, 16, 10), bucketsAt(12, 19, 23, 59), FollowUpBucket::thisWorkWeek},
        BucketCase{"bh0_sunday", 0, bucketsAt(12, 16, 10), bucketsAt(12, 20, 0), FollowUpBucket::later},
        BucketCase{"bh0_last_day_later_today", 0, bucketsAt(12, 19, 10), bucketsAt(12, 19, 18), FollowUpBucket::today},
        BucketCase{"bh0_last_day_tomorrow", 0, bucketsAt(12, 19, 10), bucketsAt(12, 20, 9), FollowUpBucket::later},
        // Seconds do not count: due at 04:59:59 is due at 04:59.
        BucketCase{
            "bh5_seconds_cut", 5, bucketsAt(12, 16, 10), bucketsAt(12, 17, 4, 59).addSecs(59), FollowUpBucket::today}),
    [](const testing::TestParamInfo<BucketCase> &info) { return std::string(info.param.name); });

TEST(FollowUpBucketsWeek, CountsTheStoresWeekInTheStoresZone)
{
    struct WeekCase {
        QDateTime now;
        int weekStart;
        int remaining;
    };
    const WeekCase cases[]{
        {bucketsAt(12, 16, 10), 1, 3}, // Wednesday, Sunday-first
        {bucketsAt(12, 19, 10), 1, 0}, // the week's last day
        {bucketsAt(12, 20, 10), 1, 6}, // the week's first day
        {bucketsAt(12, 16, 10), 2, 4}, // Monday-first
        {bucketsAt(12, 20, 10), 2, 0}, // Sunday ends a Monday-first week
        // Sunday 23:30 at the store is already Monday in UTC: the store's Sunday counts.
        {bucketsAt(12, 20, 23, 30).toUTC(), 2, 0}, {bucketsAt(12, 16, 10), 0, 3}, // no week start: Sunday
    };
    for (const WeekCase &c : cases) {
        EXPECT_EQ(kv::remainingDaysInThisWeek(c.now, FollowUpCalendar{bucketsStoreZone, c.weekStart, 0}), c.remaining)
            << c.now.toString(Qt::ISODate).toStdString() << " week start " << c.weekStart;
    }
    // A Monday-first store on its Sunday evening: due the next morning is next week.
    const FollowUpCalendar mondayFirst{bucketsStoreZone, 2, 0};
    EXPECT_EQ(kv::followUpBucket(bucketsAt(12, 21, 9), bucketsAt(12, 20, 23, 30).toUTC(), mondayFirst),
        FollowUpBucket::later);
}

std::shared_ptr<kv::TaskListFollowUp> bucketsFollowUp(
    const char *subject, unsigned status, std::optional<QDateTime> due)
{
    auto followUp = std::make_shared<kv::TaskListFollowUp>();
    followUp->subject = QString::fromUtf8(subject);
    followUp->status = status;
    followUp->dueDate = std::move(due);
    return followUp;
}

TEST(FollowUpBucketsOrder, OpenBeforeCompleteThenByDueThenBySubject)
{
    const QDateTime now = bucketsAt(12, 16, 10);
    const FollowUpCalendar calendar{bucketsStoreZone, 1, 5};
    const auto buckets = kv::bucketFollowUps(
        {
            bucketsFollowUp("done early", 2, bucketsAt(12, 16, 7)),
            bucketsFollowUp("b second", 1, bucketsAt(12, 16, 12)),
            bucketsFollowUp("A first", 0, bucketsAt(12, 16, 12)),
            bucketsFollowUp("overdue", 1, bucketsAt(12, 15, 12)),
            bucketsFollowUp("no due date", 0, std::nullopt),
            bucketsFollowUp("friday", 0, bucketsAt(12, 18, 9)),
            nullptr,
        },
        now, calendar);
    QStringList today;
    for (const auto &followUp : buckets[0])
        today << *followUp->subject;
    EXPECT_EQ(today,
        (QStringList{QStringLiteral("overdue"), QStringLiteral("A first"), QStringLiteral("b second"),
            QStringLiteral("done early")}));
    ASSERT_EQ(buckets[1].size(), 1u);
    EXPECT_EQ(*buckets[1][0]->subject, QStringLiteral("friday"));
    ASSERT_EQ(buckets[2].size(), 1u);
    EXPECT_EQ(*buckets[2][0]->subject, QStringLiteral("no due date"));
}

} // namespace
