/*
 * Gives the menu's analytics and environment interfaces their out-of-line destructors.
 */
#include "settingsmenuenvironment.h"

namespace kv {

SettingsAnalytics::~SettingsAnalytics() = default;
SettingsMenuEnvironment::~SettingsMenuEnvironment() = default;

} // namespace kv
