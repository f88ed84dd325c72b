/*
 * Supplies the range test for standard response codes and the throwing check that response
 * constructors apply to their own verdict.
 */
#include "mobilecore/upcoming/kvintentsupport.h"

#include <stdexcept>
#include <string>

namespace kv::intentcode {

bool isStandard(int code)
{
    return code >= unspecified && code <= failureRequiringAppLaunch;
}

void requireValid(bool valid, int code)
{
    if (!valid)
        throw std::invalid_argument("intent response code not in the definition: " + std::to_string(code));
}

} // namespace kv::intentcode
