/*
 * Defines the abstract environment's virtual destructor in one place, out of line.
 */
#include "todomodelenvironment.h"

namespace kv::todos {

ToDoModelEnvironment::~ToDoModelEnvironment() = default;

} // namespace kv::todos
