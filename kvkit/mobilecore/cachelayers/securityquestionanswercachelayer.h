#pragma once

#include "mobilecore/cachelayers/securityquestionanswercachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/**
 * The security-question layer bound to a session. Questions are kept in the file
 * "SecurityQuestionAnswerCacheLayer-question" (30 seconds); answers are secrets and are kept in
 * memory only, for the same 30 seconds, never in a file.
 */
class SecurityQuestionAnswerCacheLayer final : public SecurityQuestionAnswerCacheLayerProtocol,
                                               public SessionPurgeable {
public:
    static constexpr double lifeTime = 30;

    SecurityQuestionAnswerCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~SecurityQuestionAnswerCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::vector<SecurityQuestionAnswerDTO>> getAnswers(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<SecurityQuestionDTO>> getQuestions(RefreshPolicy policy) override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
