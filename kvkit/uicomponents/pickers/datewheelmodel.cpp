/*
 * Turns a held instant, or a countdown in seconds, into wheels of text options with a selected row
 * each, and turns a chosen row back into a value. makeWheels() derives all wheels from the current
 * state on each call and nothing is cached, so turnWheelTo() interprets a row by the same ranges
 * and minute step that produced it. Setters announce wheelsChanged(), while valueTurned() comes
 * only from turnWheelTo(), which lets a listener tell a turn from a value set in code. Days and
 * times are read in m_zone, but bounds are compared as instants.
 */
#include "uicomponents/pickers/datewheelmodel.h"

#include "foundation/clock.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>

namespace kv {

namespace {

// Pads with a zero: 7 becomes "07".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString wheelName(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

} // namespace

DateWheelModel::DateWheelModel(QObject *parent) : QObject(parent), m_date(clockNowUtc()), m_zone(deviceQTimeZone())
{
}

DateWheelModel::~DateWheelModel() = default;

void DateWheelModel::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT wheelsChanged();
}

void DateWheelModel::setDate(const QDateTime &date)
{
    // An invalid date is ignored, so the wheels keep a value to rest on. The bounds are not
    // applied here; firstDayOfRange() and yearRange() widen to take in a date outside them.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    Q_EMIT wheelsChanged();
}

void DateWheelModel::setMinimumDate(std::optional<QDateTime> bound)
{
    // An invalid bound counts as none, so later code need only ask whether the optional is set.
    if (bound && !bound->isValid())
        bound.reset();
    m_minimum = std::move(bound);
    Q_EMIT wheelsChanged();
}

void DateWheelModel::setMaximumDate(std::optional<QDateTime> bound)
{
    if (bound && !bound->isValid())
        bound.reset();
    m_maximum = std::move(bound);
    Q_EMIT wheelsChanged();
}

void DateWheelModel::setMinimumDateValue(const QDateTime &bound)
{
    setMinimumDate(bound.isValid() ? std::optional(bound) : std::nullopt);
}

void DateWheelModel::setMaximumDateValue(const QDateTime &bound)
{
    setMaximumDate(bound.isValid() ? std::optional(bound) : std::nullopt);
}

void DateWheelModel::setMinuteInterval(int minutes)
{
    if (m_minuteInterval == minutes)
        return;
    // The value is stored as given; effectiveMinuteInterval() decides at each use whether it can
    // serve as a step.
    m_minuteInterval = minutes;
    Q_EMIT wheelsChanged();
}

int DateWheelModel::effectiveMinuteInterval() const
{
    // A step must divide the hour evenly and leave at least two rows: 15 is used as it is, while 7
    // leaves a remainder of 4 and falls back to 1.
    return m_minuteInterval >= 1 && m_minuteInterval <= 30 && 60 % m_minuteInterval == 0 ? m_minuteInterval : 1;
}

void DateWheelModel::setCountDownDuration(double seconds)
{
    // The upper limit is 23 hours 59 minutes, the furthest the two countdown wheels can show.
    seconds = std::clamp(seconds, 0.0, 23 * 3600.0 + 59 * 60.0);
    if (m_countDown == seconds)
        return;
    m_countDown = seconds;
    Q_EMIT wheelsChanged();
}

void DateWheelModel::setTimeZone(const QTimeZone &zone)
{
    if (!zone.isValid() || zone == m_zone)
        return;
    m_zone = zone;
    Q_EMIT wheelsChanged();
}

QDateTime DateWheelModel::local() const
{
    return m_date.toTimeZone(m_zone);
}

QDate DateWheelModel::firstDayOfRange() const
{
    const QDate day = local().date();
    const QDate earliest = m_minimum ? m_minimum->toTimeZone(m_zone).date() : day.addDays(-openDaysEachSide);
    // The held day is always part of the range, even when it lies before the minimum; otherwise
    // its row would be negative.
    return std::min(earliest, day);
}

std::pair<int, int> DateWheelModel::yearRange() const
{
    const int year = local().date().year();
    const int first = m_minimum ? m_minimum->toTimeZone(m_zone).date().year() : year - openYearsEachSide;
    const int last = m_maximum ? m_maximum->toTimeZone(m_zone).date().year() : year + openYearsEachSide;
    // Widened to the held year for the same reason: with a minimum in 2020 and a held date in
    // 2018, the wheel starts at 2018 and row 0 is selected.
    return {std::min(first, year), std::max(last, year)};
}

QDateTime DateWheelModel::clamped(const QDateTime &value) const
{
    // The bound itself is returned, with its own seconds, not rounded to the minute step.
    if (m_minimum && value < *m_minimum)
        return *m_minimum;
    if (m_maximum && value > *m_maximum)
        return *m_maximum;
    return value;
}

std::vector<DateWheelModel::Wheel> DateWheelModel::makeWheels() const
{
    const int step = effectiveMinuteInterval();
    const QDateTime now = local();
    const QLocale locale;
    const auto hours = [&] {
        Wheel wheel{Kind::Hour, wheelName("Hour"), {}, now.time().hour()};
        for (int h = 0; h < 24; ++h)
            wheel.options << twoDigits(h);
        return wheel;
    };
    const auto minutes = [&] {
        // The division rounds down: at minute 47 with a step of 15, row 3 is selected and shows
        // 45. The held value stays at 47 until the minute wheel is turned.
        Wheel wheel{Kind::Minute, wheelName("Minute"), {}, now.time().minute() / step};
        for (int m = 0; m < 60; m += step)
            wheel.options << twoDigits(m);
        return wheel;
    };

    std::vector<Wheel> wheels;
    switch (m_mode) {
    case Mode::Time:
        wheels = {hours(), minutes()};
        break;
    case Mode::Date: {
        const QDate day = now.date();
        Wheel months{Kind::Month, wheelName("Month"), {}, day.month() - 1};
        for (int m = 1; m <= 12; ++m)
            months.options << locale.standaloneMonthName(m, QLocale::LongFormat);
        Wheel days{Kind::Day, wheelName("Day"), {}, day.day() - 1};
        // The length of this wheel follows the held month and year, so turning either of those can
        // add or remove rows here.
        for (int d = 1; d <= day.daysInMonth(); ++d)
            days.options << QString::number(d);
        const auto [first, last] = yearRange();
        Wheel years{Kind::Year, wheelName("Year"), {}, day.year() - first};
        for (int y = first; y <= last; ++y)
            years.options << QString::number(y);
        wheels = {months, days, years};
        break;
    }
    case Mode::DateAndTime: {
        const QDate first = firstDayOfRange();
        // Today is taken in the wheels' own zone, so the label sits on the right row when that
        // zone is already a day ahead of the device.
        const QDate today = clockToday(m_zone);
        const QDate day = now.date();
        const QDate lastBound = m_maximum ? m_maximum->toTimeZone(m_zone).date() : day.addDays(openDaysEachSide);
        const QDate last = std::max(lastBound, day);
        Wheel days{Kind::DayOfRange, wheelName("Day"), {}, static_cast<int>(first.daysTo(day))};
        for (QDate d = first; d <= last; d = d.addDays(1))
            days.options << (d == today ? wheelName("Today") : locale.toString(d, QStringLiteral("ddd MMM d")));
        wheels = {days, hours(), minutes()};
        break;
    }
    case Mode::CountDownTimer: {
        // Whole minutes only: 5400 seconds are 90 minutes, which selects hour row 1 and, with a
        // step of 5, minute row 6.
        const int total = static_cast<int>(m_countDown) / 60;
        Wheel countHours{Kind::CountHours, wheelName("Hours"), {}, total / 60};
        for (int h = 0; h < 24; ++h)
            countHours.options << (h == 1 ? wheelName("1 hour") : wheelName("%1 hours").arg(h));
        Wheel countMinutes{Kind::CountMinutes, wheelName("Minutes"), {}, (total % 60) / step};
        for (int m = 0; m < 60; m += step)
            countMinutes.options << wheelName("%1 min").arg(m);
        wheels = {countHours, countMinutes};
        break;
    }
    }
    return wheels;
}

QVariantList DateWheelModel::wheels() const
{
    QVariantList list;
    for (const Wheel &wheel : makeWheels())
        list << QVariantMap{{QStringLiteral("name"), wheel.name}, {QStringLiteral("options"), wheel.options},
            {QStringLiteral("selectedRow"), wheel.selectedRow}};
    return list;
}

int DateWheelModel::wheelCount() const
{
    return static_cast<int>(makeWheels().size());
}

QStringList DateWheelModel::options(int wheel) const
{
    const auto wheels = makeWheels();
    return wheel >= 0 && wheel < static_cast<int>(wheels.size()) ? wheels[wheel].options : QStringList();
}

int DateWheelModel::selectedRow(int wheel) const
{
    const auto wheels = makeWheels();
    return wheel >= 0 && wheel < static_cast<int>(wheels.size()) ? wheels[wheel].selectedRow : -1;
}

void DateWheelModel::turnWheelTo(int wheel, int row)
{
    // Built before anything changes, so the row is checked against the options that belong to the
    // present value.
    const auto wheels = makeWheels();
    if (wheel < 0 || wheel >= static_cast<int>(wheels.size()) || row < 0
        || row >= static_cast<int>(wheels[wheel].options.size()))
        return;
    const int step = effectiveMinuteInterval();

    if (m_mode == Mode::CountDownTimer) {
        int total = static_cast<int>(m_countDown) / 60;
        // Each wheel replaces its own part of the total: from 90 minutes, hour row 2 gives 2 * 60
        // + 30 = 150, and minute row 0 gives 60.
        if (wheels[wheel].kind == Kind::CountHours)
            total = row * 60 + total % 60;
        else
            total = (total / 60) * 60 + row * step;
        // A countdown is at least one step long.
        const double seconds = std::max(total, step) * 60.0;
        // The view has moved even if the value has not. With a step of 5 and 5 minutes held, a
        // turn to 0 minutes is raised back to 5, and the signal returns the wheel to its row.
        if (seconds == m_countDown) {
            Q_EMIT wheelsChanged();
            return;
        }
        m_countDown = seconds;
        Q_EMIT wheelsChanged();
        Q_EMIT valueTurned();
        return;
    }

    const QDateTime now = local();
    QDate day = now.date();
    // Seconds are dropped, so a turn in the modes with a time lands on a full minute.
    QTime time(now.time().hour(), now.time().minute());
    switch (wheels[wheel].kind) {
    case Kind::Hour:
        time.setHMS(row, time.minute(), 0);
        break;
    case Kind::Minute:
        time.setHMS(time.hour(), row * step, 0);
        break;
    case Kind::Month: {
        // The first of the target month serves to look up its length: from 31 January, a turn to
        // February gives the 28th, or the 29th in a leap year, instead of an invalid date.
        const QDate first(day.year(), row + 1, 1);
        day = QDate(day.year(), row + 1, std::min(day.day(), first.daysInMonth()));
        break;
    }
    case Kind::Day:
        day = QDate(day.year(), day.month(), row + 1);
        break;
    case Kind::Year: {
        // Rows count from the first year of the range, which is the same as in makeWheels()
        // because the state has not changed since.
        const int year = yearRange().first + row;
        const QDate first(year, day.month(), 1);
        // 29 February turned to a year without one becomes the 28th.
        day = QDate(year, day.month(), std::min(day.day(), first.daysInMonth()));
        break;
    }
    case Kind::DayOfRange:
        day = firstDayOfRange().addDays(row);
        break;
    // Countdown turns have returned above; these cases only complete the switch.
    case Kind::CountHours:
    case Kind::CountMinutes:
        break;
    }
    // A date alone keeps its time of day; the wheels only show what they hold.
    if (m_mode == Mode::Date)
        time = now.time();
    // With a minimum of 10:30 that day, turning the hour from 11 to 10 at 11:15 gives 10:15, which
    // is raised to 10:30.
    const QDateTime turned = clamped(QDateTime(day, time, m_zone));
    const bool changed = turned.isValid() && turned != m_date;
    if (changed)
        m_date = turned;
    // A turn past a bound springs back: the wheels rest on the value held.
    Q_EMIT wheelsChanged();
    // Sent last, when the new date is stored and the wheels have been announced, so a listener
    // reads a consistent state.
    if (changed)
        Q_EMIT valueTurned();
}

} // namespace kv
