#include "uicore/launchpopups/popupappenvironment.h"

namespace kv {

PopUpAppEnvironment::~PopUpAppEnvironment() = default;

} // namespace kv
