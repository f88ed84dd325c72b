#include "mobilecore/session/keychaingatewayprotocol.h"

namespace kv {

KeychainGatewayProtocol::~KeychainGatewayProtocol() = default;

} // namespace kv
