#include "todosenvironment.h"

namespace kv::todos {

ToDosEnvironment::~ToDosEnvironment() = default;

} // namespace kv::todos
