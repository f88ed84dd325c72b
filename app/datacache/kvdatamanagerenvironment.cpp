/*
 * Anchors the environment interface's defaulted virtual destructor in one source file.
 */
#include "datacache/kvdatamanagerenvironment.h"

namespace kv {

KVDataManagerEnvironment::~KVDataManagerEnvironment() = default;

} // namespace kv
