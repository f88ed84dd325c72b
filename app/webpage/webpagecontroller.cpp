#include "webpage/webpagecontroller.h"

#include "webpage/webpageenvironment.h"
#include "webpage/webpagerequestinterceptor.h"

#include "uicore/web/webpagerules.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoreApplication>
#include <QQuickWebEngineProfile>

namespace kv {

namespace {

// Chromium's "the load was aborted": a navigation the filter refused, or one a newer load replaced.
constexpr int abortedLoadCode = -3;

QString webPageText(const char *text)
{
    return QCoreApplication::translate("WebPage", text);
}

} // namespace

WebPageController::WebPageController(
    std::shared_ptr<WebPageEnvironment> environment, Dependencies dependencies, QObject *parent)
    : ViewController(parent), m_environment(std::move(environment)), m_deps(std::move(dependencies))
{
    Q_ASSERT(m_environment);
    // The header value is asked for at each request, so a new session's token is the one sent.
    m_interceptor = new WebPageRequestInterceptor(
        m_deps.server, m_deps.header, [environment = m_environment] { return environment->authorization(); }, this);
    // A profile of its own, off the record: the page's cookies and storage end with it, and the token
    // reaches nobody but the server.
    m_profile = new QQuickWebEngineProfile(this);
    m_profile->setOffTheRecord(true);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    m_alerts = new AlertPresenter(this);
}

WebPageController::~WebPageController()
{
    setLoading(false);
}

bool WebPageController::acceptNavigation(const QUrl &url, QWebEngineNavigationRequest::NavigationType type)
{
    if (m_finished)
        return false;
    // The page says it is done, whichever way it got there: the engine counts a page's own script
    // navigation as a followed link, so the kind of navigation cannot tell the two apart.
    if (WebPageRules::canCloseKVWindow(url)) {
        finish(true);
        return false;
    }
    if (type != QWebEngineNavigationRequest::LinkClickedNavigation || !m_deps.linksOpenOutside)
        return true;
    if (WebPageRules::opensOutside(url))
        m_environment->openOutside(url);
    return false;
}

void WebPageController::loadingInfoChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        setLoading(true);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        setLoading(false);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        break;
    }
    setLoading(false);
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        // The server answered with an error status: the caller's own words for it, or none.
        if (m_deps.clientError)
            loadFailed(*m_deps.clientError);
        return;
    }
    if (info.errorCode() == abortedLoadCode || m_finished)
        return;
    const QString reason = info.errorString().trimmed();
    QString message = webPageText("The page could not be loaded.");
    if (!reason.isEmpty())
        message += u'\n' + reason;
    loadFailed(message);
}

void WebPageController::renderProcessTerminated()
{
    if (!m_loading)
        return;
    setLoading(false);
    loadFailed(webPageText("The page could not be loaded."));
}

void WebPageController::closeAction()
{
    finish(false);
}

void WebPageController::viewDidDisappear()
{
    setLoading(false);
}

void WebPageController::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    if (loading) {
        if (m_deps.spinner)
            m_spinnerScreen = m_deps.spinner->addActivityIndicator();
    } else if (m_deps.spinner && m_spinnerScreen) {
        // From the screen it went on, even when another screen is on top by now.
        m_deps.spinner->removeActivityIndicator(m_spinnerScreen.data());
        m_spinnerScreen.clear();
    }
    Q_EMIT loadingChanged();
}

void WebPageController::loadFailed(const QString &message)
{
    Alert alert;
    alert.title = webPageText("Error");
    alert.message = message;
    alert.accessibilityIdentifier = QStringLiteral("webPageErrorAlert");
    m_alerts->present(std::move(alert));
}

void WebPageController::finish(bool pageFinished)
{
    if (m_finished)
        return;
    m_finished = true;
    setLoading(false);
    m_environment->close(pageFinished);
}

} // namespace kv
