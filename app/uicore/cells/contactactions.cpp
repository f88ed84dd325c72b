/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "uicore/cells/contactactions.h"

namespace kv {

ContactActions::~ContactActions() = default;

} // namespace kv
