#pragma once

namespace kv {

class CoordinatorFactory;
class NotificationCenter;
class Registry;
struct NetworkEnvironment;

/**
 * The document library (side-menu module 8): each time the module opens, a new screen and its model, with
 * the library cache layer, a download service over the library folder of the app's documents, and the
 * store-change notices of `center`; the network objects and the centre must outlive the factory.
 */
void registerLibraryCoordinator(
    CoordinatorFactory &factory, Registry &registry, const NetworkEnvironment &network, NotificationCenter *center);

} // namespace kv
