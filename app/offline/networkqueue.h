#pragma once

#include "mobilecore/network/requestdescription.h"
#include "mobilecore/network/urlrequest.h"
#include "mobilecore/session/appmodule.h"
#include "foundation/clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace kv {

/** The value of a user, client or module id that was never set: the largest signed 64-bit number. */
inline constexpr std::int64_t notFoundMarker = INT64_MAX;

/** A new random id in canonical upper-case form (36 characters). */
[[nodiscard]] QString newOperationUuid();

/** One stored part of a multipart upload; it belongs to the one row that lists it. */
struct NetworkMultipart {
    QString id = newOperationUuid();
    QByteArray data;
    QString name;
    std::optional<QString> fileName;
    std::optional<QString> mimeType;

    [[nodiscard]] static NetworkMultipart make(
        QByteArray data, QString name, std::optional<QString> fileName, std::optional<QString> mimeType);
    bool operator==(const NetworkMultipart &) const = default;
};

/**
 * One stored write waiting for its replay. Never edited once stored: a later store under the same
 * operation id replaces it. The stored headers never hold "Authorization"; the replay adds the
 * session's current one.
 */
struct NetworkQueue {
    QString operationId = newOperationUuid();
    QDateTime created;
    QString httpMethod;
    std::optional<QByteArray> httpHeaders; ///< UTF-8 JSON object of text values, with the offline marker
    QString urlString;
    std::optional<QByteArray> requestData;
    std::int64_t employeeId = notFoundMarker;
    std::int64_t companyId = notFoundMarker;
    std::vector<NetworkMultipart> multipartsData;
    std::optional<QString> assosiatedObjectId;
    std::optional<QString> outgoingCompletionMessage;
    QString outgoingMetaAction;
    std::int64_t kvAppModuleId = notFoundMarker;

    // Kept by the store beside the request.
    std::int64_t storeSequence = 0; ///< which stored copy this is: a replacement under the same id gets a new one
    int failedAttempts = 0; ///< sends since the last store that left the row in place
    std::optional<QDateTime> nextAttempt; ///< not sent again before this time

    [[nodiscard]] bool isMultipart() const { return !multipartsData.empty(); }
};

/** The header added to every stored request so the server can tell a replayed write. */
[[nodiscard]] const HttpHeaders &offlineHeader();

/** The request header that names one write, the same on every attempt, so the server takes it once. */
inline constexpr QStringView idempotencyKeyField = u"Idempotency-Key";

/**
 * The idempotency key every attempt of the stored copy `row` carries: the one stored with its headers
 * when its first send had one, else one made of its operation id and store sequence (rows stored
 * before keys were sent). A replacement under the same operation id is a new write with a new key.
 */
[[nodiscard]] QString idempotencyKeyOf(const NetworkQueue &row);

/** Why a request could not be stored, rebuilt or replayed. */
class OutgoingURLRequestError : public std::exception {
public:
    enum class Kind { invalid, responseError, invalidHTTPMethod, invalidClientDetails, lifeCycleError };

    [[nodiscard]] static OutgoingURLRequestError invalid(std::optional<QString> urlString);
    [[nodiscard]] static OutgoingURLRequestError responseError(int code);
    [[nodiscard]] static OutgoingURLRequestError invalidHTTPMethod();
    [[nodiscard]] static OutgoingURLRequestError invalidClientDetails();
    [[nodiscard]] static OutgoingURLRequestError lifeCycleError();

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const std::optional<QString> &urlString() const { return m_urlString; }
    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    OutgoingURLRequestError(Kind kind, QByteArray what) : m_kind(kind), m_what(std::move(what)) {}
    Kind m_kind;
    std::optional<QString> m_urlString;
    int m_code = 0;
    QByteArray m_what;
};

/** What a stored write is filed under besides its request. */
struct NetworkQueueContext {
    AppModule moduleId = AppModule::notDefined;
    std::int64_t employeeId = notFoundMarker;
    std::int64_t companyId = notFoundMarker;
    std::optional<QString> assosiatedObjectId;
    std::optional<QString> operationId; ///< none: a new UUID
    QString outgoingMetaAction = QStringLiteral("actionNotDefined");
    std::optional<QString> outgoingCompletionMessage;
    std::vector<NetworkMultipart> multipartsData;
};

/**
 * The row for a request as it is sent (not yet stored). "Authorization" is left out of the stored
 * headers and the offline marker put in. Throws OutgoingURLRequestError for a request without a URL or
 * ids equal to the not-found marker; `created` is `now`.
 */
[[nodiscard]] NetworkQueue makeNetworkQueue(
    const UrlRequest &request, const NetworkQueueContext &context, const QDateTime &now = clockNowUtc());

/** The stored URL when it has a scheme and a host; none otherwise. */
[[nodiscard]] std::optional<QUrl> decodeURL(const NetworkQueue &row);

/** The rebuilt request and whether the stored headers had to be dropped (the session must then end). */
struct RebuiltRequest {
    UrlRequest request;
    bool logoutRequired = false;
};

/**
 * Rebuilds a stored plain request with the session's current headers: the stored fields go out as
 * stored, "Authorization" (and "Client-Pod" when the session has one) from `sessionHeaders`. Stored
 * headers that do not parse, or a session without "Authorization", give a request with no headers and
 * `logoutRequired`. Throws OutgoingURLRequestError::invalid for a stored URL that is not one.
 */
[[nodiscard]] RebuiltRequest asURLRequest(const NetworkQueue &row, const HttpHeaders &sessionHeaders);

/** The method named by stored text; none for text no request of this app carries. */
[[nodiscard]] std::optional<HttpMethod> httpMethodFromName(const QString &name);

} // namespace kv
