#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class FirstLoginEnvironment;

/** What the form's closing address carries. */
struct FTLResult {
    bool shouldClose = false;
    std::optional<QString> username;
    std::optional<QString> email;

    /** "username" and "email", each when present. */
    [[nodiscard]] QVariantMap args() const;
};

/**
 * The first-time-login form: the server's setup page, opened with the session's access token (the
 * server takes it in the address). A form submission to an address ending in "CLOSE_WINDOW" finishes it
 * with the user name and e-mail the page set; Cancel abandons it. The web data is cleared when the form
 * goes, so the token-bearing address is not kept.
 */
class FirstLoginViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login screen makes the first-time form")

    Q_PROPERTY(QUrl formUrl READ ftlURL CONSTANT)
    /** There is a form address (the session has a valid token). */
    Q_PROPERTY(bool hasForm READ hasForm CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    /** How a navigation started, as the web view reports it. */
    enum class NavigationType { LinkClicked, FormSubmitted, Other };
    Q_ENUM(NavigationType)

    /** `baseUrl`: the server address in use. */
    FirstLoginViewController(
        std::shared_ptr<FirstLoginEnvironment> environment, QString baseUrl, QObject *parent = nullptr);
    ~FirstLoginViewController() override;

    /** The form's address, or empty without a token. */
    [[nodiscard]] QUrl ftlURL() const;
    [[nodiscard]] bool hasForm() const { return !ftlURL().isEmpty(); }
    [[nodiscard]] bool busy() const { return m_busy; }

    [[nodiscard]] static std::optional<FTLResult> parse(const QUrl &url);

    /** The navigation filter: true lets the web view follow the navigation. */
    Q_INVOKABLE bool decidePolicy(const QUrl &url, kv::FirstLoginViewController::NavigationType type);
    Q_INVOKABLE void didStartProvisionalNavigation();
    Q_INVOKABLE void didFinish();
    Q_INVOKABLE void cancelAction();

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    std::shared_ptr<FirstLoginEnvironment> m_environment;
    QString m_baseUrl;
    bool m_busy = false;
};

} // namespace kv
