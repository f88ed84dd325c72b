/*
 * Defines the interface's virtual destructor, which allows deletion through a base pointer.
 */
#include "shifteditorenvironment.h"

namespace kv {

ShiftEditorEnvironment::~ShiftEditorEnvironment() = default;

} // namespace kv
