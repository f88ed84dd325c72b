#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>
#include <optional>

namespace kv {

/**
 * Adds the session's "Authorization" (or another header of the session, such as the client pod) to the
 * requests of an in-app page that go to the server's own origin (scheme, host and port), and only while
 * the page shown is the server's own: a third party's subresource, or any request made by a third party's
 * page, leaves without it.
 */
class WebPageRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    /** `server` is the server's base address; `authorization` gives the header's value, none without a session. */
    WebPageRequestInterceptor(
        QUrl server, std::function<std::optional<QString>()> authorization, QObject *parent = nullptr);
    /** The same for the header `name`; none or an empty value sends no header. */
    WebPageRequestInterceptor(
        QUrl server, QByteArray name, std::function<std::optional<QString>()> value, QObject *parent = nullptr);
    ~WebPageRequestInterceptor() override;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    /** Whether a request to `request`, made by a page showing `firstParty`, gets the header. */
    [[nodiscard]] bool mayCarryAuthorization(const QUrl &request, const QUrl &firstParty) const;

private:
    QUrl m_server;
    QByteArray m_header;
    std::function<std::optional<QString>()> m_authorization;
};

} // namespace kv
