/*
 * Gives the interface's virtual destructor its out-of-line, defaulted definition.
 */
#include "shell/prompts/appratingpromptenvironment.h"

namespace kv {

AppRatingPromptEnvironment::~AppRatingPromptEnvironment() = default;

} // namespace kv
