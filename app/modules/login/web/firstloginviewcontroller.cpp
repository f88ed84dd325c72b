/*
 * Builds the address of the setup form from the server address and the session's token, then
 * watches the web view's navigations for the form's end. decidePolicy sends clicked links outside
 * and uses parse on submitted forms; a closing address goes to the environment as a map of
 * arguments and is not loaded. The start and finish callbacks only drive the busy state.
 */
#include "login/web/firstloginviewcontroller.h"
#include "login/web/firstloginenvironment.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kv {

QVariantMap FTLResult::args() const
{
    QVariantMap map;
    // An absent value leaves its key out, while a present but empty one is passed on as an empty
    // string.
    if (username)
        map.insert(u"username"_s, *username);
    if (email)
        map.insert(u"email"_s, *email);
    return map;
}

FirstLoginViewController::FirstLoginViewController(
    std::shared_ptr<FirstLoginEnvironment> environment, QString baseUrl, QObject *parent)
    : ViewController(parent), m_environment(std::move(environment)), m_baseUrl(std::move(baseUrl))
{
    Q_ASSERT(m_environment);
}

FirstLoginViewController::~FirstLoginViewController() = default;

// Asks the environment for the token on each call, hasForm included, so the result follows the
// session's state at that moment.
QUrl FirstLoginViewController::ftlURL() const
{
    const QUrl base(m_baseUrl);
    if (!base.isValid() || base.host().isEmpty())
        return {};
    const auto token = m_environment->accessToken();
    if (!token || token->isEmpty())
        return {};
    // The path is absolute and replaces any path of the server address; only scheme, host and port
    // are kept.
    QUrl url = base.resolved(QUrl(u"/kv/mobileSetup"_s));
    QUrlQuery query;
    // Encoded first, as QUrlQuery takes items in encoded form: "a+b" goes out as "a%2Bb" and can't
    // be read as a space.
    query.addQueryItem(u"authorization"_s, QString::fromLatin1(QUrl::toPercentEncoding(*token)));
    url.setQuery(query);
    return url;
}

// Any valid address gives a result, closing or not; callers have to check shouldClose.
std::optional<FTLResult> FirstLoginViewController::parse(const QUrl &url)
{
    if (!url.isValid())
        return std::nullopt;
    FTLResult result;
    result.shouldClose = url.path().endsWith(u"CLOSE_WINDOW"_s);
    if (url.hasQuery()) {
        const QUrlQuery query(url);
        if (query.hasQueryItem(u"username"_s))
            result.username = query.queryItemValue(u"username"_s, QUrl::FullyDecoded);
        if (query.hasQueryItem(u"email"_s))
            result.email = query.queryItemValue(u"email"_s, QUrl::FullyDecoded);
    }
    return result;
}

bool FirstLoginViewController::decidePolicy(const QUrl &url, NavigationType type)
{
    if (type == NavigationType::LinkClicked) {
        // When the system doesn't take the link, the web view follows it instead, so the tap is
        // not lost.
        if (!url.isEmpty() && m_environment->openExternally(url))
            return false;
        return true;
    }
    if (type == NavigationType::FormSubmitted && !url.isEmpty()) {
        const auto result = parse(url);
        if (result && result->shouldClose) {
            m_environment->didFinishFirstTimeLoginWithArgs(result->args());
            return false;
        }
    }
    return true;
}

void FirstLoginViewController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void FirstLoginViewController::didStartProvisionalNavigation()
{
    setBusy(true);
}

void FirstLoginViewController::didFinish()
{
    setBusy(false);
}

void FirstLoginViewController::cancelAction()
{
    m_environment->cancelFirstTimeLogin();
}

} // namespace kv
