#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QUrl>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class SSOWebPageEnvironment;
struct IdmConfigDTO;

/**
 * The single-sign-on page: the identity provider's login pages in an embedded web view whose data lives
 * only as long as the page. A form submission to a token address hands the token to the login screen and
 * closes the page; one to an error address closes it and says why. A token is taken only from an address
 * on the server's host or the login page's own host: a provider page cannot hand the app a token from
 * anywhere else.
 */
class SSOWebPageController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login screen makes the single-sign-on page")

    Q_PROPERTY(QUrl startUrl READ startUrl CONSTANT)
    /** There is a start address to load. */
    Q_PROPERTY(bool canLoad READ canLoad CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    /** `serverBaseUrl`: the server base address in use. */
    SSOWebPageController(std::shared_ptr<SSOWebPageEnvironment> environment,
        std::shared_ptr<const IdmConfigDTO> idmConfig, QString serverBaseUrl, QObject *parent = nullptr);
    ~SSOWebPageController() override;

    /** Where the page starts: `loginUrl` as it is, or appended to the server address; empty: nothing loads. */
    [[nodiscard]] QUrl startUrl() const { return m_startUrl; }
    [[nodiscard]] bool canLoad() const { return !m_startUrl.isEmpty(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString title() const;

    /** The token of a token address, or none. */
    [[nodiscard]] static std::optional<QString> parseAuthData(const QUrl &url);
    /** The message of an error address, or none. */
    [[nodiscard]] static std::optional<QString> errorMessage(const QUrl &url);

    /** The navigation filter: true lets the web view follow the navigation. */
    Q_INVOKABLE bool decidePolicy(const QUrl &url, bool formSubmission);
    /** A page asks for a new window: never in the app; the address may go to the system. */
    Q_INVOKABLE void createWebView(const QUrl &url);
    Q_INVOKABLE void didStartProvisionalNavigation();
    Q_INVOKABLE void didFinish();
    /** Cancel: the page goes; the login form is simply visible again. */
    Q_INVOKABLE void closeAction();

Q_SIGNALS:
    void busyChanged();
    /** The web view stops loading before the page goes. */
    void stopLoadingRequested();

private:
    [[nodiscard]] bool mayHandOverToken(const QUrl &url) const;
    void setBusy(bool busy);

    std::shared_ptr<SSOWebPageEnvironment> m_environment;
    std::shared_ptr<const IdmConfigDTO> m_idmConfig;
    QString m_serverBaseUrl;
    QUrl m_startUrl;
    bool m_busy = false;
    bool m_closed = false;
};

} // namespace kv
