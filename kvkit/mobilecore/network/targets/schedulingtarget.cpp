/*
 * Describes the requests that read the posting status of schedules and those that post them. The
 * factories keep the dates as text and request() places them by case: a single date becomes the
 * last path segment, a range becomes a query. Only post carries a body.
 */
#include "mobilecore/network/targets/schedulingtarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

SchedulingTarget SchedulingTarget::schedulesStatus(QString date)
{
    SchedulingTarget t(Case::schedulesStatus);
    t.m_date = std::move(date);
    return t;
}

// The range start shares m_date with the single-date cases, so request() must send it as "start"
// here.
SchedulingTarget SchedulingTarget::weekScheduleStatus(QString startDate, QString endDate)
{
    SchedulingTarget t(Case::weekScheduleStatus);
    t.m_date = std::move(startDate);
    t.m_endDate = std::move(endDate);
    return t;
}

SchedulingTarget SchedulingTarget::post(std::vector<std::int64_t> schedules, QString date)
{
    SchedulingTarget t(Case::post);
    t.m_schedules = std::move(schedules);
    t.m_date = std::move(date);
    return t;
}

SchedulingTarget SchedulingTarget::repostSchedules(QString date)
{
    SchedulingTarget t(Case::repostSchedules);
    t.m_date = std::move(date);
    return t;
}

RequestDescription SchedulingTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    // Shares its path stem with the range case below; the trailing date segment is what tells the
    // two apart.
    case Case::schedulesStatus:
        r.path = QStringLiteral("/kv/rest/scheduling/week-schedules-status/") + pathSegment(m_date);
        break;
    case Case::weekScheduleStatus:
        r.path = QStringLiteral("/kv/rest/scheduling/week-schedules-status");
        r.query = {{QStringLiteral("start"), m_date}, {QStringLiteral("end"), m_endDate}};
        break;
    // The date goes in the path and the schedule ids in the body as a JSON array, for example
    // [3,8].
    case Case::post:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/scheduling/post-schedules/") + pathSegment(m_date);
        r.body = RequestBody::json(json::encode(m_schedules));
        break;
    // Only the date is sent, so there is no body.
    case Case::repostSchedules:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/scheduling/repost-schedules/") + pathSegment(m_date);
        break;
    }
    return r;
}

} // namespace kv
