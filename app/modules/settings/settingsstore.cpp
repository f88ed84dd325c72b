/*
 * Gives the event bus interface its destructor, defined out of line.
 */
#include "settingsstore.h"

namespace kv {

SettingsStoreProtocol::~SettingsStoreProtocol() = default;

} // namespace kv
