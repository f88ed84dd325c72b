/*
 * Defines the interface's virtual destructor out of line, in this translation unit.
 */
#include "login/storeselect/storechooserenvironment.h"

namespace kv {

StoreChooserEnvironment::~StoreChooserEnvironment() = default;

} // namespace kv
