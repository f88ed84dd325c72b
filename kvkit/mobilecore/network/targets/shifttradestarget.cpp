#include "mobilecore/network/targets/shifttradestarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

namespace {
// The approval body: "employeeId" then "reason".
QByteArray tradeBodyParams(std::int64_t employeeId, const QString &reason)
{
    json::Writer w;
    w.beginObject();
    w.key("employeeId");
    w.integer(employeeId);
    w.key("reason");
    w.string(reason);
    w.endObject();
    return w.take();
}
} // namespace

ShiftTradesTarget ShiftTradesTarget::approve(std::int64_t tradeId, std::int64_t employeeId, QString reason)
{
    ShiftTradesTarget t(Case::approve);
    t.m_id = tradeId;
    t.m_employeeId = employeeId;
    t.m_reason = std::move(reason);
    return t;
}

ShiftTradesTarget ShiftTradesTarget::deny(std::int64_t tradeId, std::int64_t employeeId, QString reason)
{
    ShiftTradesTarget t = approve(tradeId, employeeId, std::move(reason));
    t.m_case = Case::deny;
    return t;
}

ShiftTradesTarget ShiftTradesTarget::releasePossibleEmployees(std::int64_t shiftId)
{
    ShiftTradesTarget t(Case::releasePossibleEmployees);
    t.m_id = shiftId;
    return t;
}

ShiftTradesTarget ShiftTradesTarget::sources()
{
    return ShiftTradesTarget(Case::sources);
}

ShiftTradesTarget ShiftTradesTarget::targets()
{
    return ShiftTradesTarget(Case::targets);
}

ShiftTradesTarget ShiftTradesTarget::shifts()
{
    return ShiftTradesTarget(Case::shifts);
}

RequestDescription ShiftTradesTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    case Case::approve:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/new/trades/") + decimal(m_id) + QStringLiteral("/approve");
        r.body = RequestBody::json(tradeBodyParams(m_employeeId, m_reason));
        break;
    case Case::deny:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("/kv/rest/new/trades/") + decimal(m_id) + QStringLiteral("/deny");
        r.body = RequestBody::json(tradeBodyParams(m_employeeId, m_reason));
        break;
    case Case::releasePossibleEmployees:
        r.path = QStringLiteral("/kv/rest/trade/release/possible-employees");
        r.query = {{QStringLiteral("shiftId"), decimal(m_id)}};
        break;
    case Case::sources:
        r.path = QStringLiteral("/kv/rest/trades/sources");
        break;
    case Case::targets:
        r.path = QStringLiteral("/kv/rest/trades/targets");
        break;
    case Case::shifts:
        r.path = QStringLiteral("/kv/rest/trades/shifts");
        break;
    }
    return r;
}

} // namespace kv
