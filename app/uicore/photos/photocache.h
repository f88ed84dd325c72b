#pragma once

#include "uicomponents/images/imagecache.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
class SharedDataSource;

/**
 * The app's one picture cache (memory and disk, keyed by address), made by the graph and resolved by the
 * screens that show people's photos. It turns the server's photo paths into addresses on the server's own
 * host, and a request to that host carries the session's client pod, the one header by which the server
 * knows the client for pictures; never the token, and nothing at all to any other host.
 */
class PhotoCache final : public ImageCache {
public:
    PhotoCache(const NetworkEnvironment &network, QString folder, std::shared_ptr<AuthorizationProtocol> auth,
        QObject *parent = nullptr);
    ~PhotoCache() override;

    /** The address of the photo at that server path; empty for none or a path that would leave the server. */
    [[nodiscard]] QUrl photoUrl(const std::optional<QString> &path) const;

    void prepareRequest(QNetworkRequest &request) const override;

private:
    std::shared_ptr<const SharedDataSource> m_shared;
    std::shared_ptr<AuthorizationProtocol> m_auth;
};

} // namespace kv
