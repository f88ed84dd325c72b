#include "login/forgot/authenticationcoordinator.h"

#include "login/forgot/authenticationforgotservice.h"
#include "login/forgot/forgotviewmodels.h"

#include "uicomponents/coordinators/screencontainer.h"

#include <QCoreApplication>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A recovery screen on the flow's stack: it owns its view model for as long as it is on the stack.
class ForgotScreen final : public ScreenContainer {
public:
    ForgotScreen(QUrl page, std::unique_ptr<QObject> viewModel)
        : m_page(std::move(page)), m_viewModel(std::move(viewModel))
    {
    }
    [[nodiscard]] HostedView hostedView() const override
    {
        return {m_page, {{u"viewModel"_s, QVariant::fromValue(m_viewModel.get())}}};
    }

private:
    QUrl m_page;
    std::unique_ptr<QObject> m_viewModel;
};

} // namespace

std::shared_ptr<AuthenticationCoordinator> AuthenticationCoordinator::create(Dependencies dependencies)
{
    return std::shared_ptr<AuthenticationCoordinator>(new AuthenticationCoordinator(std::move(dependencies)));
}

AuthenticationCoordinator::AuthenticationCoordinator(Dependencies dependencies)
    : BaseNavigationCoordinator(dependencies.makeNavigationController), m_deps(std::move(dependencies))
{
}

AuthenticationCoordinator::~AuthenticationCoordinator() = default;

ForgotFlowContext AuthenticationCoordinator::makeContext()
{
    std::weak_ptr<AuthenticationCoordinator> weak = weak_from_this();
    return {m_deps.makeService(), shared_from_this(), m_deps.showAlert, [weak] {
                // Let the tapped screen finish its call before the stack lets it go.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [weak] {
                        if (const auto self = weak.lock())
                            self->pop(true);
                    },
                    Qt::QueuedConnection);
            }};
}

QUrl AuthenticationCoordinator::pageUrl(const QString &fileName)
{
    return QUrl(u"qrc:/qt/qml/Kelvaro/Login/qml/"_s + fileName);
}

std::shared_ptr<ScreenContainer> AuthenticationCoordinator::showForgotUsernameFlow()
{
    ForgotFlowContext context = makeContext();
    auto screen = std::make_shared<ForgotScreen>(pageUrl(u"AuthenticationForgotUsernameView.qml"_s),
        std::make_unique<AuthenticationForgotUsernameViewModel>(std::move(context)));
    auto stack = navigationController();
    stack->setViewControllers({screen}, false);
    return stack;
}

std::shared_ptr<ScreenContainer> AuthenticationCoordinator::showForgotPasswordFlow()
{
    ForgotFlowContext context = makeContext();
    auto screen = std::make_shared<ForgotScreen>(pageUrl(u"AuthenticationForgotPasswordView.qml"_s),
        std::make_unique<AuthenticationForgotPasswordViewModel>(std::move(context)));
    auto stack = navigationController();
    stack->setViewControllers({screen}, false);
    return stack;
}

void AuthenticationCoordinator::showForgotUsernameEmailView()
{
    ForgotFlowContext context = makeContext();
    navigationController()->pushViewController(
        std::make_shared<ForgotScreen>(pageUrl(u"AuthenticationForgotUsernameContactView.qml"_s),
            std::make_unique<AuthForgotUsernameContactViewModel>(
                std::move(context), AuthForgotUsernameMultiAccountsType::Kind::email)),
        true);
}

void AuthenticationCoordinator::showForgotUsernamePhoneView()
{
    ForgotFlowContext context = makeContext();
    navigationController()->pushViewController(
        std::make_shared<ForgotScreen>(pageUrl(u"AuthenticationForgotUsernameContactView.qml"_s),
            std::make_unique<AuthForgotUsernameContactViewModel>(
                std::move(context), AuthForgotUsernameMultiAccountsType::Kind::phone)),
        true);
}

void AuthenticationCoordinator::showForgotUsernameMultiAccountsView(
    AuthForgotUsernameMultiAccountsType type, std::vector<ClientItem> accounts)
{
    ForgotFlowContext context = makeContext();
    navigationController()->pushViewController(
        std::make_shared<ForgotScreen>(pageUrl(u"AuthForgotUsernameMultiAccountsView.qml"_s),
            std::make_unique<AuthForgotUsernameMultiAccountsViewModel>(
                std::move(context), std::move(type), std::move(accounts))),
        true);
}

void AuthenticationCoordinator::showForgotPasswordRetrievalView(RetrievalDataType data)
{
    ForgotFlowContext context = makeContext();
    navigationController()->pushViewController(
        std::make_shared<ForgotScreen>(pageUrl(u"AuthForgotPasswordRetrievalView.qml"_s),
            std::make_unique<AuthForgotPasswordRetrievalViewModel>(std::move(context), std::move(data))),
        true);
}

std::shared_ptr<ScreenContainer> AuthenticationCoordinator::showQuestionsAboutLoggingView()
{
    return toViewController(HostedView{pageUrl(u"QuestionsAboutLoggingView.qml"_s), {}});
}

void AuthenticationCoordinator::dismissModal()
{
    if (m_deps.dismissFlow)
        m_deps.dismissFlow();
}

} // namespace kv
