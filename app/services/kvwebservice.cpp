/*
 * Sends one request per call against the server address of that moment and gives back what came of
 * it as a RawAnswer, with its own address and header failures stored there instead of thrown. send
 * builds the address, merges the headers in a fixed order and hands the request to HttpRoad;
 * sendWithApiHeaders prepares other headers and then goes through send too. sendRepeatingOnBadAuth
 * wraps a whole call, reads its answer for a rejected session and lets checkForBadAuth decide on a
 * repeat. Services built from one context share its BadAuthCounter, so a rejection met by one
 * affects the others.
 */
#include "services/kvwebservice.h"

#include "authorization/kvauthorization.h"
#include "mobilecore/network/domainerror.h"
#include "mobilecore/network/kverr.h"
#include "mobilecore/session/authcachelayer.h"
#include "models/envelope.h"
#include "models/readaway.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QStringDecoder>

namespace kv {

namespace {

// The one error text of an envelope that means the session was rejected.
bool answerRejectsSession(const std::optional<QByteArray> &data)
{
    if (!data || data->isEmpty())
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(*data);
    // Only text that begins with the XML declaration at its very first character is parsed; a JSON
    // answer, or XML after a blank, counts as no rejection.
    if (utf8.hasError() || !text.startsWith(QLatin1String("<?xml")))
        return false;
    older::Envelope envelope;
    envelope.parse(*data);
    return KVWebService::envelopeRejectsSession(envelope);
}

// The same, read on a worker: an answer may run to megabytes, and the thread that draws must not read it.
QCoro::Task<bool> answerRejectsSessionAway(std::optional<QByteArray> data)
{
    if (!data || data->isEmpty())
        co_return false;
    auto reading = older::readAway<bool>([data = std::move(*data)] { return answerRejectsSession(data); });
    const bool rejects = co_await std::move(reading);
    co_return rejects;
}

QCoro::Task<KVWebService::HeaderedRequest> headersOfOlderRoad(KVWebServiceContext context, RoadRequest request)
{
    std::optional<HttpHeaders> headers;
    if (context.authorization) {
        auto pending = context.authorization->olderRoadHeaders();
        headers = co_await std::move(pending);
    }
    KVWebService::HeaderedRequest result;
    if (headers) {
        for (auto it = headers->cbegin(); it != headers->cend(); ++it)
            setHeaderField(request.headers, it.key(), it.value());
    }
    // The session's own headers are tested, not the request, so an "Authorization" field the
    // caller had set beforehand does not make up for a missing token.
    if (!headers || !headerField(*headers, QStringLiteral("Authorization"))) {
        result.error = missingAuthorizationHeaderError();
        context.badAuth->badAuthRepeatCount = 0;
    }
    result.request = std::move(request);
    co_return result;
}

} // namespace

std::exception_ptr missingAuthorizationHeaderError()
{
    return std::make_exception_ptr(errorWith(KVErr::missingAuthorizationHeader, ErrorUserInfo{}));
}

bool mayCarryCredentials(const QUrl &url)
{
    if (url.scheme() == u"https")
        return !url.host().isEmpty();
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    // QHostAddress parses numeric addresses and looks up no names, so a host name other than
    // "localhost" gives a null address, which is not a loopback one.
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

KVWebService::KVWebService(KVWebServiceContext context) : m_context(std::move(context))
{
    // The other methods dereference the counter without a test, so a context that came without one
    // gets its own here.
    if (!m_context.badAuth)
        m_context.badAuth = std::make_shared<BadAuthCounter>();
}

KVWebService::~KVWebService() = default;

QCoro::Task<KVWebService::HeaderedRequest> KVWebService::addHeadersToRequest(RoadRequest request) const
{
    return headersOfOlderRoad(m_context, std::move(request));
}

bool KVWebService::envelopeRejectsSession(const older::Envelope &envelope)
{
    return envelope.error == u"Authorization is not valid";
}

bool KVWebService::checkForBadAuth(
    const std::optional<QByteArray> &data, const std::optional<RoadResponse> &response) const
{
    // The envelope is read only when the rule gets that far.
    const bool asksTheEnvelope
        = m_context.badAuth->badAuthRepeatCount < 1 && !(response && response->statusCode == 401);
    // The envelope matters only while the counter is below 1 and the status is not 401; otherwise
    // the rule is decided without it, and && skips the parsing.
    return checkForBadAuth(asksTheEnvelope && answerRejectsSession(data), response);
}

bool KVWebService::checkForBadAuth(bool envelopeRejects, const std::optional<RoadResponse> &response) const
{
    BadAuthCounter &counter = *m_context.badAuth;
    const std::shared_ptr<AuthCacheLayer> session
        = m_context.authorization ? m_context.authorization->authCache() : std::shared_ptr<AuthCacheLayer>();
    if (counter.badAuthRepeatCount >= 1) {
        if (session)
            session->forceAccessTokenRefresh();
        return false;
    }
    if ((response && response->statusCode == 401) || envelopeRejects) {
        ++counter.badAuthRepeatCount;
        // The repeat waits for the renewed token rather than sending the rejected one again.
        if (session)
            session->forceAccessTokenRefresh();
        return true;
    }
    counter.badAuthRepeatCount = 0;
    return false;
}

QCoro::Task<RawAnswer> KVWebService::sendRepeatingOnBadAuth(std::function<QCoro::Task<RawAnswer>()> call) const
{
    // The copy shares the counter with the original and stays valid when the service is gone after
    // the first wait. The call comes as a function because a task stands for one run: a repeat
    // needs a new task.
    const KVWebService self = *this;
    auto first = call();
    RawAnswer answer = co_await std::move(first);
    // Each answer's envelope is read once, on a worker; the rule itself runs here.
    auto judging = answerRejectsSessionAway(answer.data);
    const bool rejects = co_await std::move(judging);
    // Only failed answers are judged: a success leaves the counter as it is.
    const bool succeeded = !answer.error && answer.response && answer.response->isSuccess() && !rejects;
    // An answer of status 200 whose envelope rejects the session is no success: with the counter
    // at 0 the rule raises it to 1, answers true, and the call runs a second time.
    if (succeeded || !self.checkForBadAuth(rejects, answer.response))
        co_return answer;
    auto again = call();
    RawAnswer repeated = co_await std::move(again);
    auto judgingAgain = answerRejectsSessionAway(repeated.data);
    const bool repeatRejects = co_await std::move(judgingAgain);
    const bool repeatSucceeded
        = !repeated.error && repeated.response && repeated.response->isSuccess() && !repeatRejects;
    // The raised counter turns a failed repeat into a forced refresh: no call is repeated twice in a row.
    if (!repeatSucceeded)
        (void)self.checkForBadAuth(repeatRejects, repeated.response);
    co_return repeated;
}

QCoro::Task<RawAnswer> KVWebService::sendWithApiHeaders(Call call) const
{
    const KVWebService self = *this;
    HttpHeaders api;
    if (self.m_context.authorization) {
        auto pending = self.m_context.authorization->authCache()->apiHeaders();
        api = co_await std::move(pending);
    }
    // Fields of the same name in the call are replaced here, the reverse of send, where
    // call.headers win over the session's.
    for (auto it = api.cbegin(); it != api.cend(); ++it)
        setHeaderField(call.headers, it.key(), it.value());
    // plain keeps send from adding the older road's headers and from failing with error 19 when
    // there is no token.
    call.plain = true;
    auto sent = self.send(std::move(call));
    RawAnswer answer = co_await std::move(sent);
    co_return answer;
}

std::optional<QUrl> KVWebService::serverAddress(const QString &path) const
{
    const QString server = m_context.serverURL ? m_context.serverURL() : QString();
    if (server.isEmpty())
        return std::nullopt;
    // StrictMode refuses an address with characters that should have been encoded instead of
    // mending it, so paths must arrive encoded.
    QUrl url(server + path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QCoro::Task<RawAnswer> KVWebService::send(Call call) const
{
    // The members are read here, before the first co_await; nothing after it touches the object,
    // which may be gone by then.
    const KVWebServiceContext context = m_context;
    const std::optional<QUrl> url = serverAddress(call.path);
    RawAnswer failed;
    if (!url) {
        failed.error = std::make_exception_ptr(
            DomainError(QString::fromLatin1(urlTransferErrorDomain), int(URLTransferError::badServerResponse),
                ErrorUserInfo{QStringLiteral("The server address is not valid."), {}, nullptr}));
        co_return failed;
    }
    if (call.addressHoldsSecret && !mayCarryCredentials(*url)) {
        failed.error = std::make_exception_ptr(
            DomainError(QString::fromLatin1(urlTransferErrorDomain), int(URLTransferError::secureConnectionFailed),
                ErrorUserInfo{QStringLiteral("Credentials are sent over a secure connection only."), {}, nullptr}));
        co_return failed;
    }

    RoadRequest request;
    request.url = *url;
    request.method = call.method;
    // The last writer of a field wins: first these headers, then the session's unless the call is
    // plain, then call.headers. A field present in all three goes out with the value from
    // call.headers.
    request.headers = call.headersBeforeSession;
    request.platformDefaultTimeout = call.platformDefaultTimeout;
    request.redirects = call.redirects;
    request.addressHoldsSecret = call.addressHoldsSecret;
    if (!call.plain) {
        auto headered = headersOfOlderRoad(context, std::move(request));
        HeaderedRequest withHeaders = co_await std::move(headered);
        if (withHeaders.error) {
            failed.error = withHeaders.error;
            co_return failed;
        }
        request = std::move(withHeaders.request);
    }
    for (auto it = call.headers.cbegin(); it != call.headers.cend(); ++it)
        setHeaderField(request.headers, it.key(), it.value());
    request.body = std::move(call.body);
    request.bodyFile = std::move(call.bodyFile);

    const HttpRoad road(context.network, context.settings);
    auto sent = road.send(std::move(request));
    RawAnswer answer = co_await std::move(sent);
    co_return answer;
}

} // namespace kv
