/*
 * Defines the environment interface's virtual destructor; its other methods are pure virtual.
 */
#include "kvqtlmodelenvironment.h"

namespace kv {

KVQTLModelEnvironment::~KVQTLModelEnvironment() = default;

} // namespace kv
