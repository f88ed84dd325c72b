/*
 * Gives the environment interface's virtual destructor its single out-of-line definition.
 */
#include "datacache/kvdatacacheenvironment.h"

namespace kv {

KVDataCacheEnvironment::~KVDataCacheEnvironment() = default;

} // namespace kv
