/*
 * Gives both shift-rating interfaces their out-of-line, defaulted virtual destructors.
 */
#include "shell/prompts/shiftratingscheck.h"

namespace kv {

ShiftRatingsCheckEnvironment::~ShiftRatingsCheckEnvironment() = default;
ShiftRatingsScreens::~ShiftRatingsScreens() = default;

} // namespace kv
