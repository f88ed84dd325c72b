/*
 * Takes the queued rows from the store, sends them in turn and writes back what became of each.
 * `run` copies what it needs out of the synchronizer and lists the rows once. Each row is then
 * checked against the store, rebuilt as a request, sent, and judged by its status code. The first
 * row that has to be kept ends the run, so no later write overtakes it. The synchronizer is locked
 * only for moments between the awaits, so destroying it cancels the run instead of being held up
 * by it. The result gathers an entry for each row dealt with, and the error and retry time when
 * the run ends early.
 */
#include "offline/appsynchronizer.h"

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/authsession.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/redirectrule.h"
#include "offline/appsynchronizerenvironment.h"
#include "offline/offlinelog.h"
#include "offline/tasklisttarget.h"
#include "foundation/clock.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <algorithm>

namespace kv {

AppSynchronizerEnvironment::~AppSynchronizerEnvironment() = default;

namespace {

// The pattern is checked first because toLongLong() alone would also accept spaces around the
// number. "+12" gives 12, while " 12", "12a" and an empty text give nothing. "9223372036854775808"
// passes the pattern but is one above the 64-bit maximum, so `ok` turns false and the result is
// empty too.
std::optional<std::int64_t> wholeDecimal(const std::optional<QString> &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!text || !pattern.match(*text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// Carries only the URL, the headers and the timeout; the method and the body are handed to
// guardedTransfer() separately. The timeout goes in as int milliseconds, so 30 s becomes 30000,
// and Qt takes 0 as no timeout at all.
QNetworkRequest replayNetworkRequest(const UrlRequest &request, std::chrono::milliseconds timeout)
{
    QNetworkRequest network(request.url);
    network.setTransferTimeout(int(timeout.count()));
    if (request.headers) {
        for (auto it = request.headers->cbegin(); it != request.headers->cend(); ++it)
            network.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    return network;
}

/** The console line of a replayed row's answer; none for a plain row the server took and other transport errors. */
std::optional<QString> replayConsoleLine(bool multipart, std::optional<int> status, bool timedOut)
{
    // Without a status no HTTP answer came. Only a plain row that timed out gets a line then.
    if (!status) {
        if (multipart || !timedOut)
            return std::nullopt;
        return QStringLiteral(
            "    Are you using `network link conditioner` for testing?\n    I know, you do:) Nice try "
            "but... not this time.\n    Request will reschedule");
    }
    const int code = *status;
    if (multipart) {
        if (http::isSuccess(code))
            return QStringLiteral("AppSynchronizer multipart upload task finished with success");
        if (code == 409)
            return QStringLiteral("Multipart upload task failed because of conflict! We will delete current one");
        if (code == 500)
            return QStringLiteral("AppSynchronizer 500 status code. Please check your payload. This Reuqest will be "
                                  "deleted to unblock a queue if you not in DEBUG mode.");
        if (code == 401)
            return QStringLiteral(
                "AppSynchronizer multipart upload task will reschedule because have problem with authorization");
        // 500 has returned above, so this covers 501 to 599, the answers after which the row stays
        // in the queue.
        if (code > 500 && code < 600)
            return QStringLiteral("AppSynchronizer multipart upload task  - will reschedule because server has some "
                                  "problems in 500th range");
        return QStringLiteral("AppSynchronizer multipart upload task - request failed with statusCode: %1").arg(code);
    }
    if (http::isSuccess(code))
        return std::nullopt;
    if (code == 409)
        return QStringLiteral("AppSynchronizer failed because of conflict! We will delete current one");
    if (code == 500)
        return QStringLiteral("AppSynchronizer 500 status code. Please check your payload.\nThis Reuqest will be "
                              "deleted to unblock a queue if you not in DEBUG mode.");
    if (code == 401)
        return QStringLiteral("AppSynchronizer will reschedule request because\nit has problem with authorization");
    if (code > 500 && code < 600)
        return QStringLiteral("AppSynchronizer - will reschedule\nbecause server has some problems in 500th range");
    return QStringLiteral("AppSynchronizer - request\nfailed with statusCode: %1").arg(code);
}

} // namespace

/** What one send came to, before the row is dealt with. */
struct ReplayAnswer {
    // Empty when no HTTP answer came; `transportError` then says why.
    std::optional<int> status;
    QString transportError;
    bool timedOut = false;
};

AppSynchronizer::AppSynchronizer(Settings settings, std::shared_ptr<AppSynchronizerEnvironment> environment)
    : m_settings(std::move(settings)), m_environment(std::move(environment))
{
}

AppSynchronizer::~AppSynchronizer() = default;

// The clamp keeps the shift within 0 to 10 whatever count is stored. One failure waits 2 s, three
// wait 8 s, nine wait 512 s; ten would give 1024 s and are cut to 600 s.
std::chrono::seconds AppSynchronizer::backoff(int failedAttempts)
{
    const int exponent = std::clamp(failedAttempts, 0, 10);
    return std::min(std::chrono::seconds(1LL << exponent), std::chrono::seconds(600));
}

// Static and given a weak pointer, so the suspended coroutine does not keep the synchronizer
// alive. After each await it must go through lockOrCancel() again before it touches the object;
// everything else it uses is a local copy.
QCoro::Task<SyncResult> AppSynchronizer::run(std::weak_ptr<AppSynchronizer> weakSelf)
{
    SyncResult result;
    std::vector<NetworkQueue> rows;
    Settings s;
    std::shared_ptr<AppSynchronizerEnvironment> environment;
    {
        // The strong reference ends with this block, before the first await. The settings and the
        // environment are copied because the loop still needs them while the synchronizer may be
        // going away.
        const auto self = lockOrCancel(weakSelf);
        // A stop() made before this point does not carry over into this run; a later one is seen
        // before the next row.
        self->m_shouldStop = false;
        s = self->m_settings;
        environment = self->m_environment;
    }
    {
        const QDateTime now = environment->clock();
        try {
            for (NetworkQueue &row : s.store->rows(s.filter)) {
                // Counts local calendar dates, not spans of 24 hours. With a limit of 5, a row
                // stored on the 1st at 23:50 expires on the 6th at 00:00, little more than four
                // days later. A creation time ahead of the clock counts as 0 days.
                const qint64 days
                    = std::max<qint64>(0, row.created.toLocalTime().date().daysTo(now.toLocalTime().date()));
                if (s.daysToKeepRequest != 0 && days >= s.daysToKeepRequest) {
                    s.store->remove(row.operationId);
                    result.rows.push_back({row.operationId, SyncOutcome::expired, 0, std::nullopt,
                        wholeDecimal(row.assosiatedObjectId), QStringLiteral("Kept too long")});
                    continue;
                }
                rows.push_back(std::move(row));
            }
        } catch (const std::exception &error) {
            // When the store fails here nothing has been sent yet. Rows already dropped as expired
            // stay listed in the result.
            result.error = QString::fromUtf8(error.what());
            co_return result;
        }
    }

    for (const NetworkQueue &row : rows) {
        if (lockOrCancel(weakSelf)->m_shouldStop) {
            result.stopped = true;
            co_return result;
        }
        // A row still waiting ends the whole run, not just its own turn. If it is due at 12:00:08
        // and the clock shows 12:00:05, the run returns 12:00:08 as `retryAt`.
        if (row.nextAttempt && *row.nextAttempt > environment->clock()) {
            // Order matters more than speed: the rows behind a waiting row wait with it.
            result.retryAt = row.nextAttempt;
            result.error = QStringLiteral("Waiting to retry %1").arg(row.operationId);
            co_return result;
        }

        // A newer write of the same control may have replaced this copy since the rows were listed: the
        // older value must not go out after it.
        const auto stored = s.store->row(row.operationId);
        // The operation id alone does not tell the copies apart, the sequence does. The newer copy
        // is not sent in its place here: it was not in the list, so it waits for a later run.
        if (!stored || stored->storeSequence != row.storeSequence) {
            offlineDebug(stored ? QStringLiteral("Can not create observable because object was invalidated")
                                : QStringLiteral("Can not create Observable<Response> because threadSafe reference "
                                                 "does not point to any object"));
            result.rows.push_back({row.operationId, SyncOutcome::superseded, 0, std::nullopt,
                wholeDecimal(row.assosiatedObjectId), QStringLiteral("Replaced by a newer write")});
            continue;
        }

        // Starts as `kept` with status 0; the branches below change it once the row's fate is
        // known.
        SyncRowResult rowResult{row.operationId, SyncOutcome::kept, 0, row.outgoingCompletionMessage,
            wholeDecimal(row.assosiatedObjectId), {}};
        UrlRequest request;
        HttpHeaders sessionHeaders;
        // The coroutine may be suspended while the manager is destroyed; the QPointer then turns
        // null instead of dangling.
        const auto manager = QPointer<QNetworkAccessManager>(s.environment.manager);
        const auto timeout = s.requestTimeout;
        const auto store = s.store;
        const auto session = s.session.lock();
        // Without an authenticated session the headers stay empty. For a plain row with stored
        // headers, asURLRequest() then reports that a logout is required.
        if (session && session->hasAuthenticated()) {
            const HttpHeaders fetched = co_await session->apiHeaders();
            sessionHeaders = fetched;
        }
        try {
            if (row.isMultipart()) {
                const auto method = httpMethodFromName(row.httpMethod);
                const auto url = decodeURL(row);
                if (!method || !url)
                    throw OutgoingURLRequestError::invalid(row.urlString);
                const StoredMultipartBody multipart = multipartBodyOf(row.multipartsData);
                request.url = *url;
                request.method = *method;
                request.body = multipart.body;
                // Sent with the session's current headers, not the stored ones.
                HttpHeaders headers = sessionHeaders;
                // Set after the session's headers are copied, so that the type built together with
                // this body wins over one of theirs.
                headers.insert(QStringLiteral("Content-Type"), QString::fromLatin1(multipart.contentType));
                request.headers = headers;
            } else {
                RebuiltRequest rebuilt = asURLRequest(row, sessionHeaders);
                // A logout request does not end the attempt: the row is still sent, and the answer
                // decides what becomes of it.
                if (rebuilt.logoutRequired)
                    environment->logoutRequested();
                request = std::move(rebuilt.request);
            }
            // Every attempt of this copy names it alike, so a repeat of a write the server took is
            // dropped there instead of being applied twice.
            HttpHeaders headers = request.headers.value_or(HttpHeaders{});
            const QString keyField = idempotencyKeyField.toString();
            // A key among the stored headers is kept. Multipart rows arrive here with session
            // headers only, so idempotencyKeyOf() looks the stored key up again or builds one from
            // the row.
            if (!headers.contains(keyField))
                headers.insert(keyField, idempotencyKeyOf(row));
            request.headers = std::move(headers);
        } catch (const OutgoingURLRequestError &error) {
            // A row that cannot be rebuilt would fail the same way on every run and block those
            // behind it. It is set aside with the reason, and the loop goes on.
            rowResult.outcome = SyncOutcome::refused;
            rowResult.detail = QStringLiteral("The stored write is damaged: %1").arg(QString::fromUtf8(error.what()));
            store->refuse(row.operationId, rowResult.detail, clockNowUtc());
            result.rows.push_back(std::move(rowResult));
            continue;
        }

        ReplayAnswer answer;
        {
            const TransferResult transfer = co_await guardedTransfer(manager, replayNetworkRequest(request, timeout),
                httpMethodName(request.method), request.body, RedirectRule::none);
            // An HTTP answer counts as an answer whatever its status; the transport error is read
            // only when there is none.
            if (transfer.response)
                answer.status = transfer.response->statusCode;
            else if (transfer.error) {
                answer.transportError = transfer.error->message();
                answer.timedOut = transfer.error->isTimedOut();
            } else
                answer.transportError = QStringLiteral("No answer");
        }

        (void)lockOrCancel(weakSelf);
        if (const auto line = replayConsoleLine(row.isMultipart(), answer.status, answer.timedOut))
            offlineDebug(*line);
        // Read after the transfer, so the wait before the next try counts from the answer and not
        // from the start of the send.
        const QDateTime when = environment->clock();
        rowResult.statusCode = answer.status.value_or(0);
        const int status = rowResult.statusCode;
        bool keep = false;
        // The order of the tests matters: 500 has to come before the range test below, since 500
        // drops the row while 503 keeps it.
        if (!answer.status) {
            keep = true;
            rowResult.detail = answer.transportError;
        } else if (http::isSuccess(status)) {
            rowResult.outcome = SyncOutcome::sent;
        } else if (status == 409) {
            rowResult.outcome = SyncOutcome::conflictDropped;
            rowResult.detail = QStringLiteral("The server holds a newer state (409)");
        } else if (status == 500) {
            rowResult.outcome = SyncOutcome::serverErrorDropped;
            rowResult.detail = QStringLiteral("The server failed on this write (500)");
        } else if (status == 401) {
            keep = true;
            rowResult.detail = QStringLiteral("Not authorized (401)");
            // Only a plain row asks for the logout; a multipart row refused with 401 just waits
            // for its next try.
            if (!row.isMultipart())
                environment->logoutRequested();
        } else if (status >= 500 || status == 408 || status == 429) {
            keep = true;
            rowResult.detail = QStringLiteral("The server is unavailable (%1)").arg(status);
        } else {
            rowResult.outcome = SyncOutcome::refused;
            rowResult.detail = QStringLiteral("The server refused this write (%1)").arg(status);
        }

        try {
            if (keep) {
                // Counts this failure in: a row that had failed twice gets 3 attempts and is due 8
                // s after the answer.
                const int attempts = row.failedAttempts + 1;
                const QDateTime next = when.addSecs(backoff(attempts).count());
                store->recordFailure(row.operationId, attempts, next);
                rowResult.outcome = SyncOutcome::kept;
                result.retryAt = next;
                // Copied before the row's result is moved into the list on the next line.
                result.error = rowResult.detail;
                result.rows.push_back(std::move(rowResult));
                co_return result;
            }
            // A refused row is set aside with its reason; sent, conflicting and 500 rows are
            // removed. The removal names the sequence that was sent, because a newer copy may have
            // been stored during the transfer.
            if (rowResult.outcome == SyncOutcome::refused)
                store->refuse(row.operationId, rowResult.detail, when);
            else
                store->removeStored(row.operationId, row.storeSequence);
        } catch (const std::exception &error) {
            // The store failed after the server answered. The row's entry still tells what the
            // answer came to, and the run ends because the queue may no longer match it.
            result.error = QString::fromUtf8(error.what());
            result.rows.push_back(std::move(rowResult));
            co_return result;
        }
        result.rows.push_back(std::move(rowResult));
    }
    // Reached when no row had to wait or be kept, so neither `error` nor `retryAt` is set.
    co_return result;
}

} // namespace kv
