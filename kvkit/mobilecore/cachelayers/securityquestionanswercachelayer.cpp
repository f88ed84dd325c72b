/*
 * Loads the security questions and the user's saved answers along two different paths. Questions
 * go through the engine's loadAsync and a cache file, while answers are fetched by a coroutine
 * here and kept in a mutex-guarded member together with their load time. Both stay fresh for the
 * same lifetime, and one purge on the work queue clears both.
 */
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
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            purgeQuietly(questions);
            // The lock is needed although this is a queue job, because getAnswers() reads and
            // replaces the answers without going through the queue.
            const QMutexLocker lock(&answersMutex);
            answers.reset();
        });
    }

    // Returns a copy, so the caller may move from it and the kept answers still serve the next
    // call. With a lifetime of 30, answers aged 29.9 seconds are returned and answers aged exactly
    // 30 are not.
    std::optional<Answers> freshAnswers()
    {
        const QMutexLocker lock(&answersMutex);
        if (!answers || Instant::now().secondsSince(answersLoaded) >= lifeTime)
            return std::nullopt;
        return answers;
    }

    void keepAnswers(Answers value)
    {
        // Value and load time change under one lock, so that no reader can pair new answers with
        // an old time.
        const QMutexLocker lock(&answersMutex);
        answers = std::move(value);
        answersLoaded = Instant::now();
    }

    NetworkService<UserProfileTarget> network;
    LocalCache<std::vector<SecurityQuestionDTO>> questions{
        StorageType::cache, u"SecurityQuestionAnswerCacheLayer-question"_s, lifeTime};
    QMutex answersMutex;
    // Empty means never loaded or purged. A loaded but empty list is a valid answer and is served
    // like any other.
    std::optional<Answers> answers;
    Instant answersLoaded;
    SerialQueue queue{u"SecurityQuestionAnswerCacheLayer.work.q"_s};
};

SecurityQuestionAnswerCacheLayer::SecurityQuestionAnswerCacheLayer(
    const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

SecurityQuestionAnswerCacheLayer::~SecurityQuestionAnswerCacheLayer() = default;

// The same rule as a cached load (network check first, then a fresh copy, then the server), with the
// answers held in memory instead of a file.
QCoro::Task<std::vector<SecurityQuestionAnswerDTO>> SecurityQuestionAnswerCacheLayer::getAnswers(RefreshPolicy policy)
{
    // Taken before the first suspension: the layer may be destroyed while the request runs, so
    // nothing after the co_await may use `this` or `d`.
    const std::weak_ptr<Private> owner = d;
    detail::requireNetworkPath(d->network.environment().reachability);
    if (policy == RefreshPolicy::useCache) {
        auto kept = d->freshAnswers();
        if (kept)
            co_return std::move(*kept);
    }
    auto request = d->network.provider().asyncRequest(UserProfileTarget::securityQuestionsAndAnswers());
    auto content = detail::contentOf(std::move(request));
    const QByteArray body = co_await std::move(content);
    // Decoded before anything is stored, so a body that fails to decode throws and leaves the
    // earlier answers as they were.
    Answers answers = json::decode<Answers>(body);
    // Goes through the weak owner, so a load that outlives the layer ends here instead of writing
    // to destroyed state.
    lockOrCancel(owner)->keepAnswers(answers);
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

SerialQueue &SecurityQuestionAnswerCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
