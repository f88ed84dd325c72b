/*
 * Gives the abstract interface's virtual destructor an out-of-line, defaulted body.
 */
#include "uicore/punchedits/puncheditsenvironment.h"

namespace kv {

PunchEditsEnvironment::~PunchEditsEnvironment() = default;

} // namespace kv
