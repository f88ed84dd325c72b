#include "shell/selectstore/selectstoreenvironment.h"

namespace kv {

SelectStoreEnvironment::~SelectStoreEnvironment() = default;

} // namespace kv
