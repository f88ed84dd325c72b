#include "mobilecore/network/shareddatasource.h"

namespace kv {

SharedDataSource::~SharedDataSource() = default;

} // namespace kv
