#include "mobilecore/network/targets/voluntarystandbytarget.h"

#include "dto/schedule/voluntarystandbylistdto.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

VoluntaryStandByTarget VoluntaryStandByTarget::update(std::shared_ptr<const VoluntaryStandbyListDTO> value)
{
    VoluntaryStandByTarget t(Case::update);
    t.m_value = std::move(value);
    return t;
}

VoluntaryStandByTarget VoluntaryStandByTarget::value()
{
    return VoluntaryStandByTarget(Case::value);
}

RequestDescription VoluntaryStandByTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = withJsonContentType(basicHeaders);
    r.path = QStringLiteral("/kv/rest/voluntary-standby-list");
    if (m_case == Case::update) {
        r.method = HttpMethod::post;
        r.body = RequestBody::json(json::encode(m_value));
    }
    return r;
}

} // namespace kv
