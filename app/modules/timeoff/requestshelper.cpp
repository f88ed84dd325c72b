/*
 * Works out which kinds of request the user may create, what they are called, and how dates,
 * shifts and hours read or count. The titles are settled once in the constructor, and titleOf and
 * requestTypeFromRequestTitle both use them, so the two directions agree. Permissions and the time
 * zone are asked of m_auth on each call instead. The creation checks form one path:
 * hasPermissionsToCreateRequest gathers the rights, kindsAllowed turns them into kinds, and
 * creatableKinds and kindsToChangeTo filter their lists by the answer.
 */
#include "requestshelper.h"

#include "models/requestslist.h"

#include "dto/account/kvperm.h"
#include "dto/account/replacestringsdto.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/kvdatetime.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The store's own term is shown as it stands; only the fallback goes through localized.
QString requestsHelperTitleOr(const QString &storeTerm, const char *fallback)
{
    return storeTerm.isEmpty() ? localized(fallback) : storeTerm;
}

} // namespace

RequestsHelper::RequestsHelper(std::shared_ptr<AuthorizationProtocol> auth, bool isBorrowed)
    : m_auth(std::move(auth)), m_isBorrowed(isBorrowed)
{
    // Read through m_auth because auth has already been moved from. The terms are taken once, so a
    // later change of the store's wording does not reach this object.
    const ReplaceStringsDTO terms = m_auth->replacingStrings();
    m_unpaidTitle = requestsHelperTitleOr(terms.unpaidTimeOff, "Unpaid Time Off");
    m_requestToWorkTitle = requestsHelperTitleOr(terms.requestToWork, "Request to Work");
    m_requestOffTitle = requestsHelperTitleOr(terms.requestOff, "Request Off");
}

QString RequestsHelper::titleOf(older::RequestKind kind) const
{
    switch (kind) {
    case older::RequestKind::unpaidTimeOff:
        return m_unpaidTitle;
    case older::RequestKind::paidTimeOff:
        return localized("Paid Time Off");
    case older::RequestKind::requestToWork:
        return m_requestToWorkTitle;
    case older::RequestKind::requestOff:
        return m_requestOffTitle;
    }
    // Reached only by a value outside the four kinds, which gets an empty title.
    return {};
}

// The reverse of titleOf, for exact text only. The order decides when two titles are equal: if the
// store calls both work kinds "Shift Request", the answer is requestToWork.
older::RequestKind RequestsHelper::requestTypeFromRequestTitle(const QString &title) const
{
    if (title == m_unpaidTitle)
        return older::RequestKind::unpaidTimeOff;
    if (title == localized("Paid Time Off"))
        return older::RequestKind::paidTimeOff;
    if (title == m_requestToWorkTitle)
        return older::RequestKind::requestToWork;
    return older::RequestKind::requestOff;
}

QString RequestsHelper::stringForRequestType(older::RequestKind kind) const
{
    const bool timeOff = kind == older::RequestKind::unpaidTimeOff || kind == older::RequestKind::paidTimeOff;
    return m_isBorrowed && timeOff ? QString() : titleOf(kind);
}

// The order matters beyond display: a pick from the create menu comes back as an index into this
// list. Being borrowed removes the time-off kinds first, then permissions thin out the rest.
std::vector<older::RequestKind> RequestsHelper::creatableKinds() const
{
    std::vector<older::RequestKind> menu;
    if (!m_isBorrowed)
        menu = {older::RequestKind::unpaidTimeOff, older::RequestKind::paidTimeOff};
    menu.push_back(older::RequestKind::requestToWork);
    menu.push_back(older::RequestKind::requestOff);
    std::erase_if(menu, [this](older::RequestKind k) { return !hasPermissionsToCreateRequest(k); });
    return menu;
}

// A request stays within its pair, work kinds or time-off kinds. The kind passed in is dropped as
// well if the user may not create it, so the result can be empty.
std::vector<older::RequestKind> RequestsHelper::kindsToChangeTo(older::RequestKind kind) const
{
    std::vector<older::RequestKind> family
        = kind == older::RequestKind::requestToWork || kind == older::RequestKind::requestOff
        ? std::vector{older::RequestKind::requestToWork, older::RequestKind::requestOff}
        : std::vector{older::RequestKind::unpaidTimeOff, older::RequestKind::paidTimeOff};
    std::erase_if(family, [this](older::RequestKind k) { return !hasPermissionsToCreateRequest(k); });
    return family;
}

// The tests run from three rights down to one and the first match wins, so their order must stay.
// With storeAndUserPaid and workAndOff but not unpaid, the first three fail and the e2 test gives
// request to work and request off.
std::vector<older::RequestKind> RequestsHelper::kindsAllowed(CreateRights rights)
{
    using K = older::RequestKind;
    const bool c = rights.storeAndUserPaid;
    const bool e5 = rights.unpaid;
    const bool e2 = rights.workAndOff;
    if (c && e5 && e2)
        return {K::unpaidTimeOff, K::paidTimeOff, K::requestToWork, K::requestOff};
    if (c && e5)
        return {K::unpaidTimeOff, K::paidTimeOff, K::requestToWork};
    if (e2 && e5)
        return {K::unpaidTimeOff, K::requestToWork, K::requestOff};
    if (e2)
        return {K::requestToWork, K::requestOff};
    if (e5)
        return {K::unpaidTimeOff, K::requestToWork};
    if (c)
        return {K::unpaidTimeOff, K::paidTimeOff, K::requestToWork};
    return {};
}

bool RequestsHelper::hasPermissionsToCreateRequest(older::RequestKind kind) const
{
    CreateRights rights;
    // Paid time off needs the permission from both the employee and the client; the other two
    // rights depend on the employee alone.
    rights.storeAndUserPaid = m_auth->hasEmployeePermission(KV_PERM::paidTimeOffRequests)
        && m_auth->hasClientPermission(KV_PERM::paidTimeOffRequests);
    rights.unpaid = m_auth->hasEmployeePermission(KV_PERM::unpaidTimeOffRequests);
    rights.workAndOff = m_auth->hasEmployeePermission(KV_PERM::workAndOffRequests);
    const std::vector<older::RequestKind> allowed = kindsAllowed(rights);
    return std::ranges::find(allowed, kind) != allowed.end();
}

// Looks at the employee's permissions only, so it can be true while no kind may be created: with
// just the paid permission and a client without it, kindsAllowed gets three false rights and
// returns nothing.
bool RequestsHelper::hasEditPermitions() const
{
    return m_auth->hasEmployeePermission(KV_PERM::paidTimeOffRequests)
        || m_auth->hasEmployeePermission(KV_PERM::unpaidTimeOffRequests)
        || m_auth->hasEmployeePermission(KV_PERM::workAndOffRequests);
}

bool RequestsHelper::useTimeRanges() const
{
    return m_auth->hasClientPermission(KV_PERM::requestTimeRanges);
}

bool RequestsHelper::requireReason() const
{
    return m_auth->hasClientPermission(KV_PERM::timeOffReasonRequired);
}

// Wider than isFieldEditableForRequest by one state: an approved request passes here and fails
// there.
bool RequestsHelper::isRequestEditable(const std::optional<QString> &status)
{
    return !status || *status == QStringLiteral("Approved") || *status == QStringLiteral("PendingApproval");
}

bool RequestsHelper::isFieldEditableForRequest(const std::optional<QString> &status)
{
    return !status || *status == QStringLiteral("PendingApproval");
}

bool RequestsHelper::doesDateOverrideCutOffDate(Instant date, Instant cutOff) const
{
    // Compares whole days in the store's zone. A cut-off on the 10th is later than a date on the
    // 9th, but not than another hour of the 10th.
    return clientCalendar(storeTimeZoneName()).compare(cutOff, date, CalendarComponent::day) > 0;
}

QString RequestsHelper::stringForShifts(
    const std::vector<std::int64_t> &chosen, const std::vector<older::ClientShiftModel> &meta)
{
    // Only the counts are compared, so the ids in chosen are taken to be distinct shifts of meta.
    if (chosen.size() == meta.size())
        return localized("All Day");
    QStringList names;
    // Names follow the order of chosen, not the store's order, and an id that meta lacks adds
    // nothing.
    for (const std::int64_t id : chosen)
        for (const older::ClientShiftModel &shift : meta)
            if (shift.shiftId == id)
                names << shift.shiftName.value_or(QString());
    return names.join(QStringLiteral(", "));
}

QString RequestsHelper::stringForBlockedDay(
    const older::BlockedRequestSet &day, const std::vector<older::ClientShiftModel> &meta) const
{
    const QString date = day.startDate
        ? dateFormatter(QStringLiteral("EEE, M/d/yy"), storeTimeZoneName()).string(*day.startDate)
        : QString();
    // Unlike stringForShifts, this looks for each store shift in the day instead of comparing
    // counts.
    const bool everyShift = std::ranges::all_of(meta, [&day](const older::ClientShiftModel &shift) {
        return std::ranges::find(day.clientShifts, shift) != day.clientShifts.end();
    });
    if (meta.empty() || everyShift)
        return QStringLiteral("%1 - %2").arg(date, localized("All Day"));
    QStringList names;
    for (const older::ClientShiftModel &shift : day.clientShifts)
        names << shift.shiftName.value_or(QString());
    // Both values go into one arg call, so a shift name that contains "%1" is not filled in by
    // mistake.
    return QStringLiteral("%1 - %2").arg(date, names.join(QStringLiteral(", ")));
}

std::int64_t RequestsHelper::totalSelectedHours(
    const older::UserRequestSet &request, bool allDay, const older::KVRequestTypeInfoDTO &type) const
{
    if (!request.startDate || !request.endDate)
        return 0;
    if (allDay) {
        const Calendar store = clientCalendar(storeTimeZoneName());
        // Cutting both ends to the start of their day makes the difference count calendar days,
        // whatever the times of day.
        const Instant first = store.startOfDay(*request.startDate);
        const Instant last = store.startOfDay(*request.endDate);
        const auto days = std::int64_t(store.difference(first, last, {CalendarComponent::day}).day.value_or(0));
        // Both end days count: the 3rd to the 5th differ by 2, so 3 days at 8 default hours give
        // 24. A type without default hours gives 0.
        return (days + 1) * type.defaultHoursValue.value_or(0);
    }
    // Part hours are dropped: 9:00 to 17:30 is 30600 seconds, 8.5 hours, and counts as 8.
    return std::int64_t(std::floor(request.endDate->secondsSince(*request.startDate) / 3600.0));
}

QString RequestsHelper::storeTimeZoneName() const
{
    return m_auth->clientTimeZoneName();
}

} // namespace kv
