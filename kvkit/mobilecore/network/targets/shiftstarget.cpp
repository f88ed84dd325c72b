/*
 * Describes the requests under "/kv/rest/shifts": listing, editing, breaks, notes, pay, checks and
 * trades. Each factory stores its arguments in a shared set of fields, and several of these, such
 * as m_id and m_otherId, change meaning with the case. request() is the other half of that
 * contract and must read a field in the sense its factory gave it. DTOs stay as objects until
 * request() encodes them, so the JSON is made at that moment and not when the target is built.
 */
#include "mobilecore/network/targets/shiftstarget.h"

#include "dto/coding/json.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasondto.h"
#include "dto/schedule/shiftsbatchupdatedto.h"
#include "dto/schedule/shifttradereasondto.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

namespace {
// Built during static initialisation, so request() must not run from the initialiser of a global
// in another source file, which may come first.
const QString base = QStringLiteral("/kv/rest/shifts");

// The employee is an optional filter here: with id 42 the query holds start, end and
// employeeId=42, and without one the employeeId item is left out rather than sent empty.
QueryItems rangeQuery(const std::optional<std::int64_t> &employeeID, const QString &start, const QString &end)
{
    QueryItems query{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}};
    if (employeeID)
        query.append({QStringLiteral("employeeId"), decimal(*employeeID)});
    return query;
}

// For the listings that always name an employee, so the id is a plain number and comes first.
QueryItems employeeRangeQuery(std::int64_t employeeID, const QString &start, const QString &end)
{
    return {{QStringLiteral("employeeId"), decimal(employeeID)}, {QStringLiteral("start"), start},
        {QStringLiteral("end"), end}};
}
} // namespace

ShiftsTarget ShiftsTarget::possibleSwaps(std::int64_t shiftID)
{
    ShiftsTarget t(Case::possibleSwaps);
    t.m_id = shiftID;
    return t;
}

// Also the common starting point of the three factories below, which need the same fields and only
// replace the case.
ShiftsTarget ShiftsTarget::postedShifts(std::optional<std::int64_t> employeeID, QString startDate, QString endDate)
{
    ShiftsTarget t(Case::postedShifts);
    t.m_employeeId = employeeID;
    t.m_start = std::move(startDate);
    t.m_end = std::move(endDate);
    return t;
}

// The case must be replaced after the call, since postedShifts sets its own.
ShiftsTarget ShiftsTarget::pendingShifts(std::optional<std::int64_t> employeeID, QString startDate, QString endDate)
{
    ShiftsTarget t = postedShifts(employeeID, std::move(startDate), std::move(endDate));
    t.m_case = Case::pendingShifts;
    return t;
}

// The plain id converts to an optional that holds a value, so request() finds an employee here
// even though the field allows none.
ShiftsTarget ShiftsTarget::otherStoresShifts(std::int64_t employeeID, QString startDate, QString endDate)
{
    ShiftsTarget t = postedShifts(employeeID, std::move(startDate), std::move(endDate));
    t.m_case = Case::otherStoresShifts;
    return t;
}

ShiftsTarget ShiftsTarget::possiblePickupsShifts(std::int64_t employeeID, QString startDate, QString endDate)
{
    ShiftsTarget t = postedShifts(employeeID, std::move(startDate), std::move(endDate));
    t.m_case = Case::possiblePickupsShifts;
    return t;
}

// The employee id goes into m_otherId and not m_employeeId, because it is a required part of the
// path and not a filter.
ShiftsTarget ShiftsTarget::batchUpdate(QString date, std::int64_t employeeId, Shifts shifts)
{
    ShiftsTarget t(Case::batchUpdate);
    t.m_date = std::move(date);
    t.m_otherId = employeeId;
    t.m_shifts = std::move(shifts);
    return t;
}

// Fills the same fields as batchUpdate and adds the reason, which the target co-owns through the
// shared pointer.
ShiftsTarget ShiftsTarget::batchUpdateV1(
    QString date, std::int64_t employeeId, Shifts shifts, std::shared_ptr<const ShiftEditReasonDTO> editReason)
{
    ShiftsTarget t = batchUpdate(std::move(date), employeeId, std::move(shifts));
    t.m_case = Case::batchUpdateV1;
    t.m_editReason = std::move(editReason);
    return t;
}

// The date is required and the employee is not; an empty optional asks for the week without an
// employee filter.
ShiftsTarget ShiftsTarget::postedWeek(QString date, std::optional<std::int64_t> employeeId)
{
    ShiftsTarget t(Case::postedWeek);
    t.m_date = std::move(date);
    t.m_employeeId = employeeId;
    return t;
}

// The target shares the shift instead of copying it. A change made through the caller's pointer
// before request() runs therefore shows up in the body.
ShiftsTarget ShiftsTarget::create(std::shared_ptr<ShiftDTO> shift)
{
    ShiftsTarget t(Case::create);
    t.m_shift = std::move(shift);
    return t;
}

// The id argument alone chooses the URL; the id inside the shift object, if it has one, is not
// consulted here.
ShiftsTarget ShiftsTarget::update(std::int64_t shiftId, std::shared_ptr<ShiftDTO> shift)
{
    ShiftsTarget t(Case::update);
    t.m_id = shiftId;
    t.m_shift = std::move(shift);
    return t;
}

ShiftsTarget ShiftsTarget::delete_(std::int64_t shiftId)
{
    ShiftsTarget t(Case::delete_);
    t.m_id = shiftId;
    return t;
}

// Unlike the other dated factories this one accepts no date, and request() then sends no query.
ShiftsTarget ShiftsTarget::shiftBreaks(std::optional<QString> date)
{
    ShiftsTarget t(Case::shiftBreaks);
    t.m_date = std::move(date);
    return t;
}

// Here m_id is the shift that receives the breaks, while in editBreak it is the break itself.
ShiftsTarget ShiftsTarget::createBreak(ShiftBreaks shiftBreaks, std::int64_t shiftId)
{
    ShiftsTarget t(Case::createBreak);
    t.m_breaks = std::move(shiftBreaks);
    t.m_id = shiftId;
    return t;
}

ShiftsTarget ShiftsTarget::editBreak(std::shared_ptr<const ShiftBreakDTO> shiftBreak, std::int64_t shiftBreakId)
{
    ShiftsTarget t(Case::editBreak);
    t.m_break = std::move(shiftBreak);
    t.m_id = shiftBreakId;
    return t;
}

// The ids go to m_ids because several breaks can be deleted in one request; they are sent in the
// body.
ShiftsTarget ShiftsTarget::deleteBreak(std::vector<std::int64_t> shiftBreaks)
{
    ShiftsTarget t(Case::deleteBreak);
    t.m_ids = std::move(shiftBreaks);
    return t;
}

ShiftsTarget ShiftsTarget::weekHoursReport(QString dateInWeek)
{
    ShiftsTarget t(Case::weekHoursReport);
    t.m_date = std::move(dateInWeek);
    return t;
}

ShiftsTarget ShiftsTarget::shiftNotes(QString dateInWeek)
{
    ShiftsTarget t(Case::shiftNotes);
    t.m_date = std::move(dateInWeek);
    return t;
}

// A range instead of one date, kept in m_start and m_end and sent to a path of its own.
ShiftsTarget ShiftsTarget::shiftNotesIn(QString start, QString end)
{
    ShiftsTarget t(Case::shiftNotesIn);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

ShiftsTarget ShiftsTarget::cost(Shifts shifts)
{
    ShiftsTarget t(Case::cost);
    t.m_shifts = std::move(shifts);
    return t;
}

ShiftsTarget ShiftsTarget::predictabilityPay(Shifts shifts)
{
    ShiftsTarget t(Case::predictabilityPay);
    t.m_shifts = std::move(shifts);
    return t;
}

// The employee is required, so it is kept in m_otherId as in batchUpdate.
ShiftsTarget ShiftsTarget::whoElseIsWorking(QString start, QString end, std::int64_t employeeId)
{
    ShiftsTarget t(Case::whoElseIsWorking);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    t.m_otherId = employeeId;
    return t;
}

ShiftsTarget ShiftsTarget::estimatedPay(QString start, QString end)
{
    ShiftsTarget t(Case::estimatedPay);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

ShiftsTarget ShiftsTarget::releaseShift(std::int64_t shiftId, std::shared_ptr<const ShiftTradeReasonDTO> reason)
{
    ShiftsTarget t(Case::releaseShift);
    t.m_id = shiftId;
    t.m_tradeReason = std::move(reason);
    return t;
}

// m_otherId carries the offset here, not an id; request() puts it at the end of the path.
ShiftsTarget ShiftsTarget::releasePartialShift(std::int64_t shiftId, std::int64_t offset, PartialReleaseDTO data)
{
    ShiftsTarget t(Case::releasePartialShift);
    t.m_id = shiftId;
    t.m_otherId = offset;
    t.m_partialRelease = std::move(data);
    return t;
}

ShiftsTarget ShiftsTarget::consentRequired(Shifts shifts)
{
    ShiftsTarget t(Case::consentRequired);
    t.m_shifts = std::move(shifts);
    return t;
}

ShiftsTarget ShiftsTarget::cancelTradeShift(std::int64_t shiftId)
{
    ShiftsTarget t(Case::cancelTradeShift);
    t.m_id = shiftId;
    return t;
}

// The reason is kept as plain text, unlike releaseShift, which takes a reason object.
ShiftsTarget ShiftsTarget::pickupShift(std::int64_t shiftId, QString reason)
{
    ShiftsTarget t(Case::pickupShift);
    t.m_id = shiftId;
    t.m_text = std::move(reason);
    return t;
}

// The order of the shifts matters: the initiator's becomes m_id and names the path, the acceptor's
// becomes m_otherId and goes in the query as swapShiftId.
ShiftsTarget ShiftsTarget::swapShift(std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason)
{
    ShiftsTarget t(Case::swapShift);
    t.m_id = initiatorShiftId;
    t.m_otherId = acceptorShiftId;
    t.m_text = std::move(reason);
    return t;
}

// Takes the id of the trade, not of either shift.
ShiftsTarget ShiftsTarget::acceptSwap(std::int64_t tradeId)
{
    ShiftsTarget t(Case::acceptSwap);
    t.m_id = tradeId;
    return t;
}

ShiftsTarget ShiftsTarget::nonWorking(QString start, QString end)
{
    ShiftsTarget t(Case::nonWorking);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

ShiftsTarget ShiftsTarget::minorRulesViolations(Shifts shifts)
{
    ShiftsTarget t(Case::minorRulesViolations);
    t.m_shifts = std::move(shifts);
    return t;
}

ShiftsTarget ShiftsTarget::reasonCodes()
{
    return ShiftsTarget(Case::reasonCodes);
}

RequestDescription ShiftsTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    // Flattens the optional date for the cases whose factories require one. shiftBreaks reads
    // m_date itself, because it has to tell a missing date from an empty one.
    const QString date = m_date.value_or(QString());
    switch (m_case) {
    case Case::possibleSwaps:
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/possible-swaps");
        break;
    // Posted and pending shifts allow a missing employee, so they use the query that can leave the
    // item out.
    case Case::postedShifts:
        r.path = base + QStringLiteral("/posted");
        r.query = rangeQuery(m_employeeId, m_start, m_end);
        break;
    case Case::pendingShifts:
        r.path = base + QStringLiteral("/pending-shifts");
        r.query = rangeQuery(m_employeeId, m_start, m_end);
        break;
    // The factories for this case and the next always set an employee, so the fallback to 0 only
    // satisfies the optional type.
    case Case::otherStoresShifts:
        r.path = base + QStringLiteral("/posted/other-stores");
        r.query = employeeRangeQuery(m_employeeId.value_or(0), m_start, m_end);
        break;
    case Case::possiblePickupsShifts:
        r.path = base + QStringLiteral("/possible-pickups");
        r.query = employeeRangeQuery(m_employeeId.value_or(0), m_start, m_end);
        break;
    // The path ends in the date and then the employee, so employee 42 gives "/batch-update/", the
    // date and "/42". The body is the encoded shift list alone.
    case Case::batchUpdate:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/batch-update/") + pathSegment(date) + u'/' + decimal(m_otherId);
        r.body = RequestBody::json(json::encode(m_shifts));
        break;
    // The braces give the local batch its own scope; without them the later case labels would jump
    // past its initialisation, which C++ rejects.
    case Case::batchUpdateV1: {
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/v1/batch-update/") + pathSegment(date) + u'/' + decimal(m_otherId);
        // This version sends the shifts and the edit reason together in one object, where
        // batchUpdate sends just the shifts.
        const ShiftsBatchUpdateDTO batch{m_shifts, m_editReason};
        r.body = RequestBody::json(json::encode(batch));
        break;
    }
    case Case::postedWeek:
        r.path = base + QStringLiteral("/week-posted/") + pathSegment(date);
        // With no employee the query is left as it was, so no employeeId item appears.
        if (m_employeeId)
            r.query = {{QStringLiteral("employeeId"), decimal(*m_employeeId)}};
        break;
    case Case::create:
        r.method = HttpMethod::post;
        r.path = base;
        r.body = RequestBody::json(json::encode(m_shift));
        break;
    // The same body as create, but sent with PUT to the path of an existing shift.
    case Case::update:
        r.method = HttpMethod::put;
        r.path = base + u'/' + decimal(m_id);
        r.body = RequestBody::json(json::encode(m_shift));
        break;
    case Case::delete_:
        r.method = HttpMethod::delete_;
        r.path = base + u'/' + decimal(m_id);
        break;
    case Case::shiftBreaks:
        r.path = base + QStringLiteral("/shift-breaks");
        // Tests the optional and not its text, so an empty date that was passed in is still sent.
        if (m_date)
            r.query = {{QStringLiteral("dateInWeek"), *m_date}};
        break;
    // The shift id sits before "/shift-breaks" here, while editBreak puts the break id after it.
    case Case::createBreak:
        r.method = HttpMethod::post;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/shift-breaks");
        r.body = RequestBody::json(json::encode(m_breaks));
        break;
    case Case::editBreak:
        r.method = HttpMethod::put;
        r.path = base + QStringLiteral("/shift-breaks/") + decimal(m_id);
        r.body = RequestBody::json(json::encode(m_break));
        break;
    // The path names no break; the JSON array of ids in the DELETE body says which ones go, for
    // example [4,9].
    case Case::deleteBreak:
        r.method = HttpMethod::delete_;
        r.path = base + QStringLiteral("/shift-breaks");
        r.body = RequestBody::json(json::encode(m_ids));
        break;
    case Case::weekHoursReport:
        r.path = base + QStringLiteral("/week-hours-report");
        r.query = {{QStringLiteral("dateInWeek"), date}};
        break;
    case Case::shiftNotes:
        r.path = base + QStringLiteral("/shift-notes");
        r.query = {{QStringLiteral("dateInWeek"), date}};
        break;
    // The names are startDate and endDate here, not the start and end that the other ranges use.
    case Case::shiftNotesIn:
        r.path = base + QStringLiteral("/shift-notes-by-range");
        r.query = {{QStringLiteral("startDate"), m_start}, {QStringLiteral("endDate"), m_end}};
        break;
    // Cost, predictability pay, consent and minor rules all post the same encoded shift list and
    // differ only in the path.
    case Case::cost:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/cost");
        r.body = RequestBody::json(json::encode(m_shifts));
        break;
    case Case::predictabilityPay:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/predictability-pay/costs");
        r.body = RequestBody::json(json::encode(m_shifts));
        break;
    case Case::whoElseIsWorking:
        r.path = base + QStringLiteral("/who-else-is-working");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end},
            {QStringLiteral("employeeId"), decimal(m_otherId)}};
        break;
    case Case::estimatedPay:
        r.path = base + QStringLiteral("/estimated-pay");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end}};
        break;
    case Case::releaseShift:
        r.method = HttpMethod::post;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/release");
        r.body = RequestBody::json(json::encode(m_tradeReason));
        break;
    // Shift 42 with offset 3 gives "/kv/rest/shifts/42/release/3".
    case Case::releasePartialShift:
        r.method = HttpMethod::post;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/release/") + decimal(m_otherId);
        // The factory always stores the data, so the default object only covers the empty state
        // the field's type allows.
        r.body = RequestBody::json(json::encode(m_partialRelease.value_or(PartialReleaseDTO{})));
        break;
    case Case::consentRequired:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/consent-required");
        r.body = RequestBody::json(json::encode(m_shifts));
        break;
    // Undoes the trade, not the shift: the DELETE goes to "/cancel" below the shift, while delete_
    // addresses the shift's own path.
    case Case::cancelTradeShift:
        r.method = HttpMethod::delete_;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/cancel");
        break;
    // The reason is wrapped as {"reason": text} in the body; swapShift below sends its reason in
    // the query and has no body.
    case Case::pickupShift:
        r.method = HttpMethod::post;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/pickup");
        r.body = RequestBody::json(jsonTextObject(QueryItems{{QStringLiteral("reason"), m_text}}));
        break;
    case Case::swapShift:
        r.method = HttpMethod::post;
        r.path = base + u'/' + decimal(m_id) + QStringLiteral("/swap");
        r.query = {{QStringLiteral("reason"), m_text}, {QStringLiteral("swapShiftId"), decimal(m_otherId)}};
        break;
    // The trade id is sent twice: trade 42 gives "/swap/42/accept" and the bare JSON number 42 as
    // the body.
    case Case::acceptSwap:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/swap/") + decimal(m_id) + QStringLiteral("/accept");
        r.body = RequestBody::json(json::encode(m_id));
        break;
    // Both dates are path segments, start before end, so each goes through pathSegment separately
    // and the slash between them stays a separator.
    case Case::nonWorking:
        r.path = base + QStringLiteral("/non-working/") + pathSegment(m_start) + u'/' + pathSegment(m_end);
        break;
    case Case::minorRulesViolations:
        r.method = HttpMethod::post;
        r.path = base + QStringLiteral("/minor-rules-violations");
        r.body = RequestBody::json(json::encode(m_shifts));
        break;
    // Needs no stored field besides the case.
    case Case::reasonCodes:
        r.path = base + QStringLiteral("/reason-codes");
        break;
    }
    return r;
}

} // namespace kv
