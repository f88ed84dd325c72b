/*
 * Assembles the recovery screens, pairing a QML page with a view model, and moves between them.
 * The two flow starters make their screen the root of the navigation stack and return that stack
 * for the caller to present; later steps push onto the same stack. Through makeContext each view
 * model receives this coordinator, and calls back into it for the next step. Alerts and the end of
 * the flow are passed on to the environment, which also supplies the service and the spinner.
 */
#include "login/forgot/authenticationcoordinator.h"

#include "login/forgot/authenticationforgotservice.h"
#include "login/forgot/forgotflowenvironment.h"
#include "login/forgot/forgotviewmodels.h"
#include "login/web/externallinkopener.h"

#include "uicomponents/alerts/alert.h"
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
        // QML gets a bare pointer while the unique_ptr keeps ownership, so the page must not use
        // the view model after this screen is destroyed.
        return {m_page, {{u"viewModel"_s, QVariant::fromValue(m_viewModel.get())}}};
    }

private:
    QUrl m_page;
    std::unique_ptr<QObject> m_viewModel;
};

} // namespace

std::shared_ptr<AuthenticationCoordinator> AuthenticationCoordinator::create(
    std::shared_ptr<ForgotFlowEnvironment> environment, NavigationControllerFactory makeNavigationController)
{
    // The constructor is private, which std::make_shared cannot reach. The object must be held by
    // a shared_ptr from the start, because makeContext and back rely on it.
    return std::shared_ptr<AuthenticationCoordinator>(
        new AuthenticationCoordinator(std::move(environment), std::move(makeNavigationController)));
}

AuthenticationCoordinator::AuthenticationCoordinator(
    std::shared_ptr<ForgotFlowEnvironment> environment, NavigationControllerFactory makeNavigationController)
    : BaseNavigationCoordinator(std::move(makeNavigationController)), m_environment(std::move(environment))
{
    Q_ASSERT(m_environment);
}

AuthenticationCoordinator::~AuthenticationCoordinator() = default;

// Called anew for each recovery screen, so no two share a context. It must not be called from the
// constructor: shared_from_this throws std::bad_weak_ptr until create has wrapped the object.
ForgotFlowContext AuthenticationCoordinator::makeContext()
{
    return {m_environment->makeService(), shared_from_this(), m_environment->spinner()};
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
    // Sets the whole stack rather than pushing, so this screen is the root with nothing beneath it
    // to go back to.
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

// Shares its QML page with the phone variant; the Kind given to the view model is what tells the
// two apart.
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

// Takes the type and the accounts by value and moves them into the view model, so the calling
// screen need not keep them alive.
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
    // A static help page: it needs no view model or service, only the link and its opener. It is
    // returned to the caller and not pushed, so the flow's stack stays as it is.
    return toViewController(HostedView{pageUrl(u"QuestionsAboutLoggingView.qml"_s),
        {{u"helpCenterUrl"_s, m_environment->helpCenterUrl()},
            {u"linkOpener"_s, QVariant::fromValue(m_environment->links())}}});
}

void AuthenticationCoordinator::dismissModal()
{
    // The stack is left untouched here; taking the flow off the screen is the environment's task.
    m_environment->dismissFlow();
}

void AuthenticationCoordinator::showAlert(Alert alert)
{
    m_environment->showAlert(std::move(alert));
}

// The queued call is posted to the application object, so the pop runs from the event loop of that
// object's thread and not inside the caller's stack frame.
void AuthenticationCoordinator::back()
{
    // Let the tapped screen finish its call before the stack lets it go.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = weak_from_this()] {
            // The weak pointer keeps a waiting call from prolonging the coordinator's life. If the
            // flow has ended before the event is handled, lock gives null and nothing is popped.
            if (const auto self = weak.lock())
                self->pop(true);
        },
        Qt::QueuedConnection);
}

} // namespace kv
