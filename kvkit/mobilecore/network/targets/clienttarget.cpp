#include "mobilecore/network/targets/clienttarget.h"

#include "dto/coding/json.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

ClientTarget ClientTarget::employees(bool active)
{
    ClientTarget t(Case::employees);
    t.m_active = active;
    return t;
}

ClientTarget ClientTarget::jobs(std::optional<std::int64_t> empId)
{
    ClientTarget t(Case::jobs);
    t.m_empId = empId;
    return t;
}

ClientTarget ClientTarget::jobEffectiveDates(QString start, QString end)
{
    ClientTarget t(Case::jobEffectiveDates);
    t.m_start = std::move(start);
    t.m_end = std::move(end);
    return t;
}

ClientTarget ClientTarget::updateBreak(std::shared_ptr<const BreakRuleEmployeeMapping> employeeMapping)
{
    ClientTarget t(Case::updateBreak);
    t.m_mapping = std::move(employeeMapping);
    return t;
}

ClientTarget ClientTarget::setBroadcastMessagesLastSeen(QString date)
{
    ClientTarget t(Case::setBroadcastMessagesLastSeen);
    t.m_start = std::move(date);
    return t;
}

RequestDescription ClientTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    const QString base = QStringLiteral("/kv/rest/client");
    switch (m_case) {
    case Case::employees:
        r.path = base + QStringLiteral("/employees");
        r.query = {{QStringLiteral("active"), boolText(m_active)}};
        break;
    case Case::jobs:
        r.path = base + QStringLiteral("/employee-jobs");
        if (m_empId)
            r.query = {{QStringLiteral("employeeId"), decimal(*m_empId)}};
        break;
    case Case::jobEffectiveDates:
        r.path = base + QStringLiteral("/job-effective-dates");
        r.query = {{QStringLiteral("start"), m_start}, {QStringLiteral("end"), m_end}};
        break;
    case Case::updateBreak:
        r.method = HttpMethod::put;
        r.path = base + QStringLiteral("/break-rule-employee-mapping");
        r.body = RequestBody::json(json::encode(m_mapping));
        break;
    case Case::setBroadcastMessagesLastSeen:
        r.method = HttpMethod::put;
        r.path = base + QStringLiteral("/broadcast-messages/last-seen");
        r.body = RequestBody::raw(m_start.toUtf8());
        break;
    case Case::scheduleConfig:
        r.path = base + QStringLiteral("/schedule-config");
        break;
    case Case::info:
        r.path = base + QStringLiteral("/info");
        break;
    case Case::permissions:
        r.path = base + QStringLiteral("/permissions");
        break;
    case Case::settings:
        r.path = base + QStringLiteral("/settings");
        break;
    case Case::broadcastMessages:
        r.path = base + QStringLiteral("/broadcast-messages");
        break;
    case Case::breakRuleSet:
        r.path = base + QStringLiteral("/break-rule-set");
        break;
    case Case::breakRuleEmployeeMapping:
        r.path = base + QStringLiteral("/break-rule-employee-mapping");
        break;
    case Case::specialPayTemplate:
        r.path = base + QStringLiteral("/special-pay-template");
        break;
    case Case::broadcastMessagesLastSeen:
        r.path = base + QStringLiteral("/broadcast-messages/last-seen");
        break;
    }
    return r;
}

} // namespace kv
