#include "mobilecore/network/targets/daynotestarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

DayNotesTarget DayNotesTarget::dayNotes(std::int64_t clientId, QString startDate, QString endDate)
{
    DayNotesTarget t;
    t.m_clientId = clientId;
    t.m_startDate = std::move(startDate);
    t.m_endDate = std::move(endDate);
    return t;
}

RequestDescription DayNotesTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    r.path = QStringLiteral("/kv/rest/new/dayNotes/") + targetsupport::decimal(m_clientId) + QLatin1Char('/');
    r.query = {{QStringLiteral("startDate"), m_startDate}, {QStringLiteral("endDate"), m_endDate}};
    return r;
}

} // namespace kv
