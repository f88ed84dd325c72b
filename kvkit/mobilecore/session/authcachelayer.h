#pragma once

#include "dto/util/storeid.h"
#include "mobilecore/network/authsession.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/appmodule.h"
#include "mobilecore/session/kvauthdelegate.h"
#include "mobilecore/session/sessionpurgeable.h"

#include <QMap>
#include <QString>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class AuthCacheServiceProtocol;
class AuthenticatedDTO;
class ClientCacheLayerProtocol;
class ClientSettingsDTO;
class CustomLogProxyDelegate;
class EmployeeCacheLayerProtocol;
class KeychainGatewayProtocol;
class ReachabilityBridge;
class SharedData;
struct BorrowedStoreDTO;
struct ClientInfoDTO;
struct ClientPodDTO;
struct IdmConfigDTO;
struct ReplaceStringsDTO;
enum class KV_PERM : std::int64_t;

/**
 * The login session of this process: the session record, the client pod, the header set of every
 * authenticated request, persistence in the keychain and the defaults, the client and employee
 * cache layers, and the purge on logout. Owned by a std::shared_ptr (the request layer holds it
 * weakly). Header computations run one after another on its work queue, on the thread that made the
 * session; a rebuild that needs the network suspends the waiting request without blocking any thread,
 * and every reader waiting behind it continues, on its own thread, once it has finished. Safe to use
 * from any thread that runs an event loop. The completion forms are thin adapters over the tasks.
 */
class AuthCacheLayer final : public AuthSession, public std::enable_shared_from_this<AuthCacheLayer> {
public:
    using AuthenticatedPtr = std::shared_ptr<const AuthenticatedDTO>;
    /** Success, the error, the new access token, and the configuration of an identity-management redirect. */
    using LoginCompletion = std::function<void(bool success, std::exception_ptr error, std::optional<QString> token,
        std::shared_ptr<const IdmConfigDTO> idmConfig)>;
    template <class T>
    using ResultCompletion = std::function<void(bool success, std::exception_ptr error, std::optional<T> value)>;
    using ErrorCompletion = std::function<void(std::exception_ptr error)>;

    /**
     * Restores the record from the keychain gateway's loaded items. `network` is what the session's own
     * cache layers request through and whose path decides between online and offline headers;
     * `sharedData` is the shared request data of that environment. Throws std::invalid_argument without
     * shared data.
     */
    AuthCacheLayer(std::shared_ptr<AuthCacheServiceProtocol> authCacheService,
        std::shared_ptr<KeychainGatewayProtocol> keychainGateway, NetworkEnvironment network,
        std::shared_ptr<SharedData> sharedData);
    ~AuthCacheLayer() override;
    AuthCacheLayer(const AuthCacheLayer &) = delete;
    AuthCacheLayer &operator=(const AuthCacheLayer &) = delete;

    /** The process's session, as the object graph set it; asking before that throws std::logic_error. */
    [[nodiscard]] static std::shared_ptr<AuthCacheLayer> shared();
    /** Set once by whoever built the session; a second, different session throws std::logic_error. */
    static void setShared(std::shared_ptr<AuthCacheLayer> session);
    /** The owner lets go of its session. */
    static void clearShared(const AuthCacheLayer *session);

    // ---- AuthSession
    [[nodiscard]] bool hasAuthenticated() const override;
    [[nodiscard]] QCoro::Task<HttpHeaders> apiHeaders() override;
    void forceAccessTokenRefresh() override;

    // ---- state
    [[nodiscard]] AuthenticatedPtr authenticated() const;
    void setAuthenticated(AuthenticatedPtr record);
    [[nodiscard]] std::optional<QString> clientPod() const;
    void setClientPod(std::optional<QString> pod);
    [[nodiscard]] bool isAuthInProgress() const;
    void setIsAuthInProgress(bool value);
    /** Whether a forced refresh was asked for and has not ended. */
    [[nodiscard]] bool isForcedRefreshPending() const;
    /**
     * The user or the app ends the session (a logout has begun): from now on nothing renews its tokens, and a
     * renewal under way is dropped, so a request the server refuses meanwhile cannot bring the session back.
     * The record stays until the purge, for the server's sign-out; the next login starts a session anew.
     */
    void endSession();
    [[nodiscard]] bool isSessionEnded() const;

    [[nodiscard]] std::shared_ptr<KVAuthDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KVAuthDelegate> delegate);
    [[nodiscard]] std::shared_ptr<CustomLogProxyDelegate> logDelegate() const;
    void setLogDelegate(std::weak_ptr<CustomLogProxyDelegate> delegate);

    /** Made on first read, bound to this session. */
    [[nodiscard]] std::shared_ptr<ClientCacheLayerProtocol> clientCacheLayer();
    void setClientCacheLayer(std::shared_ptr<ClientCacheLayerProtocol> layer);
    [[nodiscard]] std::shared_ptr<EmployeeCacheLayerProtocol> employeeCacheLayer();
    void setEmployeeCacheLayer(std::shared_ptr<EmployeeCacheLayerProtocol> layer);
    /**
     * Other cache layers whose data goes with the session (purged after the client and employee layers):
     * every session-bound layer the app makes is registered here, so that no user's data outlives a logout.
     */
    void addPurgeable(std::weak_ptr<SessionPurgeable> layer);

    [[nodiscard]] ReachabilityBridge *reachability() const;
    /** The environment the session was built with; its layers and the facade's requests use it. */
    [[nodiscard]] const NetworkEnvironment &network() const;
    [[nodiscard]] const std::shared_ptr<KeychainGatewayProtocol> &keychainGateway() const;
    [[nodiscard]] const std::shared_ptr<SharedData> &sharedData() const;
    /** The numeric store identifier of the running edition's app. */
    [[nodiscard]] std::uint64_t itunesId() const;

    /** How long a header rebuild waits for the network before the waiting request goes on (plus one second). */
    [[nodiscard]] std::chrono::seconds networkTimeout() const;
    void setNetworkTimeout(std::chrono::seconds timeout);

    // ---- persistence
    /** Stores the client id (a whole number only) in both defaults, then the record's items in the keychain. */
    [[nodiscard]] QCoro::Task<void> saveState(AuthenticatedPtr record, std::optional<double> clientId);
    [[nodiscard]] QCoro::Task<void> saveState(AuthenticatedPtr record, std::optional<StoreId> clientId);
    /** Forgets the signed-in state: the record, the defaults entries and the keychain session items. */
    [[nodiscard]] QCoro::Task<void> removeAuthSatate();
    /** Forgets the session and clears the session's and the dependent layers' caches. */
    [[nodiscard]] QCoro::Task<void> purgeAll();

    // ---- login, refresh and errors
    /**
     * Credential login: the new access token, or the failure as process() maps it (an identity-management
     * redirect is KVBasicError::idmRedirect with its configuration).
     */
    [[nodiscard]] QCoro::Task<std::optional<QString>> login(
        QString username, QString password, std::optional<double> clientID);
    /** Single-sign-on token login with the client pod set beforehand; never tells the delegate. */
    [[nodiscard]] QCoro::Task<std::optional<QString>> loginWithToken(QString token, std::optional<StoreId> clientID);
    /** login(), with the completion on the main thread. */
    void authorize(QString username, QString password, std::optional<double> clientID, LoginCompletion completion);
    /** loginWithToken(), with the completion on the main thread. */
    void authorizeByToken(QString token, std::optional<StoreId> clientID, LoginCompletion completion);
    [[nodiscard]] QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString username, QString password, std::optional<StoreId> clientID);
    [[nodiscard]] QCoro::Task<AuthenticatedDTO> auth(
        std::optional<QString> pod, QString jwt, std::optional<StoreId> clientID);
    [[nodiscard]] QCoro::Task<std::optional<ClientPodDTO>> pod(std::optional<QString> username);
    /** The failure mapping shown to users: titles for generic errors, answers of the request layer mapped. */
    [[nodiscard]] static std::exception_ptr process(std::exception_ptr error);

    // ---- identity management
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> loadGlobalProfileConfig();
    [[nodiscard]] QCoro::Task<std::optional<std::vector<IdmConfigDTO>>> loadSamlCompanies();
    /** The single-sign-on company of that name (letter case aside), none when there is no such company. */
    [[nodiscard]] QCoro::Task<std::optional<IdmConfigDTO>> samlConfig(QString company);
    // The completion forms of the three, on the main thread.
    void loadGlobalProfileConfig(ResultCompletion<IdmConfigDTO> completion);
    void loadSamlCompanies(ResultCompletion<std::vector<IdmConfigDTO>> completion);
    void samlConfig(QString company, ResultCompletion<IdmConfigDTO> completion);

    // ---- modules
    [[nodiscard]] std::set<AppModule> allowedModules();
    [[nodiscard]] bool isEnabled(AppModule module);

    // ---- queries (read at the moment of the call; fixed answers when nothing is stored)
    [[nodiscard]] ReplaceStringsDTO replacingStrings();
    [[nodiscard]] std::optional<ClientInfoDTO> clientInfo();
    [[nodiscard]] std::optional<std::vector<std::int64_t>> clientPermissions();
    [[nodiscard]] std::optional<std::map<StoreId, QString>> stores();
    [[nodiscard]] std::optional<std::vector<std::int64_t>> employeePermissions();
    [[nodiscard]] std::optional<std::vector<QString>> mobileModules();
    [[nodiscard]] std::optional<std::int64_t> clientID();
    [[nodiscard]] bool isBorrowed();
    [[nodiscard]] std::vector<std::shared_ptr<const BorrowedStoreDTO>> borrowedStores();
    [[nodiscard]] QString clientName();
    [[nodiscard]] std::optional<std::int64_t> userID();
    [[nodiscard]] bool hasASCAccess();
    [[nodiscard]] QString userFirstName();
    [[nodiscard]] QString userLastName();
    [[nodiscard]] QString userFullName();
    [[nodiscard]] QString userEmail();
    [[nodiscard]] QString userPhone();
    [[nodiscard]] QString clientTimeZoneName();
    [[nodiscard]] QString pushLocale();
    [[nodiscard]] bool consentRequiredEnabled();
    [[nodiscard]] std::optional<std::map<StoreId, QString>> additionalClients();
    [[nodiscard]] std::optional<std::map<QString, StoreId>> additionalClientsIdToName();
    [[nodiscard]] bool hasClient(KV_PERM permission);
    [[nodiscard]] bool hasEmployee(KV_PERM permission);
    [[nodiscard]] std::optional<QString> username() const;
    [[nodiscard]] std::optional<QString> idmUsername() const;
    [[nodiscard]] std::optional<QString> password() const;
    [[nodiscard]] std::optional<std::int64_t> clientId();
    /** The store settings cache of the client layer, read without a network call. */
    [[nodiscard]] std::optional<ClientSettingsDTO> settings();

    /**
     * Whether the stored profile is current: a signed-in record with a token, a network path, and a valid
     * profile file with a record. The refreshes below then load nothing.
     */
    [[nodiscard]] bool isInfoCurrent();
    /** Reloads the profile and the stores unless the stored profile is current; throws the reload's error. */
    [[nodiscard]] QCoro::Task<void> refreshAuthInfo();
    /** Reloads the profile unless it is current; throws the reload's error. */
    [[nodiscard]] QCoro::Task<void> refreshPermissionsInfoOrThrow();
    /** The same, never failing: the error is dropped. */
    [[nodiscard]] QCoro::Task<void> refreshPermissionsInfo();
    /** Reloads the profile and the stores whatever is stored; throws the reload's error. */
    [[nodiscard]] QCoro::Task<void> forceRefreshAuthInfo();
    /**
     * The completion forms of the three refreshes: with the profile current, the completion runs at once
     * on the calling thread; otherwise once, on the main thread, with the reload's error or none.
     */
    void refreshAuthInfo(ErrorCompletion completion);
    void refreshPermissionsInfo(ErrorCompletion completion);
    void forceRefreshAuthInfo(ErrorCompletion completion);

private:
    struct Private;
    struct Rebuild;

    [[nodiscard]] QCoro::Task<HttpHeaders> computeHeadersSerially();
    [[nodiscard]] QCoro::Task<HttpHeaders> handleApiHeaders();
    [[nodiscard]] HttpHeaders handleApiHeadersOffline();
    void handleBasicHeaders(const QString &token);
    [[nodiscard]] QCoro::Task<void> awaitRebuild(QCoro::Task<void> rebuild);
    [[nodiscard]] QCoro::Task<void> handleNewClientPod(QString username, QString token);
    [[nodiscard]] QCoro::Task<void> handleRefreshClientPod(QString refreshToken);
    [[nodiscard]] QCoro::Task<void> handleRefreshClientPodFailure(std::exception_ptr error, std::uint64_t generation);
    void reportRefreshToken(std::exception_ptr error);
    [[nodiscard]] HttpHeaders headersFor(const AuthenticatedDTO &record, const std::optional<QString> &pod) const;
    /**
     * Loads the store's profile and the employee's stores. A login, which the user waits for, asks for both
     * together; a reload asks for the stores once the profile has come, and stops at its failure.
     */
    [[nodiscard]] QCoro::Task<void> bootstrapLayers(bool together = false);
    [[nodiscard]] QCoro::Task<void> refreshClientAuthInfo();
    [[nodiscard]] std::optional<QString> employeeIdText();
    [[nodiscard]] std::optional<QString> clientIdText();

    std::unique_ptr<Private> d;
};

/** The signed-in session's access token; none without a session or before a login. */
[[nodiscard]] std::optional<QString> sessionAccessToken(const AuthCacheLayer *session);

} // namespace kv
