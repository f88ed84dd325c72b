#pragma once

#include "login/forgot/forgotflowtypes.h"

#include "uicomponents/coordinators/basenavigationcoordinator.h"

#include <functional>
#include <memory>

namespace kv {

class AuthenticationForgotServiceProtocol;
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
    struct Dependencies {
        /** A recovery service for each screen (the registry's resolution). */
        std::function<std::shared_ptr<AuthenticationForgotServiceProtocol>()> makeService;
        std::function<void(Alert)> showAlert;
        /** Takes the presented flow away (the login screen shows again). */
        std::function<void()> dismissFlow;
        /** Makes the flow's stack; none: a NavigationController. */
        NavigationControllerFactory makeNavigationController;
    };

    [[nodiscard]] static std::shared_ptr<AuthenticationCoordinator> create(Dependencies dependencies);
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

    /** The QML page of each recovery screen. */
    [[nodiscard]] static QUrl pageUrl(const QString &fileName);

private:
    explicit AuthenticationCoordinator(Dependencies dependencies);
    [[nodiscard]] ForgotFlowContext makeContext();

    Dependencies m_deps;
};

} // namespace kv
