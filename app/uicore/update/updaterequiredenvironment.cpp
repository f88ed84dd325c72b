/*
 * Defines the virtual destructor through which implementations are deleted as
 * UpdateRequiredEnvironment.
 */
#include "uicore/update/updaterequiredenvironment.h"

namespace kv {

UpdateRequiredEnvironment::~UpdateRequiredEnvironment() = default;

} // namespace kv
