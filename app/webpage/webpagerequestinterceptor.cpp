/*
 * Adds one session header to a page's outgoing requests: each request's addresses are checked
 * first, and only then is the value asked for, so a changed session shows from the next request
 * on.
 */
#include "webpage/webpagerequestinterceptor.h"

#include "uicore/web/webpagerules.h"

namespace kv {

WebPageRequestInterceptor::WebPageRequestInterceptor(
    QUrl server, std::function<std::optional<QString>()> authorization, QObject *parent)
    : WebPageRequestInterceptor(std::move(server), QByteArrayLiteral("Authorization"), std::move(authorization), parent)
{
}

WebPageRequestInterceptor::WebPageRequestInterceptor(
    QUrl server, QByteArray name, std::function<std::optional<QString>()> value, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_server(std::move(server))
    , m_header(std::move(name))
    , m_authorization(std::move(value))
{
}

WebPageRequestInterceptor::~WebPageRequestInterceptor() = default;

bool WebPageRequestInterceptor::mayCarryAuthorization(const QUrl &request, const QUrl &firstParty) const
{
    // A main-frame load names itself as the first party; a subresource names the page that asked for it.
    const QUrl page = firstParty.isEmpty() ? request : firstParty;
    // Both must match: the server's image inside another site's page fails on the page, another
    // site's image inside the server's page on the request.
    return WebPageRules::carriesAuthorization(request, m_server) && WebPageRules::carriesAuthorization(page, m_server);
}

void WebPageRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Calling an empty std::function throws, so a missing value source is ruled out before the
    // call below.
    if (!m_authorization || !mayCarryAuthorization(info.requestUrl(), info.firstPartyUrl()))
        return;
    const std::optional<QString> token = m_authorization();
    if (token && !token->isEmpty())
        info.setHttpHeader(m_header, token->toUtf8());
}

} // namespace kv
