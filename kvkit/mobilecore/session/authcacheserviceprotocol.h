#pragma once

#include "dto/util/storeid.h"
#include "mobilecore/cache/localcache.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthenticatedDTO;
struct ClientPodDTO;
struct IdmConfigDTO;

/**
 * The network side of the login session: client-pod look-up, credential and token logins, token
 * refresh, the single-sign-on company list and the global identity-management profile. Keeps no
 * session state. Errors are the request layer's (KVBasicError, TransportError, RequestLayerError,
 * json::DecodingError) unless an operation says otherwise.
 */
class AuthCacheServiceProtocol {
public:
    using PodCompletion = std::function<void(std::optional<ClientPodDTO>, std::exception_ptr)>;
    using RefreshCompletion = std::function<void(std::optional<AuthenticatedDTO>, std::exception_ptr)>;

    virtual ~AuthCacheServiceProtocol();

    /**
     * Credential login. An answer that is an identity-management configuration instead of a
     * session throws KVBasicError::idmRedirect; a session whose token is not valid throws
     * KVBasicError::unauthorized with nothing attached. The record's client pod is set to `pod`.
     */
    [[nodiscard]] virtual QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID)
        = 0;
    /** Client-pod look-up that never fails: every failure is no record. */
    [[nodiscard]] virtual QCoro::Task<std::optional<ClientPodDTO>> pod(std::optional<QString> username) = 0;
    /** Client-pod look-up whose errors are thrown; no user name gives no record. */
    [[nodiscard]] virtual QCoro::Task<std::optional<ClientPodDTO>> podAuth(std::optional<QString> username) = 0;
    /** The same with a completion, called once, never on the main thread. */
    virtual void podAuth(std::optional<QString> username, PodCompletion completion) = 0;
    /** Token refresh with the refresh token; the answer as the server sent it. */
    [[nodiscard]] virtual QCoro::Task<AuthenticatedDTO> refreshAuth(
        QString token, std::optional<QString> pod, std::optional<QString> clientID, std::optional<QString> employeeID)
        = 0;
    /** The same with a completion, called once, never on the main thread. */
    virtual void refreshAuth(QString token, std::optional<QString> pod, std::optional<QString> clientID,
        std::optional<QString> employeeID, RefreshCompletion completion)
        = 0;
    /** Login with a single-sign-on token; a session whose token is not valid throws KVBasicError::unauthorized. */
    [[nodiscard]] virtual QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString jwt, std::optional<StoreId> clientID)
        = 0;
    /** The single-sign-on companies, answered from `cache` while it is valid. */
    [[nodiscard]] virtual QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> loadSamlCompanies(
        std::shared_ptr<LocalCache<std::vector<IdmConfigDTO>>> cache)
        = 0;
    /** The global identity-management profile, answered from `cache` while it is valid. */
    [[nodiscard]] virtual QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig(
        std::shared_ptr<LocalCache<IdmConfigDTO>> cache)
        = 0;
};

} // namespace kv
