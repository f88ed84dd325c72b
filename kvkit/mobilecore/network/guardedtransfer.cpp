#include "mobilecore/network/guardedtransfer.h"

#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <coroutine>
#include <memory>

namespace kv {

// How the decoding of an answer's body ended; outside the anonymous namespace because the transfer's
// coroutine frame holds one.
enum class BodyDecoding { decoded, corrupt, tooLarge, unknownEncoding };

struct DecodedTransferBody {
    BodyDecoding outcome = BodyDecoding::decoded;
    QByteArray data;
};

namespace {

// Kept on the manager, so that every road over it runs under the same limits.
constexpr char timeoutProperty[] = "kvTransferTimeoutMs";
constexpr char maxBodyProperty[] = "kvTransferMaxBodyBytes";

QString transferMessage(const char *message)
{
    return QString::fromLatin1(message);
}

// Statuses Qt reports as errors although a complete HTTP answer arrived.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Qt's error texts may quote the URL, and some paths carry credentials.
QString scrubUrl(QString message, const QUrl &url)
{
    const QString shortForm = url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    for (const QString &form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        if (!form.isEmpty())
            message.replace(form, shortForm);
    return message;
}

TransportError redirectRefused()
{
    return TransportError(int(QNetworkReply::InsecureRedirectError),
        transferMessage("The server redirected the request to another address; the redirect was not followed."));
}

// A transfer that ended in the transport's error, with the answer when one arrived. (Made here rather than
// in a co_return, where clang-tidy takes the error object for one left unthrown.)
TransferResult transferFailed(int code, QString message, std::optional<Response> response = std::nullopt)
{
    return TransferResult{std::move(response), TransportError(code, std::move(message))};
}

// Stops the transfer from the event loop rather than from inside one of the reply's own signals.
void abortLater(QNetworkReply *reply)
{
    toThreadOf(reply).post([reply] { reply->abort(); });
}

// The answer's body is decoded here rather than by Qt, which takes a compressed stream that ends early
// for a complete answer when its byte count matches the declared length. A call that names its own
// encodings sends them as they are; the others name the ones Qt itself would ask for, so that what the
// server receives is the same either way.
constexpr char defaultAcceptedEncodings[] = "zstd, br, gzip, deflate";

// Grows `out` by one chunk for a decoder to write into; the caller trims what it did not fill.
char *growTransferBody(QByteArray &out, qsizetype chunk)
{
    const qsizetype before = out.size();
    out.resize(before + chunk);
    return out.data() + before;
}

constexpr qsizetype transferDecodeChunk = qsizetype{64} * 1024;

// Inflates the whole of `encoded`: a stream that ends before its end marker, or bytes after it that are not
// a further gzip member, are corrupt. Stops as soon as the output passes `cap`.
DecodedTransferBody inflateTransferBody(const QByteArray &encoded, int windowBits, qint64 cap)
{
    DecodedTransferBody result;
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return {BodyDecoding::corrupt, {}};
    const std::unique_ptr<z_stream, int (*)(z_stream *)> owner(&stream, &inflateEnd);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.constData()));
    stream.avail_in = uInt(encoded.size());
    for (;;) {
        const qsizetype before = result.data.size();
        stream.next_out = reinterpret_cast<Bytef *>(growTransferBody(result.data, transferDecodeChunk));
        stream.avail_out = uInt(transferDecodeChunk);
        const int status = inflate(&stream, Z_NO_FLUSH);
        result.data.resize(before + transferDecodeChunk - qsizetype(stream.avail_out));
        if (result.data.size() > cap)
            return {BodyDecoding::tooLarge, {}};
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0)
                return result;
            // Another gzip member may follow; anything else after the end is not part of a sound answer.
            if (windowBits < 16 || stream.avail_in < 2 || stream.next_in[0] != 0x1f || stream.next_in[1] != 0x8b
                || inflateReset(&stream) != Z_OK)
                return {BodyDecoding::corrupt, {}};
            continue;
        }
        if (status == Z_OK)
            continue;
        // Z_BUF_ERROR with all input read is a stream cut short; everything else is a damaged one.
        return {BodyDecoding::corrupt, {}};
    }
}

// The same for a brotli stream: it must reach its end marker with every byte read.
DecodedTransferBody unbrotliTransferBody(const QByteArray &encoded, qint64 cap)
{
    DecodedTransferBody result;
    const std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState *)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!state)
        return {BodyDecoding::corrupt, {}};
    auto availableIn = std::size_t(encoded.size());
    const auto *nextIn = reinterpret_cast<const std::uint8_t *>(encoded.constData());
    for (;;) {
        const qsizetype before = result.data.size();
        auto *nextOut = reinterpret_cast<std::uint8_t *>(growTransferBody(result.data, transferDecodeChunk));
        auto availableOut = std::size_t(transferDecodeChunk);
        const BrotliDecoderResult status
            = BrotliDecoderDecompressStream(state.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
        result.data.resize(before + transferDecodeChunk - qsizetype(availableOut));
        if (result.data.size() > cap)
            return {BodyDecoding::tooLarge, {}};
        if (status == BROTLI_DECODER_RESULT_SUCCESS)
            return availableIn == 0 ? std::move(result) : DecodedTransferBody{BodyDecoding::corrupt, {}};
        if (status != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT)
            return {BodyDecoding::corrupt, {}}; // damaged, or more input wanted than was sent
    }
}

// The same for zstd: every frame complete, nothing after the last one.
DecodedTransferBody unzstdTransferBody(const QByteArray &encoded, qint64 cap)
{
    DecodedTransferBody result;
    const std::unique_ptr<ZSTD_DStream, std::size_t (*)(ZSTD_DStream *)> stream(
        ZSTD_createDStream(), &ZSTD_freeDStream);
    if (!stream)
        return {BodyDecoding::corrupt, {}};
    // Bounds the window a hostile frame may ask memory for.
    ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, 23);
    ZSTD_inBuffer in{encoded.constData(), std::size_t(encoded.size()), 0};
    std::size_t pending = 1;
    while (in.pos < in.size || pending != 0) {
        const qsizetype before = result.data.size();
        ZSTD_outBuffer out{growTransferBody(result.data, transferDecodeChunk), std::size_t(transferDecodeChunk), 0};
        pending = ZSTD_decompressStream(stream.get(), &out, &in);
        result.data.resize(before + qsizetype(out.pos));
        if (ZSTD_isError(pending))
            return {BodyDecoding::corrupt, {}};
        if (result.data.size() > cap)
            return {BodyDecoding::tooLarge, {}};
        // All input read and the output not filled, yet a frame is open: the stream was cut short.
        if (pending != 0 && in.pos == in.size && out.pos < out.size)
            return {BodyDecoding::corrupt, {}};
    }
    return result;
}

DecodedTransferBody decodeTransferBody(const QByteArray &encoding, QByteArray data, qint64 cap)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity")
        return {BodyDecoding::decoded, std::move(data)};
    if (data.isEmpty()) // a HEAD, 204 or 304 names the encoding without a body
        return {BodyDecoding::decoded, {}};
    if (name == "gzip" || name == "x-gzip")
        return inflateTransferBody(data, MAX_WBITS + 16, cap);
    if (name == "deflate") {
        // Meant as a zlib stream; some servers send the bare deflate data.
        const auto first = uchar(data.at(0));
        const bool zlibHeader
            = data.size() >= 2 && (first & 0x0f) == Z_DEFLATED && ((first << 8) | uchar(data.at(1))) % 31 == 0;
        return inflateTransferBody(data, zlibHeader ? MAX_WBITS : -MAX_WBITS, cap);
    }
    if (name == "br")
        return unbrotliTransferBody(data, cap);
    if (name == "zstd")
        return unzstdTransferBody(data, cap);
    return {BodyDecoding::unknownEncoding, {}};
}

} // namespace

/**
 * Waits for a reply to finish. Unlike a wait for its finished signal alone, it also resumes when the reply
 * is deleted unfinished, as every open reply is when its network manager goes; the reply is then gone.
 */
class GuardedReplyEnd {
public:
    explicit GuardedReplyEnd(QNetworkReply *reply) : m_reply(reply) {}
    bool await_ready() const noexcept { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // The frame holding this awaiter may be gone once the handle has resumed: nothing is touched after.
        const auto resume = [this, handle](bool finished) {
            QObject::disconnect(m_finishedConnection);
            QObject::disconnect(m_destroyedConnection);
            m_finished = finished;
            handle.resume();
        };
        m_finishedConnection = QObject::connect(m_reply, &QNetworkReply::finished, [resume] { resume(true); });
        m_destroyedConnection = QObject::connect(m_reply, &QObject::destroyed, [resume] { resume(false); });
    }
    /** False when the reply was deleted before it finished. */
    bool await_resume() const noexcept { return m_finished; }

private:
    QNetworkReply *m_reply;
    QMetaObject::Connection m_finishedConnection;
    QMetaObject::Connection m_destroyedConnection;
    bool m_finished = true;
};

/**
 * What the guards of one transfer saw; shared with them, as they may outlive the awaiting frame. Outside
 * the anonymous namespace because the transfer's coroutine frame holds one.
 */
struct GuardedTransferWatch {
    bool timedOut = false;
    bool tooLarge = false;
    bool headersRefused = false;
};

namespace {

// The most header bytes an answer may carry; real answers carry a few hundred.
constexpr qsizetype maxTransferHeaderBytes = qsizetype{64} * 1024;

// The answer's headers as Qt read them are within the cap, and an answer that may carry a body has some:
// one with none at all is one whose headers Qt dropped (a 204 or 304 may come bare).
bool acceptableTransferHeaders(const QNetworkReply &reply)
{
    const QList<QNetworkReply::RawHeaderPair> &headers = reply.rawHeaderPairs();
    if (headers.isEmpty()) {
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        return !status.isValid() || code < 200 || code == 204 || code == 304;
    }
    qsizetype bytes = 0;
    for (const auto &[name, value] : headers)
        bytes += name.size() + value.size() + 4; // ": " and the line's end
    return bytes <= maxTransferHeaderBytes;
}

// Arms the whole-call time-out and the body cap on a sent reply. A plain function, so that the
// coroutine's frame holds none of the lambdas.
std::shared_ptr<GuardedTransferWatch> armTransferGuards(QNetworkReply *sent, const TransferLimits &limits)
{
    const auto watch = std::make_shared<GuardedTransferWatch>();
    // The timer belongs to the reply: it stops with it, whoever lets go first.
    auto *deadline = new QTimer(sent);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, sent, [watch, sent] {
        watch->timedOut = true;
        abortLater(sent);
    });
    deadline->start(limits.timeout);
    QObject::connect(sent, &QNetworkReply::finished, deadline, &QTimer::stop);
    const auto checkSize = [watch, sent, cap = limits.maxBodyBytes](qint64 bytes) {
        if (bytes <= cap || watch->tooLarge || watch->timedOut)
            return;
        watch->tooLarge = true;
        abortLater(sent);
    };
    // A declared length past the cap ends the call before its body is read. Headers past a sane size end it
    // too: Qt drops every header it cannot take (too many, or one too long) and then waits for the
    // connection to close, so an answer whose headers it dropped would otherwise only end at the time-out.
    QObject::connect(sent, &QNetworkReply::metaDataChanged, sent, [watch, sent, checkSize] {
        if (!acceptableTransferHeaders(*sent)) {
            if (!watch->headersRefused && !watch->timedOut && !watch->tooLarge) {
                watch->headersRefused = true;
                abortLater(sent);
            }
            return;
        }
        const QVariant length = sent->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            checkSize(length.toLongLong());
    });
    // What has arrived so far, counted after decompression.
    QObject::connect(
        sent, &QNetworkReply::downloadProgress, sent, [checkSize](qint64 received, qint64) { checkSize(received); });
    QObject::connect(sent, &QNetworkReply::readyRead, sent, [sent, checkSize] { checkSize(sent->bytesAvailable()); });
    return watch;
}

} // namespace

TransferLimits transferLimits(const QNetworkAccessManager &manager)
{
    TransferLimits limits;
    const QVariant timeout = manager.property(timeoutProperty);
    if (timeout.isValid() && timeout.toLongLong() > 0)
        limits.timeout = std::chrono::milliseconds(timeout.toLongLong());
    const QVariant maxBody = manager.property(maxBodyProperty);
    if (maxBody.isValid() && maxBody.toLongLong() > 0)
        limits.maxBodyBytes = maxBody.toLongLong();
    return limits;
}

void setTransferLimits(QNetworkAccessManager &manager, const TransferLimits &limits)
{
    manager.setProperty(timeoutProperty, qint64(limits.timeout.count()));
    manager.setProperty(maxBodyProperty, limits.maxBodyBytes);
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    if (scheme != b.scheme().toLower() || a.host().compare(b.host(), Qt::CaseInsensitive) != 0)
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return a.port(defaultPort) == b.port(defaultPort);
}

namespace {

// Points the request at a followed redirect's target: 307 and 308 keep the method and body; the others turn
// every method but GET and HEAD into a GET without a body, as browsers do.
void followRedirect(
    int status, const QUrl &target, QNetworkRequest &request, QByteArray &verb, QByteArray &body, QString &bodyFile)
{
    request.setUrl(target);
    if (status == 307 || status == 308 || verb == "GET" || verb == "HEAD")
        return;
    verb = QByteArrayLiteral("GET");
    body.clear();
    bodyFile.clear();
    request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    request.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
}

// The call's body: bytes in memory, or a file read while it is sent (opened again for each hop).
QCoro::Task<TransferResult> transferWithBody(QPointer<QNetworkAccessManager> manager, QNetworkRequest request,
    QByteArray verb, QByteArray body, QString bodyFile, RedirectRule rule, qint64 bodyCap)
{
    if (!manager)
        co_return transferFailed(
            int(QNetworkReply::OperationCanceledError), transferMessage("The network session is gone"));

    TransferLimits limits = transferLimits(*manager);
    if (request.transferTimeout() > 0) {
        // A call that names its own time-out keeps it, for the whole call, instead of Qt's idle timer.
        limits.timeout = std::chrono::milliseconds(request.transferTimeout());
        request.setTransferTimeout(0);
    }
    if (bodyCap > 0)
        limits.maxBodyBytes = std::min(limits.maxBodyBytes, bodyCap);
    const QUrl origin = request.url();
    // Redirects are followed here rather than by Qt, whose follow of a redirected upload sometimes sends the
    // first request twice and then fails the call although the answer arrived.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Named here when the call names none, so that Qt hands over the body as sent and the decoding below sees
    // where it ends (Qt decodes only what it asked for itself).
    if (!request.hasRawHeader("Accept-Encoding"))
        request.setRawHeader("Accept-Encoding", defaultAcceptedEncodings);
    const int maximumRedirects = request.maximumRedirectsAllowed();
    const auto deadline = std::chrono::steady_clock::now() + limits.timeout;

    for (int redirects = 0;; ++redirects) {
        TransferLimits hopLimits = limits;
        hopLimits.timeout = std::max(std::chrono::milliseconds(1),
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        std::unique_ptr<QFile> bodyDevice;
        if (!bodyFile.isEmpty()) {
            bodyDevice = std::make_unique<QFile>(bodyFile);
            if (!bodyDevice->open(QIODevice::ReadOnly))
                co_return transferFailed(int(QNetworkReply::UnknownContentError),
                    transferMessage("The body of the upload could not be read; nothing was sent."));
            if (!request.header(QNetworkRequest::ContentLengthHeader).isValid())
                request.setHeader(QNetworkRequest::ContentLengthHeader, bodyDevice->size());
        }
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(bodyDevice
                ? manager->sendCustomRequest(request, verb, bodyDevice.get())
                : manager->sendCustomRequest(request, verb, body),
            [](QNetworkReply *r) { r->deleteLater(); });
        QNetworkReply *const sent = reply.get();
        // The file is read while the reply sends it, so it lives as long as the reply.
        if (bodyDevice)
            bodyDevice.release()->setParent(sent);
        const std::shared_ptr<GuardedTransferWatch> watch = armTransferGuards(sent, hopLimits);

        GuardedReplyEnd end(sent);
        const bool finished = co_await end;
        if (!finished) {
            (void)reply.release(); // deleted with its manager
            co_return transferFailed(
                int(QNetworkReply::OperationCanceledError), transferMessage("The network session is gone"));
        }

        if (watch->timedOut)
            co_return transferFailed(TransportError::timedOut, transferMessage("The request timed out."));
        if (watch->headersRefused)
            co_return transferFailed(int(QNetworkReply::ProtocolFailure),
                QStringLiteral("The server's answer headers are too many or too large to read (over %1 bytes); "
                               "the answer was refused.")
                    .arg(maxTransferHeaderBytes));
        if (watch->tooLarge)
            co_return transferFailed(TransportError::bodyTooLarge,
                QStringLiteral("The answer is larger than the %1 bytes this request accepts.")
                    .arg(limits.maxBodyBytes));

        const QVariant statusAttribute = sent->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = sent->error();
        const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
        if (error == QNetworkReply::NoError && isRedirectStatus(status)) {
            if (rule == RedirectRule::none)
                co_return TransferResult{std::nullopt, redirectRefused()};
            // The cooked header drops a relative location.
            const QUrl location = QUrl::fromEncoded(sent->rawHeader("Location"), QUrl::StrictMode);
            const QUrl target = location.isValid() ? sent->url().resolved(location) : QUrl();
            if (!target.isValid() || !isSameOrigin(target, origin))
                co_return TransferResult{std::nullopt, redirectRefused()};
            if (redirects >= maximumRedirects)
                co_return transferFailed(
                    int(QNetworkReply::TooManyRedirectsError), transferMessage("Too many redirects."));
            followRedirect(status, target, request, verb, body, bodyFile);
            continue;
        }

        std::optional<Response> response;
        if (statusAttribute.isValid()) {
            response.emplace();
            response->statusCode = status;
            DecodedTransferBody decoded
                = decodeTransferBody(sent->rawHeader("Content-Encoding"), sent->readAll(), limits.maxBodyBytes);
            switch (decoded.outcome) {
            case BodyDecoding::decoded:
                break;
            case BodyDecoding::tooLarge:
                co_return transferFailed(TransportError::bodyTooLarge,
                    QStringLiteral("The answer is larger than the %1 bytes this request accepts.")
                        .arg(limits.maxBodyBytes));
            case BodyDecoding::corrupt:
                co_return transferFailed(int(QNetworkReply::ProtocolFailure),
                    transferMessage("The server's answer was cut short or damaged: its compressed body could "
                                    "not be read to the end."));
            case BodyDecoding::unknownEncoding:
                co_return transferFailed(int(QNetworkReply::ProtocolFailure),
                    transferMessage("The server's answer is in a content encoding this app cannot read."));
            }
            response->data = std::move(decoded.data);
            response->url = sent->url();
            response->headers = sent->rawHeaderPairs();
        }
        if (response && error == QNetworkReply::NoError)
            co_return TransferResult{std::move(response), std::nullopt};
        // Qt turns only statuses from 400 up into errors; below that, the error is the transfer's own.
        if (response && response->statusCode >= 400 && isHttpStatusError(error))
            co_return TransferResult{std::move(response), std::nullopt};
        if (response && response->statusCode < 400)
            response.reset();
        co_return transferFailed(int(error), scrubUrl(sent->errorString(), origin), std::move(response));
    }
}

} // namespace

QCoro::Task<TransferResult> guardedTransfer(QPointer<QNetworkAccessManager> manager, QNetworkRequest request,
    QByteArray verb, QByteArray body, RedirectRule rule, qint64 bodyCap)
{
    // The request has no move constructor: it is copied either way.
    return transferWithBody(std::move(manager), request, std::move(verb), std::move(body), {}, rule, bodyCap);
}

QCoro::Task<TransferResult> guardedFileTransfer(QPointer<QNetworkAccessManager> manager, QNetworkRequest request,
    QByteArray verb, QString bodyFile, RedirectRule rule, qint64 bodyCap)
{
    return transferWithBody(std::move(manager), request, std::move(verb), {}, std::move(bodyFile), rule, bodyCap);
}

} // namespace kv
