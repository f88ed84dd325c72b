#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"

namespace kv {

ClientCacheLayerProtocol::~ClientCacheLayerProtocol() = default;
EmployeeCacheLayerProtocol::~EmployeeCacheLayerProtocol() = default;

} // namespace kv
