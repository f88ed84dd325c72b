/*
 * Turns a shift and its related lists into the texts, status badges and card rows that describe
 * it. Most functions are pure lookups and string building: ids are resolved in the lists passed
 * in, and an absent value becomes none or an empty string, which the row builders use to leave a
 * row out. Only the cost texts and the store row ask the session object for rights and client
 * data. applyMBP is the one step that changes the shift: it fills the meal and break plan that
 * secondaryListItems later reads, so it has to run first when those rows are wanted.
 */
#include "myschedule/daydetails/myscheduleinfobuilder.h"

#include "myschedule/shiftitemtype.h"

#include "roster/configlookups.h"
#include "roster/mealbreakplanning.h"

#include "dto/calendar/storeformatters.h"
#include "dto/rules/breakrule.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/mbpcount.h"
#include "dto/rules/shiftbreakdto.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/util/estimatedearningsformatter.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace kv {
namespace {

// The key is the English source text itself, which Qt returns unchanged when no translation is
// loaded. The context string must stay the same as in the translation files, or the lookups stop
// matching.
QString infoText(const char *key)
{
    return QCoreApplication::translate("MyScheduleInfoBuilder", key);
}

// Hands out a plain pointer that owns nothing: it is good only while the caller's list keeps the
// job. Null stands for an unknown id, so each user tests it.
const JobDTO *infoJobById(const std::vector<JobDTOPtr> &jobs, std::int64_t id)
{
    return jobById(jobs, id).get();
}

std::optional<QString> infoScheduleName(const std::vector<ScheduleDTOPtr> &schedules, std::int64_t id)
{
    return scheduleName(schedules, id);
}

const JobLocationDTO *infoLocation(const JobDTO &job, std::int64_t id)
{
    return jobLocationById(job.locationListDTO, id).get();
}

bool infoNonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The locationID of a shift that has no job location. It differs from an id that is set but not
// found in the job: jobInfo leaves the part out for the first and writes "No Name" for the second.
constexpr std::int64_t noJobLocation = -1;

// Shared by both status functions, which decide beforehand whether the shift gets a badge at all.
// The target matters only to the two swap types; the two pickup types end without a badge.
std::optional<ShiftStatusInfo> infoStatus(ShiftTradeType type, const std::optional<ShiftTradeTargetDTO> &target)
{
    switch (type) {
    case ShiftTradeType::release:
    case ShiftTradeType::partialRelease:
        return ShiftStatusInfo{QStringLiteral("release-template"), infoText("Shift Released (Not Picked Up)")};
    case ShiftTradeType::swapInitiator:
    case ShiftTradeType::swapAcceptor: {
        // A swap with no target, or with a different reason, counts as answered and reads as
        // pending approval.
        const bool awaitingAnswer = target && target->reason == QLatin1String("INIT_SWAP_REASON");
        return ShiftStatusInfo{QStringLiteral("swap-template"),
            awaitingAnswer ? infoText("Shift Swap (Pending Accept)") : infoText("Shift Swap (Pending Approval)")};
    }
    case ShiftTradeType::pendingApproval:
        return ShiftStatusInfo{QStringLiteral("pickup-template"), infoText("Shift Pickup (Pending Approval)")};
    case ShiftTradeType::pickup:
    case ShiftTradeType::possiblePickup:
        break;
    }
    return std::nullopt;
}

/** The time two shifts share; none when they only touch (one ends as the other starts). */
std::optional<MyScheduleInfoBuilder::Interval> infoIntersection(
    const MyScheduleInfoBuilder::Interval &a, const MyScheduleInfoBuilder::Interval &b)
{
    // The later start and the earlier end bound the shared time: 9:00-13:00 with 12:00-17:00 gives
    // 12:00-13:00. For 9:00-12:00 with 12:00-17:00 both bounds are 12:00, so the strict comparison
    // below yields none.
    const Instant start = std::max(a.first, b.first);
    const Instant end = std::min(a.second, b.second);
    if (!(start < end))
        return std::nullopt;
    return MyScheduleInfoBuilder::Interval{start, end};
}

/** A shift whose end lies before its start forms no interval. */
std::optional<MyScheduleInfoBuilder::Interval> infoShiftInterval(const ShiftDTO &shift, const QString &zone)
{
    // Equal start and end still pass here; such an interval can never produce an overlap, because
    // infoIntersection needs a start before the end.
    auto interval = ShiftItemType::duration(shift, zone);
    if (!interval || interval->second < interval->first)
        return std::nullopt;
    return interval;
}

/** The meals or the breaks of a plan as one card row: how many, and each one's times or length. */
std::optional<ListViewItem> infoPlanRow(const ShiftDTO &shift, BreakType type, const QString &zone)
{
    if (!shift.mbpCount)
        return std::nullopt;
    // Counts pauses, while `lines` gets one entry per plan item, so the two can differ: meal items
    // with counts 0 and 2 give a total of 3, the title "3 Meals" and two lines.
    std::int64_t total = 0;
    QStringList lines;
    for (const auto &item : *shift.mbpCount) {
        if (!item || item->breakType() != type)
            continue;
        // A placed pause has no count of its own: it is one.
        total += std::max<std::int64_t>(item->count(), 1);
        lines << item->compactFormattedStr(zone);
    }
    // A plan may exist and still hold nothing of this type; then there is no row. Past this point
    // the total is at least 1, so the singular noun is used for exactly one pause.
    if (lines.isEmpty())
        return std::nullopt;
    const bool meal = type == BreakType::meal;
    const char *noun = meal ? (total <= 1 ? "Meal" : "Meals") : (total <= 1 ? "Break" : "Breaks");
    return ListViewItem{QString::number(total) + QLatin1Char(' ') + infoText(noun), lines.join(QLatin1Char('\n')),
        meal ? Image::KVSymbol::restaurant : Image::KVSymbol::coffee};
}

} // namespace

// The session object is shared and dereferenced without a test by the cost and store functions, so
// it must not be null.
MyScheduleInfoBuilder::MyScheduleInfoBuilder(std::shared_ptr<AuthorizationProtocol> auth) : m_auth(std::move(auth))
{
}

// Null entries are skipped. Without positions the result is empty, which primaryListItems takes as
// the sign to omit the row.
QString MyScheduleInfoBuilder::laborPositionsInfo(const ShiftDTO &shift)
{
    QStringList names;
    if (shift.laborPositions) {
        for (const auto &position : *shift.laborPositions) {
            if (position)
                names << position->shortName;
        }
    }
    return names.join(QStringLiteral(", "));
}

// Joins schedule, job and location with " | ", for example "Kitchen | Cook | Grill". An empty
// schedule name drops its separator too, giving "Cook | Grill". An unknown job reads "No Name",
// and so does its location, since locations are looked up inside the job.
QString MyScheduleInfoBuilder::jobInfo(const ShiftDTO &shift, const JobDTO *job, const QString &scheduleName)
{
    const QString prefix = scheduleName.isEmpty() ? QString() : scheduleName + QStringLiteral(" | ");
    const QString jobName = job ? job->name : infoText("No Name");
    if (shift.locationID == noJobLocation)
        return prefix + jobName;
    const JobLocationDTO *location = job ? infoLocation(*job, shift.locationID) : nullptr;
    return prefix + jobName + QStringLiteral(" | ") + (location ? location->name : infoText("No Name"));
}

QString MyScheduleInfoBuilder::jobInfo(
    const ShiftDTO &shift, const std::vector<JobDTOPtr> &jobs, const std::vector<ScheduleDTOPtr> &schedules)
{
    // The shift's roleID is the key into the schedules; an unknown one becomes an empty name, so
    // the overload above omits the prefix.
    return jobInfo(
        shift, infoJobById(jobs, shift.jobID), infoScheduleName(schedules, shift.roleID).value_or(QString()));
}

QString MyScheduleInfoBuilder::jobInfoNewDesign(
    const ShiftDTO &shift, const std::vector<JobDTOPtr> &jobs, const std::vector<ScheduleDTOPtr> &schedules)
{
    const JobDTO *job = infoJobById(jobs, shift.jobID);
    // The schedule and the job always stand on either side of their separator, even when one is unknown
    // (the line then begins or ends with it); only a named location adds a part.
    QString line = infoScheduleName(schedules, shift.roleID).value_or(QString()) + QStringLiteral(" • ")
        + (job ? job->name : QString());
    // Unlike jobInfo, a location that is unknown or has an empty name adds nothing here instead of
    // "No Name".
    if (shift.locationID != noJobLocation && job)
        if (const JobLocationDTO *location = infoLocation(*job, shift.locationID);
            location && !location->name.isEmpty())
            line += QStringLiteral(" • ") + location->name;
    return line;
}

QString MyScheduleInfoBuilder::jobCostInfo(const ShiftDTO &shift, const JobDTO *job, const QString &scheduleName) const
{
    QString text = jobInfo(shift, job, scheduleName);
    // The cost is added only when the user's rights allow it, and directly after the text, with no
    // separator put in here.
    if (m_auth->showShiftCostInfo())
        text += EstimatedEarningsFormatter::format(shift.totalCost);
    return text;
}

// None means that there is no location to name. A location found with an empty name still returns
// a value, an empty string, so callers that show it must test for both.
std::optional<QString> MyScheduleInfoBuilder::locationName(const ShiftDTO &shift, const JobDTO *job)
{
    if (shift.locationID == noJobLocation || !job)
        return std::nullopt;
    const JobLocationDTO *location = infoLocation(*job, shift.locationID);
    if (!location)
        return std::nullopt;
    return location->name;
}

// Requires a trade with a target: a release without one gets no badge here, though
// workingShiftStatusInfo would give it one.
std::optional<ShiftStatusInfo> MyScheduleInfoBuilder::swappingShiftStatusInfo(const ShiftDTO &shift)
{
    const auto trade = shift.trade();
    if (!trade || !trade->target)
        return std::nullopt;
    return infoStatus(trade->type, trade->target);
}

std::optional<ShiftStatusInfo> MyScheduleInfoBuilder::workingShiftStatusInfo(const ShiftDTO *shift)
{
    if (!shift)
        return std::nullopt;
    const auto trade = shift->trade();
    if (!trade)
        return std::nullopt;
    // Of the two shifts in a swap, the one that is the target stays without a badge. If the
    // trade's target is shift 20, shift 20 gets none, while shift 10 with the same trade shows the
    // swap status. Other trade types skip this test.
    const bool isSwap = trade->type == ShiftTradeType::swapInitiator || trade->type == ShiftTradeType::swapAcceptor;
    if (isSwap && trade->target && trade->target->targetId == shift->shiftID)
        return std::nullopt;
    return infoStatus(trade->type, trade->target);
}

// Tells where the shift offered to the user in a swap would collide with the stored shifts. It
// applies only to the accepting side and finds the offered shift by the trade's source id. Any
// missing piece, such as an offered shift that is not in `tradeShifts`, gives none, the same
// answer as no collision.
std::optional<MyScheduleInfoBuilder::Interval> MyScheduleInfoBuilder::overlapInterval(const ShiftDTO &shift,
    const std::vector<ShiftDTOPtr> &storedShifts, const std::vector<ShiftDTOPtr> &tradeShifts, const QString &timeZone)
{
    const auto trade = shift.trade();
    if (!trade || trade->type != ShiftTradeType::swapAcceptor || !trade->source)
        return std::nullopt;
    const std::int64_t offeredId = trade->source->sourceId;
    const auto offered = std::find_if(tradeShifts.begin(), tradeShifts.end(),
        [offeredId](const ShiftDTOPtr &s) { return s && s->shiftID == offeredId; });
    if (offered == tradeShifts.end())
        return std::nullopt;
    const auto incoming = infoShiftInterval(**offered, timeZone);
    if (!incoming)
        return std::nullopt;
    for (const auto &stored : storedShifts) {
        if (!stored)
            continue;
        const auto own = infoShiftInterval(*stored, timeZone);
        if (!own)
            continue;
        // The first overlap in list order wins, not the longest or the earliest, so the order of
        // `storedShifts` decides which one is reported when there are several.
        if (auto overlap = infoIntersection(*incoming, *own))
            return overlap;
    }
    return std::nullopt;
}

std::optional<ListViewItem> MyScheduleInfoBuilder::storeListItem(
    const QString &clientName, const std::optional<AddressDTO> &clientAddress)
{
    // The name carries the row: without it even a full address is not shown. An incomplete address
    // is dropped whole, leaving the name alone.
    if (clientName.isEmpty())
        return std::nullopt;
    QString description = clientName;
    if (clientAddress && isAddressFull(*clientAddress))
        description += QLatin1Char('\n') + formatAddress(*clientAddress);
    return ListViewItem{infoText("Store"), description, Image::KVSymbol::locationOn};
}

std::optional<ListViewItem> MyScheduleInfoBuilder::scheduleListItem(const QString &scheduleName)
{
    if (scheduleName.isEmpty())
        return std::nullopt;
    return ListViewItem{infoText("Schedule"), scheduleName, Image::KVSymbol::schedule};
}

// Zero others reads "Only you", 1 reads "1 other" and 5 reads "5 others".
QString MyScheduleInfoBuilder::offeredToDescription(std::int64_t offeredTo)
{
    if (offeredTo == 0)
        return infoText("Only you");
    if (offeredTo == 1)
        return QStringLiteral("1 ") + infoText("other");
    return QString::number(offeredTo) + QLatin1Char(' ') + infoText("others");
}

// The order of the pushes is the order on the card: store, position, schedule, then the pickup
// source. Each row is left out when its text is empty.
std::vector<ListViewItem> MyScheduleInfoBuilder::primaryListItems(
    const ShiftDTO &shift, const QString &scheduleName, const std::optional<QString> &pickupFrom) const
{
    std::vector<ListViewItem> rows;
    if (auto store = storeListItem(m_auth->clientName(), convertAddress(m_auth->clientAddress())))
        rows.push_back(std::move(*store));
    const QString positions = laborPositionsInfo(shift);
    if (!positions.isEmpty())
        rows.push_back({infoText("Position"), positions, Image::KVSymbol::personPinCircle});
    if (auto schedule = scheduleListItem(scheduleName))
        rows.push_back(std::move(*schedule));
    if (infoNonEmpty(pickupFrom))
        rows.push_back({infoText("Pick up from"), *pickupFrom, Image::KVSymbol::personOutline});
    return rows;
}

std::vector<ListViewItem> MyScheduleInfoBuilder::primaryListItems(
    const ShiftDTO &shift, const QString &scheduleName, std::int64_t offeredTo) const
{
    // The nullopt selects the overload that takes an optional name, as it cannot convert to an
    // integer; that also keeps the pickup row out. The "Offered to" row is then added in every
    // case, even for zero.
    auto rows = primaryListItems(shift, scheduleName, std::nullopt);
    rows.push_back({infoText("Offered to"), offeredToDescription(offeredTo), Image::KVSymbol::personOutline});
    return rows;
}

std::vector<ListViewItem> MyScheduleInfoBuilder::secondaryListItems(const ShiftDTO &shift)
{
    std::vector<ListViewItem> rows;
    if (infoNonEmpty(shift.shiftNote))
        rows.push_back({infoText("Shift Notes"), *shift.shiftNote, Image::KVSymbol::stickyNote});
    return rows;
}

std::vector<ListViewItem> MyScheduleInfoBuilder::secondaryListItems(
    const ShiftDTO &shift, bool isMbpShown, const QString &timeZone)
{
    std::vector<ListViewItem> rows;
    if (isMbpShown) {
        // Meals come before breaks, and both before the note appended below. The plan is read from
        // the shift as it stands, so it must have been filled already.
        for (const BreakType type : {BreakType::meal, BreakType::rest}) {
            if (auto row = infoPlanRow(shift, type, timeZone))
                rows.push_back(std::move(*row));
        }
    }
    for (auto &row : secondaryListItems(shift))
        rows.push_back(std::move(row));
    return rows;
}

// Replaces the shift's plan and returns its display text. There are two sources: pauses placed on
// single shifts, or a rule worked out from the shift's length.
QString MyScheduleInfoBuilder::applyMBP(ShiftDTO &shift, const BreakRuleSet *ruleSet,
    const std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> &empMapping,
    const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> &shiftBreaks, Interval shiftDuration,
    const QString &timeZoneName)
{
    // A house shift, or a day without rules, returns early and keeps whatever plan the shift
    // already had; the later branches overwrite or clear it.
    if (shift.house || !ruleSet)
        return {};
    // The default rule holds unless the employee has a mapping; the first one found replaces it.
    // The id is used only when the plan is calculated from a rule.
    std::int64_t ruleId = ruleSet->defaultRuleId();
    if (empMapping) {
        const auto own = std::ranges::find_if(
            *empMapping, [&shift](const auto &mapping) { return mapping && mapping->employeeId() == shift.ownerID; });
        if (own != empMapping->end())
            ruleId = (*own)->ruleId();
    }
    if (ruleSet->applyToShifts()) {
        // A missing list of pauses clears the plan, whereas a list with none for this shift sets
        // an empty plan. secondaryListItems shows no row for either.
        if (!shiftBreaks) {
            shift.mbpCount.reset();
        } else {
            std::vector<std::shared_ptr<const MBPCount>> placed;
            for (const auto &pause : *shiftBreaks) {
                if (pause && pause->shiftId() == shift.shiftID)
                    placed.push_back(std::make_shared<const MBPCount>(*pause, timeZoneName));
            }
            shift.mbpCount = std::move(placed);
        }
    } else {
        const auto &rules = ruleSet->breakRules();
        // When no rule has the chosen id, the plan is cleared. Otherwise the rule gets the length
        // in minutes: 9:00 to 17:00 is 28800 seconds, so 480. Dividing by 60.0 keeps part minutes,
        // so 90 seconds become 1.5.
        const auto rule = std::ranges::find_if(rules, [ruleId](const auto &r) { return r && r->id() == ruleId; });
        if (rule == rules.end())
            shift.mbpCount.reset();
        else
            shift.mbpCount = localMBPCalculation(
                **rule, shiftDuration.second.secondsSince(shiftDuration.first) / 60.0, timeZoneName);
    }
    return displayString(shift.mbpCount).value_or(QString());
}

// Position alone decides the field, so a missing second street line must keep its comma: "1 Main
// St,,Springfield,IL,62701" fills all the others correctly. Without that comma the city lands in
// streetAddr2, the zip code stays empty and isAddressFull fails. Parts after the fifth are
// ignored.
AddressDTO MyScheduleInfoBuilder::convertAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A part past the end and a blank one both become none, so short or empty text needs no
    // separate handling.
    const auto part = [&parts](qsizetype i) -> std::optional<QString> {
        if (i >= parts.size())
            return std::nullopt;
        QString trimmed = parts.at(i).trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        return trimmed;
    };
    AddressDTO address;
    address.streetAddr1 = part(0);
    address.streetAddr2 = part(1);
    address.city = part(2);
    address.state = part(3);
    address.zipCode = part(4);
    return address;
}

// Either street line is enough, but city, state and zip code are all required.
bool MyScheduleInfoBuilder::isAddressFull(const AddressDTO &address)
{
    return (infoNonEmpty(address.streetAddr1) || infoNonEmpty(address.streetAddr2)) && infoNonEmpty(address.city)
        && infoNonEmpty(address.state) && infoNonEmpty(address.zipCode);
}

// Gives, for example, "1 Main St Suite 4, Springfield, IL 62701". The separators before city,
// state and zip code do not depend on what precedes them, so without a street the text would begin
// with a comma; storeListItem therefore checks isAddressFull first.
QString MyScheduleInfoBuilder::formatAddress(const AddressDTO &address)
{
    QString text;
    if (infoNonEmpty(address.streetAddr1))
        text += *address.streetAddr1;
    if (infoNonEmpty(address.streetAddr2)) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += *address.streetAddr2;
    }
    if (infoNonEmpty(address.city))
        text += QStringLiteral(", ") + *address.city;
    if (infoNonEmpty(address.state))
        text += QStringLiteral(", ") + *address.state;
    if (infoNonEmpty(address.zipCode))
        text += QLatin1Char(' ') + *address.zipCode;
    return text;
}

std::optional<QString> MyScheduleInfoBuilder::estimatedEarningsDescription(const ShiftDTO &shift) const
{
    // The cost is in cents. Zero or less gives no text, as does a user without the right to see
    // costs; 1 to 99 cents still give "$0".
    if (shift.totalCost < 1 || !m_auth->showShiftCostInfo())
        return std::nullopt;
    // An estimate before tips: whole dollars, the cents dropped.
    const QString amount = QLatin1Char('$') + QString::number(shift.totalCost / 100);
    // A cost of 9875 reads "My Estimated Earnings: $98 + tips". The space after the colon belongs
    // to the translation key.
    return QString(infoText("My Estimated Earnings: ") + amount + QStringLiteral(" + ") + infoText("tips"));
}

} // namespace kv
