/*
 * Describes the requests under "/kv/rest/employee". A factory records the case together with the
 * one argument that case needs, and request() later turns the two into a path and, for the
 * weekStart cases, a query. Nothing is sent from here: the result is a description built from the
 * stored fields and the caller's headers, so one target can be asked for it repeatedly.
 */
#include "mobilecore/network/targets/employeetarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

EmployeeTarget EmployeeTarget::schedule(std::int64_t employeeID)
{
    EmployeeTarget t(Case::schedule);
    t.m_employeeID = employeeID;
    return t;
}

EmployeeTarget EmployeeTarget::requireRegularSchedule(QString weekStart)
{
    EmployeeTarget t(Case::requireRegularSchedule);
    t.m_weekStart = std::move(weekStart);
    return t;
}

EmployeeTarget EmployeeTarget::requireGFE(QString weekStart)
{
    EmployeeTarget t(Case::requireGFE);
    t.m_weekStart = std::move(weekStart);
    return t;
}

RequestDescription EmployeeTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    const QString base = QStringLiteral("/kv/rest/employee");
    switch (m_case) {
    // The one branch that reads m_employeeID: id 42 gives "/kv/rest/employee/42/schedule".
    case Case::schedule:
        r.path = base + u'/' + decimal(m_employeeID) + QStringLiteral("/schedule");
        break;
    // The week start goes into the query just as the caller wrote it.
    case Case::requireRegularSchedule:
        r.path = base + QStringLiteral("/require-rs");
        r.query = {{QStringLiteral("weekStart"), m_weekStart}};
        break;
    case Case::requireGFE:
        r.path = base + QStringLiteral("/require-gfe");
        r.query = {{QStringLiteral("weekStart"), m_weekStart}};
        break;
    // From here on a fixed path is the whole request, so m_employeeID and m_weekStart keep their
    // defaults.
    case Case::stores:
        r.path = base + QStringLiteral("/stores");
        break;
    case Case::permissions:
        r.path = base + QStringLiteral("/permissions");
        break;
    case Case::mobileModules:
        r.path = base + QStringLiteral("/mobile-modules");
        break;
    case Case::preloadCount:
        r.path = base + QStringLiteral("/preload-count");
        break;
    case Case::voluntaryStandbyList:
        r.path = base + QStringLiteral("/voluntary-standby-list");
        break;
    case Case::hiddenPeers:
        r.path = base + QStringLiteral("/hidden-peers");
        break;
    case Case::scheduleInactivation:
        r.path = base + QStringLiteral("/schedule-inactivation");
        break;
    }
    return r;
}

} // namespace kv
