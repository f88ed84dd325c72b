/*
 * Describes the PUT that changes the push locale. The factory moves the locale id into the target,
 * and request() wraps it as text in a JSON object with one member.
 */
#include "mobilecore/network/targets/pushlocaletarget.h"

#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

PushLocaleTarget PushLocaleTarget::pushLocale(QString localeId)
{
    return PushLocaleTarget(std::move(localeId));
}

RequestDescription PushLocaleTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.method = HttpMethod::put;
    r.path = QStringLiteral("/kv/rest/new/user/pushLocale");
    r.body = RequestBody::json(targetsupport::jsonTextObject(QueryItems{{QStringLiteral("pushLocaleId"), m_localeId}}));
    r.headers = basicHeaders;
    return r;
}

} // namespace kv
