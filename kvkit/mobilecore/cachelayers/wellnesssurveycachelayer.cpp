/*
 * Loads the wellness assessments of a period and the list of employees without consent, each
 * through a cache in front of the request service. A period is first written as texts in the
 * store's zone; those texts serve both as cache key and as request parameters, and the answer is
 * then reduced to one assessment per user. The no-consent list takes no parameters and has a
 * single cache. Purging empties both through the work queue.
 */
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"
#include "mobilecore/cache/cacheable.h"
#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/network/targets/wellnesssurveytarget.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>

namespace kv {

using namespace Qt::StringLiterals;

namespace {
using Assessments = std::vector<WellnessAssessmentDTOPtr>;
}

struct WellnessSurveyCacheLayer::Private final : Cacheable<NetworkService<WellnessSurveyTarget>> {
    // The session pointer is copied before it is moved into the network service, which holds
    // because `session` is declared above `network`. With the two swapped, `session` would be
    // copied from an emptied pointer and periods would be written in UTC.
    Private(const NetworkEnvironment &environment, std::weak_ptr<AuthCacheLayer> authCache)
        : session(authCache), network(environment, std::weak_ptr<AuthSession>(std::move(authCache)))
    {
    }

    const NetworkService<WellnessSurveyTarget> &service() const override { return network; }
    SerialQueue &workQ() override { return queue; }
    void purgeAll() override
    {
        // The writes still queued would only bring files back: dropped, and one in progress finishes first.
        queue.cancelPendingAndRun([this] {
            assessments.purge();
            purgeQuietly(noConsent);
        });
    }

    QString storeTimeZoneName() const
    {
        // Asked anew at each period load, since the session is held weakly and may be gone; UTC
        // then stands in.
        const auto layer = session.lock();
        return layer ? layer->clientTimeZoneName() : u"UTC"_s;
    }

    std::weak_ptr<AuthCacheLayer> session;
    NetworkService<WellnessSurveyTarget> network;
    // One file per period: a cached answer for one period never answers another. Periods that end now
    // make a new file at each load, so only the latest few are kept.
    PerRequestCache<Assessments> assessments{
        StorageType::cache, u"WellnessSurveyCacheLayer-WellnessAssessment"_s, 30, 8, queue};
    LocalCache<std::vector<std::int64_t>> noConsent{
        StorageType::cache, u"WellnessSurveyCacheLayer-NoConsentGiven"_s, 30};
    SerialQueue queue{u"WellnessSurveyCacheLayer.work.q"_s};
};

WellnessSurveyCacheLayer::WellnessSurveyCacheLayer(
    const NetworkEnvironment &network, std::weak_ptr<AuthCacheLayer> authCache)
    : d(std::make_shared<Private>(network, std::move(authCache)))
{
}

WellnessSurveyCacheLayer::~WellnessSurveyCacheLayer() = default;

QCoro::Task<std::map<QString, WellnessAssessmentDTOPtr>> WellnessSurveyCacheLayer::loadWellnessAssessment(
    RefreshPolicy policy, Instant start, Instant end)
{
    Private *p = d.get();
    const DateFormatter formatter = iso8601DateTimeWithoutZ(p->storeTimeZoneName());
    QString startText = formatter.string(start);
    QString endText = formatter.string(end);
    // Key and request use the same two texts, so they cannot disagree about the period.
    LocalCache<Assessments> &cache = p->assessments.at(requestKey(QStringList{startText, endText}));
    auto load = p->loadAsync<Assessments>(policy, cache, [p, startText, endText] {
        return p->network.provider().asyncRequest(WellnessSurveyTarget::assessmentResult(startText, endText));
    });
    const Assessments assessments = co_await std::move(load);
    co_return latestPerUser(assessments);
}

QCoro::Task<std::vector<std::int64_t>> WellnessSurveyCacheLayer::loadWellnessAssessment(RefreshPolicy policy)
{
    Private *p = d.get();
    return p->loadAsync<std::vector<std::int64_t>>(policy, p->noConsent,
        [p] { return p->network.provider().asyncRequest(WellnessSurveyTarget::noConsentGiven()); });
}

std::map<QString, WellnessAssessmentDTOPtr> WellnessSurveyCacheLayer::latestPerUser(const Assessments &assessments)
{
    std::map<QString, WellnessAssessmentDTOPtr> latest;
    for (const auto &assessment : assessments) {
        if (!assessment)
            continue;
        // Indexing adds a null slot for a user not seen before, which the test below fills at
        // once. For user 7 with "2024-03-01T08:00:00" and then "2024-03-01T09:30:00", the second
        // replaces the first; the strict < is what keeps the entry already there when the texts
        // are equal.
        auto &slot = latest[QString::number(assessment->userId)];
        if (!slot || slot->assessmentDateTime < assessment->assessmentDateTime)
            slot = assessment;
    }
    return latest;
}

void WellnessSurveyCacheLayer::purgeAll()
{
    d->purgeAll();
}

SerialQueue &WellnessSurveyCacheLayer::workQ()
{
    return d->queue;
}

} // namespace kv
