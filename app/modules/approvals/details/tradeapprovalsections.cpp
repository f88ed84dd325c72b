/*
 * Turns a trade record, its pick-ups and the loaded shifts of the people concerned into
 * display-ready sections for swaps, releases and pick-ups. The free helpers work out single values
 * such as wellness, cost change, alerts and positions, while the builder adds dates and times
 * through formatters made for one time zone. Both swap sides go through swapSide and then get
 * their overlap sentence from the other person's shifts; a pick-up is checked against the shifts
 * passed with it. The sections hold hours and cost as raw numbers, and their text getters format
 * them on each read.
 */
#include "tradeapprovalsections.h"

#include "dto/approvals/approvalpickupdto.h"
#include "dto/approvals/approvaltradedto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "dto/schedule/laborpositiondto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/wellness/wellnessassessmentdto.h"
#include "foundation/localized.h"
#include "mobilecore/util/datehelpers.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Two decimals with a point, whatever the device's language: 37.5 gives "37.50".
QString tradeSectionHours(double hours)
{
    return QString::asprintf("%.2f", hours);
}

// The switch has no default label, so a compiler can warn when a new enumerator is left without an
// icon. An undefined type ends in the empty name.
QString tradeSectionWellnessIcon(ApprovalTradeWellnessType type)
{
    switch (type) {
    case ApprovalTradeWellnessType::safe:
        return u"wellness-green"_s;
    case ApprovalTradeWellnessType::notSafe:
        return u"wellness-red"_s;
    case ApprovalTradeWellnessType::noConsent:
        return u"wellness-no-consent"_s;
    case ApprovalTradeWellnessType::undefined:
        break;
    }
    return {};
}

// An assessment on file wins over a refusal: the refusal list is read only when the map has no
// entry for the employee or holds a null one. Any status but red counts as safe, and an employee
// id of 0 means nobody to look up.
ApprovalTradeWellnessType tradeSectionWellness(std::int64_t employeeId, const ApprovalDetailsContext &data)
{
    if (employeeId == 0)
        return ApprovalTradeWellnessType::undefined;
    const auto found = data.wellnessAssessment.find(QString::number(employeeId));
    if (found != data.wellnessAssessment.end() && found->second)
        return found->second->assessmentStatus == WellnessAssessmentStatus::red ? ApprovalTradeWellnessType::notSafe
                                                                                : ApprovalTradeWellnessType::safe;
    // The list itself may be absent, so it is tested before the search; without it nobody counts
    // as having refused.
    const auto &refused = data.wellnessSurveyNoConsentGiven;
    if (refused && std::ranges::find(*refused, employeeId) != refused->end())
        return ApprovalTradeWellnessType::noConsent;
    return ApprovalTradeWellnessType::undefined;
}

// "Name (Skill)" when a skill is present, else the bare name. An empty but present skill still
// gets its brackets.
QString tradeSectionPerson(const QString &name, const std::optional<QString> &skill)
{
    return skill ? name + u" ("_s + *skill + u')' : name;
}

// None unless both costs are known and their pay differs, so a section never receives a change of
// zero from here. The sign is kept: positive when the updated pay is higher.
std::optional<double> tradeSectionCostChange(
    const std::optional<TradeCostDTO> &current, const std::optional<TradeCostDTO> &updated)
{
    if (!current || !updated || current->pay == updated->pay)
        return std::nullopt;
    // Converted to double before dividing, so the fraction survives: pay going from 10000 to 11250
    // gives 12.5.
    return double(updated->pay - current->pay) / 100.0;
}

// None for an absent list, an empty one, or a single empty text, since the test is made on the
// joined string and not on the number of alerts.
std::optional<QString> tradeSectionAlerts(const std::optional<std::vector<QString>> &alerts)
{
    if (!alerts)
        return std::nullopt;
    QStringList texts(alerts->begin(), alerts->end());
    const QString joined = texts.join(u", "_s);
    return joined.isEmpty() ? std::nullopt : std::optional(joined);
}

// Only hoursBetweenShiftMin is looked at, and it must be present and above zero; a missing or zero
// value reads as no violation.
bool tradeSectionViolation(const std::optional<ApprovalTradeViolationDTO> &violations)
{
    return violations && violations->hoursBetweenShiftMin && *violations->hoursBetweenShiftMin > 0;
}

// The record carries only the shift's id here; the positions come from the loaded shift with that
// id. A shift that is not loaded, has no positions or has only nameless ones gives none, so the
// label "Positions" does not stand alone.
std::optional<QString> tradeSectionPositions(
    const ApprovalTradeDTOProtocol &record, const TradeApprovalSectionsBuilder::Shifts &shifts)
{
    // The null test inside the search also guarantees that the shift found can be dereferenced
    // below.
    const auto shift = std::ranges::find_if(shifts, [&](const auto &s) { return s && s->shiftID == record.shiftId; });
    if (shift == shifts.end() || !(*shift)->laborPositions)
        return std::nullopt;
    QStringList names;
    for (const auto &position : *(*shift)->laborPositions)
        if (position)
            names.append(position->shortName);
    const QString joined = names.join(u", "_s);
    if (joined.isEmpty())
        return std::nullopt;
    return localized("Positions") + u": "_s + joined;
}

// The string table's format with its "%@" and "%d" fields filled in order.
QString tradeSectionFilled(QString format, const QStringList &values)
{
    // Where the next search starts; it moves past each inserted value.
    qsizetype at = 0;
    for (const QString &value : values) {
        const qsizetype object = format.indexOf(u"%@"_s, at);
        const qsizetype number = format.indexOf(u"%d"_s, at);
        // The nearer of the two markers, or the only one left. With "%@" at 10 and "%d" at 4 the
        // field is 4; a negative index means that marker no longer occurs.
        qsizetype field = object < 0 ? number : (number < 0 ? object : std::min(object, number));
        if (field < 0)
            break;
        format.replace(field, 2, value);
        // Skipping the inserted text keeps a value that itself contains "%@" or "%d" from being
        // filled by the next value.
        at = field + value.size();
    }
    return format;
}

// The bars are written even when schedule or job is missing, which leaves a blank place between
// them; only a missing location is spelled out as "none".
QString tradeSectionLocation(const ApprovalTradeDTOProtocol &record)
{
    return record.shiftSchedule.value_or(QString()) + u" | "_s + record.shiftJob.value_or(QString()) + u" | "_s
        + record.shiftLocation.value_or(localized("none"));
}

} // namespace

QString tradeCostChangeText(double change, bool grouped)
{
    // The dollar, then the sign (the minus sign, not a hyphen), a blank and the amount: "$+ 12.50".
    const QString sign = change > 0 ? u"$+"_s : u"$\u2212"_s;
    // The sign is already written, so the amount is absolute. The US locale is fixed to keep the
    // comma and point the same on every device.
    const QString amount = grouped
        ? QLocale(QLocale::English, QLocale::UnitedStates).toString(std::fabs(change), 'f', 2)
        : QString::asprintf("%.2f", std::fabs(change));
    return sign + u' ' + amount;
}

QString ApprovalSwapDetailsSectionViewModel::heading() const
{
    return type == SectionType::initiator ? localized("Swap Initiated by") : localized("Swap Accepted by");
}

QString ApprovalSwapDetailsSectionViewModel::wellnessIcon() const
{
    return tradeSectionWellnessIcon(wellnessType);
}

QString ApprovalSwapDetailsSectionViewModel::hoursScheduledText() const
{
    return tradeSectionHours(hoursScheduled);
}

QString ApprovalSwapDetailsSectionViewModel::projectedHoursText() const
{
    return tradeSectionHours(projectedHoursWithShift);
}

// Zero is tested as well as none, because the member is public and can be set without
// tradeSectionCostChange. The builder leaves costGrouped false, so thousands are grouped only if
// the section's holder turns it on.
QString ApprovalSwapDetailsSectionViewModel::costChangeText() const
{
    return totlalCostChange && *totlalCostChange != 0 ? tradeCostChangeText(*totlalCostChange, costGrouped) : QString();
}

QString ApprovalReleaseDetailsSectionViewModel::wellnessIcon() const
{
    return tradeSectionWellnessIcon(wellnessType);
}

QString ApprovalPickupDetailsSectionViewModel::wellnessIcon() const
{
    return tradeSectionWellnessIcon(wellnessType);
}

QString ApprovalPickupDetailsSectionViewModel::hoursScheduledText() const
{
    return tradeSectionHours(hoursScheduled);
}

QString ApprovalPickupDetailsSectionViewModel::projectedHoursText() const
{
    return tradeSectionHours(projectedHoursWithShift);
}

QString ApprovalPickupDetailsSectionViewModel::costChangeText() const
{
    return totlalCostChange && *totlalCostChange != 0 ? tradeCostChangeText(*totlalCostChange, costGrouped) : QString();
}

// The decision date is shown as it arrived, without passing through the builder's formatters.
QString ApprovalPickupDetailsSectionViewModel::deniedLine() const
{
    if (status != ApprovalTradeStatus::denied || !descionDate)
        return {};
    return localized("Denied: ") + *descionDate;
}

// The "from" formatters read the record's texts and the "to" formatters write them for display;
// the shift formatters serve ShiftDTO::startAndEnd. All share one zone with the calendar, so times
// read from records and from shifts can be compared.
TradeApprovalSectionsBuilder::TradeApprovalSectionsBuilder(const QString &clientTimeZoneName)
    : m_zone(clientTimeZoneName)
    , m_fromDateFormatter(dateFormatter(u"M/d/yyyy"_s, clientTimeZoneName))
    , m_toDateFormatter(dateFormatter(u"EEE, MMM d"_s, clientTimeZoneName))
    , m_fromTimeFormatter(dateFormatter(u"h:mma"_s, clientTimeZoneName))
    , m_toTimeFormatter(hourMinuteFormatter(clientTimeZoneName))
    , m_shortTimeFormatter(dateFormatter(u"h:mm a"_s, clientTimeZoneName))
    , m_shiftDateFormatter(dateClientTz(clientTimeZoneName))
    , m_shiftTimeFormatter(timeFormatterClientTz(clientTimeZoneName))
    , m_neighbourStartFormatter(dateFormatter(u"EEE, MMM d h:mm a"_s, clientTimeZoneName))
    , m_calendar(clientCalendar(clientTimeZoneName))
{
}

// Reads the text and writes it in the display pattern; text that does not match "M/d/yyyy" gives
// an empty string, not the raw input.
QString TradeApprovalSectionsBuilder::formattedDate(const QString &text) const
{
    const auto day = m_fromDateFormatter.date(text);
    return day ? m_toDateFormatter.string(*day) : QString();
}

QString TradeApprovalSectionsBuilder::formattedTime(const QString &text) const
{
    const auto time = m_fromTimeFormatter.date(text);
    return time ? m_toTimeFormatter.string(*time) : QString();
}

// Start, end and day part joined by dashes. The dashes stay when a part is missing or unreadable,
// so the line keeps its three places.
QString TradeApprovalSectionsBuilder::timeText(const ApprovalTradeDTOProtocol &record) const
{
    return formattedTime(record.shiftTime) + u" - "_s + formattedTime(record.shiftEndTime.value_or(QString()))
        + u" - "_s + record.dayPartName.value_or(QString());
}

// A moment needs both the day and the time; with either missing there is none.
std::optional<Instant> TradeApprovalSectionsBuilder::date(
    const std::optional<QString> &dateStr, const std::optional<QString> &timeStr) const
{
    if (!dateStr || !timeStr)
        return std::nullopt;
    return getDate(*dateStr, *timeStr, m_fromDateFormatter, m_fromTimeFormatter, m_calendar);
}

// Start and end of the record's shift, or none when either does not read or the end lies before
// the start. Equal moments are accepted, so callers can rely on first <= second.
std::optional<std::pair<Instant, Instant>> TradeApprovalSectionsBuilder::duration(
    const ApprovalTradeDTOProtocol &record) const
{
    const auto start = date(record.shiftDate, record.shiftTime);
    const auto end = date(record.shiftEndDate, record.shiftEndTime);
    if (!start || !end || *end < *start)
        return std::nullopt;
    return std::pair(*start, *end);
}

// Stops at the first overlapping shift in list order, which need not be the earliest or the
// longest overlap.
std::optional<QString> TradeApprovalSectionsBuilder::overlapInfo(
    const ApprovalTradeDTOProtocol &record, const ApprovalTradeDTOProtocol *excluded, const Shifts &userShifts) const
{
    const auto traded = duration(record);
    if (!traded)
        return std::nullopt;
    for (const auto &shift : userShifts) {
        // The excluded shift is the one this person gives away in the same swap, so it cannot
        // clash with the one they receive.
        if (!shift || (excluded && shift->shiftID == excluded->shiftId))
            continue;
        const auto worked = ShiftDTO::startAndEnd(*shift, m_shiftDateFormatter, m_shiftTimeFormatter, m_calendar);
        if (!worked || worked->second < worked->first)
            continue;
        // Closed intervals: a shift that ends as the traded one starts meets it, and is told as an
        // overlap of no hours.
        if (worked->second < traded->first || traded->second < worked->first)
            continue;
        // The shared stretch runs from the later start to the earlier end. A traded shift of 9:00
        // to 17:00 against one of 15:00 to 20:00 gives 15:00 to 17:00, two hours.
        const Instant from = std::max(worked->first, traded->first);
        const Instant to = std::min(worked->second, traded->second);
        const int hours = hoursBetween(from, to, m_calendar);
        // The values must stand in the order of the format's markers: start, end, count, then the
        // noun chosen for that count.
        return tradeSectionFilled(
            localized("This shift overlaps with an existing shift from %@ to %@, you will lose %d %@ of coverage"),
            {m_shortTimeFormatter.string(from), m_shortTimeFormatter.string(to), QString::number(hours),
                hours == 1 ? localized("hour") : localized("hours")});
    }
    return std::nullopt;
}

// A neighbouring shift as day, start and end time; the day is written for the start only. A
// missing shift and one whose times do not read both show "N/A".
QString TradeApprovalSectionsBuilder::shiftInfo(const std::shared_ptr<ShiftDTO> &shift) const
{
    if (!shift)
        return localized("N/A");
    const auto times = ShiftDTO::startAndEnd(*shift, m_shiftDateFormatter, m_shiftTimeFormatter, m_calendar);
    if (!times)
        return localized("N/A");
    return m_neighbourStartFormatter.string(times->first) + u" - "_s + m_shortTimeFormatter.string(times->second);
}

// Fills what both sides share from the side's own record and its owner's shifts. overlapInfo is
// left unset, because it depends on the other person's shifts and the callers add it.
ApprovalSwapDetailsSectionViewModel TradeApprovalSectionsBuilder::swapSide(const ApprovalTradeDTOProtocol &side,
    ApprovalSwapDetailsSectionViewModel::SectionType type, const ApprovalDetailsContext &data,
    const Shifts &ownShifts) const
{
    ApprovalSwapDetailsSectionViewModel out;
    out.type = type;
    out.wellnessType = tradeSectionWellness(side.releasedById, data);
    out.releasor = tradeSectionPerson(side.releasedBy, side.releaserSkill);
    out.date = formattedDate(side.shiftDate);
    out.time = timeText(side);
    out.location = tradeSectionLocation(side);
    out.positions = tradeSectionPositions(side, ownShifts);
    out.hoursScheduled = side.hoursScheduled.value_or(0);
    // Strictly above the limit: 40 hours are not flagged, 40.25 are. Missing hours were taken as 0
    // and so are never flagged.
    out.hoursScheduledOverdue = out.hoursScheduled > hoursOverdue;
    out.projectedHoursWithShift = side.projectedHoursWithShift.value_or(0);
    out.projectedHoursWithShiftOverdue = out.projectedHoursWithShift > hoursOverdue;
    out.totlalCostChange = tradeSectionCostChange(side.currentCost, side.updatedCost);
    out.alerts = tradeSectionAlerts(side.alerts);
    out.previousShiftInfo = shiftInfo(side.previousShift);
    out.nextShiftInfo = shiftInfo(side.nextShift);
    out.violationRulesBroken = tradeSectionViolation(side.violations);
    return out;
}

ApprovalSwapDetailsSectionViewModel TradeApprovalSectionsBuilder::swapApprovalInitiatorSectionViewModel(
    const ApprovalTradeDTO &swap, const ApprovalDetailsContext &data, const Shifts &initiatorShifts,
    const Shifts &acceptorShifts) const
{
    auto out = swapSide(swap, ApprovalSwapDetailsSectionViewModel::SectionType::initiator, data, initiatorShifts);
    // The acceptor will work the initiator's shift, so it is checked against the acceptor's
    // shifts, without the one handed over in return.
    out.overlapInfo = overlapInfo(swap, swap.swapShift ? &*swap.swapShift : nullptr, acceptorShifts);
    return out;
}

std::optional<ApprovalSwapDetailsSectionViewModel> TradeApprovalSectionsBuilder::swapApprovalAcceptorSectionViewModel(
    const ApprovalTradeDTO &swap, const ApprovalDetailsContext &data, const Shifts &initiatorShifts,
    const Shifts &acceptorShifts) const
{
    if (!swap.swapShift)
        return std::nullopt;
    auto out
        = swapSide(*swap.swapShift, ApprovalSwapDetailsSectionViewModel::SectionType::acceptor, data, acceptorShifts);
    // The mirror case: the initiator takes the acceptor's shift and gives up the one in the swap
    // record itself.
    out.overlapInfo = overlapInfo(*swap.swapShift, &swap, initiatorShifts);
    return out;
}

// No overlap is worked out here, since a release names no one to take the shift; that check is
// made for each pick-up.
ApprovalReleaseDetailsSectionViewModel TradeApprovalSectionsBuilder::releaseApprovalSectionViewModel(
    const ApprovalTradeDTO &release, const ApprovalDetailsContext &data, const Shifts &initiatorShifts) const
{
    ApprovalReleaseDetailsSectionViewModel out;
    out.wellnessType = tradeSectionWellness(release.releasedById, data);
    out.releasor = tradeSectionPerson(release.releasedBy, release.releaserSkill);
    out.date = formattedDate(release.shiftDate);
    out.time = timeText(release);
    out.location = tradeSectionLocation(release);
    out.positions = tradeSectionPositions(release, initiatorShifts);
    // An empty reason is treated like a missing one.
    out.reason = release.reason && !release.reason->isEmpty() ? *release.reason : localized("No Reason");
    return out;
}

ApprovalPickupDetailsSectionViewModel TradeApprovalSectionsBuilder::pickupApprovalSectionViewModel(
    const ApprovalTradeDTO &release, const ApprovalPickupDTO &pickup, const ApprovalDetailsContext &data,
    const Shifts &shifts) const
{
    ApprovalPickupDetailsSectionViewModel out;
    out.employeeId = pickup.employeeId;
    // Nothing is given in return for a picked-up shift, so no shift is excluded. The times come
    // from the release, as the pick-up describes the person and not the shift.
    out.overlapInfo = overlapInfo(release, nullptr, shifts);
    out.wellnessType = tradeSectionWellness(pickup.employeeId, data);
    out.releasor = tradeSectionPerson(pickup.employeeName, pickup.employeeSkill);
    out.date = pickup.pickedUpDateTime ? formattedDate(*pickup.pickedUpDateTime) : QString();
    out.hoursScheduled = pickup.hoursScheduled.value_or(0);
    out.hoursScheduledOverdue = out.hoursScheduled > hoursOverdue;
    out.projectedHoursWithShift = pickup.projectedHoursWithShift.value_or(0);
    out.projectedHoursWithShiftOverdue = out.projectedHoursWithShift > hoursOverdue;
    out.totlalCostChange = tradeSectionCostChange(pickup.currentCost, pickup.updatedCost);
    out.alerts = tradeSectionAlerts(pickup.alerts);
    out.previousShiftInfo = shiftInfo(pickup.previousShift);
    out.nextShiftInfo = shiftInfo(pickup.nextShift);
    out.violationRulesBroken = tradeSectionViolation(pickup.violations);
    // The status decides both isOpen and deniedLine, the latter together with the decision date
    // below.
    out.status = pickup.status;
    out.descionDate = pickup.decisionDate;
    return out;
}

} // namespace kv
