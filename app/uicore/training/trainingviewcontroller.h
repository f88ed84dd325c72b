#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

/** The training page's address and its analytics events. */
class TrainingModel {
public:
    struct Dependencies {
        /** The server address. */
        std::function<QString()> serverURL;
        /** Records one analytics event. */
        std::function<void(const QString &name, const QVariantMap &parameters)> track;
    };

    explicit TrainingModel(Dependencies dependencies);

    static constexpr auto pageName = u"lurvane-intro-ios.html";

    /** "/kv/jsp/preload/mlurvane/" of the server with the page's name; none without a valid server address. */
    [[nodiscard]] std::optional<QUrl> lurvaneURL() const;
    void gaTrackScreen(const QString &screenName) const;
    void gaTrackEventCategory(const QString &category, const QString &action, const QString &label) const;

private:
    Dependencies m_deps;
};

/**
 * The training module's screen: one server page introducing the training app, whose store link leaves
 * the app; every other link stays in the page.
 */
class TrainingViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the module menu")

    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageChanged)
    Q_PROPERTY(QString moduleTitle READ moduleTitle NOTIFY pageChanged)

public:
    struct Dependencies {
        TrainingModel::Dependencies model;
        std::function<std::optional<QString>()> clientPod;
        std::function<void()> logTrainingViewed;
        std::function<void(const QUrl &)> openExternally;
        /** Where the store's web links point, and the training app's identifier there (configuration). */
        QString appStoreHost;
        QString trainingAppStoreId;
    };

    explicit TrainingViewController(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] QUrl pageUrl() const { return m_pageUrl; }
    /** The headers the page is requested with. */
    [[nodiscard]] QMap<QString, QString> pageHeaders() const { return m_headers; }
    [[nodiscard]] QString moduleTitle() const { return m_title; }

    /** Whether the page may follow a navigation; the training app's store link opens outside instead. */
    Q_INVOKABLE bool decidePolicy(const QUrl &url);

Q_SIGNALS:
    void pageChanged();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    Dependencies m_deps;
    TrainingModel m_model;
    QUrl m_pageUrl;
    QMap<QString, QString> m_headers;
    QString m_title;
};

} // namespace kv
