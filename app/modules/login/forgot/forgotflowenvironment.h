#pragma once

#include <QUrl>

#include <memory>

namespace kv {

class AuthenticationForgotServiceProtocol;
class ExternalLinkOpener;
class SpinnerPresenterProtocol;
struct Alert;

/** What the recovery flows ask of the login screen that presents them. */
class ForgotFlowEnvironment {
public:
    virtual ~ForgotFlowEnvironment();

    /** A recovery service for each screen (the registry's resolution). */
    [[nodiscard]] virtual std::shared_ptr<AuthenticationForgotServiceProtocol> makeService() = 0;
    virtual void showAlert(Alert alert) = 0;
    /** Takes the presented flow away (the login screen shows again). */
    virtual void dismissFlow() = 0;
    /** The app's activity indicator, over the flow while a screen asks the server; none: no indicator. */
    [[nodiscard]] virtual SpinnerPresenterProtocol *spinner() = 0;
    /** The help centre's section on login issues, the help page's link; empty: the page shows no link. */
    [[nodiscard]] virtual QUrl helpCenterUrl() { return {}; }
    /** What opens the help centre outside the app; none: the link opens nothing. */
    [[nodiscard]] virtual ExternalLinkOpener *links() { return nullptr; }
};

} // namespace kv
