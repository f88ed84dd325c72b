#include "settingsmenuenvironment.h"

namespace kv {

SettingsMenuEnvironment::~SettingsMenuEnvironment() = default;

} // namespace kv
