#include "webpage/webpagecontroller.h"

#include "webpage/serverpageprofile.h"
#include "webpage/webpageenvironment.h"

#include "uicore/web/webpagerules.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoreApplication>

namespace kv {

WebPageEnvironment::~WebPageEnvironment() = default;

namespace {

// Chromium's "the load was aborted": a navigation the filter refused, or one a newer load replaced.
constexpr int abortedLoadCode = -3;
// The engine's error domain of a load the server answered with an error status.
constexpr int httpStatusCodeDomain = 7;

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
    // A profile of its own, off the record: the page's cookies and storage end with it, and the token
    // reaches nobody but the server. The header value is asked for at each request, so a new session's
    // token is the one sent.
    m_profile = makeServerPageProfile(
        m_deps.server, m_deps.header, [environment = m_environment] { return environment->authorization(); }, this);
    m_alerts = new AlertPresenter(this);
    m_activity.setSpinner(m_deps.spinner.data());
}

// A page closed while it loads leaves no indicator behind: the hold takes it off.
WebPageController::~WebPageController() = default;

bool WebPageController::acceptNavigation(const QUrl &url, bool followedLink)
{
    if (m_finished)
        return false;
    // The page says it is done, whichever way it got there: the engine counts a page's own script
    // navigation as a followed link, so the kind of navigation cannot tell the two apart.
    if (WebPageRules::canCloseKVWindow(url)) {
        finish(true);
        return false;
    }
    if (!followedLink || !m_deps.linksOpenOutside)
        return true;
    if (url == m_unopenedLink)
        return false;
    const bool opened = WebPageRules::opensOutside(url) && m_environment->openOutside(url);
    m_unopenedLink = opened ? QUrl() : url;
    return false;
}

void WebPageController::loadingInfoChanged(
    LoadStatus status, int errorDomain, int errorCode, const QString &errorString)
{
    switch (status) {
    case LoadStatus::Started:
        setPageRefused(false);
        setLoading(true);
        return;
    case LoadStatus::Stopped:
    case LoadStatus::Succeeded:
        setLoading(false);
        return;
    case LoadStatus::Failed:
        break;
    }
    setLoading(false);
    if (errorDomain == httpStatusCodeDomain) {
        // The server answered with an error status: its page is not shown, and the caller's own words
        // for it, or none, are.
        setPageRefused(true);
        if (m_deps.clientError)
            loadFailed(*m_deps.clientError);
        return;
    }
    if (errorCode == abortedLoadCode || m_finished)
        return;
    const QString reason = errorString.trimmed();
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
    m_activity.setShown(loading);
    Q_EMIT loadingChanged();
}

void WebPageController::setPageRefused(bool refused)
{
    if (m_pageRefused == refused)
        return;
    m_pageRefused = refused;
    Q_EMIT pageRefusedChanged();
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
