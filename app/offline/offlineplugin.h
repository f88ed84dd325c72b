#pragma once

#include "mobilecore/network/requestplugin.h"
#include "offline/networkqueue.h"

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AuthSession;
class RequestQueueStore;

/**
 * The plugin of an offline-capable provider, one per write. The write is committed to the queue before
 * it first leaves, so neither a crash nor a lost answer can lose it; the server's acceptance (2xx) or a
 * conflict (409) removes it again, any other outcome leaves it for the replay. Without a queue (the file
 * could not be opened) a failed write is lost and `offlineBroken` tells the user.
 */
class OfflinePlugin : public RequestPlugin {
public:
    OfflinePlugin(std::shared_ptr<RequestQueueStore> store, std::weak_ptr<AuthSession> session,
        NetworkQueueContext context, std::function<void()> offlineBroken = {});

    /** Adds the session's API headers to a request that has a header dictionary. */
    [[nodiscard]] QCoro::Task<UrlRequest> prepare(UrlRequest request, TargetInfo target) override;
    /** Stores the request as it leaves. */
    void willSend(const UrlRequest &request, const TargetInfo &target) override;
    void didReceive(const RequestResult &result, const TargetInfo &target) override;

    [[nodiscard]] const NetworkQueueContext &context() const { return m_context; }
    /** The copy of the request this plugin stored and that is still its own; none when nothing is stored. */
    [[nodiscard]] std::optional<std::int64_t> storedSequence() const { return m_storedSequence; }

private:
    std::shared_ptr<RequestQueueStore> m_store;
    std::weak_ptr<AuthSession> m_session;
    NetworkQueueContext m_context;
    std::function<void()> m_offlineBroken;
    std::optional<std::int64_t> m_storedSequence;
    QString m_operationId;
    QString m_idempotencyKey = newOperationUuid();
};

} // namespace kv
