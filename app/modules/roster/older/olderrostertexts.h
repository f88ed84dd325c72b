#pragma once

#include "foundation/dateformatter.h"
#include "foundation/localized.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The older roster's small texts, shared by the list and the pages it opens.

namespace kv {

/** An employee's hours past these in the week show as overtime. */
inline constexpr double olderRosterWeekHours = 40.0;

/** A time of day in the locale's short form, without seconds. */
inline QString olderRosterTimeOfDay(const QTime &time)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    return locale.toString(time, format);
}

/** A roster day as the locale arranges "EEE, MMM d" ("Fri, Jan 1"; "Fr., 1. Jan." in German). */
inline QString olderRosterDayText(QDate day)
{
    return DateFormatter::withSkeleton(QStringLiteral("EEEMMMd")).string(day);
}

/** "%@" of a string-table format filled with `value`. */
inline QString olderRosterFormat(const char *key, const QString &value)
{
    QString text = localized(key);
    return text.replace(QStringLiteral("%@"), value);
}

inline QString olderRosterHours(double hours)
{
    return QLocale().toString(hours, 'f', 1);
}

} // namespace kv
