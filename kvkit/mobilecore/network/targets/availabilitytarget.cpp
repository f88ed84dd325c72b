#include "mobilecore/network/targets/availabilitytarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

AvailabilityTarget AvailabilityTarget::availabilityCalendar(std::optional<QString> start, std::optional<QString> end)
{
    AvailabilityTarget t(Case::availabilityCalendar);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

AvailabilityTarget AvailabilityTarget::pendingApprovals(QString managerId)
{
    AvailabilityTarget t(Case::pendingApprovals);
    t.m_text = std::move(managerId);
    return t;
}

AvailabilityTarget AvailabilityTarget::availabilityCalendarForEmployee(QString employeeId)
{
    AvailabilityTarget t(Case::availabilityCalendarForEmployee);
    t.m_text = std::move(employeeId);
    return t;
}

AvailabilityTarget AvailabilityTarget::availabilityApprove(std::int64_t availabilityId)
{
    AvailabilityTarget t(Case::availabilityApprove);
    t.m_id = availabilityId;
    return t;
}

AvailabilityTarget AvailabilityTarget::availabilityDeny(std::int64_t availabilityId, QString reason)
{
    AvailabilityTarget t(Case::availabilityDeny);
    t.m_id = availabilityId;
    t.m_text = std::move(reason);
    return t;
}

RequestDescription AvailabilityTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    const QString calendar = QStringLiteral("/kv/rest/availability-calendar/");
    switch (m_case) {
    case Case::availabilityCalendar:
        r.path = calendar;
        if (m_start && m_end)
            r.query = {{QStringLiteral("start"), *m_start}, {QStringLiteral("end"), *m_end}};
        break;
    case Case::pendingApprovals:
        r.path = QStringLiteral("kv/rest/availability-calendar/pending");
        r.query = {{QStringLiteral("managerId"), m_text}};
        break;
    case Case::availabilityCalendarForEmployee:
        r.path = calendar;
        r.query = {{QStringLiteral("employeeId"), m_text}};
        break;
    case Case::availabilityApprove:
        r.method = HttpMethod::post;
        r.path = calendar + decimal(m_id) + QStringLiteral("/approve");
        break;
    case Case::availabilityDeny:
        r.method = HttpMethod::post;
        r.path = calendar + decimal(m_id) + QStringLiteral("/deny");
        r.body = RequestBody::json(json::encode(m_text));
        break;
    }
    return r;
}

} // namespace kv
