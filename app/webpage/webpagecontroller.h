#pragma once

#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class SpinnerPresenterProtocol;
class WebPageEnvironment;

/**
 * One server page shown inside the app. The page's requests to the server's own origin carry the session's
 * "Authorization" (through the page's own profile, which keeps nothing on disk); the spinner shows from the
 * start of each load until it ends, however it ends, and is taken from the screen it was put on; a failed
 * load says why in an alert and leaves the page usable. A page that navigates to an address ending in the
 * close marker is finished; a link the user follows leaves the app when it is a web, mail or phone address.
 */
class WebPageController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen that shows a server page makes its controller")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")

    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    /** The page's browser profile (the browser engine's); none when the engine cannot be loaded. */
    Q_PROPERTY(QObject *profile READ profile CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    /** The server answered the page with an error status: what it sent is not shown. */
    Q_PROPERTY(bool pageRefused READ isPageRefused NOTIFY pageRefusedChanged)

public:
    /** How a load stands, as the page's loading information says (the browser engine's own values). */
    enum class LoadStatus { Started = 0, Stopped = 1, Succeeded = 2, Failed = 3 };
    Q_ENUM(LoadStatus)

    struct Dependencies {
        /** The page to show. */
        QUrl url;
        QString title;
        /** The server's base address: only its origin receives the token. */
        QUrl server;
        /** The header that carries the environment's authorization to the server's origin. */
        QByteArray header = QByteArrayLiteral("Authorization");
        /** What the alert says when the server answers with an error status; none: no alert. */
        std::optional<QString> clientError;
        /** Followed links leave the app (else the page follows them itself). */
        bool linksOpenOutside = true;
        QPointer<SpinnerPresenterProtocol> spinner;
    };

    WebPageController(
        std::shared_ptr<WebPageEnvironment> environment, Dependencies dependencies, QObject *parent = nullptr);
    ~WebPageController() override;

    [[nodiscard]] QUrl url() const { return m_deps.url; }
    [[nodiscard]] QString title() const { return m_deps.title; }
    [[nodiscard]] QObject *profile() const { return m_profile; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isPageRefused() const { return m_pageRefused; }

    /** The navigation filter of the page (`followedLink`: the user followed a link): true lets the page follow it. */
    Q_INVOKABLE bool acceptNavigation(const QUrl &url, bool followedLink);
    /** The page's load progress: its loading information's status, error domain, code and text. */
    Q_INVOKABLE void loadingInfoChanged(
        kv::WebPageController::LoadStatus status, int errorDomain, int errorCode, const QString &errorString);
    /** The page's renderer went away: whatever was loading has ended. */
    Q_INVOKABLE void renderProcessTerminated();
    /** The bar's close button. */
    Q_INVOKABLE void closeAction();

Q_SIGNALS:
    void loadingChanged();
    void pageRefusedChanged();

protected:
    void viewDidDisappear() override;

private:
    void setLoading(bool loading);
    void loadFailed(const QString &message);
    void finish(bool pageFinished);
    void setPageRefused(bool refused);

    std::shared_ptr<WebPageEnvironment> m_environment;
    Dependencies m_deps;
    QObject *m_profile = nullptr;
    AlertPresenter *m_alerts = nullptr;
    bool m_loading = false;
    bool m_finished = false;
    bool m_pageRefused = false;
    /** The last tapped link the system could not open: the same tap again tries nothing. */
    QUrl m_unopenedLink;
    /** The screen the spinner was put on, kept so that it is taken from that one. */
    ActivityIndicatorHold m_activity;
};

} // namespace kv
