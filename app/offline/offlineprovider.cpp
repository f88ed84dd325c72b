/*
 * Builds the request logger, turning its verbose option on only when NDEBUG is undefined.
 */
#include "offline/offlineprovider.h"

namespace kv {

std::shared_ptr<RequestPlugin> offlineRequestLogger()
{
    NetworkLoggerPlugin::Options options;
#ifndef NDEBUG
    options.verbose = true;
#endif
    return std::make_shared<NetworkLoggerPlugin>(std::move(options));
}

} // namespace kv
