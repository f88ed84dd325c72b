#include "mobilecore/cachelayers/securityquestionanswercachelayer.h"

#include "dto/security/securityquestionanswerdto.h"
#include "dto/security/securityquestiondto.h"
#include "foundation/instant.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/network/targets/userprofiletarget.h"

#include <QCoro/QCoroTask>
#include <QMutex>
#include <QMutexLocker>

namespace kv {

using namespace Qt::StringLiterals;

namespace {
using Answers = std::vector<SecurityQuestionAnswerDTO>;
}

struct SecurityQuestionAnswerCacheLayer::Private final : Cacheable<NetworkService<UserProfileTarget>> {
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthSession> authCache)
        : network(environment, std::move(authCache))
    {
    }

    const NetworkService<UserProfileTarget> &service() const override { return network; }
    SerialWorkQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // Behind the writes already queued, so that none brings a file back.
        queue.sync([this] {
            purgeQuietly(questions);
            const QMutexLocker lock(&answersMutex);
            answers.reset();
        });
    }

    std::optional<Answers> freshAnswers()
    {
        const QMutexLocker lock(&answersMutex);
        if (!answers || Instant::now().secondsSince(answersLoaded) >= lifeTime)
            return std::nullopt;
        return answers;
    }

    void keepAnswers(Answers value)
    {
        const QMutexLocker lock(&answersMutex);
        answers = std::move(value);
        answersLoaded = Instant::now();
    }

    NetworkService<UserProfileTarget> network;
    LocalCache<std::vector<SecurityQuestionDTO>> questions{
        StorageType::cache, u"SecurityQuestionAnswerCacheLayer-question"_s, lifeTime};
    QMutex answersMutex;
    std::optional<Answers> answers;
    Instant answersLoaded;
    SerialWorkQueue queue{u"SecurityQuestionAnswerCacheLayer.work.q"_s};
};

SecurityQuestionAnswerCacheLayer::SecurityQuestionAnswerCacheLayer(
    const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_unique<Private>(network, std::move(authCache)))
{
}

SecurityQuestionAnswerCacheLayer::~SecurityQuestionAnswerCacheLayer() = default;

// The same rule as a cached load (network check first, then a fresh copy, then the server), with the
// answers held in memory instead of a file.
QCoro::Task<std::vector<SecurityQuestionAnswerDTO>> SecurityQuestionAnswerCacheLayer::getAnswers(RefreshPolicy policy)
{
    Private *p = d.get();
    detail::requireNetworkPath(p->network.environment().reachability);
    if (policy == RefreshPolicy::useCache) {
        auto kept = p->freshAnswers();
        if (kept)
            co_return std::move(*kept);
    }
    auto request = p->network.provider().asyncRequest(UserProfileTarget::securityQuestionsAndAnswers());
    auto content = detail::contentOf(std::move(request));
    const QByteArray body = co_await std::move(content);
    Answers answers = json::decode<Answers>(body);
    p->keepAnswers(answers);
    co_return answers;
}

QCoro::Task<std::vector<SecurityQuestionDTO>> SecurityQuestionAnswerCacheLayer::getQuestions(RefreshPolicy policy)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<SecurityQuestionDTO>>(policy, p->questions,
        [p] { return p->network.provider().asyncRequest(UserProfileTarget::securityQuestions()); });
}

void SecurityQuestionAnswerCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialWorkQueue &SecurityQuestionAnswerCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
