#pragma once

#include <chrono>
#include <memory>

namespace kv {

class AuthSession;
struct UserNotification;

/** What the offered-shift push's buttons ask of the app at the moment of the answer. */
class OfferedShiftPushEnvironment {
public:
    virtual ~OfferedShiftPushEnvironment();

    /** The session at the moment of the answer (the app makes it after this handler). */
    [[nodiscard]] virtual std::weak_ptr<AuthSession> authCache() = 0;
    /** Open schedule screens reload only while the app is active. */
    [[nodiscard]] virtual bool isApplicationActive() = 0;
    /** Shows a local notification after the delay. */
    virtual void scheduleLocalNotification(const UserNotification &notification, std::chrono::milliseconds delay) = 0;
};

} // namespace kv
