#pragma once

#include "login/forgot/forgotflowtypes.h"

#include "uicomponents/coordinators/basenavigationcoordinator.h"

#include <memory>

namespace kv {

class ForgotFlowEnvironment;
struct Alert;
struct ForgotFlowContext;

/**
 * Builds every screen of the forgot-user-name and forgot-password flows and the login help page, and
 * moves between the flow screens on one navigation stack. Each screen gets a new view model and its own
 * recovery service; the screens hold the coordinator, so it lives exactly as long as its flow.
 */
class AuthenticationCoordinator final : public BaseNavigationCoordinator,
                                        public AuthenticationCoordinatorProtocol,
                                        public std::enable_shared_from_this<AuthenticationCoordinator> {
public:
    /** `makeNavigationController` makes the flow's stack; none: a NavigationController. */
    [[nodiscard]] static std::shared_ptr<AuthenticationCoordinator> create(
        std::shared_ptr<ForgotFlowEnvironment> environment, NavigationControllerFactory makeNavigationController = {});
    ~AuthenticationCoordinator() override;

    [[nodiscard]] std::shared_ptr<ScreenContainer> startFlow() override { return showForgotUsernameFlow(); }

    [[nodiscard]] std::shared_ptr<ScreenContainer> showForgotUsernameFlow() override;
    [[nodiscard]] std::shared_ptr<ScreenContainer> showForgotPasswordFlow();
    void showForgotUsernameEmailView() override;
    void showForgotUsernamePhoneView() override;
    void showForgotUsernameMultiAccountsView(
        AuthForgotUsernameMultiAccountsType type, std::vector<ClientItem> accounts) override;
    void showForgotPasswordRetrievalView(RetrievalDataType data) override;
    [[nodiscard]] std::shared_ptr<ScreenContainer> showQuestionsAboutLoggingView() override;
    void dismissModal() override;
    void showAlert(Alert alert) override;
    /** After the tapped screen has finished its call. */
    void back() override;

    /** The QML page of each recovery screen. */
    [[nodiscard]] static QUrl pageUrl(const QString &fileName);

private:
    AuthenticationCoordinator(
        std::shared_ptr<ForgotFlowEnvironment> environment, NavigationControllerFactory makeNavigationController);
    [[nodiscard]] ForgotFlowContext makeContext();

    std::shared_ptr<ForgotFlowEnvironment> m_environment;
};

} // namespace kv
