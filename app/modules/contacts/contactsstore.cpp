/*
 * Gives the bus interface's virtual destructor its single out-of-line definition.
 */
#include "contactsstore.h"

namespace kv {

ContactsStoreProtocol::~ContactsStoreProtocol() = default;

} // namespace kv
