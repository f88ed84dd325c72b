/*
 * Checks how wellness assessments are reduced to one per user, how a period is sent and turned
 * into a cache file, and how many period files are kept. The reduction is a static function tested
 * without a session; the other tests load through the layers and tell a cached answer from a fresh
 * one by the server's request count. They drain the queues where a later step relies on a written
 * file.
 */
#include "cachelayertest.h"

namespace kv::test {
namespace {

using WellnessLayerTest = CacheLayerTest;

// Takes the user first for readable test rows; the record's constructor wants status, time, user.
WellnessAssessmentDTOPtr assessment(std::int64_t user, const char *at, WellnessAssessmentStatus status)
{
    return std::make_shared<const WellnessAssessmentDTO>(status, QString::fromLatin1(at), user);
}

// User 12's latest entry, 09:30, stands between 07:00 and 08:00, so neither "first wins" nor "last
// wins" would pass. User 7 has two entries at the same time and keeps the first, green. The null
// entry is skipped, and the result is keyed by the user id as text.
TEST(WellnessLatestPerUser, KeepsEachUsersLatestAssessment)
{
    const auto red = WellnessAssessmentStatus::red;
    const auto green = WellnessAssessmentStatus::green;
    const auto latest = WellnessSurveyCacheLayer::latestPerUser({
        assessment(12, "2026-12-16T07:00:00", green),
        assessment(12, "2026-12-16T09:30:00", red),
        assessment(12, "2026-12-16T08:00:00", green),
        assessment(7, "2026-12-15T22:00:00", green),
        assessment(7, "2026-12-15T22:00:00", red), // same time: the first in server order stays
        nullptr,
    });
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest.at(u"12"_qs)->assessmentDateTime, u"2026-12-16T09:30:00"_qs);
    EXPECT_EQ(latest.at(u"12"_qs)->assessmentStatus, red);
    EXPECT_EQ(latest.at(u"7"_qs)->assessmentStatus, green);
    EXPECT_TRUE(WellnessSurveyCacheLayer::latestPerUser({}).empty());
}

TEST_F(WellnessLayerTest, SendsThePeriodInTheStoreZoneAndKeepsOneFilePerPeriod)
{
    StaffLayers layers(harness.network, harness.session);
    const Instant start = Instant::fromSecondsSince1970(1797379200); // 2026-12-16T00:00:00Z
    const Instant end = start.addingSeconds(86400);
    // No file exists for this period yet, so the cache-allowing policy still sends a request.
    const auto byUser = await(layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache, start, end));
    const auto request = harness.server.lastRequest();
    // The store is six hours behind UTC: midnight UTC on the 16th is sent as 18:00 on the 15th,
    // without a zone suffix.
    EXPECT_EQ(request->queryValue(u"start"), u"2026-12-15T18:00:00"_qs);
    EXPECT_EQ(request->queryValue(u"end"), u"2026-12-16T18:00:00"_qs);
    ASSERT_EQ(byUser.size(), 2u);
    EXPECT_EQ(byUser.at(u"77"_qs)->assessmentStatus, WellnessAssessmentStatus::red);
    EXPECT_EQ(byUser.at(u"81"_qs)->assessmentDateTime, u"2026-12-16T06:45:00"_qs);
    layers.drain();

    // Another period is not answered by the first one's file.
    (void)await(layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache, start.addingSeconds(-86400), end));
    // Only the start differs, one day earlier, and that alone makes a second request necessary.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/wellness-survey/assessment-result"_qs), 2);
    (void)await(layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache, start, end));
    // The first period again: its own file answers and the count stays at 2.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/wellness-survey/assessment-result"_qs), 2);

    // The overload without a period asks another route and gives user ids, not assessments.
    EXPECT_EQ(
        await(layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache)), (std::vector<std::int64_t>{90, 95}));
}

TEST_F(WellnessLayerTest, PeriodsEndingNowKeepOnlyTheLatestFiles)
{
    StaffLayers layers(harness.network, harness.session);
    const Instant start = Instant::fromSecondsSince1970(1797379200);
    // Twelve ends, one minute apart, give twelve different keys and so twelve requests. Draining
    // in each round has every file written before the next load starts.
    for (int minute = 1; minute <= 12; ++minute) {
        (void)await(
            layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache, start, start.addingSeconds(60 * minute)));
        layers.drain();
    }
    // The pattern leaves out the NoConsentGiven file, which has no period in its name.
    const QStringList files = QDir(storage::folder(StorageType::cache))
                                  .entryList({u"WellnessSurveyCacheLayer-WellnessAssessment-*.json"_qs}, QDir::Files);
    // Of the twelve files written, eight remain.
    EXPECT_EQ(files.size(), 8);

    // The latest period still answers from its file.
    (void)await(layers.wellness.loadWellnessAssessment(RefreshPolicy::useCache, start, start.addingSeconds(60 * 12)));
    // Still the twelve requests of the loop, so this thirteenth load was answered from the kept
    // file.
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/wellness-survey/assessment-result"_qs), 12);
}

} // namespace
} // namespace kv::test
