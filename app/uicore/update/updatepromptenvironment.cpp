/*
 * Defines the virtual destructor through which implementations are deleted as
 * UpdatePromptEnvironment.
 */
#include "uicore/update/updatepromptenvironment.h"

namespace kv {

UpdatePromptEnvironment::~UpdatePromptEnvironment() = default;

} // namespace kv
