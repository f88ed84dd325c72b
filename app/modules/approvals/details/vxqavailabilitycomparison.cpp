/*
 * Turns an availability entry's stored ranges, which are the hours an employee cannot work, into
 * what the approval screen draws. The main path is dayModels: for the request and for the entry in
 * force it takes the day's periods from getAvailabilityRanges, classifies them with
 * getAvailabilityStatus, formats them with getPartiallyTimeIntervals, then lets isSame decide
 * between one unchanged item and an old and a new one. entryInForce picks the entry to compare
 * with, and effectivePeriod relies on closestAvailabilityEntry for its end. The only state is the
 * zone name, which the date and time formatters are built from on each call.
 */
#include "vxqavailabilitycomparison.h"

#include "dto/availability/schedulethresholddto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/employeedto.h"
#include "foundation/localized.h"
#include "mobilecore/util/datehelpers.h"
#include "roster/configlookups.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Stands for both ends of a day: as a start it is the day's first minute, as an end its last. A
// range with this text on both sides covers the whole day.
const QString vxqMidnight = u"00:00"_s;

/** Minutes after the day's start of an "HH:mm" text; the end of the day for an end of "00:00". */
std::optional<int> vxqMinutes(const QString &text, bool isEnd)
{
    // A text without exactly one colon leaves both flags false and so does not read. "07:30" gives
    // 7 * 60 + 30 = 450.
    const QStringList parts = text.split(u':');
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.size() == 2 ? parts[0].toInt(&hourOk) : -1;
    const int minute = parts.size() == 2 ? parts[1].toInt(&minuteOk) : -1;
    if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    const int minutes = hour * 60 + minute;
    // "00:00" gives 0 as a start but 1440 as an end, so 18:00 to 00:00 spans 1080 to 1440 instead
    // of running backwards.
    return isEnd && minutes == 0 ? 24 * 60 : minutes;
}

// The way back from vxqMinutes: 450 becomes "07:30", and 1440 becomes "00:00" because the stored
// form has no "24:00".
QString vxqClock(int minutes)
{
    return minutes >= 24 * 60 ? vxqMidnight : QString::asprintf("%02d:%02d", minutes / 60, minutes % 60);
}

// Copies a range with new times, so the weekday and the other fields carry over and the stored
// range stays untouched.
AvailabilityRangeEntryDTO vxqRange(const AvailabilityRangeEntryDTO &like, QString start, QString end)
{
    AvailabilityRangeEntryDTO out = like;
    out.startTime = std::move(start);
    out.endTime = std::move(end);
    return out;
}

// The available periods of a day around one unavailable range.
std::vector<AvailabilityRangeEntryDTO> vxqAroundOne(const AvailabilityRangeEntryDTO &range)
{
    // A range of 09:00 to 17:00 gives 00:00 to 09:00 and 17:00 to 00:00; one of 00:00 to 12:00
    // gives only 12:00 to 00:00.
    const auto start = vxqMinutes(range.startTime, false);
    const auto end = vxqMinutes(range.endTime, true);
    // Unreadable, or ending before it starts: no period can be formed, and the day reads as available.
    if (!start || !end || *end < *start)
        return {};
    std::vector<AvailabilityRangeEntryDTO> out;
    // A range that touches midnight has no period on that side. Adding one anyway would produce
    // 00:00 to 00:00, which getAvailabilityStatus reads as a day that is wholly unavailable.
    if (*start > 0)
        out.push_back(vxqRange(range, vxqMidnight, vxqClock(*start)));
    if (*end < 24 * 60)
        out.push_back(vxqRange(range, vxqClock(*end), vxqMidnight));
    return out;
}

// The member pointer lets one function serve each threshold field. A missing threshold and a
// missing field both give no value, so two absent values compare as unchanged in
// ThresholdItemType.
std::optional<QString> vxqNumber(
    const std::optional<ScheduleThresholdDTO> &threshold, std::optional<double> ScheduleThresholdDTO::*field)
{
    if (!threshold || !((*threshold).*field))
        return std::nullopt;
    // Whole numbers read "40", fractions "37.5".
    return QString::number(*((*threshold).*field), 'g', 15);
}

} // namespace

QString DayVxqAvailabilityLine::icon() const
{
    switch (type) {
    case AvailabilityType::available:
        return u"vxq_available"_s;
    case AvailabilityType::unavailable:
        return u"vxq_unavailable"_s;
    case AvailabilityType::partially:
        break;
    }
    return u"vxq_partial"_s;
}

QString DayVxqAvailabilityLine::title() const
{
    switch (type) {
    case AvailabilityType::available:
        return localized("Available");
    case AvailabilityType::unavailable:
        return localized("Unavailable");
    case AvailabilityType::partially:
        break;
    }
    return localized("Partially Available");
}

// Keeps the order of the items and, within an item, of its intervals. A partly available item
// without any interval text adds no line.
std::vector<DayVxqAvailabilityLine> DayVxqAvailabilityCellViewModel::lines() const
{
    std::vector<DayVxqAvailabilityLine> out;
    for (const AvailabilityItem &item : items) {
        if (item.state == AvailabilityState::none)
            continue;
        if (item.type != AvailabilityType::partially) {
            out.push_back({item.type, item.state, QString()});
            continue;
        }
        for (const QString &interval : item.partiallyTimeIntervals)
            out.push_back({item.type, item.state, interval});
    }
    return out;
}

// Boxes each line in a QVariant, the form in which QML can walk the list and read the gadget's
// properties.
QVariantList DayVxqAvailabilityCellViewModel::lineValues() const
{
    QVariantList out;
    for (const DayVxqAvailabilityLine &line : lines())
        out.append(QVariant::fromValue(line));
    return out;
}

QString ThresholdItemType::title() const
{
    switch (kind) {
    case Case::daysInWeek:
        return localized("Days Scheduled in a Week");
    case Case::hoursInWeek:
        return localized("Hours Scheduled in a Week");
    case Case::hoursInDay:
        return localized("Hours Scheduled in a Day");
    case Case::hoursBetweenShifts:
        break;
    }
    return localized("Hours Between Scheduled Shifts");
}

VxqAvailabilityComparison::VxqAvailabilityComparison(const QString &clientTimeZoneName) : m_zone(clientTimeZoneName)
{
}

// No stored range means nothing is blocked. A single whole-day range outweighs any others on that
// day, so it is looked for before the day counts as partly available.
AvailabilityType VxqAvailabilityComparison::getAvailabilityStatus(const std::vector<AvailabilityRangeEntryDTO> &ranges)
{
    if (ranges.empty())
        return AvailabilityType::available;
    for (const auto &range : ranges)
        if (range.startTime == vxqMidnight && range.endTime == vxqMidnight)
            return AvailabilityType::unavailable;
    return AvailabilityType::partially;
}

std::vector<AvailabilityRangeEntryDTO> VxqAvailabilityComparison::getAvailabilityRanges(
    const AvailabilityEntryDTO &entry, WeekDay weekDay) const
{
    std::vector<AvailabilityRangeEntryDTO> ranges;
    for (const auto &range : entry.ranges)
        if (range.weekDay == weekDay)
            ranges.push_back(range);
    // Free and wholly blocked days go back as stored, so a caller that runs getAvailabilityStatus
    // on the result still gets the right kind. Only a partly available day is turned into its open
    // periods.
    if (getAvailabilityStatus(ranges) != AvailabilityType::partially)
        return ranges;
    // Gaps are read between neighbours, so the ranges go by their start whatever order they came in.
    std::ranges::stable_sort(ranges, {}, [](const AvailabilityRangeEntryDTO &r) { return r.startTime; });
    if (ranges.size() == 1)
        return vxqAroundOne(ranges.front());
    std::vector<AvailabilityRangeEntryDTO> out;
    // Walks the blocked ranges and collects what lies between them. With 08:00 to 10:00 and 14:00
    // to 16:00 blocked, the result is 00:00 to 08:00, 10:00 to 14:00 and 16:00 to 00:00.
    QString previousEnd = vxqMidnight;
    for (const auto &range : ranges) {
        // A first range that starts at midnight leaves no gap before it; the 00:00 to 00:00 period
        // it would form means a whole blocked day elsewhere.
        if (!(previousEnd == vxqMidnight && range.startTime == vxqMidnight)) {
            AvailabilityRangeEntryDTO gap = vxqRange(range, previousEnd, range.startTime);
            // The gap is worked out, not stored, so it must not carry the ids of the range it was
            // copied from.
            gap.id = 0;
            gap.availabilityCalendarId = 0;
            out.push_back(gap);
            // After the last range the rest of the day is open, unless that range already runs to
            // midnight.
            if (range == ranges.back() && range.endTime != vxqMidnight)
                out.push_back(vxqRange(range, range.endTime, vxqMidnight));
        }
        previousEnd = range.endTime;
    }
    return out;
}

QStringList VxqAvailabilityComparison::getPartiallyTimeIntervals(
    const QString &dateStr, const std::vector<AvailabilityRangeEntryDTO> &ranges) const
{
    const DateFormatter day = dateClientTz(m_zone);
    const DateFormatter clock = timeFormatterClientTz(m_zone);
    const DateFormatter shown = timeFormatter(m_zone);
    const Calendar calendar = clientCalendar(m_zone);
    QStringList out;
    for (const auto &range : ranges) {
        // Both ends are read on the same date, in the store's zone. A range with an end that does
        // not read is left out, so the list can be shorter than the ranges.
        const auto start = getDate(dateStr, range.startTime, day, clock, calendar);
        const auto end = getDate(dateStr, range.endTime, day, clock, calendar);
        if (start && end)
            out.append(shown.string(*start) + u" - "_s + shown.string(*end));
    }
    return out;
}

bool VxqAvailabilityComparison::isSame(
    const std::vector<AvailabilityRangeEntryDTO> &a, const std::vector<AvailabilityRangeEntryDTO> &b)
{
    // Reduces each range to a text such as "09:00-17:00" and compares the sets. Ids, order and
    // repeats therefore do not count, which lets two separately stored entries match.
    const auto pairs = [](const std::vector<AvailabilityRangeEntryDTO> &ranges) {
        QSet<QString> out;
        for (const auto &range : ranges)
            out.insert(range.startTime + u'-' + range.endTime);
        return out;
    };
    return pairs(a) == pairs(b);
}

std::optional<AvailabilityEntryDTO> VxqAvailabilityComparison::entryInForce(
    const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries)
{
    // Plain calendar dates are enough here, since only whole days are compared; that is why this
    // method needs no zone.
    const QDate day = QDate::fromString(target.effectiveDate, Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    std::optional<AvailabilityEntryDTO> found;
    QDate foundDay;
    for (const auto &entry : entries) {
        const QDate from = QDate::fromString(entry.effectiveDate, Qt::ISODate);
        // Leaves out the change itself, entries that are not approved, unreadable dates and
        // entries that start after the target's day.
        if (entry.id == target.id || entry.approvalStatus != EffectiveDayStatus::approved || !from.isValid()
            || from > day)
            continue;
        // The strict comparison keeps the first of two entries with the same date. For a target of
        // 2024-03-04 and approved entries from 2024-01-01, 2024-02-05 and 2024-04-01, the one from
        // 2024-02-05 is found.
        if (!found || from > foundDay) {
            found = entry;
            foundDay = from;
        }
    }
    return found;
}

// Parses and prints in the same zone; with two different zones the day shown could slip by one.
QString VxqAvailabilityComparison::formattedDate(const QString &date) const
{
    const auto parsed = dateClientTz(m_zone).date(date);
    // "yy": the calendar year; the week-based "YY" would show 2024-12-30 as 12/30/25.
    return parsed ? dateFormatter(u"EEE, M/d/yy"_s, m_zone).string(*parsed) : QString();
}

// The stamp is a moment, so its day depends on the store's zone: 2024-03-05T03:00:00Z reads "Mon,
// 3/4/24" in a zone five hours behind UTC.
QString VxqAvailabilityComparison::formattedIsoDate(const std::optional<QString> &instant) const
{
    if (!instant)
        return {};
    // Servers write the stamp with or without its milliseconds.
    auto parsed = iso8601DateTime().date(*instant);
    if (!parsed)
        parsed = iso8601DateTimeFSFree().date(*instant);
    return parsed ? dateFormatter(u"EEE, M/d/yy"_s, m_zone).string(*parsed) : QString();
}

std::optional<AvailabilityEntryDTO> VxqAvailabilityComparison::closestAvailabilityEntry(
    const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries) const
{
    const DateFormatter day = dateClientTz(m_zone);
    const auto targetDay = day.date(target.effectiveDate);
    if (!targetDay)
        return std::nullopt;
    // Points into the caller's list, which does not change during the loop, so only the winner is
    // copied at the end. The distance has no meaning until this is set.
    const AvailabilityEntryDTO *closest = nullptr;
    double closestDistance = 0;
    for (const auto &entry : entries) {
        const auto from = day.date(entry.effectiveDate);
        if (!from)
            continue;
        // Instants of the store's midnights: across a clock change a week has an hour more or less.
        const double distance = std::abs(from->secondsSince1970 - targetDay->secondsSince1970);
        // Strictly smaller, so the first listed entry wins a tie.
        if (!closest || distance < closestDistance) {
            closest = &entry;
            closestDistance = distance;
        }
    }
    return closest ? std::optional<AvailabilityEntryDTO>(*closest) : std::nullopt;
}

QString VxqAvailabilityComparison::effectivePeriod(
    const AvailabilityEntryDTO &target, const std::vector<AvailabilityEntryDTO> &entries) const
{
    const QString start = formattedDate(target.effectiveDate);
    // Later by their "yyyy-MM-dd" texts; the nearest of them ends the period.
    std::vector<AvailabilityEntryDTO> later;
    for (const auto &entry : entries)
        if (entry.approvalStatus == EffectiveDayStatus::approved && entry.effectiveDate > target.effectiveDate)
            later.push_back(entry);
    if (later.empty())
        return start + localized(" - Ongoing");
    // The list holds only later entries, so the nearest one is also the next one. There is none
    // when the target's date, or the date of each later entry, does not read.
    const auto next = closestAvailabilityEntry(target, later);
    if (!next)
        return QString();
    // The period ends with the day on which the next entry starts, not with the day before it.
    return start + u" - "_s + formattedDate(next->effectiveDate);
}

// The fallback covers only an id that is not found among the employees; a name that is found is
// returned as it is.
QString VxqAvailabilityComparison::fullName(
    std::int64_t employeeId, const std::vector<std::shared_ptr<const EmployeeDTO>> &employees)
{
    const EmployeeDTOPtr employee = employeeById(employees, employeeId);
    return employee ? employee->displayFullName : localized("No Name");
}

std::vector<DayVxqAvailabilityCellViewModel> VxqAvailabilityComparison::dayModels(
    const AvailabilityEntryDTO &request, const std::optional<AvailabilityEntryDTO> &current) const
{
    using Item = DayVxqAvailabilityCellViewModel::AvailabilityItem;
    std::vector<DayVxqAvailabilityCellViewModel> out;
    for (const WeekDay day : allCases(WeekDay::mon)) {
        DayVxqAvailabilityCellViewModel model;
        model.title = dayName(day);
        const auto requested = getAvailabilityRanges(request, day);
        const AvailabilityType requestedType = getAvailabilityStatus(requested);
        // Each side's intervals are read on its own entry's effective date. Whole-day kinds need
        // no interval texts.
        const QStringList requestedIntervals = requestedType == AvailabilityType::partially
            ? getPartiallyTimeIntervals(request.effectiveDate, requested)
            : QStringList();
        // With nothing to compare against, the request is shown as a plain active item, without
        // old and new marks.
        if (!current) {
            model.items.push_back(Item{requestedType, AvailabilityState::active, requestedIntervals});
            out.push_back(std::move(model));
            continue;
        }
        // The entry in force is read as the request is, so an unchanged day compares equal.
        const auto inForce = getAvailabilityRanges(*current, day);
        const AvailabilityType currentType = getAvailabilityStatus(inForce);
        const QStringList currentIntervals = currentType == AvailabilityType::partially
            ? getPartiallyTimeIntervals(current->effectiveDate, inForce)
            : QStringList();
        // Equal kinds are enough for whole days; partly available days must also have the same
        // open periods.
        const bool unchanged = currentType == requestedType
            && (currentType != AvailabilityType::partially || isSame(inForce, requested));
        if (unchanged) {
            model.items.push_back(Item{currentType, AvailabilityState::active, currentIntervals});
        } else {
            // The value in force goes first, and lines() draws the items in this order. If 09:00
            // to 17:00 was blocked and the request frees the day, two current intervals are
            // followed by one "Available" line.
            model.items.push_back(Item{currentType, AvailabilityState::current, currentIntervals});
            model.items.push_back(Item{requestedType, AvailabilityState::request, requestedIntervals});
        }
        out.push_back(std::move(model));
    }
    return out;
}

std::vector<ThresholdItemType> VxqAvailabilityComparison::thresholdItems(
    const std::optional<ScheduleThresholdDTO> &current, const std::optional<ScheduleThresholdDTO> &requested)
{
    using T = ScheduleThresholdDTO;
    using Case = ThresholdItemType::Case;
    // Each row is filled by position: old minimum, old maximum, new minimum, new maximum. The four
    // share one type, so a swap would still compile. The empty slots match hasMin() and hasMax(),
    // and the hours between shifts must stay last because isLast() ends the section there. A
    // maximum going from 40 to 37.5 gives "40" and "37.5", which maxChanged() reports.
    return {
        {Case::daysInWeek, vxqNumber(current, &T::daysInWeekMin), vxqNumber(current, &T::daysInWeekMax),
            vxqNumber(requested, &T::daysInWeekMin), vxqNumber(requested, &T::daysInWeekMax)},
        {Case::hoursInWeek, vxqNumber(current, &T::hoursInWeekMin), vxqNumber(current, &T::hoursInWeekMax),
            vxqNumber(requested, &T::hoursInWeekMin), vxqNumber(requested, &T::hoursInWeekMax)},
        {Case::hoursInDay, std::nullopt, vxqNumber(current, &T::hoursInDayMax), std::nullopt,
            vxqNumber(requested, &T::hoursInDayMax)},
        {Case::hoursBetweenShifts, vxqNumber(current, &T::hoursBetweenShiftMin), std::nullopt,
            vxqNumber(requested, &T::hoursBetweenShiftMin), std::nullopt},
    };
}

} // namespace kv
