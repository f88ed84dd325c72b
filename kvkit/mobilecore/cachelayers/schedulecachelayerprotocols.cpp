/*
 * Defines the virtual destructors of the four schedule-side interfaces out of line, so that
 * classes deriving from them link against one definition of each.
 */
#include "mobilecore/cachelayers/autotradescachelayerprotocol.h"
#include "mobilecore/cachelayers/myschedulecachelayerprotocol.h"
#include "mobilecore/cachelayers/offerscachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"

namespace kv {

AutoTradesCacheLayerProtocol::~AutoTradesCacheLayerProtocol() = default;
MyScheduleCacheLayerProtocol::~MyScheduleCacheLayerProtocol() = default;
OffersCacheLayerProtocol::~OffersCacheLayerProtocol() = default;
ShiftsCacheLayerProtocol::~ShiftsCacheLayerProtocol() = default;

} // namespace kv
