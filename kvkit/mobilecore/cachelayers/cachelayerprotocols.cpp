/*
 * Defines the virtual destructors that the cache layer interfaces declare in their headers without
 * a body. A concrete layer such as ClientCacheLayer calls its interface's destructor from its own,
 * so it links only together with these definitions. Because they are virtual, deleting a layer
 * through an interface pointer runs the concrete destructor first and then the one here.
 */
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/contactscachelayerprotocol.h"
#include "mobilecore/cachelayers/employeecachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/cachelayers/librarycachelayerprotocol.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayerprotocol.h"
#include "mobilecore/cachelayers/timeoffcachelayerprotocol.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayerprotocol.h"

namespace kv {

ClientCacheLayerProtocol::~ClientCacheLayerProtocol() = default;
EmployeeCacheLayerProtocol::~EmployeeCacheLayerProtocol() = default;
TimeOffCacheLayerProtocol::~TimeOffCacheLayerProtocol() = default;
PreferencesCacheLayerProtocol::~PreferencesCacheLayerProtocol() = default;
ContactsCacheLayerProtocol::~ContactsCacheLayerProtocol() = default;
LibraryCacheLayerProtocol::~LibraryCacheLayerProtocol() = default;
EWACacheLayerProtocol::~EWACacheLayerProtocol() = default;
SecurityQuestionAnswerCacheLayerProtocol::~SecurityQuestionAnswerCacheLayerProtocol() = default;
WellnessSurveyCacheLayerProtocol::~WellnessSurveyCacheLayerProtocol() = default;

} // namespace kv
