#include "login/loginflows.h"
#include "login/loginflowsenvironment.h"

#include "login/changehost/changehostviewcontroller.h"
#include "login/forgot/authenticationcoordinator.h"
#include "login/loginsheetcontroller.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "login/web/externallinkopener.h"
#include "login/web/firstloginviewcontroller.h"
#include "login/web/ssowebpagecontroller.h"

#include "shell/navigation/navigator.h"

#include "dto/account/idmconfigdto.h"
#include "mobilecore/util/defaultsstore.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/coordinators/navigationcontroller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kv {

LoginFlows::LoginFlows(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    Q_ASSERT(m_deps.navigator && m_deps.standardDefaults && m_deps.environment);
}

std::function<void(Alert)> LoginFlows::alertSink() const
{
    return [environment = m_deps.environment](Alert alert) { environment->showAlert(std::move(alert)); };
}

std::function<std::shared_ptr<AuthenticationForgotServiceProtocol>()> LoginFlows::forgotServices() const
{
    return [environment = m_deps.environment] { return environment->makeForgotService(); };
}

LoginFlows::~LoginFlows()
{
    delete m_controller.data();
}

QUrl LoginFlows::page(const QString &fileName)
{
    return AuthenticationCoordinator::pageUrl(fileName);
}

void LoginFlows::openStoreProductPage(std::uint64_t itemId, std::function<void()> closed)
{
    m_deps.environment->showStoreProduct(itemId, std::move(closed));
}

void LoginFlows::present(const QUrl &page, QObject *controller, const QVariantMap &extra)
{
    dismiss();
    m_controller = controller;
    QVariantMap properties = extra;
    if (controller)
        properties.insert(u"controller"_s, QVariant::fromValue(controller));
    properties.insert(u"isPad"_s, m_deps.isPad);
    m_deps.navigator->present(page, properties);
}

void LoginFlows::dismiss()
{
    const bool shown = m_controller || m_flow;
    if (m_controller)
        m_controller->deleteLater();
    m_controller.clear();
    // The flow may be ending from inside one of its own screens: let it go once that call has returned.
    if (m_flow)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [flow = std::move(m_flow)] { (void)flow; }, Qt::QueuedConnection);
    m_flow.reset();
    if (shown)
        m_deps.navigator->dismiss();
}

void LoginFlows::showSSOLogin(std::shared_ptr<const IdmConfigDTO> config)
{
    SSOWebPageController::Dependencies deps;
    deps.idmConfig = std::move(config);
    deps.serverBaseUrl = m_deps.environment->serviceUrl();
    deps.authenticateWithToken = [this](QString token) {
        if (m_login)
            m_login->authenticateWithToken(token);
    };
    deps.setIsSSOUser = [this](bool value) { m_deps.standardDefaults->setValue(u"IsSSOUser"_s, value); };
    deps.close = [this] { dismiss(); };
    deps.showAlert = alertSink();
    deps.openExternally = [this](const QUrl &url) { return m_deps.links && m_deps.links->open(url); };
    present(page(u"SSOWebPage.qml"_s), new SSOWebPageController(std::move(deps)),
        {{u"webContentEnabled"_s, m_deps.webContent}});
}

bool LoginFlows::presentFirstTimeLogin(AuthenticationViewController &login)
{
    QPointer<AuthenticationViewController> screen(&login);
    FirstLoginViewController::Dependencies deps;
    deps.baseUrl = m_deps.environment->serviceUrl();
    deps.accessToken = [environment = m_deps.environment] { return environment->accessToken(); };
    deps.didFinishFirstTimeLoginWithArgs = [screen](QVariantMap args) {
        if (screen)
            screen->didFinishFirstTimeLoginWithArgs(args);
    };
    deps.cancelFirstTimeLogin = [screen] {
        if (screen)
            screen->cancelFirstTimeLogin();
    };
    deps.openExternally = [this](const QUrl &url) { return m_deps.links && m_deps.links->open(url); };
    present(page(u"FirstLoginPage.qml"_s), new FirstLoginViewController(std::move(deps)),
        {{u"webContentEnabled"_s, m_deps.webContent}});
    return true;
}

void LoginFlows::presentStoreChooser(std::function<void(std::optional<QString>)> completion)
{
    present(page(u"StoreSelectPage.qml"_s),
        makeStoreChooser(m_deps, true, [completion = std::move(completion)](std::optional<std::int64_t> clientId) {
            if (completion)
                completion(clientId ? std::optional<QString>(QString::number(*clientId)) : std::nullopt);
        }));
}

StoreSelectViewController *LoginFlows::makeStoreChooser(const Dependencies &dependencies, bool hideCancelButton,
    std::function<void(std::optional<std::int64_t> clientId)> completion)
{
    return new StoreSelectViewController(
        dependencies.stores, {dependencies.isPad, hideCancelButton}, std::move(completion));
}

void LoginFlows::showChangeHost()
{
    ChangeHostViewController::Dependencies deps;
    deps.currentKelvaroUrl = m_deps.environment->serviceUrl();
    deps.standardDefaults = m_deps.standardDefaults;
    deps.presets = m_deps.hostPresets;
    deps.didChangeKelvaroURLto = [this](QString address) {
        if (m_login)
            m_login->didChangeKelvaroURLto(address);
    };
    deps.close = [this] { dismiss(); };
    deps.showAlert = alertSink();
    present(page(u"ChangeHostPage.qml"_s), new ChangeHostViewController(std::move(deps)));
}

void LoginFlows::showForgotUsernameFlow()
{
    AuthenticationCoordinator::Dependencies deps{forgotServices(), alertSink(), [this] { dismiss(); }, {}};
    auto coordinator = AuthenticationCoordinator::create(std::move(deps));
    auto flow = coordinator->showForgotUsernameFlow();
    present(page(u"ForgotFlowPage.qml"_s), nullptr,
        {{u"navigationController"_s, QVariant::fromValue(dynamic_cast<NavigationController *>(flow.get()))}});
    m_flow = std::move(flow);
}

void LoginFlows::showForgotPasswordFlow()
{
    AuthenticationCoordinator::Dependencies deps{forgotServices(), alertSink(), [this] { dismiss(); }, {}};
    auto coordinator = AuthenticationCoordinator::create(std::move(deps));
    auto flow = coordinator->showForgotPasswordFlow();
    present(page(u"ForgotFlowPage.qml"_s), nullptr,
        {{u"navigationController"_s, QVariant::fromValue(dynamic_cast<NavigationController *>(flow.get()))}});
    m_flow = std::move(flow);
}

void LoginFlows::showQuestionsAboutLoggingView()
{
    present(page(u"LoginHelpSheet.qml"_s), new LoginSheetController([this] { dismiss(); }),
        {{u"helpCenterUrl"_s, m_deps.helpCenterUrl}, {u"linkOpener"_s, QVariant::fromValue(m_deps.links)}});
}

} // namespace kv
