#include "mobilecore/network/targets/autotradestarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

AutoTradesTarget AutoTradesTarget::create(AutoTradeDTO autoTrade)
{
    AutoTradesTarget t(Case::create);
    t.m_autoTrade = std::move(autoTrade);
    return t;
}

AutoTradesTarget AutoTradesTarget::delete_(std::int64_t id)
{
    AutoTradesTarget t(Case::delete_);
    t.m_id = id;
    return t;
}

AutoTradesTarget AutoTradesTarget::autoTrades()
{
    return AutoTradesTarget(Case::autoTrades);
}

RequestDescription AutoTradesTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    switch (m_case) {
    case Case::create:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/auto-trade");
        if (m_autoTrade)
            r.body = RequestBody::json(json::encode(*m_autoTrade));
        break;
    case Case::delete_:
        r.method = HttpMethod::delete_;
        r.path = QStringLiteral("kv/rest/auto-trade/") + decimal(m_id);
        break;
    case Case::autoTrades:
        r.path = QStringLiteral("kv/rest/auto-trade");
        break;
    }
    return r;
}

} // namespace kv
