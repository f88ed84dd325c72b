#include "mobilecore/session/keychainbackend.h"

namespace kv {

KeychainBackend::~KeychainBackend() = default;

} // namespace kv
