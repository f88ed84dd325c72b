/*
 * Turns a task-list entry into the values its summary shows, with all times written in the store's
 * zone. The formatters are built once in the constructor, so one instance can serve a whole run of
 * entries, as when the lists are rebuilt. The model is asked only whether the list is overdue and
 * whether an earlier day is being browsed.
 */
#include "tasklistsummarytexts.h"
#include "tasklistmodel.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"
#include "models/tasklistentries.h"

namespace kv {

TaskListSummaryTexts::TaskListSummaryTexts(const QString &storeTimeZone)
    : m_dayTime(KVDateTimeFormatter::initHourMinutePeriod4TimeZone(storeTimeZone))
    , m_longDate(KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(storeTimeZone))
    , m_completedAt(KVDateTimeFormatter::initMonthDayYearHourMinutePeriod2TimeZone(storeTimeZone))
    , m_dayPrefix(weekDayShortFormatter(storeTimeZone))
{
}

TaskListSummary TaskListSummaryTexts::summaryOf(const older::TaskListsEntryDTO &entry, const TaskListModel &model) const
{
    TaskListSummary summary;
    summary.loaded = true;
    summary.name = entry.name.value_or(QString());
    // Without both times the due texts stay empty and the list is never marked overdue.
    if (entry.dayFromTime && entry.dayToTime) {
        const QString type = entry.scheduleType.value_or(QString());
        // A week's list is due over its schedule's days (its own times when the schedule has no end), and
        // shows no day in front; any other list from its first to its last time.
        const bool week = type == u"Week";
        // Both schedule ends must be present, so a range never mixes a schedule's start with the
        // entry's own end.
        const bool overSchedule = week && entry.scheduleDate && entry.scheduleEnd;
        const Instant from = overSchedule ? *entry.scheduleDate : *entry.dayFromTime;
        const Instant to = overSchedule ? *entry.scheduleEnd : *entry.dayToTime;
        // Only a "Day" list shows clock times; any other type, or none, gets the long date.
        const auto &times = type == u"Day" ? m_dayTime : m_longDate;
        summary.dueTimes = times.stringFromDate(from) + QStringLiteral(" - ") + times.stringFromDate(to);
        if (!week)
            summary.dueDay = m_dayPrefix.string(*entry.dayFromTime);
        // A completed list is not overdue, nor is any list while an earlier day is browsed.
        summary.overdue
            = model.isOverdueTask(entry) && !TaskListModel::isCompleteTask(entry) && !model.previousDate().has_value();
    }
    summary.notCompleted = int(entry.incomplete);
    summary.completed = int(entry.complete);
    summary.completedText = localized("Completed");
    if (entry.completionDate)
        summary.completedText += QStringLiteral(" - ") + m_completedAt.stringFromDate(*entry.completionDate);
    return summary;
}

} // namespace kv
