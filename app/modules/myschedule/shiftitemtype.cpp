/*
 * Describes one row of the schedule, an empty day part or one or more shifts in it, and works out
 * the times such rows show. The factories fix a row's kind, and that kind decides which of its
 * fields count in equality, hashing and start time. All time work goes through ShiftTimes, which
 * turns store date and time text into instants in one time zone. It remembers each step, so one
 * object kept for a whole pass over many rows parses a repeated date or time once.
 */
#include "shiftitemtype.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace kv {

using namespace Qt::StringLiterals;

ShiftItemType ShiftItemType::empty(Instant date, DayPartDTOPtr dayPart)
{
    ShiftItemType row(Kind::empty, std::move(dayPart));
    row.m_date = date;
    return row;
}

ShiftItemType ShiftItemType::regular(DayPartDTOPtr dayPart, ShiftDTOPtr shift)
{
    ShiftItemType row(Kind::regular, std::move(dayPart));
    row.m_shifts = {std::move(shift)};
    return row;
}

// The order of the shifts matters in one place: startDate() takes the day from the first. Equality
// and hashing ignore it.
ShiftItemType ShiftItemType::available(DayPartDTOPtr dayPart, std::vector<ShiftDTOPtr> shifts)
{
    ShiftItemType row(Kind::available, std::move(dayPart));
    row.m_shifts = std::move(shifts);
    return row;
}

ShiftItemType ShiftItemType::scheduledInOtherStore(DayPartDTOPtr dayPart, ShiftDTOPtr shift)
{
    ShiftItemType row(Kind::scheduledInOtherStore, std::move(dayPart));
    row.m_shifts = {std::move(shift)};
    return row;
}

ShiftItemType ShiftItemType::remainder(DayPartDTOPtr dayPart, ShiftDTOPtr shift)
{
    ShiftItemType row(Kind::remainder, std::move(dayPart));
    row.m_shifts = {std::move(shift)};
    return row;
}

ShiftItemType ShiftItemType::offered(DayPartDTOPtr dayPart, ShiftDTOPtr shift)
{
    ShiftItemType row(Kind::offered, std::move(dayPart));
    row.m_shifts = {std::move(shift)};
    return row;
}

ShiftDTOPtr ShiftItemType::shift() const
{
    // An available row gives null even when it holds shifts, because no single one stands for the
    // row; use shifts() there.
    if (m_kind == Kind::empty || m_kind == Kind::available || m_shifts.empty())
        return nullptr;
    return m_shifts.front();
}

std::vector<std::int64_t> ShiftItemType::roleIds() const
{
    std::vector<std::int64_t> ids;
    if (m_kind == Kind::empty)
        return ids;
    // One ID per shift, in row order, with repeats kept: two shifts of the same role give that
    // role twice.
    for (const auto &shift : m_shifts)
        ids.push_back(shift->roleID);
    return ids;
}

std::size_t ShiftItemType::id() const
{
    // Neither shift nor date goes in, so rows of the same kind in the same day part share an id.
    // Qt's global seed can differ from one run to the next, so the value must not be stored.
    return qHashMulti(QHashSeed::globalSeed(), m_dayPart->dayPartID, static_cast<int>(m_kind));
}

std::optional<Instant> ShiftItemType::startDate(const QString &timeZone) const
{
    return ShiftTimes(timeZone).startDate(*this);
}

// Compares identity, not content: two rows with the same shift ID are equal even if the shift's
// times differ. The day part counts for empty rows only. Whatever is compared here must stay in
// step with qHash below.
bool ShiftItemType::operator==(const ShiftItemType &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::empty:
        return m_date == other.m_date && m_dayPart->dayPartID == other.m_dayPart->dayPartID;
    case Kind::available:
        // Matches by shift ID in any order, so shifts 7, 9 equal 9, 7. The size check comes first
        // because 7 alone would otherwise be found in 7, 9.
        return m_shifts.size() == other.m_shifts.size()
            && std::ranges::all_of(m_shifts, [&other](const ShiftDTOPtr &mine) {
                   return std::ranges::any_of(
                       other.m_shifts, [&mine](const ShiftDTOPtr &theirs) { return theirs->shiftID == mine->shiftID; });
               });
    default:
        // Relies on the factories of the remaining kinds, which store exactly one shift.
        return m_shifts.front()->shiftID == other.m_shifts.front()->shiftID;
    }
}

std::size_t qHash(const ShiftItemType &row, std::size_t seed) noexcept
{
    // Only what equality compares goes in: the kind first, then the kind's own key. An available
    // row's shifts are hashed independently of their order.
    seed = qHashMulti(seed, static_cast<int>(row.kind()));
    switch (row.kind()) {
    case ShiftItemType::Kind::empty:
        return qHashMulti(seed, row.emptyDate()->secondsSince1970, row.dayPart().dayPartID);
    case ShiftItemType::Kind::available: {
        std::size_t sum = 0;
        // A sum comes out the same in whatever order the shifts are visited, as equality requires.
        for (const auto &shift : row.shifts())
            sum += ::qHash(static_cast<qint64>(shift->shiftID));
        return qHashMulti(seed, row.shifts().size(), sum);
    }
    default:
        return qHashMulti(seed, row.shift()->shiftID);
    }
}

// This and the static helpers below build a ShiftTimes for one call and lose its cache afterwards.
// Code that handles many shifts does better to hold one ShiftTimes itself.
std::optional<ShiftItemType::Interval> ShiftItemType::duration(const ShiftDTO &shift, const QString &timeZone)
{
    return ShiftTimes(timeZone).duration(shift);
}

std::optional<ShiftItemType::Interval> ShiftItemType::partialDuration(
    const ShiftDTO &shift, const QString &timeZone, bool isRemainderCalculated)
{
    return ShiftTimes(timeZone).partialDuration(shift, isRemainderCalculated);
}

QString ShiftItemType::durationInfo(const ShiftDTO &shift, const QString &timeZone, bool isOutTimes)
{
    return ShiftTimes(timeZone).durationInfo(shift, isOutTimes);
}

std::optional<QString> ShiftItemType::remainderDurationInfo(
    const ShiftDTO &shift, const QString &timeZone, bool isOutTimes)
{
    return ShiftTimes(timeZone).remainderDurationInfo(shift, isOutTimes);
}

// The working state behind ShiftTimes. Failed results are stored too, as empty optionals, so bad
// text is not parsed again. The cache keys leave out the zone, so it must not change once anything
// has been cached. The const methods of ShiftTimes write here, so one object must not be used from
// two threads at once.
struct ShiftTimes::Impl {
    QString zone;
    // Made on first use: most passes need only some of them.
    std::optional<Calendar> calendar;
    std::optional<DateFormatter> dayFormat; ///< "yyyy-MM-dd"
    std::optional<DateFormatter> timeFormat; ///< "HH:mm"
    std::optional<DateFormatter> shownTime; ///< "h:mm a"
    QHash<QString, std::optional<Instant>> days;
    /** Hour and minute of a start time. */
    QHash<QString, std::optional<std::pair<int, int>>> times;
    // Keyed by the day's seconds, hour and minute.
    std::map<std::tuple<double, int, int>, std::optional<Instant>> starts;
    // Keyed by the starting instant's seconds and the minutes added, which may be negative.
    std::map<std::pair<double, int>, std::optional<Instant>> ends;

    const Calendar &cal()
    {
        if (!calendar)
            calendar.emplace(clientCalendar(zone));
        return *calendar;
    }

    std::optional<Instant> dayOf(const QString &text)
    {
        if (const auto found = days.constFind(text); found != days.cend())
            return *found;
        if (!dayFormat)
            dayFormat.emplace(dateClientTz(zone));
        const auto parsed = dayFormat->date(text);
        days.insert(text, parsed);
        return parsed;
    }

    // Parses a clock time such as "17:30" and keeps only 17 and 30; the day the formatter attaches
    // to it is dropped. The calendar that reads the parts back must use the formatter's zone, or
    // the hour would shift.
    std::optional<std::pair<int, int>> timeOf(const QString &text)
    {
        if (const auto found = times.constFind(text); found != times.cend())
            return *found;
        if (!timeFormat)
            timeFormat.emplace(timeFormatterClientTz(zone));
        std::optional<std::pair<int, int>> hourMinute;
        if (const auto parsed = timeFormat->date(text))
            hourMinute = std::pair{
                cal().component(CalendarComponent::hour, *parsed), cal().component(CalendarComponent::minute, *parsed)};
        times.insert(text, hourMinute);
        return hourMinute;
    }

    std::optional<Instant> at(Instant day, int hour, int minute)
    {
        const auto key = std::tuple{day.secondsSince1970, hour, minute};
        if (const auto found = starts.find(key); found != starts.end())
            return found->second;
        // Puts the hour and minute on the given day with seconds at zero, and returns the entry
        // just stored, which is empty if the calendar finds no such time.
        return starts.emplace(key, cal().bySettingTime(hour, minute, 0, day)).first->second;
    }

    std::optional<Instant> addingMinutes(Instant date, int minutes)
    {
        const auto key = std::pair{date.secondsSince1970, minutes};
        if (const auto found = ends.find(key); found != ends.end())
            return found->second;
        return ends.emplace(key, cal().adding(CalendarComponent::minute, minutes, date)).first->second;
    }

    /** As DayPartDTO::startDate(zone, date), on this pass's calendar. */
    std::optional<Instant> dayPartStart(const DayPartDTO &part, Instant date)
    {
        // An hour of 24 or a minute of 60 gives no start instead of rolling over. The check also
        // keeps the casts below from losing anything.
        if (part.startTimeHour < 0 || part.startTimeHour > 23 || part.startTimeMinute < 0 || part.startTimeMinute > 59)
            return std::nullopt;
        return at(date, static_cast<int>(part.startTimeHour), static_cast<int>(part.startTimeMinute));
    }

    // Gives "9:00 AM", or "9:00 AM - 5:30 PM" with out times. Without an interval the text is
    // empty.
    QString timesText(const std::optional<Interval> &interval, bool isOutTimes)
    {
        if (!interval)
            return {};
        if (!shownTime)
            shownTime.emplace(timeFormatter(zone));
        QString text = shownTime->string(interval->first);
        if (isOutTimes)
            text += u" - "_s + shownTime->string(interval->second);
        return text;
    }
};

ShiftTimes::ShiftTimes(QString timeZone) : d(std::make_unique<Impl>())
{
    d->zone = std::move(timeZone);
}

ShiftTimes::~ShiftTimes() = default;

const QString &ShiftTimes::timeZone() const
{
    return d->zone;
}

const Calendar &ShiftTimes::calendar() const
{
    // The reference stays valid as long as this object lives, since the calendar is made once and
    // never replaced.
    return d->cal();
}

std::optional<Instant> ShiftTimes::day(const QString &text) const
{
    return d->dayOf(text);
}

// Each step needs the one before it, and the first failure gives no interval. A shift starting at
// "22:00" with a duration of 480 ends at 06:00 the next day, if no clock change falls between.
std::optional<ShiftTimes::Interval> ShiftTimes::duration(const ShiftDTO &shift) const
{
    // The store date at the start time, `duration` minutes long.
    const auto day = d->dayOf(shift.startDate);
    if (!day)
        return std::nullopt;
    const auto time = d->timeOf(shift.startTime);
    if (!time)
        return std::nullopt;
    const auto start = d->at(*day, time->first, time->second);
    if (!start)
        return std::nullopt;
    // A length the calendar cannot add is no date, like any other step that fails.
    if (shift.duration < std::numeric_limits<int>::min() || shift.duration > std::numeric_limits<int>::max())
        return std::nullopt;
    const auto end = d->addingMinutes(*start, static_cast<int>(shift.duration));
    if (!end)
        return std::nullopt;
    return Interval{*start, *end};
}

// Splits the shift at one cut and returns the traded piece, or the kept piece when
// isRemainderCalculated is true. Take 9:00 to 17:00, 480 minutes. A figure of -120 cuts at 15:00:
// 15:00 to 17:00 is traded and 9:00 to 15:00 kept. A figure of 120 cuts at 11:00: 9:00 to 11:00 is
// traded and the rest kept.
std::optional<ShiftTimes::Interval> ShiftTimes::partialDuration(const ShiftDTO &shift, bool isRemainderCalculated) const
{
    const std::optional<ShiftTradeDTO> trade = shift.trade();
    if (!trade || !trade->source)
        return std::nullopt;
    const std::int64_t traded = trade->source->tradeDurationMinutes;
    const auto whole = duration(shift);
    if (!whole)
        return std::nullopt;
    const auto [start, end] = *whole;
    // A negative figure trades the end of the shift, a positive one its beginning.
    const std::optional<Instant> cut = traded < 1 ? d->addingMinutes(end, static_cast<int>(traded))
                                                  : d->addingMinutes(end, static_cast<int>(traded - shift.duration));
    if (!cut)
        return std::nullopt;
    if (traded < 1)
        return isRemainderCalculated ? Interval{start, *cut} : Interval{*cut, end};
    return isRemainderCalculated ? Interval{*cut, end} : Interval{start, *cut};
}

QString ShiftTimes::durationInfo(const ShiftDTO &shift, bool isOutTimes) const
{
    const std::optional<ShiftTradeDTO> trade = shift.trade();
    // A pending trade of zero minutes shows the whole shift. One without a source counts as
    // partial, and as partialDuration() then has no answer, the text is empty.
    const bool pendingPartial = trade && trade->type == ShiftTradeType::pendingApproval
        && (!trade->source || trade->source->tradeDurationMinutes != 0);
    const bool partial = shift.isPartialRelease() || pendingPartial;
    return d->timesText(partial ? partialDuration(shift, false) : duration(shift), isOutTimes);
}

// No value means there is no remainder to show, either because the shift is not a partial release
// or because its times cannot be worked out.
std::optional<QString> ShiftTimes::remainderDurationInfo(const ShiftDTO &shift, bool isOutTimes) const
{
    if (!shift.isPartialRelease())
        return std::nullopt;
    const auto kept = partialDuration(shift, true);
    if (!kept)
        return std::nullopt;
    return d->timesText(kept, isOutTimes);
}

std::optional<Instant> ShiftTimes::startDate(const ShiftItemType &row) const
{
    using Kind = ShiftItemType::Kind;
    switch (row.kind()) {
    case Kind::empty:
        // The date is present because empty() sets it for each row of this kind.
        return d->dayPartStart(row.dayPart(), *row.emptyDate());
    case Kind::available: {
        const QString day = row.shifts().empty() ? QString() : row.shifts().front()->startDate;
        // Only the day comes from the first shift. The time is the day part's own start, so a
        // shift at 10:00 in a day part starting at 9:00 gives 9:00.
        const std::optional<Instant> parsed = d->dayOf(day);
        // The clock is read only when the day cannot be: value_or() would read it for every row.
        return d->dayPartStart(row.dayPart(), parsed ? *parsed : Instant::now());
    }
    case Kind::remainder: {
        // The row starts where the kept piece does: for 9:00 to 17:00 that is 11:00 when the first
        // 120 minutes are traded, and 9:00 when the last 120 are.
        const auto kept = partialDuration(*row.shifts().front(), true);
        return kept ? std::optional<Instant>(kept->first) : std::nullopt;
    }
    case Kind::regular:
    case Kind::scheduledInOtherStore:
    case Kind::offered: {
        const auto interval = duration(*row.shifts().front());
        return interval ? std::optional<Instant>(interval->first) : std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace kv
