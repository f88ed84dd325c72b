/*
 * Defines the two logging categories that the header declares.
 */
#include "mobilecore/network/networklogging.h"

namespace kv {

Q_LOGGING_CATEGORY(lcNetwork, "kv.network")
Q_LOGGING_CATEGORY(lcNetworkHttp, "kv.network.http")

} // namespace kv
