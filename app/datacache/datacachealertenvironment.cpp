/*
 * Gives the abstract alert interface its out-of-line destructor, which anchors the class's vtable.
 */
#include "datacache/datacachealertenvironment.h"

namespace kv {

DataCacheAlertEnvironment::~DataCacheAlertEnvironment() = default;

} // namespace kv
