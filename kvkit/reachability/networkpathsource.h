#pragma once

#include "reachability/networkpath.h"

#include <functional>

namespace kv {

/** Where the reachability bridge gets the device's network path from. */
class NetworkPathSource {
public:
    using Handler = std::function<void(const NetworkPath &)>;

    virtual ~NetworkPathSource();

    /**
     * Starts watching and returns the current path at once; every later path goes
     * to `handler`, one at a time and in order, until cancel().
     */
    virtual NetworkPath start(Handler handler) = 0;
    /** Stops watching; no handler call begins after it returns. */
    virtual void cancel() = 0;
};

} // namespace kv
