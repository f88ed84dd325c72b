#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QString;

namespace kv {

class AuthenticationViewController;
struct IdmConfigDTO;

/**
 * The screens the login screen opens over itself, which other parts of the app provide: the first-time
 * form, the store chooser, single sign-on, change host, the recovery flows, the login help and the app's
 * store page. One screen is up at a time; dismiss() takes it away.
 */
class LoginScreens {
public:
    virtual ~LoginScreens();

    /** The first-time-login form with `login` as its delegate; false when it cannot show. */
    virtual bool presentFirstTimeLogin(AuthenticationViewController &login) = 0;
    /** The store chooser without a Cancel button; it reports a store id or none once. */
    virtual void presentStoreChooser(std::function<void(std::optional<QString> clientId)> completion) = 0;
    /** The single-sign-on page of a company. */
    virtual void showSSOLogin(std::shared_ptr<const IdmConfigDTO> config) = 0;
    /** The hidden change-host screen. */
    virtual void showChangeHost() = 0;
    virtual void showForgotUsernameFlow() = 0;
    virtual void showForgotPasswordFlow() = 0;
    virtual void showQuestionsAboutLoggingView() = 0;
    /** The app's store page; `closed` runs when it has loaded or failed. */
    virtual void openStoreProductPage(std::uint64_t itemId, std::function<void()> closed) = 0;
    /** Takes whatever is presented away. */
    virtual void dismiss() = 0;
};

} // namespace kv
