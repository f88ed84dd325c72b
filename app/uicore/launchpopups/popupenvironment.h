#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** One preload message still to be seen, in server order. */
struct PendingPreload {
    std::int64_t preloadId = 0;
    QString title;
    /** The page's path on the server, as the server gave it. */
    QString path;
    bool hideSubmitButton = false;
};

/** The screen of a step the app builds (the punch edits): a QML page, its properties, and what it needs alive. */
struct PopUpStepScreen {
    QUrl page;
    QVariantMap properties;
    std::shared_ptr<void> keepAlive;
};

/**
 * What the launch pop-ups read of the session and send to the server. The app graph gives the one over
 * the data cache and the session; every answer is on the main thread and no call throws.
 */
class PopUpEnvironment {
public:
    virtual ~PopUpEnvironment();

    /** The session holds an access token and no login or token refresh is running. */
    [[nodiscard]] virtual bool canShowPopUps() const = 0;
    /** The session's current "Authorization" value; none when signed out. */
    [[nodiscard]] virtual std::optional<QString> authorizationValue() const = 0;
    /** The pending preload count the login reported. */
    [[nodiscard]] virtual std::int64_t preloadCount() const = 0;
    /** The store still uses the older punch record: the native punch-edit list instead of the web page. */
    [[nodiscard]] virtual bool useOldPunchRecord() const = 0;
    /** The server's address (scheme, host, port and any base path). */
    [[nodiscard]] virtual QUrl serviceURL() const = 0;
    /** Today as the survey marker writes it: "MM.dd.yyyy". */
    [[nodiscard]] virtual QString todayString() const = 0;

    [[nodiscard]] virtual std::optional<QString> storedSurveyMarker() const = 0;
    /** Stores today's marker for the current session (day text + digest of the authorization value). */
    virtual void storeSurveyMarker(const QString &dayText) = 0;
    /** The marker storeSurveyMarker() would store for that day and authorization value. */
    [[nodiscard]] virtual QString surveyMarker(const QString &dayText, const QString &authorizationValue) const = 0;

    /** Sends the acceptance of the terms; answers whether the server took it. */
    [[nodiscard]] virtual QCoro::Task<bool> acceptTerms() = 0;
    /** The preloads still pending, first one first. */
    [[nodiscard]] virtual std::vector<PendingPreload> pendingPreloads() const = 0;
    /** Marks one preload as seen; on success it leaves pendingPreloads(). */
    [[nodiscard]] virtual QCoro::Task<bool> markPreloadAsViewed(std::int64_t preloadId) = 0;

    /** Asks the app to sign the user out. */
    virtual void requestLogout() = 0;
    /** Opens an address outside the app. */
    virtual void openExternally(const QUrl &url) = 0;
    /** Records an analytics event of the pop-ups; the default records nothing. */
    virtual void track(const QString &event, const QVariantMap &parameters);

    /**
     * The punch-edit step's screen: the native list (`nativeList`) or the acknowledgement page; `done`
     * ends the step. None when the app has no such screen: the step then ends at once.
     */
    [[nodiscard]] virtual std::optional<PopUpStepScreen> punchEditsScreen(bool nativeList, std::function<void()> done);
};

namespace popups {

constexpr qsizetype preloadTitleLimit = 40;

/** The title shown over a preload page: whole up to the limit, else cut at a character boundary + "...". */
[[nodiscard]] QString preloadTitle(const QString &title, qsizetype limit = preloadTitleLimit);

/** "userAgreement.html" under "/kv/jsp/preload/disc_001/" of the server. */
[[nodiscard]] QUrl termsAndConditionsURL(const QUrl &service);

/**
 * The page of a preload: the server's path on the server's own host with the authorization value
 * appended to its query (to a query ending in "=", else as "authToken"). None for anything that is not
 * a plain path (a scheme, a host, "//", ".." segments) or without a value.
 */
[[nodiscard]] std::optional<QUrl> preloadPageURL(
    const QUrl &service, const QString &path, const QString &authorization);

/** "/kv/login.kv?PRELOADS_ONLY=true&authToken=<value>" on the server. */
[[nodiscard]] QUrl surveyURL(const QUrl &service, const QString &authorization);

/** The survey page's close signal: the address before its first ";" ends with "CLOSE_WINDOW". */
[[nodiscard]] bool isSurveyCloseSignal(const QUrl &url);

/** A preload page's close signal: the address's path ends with "CLOSE_WINDOW". */
[[nodiscard]] bool isPreloadCloseSignal(const QUrl &url);

/** The service address with `path` (starting with "/") appended to its own path. */
[[nodiscard]] QUrl serviceAddress(const QUrl &service, const QString &path);

} // namespace popups

} // namespace kv
