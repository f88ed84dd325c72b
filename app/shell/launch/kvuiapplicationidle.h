#pragma once

namespace kv {

/** The inactivity timer the application reports activity to (the session facade implements it). */
class KVUIApplicationIdle {
public:
    virtual ~KVUIApplicationIdle();
    /** Activity: restarts the timer when the time-out rule applies. */
    virtual void kvApplicationActive() = 0;
    virtual void stopKvAppIdleTimer() = 0;
    /** A store is set and the user holds employee permission 181. */
    [[nodiscard]] virtual bool shouldReactOnAppIdle() const = 0;
    /** Seconds since the last activity while the timer runs; 0 when it does not. */
    [[nodiscard]] virtual double idleTimeElapsed() const = 0;
    virtual void showTimeOutAlertIfNeeded() = 0;
    /** The store's inactivity time-out in minutes. */
    [[nodiscard]] virtual double mobileInactiveTimeout() const = 0;
};

} // namespace kv
