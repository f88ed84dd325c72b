/*
 * Describes the request for the current day's consents from a fixed path and the caller's headers.
 */
#include "mobilecore/network/targets/preconsenttarget.h"

namespace kv {

RequestDescription PreConsentTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = basicHeaders;
    r.path = QStringLiteral("kv/rest/new/preConsent/current-day-consents");
    return r;
}

} // namespace kv
