#include "mobilecore/network/targets/timeofftarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

TimeOffTarget TimeOffTarget::ptoTypes(std::int64_t employeeId)
{
    TimeOffTarget t(Case::ptoTypes);
    t.m_id = employeeId;
    return t;
}

TimeOffTarget TimeOffTarget::ptoBalances(std::int64_t employeeId)
{
    TimeOffTarget t(Case::ptoBalances);
    t.m_id = employeeId;
    return t;
}

TimeOffTarget TimeOffTarget::timeOffsByDateRange(QString startDate, QString endDate)
{
    TimeOffTarget t(Case::timeOffsByDateRange);
    t.m_start = std::move(startDate);
    t.m_end = std::move(endDate);
    return t;
}

TimeOffTarget TimeOffTarget::timeOffsByDayParts(QString startDate, QString endDate)
{
    TimeOffTarget t(Case::timeOffsByDayParts);
    t.m_start = std::move(startDate);
    t.m_end = std::move(endDate);
    return t;
}

TimeOffTarget TimeOffTarget::approvePaidTimeOff(
    std::int64_t id, QString reason, AdjustmentsTimeOffContainer adjustmentTimeOffs)
{
    TimeOffTarget t(Case::approvePaidTimeOff);
    t.m_id = id;
    t.m_reason = std::move(reason);
    t.m_adjustments = std::move(adjustmentTimeOffs);
    return t;
}

TimeOffTarget TimeOffTarget::approveUnpaidTimeOff(std::int64_t id)
{
    TimeOffTarget t(Case::approveUnpaidTimeOff);
    t.m_id = id;
    return t;
}

TimeOffTarget TimeOffTarget::denyPaidTimeOff(std::int64_t id, QString reason)
{
    TimeOffTarget t(Case::denyPaidTimeOff);
    t.m_id = id;
    t.m_reason = std::move(reason);
    return t;
}

TimeOffTarget TimeOffTarget::requestsList()
{
    return TimeOffTarget(Case::requestsList);
}

TimeOffTarget TimeOffTarget::approvalsList()
{
    return TimeOffTarget(Case::approvalsList);
}

RequestDescription TimeOffTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = withJsonContentType(basicHeaders);
    switch (m_case) {
    case Case::ptoTypes:
        r.path = QStringLiteral("/kv/rest/timeoff/types/") + decimal(m_id);
        break;
    case Case::ptoBalances:
        r.path = QStringLiteral("/kv/rest/timeoff/balance/") + decimal(m_id);
        break;
    case Case::timeOffsByDateRange:
        r.path = QStringLiteral("kv/rest/timeoff/range/by-employee");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end}};
        break;
    case Case::timeOffsByDayParts:
        r.path = QStringLiteral("kv/rest/timeoff/dayparts/current-employee");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end}};
        break;
    case Case::approvePaidTimeOff:
        r.method = HttpMethod::put;
        r.path = QStringLiteral("/kv/rest/timeoff/approval/Approved/") + decimal(m_id);
        r.query = {{QStringLiteral("reason"), m_reason}};
        // A record always encodes as an object; values JSON cannot hold throw json::EncodingError.
        r.body = RequestBody::json(json::encode(m_adjustments));
        break;
    case Case::approveUnpaidTimeOff:
        r.method = HttpMethod::put;
        r.path = QStringLiteral("/kv/rest/timeoff/approval/Approved/") + decimal(m_id);
        break;
    case Case::denyPaidTimeOff:
        r.method = HttpMethod::put;
        r.path = QStringLiteral("/kv/rest/timeoff/approval/Denied/") + decimal(m_id);
        r.body = RequestBody::json(jsonTextObject(QueryItems{{QStringLiteral("reason"), m_reason}}));
        break;
    case Case::requestsList:
        r.path = QStringLiteral("/kv/rest/timeoff/requests/list");
        break;
    case Case::approvalsList:
        r.path = QStringLiteral("/kv/rest/timeoff/approvals/list");
        break;
    }
    return r;
}

} // namespace kv
