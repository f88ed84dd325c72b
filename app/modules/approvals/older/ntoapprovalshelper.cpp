/*
 * Turns older approval requests, trades and availability entries into the display texts and newer
 * records the approvals screens use. The text methods are const and read the session for the
 * store's time zone, wording and server origin, while the conversions take what they need as
 * arguments. Date texts rest on one pair of tests, whether a set is all-day and whether it spans
 * days, so the dates line and the times line agree on where a set ends. Small file-local
 * converters map blank or missing values to empty optionals, so a record can tell "not given" from
 * zero.
 */
#include "ntoapprovalshelper.h"

#include "ntoapprovalsmodel.h"

#include "approvals/details/vxqavailabilitycomparison.h"

#include "dto/calendar/storecalendar.h"
#include "dto/schedule/shiftdto.h"
#include "dto/wellness/wellnessassessmentdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "models/contactsparser.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace kv {

namespace {

// The text passed in is both the lookup key and the fallback: translate returns it unchanged when
// the "Localizable" context has no entry for it.
QString ntoHelperText(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// Formats in the store's zone rather than the device's. A zone name that cannot be resolved falls
// back to UTC, so a text still comes out, but in UTC hours.
DateFormatter ntoStoreFormatter(const QString &pattern, const QString &zone)
{
    DateFormatOptions options;
    options.timeZone = TimeZone::named(zone).value_or(TimeZone::utc());
    return DateFormatter::withPattern(pattern, options);
}

// Goes through the decimal's text to reach a double. A missing value stays missing instead of
// becoming 0, which would read as a real count of hours.
std::optional<double> ntoDecimalValue(const std::optional<Decimal> &value)
{
    if (!value)
        return std::nullopt;
    return value->toString().toDouble();
}

std::optional<TradeCostDTO> ntoCost(const std::optional<older::TradeCost> &cost)
{
    if (!cost)
        return std::nullopt;
    return TradeCostDTO{cost->pay, cost->ovtHours.toString().toDouble()};
}

// Makes a separate ShiftDTO because the source is shared as const and the record holds a mutable
// one; changing the record's shift object leaves the older trade's alone. A null shift stays null.
std::shared_ptr<ShiftDTO> ntoShift(const std::shared_ptr<const ShiftDTO> &shift)
{
    return shift ? std::make_shared<ShiftDTO>(*shift) : nullptr;
}

// A violation counts only when it carries the minimum hours between shifts; one without that
// figure is dropped as if there were none.
std::optional<ApprovalTradeViolationDTO> ntoViolation(const std::optional<older::KVViolation> &violation)
{
    if (!violation || !violation->hoursBetweenShiftMin)
        return std::nullopt;
    return ApprovalTradeViolationDTO{std::int64_t(*violation->hoursBetweenShiftMin)};
}

// An empty list becomes no value, so a reader of the record need only test the optional.
std::optional<std::vector<QString>> ntoAlerts(const QStringList &alerts)
{
    if (alerts.isEmpty())
        return std::nullopt;
    return std::vector<QString>(alerts.begin(), alerts.end());
}

std::optional<QString> ntoPresent(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

/** A skill the server leaves blank or writes as the text "null" is none. */
std::optional<QString> ntoSkill(const std::optional<QString> &skill)
{
    if (!skill || skill->isEmpty() || *skill == QStringLiteral("null"))
        return std::nullopt;
    return skill;
}

/** The shift fields a trade and its swap side share. */
void ntoFillTradeShift(ApprovalTradeDTOProtocol &out, const older::Trade &trade)
{
    out.shiftId = trade.shiftId;
    out.tradeId = trade.tradeId;
    // The id arrives as text and may be padded. Text that is not a number gives 0, as toLongLong
    // does on failure.
    out.releasedById = trade.releasedById.trimmed().toLongLong();
    // Any type other than the swap type is taken as a release. For a swap target this reads the
    // target's own type, not that of the trade around it.
    out.type = trade.type == older::Trade::swapType ? ApprovalTradeType::swap : ApprovalTradeType::release;
    out.releasedBy = trade.releasedBy;
    out.shiftDate = trade.shiftDate;
    out.shiftTime = trade.shiftTime;
    out.shiftEndDate = ntoPresent(trade.shiftEndDate);
    out.shiftEndTime = ntoPresent(trade.shiftEndTime);
    out.dayPartName = ntoPresent(trade.dayPartName);
    out.shiftSchedule = ntoPresent(trade.shiftSchedule);
    out.shiftJob = ntoPresent(trade.shiftJob);
    out.shiftLocation = ntoPresent(trade.shiftLocation);
    out.reason = ntoPresent(trade.reason);
    out.releaserSkill = ntoSkill(trade.releaserSkill);
    out.hoursScheduled = ntoDecimalValue(trade.hoursScheduled);
    out.projectedHoursWithShift = ntoDecimalValue(trade.projectedHoursWithShift);
    // Unlike the hours fields around it, overtime is not optional in the older trade, so the
    // record gets a number here in every case.
    out.overtimeHours = trade.overtimeHours.toString().toDouble();
    out.shiftDurationHours = ntoDecimalValue(trade.shiftDurationHours);
    out.shiftDurationMinutes = ntoDecimalValue(trade.shiftDurationMinutes);
    out.alerts = ntoAlerts(trade.alerts);
    out.violations = ntoViolation(trade.violation);
    out.currentCost = ntoCost(trade.currentCost);
    out.updatedCost = ntoCost(trade.updatedCost);
    out.previousShift = ntoShift(trade.previousShift);
    out.nextShift = ntoShift(trade.nextShift);
}

} // namespace

NTOApprovalsHelper::NTOApprovalsHelper(Session session) : m_session(std::move(session))
{
}

// Only the paid kind has a fixed, translated name; the other three use the wording the session
// carries. There is no default case, so a value outside the four kinds falls through to an empty
// string.
QString NTOApprovalsHelper::stringForRequestType(older::RequestKind kind) const
{
    switch (kind) {
    case older::RequestKind::unpaidTimeOff:
        return m_session.unpaidTimeOffText;
    case older::RequestKind::paidTimeOff:
        return ntoHelperText("Paid Time Off");
    case older::RequestKind::requestToWork:
        return m_session.requestToWorkText;
    case older::RequestKind::requestOff:
        return m_session.requestOffText;
    }
    return {};
}

// Appends the time-off type's name when the request has one: a paid request with the type
// "Vacation" reads "Paid Time Off - Vacation", and without a type just "Paid Time Off".
QString NTOApprovalsHelper::approvalTypeText(const older::UserRequestSet &request) const
{
    QString text = stringForRequestType(request.requestType);
    if (request.requestTypeInfoObject && request.requestTypeInfoObject->name)
        text += QStringLiteral(" - %1").arg(*request.requestTypeInfoObject->name);
    return text;
}

// Compares days in the store's calendar, since the same two instants can fall on one day in one
// zone and on two in another. For an all-day set from 3/3 00:00 to 3/4 00:00, one second is taken
// off the end, giving 3/3 23:59:59, so it counts as a single day.
bool NTOApprovalsHelper::spansDays(const older::UserRequestSet &request) const
{
    if (!request.startDate || !request.endDate)
        return false;
    // An all-day set ends at the next midnight: that day is not one of its own.
    const Instant lastMoment = request.endDate->addingSeconds(isAllDay(request) ? -1 : 0);
    return !clientCalendar(m_session.clientTimeZoneName).isSameDay(*request.startDate, lastMoment);
}

// All-day means that both ends fall exactly on a day's start in the store's zone. A set missing
// either date also counts as all-day; dayPartsText relies on this, because it dereferences both
// dates once this has returned false.
bool NTOApprovalsHelper::isAllDay(const older::UserRequestSet &request) const
{
    if (!request.startDate || !request.endDate)
        return true;
    const Calendar calendar = clientCalendar(m_session.clientTimeZoneName);
    return calendar.startOfDay(*request.startDate) == *request.startDate
        && calendar.startOfDay(*request.endDate) == *request.endDate;
}

// Gives one date, or "start - end" when the set spans days. An all-day set from 3/3/25 00:00 to
// 3/6/25 00:00 reads "Mon, 3/3/25 - Wed, 3/5/25".
QString NTOApprovalsHelper::datesText(const older::UserRequestSet &request) const
{
    if (!request.startDate)
        return {};
    const DateFormatter format = ntoStoreFormatter(QStringLiteral("EEE, M/d/yy"), m_session.clientTimeZoneName);
    const QString start = format.string(*request.startDate);
    if (!spansDays(request) || !request.endDate)
        return start;
    // The same one-second step as in spansDays; the two must stay alike, or the end date shown
    // would contradict the decision to show a range.
    const Instant end = request.endDate->addingSeconds(isAllDay(request) ? -1 : 0);
    return QStringLiteral("%1 - %2").arg(start, format.string(end));
}

QString NTOApprovalsHelper::createdText(const older::UserRequestSet &request) const
{
    if (!request.timeStamp)
        return {};
    return ntoStoreFormatter(QStringLiteral("MMMM d, yyyy h:mm a"), m_session.clientTimeZoneName)
        .string(*request.timeStamp);
}

// Stores with time ranges get clock times, others get the names of the day parts the request
// covers. The row matters only for time ranges: an all-day set leaves the overlap row empty, and a
// set over several days gets leading blanks there.
QString NTOApprovalsHelper::dayPartsText(
    const older::UserRequestSet &request, const NTOApprovalsModel &model, DayPartsRow row) const
{
    if (m_session.useTimeRanges) {
        if (isAllDay(request))
            return row == DayPartsRow::overlap ? QString() : ntoHelperText("All Day");
        const DateFormatter time = ntoStoreFormatter(QStringLiteral("h:mm a"), m_session.clientTimeZoneName);
        // Both dates are present from here on, as isAllDay has returned false.
        const QString start = time.string(*request.startDate);
        const QString end = time.string(*request.endDate);
        if (!spansDays(request))
            return QStringLiteral("@%1 - %2").arg(start, end);
        const QString text = alignedTimesText(request);
        return row == DayPartsRow::overlap ? timesPadding(request) + text : text;
    }
    // Only the counts are compared, not the ids: a request with as many day parts as the model has
    // shifts reads "All Day".
    if (model.shifts().size() == request.clientShifts.size())
        return ntoHelperText("All Day");
    // Walking the model's shifts rather than the request's ids puts the names in the model's order
    // and skips ids the model does not have.
    QStringList names;
    for (const auto &shift : model.shifts())
        if (std::find(request.clientShifts.begin(), request.clientShifts.end(), shift.id) != request.clientShifts.end())
            names << shift.name;
    return names.join(QStringLiteral(", "));
}

QString NTOApprovalsHelper::timesPadding(const older::UserRequestSet &request) const
{
    if (!request.startDate)
        return {};
    // The blanks bring the end time under the end date of the dates line ("start - end").
    const QString startDay
        = ntoStoreFormatter(QStringLiteral("EEE, M/d/yy"), m_session.clientTimeZoneName).string(*request.startDate);
    const QString start
        = ntoStoreFormatter(QStringLiteral("h:mm a"), m_session.clientTimeZoneName).string(*request.startDate);
    // The 2 stands for the '@' before the start time and the three characters of " - ", one
    // against the other. "Mon, 3/3/25" has 11 characters and "9:00 AM" has 7, so 11 + 2 - 7 gives
    // 6 blanks. The lower bound of 0 covers a time text longer than the date text.
    return QString(std::max<qsizetype>(0, startDay.size() + 2 - start.size()), QLatin1Char(' '));
}

// With the 6 blanks of that example, '@' plus "9:00 AM" plus the padding fills 14 columns, the
// same width as "Mon, 3/3/25 - ", so the second '@' sits under the first letter of the end date.
// This counts characters, so changing either date pattern here or in datesText shifts the
// alignment.
QString NTOApprovalsHelper::alignedTimesText(const older::UserRequestSet &request) const
{
    if (!request.startDate || !request.endDate)
        return {};
    const DateFormatter time = ntoStoreFormatter(QStringLiteral("h:mm a"), m_session.clientTimeZoneName);
    return u'@' + time.string(*request.startDate) + timesPadding(request) + u'@' + time.string(*request.endDate);
}

// Looks the contact up by the id written as text and joins whichever of first and last name are
// filled, so a lone last name gets no leading blank. "No Name" is for a missing book, id or
// contact; a contact found without any name gives an empty string.
QString NTOApprovalsHelper::employeeNameForEmployeeId(
    const std::shared_ptr<const older::ContactsParser> &contacts, std::optional<std::int64_t> employeeId)
{
    if (contacts && employeeId) {
        if (const auto contact = contacts->contactById(QString::number(*employeeId))) {
            QStringList parts;
            for (const QString &part : {contact->firstName, contact->lastName})
                if (!part.isEmpty())
                    parts << part;
            // Someone the book knows only by a nickname goes by it.
            if (parts.isEmpty())
                return contact->nickName.value_or(QString());
            return parts.join(QLatin1Char(' '));
        }
    }
    return ntoHelperText("No Name");
}

// The effective date is a plain calendar day, built from its parts and not from an instant, so the
// store's time zone plays no role here.
QString NTOApprovalsHelper::effectiveDateText(const older::VXQAvailabilityEntryDTO &entry)
{
    if (!entry.effectiveDate)
        return {};
    const QDate day(int(entry.effectiveDate->year), int(entry.effectiveDate->month), int(entry.effectiveDate->day));
    return DateFormatter::withPattern(QStringLiteral("EEE, M/d/yy")).string(day);
}

// The order of the tests decides the answer: an assessment on record outranks the no-consent list,
// so an employee in both gets the status from the assessment. Red gives notSafe and any other
// status gives the safe value. A missing id or an id of 0 means no employee and is undefined.
ApprovalTradeWellnessType NTOApprovalsHelper::wellnessStatus(
    const std::map<QString, std::shared_ptr<const WellnessAssessmentDTO>> &assessments,
    const std::optional<std::vector<std::int64_t>> &noConsent, std::optional<std::int64_t> employeeId)
{
    if (!employeeId || *employeeId == 0)
        return ApprovalTradeWellnessType::undefined;
    // The map is keyed by the id as text. An entry holding a null assessment is passed over, and
    // the no-consent list decides instead.
    if (const auto found = assessments.find(QString::number(*employeeId)); found != assessments.end() && found->second)
        return found->second->assessmentStatus == WellnessAssessmentStatus::red ? ApprovalTradeWellnessType::notSafe
                                                                                : ApprovalTradeWellnessType::safe;
    if (noConsent && std::find(noConsent->begin(), noConsent->end(), *employeeId) != noConsent->end())
        return ApprovalTradeWellnessType::noConsent;
    return ApprovalTradeWellnessType::undefined;
}

// Builds the full address of a photo from a path relative to the server, or nothing when the path
// is refused. With an origin path of "/app/", "photos/7.jpg" becomes "/app/kv/photos/7.jpg", and
// "/kv/photos/7.jpg" gives the same result.
std::optional<QUrl> NTOApprovalsHelper::photoUrl(const QString &path) const
{
    const QString trimmed = path.trimmed();
    const QUrl relative(trimmed, QUrl::StrictMode);
    // Only a path of the server's own: no scheme, no host (also not "//host/..."), nothing to climb out with.
    if (trimmed.isEmpty() || !relative.isValid() || !relative.scheme().isEmpty() || !relative.host().isEmpty()
        || trimmed.startsWith(QStringLiteral("//")) || trimmed.startsWith(QLatin1Char('\\'))
        || relative.path().split(QLatin1Char('/')).contains(QStringLiteral("..")) || !m_session.serverOrigin.isValid())
        return std::nullopt;
    QUrl url = m_session.serverOrigin;
    // Drops the origin's trailing slash because the photo path below is made to start with one;
    // otherwise the join would hold a double slash.
    const QString base = url.path().endsWith(QLatin1Char('/')) ? url.path().chopped(1) : url.path();
    QString kvPath = relative.path();
    if (!kvPath.startsWith(QLatin1Char('/')))
        kvPath.prepend(QLatin1Char('/'));
    // The older answers name photos under the "/kv" root without it.
    if (!kvPath.startsWith(QStringLiteral("/kv/")))
        kvPath.prepend(QStringLiteral("/kv"));
    url.setPath(base + kvPath);
    // The query comes from the photo path and replaces any the origin had.
    url.setQuery(relative.query());
    url.setFragment({});
    return url;
}

std::optional<QString> NTOApprovalsHelper::releaseReasonText(const QString &reason)
{
    // Only blanks and tabs go: a reason written over several lines keeps its breaks.
    qsizetype first = 0;
    qsizetype last = reason.size();
    // Line breaks are deliberately not in this test, which is where it differs from trimmed(): "
    // a\n b\t" becomes "a\n b".
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(reason.at(first)))
        ++first;
    while (last > first && blank(reason.at(last - 1)))
        --last;
    // The two ends meet when the reason is empty or holds only blanks and tabs; that counts as no
    // reason.
    if (first == last)
        return std::nullopt;
    return reason.mid(first, last - first);
}

// A swap fills swapShift and leaves the pickups unset; any other trade fills the pickups and
// leaves swapShift unset. Pickups are set even when nobody has picked the shift up, so an empty
// list marks a release without takers.
ApprovalTradeDTO NTOApprovalsHelper::tradeRecord(const older::Trade &trade)
{
    ApprovalTradeDTO record;
    ntoFillTradeShift(record, trade);
    if (trade.type == older::Trade::swapType) {
        // Only the first swap target is carried over. A swap with no targets yields a record
        // without a swap side.
        if (!trade.swapTargets.empty()) {
            ApprovalSwapDTO swap;
            ntoFillTradeShift(swap, trade.swapTargets.front());
            record.swapShift = std::move(swap);
        }
        return record;
    }
    std::vector<ApprovalPickupDTO> pickups;
    for (const older::Pickup &pickup : trade.pickupTargets) {
        ApprovalPickupDTO out;
        out.employeeId = pickup.employeeId.trimmed().toLongLong();
        out.employeeName = pickup.employeeName;
        out.employeeSkill = ntoSkill(pickup.employeeSkill);
        out.pickedUpDateTime = pickup.pickupedDateTime;
        out.hoursScheduled
            = pickup.hoursScheduled.isEmpty() ? std::nullopt : std::optional<double>(pickup.hoursScheduled.toDouble());
        out.projectedHoursWithShift = ntoDecimalValue(pickup.projectedHoursWithShift);
        out.overtimeHours = pickup.overtimeHours.toString().toDouble();
        // The match is exact, so a status other than these two lowercase words, an empty one
        // included, counts as undecided.
        out.status = pickup.status == QStringLiteral("approved") ? ApprovalTradeStatus::approved
            : pickup.status == QStringLiteral("denied")          ? ApprovalTradeStatus::denied
                                                                 : ApprovalTradeStatus::none;
        out.deciderName = pickup.deciderName;
        out.decisionReason = pickup.decisionReason;
        out.decisionDate = pickup.decisionDate;
        out.alerts = ntoAlerts(pickup.alerts);
        out.overtime = pickup.overtime;
        out.violations = ntoViolation(pickup.violation);
        out.currentCost = ntoCost(pickup.currentCost);
        out.updatedCost = ntoCost(pickup.updatedCost);
        out.previousShift = ntoShift(pickup.previousShift);
        out.nextShift = ntoShift(pickup.nextShift);
        pickups.push_back(std::move(out));
    }
    record.pickups = std::move(pickups);
    return record;
}

// Converts the older entry into the form comparedDays works on. The ids come as text and become 0
// when they do not parse, and a missing employee or client id becomes 0 as well.
AvailabilityEntryDTO NTOApprovalsHelper::availabilityEntry(const older::VXQAvailabilityEntryDTO &entry)
{
    AvailabilityEntryDTO out;
    out.id = entry.entryId.toLongLong();
    if (entry.effectiveDate)
        out.effectiveDate
            = QDate(int(entry.effectiveDate->year), int(entry.effectiveDate->month), int(entry.effectiveDate->day))
                  .toString(Qt::ISODate);
    out.employeeId = entry.employeeId.value_or(0);
    out.clientId = entry.clientId.value_or(0);
    out.managerId = entry.managerId;
    out.reason = entry.reason;
    // The 'Z' in the pattern is literal text and converts nothing; it is true only because the
    // QDateTime is built in UTC. The quotes around T and Z keep them from being read as format
    // letters.
    if (entry.submitDate)
        out.submitDate = QDateTime::fromMSecsSinceEpoch(qint64(entry.submitDate->toUDate()), Qt::UTC)
                             .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    out.approvalNote = entry.approvalNote;
    out.groupToken = entry.groupToken.toLongLong();
    out.current = entry.isCurrent;
    // Anything neither approved nor left out is treated as pending, so an unknown status shows as
    // still open.
    out.approvalStatus = entry.approvalStatus == older::VXQAvailabilityEntryDTO::approvedStatus
        ? EffectiveDayStatus::approved
        : entry.approvalStatus == older::VXQAvailabilityEntryDTO::leftOutStatus ? EffectiveDayStatus::denied
                                                                                : EffectiveDayStatus::pending;
    out.threshold = entry.threshold;
    out.ranges = entry.ranges;
    return out;
}

// Gives each week day either one active item, when the request changes nothing, or two items: what
// is in force, then what is requested. Without a current entry there is nothing to compare, and
// the comparison object builds the days itself.
std::vector<DayVxqAvailabilityCellViewModel> NTOApprovalsHelper::comparedDays(
    const VxqAvailabilityComparison &comparison, const AvailabilityEntryDTO &pending,
    const std::optional<AvailabilityEntryDTO> &current)
{
    if (!current)
        return comparison.dayModels(pending, std::nullopt);
    using Item = DayVxqAvailabilityCellViewModel::AvailabilityItem;
    using Ranges = std::vector<AvailabilityRangeEntryDTO>;
    // Only a partially available day has times to list; for the other types the item's type says
    // it all and the list stays empty.
    const auto intervals = [&comparison](
                               const AvailabilityEntryDTO &entry, const Ranges &ranges, AvailabilityType type) {
        return type == AvailabilityType::partially ? comparison.getPartiallyTimeIntervals(entry.effectiveDate, ranges)
                                                   : QStringList();
    };
    // Two ranges are equal when both start and end times match; their other fields are ignored,
    // and overlapping ranges count as different.
    const auto sameTimes = [](const AvailabilityRangeEntryDTO &a, const AvailabilityRangeEntryDTO &b) {
        return a.startTime == b.startTime && a.endTime == b.endTime;
    };
    std::vector<DayVxqAvailabilityCellViewModel> out;
    for (const WeekDay day : allCases(WeekDay::mon)) {
        DayVxqAvailabilityCellViewModel model;
        model.title = dayName(day);
        const Ranges requested = comparison.getAvailabilityRanges(pending, day);
        const Ranges inForce = comparison.getAvailabilityRanges(*current, day);
        const AvailabilityType requestedType = VxqAvailabilityComparison::getAvailabilityStatus(requested);
        const AvailabilityType currentType = VxqAvailabilityComparison::getAvailabilityStatus(inForce);
        // Equal types settle the matter only when neither is partial. Two partial days can still
        // differ in their times, so they go on to the range comparison.
        if (requestedType != AvailabilityType::partially && requestedType == currentType) {
            model.items.push_back(
                Item{requestedType, AvailabilityState::active, intervals(pending, requested, requestedType)});
            out.push_back(std::move(model));
            continue;
        }
        // A requested range already in force is not asked for again: only the new ones read as requested.
        Ranges remaining = requested;
        // Turns true once at least one requested range is found in force. Without it, a request
        // with no ranges would leave the remaining list empty and could pass for an unchanged day.
        bool matched = false;
        if (requestedType == AvailabilityType::partially)
            std::erase_if(remaining, [&](const AvailabilityRangeEntryDTO &range) {
                const bool found = std::ranges::any_of(
                    inForce, [&](const AvailabilityRangeEntryDTO &c) { return sameTimes(c, range); });
                matched = matched || found;
                return found;
            });
        // Unchanged only when no range in force is dropped either: a day that loses a range has changed.
        const bool keepsAll = std::ranges::all_of(inForce, [&](const AvailabilityRangeEntryDTO &c) {
            return std::ranges::any_of(requested, [&](const AvailabilityRangeEntryDTO &r) { return sameTimes(c, r); });
        });
        const Item inForceItem{currentType, AvailabilityState::current, intervals(*current, inForce, currentType)};
        // With 9-12 and 14-18 in force, a request for the same two leaves nothing remaining and
        // drops nothing, so the day is active. A request for 9-12 and 19-21 leaves 19-21, so the
        // day shows both ranges in force and 19-21 as requested. A request for 9-12 alone leaves
        // nothing either, but 14-18 is lost, so keepsAll is false and the day shows as changed,
        // with 9-12 as the request.
        if (remaining.empty() && matched && keepsAll) {
            model.items.push_back(Item{currentType, AvailabilityState::active, inForceItem.partiallyTimeIntervals});
        } else {
            model.items.push_back(inForceItem);
            // A day that only drops ranges asks for what it keeps.
            const Ranges &asked = remaining.empty() ? requested : remaining;
            model.items.push_back(
                Item{requestedType, AvailabilityState::request, intervals(pending, asked, requestedType)});
        }
        out.push_back(std::move(model));
    }
    return out;
}

} // namespace kv
