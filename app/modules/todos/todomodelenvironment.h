#pragma once

#include <cstdint>

namespace kv::todos {

/** What the to-do model reads of the session and the network. */
class ToDoModelEnvironment {
public:
    virtual ~ToDoModelEnvironment();

    /** The app's last known reachability. */
    [[nodiscard]] virtual bool isReachable() = 0;
    [[nodiscard]] virtual std::int64_t userId() = 0;
};

} // namespace kv::todos
