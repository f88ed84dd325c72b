/*
 * Checks the code of a time-off response as it is built, so an unlisted one throws.
 */
#include "mobilecore/upcoming/kvptorequestintent.h"

namespace kv {

bool KVPTORequestIntentResponse::isValidCode(int code)
{
    return intentcode::isStandard(code) || code == loginRequired || code == notPermitted;
}

KVPTORequestIntentResponse::KVPTORequestIntentResponse(int code, std::optional<UserActivity> userActivity)
    : m_code(code), m_userActivity(std::move(userActivity))
{
    // Codes 6 and 101 pass; 7 and 102 throw.
    intentcode::requireValid(isValidCode(code), code);
}

KVPTORequestIntentHandling::~KVPTORequestIntentHandling() = default;

} // namespace kv
