/*
 * Presents each screen that opens over the login screen and routes its answers back. A show method
 * builds a controller over a small environment adapter, and present() clears the previous screen,
 * records the controller and hands the page to the navigator. Recovery and help screens also have
 * a flow object, stored in m_flow once present() has returned. The adapters reach the alerts,
 * links and login screen through the owning LoginFlows, and dismiss() releases whatever is up.
 */
#include "login/loginflows.h"
#include "login/authenticationenvironment.h"
#include "login/loginflowsenvironment.h"

#include "login/changehost/changehostenvironment.h"
#include "login/changehost/changehostviewcontroller.h"
#include "login/forgot/authenticationcoordinator.h"
#include "login/forgot/forgotflowenvironment.h"
#include "login/loginsheetcontroller.h"
#include "login/storeselect/storechooserenvironment.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "login/web/externallinkopener.h"
#include "login/web/firstloginenvironment.h"
#include "login/web/firstloginviewcontroller.h"
#include "login/web/ssowebpagecontroller.h"
#include "login/web/ssowebpageenvironment.h"

#include "shell/navigation/navigator.h"

#include "dto/account/idmconfigdto.h"
#include "mobilecore/util/defaultsstore.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/coordinators/navigationcontroller.h"
#include "uicomponents/coordinators/screencontainer.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kv {

// The login screens have no registration of their own: their interfaces are anchored here, where the flows
// wire them.
AuthenticationEnvironment::~AuthenticationEnvironment() = default;
ChangeHostEnvironment::~ChangeHostEnvironment() = default;
ForgotFlowEnvironment::~ForgotFlowEnvironment() = default;
LoginFlowsEnvironment::~LoginFlowsEnvironment() = default;
StoreChooserEnvironment::~StoreChooserEnvironment() = default;
FirstLoginEnvironment::~FirstLoginEnvironment() = default;
SSOWebPageEnvironment::~SSOWebPageEnvironment() = default;

// What each screen over the login screen asks of it. The flows outlive every call of what they present,
// so each holds them by reference.
class LoginFlows::SSOPage final : public SSOWebPageEnvironment {
public:
    explicit SSOPage(LoginFlows &flows) : m_flows(flows) {}
    void authenticateWithToken(QString token) override
    {
        // m_login is a QPointer, so it turns null when the login screen is destroyed and a late
        // token is dropped.
        if (m_flows.m_login)
            m_flows.m_login->authenticateWithToken(token);
    }
    void setIsSSOUser(bool value) override { m_flows.m_deps.standardDefaults->setValue(u"IsSSOUser"_s, value); }
    void close() override { m_flows.dismiss(); }
    void showAlert(Alert alert) override { m_flows.m_deps.environment->showAlert(std::move(alert)); }
    // False when no link opener was supplied, so the page learns that nothing was opened.
    bool openExternally(const QUrl &url) override { return m_flows.m_deps.links && m_flows.m_deps.links->open(url); }

private:
    LoginFlows &m_flows;
};

class LoginFlows::FirstLoginForm final : public FirstLoginEnvironment {
public:
    // Takes the login screen passed to presentFirstTimeLogin() rather than the one set through
    // setLogin(), so the answers go to the screen that asked for the form.
    FirstLoginForm(LoginFlows &flows, AuthenticationViewController &login) : m_flows(flows), m_login(&login) {}
    [[nodiscard]] std::optional<QString> accessToken() override { return m_flows.m_deps.environment->accessToken(); }
    void didFinishFirstTimeLoginWithArgs(QVariantMap args) override
    {
        if (m_login)
            m_login->didFinishFirstTimeLoginWithArgs(args);
    }
    void cancelFirstTimeLogin() override
    {
        if (m_login)
            m_login->cancelFirstTimeLogin();
    }
    bool openExternally(const QUrl &url) override { return m_flows.m_deps.links && m_flows.m_deps.links->open(url); }

private:
    LoginFlows &m_flows;
    // Becomes null if the login screen goes away first; finishing or cancelling the form then does
    // nothing here.
    QPointer<AuthenticationViewController> m_login;
};

class LoginFlows::ChangeHostPage final : public ChangeHostEnvironment {
public:
    explicit ChangeHostPage(LoginFlows &flows) : m_flows(flows) {}
    void didChangeKelvaroURLto(QString address) override
    {
        // Only passes the new address on; the page asks for its own closing through close().
        if (m_flows.m_login)
            m_flows.m_login->didChangeKelvaroURLto(address);
    }
    void close() override { m_flows.dismiss(); }
    void showAlert(Alert alert) override { m_flows.m_deps.environment->showAlert(std::move(alert)); }

private:
    LoginFlows &m_flows;
};

// Serves the recovery flows and the login help alike; each use gets its own instance.
class LoginFlows::ForgotFlow final : public ForgotFlowEnvironment {
public:
    explicit ForgotFlow(LoginFlows &flows) : m_flows(flows) {}
    [[nodiscard]] std::shared_ptr<AuthenticationForgotServiceProtocol> makeService() override
    {
        return m_flows.m_deps.environment->makeForgotService();
    }
    void showAlert(Alert alert) override { m_flows.m_deps.environment->showAlert(std::move(alert)); }
    void dismissFlow() override { m_flows.dismiss(); }
    // May be null, as may links(): both are optional dependencies that default to nullptr.
    [[nodiscard]] SpinnerPresenterProtocol *spinner() override { return m_flows.m_deps.spinner; }
    [[nodiscard]] QUrl helpCenterUrl() override { return m_flows.m_deps.helpCenterUrl; }
    [[nodiscard]] ExternalLinkOpener *links() override { return m_flows.m_deps.links; }

private:
    LoginFlows &m_flows;
};

LoginFlows::LoginFlows(Dependencies dependencies) : m_deps(std::move(dependencies))
{
    // These three are used without a null check. The link opener is checked at each use in this
    // class.
    Q_ASSERT(m_deps.navigator && m_deps.standardDefaults && m_deps.environment);
}

LoginFlows::~LoginFlows()
{
    // Deleted at once rather than with deleteLater(), because the controller's adapter refers back
    // to this object. If the controller is already gone the QPointer yields null, and deleting
    // null does nothing.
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

// Takes ownership of the controller, which dismiss() or the destructor later deletes. It may be
// null for a page driven by its flow alone.
void LoginFlows::present(const QUrl &page, QObject *controller, const QVariantMap &extra)
{
    // Must come before m_controller is set, or the new controller would be the one scheduled for
    // deletion.
    dismiss();
    m_controller = controller;
    QVariantMap properties = extra;
    if (controller)
        properties.insert(u"controller"_s, QVariant::fromValue(controller));
    // Inserted last, so it replaces any "isPad" passed in extra.
    properties.insert(u"isPad"_s, m_deps.isPad);
    m_deps.navigator->present(page, properties);
}

void LoginFlows::dismiss()
{
    // Read before both are cleared below. With nothing presented from here the navigator is left
    // alone, so a repeated dismiss() does not close some other page.
    const bool shown = m_controller || m_flow;
    // Deferred to the event loop, since the call may come from the controller itself, as with the
    // help sheet's dismiss callback.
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
    present(page(u"SSOWebPage.qml"_s),
        new SSOWebPageController(std::make_shared<SSOPage>(*this), std::move(config), m_deps.environment->serviceUrl()),
        {{u"webContentEnabled"_s, m_deps.webContent}});
}

bool LoginFlows::presentFirstTimeLogin(AuthenticationViewController &login)
{
    present(page(u"FirstLoginPage.qml"_s),
        new FirstLoginViewController(std::make_shared<FirstLoginForm>(*this, login), m_deps.environment->serviceUrl()),
        {{u"webContentEnabled"_s, m_deps.webContent}});
    // There is no failure path here, so the form is always reported as shown.
    return true;
}

QSize LoginFlows::loginStoreChooserSize(int additionalStores)
{
    // Up to 12 stores the height is (stores + 2) * 44: none gives 88, 5 give 308 and 12 give 616.
    // From 13 on it stays at 660, which is also what the formula gives for 13.
    return {320, additionalStores > 12 ? 660 : (additionalStores + 2) * 44};
}

void LoginFlows::presentStoreChooser(std::function<void(std::optional<QString>)> completion)
{
    QVariantMap extra;
    // Only a tablet gets an explicit sheet size; elsewhere the property is left out.
    if (m_deps.isPad)
        extra.insert(u"sheetSize"_s, QSizeF(loginStoreChooserSize(int(m_deps.stores->additionalClients().size()))));
    present(page(u"StoreSelectPage.qml"_s),
        makeStoreChooser(m_deps, true,
            [completion = std::move(completion)](std::optional<StoreId> clientId) {
                // Converts the chosen id to text for the login screen, and keeps "nothing chosen"
                // as nullopt. An empty completion is allowed.
                if (completion)
                    completion(clientId ? std::optional<QString>(clientId->toText()) : std::nullopt);
            }),
        extra);
}

StoreSelectViewController *LoginFlows::makeStoreChooser(const Dependencies &dependencies, bool hideCancelButton,
    std::function<void(std::optional<StoreId> clientId)> completion)
{
    // Created without a parent, so the caller owns the result; presentStoreChooser() hands it to
    // present().
    return new StoreSelectViewController(
        dependencies.stores, {dependencies.isPad, hideCancelButton, dependencies.spinner}, std::move(completion));
}

void LoginFlows::showChangeHost()
{
    present(page(u"ChangeHostPage.qml"_s),
        new ChangeHostViewController(std::make_shared<ChangeHostPage>(*this),
            {m_deps.environment->serviceUrl(), m_deps.standardDefaults, m_deps.hostPresets}));
}

void LoginFlows::showForgotUsernameFlow()
{
    showForgotFlow(false);
}

void LoginFlows::showForgotPasswordFlow()
{
    showForgotFlow(true);
}

void LoginFlows::showForgotFlow(bool password)
{
    // The adapter refers to this object, so the flow must not call it after LoginFlows is gone.
    auto coordinator = AuthenticationCoordinator::create(std::make_shared<ForgotFlow>(*this));
    auto flow = password ? coordinator->showForgotPasswordFlow() : coordinator->showForgotUsernameFlow();
    // No controller is passed: the page works from the flow's navigation stack. The cast gives
    // null if the flow is not a NavigationController.
    present(page(u"ForgotFlowPage.qml"_s), nullptr,
        {{u"navigationController"_s, QVariant::fromValue(dynamic_cast<NavigationController *>(flow.get()))},
            {u"fullScreen"_s, true}});
    // Stored only after present(), whose leading dismiss() releases whatever m_flow holds; set
    // earlier, the new flow would be let go before it was shown.
    m_flow = std::move(flow);
}

void LoginFlows::showQuestionsAboutLoggingView()
{
    // The coordinator builds the page; it is shown here as a sheet over the login screen.
    auto coordinator = AuthenticationCoordinator::create(std::make_shared<ForgotFlow>(*this));
    auto help = coordinator->showQuestionsAboutLoggingView();
    const HostedView view = help->hostedView();
    // Here both a controller and a flow are held: the controller lets the sheet close itself, and
    // the flow keeps the help page's owner alive.
    present(page(u"LoginHelpSheet.qml"_s), new LoginSheetController([this] { dismiss(); }),
        {{u"helpPage"_s, view.page}, {u"helpPageProperties"_s, view.properties},
            // The sheet lays its own dimming over the login screen, on a tablet too.
            {u"fullScreen"_s, true}});
    // After present() for the same reason as in showForgotFlow().
    m_flow = std::move(help);
}

} // namespace kv
