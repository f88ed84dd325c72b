#pragma once

namespace kv {

/** One state of the device's network path, as a path source reports it. */
struct NetworkPath {
    enum class Status {
        satisfied, ///< a usable path exists
        unsatisfied, ///< no usable path
        requiresConnection, ///< usable only after a connection is set up
    };

    Status status = Status::unsatisfied;
    bool isExpensive = false; ///< cellular or a personal hotspot
    bool isConstrained = false; ///< the user's low-data mode

    bool operator==(const NetworkPath &) const = default;
};

} // namespace kv
