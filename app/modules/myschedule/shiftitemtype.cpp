#include "shiftitemtype.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"

#include <QHash>

#include <algorithm>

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
    if (m_kind == Kind::empty || m_kind == Kind::available || m_shifts.empty())
        return nullptr;
    return m_shifts.front();
}

std::vector<std::int64_t> ShiftItemType::roleIds() const
{
    std::vector<std::int64_t> ids;
    if (m_kind == Kind::empty)
        return ids;
    for (const auto &shift : m_shifts)
        ids.push_back(shift->roleID);
    return ids;
}

std::size_t ShiftItemType::id() const
{
    return qHashMulti(QHashSeed::globalSeed(), m_dayPart->dayPartID, static_cast<int>(m_kind));
}

std::optional<Instant> ShiftItemType::startDate(const QString &timeZone) const
{
    switch (m_kind) {
    case Kind::empty:
        return m_dayPart->startDate(timeZone, *m_date);
    case Kind::available: {
        const QString day = m_shifts.empty() ? QString() : m_shifts.front()->startDate;
        const std::optional<Instant> parsed = dateClientTz(timeZone).date(day);
        return m_dayPart->startDate(timeZone, parsed.value_or(Instant::now()));
    }
    case Kind::remainder: {
        const auto kept = partialDuration(*m_shifts.front(), timeZone, true);
        return kept ? std::optional<Instant>(kept->first) : std::nullopt;
    }
    case Kind::regular:
    case Kind::scheduledInOtherStore:
    case Kind::offered: {
        const auto interval = duration(*m_shifts.front(), timeZone);
        return interval ? std::optional<Instant>(interval->first) : std::nullopt;
    }
    }
    return std::nullopt;
}

bool ShiftItemType::operator==(const ShiftItemType &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::empty:
        return m_date == other.m_date && m_dayPart->dayPartID == other.m_dayPart->dayPartID;
    case Kind::available:
        return m_shifts.size() == other.m_shifts.size()
            && std::ranges::all_of(m_shifts, [&other](const ShiftDTOPtr &mine) {
                   return std::ranges::any_of(
                       other.m_shifts, [&mine](const ShiftDTOPtr &theirs) { return theirs->shiftID == mine->shiftID; });
               });
    default:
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
        for (const auto &shift : row.shifts())
            sum += ::qHash(static_cast<qint64>(shift->shiftID));
        return qHashMulti(seed, row.shifts().size(), sum);
    }
    default:
        return qHashMulti(seed, row.shift()->shiftID);
    }
}

std::optional<ShiftItemType::Interval> ShiftItemType::duration(const ShiftDTO &shift, const QString &timeZone)
{
    return ShiftDTO::startAndEnd(shift, timeZone);
}

std::optional<ShiftItemType::Interval> ShiftItemType::partialDuration(
    const ShiftDTO &shift, const QString &timeZone, bool isRemainderCalculated)
{
    const std::optional<ShiftTradeDTO> trade = shift.trade();
    if (!trade || !trade->source)
        return std::nullopt;
    const std::int64_t traded = trade->source->tradeDurationMinutes;
    const auto whole = duration(shift, timeZone);
    if (!whole)
        return std::nullopt;
    const auto [start, end] = *whole;
    // A negative figure trades the end of the shift, a positive one its beginning.
    const std::optional<Instant> cut = traded < 1
        ? addMinutes(end, timeZone, static_cast<int>(traded))
        : addMinutes(end, timeZone, static_cast<int>(traded - shift.duration));
    if (!cut)
        return std::nullopt;
    if (traded < 1)
        return isRemainderCalculated ? Interval{start, *cut} : Interval{*cut, end};
    return isRemainderCalculated ? Interval{*cut, end} : Interval{start, *cut};
}

namespace {

QString shiftTimesText(const std::optional<ShiftItemType::Interval> &interval, const QString &timeZone, bool isOutTimes)
{
    if (!interval)
        return {};
    const DateFormatter format = timeFormatter(timeZone);
    QString text = format.string(interval->first);
    if (isOutTimes)
        text += u" - "_s + format.string(interval->second);
    return text;
}

} // namespace

QString ShiftItemType::durationInfo(const ShiftDTO &shift, const QString &timeZone, bool isOutTimes)
{
    const std::optional<ShiftTradeDTO> trade = shift.trade();
    const bool pendingPartial = trade && trade->type == ShiftTradeType::pendingApproval
        && (!trade->source || trade->source->tradeDurationMinutes != 0);
    const bool partial = shift.isPartialRelease() || pendingPartial;
    return shiftTimesText(
        partial ? partialDuration(shift, timeZone, false) : duration(shift, timeZone), timeZone, isOutTimes);
}

std::optional<QString> ShiftItemType::remainderDurationInfo(
    const ShiftDTO &shift, const QString &timeZone, bool isOutTimes)
{
    if (!shift.isPartialRelease())
        return std::nullopt;
    const auto kept = partialDuration(shift, timeZone, true);
    if (!kept)
        return std::nullopt;
    return shiftTimesText(kept, timeZone, isOutTimes);
}

} // namespace kv
