/*
 * Binds picture loading to the server's origin: photo paths become addresses through
 * `serverPhotoUrl`, and the request hook adds the session's pod for that origin alone. Both read
 * the base address on each call and keep no copy.
 */
#include "photocache.h"

#include "serverphotoaddress.h"

#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/shareddatasource.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QNetworkRequest>

namespace kv {

PhotoCache::PhotoCache(
    const NetworkEnvironment &network, QString folder, std::shared_ptr<AuthorizationProtocol> auth, QObject *parent)
    : ImageCache(network, std::move(folder), parent), m_shared(network.sharedData), m_auth(std::move(auth))
{
}

PhotoCache::~PhotoCache() = default;

QUrl PhotoCache::photoUrl(const std::optional<QString> &path) const
{
    if (!path || !m_shared)
        return {};
    return serverPhotoUrl(m_shared->baseURL().toString(), *path).value_or(QUrl());
}

void PhotoCache::prepareRequest(QNetworkRequest &request) const
{
    if (!m_shared || !m_auth)
        return;
    const QUrl server = m_shared->baseURL();
    if (server.host().isEmpty() || !isSameOrigin(request.url(), server))
        return;
    if (const std::optional<QString> pod = m_auth->clientPod(); pod && !pod->isEmpty())
        request.setRawHeader("Client-Pod", pod->toUtf8());
}

} // namespace kv
