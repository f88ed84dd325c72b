#pragma once

#include "uicore/update/updatepromptenvironment.h"

#include <QString>

class QNetworkAccessManager;

namespace kv {

class AppManagerInstance;
class UrlOpener;

/**
 * The update prompt over the graph's network manager and link opener. This build has no app store of
 * its own: the server the app talks to answers the version lookup, and its host names the store page.
 */
class GraphUpdatePromptEnvironment final : public UpdatePromptEnvironment {
public:
    /** The graph's objects, which live as long as the graph. */
    GraphUpdatePromptEnvironment(QNetworkAccessManager &network, AppManagerInstance &appManagers, UrlOpener &urlOpener);

    [[nodiscard]] std::unique_ptr<AppStoreServiceProtocol> makeStoreService() override;
    void openUrl(const QUrl &url) override;
    [[nodiscard]] QUrl storePage(std::int64_t appId) override;

private:
    [[nodiscard]] QUrl storeAddress(const QString &path) const;

    QNetworkAccessManager &m_network;
    AppManagerInstance &m_appManagers;
    UrlOpener &m_urlOpener;
};

} // namespace kv
