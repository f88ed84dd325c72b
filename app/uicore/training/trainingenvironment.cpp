/*
 * Holds the out-of-line virtual destructor of the training model's environment interface.
 */
#include "uicore/training/trainingenvironment.h"

namespace kv {

TrainingModelEnvironment::~TrainingModelEnvironment() = default;

} // namespace kv
