/*
 * Turns plan lines into display text. A line is either a placed pause, shown by its clock times,
 * or a planned count, shown by number and minutes. The flag m_shouldApplyToShift picks the form in
 * both text methods, which share the same time and length helpers.
 */
#include "dto/rules/mbpcount.h"

#include "dto/calendar/storeformatters.h"
#include "dto/rules/shiftbreakdto.h"
#include "foundation/localized.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Passes a missing instant through as none, so callers must test the optional before they
// dereference the result.
std::optional<QString> clockTime(const std::optional<Instant> &at, const QString &timeZoneName)
{
    if (!at)
        return std::nullopt;
    return timeFormatter(timeZoneName).string(*at);
}

// Whole minutes show without a fraction (30), others in their shortest form (7.5).
QString lengthText(double length)
{
    if (length == 0)
        return u"0"_s;
    return QString::number(length, 'f', QLocale::FloatingPointShortest);
}

} // namespace

MBPCount::MBPCount(BreakType breakType, std::int64_t count, double length, bool shouldApplyToShift,
    std::optional<Instant> start, std::optional<Instant> end, QString timeZoneName)
    : m_start(start)
    , m_end(end)
    , m_shouldApplyToShift(shouldApplyToShift)
    , m_breakType(breakType)
    , m_count(count)
    , m_length(length)
    , m_timeZoneName(std::move(timeZoneName))
{
}

// Count and length are not set here and keep their member defaults of 0; the text for a placed
// pause uses neither.
MBPCount::MBPCount(const ShiftBreakDTO &shiftBreak, QString timeZoneName)
    : m_start(iso8601DateTime().date(shiftBreak.start()))
    , m_end(iso8601DateTime().date(shiftBreak.end()))
    , m_shouldApplyToShift(true)
    , m_breakType(shiftBreak.breakType())
    , m_timeZoneName(std::move(timeZoneName))
{
}

std::optional<QString> MBPCount::startTime() const
{
    return clockTime(m_start, m_timeZoneName);
}

std::optional<QString> MBPCount::endTime() const
{
    return clockTime(m_end, m_timeZoneName);
}

QString MBPCount::itemDisplayName() const
{
    const bool meal = m_breakType == BreakType::meal;
    if (m_shouldApplyToShift) {
        // Both instants must exist before startTime() and endTime() are dereferenced below. If
        // either is missing, the text is empty rather than half a range.
        if (!m_start || !m_end)
            return {};
        return localized(meal ? "Meal" : "Break") + u" - "_s + *startTime() + u" - "_s + *endTime();
    }
    // One rest of 7.5 minutes gives "1 Break(s) -- 7.5 min each" when the words are untranslated.
    return QString::number(m_count) + u' ' + localized(meal ? "Meal(s)" : "Break(s)") + u" -- "_s + lengthText(m_length)
        + u' ' + localized("min each");
}

QString MBPCount::compactFormattedStr(const QString &timeZoneName) const
{
    // Uses the zone passed in, not the record's own, so the times can differ from those in
    // itemDisplayName().
    if (m_shouldApplyToShift) {
        if (!m_start || !m_end)
            return {};
        return *clockTime(m_start, timeZoneName) + u" - "_s + *clockTime(m_end, timeZoneName);
    }
    QString text = lengthText(m_length) + u' ' + localized("minutes");
    // A count of 1 with length 30 gives "30 minutes"; a count of 2 adds "each".
    if (m_count >= 2)
        text += u' ' + localized("each");
    return text;
}

const json::Fields<MBPCount> &MBPCount::jsonFields()
{
    using T = MBPCount;
    // Only start and end are optional keys, since a planned count may have neither.
    static const json::Fields<T> fields("MBPCount",
        {
            json::optional("start", &T::m_start),
            json::optional("end", &T::m_end),
            json::required("shouldApplyToShift", &T::m_shouldApplyToShift),
            json::required("breakType", &T::m_breakType),
            json::required("count", &T::m_count),
            json::required("length", &T::m_length),
            json::required("timeZoneName", &T::m_timeZoneName),
        });
    return fields;
}

} // namespace kv
