#pragma once

#include "dto/util/storeid.h"
#include "login/authenticationviewcontroller.h"
#include "login/loginscreens.h"

#include <QPointer>
#include <QSize>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class DefaultsStore;
class ExternalLinkOpener;
class LoginFlowsEnvironment;
class Navigator;
class ScreenContainer;
class SpinnerPresenterProtocol;
class StoreChooserEnvironment;
class StoreSelectViewController;

/**
 * The screens the login screen starts: the single-sign-on page, the first-time form, the store chooser,
 * the change-host screen, the recovery flows and the login help page. Each is presented over the login
 * screen through the navigator and kept here while it is on screen.
 */
class LoginFlows final : public LoginScreens {
public:
    struct Dependencies {
        Navigator *navigator = nullptr;
        /** The alerts, the recovery service, the server address and token, and the app's store page. */
        std::shared_ptr<LoginFlowsEnvironment> environment;
        DefaultsStore *standardDefaults = nullptr;
        /** The help centre's section on login issues; empty: the help page shows no link. */
        QUrl helpCenterUrl;
        ExternalLinkOpener *links = nullptr;
        bool isPad = false;
        /** The session and platform the store chooser works over. */
        std::shared_ptr<StoreChooserEnvironment> stores;
        /** The change-host screen's presets. */
        QStringList hostPresets;
        /** False: the web pages show without their browser (offscreen tests). */
        bool webContent = true;
        /** The app's activity indicator, over the recovery screens while they ask the server. */
        SpinnerPresenterProtocol *spinner = nullptr;
    };

    explicit LoginFlows(Dependencies dependencies);
    ~LoginFlows() override;
    LoginFlows(const LoginFlows &) = delete;
    LoginFlows &operator=(const LoginFlows &) = delete;

    void setLogin(AuthenticationViewController *login) { m_login = login; }

    /** The pages, for tests that look at what is presented. */
    [[nodiscard]] static QUrl page(const QString &fileName);
    /** What is on screen over the login screen (a controller or a flow's stack); none when nothing is. */
    [[nodiscard]] QObject *presentedController() const { return m_controller.data(); }
    [[nodiscard]] std::shared_ptr<ScreenContainer> presentedFlow() const { return m_flow; }

    void showSSOLogin(std::shared_ptr<const IdmConfigDTO> config) override;
    bool presentFirstTimeLogin(AuthenticationViewController &login) override;
    void presentStoreChooser(std::function<void(std::optional<QString>)> completion) override;
    /** The tablet's size of the chooser shown after login: 44 points a store and two rows more, at most 660. */
    [[nodiscard]] static QSize loginStoreChooserSize(int additionalStores);
    /**
     * A store chooser over these dependencies: the one at sign-in (no Cancel) and the one the shell's store
     * arrow opens (with Cancel) are the same screen.
     */
    [[nodiscard]] static StoreSelectViewController *makeStoreChooser(const Dependencies &dependencies,
        bool hideCancelButton, std::function<void(std::optional<StoreId> clientId)> completion);
    void showChangeHost() override;
    void showForgotUsernameFlow() override;
    void showForgotPasswordFlow() override;
    void showQuestionsAboutLoggingView() override;
    void openStoreProductPage(std::uint64_t itemId, std::function<void()> closed) override;
    /** Takes whatever is presented away. */
    void dismiss() override;

private:
    // What each screen over the login screen asks of it, over these dependencies and the login screen.
    class SSOPage;
    class FirstLoginForm;
    class ChangeHostPage;
    class ForgotFlow;

    void present(const QUrl &page, QObject *controller, const QVariantMap &extra = {});
    void showForgotFlow(bool password);

    Dependencies m_deps;
    QPointer<AuthenticationViewController> m_login;
    QPointer<QObject> m_controller;
    std::shared_ptr<ScreenContainer> m_flow;
};

} // namespace kv
