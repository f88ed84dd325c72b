/*
 * Builds the texts shown for a follow-up's due date, status and people, and decides whether it is
 * overdue. Moments are converted to the caller's zone before their day or time is read, and the
 * two date texts share the same day and time helpers. The functions keep no state: the current
 * time and zone come in as arguments, and People works from the fields its caller filled in.
 */
#include "followuptexts.h"

#include "tasklistmodel.h"

#include "foundation/localized.h"
#include "models/tasklistentries.h"

#include <QLocale>

namespace kv::followUpTexts {

namespace {

QString followUpTextsDay(const QDate &day, const QDate &today)
{
    // The locale is fixed to English whatever the device uses. Seen in 2025, 5 March 2025 reads
    // "Mar 5" and 5 March 2024 reads "Mar 5, 2024".
    return QLocale(QLocale::English).toString(day, day.year() == today.year() ? u"MMM d" : u"MMM d, yyyy");
}

QString followUpTextsTime(const QDateTime &local)
{
    return QLocale(QLocale::English).toString(local.time(), QStringLiteral("h:mm AP"));
}

} // namespace

QString dueText(const std::optional<QDateTime> &due, const QDateTime &now, const QTimeZone &zone)
{
    if (!due || !due->isValid())
        return localized("No due date");
    const QDateTime local = due->toTimeZone(zone);
    // Both dates are taken in the same zone, so the day words follow calendar days and not elapsed
    // hours: at 11:30 PM, work due 45 minutes later reads "Tomorrow @ 12:15 AM".
    const QDate today = now.toTimeZone(zone).date();
    QString day;
    if (local.date() == today)
        day = localized("Today");
    else if (local.date() == today.addDays(1))
        day = localized("Tomorrow");
    else if (local.date() == today.addDays(-1))
        day = localized("Yesterday");
    else
        day = followUpTextsDay(local.date(), today);
    return day + QStringLiteral(" @ ") + followUpTextsTime(local);
}

QString dateAndTime(const std::optional<QDateTime> &moment, const QDateTime &now, const QTimeZone &zone)
{
    if (!moment || !moment->isValid())
        return {};
    const QDateTime local = moment->toTimeZone(zone);
    return followUpTextsDay(local.date(), now.toTimeZone(zone).date()) + QStringLiteral(" @ ")
        + followUpTextsTime(local);
}

QString statusText(unsigned status, const std::optional<QDateTime> &completeDate, const QTimeZone &zone)
{
    if (status == 1)
        return localized("In Progress");
    if (status == 0)
        return localized("Not Started");
    // Any status other than 0 and 1 gets here and reads as complete, whereas isOverdue exempts
    // only 2.
    if (!completeDate)
        return localized("Complete");
    return localized("Complete @ %1").arg(followUpTextsTime(completeDate->toTimeZone(zone)));
}

bool isOverdue(unsigned status, const std::optional<QDateTime> &due, const QDateTime &now)
{
    // This compares moments, not days, so it needs no zone.
    return status != 2 && due && due->isValid() && now >= *due;
}

QString People::nameOf(std::int64_t employeeId, const QString &unknown) const
{
    // An id of 0 names nobody; without that test it would match the default userId of 0.
    if (employeeId != 0 && employeeId == userId && !userFullName.isEmpty())
        return userFullName;
    // Only positive ids are looked up, because a negative one would turn into a huge unsigned id
    // in the cast.
    if (model && employeeId > 0)
        if (const auto employee = model->assignableEmployeeWithID(std::uint64_t(employeeId)))
            return employee->fullName();
    return unknown;
}

QString People::nameOf(std::int64_t employeeId, const std::optional<QString> &firstName,
    const std::optional<QString> &lastName, const QString &unknown) const
{
    // An empty `unknown` marks a failed lookup, so the stored names get their turn before the
    // caller's fallback.
    const QString known = nameOf(employeeId, QString());
    if (!known.isEmpty())
        return known;
    // Someone no longer assignable (moved, or gone) still has the name the server stored with the follow-up.
    QStringList names;
    // Blank parts are skipped so that the join leaves no stray space: "Ana" with a blank last name
    // gives "Ana".
    for (const auto &name : {firstName, lastName})
        if (name && !name->trimmed().isEmpty())
            names << name->trimmed();
    return names.isEmpty() ? unknown : names.join(u' ');
}

} // namespace kv::followUpTexts
