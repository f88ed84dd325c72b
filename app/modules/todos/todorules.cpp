#include "todorules.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "uicore/cells/kvcommentcellmodel.h"

#include <QDateTime>

#include <algorithm>

namespace kv::todos {

int remainingDaysInThisWeek(int todayWeekday, int weekStart)
{
    int d = weekStart - todayWeekday;
    if (d < 1)
        d += 7;
    return d - 1;
}

int weekdayOf(QDate day)
{
    // Qt counts Monday 1 to Sunday 7; the store counts Sunday 1 to Saturday 7.
    return day.dayOfWeek() % 7 + 1;
}

QDate storeDay(Instant moment, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(moment.toUDate()), zone).date();
}

bool passesFilter(const older::ToDoItemDTO &toDo, ToDoFilter filter, Instant timeNow)
{
    switch (filter) {
    case ToDoFilter::showAll:
        return true;
    case ToDoFilter::overdue:
        return timeNow >= toDo.dueDate;
    case ToDoFilter::notStarted:
        return toDo.status == older::ToDoItemDTO::notStartedStatus;
    case ToDoFilter::inProgress:
        return toDo.status == older::ToDoItemDTO::inProgressStatus;
    case ToDoFilter::highPriority:
        return toDo.priority == 0;
    }
    return true;
}

std::optional<ToDoSection> sectionForDueDay(QDate today, QDate dueDay, int remainingDays)
{
    const qint64 days = today.daysTo(dueDay);
    if (days <= 0)
        return ToDoSection::today;
    if (days <= remainingDays)
        return ToDoSection::thisWorkWeek;
    // Whole calendar months between the two days: less than one, or exactly one to the same day of the month.
    int months = (dueDay.year() - today.year()) * 12 + (dueDay.month() - today.month());
    if (dueDay.day() < today.day())
        --months;
    if (months == 0 || (months == 1 && dueDay.day() == today.day()))
        return ToDoSection::later;
    return std::nullopt;
}

ToDoSections buildSections(std::vector<older::ToDoItemDTO> toDos, Instant timeNow, const QTimeZone &storeZone,
    int remainingDays, ToDoFilter filter)
{
    std::stable_sort(toDos.begin(), toDos.end(),
        [](const older::ToDoItemDTO &a, const older::ToDoItemDTO &b) { return a.compare(b) < 0; });
    ToDoSections out;
    const QDate today = storeDay(timeNow, storeZone);
    for (auto &toDo : toDos) {
        if (!passesFilter(toDo, filter, timeNow))
            continue;
        const auto section = sectionForDueDay(today, storeDay(toDo.dueDate, storeZone), remainingDays);
        if (!section)
            continue;
        auto &list = out.sections.at(std::size_t(*section));
        if (*section == ToDoSection::later && list.size() >= std::size_t(laterSectionCap))
            continue;
        list.push_back(std::move(toDo));
    }
    return out;
}

QString trimmedSubject(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

SubjectEdit editSubject(const QString &old, qsizetype start, qsizetype length, const QString &replacement)
{
    start = std::clamp<qsizetype>(start, 0, old.size());
    length = std::clamp<qsizetype>(length, 0, old.size() - start);
    SubjectEdit edit;
    edit.text = old;
    edit.text.replace(start, length, replacement);
    if (old.size() + replacement.size() > subjectLimit) {
        edit.acceptedAsTyped = false;
        edit.text.truncate(subjectLimit);
    }
    edit.subject = trimmedSubject(edit.text);
    return edit;
}

std::vector<int> alertNumbers(AlertUnit unit)
{
    std::vector<int> numbers;
    const auto fill = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            numbers.push_back(n);
    };
    switch (unit) {
    case AlertUnit::minutes:
        fill(0, 59);
        break;
    case AlertUnit::hours:
        fill(1, 23);
        break;
    case AlertUnit::days:
        fill(1, 28);
        break;
    case AlertUnit::weeks:
        fill(1, 4);
        break;
    }
    return numbers;
}

std::uint64_t reminderValueOf(AlertChoice choice)
{
    return std::uint64_t(std::max(0, choice.row + (choice.unit == AlertUnit::minutes ? 0 : 1)));
}

AlertChoice alertChoiceOf(std::int64_t reminderUnit, std::uint64_t reminderValue)
{
    AlertChoice choice;
    choice.unit = AlertUnit(std::clamp<std::int64_t>(reminderUnit, 0, 3));
    const int value = int(std::min<std::uint64_t>(reminderValue, 59));
    choice.row = choice.unit == AlertUnit::minutes ? value : std::max(0, value - 1);
    const int rows = int(alertNumbers(choice.unit).size());
    choice.row = std::min(choice.row, rows - 1);
    return choice;
}

QString alertText(bool reminder, AlertChoice choice)
{
    if (!reminder)
        return localized("NoneListed");
    if (choice.unit == AlertUnit::minutes)
        return choice.row == 1 ? localized("ToDoAlert1Minute") : localized("ToDoAlertNMinutes").arg(choice.row);
    const int value = choice.row + 1;
    switch (choice.unit) {
    case AlertUnit::hours:
        return value == 1 ? localized("ToDoAlert1Hour") : localized("ToDoAlertNHours").arg(value);
    case AlertUnit::days:
        return value == 1 ? localized("ToDoAlert1Day") : localized("ToDoAlertNDays").arg(value);
    default:
        return value == 1 ? localized("ToDoAlert1Week") : localized("ToDoAlertNWeeks").arg(value);
    }
}

double alertLeadSeconds(std::int64_t reminderUnit, std::uint64_t reminderValue)
{
    static constexpr std::array<double, 4> unitSeconds{60.0, 3600.0, 86400.0, 604800.0};
    if (reminderUnit < 0 || reminderUnit > 3)
        return 0;
    return unitSeconds.at(std::size_t(reminderUnit)) * double(reminderValue);
}

QTimeZone toDoStoreZone(const QString &name)
{
    const QTimeZone zone(name.toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

QString toDoDueText(Instant due, Instant now, const QTimeZone &storeZone)
{
    const QString zoneName = QString::fromUtf8(storeZone.id());
    const QDate today = storeDay(now, storeZone);
    const QDate day = storeDay(due, storeZone);
    QString dayText;
    const qint64 offset = today.daysTo(day);
    if (offset == 0)
        dayText = localized("Today");
    else if (offset == 1)
        dayText = localized("Tomorrow");
    else if (offset == -1)
        dayText = localized("Yesterday");
    else if (day.year() == today.year())
        dayText = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(zoneName).stringFromDate(due);
    else
        dayText = KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(zoneName).stringFromDate(due);
    return dayText + QStringLiteral(" @ ")
        + KVDateTimeFormatter::initHourMinutePeriod4TimeZone(zoneName).stringFromDate(due);
}

QString toDoStatusTitle(std::uint64_t status)
{
    switch (status) {
    case older::ToDoItemDTO::inProgressStatus:
        return localized("In Progress");
    case older::ToDoItemDTO::completeStatus:
        return localized("Complete");
    default:
        return localized("Not Started");
    }
}

ToDoStatusLook toDoStatusLook(const older::ToDoItemDTO &toDo, const QTimeZone &storeZone)
{
    if (toDo.status == older::ToDoItemDTO::completeStatus) {
        const auto timeFormat = KVDateTimeFormatter::initHourMinutePeriod4TimeZone(QString::fromUtf8(storeZone.id()));
        return {toDo.completionDate
                ? localized("ToDoStatusCompleteWithTime").arg(timeFormat.stringFromDate(*toDo.completionDate))
                : localized("Complete"),
            QStringLiteral("#B0B0B0")};
    }
    if (toDo.status == older::ToDoItemDTO::inProgressStatus)
        return {localized("In Progress"), QStringLiteral("#333333")};
    return {localized("Not Started"), QStringLiteral("#F5A623")};
}

bool toDoIsOverdue(const older::ToDoItemDTO &toDo, Instant now)
{
    return toDo.status != older::ToDoItemDTO::completeStatus && now >= toDo.dueDate;
}

QString toDoPriorityTitle(std::int64_t priority)
{
    switch (priority) {
    case 0:
        return localized("High");
    case 1:
        return localized("Low");
    default:
        return localized("Normal");
    }
}

QList<ToDoCommentRow> toDoCommentRows(const std::optional<std::vector<older::ToDoCommentDTO>> &comments,
    const QTimeZone &storeZone, const std::function<QString(std::int64_t ownerId)> &contactName)
{
    QList<ToDoCommentRow> rows;
    if (!comments)
        return rows;
    const auto commentDate
        = KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(QString::fromUtf8(storeZone.id()));
    int index = 0;
    for (const auto &comment : *comments) {
        ToDoCommentRow row;
        row.index = index++;
        row.author = KVCommentCellModel::writerName(comment.nickName, comment.ownerName, comment.ownerId, contactName);
        row.text = comment.text.value_or(QString());
        row.dateText = comment.createDate ? commentDate.stringFromDate(*comment.createDate) : QString();
        rows << row;
    }
    return rows;
}

} // namespace kv::todos
