#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthenticationForgotServiceProtocol;
struct Alert;

/**
 * What the screens over the login screen ask of the app: its alerts, the recovery service, the server
 * address and token in use, and the app's store page. The app gives the one over its graph.
 */
class LoginFlowsEnvironment {
public:
    virtual ~LoginFlowsEnvironment();

    virtual void showAlert(Alert alert) = 0;
    /** A recovery service for each recovery screen (resolved from the registry). */
    [[nodiscard]] virtual std::shared_ptr<AuthenticationForgotServiceProtocol> makeForgotService() = 0;
    /** The server address in use. */
    [[nodiscard]] virtual QString serviceUrl() = 0;
    [[nodiscard]] virtual std::optional<QString> accessToken() = 0;
    /** The app's own store page; `closed` runs when it has shown or failed. */
    virtual void showStoreProduct(std::uint64_t itemId, std::function<void()> closed) = 0;
};

} // namespace kv
