#pragma once

#include "uicore/modules/kvmoduleviewcontroller.h"
#include "uicore/training/trainingenvironment.h"

#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

/** The training page's address and its analytics events. */
class TrainingModel {
public:
    explicit TrainingModel(std::shared_ptr<TrainingModelEnvironment> environment);

    static constexpr auto pageName = u"lurvane-intro-ios.html";

    /** "/kv/jsp/preload/mlurvane/" of the server with the page's name; none without a valid server address. */
    [[nodiscard]] std::optional<QUrl> lurvaneURL() const;
    void gaTrackScreen(const QString &screenName) const;
    void gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const;

private:
    std::shared_ptr<TrainingModelEnvironment> m_environment;
};

/**
 * The training module's screen: one server page introducing the training app, whose store link leaves
 * the app; every other link stays in the page. A module screen of the older kind, so it runs the launch
 * pop-ups when it is the landing module.
 */
class TrainingViewController : public kv::KVModuleViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the module menu")

    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageChanged)
    /** The browser profile the page loads with: its requests to the server carry the session's headers. */
    Q_PROPERTY(QObject *profile READ profile NOTIFY pageChanged)
    /** The page has drawn; until then the screen says it is loading. */
    Q_PROPERTY(bool pageLoaded READ pageLoaded NOTIFY pageChanged)
    /** Whether the page is shown in a browser (off in offscreen runs without one). */
    Q_PROPERTY(bool webContentEnabled READ webContentEnabled CONSTANT)

public:
    struct Options {
        /** Where the store's web links point, and the training app's identifier there (configuration). */
        QString appStoreHost;
        QString trainingAppStoreId;
        bool webContentEnabled = true;
    };

    TrainingViewController(
        std::shared_ptr<TrainingEnvironment> environment, Options options, QObject *parent = nullptr);
    ~TrainingViewController() override;

    [[nodiscard]] QUrl pageUrl() const { return m_pageUrl; }
    /** The headers the page is requested with. */
    [[nodiscard]] QMap<QString, QString> pageHeaders() const;
    [[nodiscard]] QObject *profile() const { return m_profile; }
    [[nodiscard]] bool pageLoaded() const { return m_pageLoaded; }
    [[nodiscard]] bool webContentEnabled() const { return m_options.webContentEnabled; }

    /** Whether the page may follow a navigation; the training app's store link opens outside instead. */
    Q_INVOKABLE bool decidePolicy(const QUrl &url);
    /** The page finished loading (whichever way). */
    Q_INVOKABLE void pageFinished();

Q_SIGNALS:
    void pageChanged();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    std::shared_ptr<TrainingEnvironment> m_environment;
    Options m_options;
    TrainingModel m_model;
    QUrl m_pageUrl;
    QObject *m_profile = nullptr;
    bool m_pageLoaded = false;
};

} // namespace kv
