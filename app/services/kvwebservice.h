#pragma once

#include "mobilecore/network/requestdescription.h"
#include "services/httproad.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kv::older {
class Envelope;
} // namespace kv::older

namespace kv {

class KVAuthorization;

/**
 * The bad-authorisation counter of one stack of older services: rejected answers in a row. One per
 * stack and process (the app graph makes them); touched on the main thread only.
 */
struct BadAuthCounter {
    std::int64_t badAuthRepeatCount = 0;
};

/** What every older service is built from; the app graph fills it once. */
struct KVWebServiceContext {
    QNetworkAccessManager *network = nullptr;
    /** The session facade: the older road's headers, the client pod and the session itself. */
    std::shared_ptr<KVAuthorization> authorization;
    /** The server address in use ("https://host"), read at each call. */
    std::function<QString()> serverURL;
    HttpRoadSettings settings;
    /** The URL-session stack's counter. */
    std::shared_ptr<BadAuthCounter> badAuth = std::make_shared<BadAuthCounter>();
    /** The edition number sent as "appId" (0 main, 1 Tarnley, 3 VXQ). */
    unsigned appEdition = 0;
    /** The logout page of the PRV customer's single-sign-on provider; a deployment setting. */
    QUrl prvSSOLogoutPage;
};

/** The error of a call that needs the session's authorization while there is none (code 19). */
[[nodiscard]] std::exception_ptr missingAuthorizationHeaderError();

/**
 * Base of the URL-session services of the older features: each call builds one request against the
 * current server (cache ignored, 30 seconds), takes the session's headers of the older road, sends it
 * and hands the raw answer (body, response, error) to its caller, who judges the status and, through
 * checkForBadAuth() or sendRepeatingOnBadAuth(), repeats a call once when the server rejected the
 * session. Services are made per call; a call in progress owns what it needs, so the service object
 * may go away before the answer arrives.
 */
class KVWebService {
public:
    explicit KVWebService(KVWebServiceContext context);
    virtual ~KVWebService();
    KVWebService(const KVWebService &) = default;
    KVWebService &operator=(const KVWebService &) = default;

    /** A request with the session's headers of the older road, or the error 19 without "Authorization". */
    struct HeaderedRequest {
        RoadRequest request;
        std::exception_ptr error;
    };

    /**
     * Copies the session headers ("Authorization", "Content-type" "text/xml", "Client-Pod") onto the
     * request, replacing fields of the same name. Without "Authorization" the other headers stay, the
     * error is 19 and the counter goes back to 0.
     */
    [[nodiscard]] QCoro::Task<HeaderedRequest> addHeadersToRequest(RoadRequest request) const;

    /**
     * The bad-authorisation rule, asked after a failed answer: true tells the caller to repeat the call
     * once. With the counter at 1 or more (a repeat is under way) it forces a token refresh and answers
     * false; a 401, or an XML envelope whose error is exactly "Authorization is not valid", raises the
     * counter, forces a token refresh (so the repeat carries a renewed token) and answers true; anything
     * else sets the counter to 0 and answers false.
     */
    bool checkForBadAuth(const std::optional<QByteArray> &data, const std::optional<RoadResponse> &response) const;
    /** The same rule for an answer whose envelope the caller has read: `envelopeRejects` says what it said. */
    bool checkForBadAuth(bool envelopeRejects, const std::optional<RoadResponse> &response) const;
    /** The envelope's error is the one that means the session was rejected. */
    [[nodiscard]] static bool envelopeRejectsSession(const older::Envelope &envelope);

    /**
     * Runs `call`, and once more when its answer rejects the session. A success, or the end of a repeat
     * however it went, puts the counter back at 0, so a later rejection is repeated again.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> sendRepeatingOnBadAuth(std::function<QCoro::Task<RawAnswer>()> call) const;

    [[nodiscard]] std::int64_t badAuthRepeatCount() const { return m_context.badAuth->badAuthRepeatCount; }
    [[nodiscard]] const KVWebServiceContext &context() const { return m_context; }

protected:
    /** One call of a subclass. */
    struct Call {
        HttpMethod method = HttpMethod::get;
        /** Appended to the server address as it is; texts from outside are already one encoded segment each. */
        QString path{};
        /** Set before the session headers are added (they win over a field of the same name). */
        HttpHeaders headersBeforeSession{};
        /** Set after them (they win over the session's). */
        HttpHeaders headers{};
        QByteArray body{};
        /** When set, the body is this file's content, read while it is sent (in place of `body`). */
        QString bodyFile{};
        /** Without the session's headers: only the call's own; sent even without a token. */
        bool plain = false;
        bool platformDefaultTimeout = false;
        RedirectRule redirects = RedirectRule::sameOrigin;
        bool addressHoldsSecret = false;
    };

    /** The send step: address, headers (error 19 before anything is sent), transfer. */
    [[nodiscard]] QCoro::Task<RawAnswer> send(Call call) const;
    /**
     * Sends without the older road's headers: the call's own, with the session's API headers (the basic
     * headers, "Authorization" and "Client-Pod") merged over them; sent even without a token.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> sendWithApiHeaders(Call call) const;
    /** The server address followed by `path`; none when that makes no valid address. */
    [[nodiscard]] std::optional<QUrl> serverAddress(const QString &path) const;

    KVWebServiceContext m_context;
};

/** Whether an address may carry a credential: https, or plain http to a loopback host (the test server). */
[[nodiscard]] bool mayCarryCredentials(const QUrl &url);

} // namespace kv
