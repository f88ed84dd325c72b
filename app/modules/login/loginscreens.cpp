#include "login/loginscreens.h"

namespace kv {

LoginScreens::~LoginScreens() = default;

} // namespace kv
