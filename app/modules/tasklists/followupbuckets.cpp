/*
 * Sorts follow-ups and splits them into three buckets by due date, reading days in the store's
 * time zone. bucketFollowUps sorts once with followUpComesBefore and then asks followUpBucket
 * where each entry goes, so the sort has to come before the split. followUpBucket takes the end of
 * the week from remainingDaysInThisWeek. The current time is passed in, so one call judges its
 * whole list against the same moment.
 */
#include "followupbuckets.h"

#include "offline/tasklistitems.h"

#include <algorithm>

namespace kv {

int remainingDaysInThisWeek(const QDateTime &now, const FollowUpCalendar &calendar)
{
    // Qt counts Monday 1 to Sunday 7; the store counts Sunday 1 to Saturday 7.
    const int weekday = now.toTimeZone(calendar.zone).date().dayOfWeek() % 7 + 1;
    const int weekStart = calendar.weekStart >= 1 && calendar.weekStart <= 7 ? calendar.weekStart : 1;
    // With a Sunday start, Wednesday gives 1 - 4 = -3, then 4, and 3 is returned: Thursday to
    // Saturday. On Sunday itself 0 becomes 7, giving 6.
    int days = weekStart - weekday;
    if (days < 1)
        days += 7;
    return days - 1;
}

FollowUpBucket followUpBucket(
    const std::optional<QDateTime> &due, const QDateTime &now, const FollowUpCalendar &calendar)
{
    if (!due || !due->isValid())
        return FollowUpBucket::later;
    // Today's bucket runs up to the start of the next business day, with or without a business hour: a
    // follow-up due later today is today's work.
    const int hour = std::clamp(calendar.businessHour, 0, 23);
    const QDate today = now.toTimeZone(calendar.zone).date();
    const QDateTime start(today.addDays(1), QTime(hour, 0), calendar.zone);
    // The days below are counted from tomorrow, hence one less. On that Wednesday the limit is 2:
    // Saturday is day 2 and still this week, Sunday is day 3 and later. On the week's last day the
    // limit is -1, so nothing lands in this week.
    const int limit = remainingDaysInThisWeek(now, calendar) - 1;
    QDateTime dueMinute = due->toTimeZone(calendar.zone);
    dueMinute.setTime(QTime(dueMinute.time().hour(), dueMinute.time().minute()));
    if (dueMinute < start)
        return FollowUpBucket::today;
    const qint64 days = start.date().daysTo(dueMinute.date());
    return days > limit ? FollowUpBucket::later : FollowUpBucket::thisWorkWeek;
}

bool followUpComesBefore(const TaskListFollowUp &a, const TaskListFollowUp &b)
{
    const bool aComplete = a.status == 2;
    const bool bComplete = b.status == 2;
    if (aComplete != bComplete)
        return bComplete;
    const bool aDue = a.dueDate && a.dueDate->isValid();
    const bool bDue = b.dueDate && b.dueDate->isValid();
    if (aDue != bDue)
        return aDue;
    if (aDue && *a.dueDate != *b.dueDate)
        return *a.dueDate < *b.dueDate;
    return a.subject.value_or(QString()).compare(b.subject.value_or(QString()), Qt::CaseInsensitive) < 0;
}

FollowUpBuckets bucketFollowUps(
    std::vector<std::shared_ptr<TaskListFollowUp>> followUps, const QDateTime &now, const FollowUpCalendar &calendar)
{
    // The comparator and the loop below dereference each entry, so nulls must go first.
    std::erase(followUps, nullptr);
    std::stable_sort(
        followUps.begin(), followUps.end(), [](const auto &a, const auto &b) { return followUpComesBefore(*a, *b); });
    FollowUpBuckets buckets;
    // The bucket's enum value is the array index; a new bucket needs a larger array.
    for (auto &followUp : followUps)
        buckets.at(std::size_t(followUpBucket(followUp->dueDate, now, calendar))).push_back(std::move(followUp));
    return buckets;
}

} // namespace kv
