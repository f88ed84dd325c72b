#pragma once

#include "mobilecore/network/redirectrule.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/network/response.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QPointer>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

namespace kv {

/** The limits every call to the server runs under. */
struct TransferLimits {
    /** The whole call, from sending to the last byte of the answer: a silent or dripping server ends here. */
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    /** The largest answer body accepted, in bytes (after decompression). */
    qint64 maxBodyBytes = qint64(32) << 20;

    bool operator==(const TransferLimits &) const = default;
};

/** The limits of the calls over `manager`: the ones set on it, else the defaults. */
[[nodiscard]] TransferLimits transferLimits(const QNetworkAccessManager &manager);
/** Sets the limits of every call over `manager`, whichever road sends it. */
void setTransferLimits(QNetworkAccessManager &manager, const TransferLimits &limits);

/** Scheme, host and port (the scheme's default port when none is written) are the same. */
[[nodiscard]] bool isSameOrigin(const QUrl &a, const QUrl &b);

/** What one transfer ended with: the HTTP answer, or the transport error (with the answer of a 4xx or 5xx). */
struct TransferResult {
    std::optional<Response> response;
    std::optional<TransportError> error;
};

/**
 * Sends one call to the server and reads its answer under the rules every road to the server follows:
 * redirects by `rule` (a refused one is an error that says so, and nothing is sent to the other address),
 * the manager's time-out for the whole call, or the request's own when it sets one
 * (TransportError::timedOut), the manager's cap on the answer's size, or `bodyCap` when that is lower
 * (TransportError::bodyTooLarge, the transfer stops there), and a failure after the status line (a body
 * that cannot be decompressed, a connection closed mid-answer) as a transport error rather than an
 * answer. HTTP error statuses are answers. Runs on the manager's thread.
 */
[[nodiscard]] QCoro::Task<TransferResult> guardedTransfer(QPointer<QNetworkAccessManager> manager,
    QNetworkRequest request, QByteArray verb, QByteArray body, RedirectRule rule, qint64 bodyCap = 0);

/**
 * As guardedTransfer, with the body read from the file at `bodyFile` while it is sent, so that a large
 * upload is never held in memory whole. A file that cannot be opened ends the call before anything is sent.
 */
[[nodiscard]] QCoro::Task<TransferResult> guardedFileTransfer(QPointer<QNetworkAccessManager> manager,
    QNetworkRequest request, QByteArray verb, QString bodyFile, RedirectRule rule, qint64 bodyCap = 0);

} // namespace kv
