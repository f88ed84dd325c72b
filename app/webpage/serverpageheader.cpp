#include "webpage/serverpageheader.h"

#include "uicore/web/webpagerules.h"

namespace kv {

ServerPageHeader::ServerPageHeader(QUrl server, std::function<std::optional<QString>()> value)
    : m_server(std::move(server)), m_value(std::move(value))
{
}

bool ServerPageHeader::mayCarryAuthorization(const QUrl &request, const QUrl &firstParty) const
{
    // A main-frame load names itself as the first party; a subresource names the page that asked for it.
    const QUrl page = firstParty.isEmpty() ? request : firstParty;
    return WebPageRules::carriesAuthorization(request, m_server) && WebPageRules::carriesAuthorization(page, m_server);
}

std::optional<QByteArray> ServerPageHeader::valueFor(const QUrl &request, const QUrl &firstParty) const
{
    if (!m_value || !mayCarryAuthorization(request, firstParty))
        return std::nullopt;
    const std::optional<QString> token = m_value();
    if (!token || token->isEmpty())
        return std::nullopt;
    return token->toUtf8();
}

} // namespace kv
