/*
 * Gives the interface's destructor one out-of-line definition, which anchors its vtable here.
 */
#include "editlogindetailsenvironment.h"

namespace kv {

EditLoginDetailsEnvironment::~EditLoginDetailsEnvironment() = default;

} // namespace kv
