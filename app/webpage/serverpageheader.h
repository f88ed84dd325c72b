#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kv {

/**
 * The session's "Authorization" (or another header of the session, such as the client pod) on the
 * requests of an in-app page that go to the server's own origin (scheme, host and port), and only while
 * the page shown is the server's own: a third party's subresource, or any request made by a third party's
 * page, leaves without it.
 */
class ServerPageHeader {
public:
    /** `server` is the server's base address; `value` gives the header's value, none without a session. */
    ServerPageHeader(QUrl server, std::function<std::optional<QString>()> value);

    /** Whether a request to `request`, made by a page showing `firstParty`, gets the header. */
    [[nodiscard]] bool mayCarryAuthorization(const QUrl &request, const QUrl &firstParty) const;
    /** The header's value for that request; none or an empty value sends no header. */
    [[nodiscard]] std::optional<QByteArray> valueFor(const QUrl &request, const QUrl &firstParty) const;

private:
    QUrl m_server;
    std::function<std::optional<QString>()> m_value;
};

} // namespace kv
