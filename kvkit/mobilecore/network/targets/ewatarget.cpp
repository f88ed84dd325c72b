/*
 * Describes the banner request from a fixed path and the caller's headers.
 */
#include "mobilecore/network/targets/ewatarget.h"

namespace kv {

RequestDescription EWATarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    r.path = QStringLiteral("/kv/rest/ewa/banner-info");
    return r;
}

} // namespace kv
