/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "reachability/networkpathsource.h"

namespace kv {

NetworkPathSource::~NetworkPathSource() = default;

} // namespace kv
