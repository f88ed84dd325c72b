/*
 * Runs the single sign-on page by reading the outcome from the addresses of submitted forms. The
 * constructor works out the start address; decidePolicy then splits each submitted path into
 * components and looks for "token" or "error", with the last component as the token or status.
 * Both outcomes set the closed flag, after which navigations are no longer interpreted. Cancel and
 * a token end in closeAction, while an error closes the page directly and then shows its alert.
 */
#include "login/web/ssowebpagecontroller.h"
#include "login/web/ssowebpageenvironment.h"

#include "dto/account/idmconfigdto.h"
#include "uicomponents/alerts/alert.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QStringList ssoPathComponents(const QUrl &url)
{
    // Empty parts are dropped, so doubled or trailing slashes don't shift the last component:
    // "/sso//token/abc/" gives "sso", "token", "abc".
    QStringList components = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    return components;
}

} // namespace

SSOWebPageController::SSOWebPageController(std::shared_ptr<SSOWebPageEnvironment> environment,
    std::shared_ptr<const IdmConfigDTO> idmConfig, QString serverBaseUrl, QObject *parent)
    : ViewController(parent)
    , m_environment(std::move(environment))
    , m_idmConfig(std::move(idmConfig))
    , m_serverBaseUrl(std::move(serverBaseUrl))
{
    Q_ASSERT(m_environment);
    // Each early return leaves the start address empty, which canLoad reports as nothing to load.
    if (!m_idmConfig)
        return;
    const QString loginUrl = m_idmConfig->loginUrl;
    const QUrl parsed(loginUrl, QUrl::StrictMode);
    if (loginUrl.isEmpty() || !parsed.isValid())
        return;
    // A login address with a scheme stands by itself; one without, such as "/sso/login", is joined
    // to the server address as text, so the slash between them must be in one of the two.
    if (!parsed.scheme().isEmpty())
        m_startUrl = parsed;
    else
        m_startUrl = QUrl(m_serverBaseUrl + loginUrl, QUrl::StrictMode);
    // An invalid address is replaced by an empty one, because canLoad tests for emptiness and not
    // for validity.
    if (!m_startUrl.isValid())
        m_startUrl = QUrl();
}

SSOWebPageController::~SSOWebPageController() = default;

QString SSOWebPageController::title() const
{
    return QCoreApplication::translate("Localizable", "Log in with SSO");
}

std::optional<QString> SSOWebPageController::parseAuthData(const QUrl &url)
{
    const QStringList components = ssoPathComponents(url);
    if (!components.contains(u"token"_s))
        return std::nullopt;
    // "/sso/token/abc" gives "abc".
    return components.last();
}

std::optional<QString> SSOWebPageController::errorMessage(const QUrl &url)
{
    const QStringList components = ssoPathComponents(url);
    if (components.isEmpty())
        return std::nullopt;
    const QString &status = components.last();
    if (status == u"404")
        return QCoreApplication::translate(
            "Localizable", "This Kelvaro user or store is inactive or an error has occurred.");
    if (status == u"500")
        return QCoreApplication::translate("Localizable", "Kelvaro profile not found for the client user.");
    if (status >= u"503"_s && status <= u"504"_s)
        return QCoreApplication::translate(
            "Localizable", "\nKelvaro is undergoing maintenance. Please try back later.\n");
    // The status is put in after translation, so a translated text can place it anywhere as long
    // as it keeps the "%@" marker.
    return QCoreApplication::translate("Localizable", "Unknown error for SSO status code %@").replace(u"%@"_s, status);
}

bool SSOWebPageController::mayHandOverToken(const QUrl &url) const
{
    const QString host = url.host().toLower();
    // Checked first, since an unset server address or start address also has an empty host and
    // would otherwise match.
    if (host.isEmpty())
        return false;
    const QString serverHost = QUrl(m_serverBaseUrl).host().toLower();
    return host == serverHost || host == m_startUrl.host().toLower();
}

bool SSOWebPageController::decidePolicy(const QUrl &url, bool formSubmission)
{
    // Only form submissions are interpreted; redirects and clicked links pass, even to an address
    // with a token in it.
    if (url.isEmpty() || !formSubmission || m_closed)
        return true;
    const QStringList components = ssoPathComponents(url);
    if (components.contains(u"token"_s)) {
        const auto token = parseAuthData(url);
        // A token from a foreign host is never used, nor is the page allowed to go there with it.
        if (!token || !mayHandOverToken(url))
            return false;
        // The flag is set before the login starts, so the login can already see that it is a
        // single sign-on.
        m_environment->setIsSSOUser(true);
        m_environment->authenticateWithToken(*token);
        closeAction();
        // The token address is consumed here and not loaded by the web view.
        return false;
    }
    if (components.contains(u"error"_s)) {
        const auto message = errorMessage(url);
        if (!message)
            return true;
        // Set before the environment is called, so that a closeAction arriving from within close()
        // returns at once.
        m_closed = true;
        m_environment->close();
        m_environment->showAlert(
            Alert{QCoreApplication::translate("Localizable", "Error"), *message, {AlertButton::ok()}, {}});
        return false;
    }
    return true;
}

void SSOWebPageController::createWebView(const QUrl &url)
{
    m_environment->openExternally(url);
}

void SSOWebPageController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SSOWebPageController::didStartProvisionalNavigation()
{
    setBusy(true);
}

void SSOWebPageController::didFinish()
{
    setBusy(false);
}

void SSOWebPageController::closeAction()
{
    if (m_closed)
        return;
    // Set before the signal and the calls below, so a slot that calls closeAction again does
    // nothing and the page is closed only once. Loading stops before the environment takes the
    // page away.
    m_closed = true;
    Q_EMIT stopLoadingRequested();
    setBusy(false);
    m_environment->close();
}

} // namespace kv
