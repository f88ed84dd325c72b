/*
 * Keeps a copy of a write in the queue while the write is on its way and settles that copy when
 * the result is in. prepare() completes the headers, willSend() stores what they then are, and
 * didReceive() removes the copy or releases it for the replay. The last two are linked by
 * m_storedSequence, which is set only while a copy of this plugin is stored.
 */
#include "offline/offlineplugin.h"

#include "mobilecore/network/authsession.h"
#include "mobilecore/network/httpstatus.h"
#include "offline/offlinelog.h"
#include "offline/requestqueuestore.h"

#include <QCoro/QCoroTask>

#include <exception>

namespace kv {

OfflinePlugin::OfflinePlugin(std::shared_ptr<RequestQueueStore> store, std::weak_ptr<AuthSession> session,
    NetworkQueueContext context, std::function<void()> offlineBroken)
    : m_store(std::move(store))
    , m_session(std::move(session))
    , m_context(std::move(context))
    , m_offlineBroken(std::move(offlineBroken))
{
    // Fixed now, so every send of this plugin replaces the same stored copy.
    m_operationId = m_context.operationId.value_or(newOperationUuid());
    m_context.operationId = m_operationId;
}

QCoro::Task<UrlRequest> OfflinePlugin::prepare(UrlRequest request, TargetInfo /*target*/)
{
    const auto session = m_session.lock();
    if (!request.headers)
        co_return request;
    // Stored with the row, so its replays name the write as this send did.
    request.headers->insert(idempotencyKeyField.toString(), m_idempotencyKey);
    if (!session)
        co_return request;
    // The locked pointer lives in the coroutine frame, so the session outlasts the wait.
    const HttpHeaders headers = co_await session->apiHeaders();
    merge(*request.headers, headers);
    co_return request;
}

void OfflinePlugin::willSend(const UrlRequest &request, const TargetInfo & /*target*/)
{
    // Cleared first, so that when storing fails, didReceive() does not act on the copy of an
    // earlier send.
    m_storedSequence.reset();
    if (!m_store)
        return;
    try {
        m_storedSequence = m_store->add(makeNetworkQueue(request, m_context), true);
    } catch (const std::exception &error) {
        // The write still goes out; only its safety net is missing.
        offlineWarning(
            QStringLiteral("The write %1 could not be stored: %2").arg(m_operationId, QString::fromUtf8(error.what())));
    }
}

void OfflinePlugin::didReceive(const RequestResult &result, const TargetInfo & /*target*/)
{
    const auto *response = std::get_if<Response>(&result);
    const bool done = response && (http::isSuccess(response->statusCode) || response->statusCode == 409);
    if (!m_store) {
        if (!done && m_offlineBroken)
            m_offlineBroken();
        return;
    }
    if (!m_storedSequence)
        return;
    try {
        // The sequence is passed along so that a newer copy stored under the same operation id
        // survives this answer.
        if (done)
            m_store->removeStored(m_operationId, *m_storedSequence);
        else
            m_store->release(m_operationId);
    } catch (const std::exception &error) {
        offlineWarning(QStringLiteral("The queue could not be updated for %1: %2")
                           .arg(m_operationId, QString::fromUtf8(error.what())));
    }
    // After a failure the sequence is kept, since the row is still stored.
    if (done)
        m_storedSequence.reset();
    if (response && response->statusCode == 401) {
        if (const auto session = m_session.lock())
            session->forceAccessTokenRefresh();
    }
}

} // namespace kv
