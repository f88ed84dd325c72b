#pragma once

namespace kv {

class Registry;
struct AppServices;

/**
 * The profile and login-details screens in the registry: the user profile service over the session, the
 * data cache and the request layer, and the screens the settings coordinator shows for its two entries.
 */
void registerProfileScreens(Registry &registry, const AppServices &services);

} // namespace kv
