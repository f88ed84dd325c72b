#pragma once

// Qt before the kit's headers: moc reads <compare> correctly only once Qt's configuration is in.
#include <QObject>

#include "dto/util/storeid.h"
#include "foundation/instant.h"
#include "mobilecore/network/requestdescription.h"
#include "mobilecore/session/customlogproxydelegate.h"
#include "mobilecore/session/kvauthdelegate.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QPointer>
#include <QRecursiveMutex>
#include <QTimer>
#include <QVariantMap>

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthCacheLayer;
class AuthorizationEnvironment;
class ClientSettingsDTO;
class NotificationCenter;
struct ClientInfoDTO;
struct ReplaceStringsDTO;
enum class KV_PERM : std::int64_t;

/**
 * The session facade: the one object through which the older screens and the app shell talk to the
 * signed-in session. Reads go through to the session at the moment of the call. It runs the two
 * login flows and the store switch, gives the older request path its headers, keeps the push locale
 * current and runs the inactivity time-out. It is the session's delegate and log delegate. Lives on
 * the main thread; completions and notifications are delivered there.
 */
class KVAuthorization final : public QObject,
                              public KVAuthDelegate,
                              public CustomLogProxyDelegate,
                              public std::enable_shared_from_this<KVAuthorization> {
    Q_OBJECT

public:
    /** The id of nobody: no store or no user signed in. */
    static constexpr std::int64_t noId = std::numeric_limits<std::int64_t>::max();
    using Completion = std::function<void(std::exception_ptr error)>;

    /**
     * Makes the facade and sets it as the session's delegate and log delegate. Its own requests go
     * through the session's network environment. Throws std::invalid_argument without a session, an
     * environment or a notification centre.
     */
    [[nodiscard]] static std::shared_ptr<KVAuthorization> create(std::shared_ptr<AuthCacheLayer> authCache,
        std::shared_ptr<AuthorizationEnvironment> environment, NotificationCenter *center);
    ~KVAuthorization() override;

    /**
     * The app's facade, as the object graph set it. Nothing is made here: asking before main() set it
     * throws std::logic_error rather than building a second facade over another session.
     */
    [[nodiscard]] static std::shared_ptr<KVAuthorization> sharedInstance();
    /** Set once by whoever built the facade; a second, different facade throws std::logic_error. */
    static void setSharedInstance(std::shared_ptr<KVAuthorization> facade);
    /** The owner lets go of its facade. */
    static void clearSharedInstance(const KVAuthorization *facade);

    [[nodiscard]] const std::shared_ptr<AuthCacheLayer> &authCache() const { return m_authCache; }
    [[nodiscard]] NotificationCenter &notificationCenter() const;
    [[nodiscard]] AuthorizationEnvironment &environment() const { return *m_environment; }

    // ---- read-through members
    [[nodiscard]] bool hasASCAccess() const;
    [[nodiscard]] std::optional<QString> clientPod() const;
    void setClientPod(std::optional<QString> pod);
    [[nodiscard]] std::int64_t clientId() const;
    [[nodiscard]] std::int64_t userId() const;
    [[nodiscard]] QString clientIdString() const;
    [[nodiscard]] QString userIdString() const;
    [[nodiscard]] std::optional<QString> businessDayStartHour() const;
    [[nodiscard]] int businessHour() const;
    /** Kept for the protocol of the business hour; the next read answers from the profile again. */
    void setBusinessHour(int hour);
    [[nodiscard]] std::int64_t scheduleMinuteInterval() const;
    [[nodiscard]] std::optional<QString> email() const;
    [[nodiscard]] std::optional<QString> userEmail() const;
    [[nodiscard]] QString clientName() const;
    [[nodiscard]] QString clientTimeZoneName() const;
    [[nodiscard]] QString pushLocal() const;
    [[nodiscard]] bool shouldShowStartUpForm() const;
    [[nodiscard]] bool isBorrowed() const;
    [[nodiscard]] QString clientAdress() const;
    [[nodiscard]] std::optional<std::map<StoreId, QString>> additinalClients() const;
    [[nodiscard]] std::optional<std::map<QString, StoreId>> additinalClientsIds() const;
    [[nodiscard]] std::int64_t weekStart() const;
    [[nodiscard]] std::optional<QString> currencyCode() const;
    [[nodiscard]] QString consentRequiredKey() const;
    [[nodiscard]] QString userFirstName() const;
    [[nodiscard]] QString userLastName() const;
    [[nodiscard]] QString userFullName() const;
    [[nodiscard]] QString getLoginUserFullName() const;
    [[nodiscard]] QString getLoginUserInitials() const;
    [[nodiscard]] std::optional<ClientSettingsDTO> settings() const;
    [[nodiscard]] std::optional<std::vector<std::int64_t>> clientPermissions() const;
    [[nodiscard]] std::optional<std::vector<std::int64_t>> employeePermissions() const;
    [[nodiscard]] std::optional<ReplaceStringsDTO> replacingStrings() const;
    [[nodiscard]] std::int64_t preloadCount() const;
    [[nodiscard]] bool hasClientPermission(KV_PERM permission) const;
    [[nodiscard]] bool hasEmployeePermission(KV_PERM permission) const;
    [[nodiscard]] bool hasClientAndUserPermission(KV_PERM permission) const;
    [[nodiscard]] static bool parseBoolSetting(const std::optional<QString> &value);
    [[nodiscard]] std::optional<ClientInfoDTO> clientInfo() const;

    // ---- work weeks in the store calendar
    [[nodiscard]] std::optional<Instant> workWeekStart(std::optional<Instant> date) const;
    [[nodiscard]] std::optional<Instant> workWeekEnd(std::optional<Instant> date) const;
    [[nodiscard]] std::optional<Instant> workWeekEndExcludingLastDay(std::optional<Instant> date) const;

    // ---- login and session
    /**
     * Credential login through the session, then what follows a login here (kept credentials, the
     * notifications, the push locale); throws the session's error, after the failure notice where one
     * is due.
     */
    [[nodiscard]] QCoro::Task<void> login(QString username, QString password, std::optional<double> client);
    /** Token login for a store (`client` text that is not a store id means no store). */
    [[nodiscard]] QCoro::Task<void> loginWithToken(QString token, std::optional<QString> client);
    [[nodiscard]] QCoro::Task<void> loginWithToken(QString token, std::optional<StoreId> client);
    /** A token login into another store of the user; code 19 without a session token. */
    [[nodiscard]] QCoro::Task<void> switchStore(StoreId storeId);
    [[nodiscard]] QCoro::Task<void> purgeAuthData();
    /**
     * The "Authorization" value of the session's headers (renewed first when needed), or none; never
     * fails. Waiting for a rebuild suspends the caller and blocks no thread.
     */
    [[nodiscard]] QCoro::Task<std::optional<QString>> authToken();
    /**
     * The older request path's headers: "Authorization" (the session's, renewed first when due),
     * "Content-type" "text/xml" and "Client-Pod" when the session has a pod; none without a token.
     */
    [[nodiscard]] QCoro::Task<std::optional<HttpHeaders>> olderRoadHeaders();

    // The completion forms of the older callers; each runs its completion once, on the main thread.
    /** `checkForIdm` and `refreshClientPod` are accepted and have no effect; missing fields answer at once. */
    void authorizeWithUsername(QString username, QString password, std::optional<double> client, bool checkForIdm,
        bool refreshClientPod, Completion completion);
    void authorizeWithToken(QString token, std::optional<QString> client, Completion completion);
    void getAuthTokenWithCompletion(std::function<void(std::optional<QString>)> completion);
    void getHeadersWithCompletion(std::function<void(std::optional<HttpHeaders>)> completion);
    void registerForLocalAndPushNotifications();
    void updatePushLocaleIdOnAuthCompletionWith(std::exception_ptr error);

    // ---- inactivity
    void kvApplicationActive();
    void kvApplicationDidTimeOut();
    void stopKvAppIdleTimer();
    [[nodiscard]] bool shouldReactOnAppIdle() const;
    /** Seconds of inactivity so far; 0 without a running timer. */
    [[nodiscard]] double idleTimeElapsed() const;
    void showTimeOutAlertIfNeeded();
    [[nodiscard]] QTimer *kvAppIdleTimer() const;
    /** Minutes: 15, or the store setting "mobile_inactive_timeout_override_minutes". */
    [[nodiscard]] std::int64_t mobileInactiveTimeout() const;
    /** The app goes to the background: remembers when inactivity began and stops the timer. */
    void applicationWillResignActive();
    /** The app comes back: logs out when the time-out passed meanwhile, else restarts the timer. */
    void applicationWillEnterForeground();

    // ---- KVAuthDelegate
    void didFailedRefreshAuthTokenWithErr(std::exception_ptr error) override;
    [[nodiscard]] BackgroundTaskId shouldStartBackgroundTaskWithName(
        const QString &name, BackgroundTaskId backgroundId) override;
    [[nodiscard]] BackgroundTaskId shouldFinishBackroundTaskWithBackgroundId(BackgroundTaskId backgroundId) override;
    void didSuccessLoginWithUsername(
        const QString &username, const QString &password, std::optional<double> clientId) override;

    // ---- CustomLogProxyDelegate
    void logCustomEventWithName(const QString &name, const std::optional<QMap<QString, QString>> &attributes) override;
    void logLoginWithMethod(
        const QString &method, bool success, const std::optional<QMap<QString, QString>> &customAttributes) override;

    /** The error's domain and code as the older screens test them (KVBasicError, DomainError, CacheableError). */
    [[nodiscard]] static std::optional<std::pair<QString, int>> domainAndCode(const std::exception_ptr &error);

private:
    KVAuthorization(std::shared_ptr<AuthCacheLayer> authCache, std::shared_ptr<AuthorizationEnvironment> environment,
        NotificationCenter *center);

    void post(std::u16string_view name, const QVariantMap &userInfo = {});
    void startCalendarSync();
    [[nodiscard]] QCoro::Task<void> storeCredentials(
        std::optional<QString> username, std::optional<QString> password, std::optional<QString> idmUsername);
    /** Clears the kept password and purges the session (code 19 and 5); `removeStandardEntries` for the token login. */
    [[nodiscard]] QCoro::Task<void> forgetSession(bool removeStandardEntries);
    // The ends both login paths share: the failure notice, and what follows kept credentials.
    void loginFailed(const std::exception_ptr &error);
    void loginSucceeded(const std::optional<QString> &token);
    [[nodiscard]] QCoro::Task<void> sendPushLocale(QString localeId);

    std::shared_ptr<AuthCacheLayer> m_authCache;
    std::shared_ptr<AuthorizationEnvironment> m_environment;
    QPointer<NotificationCenter> m_center;
    mutable QRecursiveMutex m_lock;
    QTimer *m_idleTimer = nullptr;
    std::optional<Instant> m_backgroundIdleDate;
    QMetaObject::Connection m_logoutObserver;
};

} // namespace kv
