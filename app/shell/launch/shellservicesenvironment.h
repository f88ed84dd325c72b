#pragma once

#include <QCoro/QCoroFwd>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace kv {

class AuthCacheLayer;

/** What the shell's outside clients and prompts ask of the app. */
class ShellServicesEnvironment {
public:
    virtual ~ShellServicesEnvironment();

    /** The session layer; null before launch made it. */
    [[nodiscard]] virtual std::shared_ptr<AuthCacheLayer> session() = 0;
    /** The signed-in employee's id as text; empty when none. */
    [[nodiscard]] virtual QString userIdString() = 0;
    [[nodiscard]] virtual bool isApplicationActive() = 0;
    /** Posts a tapped notification's payload as a deep link. */
    virtual void routeAsTap(const QVariantMap &userInfo) = 0;
    /** The app-update check and its prompt; ends once the prompt has closed, or at once without one. */
    [[nodiscard]] virtual QCoro::Task<void> presentUpdateRequiredIfNeeded() = 0;
    /** Shows the offered shifts waiting for the user, where the app shows them at start-up. */
    virtual void presentOfferedShiftsIfNeeded() = 0;
};

} // namespace kv
