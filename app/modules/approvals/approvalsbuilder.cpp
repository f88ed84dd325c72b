/*
 * Turns the loaded approvals data into what the approvals screens show: the ordered inbox items,
 * the texts of each row, the details of a time-off request, and the day-by-day adjustments of a
 * paid one. Nearly all the time-off texts rest on one decision, whether a request is a time range
 * or a list of shifts, and on the span computed from it. Dates are written in the client's time
 * zone, except the day labels of shift-based requests, which use the server's zone. The builder
 * keeps its session, zone and formatters in a private part made once, while texts already written
 * are kept only for one build of rows. For the paid editor, `adjustmentDays` gives the starting
 * values and `adjustmentTimeOffs` later turns the manager's choices into the adjustments to send.
 */
#include "approvalsbuilder.h"

#include "dto/account/replacestringsdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "roster/configlookups.h"

#include "dto/account/kvperm.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Display dates carry the calendar year ("yy"): the week-based year would write 12/30/24 as 12/30/25.
const QString approvalsDisplayDate = QStringLiteral("EEE, M/d/yy");
// A request's creation: the 24-hour hour, then the day's marker ("14:05:09 PM").
const QString approvalsCreatedDate = QStringLiteral("MMMM d, yyyy HH:mm:ss a");
// The zone for the day labels of requests that are not time ranges; `adjustmentDays` pairs it with
// the server calendar.
const QString approvalsServerZone = QStringLiteral("America/Chicago");
/** A request set longer than this is shown by its first days only; it cannot be a real request. */
constexpr int approvalsMaxDays = 366;

Instant approvalsStart(const TimeOffApprovalsRequestSetDTO &set)
{
    return Instant::fromMilliseconds(set.startDate);
}

Instant approvalsEnd(const TimeOffApprovalsRequestSetDTO &set)
{
    return Instant::fromMilliseconds(set.endDate);
}

/** A whole decimal number with an optional sign; none otherwise. */
std::optional<long long> approvalsWholeNumber(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // `toLongLong` also clears `ok` when the number does not fit, so an overflowing text gives
    // none, as "8.5" or "abc" does.
    bool ok = false;
    const long long value = text->toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

/** The list, or an empty one, read in place: every row reads the answer's look-up tables. */
template <class T> const std::vector<T> &approvalsListOrEmpty(const std::optional<std::vector<T>> &list)
{
    // Static, because the function returns a reference: a local empty vector would be gone before
    // the caller read it. For the same reason the argument must outlive the use of the result.
    static const std::vector<T> none;
    return list ? *list : none;
}

} // namespace

/** A time-range request's span read once: whole days, and how many, or hours. */
struct ApprovalsBuilder::Span {
    Instant start;
    // Exclusive for an all-day span: 3/4 0:00 to 3/6 0:00 is two days, and the last day shown is
    // 3/5.
    Instant end;
    bool timeRange = false;
    /** At least one day and no hours, minutes or seconds beside them; only for a time range. */
    bool allDayLong = false;
    int days = 0; ///< the whole days of an all-day span
};

// The session and everything derived from it once. The zone is read at construction, so the
// formatters and the calendar keep that zone for the builder's whole life.
struct ApprovalsBuilder::Private {
    Private(std::shared_ptr<AuthorizationProtocol> a, QUrl base)
        : auth(std::move(a))
        , zone(auth->clientTimeZoneName())
        , baseUrl(std::move(base))
        , fromDateFormatter(dateFormatter(u"M/d/yyyy"_s, zone))
        , toDateFormatter(dateFormatter(u"EEE, MMM d"_s, zone))
        , fromTimeFormatter(dateFormatter(u"h:mma"_s, zone))
        , toTimeFormatter(hourMinuteFormatter(zone))
        , timeOffDateFormatter(dateFormatter(approvalsDisplayDate, zone))
        , timeOffDateFormatterServer(dateFormatter(approvalsDisplayDate, approvalsServerZone))
        , timeOffTimeFormatter(hourMinuteFormatter(zone))
        , effectiveDateFormatter(dateClientTz(zone))
        , calendar(clientCalendar(zone))
    {
    }

    std::shared_ptr<AuthorizationProtocol> auth;
    // Must stay after `auth` and before the formatters and the calendar: members are initialised
    // in the order of declaration, and each of these reads the one before it.
    QString zone;
    QUrl baseUrl;
    DateFormatter fromDateFormatter;
    DateFormatter toDateFormatter;
    DateFormatter fromTimeFormatter;
    DateFormatter toTimeFormatter;
    DateFormatter timeOffDateFormatter;
    DateFormatter timeOffDateFormatterServer;
    DateFormatter timeOffTimeFormatter;
    DateFormatter effectiveDateFormatter;
    Calendar calendar;

    // Reads the text with one formatter and writes it with the other; a text that cannot be read
    // gives an empty string, so the row shows a blank instead of failing.
    [[nodiscard]] QString convert(const QString &text, const DateFormatter &from, const DateFormatter &to) const
    {
        const auto date = from.date(text);
        return date ? to.string(*date) : QString();
    }
};

/**
 * The dates and times written for one build of rows: an inbox's rows share a few days and times,
 * and reading or writing one through the store's formatter costs more than the rest of a row.
 */
struct ApprovalsBuilder::Written {
    explicit Written(const Private &p) : d(p) {}

    // A reference, so a `Written` must not outlive the builder; each public call makes its own on
    // the stack.
    const Private &d;
    QHash<QString, QString> tradeDates;
    QHash<QString, QString> tradeTimes;
    QHash<QString, QString> effectiveDates;
    QHash<double, QString> timeOffDates;
    QHash<double, QString> timeOffTimes;

    // The key is the source text alone, not the formats, so each table must be used with one pair
    // of formatters; sharing a table between dates and times would return the wrong text. A text
    // that cannot be read is remembered too, as an empty string.
    static QString once(QHash<QString, QString> &texts, const QString &text, const DateFormatter &from,
        const DateFormatter &to, const Private &d)
    {
        auto found = texts.constFind(text);
        if (found == texts.cend())
            found = texts.insert(text, d.convert(text, from, to));
        return *found;
    }
    static QString once(QHash<double, QString> &texts, Instant instant, const DateFormatter &format)
    {
        // The lookup needs exactly equal seconds, which holds for instants made from the same
        // milliseconds. A near miss only costs another formatting.
        auto found = texts.constFind(instant.secondsSince1970);
        if (found == texts.cend())
            found = texts.insert(instant.secondsSince1970, format.string(instant));
        return *found;
    }
    QString tradeDate(const QString &text) { return once(tradeDates, text, d.fromDateFormatter, d.toDateFormatter, d); }
    QString tradeTime(const QString &text) { return once(tradeTimes, text, d.fromTimeFormatter, d.toTimeFormatter, d); }
    QString effectiveDate(const QString &text)
    {
        return once(effectiveDates, text, d.effectiveDateFormatter, d.timeOffDateFormatter, d);
    }
    QString timeOffDate(Instant instant) { return once(timeOffDates, instant, d.timeOffDateFormatter); }
    QString timeOffTime(Instant instant) { return once(timeOffTimes, instant, d.timeOffTimeFormatter); }
};

ApprovalsBuilder::ApprovalsBuilder(std::shared_ptr<AuthorizationProtocol> auth, QUrl baseUrl)
    : d(std::make_unique<Private>(std::move(auth), std::move(baseUrl)))
{
}

// Defaulted here, where `Private` is a complete type, as the destructor of its owning pointer
// requires.
ApprovalsBuilder::~ApprovalsBuilder() = default;

// The key of the item within its own kind. Two kinds can hold the same number, so use `id()` where
// items of different kinds are mixed.
std::int64_t ApprovalItemType::keyId() const
{
    switch (kind()) {
    case Kind::timeOff:
        return std::get<TimeOffApprovalsRequestSetDTO>(payload).id;
    case Kind::trade:
        return std::get<ApprovalTradeDTO>(payload).tradeId;
    case Kind::image:
        return std::get<ImageApprovalDTO>(payload).imagePrefId;
    case Kind::vxqAvailability:
        return std::get<AvailabilityEntryDTO>(payload).id;
    }
    return 0;
}

QString ApprovalItemType::id() const
{
    // Written in one text: every row of every load asks for its key.
    std::array<char, 32> text{};
    // The buffer fits the longest case exactly: 11 characters for an int, one colon and 20 for a
    // 64-bit number make 32. The results of `to_chars` go unchecked on that ground, so a longer
    // prefix needs a larger array. A kind numbered 1 with key 42 gives "1:42".
    char *end = std::to_chars(text.data(), text.data() + text.size(), int(kind())).ptr;
    *end++ = ':';
    end = std::to_chars(end, text.data() + text.size(), keyId()).ptr;
    return QString::fromLatin1(text.data(), end - text.data());
}

// Builds the inbox in a fixed order of groups: time-off requests still pending, trades, images,
// then availability changes. Only the time-off group is filtered and sorted; the others keep the
// order of the answer.
std::vector<ApprovalItemType> ApprovalsBuilder::approvalItems(const ApprovalsData &data) const
{
    std::vector<ApprovalItemType> items;
    std::vector<TimeOffApprovalsRequestSetDTO> sets;
    for (const auto &set : approvalsListOrEmpty(data.timeOffApprovals.requestSets))
        if (set.isPendingApproval())
            sets.push_back(set);
    // Oldest request first; the stable sort leaves requests with the same time stamp in the
    // answer's order. It works on copies, so the shared data stays as loaded.
    std::ranges::stable_sort(sets, {}, &TimeOffApprovalsRequestSetDTO::timeStamp);
    for (auto &set : sets)
        items.push_back({std::move(set)});
    for (const auto &trade : approvalsListOrEmpty(data.requestsForApproval.trades))
        items.push_back({trade});
    for (const auto &image : approvalsListOrEmpty(data.requestsForApproval.imageApprovals))
        items.push_back({image});
    for (const auto &entry : data.pendingApprovals)
        items.push_back({entry});
    return items;
}

// Decides how the whole request is read. The client must have the permission and the request must
// carry no shift list at all; a list that is present but empty still makes it a shift request.
bool ApprovalsBuilder::isTimeRangeRequest(const TimeOffApprovalsRequestSetDTO &set) const
{
    return d->auth->hasClientPermission(KV_PERM::requestTimeRanges) && !set.clientShifts.has_value();
}

// The name of the request's kind as the client words it. `adjustmentDays` compares this text with
// the kinds it offers, so the paid and unpaid names must come from the same sources in both
// places.
QString ApprovalsBuilder::requestDescription(const TimeOffApprovalsRequestSetDTO &set) const
{
    const ReplaceStringsDTO names = d->auth->replacingStrings();
    switch (set.requestType) {
    case TimeOffRequestType::unpaid:
        return names.unpaidTimeOff;
    case TimeOffRequestType::paid:
        return localized("Paid Time Off");
    case TimeOffRequestType::off:
        return names.requestOff;
    case TimeOffRequestType::toWork:
        return names.requestToWork;
    }
    return QString();
}

QString ApprovalsBuilder::dates(const TimeOffApprovalsRequestSetDTO &set) const
{
    Written written(*d);
    return dates(span(set), written);
}

// Measures a time range in the client's calendar. From 3/4 0:00 to 3/6 0:00 the difference is 2
// days and nothing beside, so it is all-day with `days` 2; ending at 3/6 8:00 leaves 8 hours and
// makes it an hour range. A shift request returns early with `allDayLong` false and `days` 0.
ApprovalsBuilder::Span ApprovalsBuilder::span(const TimeOffApprovalsRequestSetDTO &set) const
{
    Span span{approvalsStart(set), approvalsEnd(set), isTimeRangeRequest(set)};
    if (!span.timeRange)
        return span;
    // Days come first in the difference: its day count is the days between, as the day alone gives.
    const DateComponents diff = d->calendar.difference(span.start, span.end,
        {CalendarComponent::day, CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second});
    span.allDayLong = diff.day && diff.hour && diff.minute && diff.second && *diff.day > 0 && *diff.hour == 0
        && *diff.minute == 0 && *diff.second == 0;
    span.days = span.allDayLong ? *diff.day : 0;
    return span;
}

QString ApprovalsBuilder::dates(const Span &span, Written &written) const
{
    if (span.allDayLong) {
        if (span.days == 1)
            return written.timeOffDate(span.start);
        // The end is the start of the day after, so one day is taken off: 3/4 to 3/6 is written
        // "Mon, 3/4/24 - Tue, 3/5/24". If the calendar cannot step back, the end itself is shown.
        const Instant shownEnd = d->calendar.adding(CalendarComponent::day, -1, span.end).value_or(span.end);
        return written.timeOffDate(span.start) + u" - "_s + written.timeOffDate(shownEnd);
    }
    const QString s = written.timeOffDate(span.start);
    const QString e = written.timeOffDate(span.end);
    // Compares the written texts, so two times on the same day collapse into a single date.
    return s == e ? s : s + u" - "_s + e;
}

QString ApprovalsBuilder::dayParts(const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const
{
    Written written(*d);
    return dayParts(set, span(set), data, written);
}

// Gives "All Day", the hours of a time range, or the names of the chosen shifts.
// `shiftsAndDayPartsInfo` recognises the first by its text, so both must use the same localized
// string.
QString ApprovalsBuilder::dayParts(
    const TimeOffApprovalsRequestSetDTO &set, const Span &span, const ApprovalsData &data, Written &written) const
{
    if (span.timeRange) {
        if (span.allDayLong)
            return localized("All Day");
        const QString from = written.timeOffTime(span.start);
        const QString to = written.timeOffTime(span.end);
        if (d->calendar.isSameDay(span.start, span.end))
            return u"@"_s + from + u" - "_s + to;
        // Across midnight the second "@" stands where the end date begins in the line of dates above it
        // ("Mon, 3/4/24 - Tue, 3/5/24"): the start date and " - " wide, less the start time.
        const qsizetype gap = std::max<qsizetype>(1, written.timeOffDate(span.start).size() + 2 - from.size());
        // With "Mon, 3/4/24" (11 characters) and a start time of 7, the gap is 11 + 2 - 7 = 6. The
        // second "@" then follows 1 + 7 + 6 = 14 characters, just as the end date follows 11 + 3.
        // The minimum of 1 keeps the times apart when the start time is long.
        return u"@"_s + from + QString(gap, u' ') + u"@"_s + to;
    }
    const auto &ids = approvalsListOrEmpty(set.clientShifts);
    const auto &shifts = approvalsListOrEmpty(data.timeOffApprovals.shifts);
    // Compares counts, not ids: 3 ids against 3 shifts read as the whole day, 2 against 3 list the
    // names. When both lists are absent or empty, 0 equals 0 and the text is also "All Day".
    if (ids.size() == shifts.size())
        return localized("All Day");
    QStringList names;
    // Walks the answer's shifts rather than the request's ids, so the names appear in the answer's
    // order and an id without a shift is dropped.
    for (const auto &shift : shifts)
        if (std::ranges::find(ids, shift.id) != ids.end())
            names << shift.name;
    return names.join(u", "_s);
}

// An assessment takes precedence over the no-consent list. An entry without a value counts as no
// assessment and falls through to that list; an employee found in neither stays undefined, as does
// id 0.
ApprovalTradeWellness ApprovalsBuilder::wellness(std::int64_t employeeId, const ApprovalsData &data) const
{
    if (employeeId == 0)
        return ApprovalTradeWellness::undefined;
    const auto found = data.wellnessAssessment.find(QString::number(employeeId));
    if (found != data.wellnessAssessment.end() && found->second)
        return found->second->assessmentStatus == WellnessAssessmentStatus::red ? ApprovalTradeWellness::notSafe
                                                                                : ApprovalTradeWellness::safe;
    if (data.wellnessSurveyNoConsentGiven
        && std::ranges::find(*data.wellnessSurveyNoConsentGiven, employeeId)
            != data.wellnessSurveyNoConsentGiven->end())
        return ApprovalTradeWellness::noConsent;
    return ApprovalTradeWellness::undefined;
}

ApprovalInboxTexts ApprovalsBuilder::rowTexts(const ApprovalItemType &item, const ApprovalsData &data) const
{
    Written written(*d);
    return rowTexts(item, data, written);
}

std::vector<ApprovalInboxTexts> ApprovalsBuilder::rowTexts(
    const std::vector<ApprovalItemType> &items, const ApprovalsData &data) const
{
    // Shared by all the rows, so a date or time that recurs in the inbox is formatted once;
    // calling the single-row version in a loop would start with empty tables each time.
    Written written(*d);
    std::vector<ApprovalInboxTexts> rows;
    rows.reserve(items.size());
    for (const ApprovalItemType &item : items)
        rows.push_back(rowTexts(item, data, written));
    return rows;
}

// Fills the fields that the item's kind uses and leaves the others at their defaults. The
// `std::get` in each case relies on `kind()` matching the payload held.
ApprovalInboxTexts ApprovalsBuilder::rowTexts(
    const ApprovalItemType &item, const ApprovalsData &data, Written &written) const
{
    ApprovalInboxTexts row;
    row.kind = item.kind();
    switch (item.kind()) {
    case ApprovalItemType::Kind::timeOff: {
        const auto &set = std::get<TimeOffApprovalsRequestSetDTO>(item.payload);
        row.icon = set.requestType == TimeOffRequestType::toWork ? u"ios7-icon-request-work-gray"_s
                                                                 : u"ios7-icon-request-off-gray"_s;
        row.caption = requestDescription(set);
        const auto &types = approvalsListOrEmpty(data.timeOffApprovals.timeOffTypeInfo);
        if (set.timeoffTypeId) {
            const auto type = std::ranges::find(types, *set.timeoffTypeId, &TimeOffTypeInfoDTO::id);
            // A type id that is missing from the list leaves the caption with the kind alone.
            if (type != types.end())
                row.caption += u" - "_s + type->name;
        }
        const auto &employees = approvalsListOrEmpty(data.timeOffApprovals.employees);
        const auto employee = std::ranges::find(employees, set.employeeId, &TimeOffApprovalsEmployeeDTO::id);
        // An unknown employee leaves the name blank here, while `timeOffApprovalInfoModel` writes
        // "No Name".
        row.person = employee != employees.end() ? employee->name : QString();
        // Computed once and passed to both texts, so the calendar difference is not repeated and
        // the two lines agree on whether the request is all-day.
        const Span shown = span(set);
        row.values = {dates(shown, written), dayParts(set, shown, data, written)};
        break;
    }
    case ApprovalItemType::Kind::trade: {
        const auto &trade = std::get<ApprovalTradeDTO>(item.payload);
        const bool swap = trade.type == ApprovalTradeType::swap;
        row.icon = swap ? u"ios7-icon-swap-gray"_s : u"ios7-icon-release-gray"_s;
        row.caption = swap ? localized("Swap Initiated by:") : localized("Released by:");
        row.person = trade.releasedBy;
        if (trade.releaserSkill)
            row.person += u" ("_s + *trade.releaserSkill + u")"_s;
        row.wellness = wellness(trade.releasedById, data);
        const QString date = written.tradeDate(trade.shiftDate);
        const QString from = written.tradeTime(trade.shiftTime);
        const QString to = trade.shiftEndTime ? written.tradeTime(*trade.shiftEndTime) : QString();
        row.values = {date, QStringList{from, to, trade.dayPartName.value_or(QString())}.join(u" - "_s)};
        row.secondary = QStringList{trade.shiftSchedule.value_or(QString()), trade.shiftJob.value_or(QString()),
            trade.shiftLocation.value_or(localized("None"))}
                            .join(u" | "_s);
        // A release whose answer leaves the list out counts its one pick-up; an empty list counts none.
        if (!swap)
            row.pickupsCount = trade.pickups ? int(trade.pickups->size()) : 1;
        break;
    }
    case ApprovalItemType::Kind::image: {
        const auto &image = std::get<ImageApprovalDTO>(item.payload);
        row.caption = localized("Image Approval");
        row.person = image.firstName + u" "_s + image.lastName;
        const QUrl url(d->baseUrl.toString() + u"/kv"_s + image.path);
        // The base is checked separately because "/kv" and a path alone would still parse as a
        // valid relative URL.
        row.imageUrl = url.isValid() && !d->baseUrl.isEmpty() ? url : QUrl();
        break;
    }
    case ApprovalItemType::Kind::vxqAvailability: {
        const auto &entry = std::get<AvailabilityEntryDTO>(item.payload);
        row.icon = u"ios7-icon-availability-gray"_s;
        row.caption = localized("Change Availability:");
        const EmployeeDTOPtr employee = employeeById(data.employees, entry.employeeId);
        row.person = employee ? employee->displayFullName : localized("No Name");
        row.values = {written.effectiveDate(entry.effectiveDate)};
        break;
    }
    }
    return row;
}

// Returns the shift names first and the hours second, with at most one of them set. Both are none
// for a request of the whole day.
std::pair<std::optional<QString>, std::optional<QString>> ApprovalsBuilder::shiftsAndDayPartsInfo(
    const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const
{
    const QString s = dayParts(set, data);
    if (s == localized("All Day"))
        return {std::nullopt, std::nullopt};
    if (isTimeRangeRequest(set))
        return {std::nullopt, s};
    return {s, std::nullopt};
}

// In the client's zone, with a formatter made for the call, unlike those kept in `Private`.
QString ApprovalsBuilder::createdDate(const TimeOffApprovalsRequestSetDTO &set) const
{
    return dateFormatter(approvalsCreatedDate, d->zone).string(Instant::fromMilliseconds(set.timeStamp));
}

TimeOffInfoModel ApprovalsBuilder::timeOffApprovalInfoModel(
    const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const
{
    TimeOffInfoModel info;
    info.id = set.id;
    const auto &employees = approvalsListOrEmpty(data.timeOffApprovals.employees);
    const auto employee = std::ranges::find(employees, set.employeeId, &TimeOffApprovalsEmployeeDTO::id);
    info.fullName = employee != employees.end() ? employee->name : localized("No Name");
    // Taken from the inbox row, so the details and the list word the request alike.
    info.requestTypeDescription = rowTexts(ApprovalItemType{set}, data).caption;
    // Only these three statuses are passed on; any other leaves `info.status` at its default.
    if (set.currentStatus
        && (*set.currentStatus == u"Approved"_s || *set.currentStatus == u"PendingApproval"_s
            || *set.currentStatus == u"Denied"_s))
        info.status = *set.currentStatus;
    const auto [shifts, parts] = shiftsAndDayPartsInfo(set, data);
    info.shiftsInfo = shifts;
    info.dayParts = parts;
    info.requestedDate = dates(set);
    info.createdDate = createdDate(set);
    info.comments = set.reason;
    info.requestType = set.requestType;
    return info;
}

// Finds the other requests whose time crosses this one, whatever their status or employee. It
// compares raw milliseconds, not calendar days. A request whose end lies before its start overlaps
// nothing, on either side.
std::vector<TimeOffInfoModel> ApprovalsBuilder::overlappingRequests(
    const TimeOffApprovalsRequestSetDTO &set, const ApprovalsData &data) const
{
    const double aStart = set.startDate;
    const double aEnd = set.endDate;
    std::vector<TimeOffApprovalsRequestSetDTO> kept;
    if (aEnd < aStart)
        return {};
    for (const auto &other : approvalsListOrEmpty(data.timeOffApprovals.requestSets)) {
        if (other.id == set.id || other.endDate < other.startDate)
            continue;
        const double bStart = other.startDate;
        const double bEnd = other.endDate;
        // Intervals that only touch do not overlap.
        const bool overlaps = (aStart < bStart && aEnd > bStart) || (aStart >= bStart && aEnd <= bEnd)
            || (aStart < bEnd && aEnd > bEnd);
        // The three clauses are: this request starts earlier and runs past the other's start, lies
        // within it with equal bounds allowed, or starts before its end and runs past that. Spans
        // 1 to 5 and 5 to 8 fail all three; 1 to 5 and 4 to 8 meet the first.
        if (overlaps)
            kept.push_back(other);
    }
    // Earliest start first, then the earlier end; full ties keep the answer's order.
    std::ranges::stable_sort(kept, [](const auto &a, const auto &b) {
        return a.startDate != b.startDate ? a.startDate < b.startDate : a.endDate < b.endDate;
    });
    std::vector<TimeOffInfoModel> models;
    for (const auto &other : kept)
        models.push_back(timeOffApprovalInfoModel(other, data));
    return models;
}

// Makes one seed for each calendar day of the request, with the choices offered and the values
// each day starts on. The hours come from the type's default, reduced day by day when the balance
// limits them.
std::vector<AdjustmentDaySeed> ApprovalsBuilder::adjustmentDays(const TimeOffApprovalsRequestSetDTO &set,
    const ApprovalsData &data, const std::vector<PTOBalancePtr> &ptoBalances,
    const std::vector<PTOTypeDTOPtr> &ptoTypes) const
{
    const Instant start = approvalsStart(set);
    const Instant end = approvalsEnd(set);
    const bool timeRange = isTimeRangeRequest(set);
    Instant last = end;
    // An all-day end is the start of the day after, so without this step the editor would list one
    // day too many. If the step fails, only the start day is listed.
    if (span(set).allDayLong)
        last = d->calendar.adding(CalendarComponent::day, -1, end).value_or(start);
    // The calendar and the label formatter below must make the same choice: stepping days in one
    // zone and writing them in another could label a day as its neighbour.
    const Calendar calendar = timeRange ? d->calendar : serverCalendar();
    std::vector<Instant> days{start};
    // Up to the calendar day of the last day; an end before the start gives the start day alone.
    if (calendar.compare(start, last, CalendarComponent::day) < 0) {
        Instant day = start;
        // Stops at the last calendar day, at the cap, or when no next day can be computed. Days
        // are compared, not instants: from 3/4 9:00 to 3/6 8:00 the steps give 3/4, 3/5 and 3/6,
        // although 3/6 9:00 lies after the end.
        while (int(days.size()) < approvalsMaxDays) {
            const auto next = calendar.adding(CalendarComponent::day, 1, day);
            if (!next)
                break;
            day = *next;
            days.push_back(day);
            if (calendar.compare(day, last, CalendarComponent::day) >= 0)
                break;
        }
    }
    const DateFormatter &label = timeRange ? d->timeOffDateFormatter : d->timeOffDateFormatterServer;

    const QStringList requestTypes{localized("Paid Time Off"), d->auth->replacingStrings().unpaidTimeOff};
    // A request whose kind is neither paid nor unpaid time off has no default, so its days start
    // without a kind.
    const QString ownKind = requestDescription(set);
    const std::optional<QString> defaultRequestType
        = requestTypes.contains(ownKind) ? std::optional<QString>(ownKind) : std::nullopt;
    QStringList reasons;
    std::optional<QString> defaultReason;
    for (const auto &info : approvalsListOrEmpty(data.timeOffApprovals.timeOffTypeInfo)) {
        reasons << info.name;
        // The first entry with the request's type id wins; without a match the day has no default
        // reason.
        if (!defaultReason && set.timeoffTypeId && info.id == *set.timeoffTypeId)
            defaultReason = info.name;
    }

    PTOTypeDTOPtr type;
    if (set.timeoffTypeId) {
        const auto found
            = std::ranges::find_if(ptoTypes, [&](const auto &t) { return t && t->id == *set.timeoffTypeId; });
        if (found != ptoTypes.end())
            type = *found;
    }
    // An unknown type starts each day at 0 hours.
    const long long base = type ? type->defaultHoursValue : 0;
    // The limit applies only when some balances were given and the type forbids going below zero.
    // With no balances at all, the default hours stand.
    const bool capped = type && !ptoBalances.empty() && !type->allowNegativeBalance;
    long long available = 0;
    if (capped) {
        const auto balance = std::ranges::find_if(
            ptoBalances, [&](const auto &b) { return b && b->registerTypeDescription == type->name; });
        // A cast from a double outside the integer's range is undefined, hence the check for
        // finite values and the clamp. The cast drops the fraction, so 20.5 hours count as 20. If
        // no balance carries the type's name, `available` stays 0 and each day starts at 0.
        if (balance != ptoBalances.end() && std::isfinite((*balance)->availableHours))
            available = static_cast<long long>(std::clamp((*balance)->availableHours, -1e12, 1e12));
    }
    long long running = 0;
    std::vector<AdjustmentDaySeed> seeds;
    for (std::size_t i = 0; i < days.size(); ++i) {
        long long hours = base;
        if (capped) {
            const long long remaining = available - running;
            hours = remaining >= base ? base : std::max<long long>(remaining, 0);
            // Adds the full default even when the day got less, so the days after a short one get
            // 0. With 20 hours available and a default of 8, the days start at 8, 8, 4 and 0: what
            // remains is 20, 12, 4, then -4, which the maximum raises to 0.
            running += base;
        }
        // The index becomes the day's id, so ids run from 0 in date order.
        seeds.push_back({int(i), days[i], label.string(days[i]), requestTypes, defaultRequestType, reasons,
            defaultReason, QString::number(hours)});
    }
    return seeds;
}

// The work week that holds the request's start, even when the request runs into the next one. None
// if the session cannot give either end.
std::optional<QString> ApprovalsBuilder::adjustmentTimeOffWeekDatesStr(const TimeOffApprovalsRequestSetDTO &set) const
{
    const auto weekStart = d->auth->workWeekStart(approvalsStart(set));
    if (!weekStart)
        return std::nullopt;
    const auto weekEnd = d->auth->workWeekEndExcludingLastDay(weekStart);
    if (!weekEnd)
        return std::nullopt;
    const DateFormatter fmt = dateFormatter(d->zone);
    return fmt.string(*weekStart) + u" - "_s + fmt.string(*weekEnd);
}

// Books one adjustment for each day still on its default kind with hours above zero. Days moved to
// the other kind, and days with "0", no hours or an unreadable number, are skipped, so the
// container can come back empty.
AdjustmentsTimeOffContainer ApprovalsBuilder::adjustmentTimeOffs(const TimeOffApprovalsRequestSetDTO &set,
    const std::vector<AdjustmentDayChoice> &days, std::int64_t ptoTypeId, const QString &reason, std::int64_t jobId,
    Instant now) const
{
    AdjustmentsTimeOffContainer container;
    for (const auto &day : days) {
        // Both sides are compared as they stand, so a day with neither a default nor a chosen kind
        // counts as unchanged.
        if (day.selectedRequestType != day.defaultRequestType)
            continue;
        const auto hours = approvalsWholeNumber(day.selectedHours);
        if (!hours || *hours <= 0)
            continue;
        AdjustmentTimeOffDTO adjustment;
        adjustment.clientId = d->auth->clientId();
        adjustment.empId = set.employeeId;
        adjustment.requestSetId = set.id;
        adjustment.timeoffTypeId = ptoTypeId;
        adjustment.hours = *hours;
        adjustment.endDate = set.endDate;
        adjustment.reason = reason;
        adjustment.creatorId = d->auth->userId();
        // The day being booked; `startDate` and `endDate` carry the span of the whole request and
        // are the same on each adjustment.
        adjustment.adjustmentDate = day.date.toUDate();
        adjustment.startDate = set.startDate;
        adjustment.jobId = jobId;
        // Taken from the caller, so all adjustments of one approval carry the same creation time.
        adjustment.creationDate = now.toUDate();
        container.newAdjustments.push_back(std::move(adjustment));
    }
    return container;
}

} // namespace kv
