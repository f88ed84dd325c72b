#pragma once

namespace kv {

struct ModuleContext;

/**
 * The profile and login-details screens in the registry: the user profile service over the session, the
 * data cache and the request layer, and the screens the settings coordinator shows for its two entries.
 */
void registerProfileModule(ModuleContext &context);

} // namespace kv
