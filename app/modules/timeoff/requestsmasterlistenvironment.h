#pragma once

namespace kv {

struct Alert;

/** Where the requests list shows its alerts, and whether the network can be reached. */
class RequestsMasterListEnvironment {
public:
    virtual ~RequestsMasterListEnvironment();

    /** Shows an alert over the screen. */
    virtual void presentAlert(Alert alert) = 0;
    /** A link followed offline is refused. */
    [[nodiscard]] virtual bool isReachable() = 0;
};

} // namespace kv
