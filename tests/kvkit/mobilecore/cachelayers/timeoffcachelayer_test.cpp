/*
 * Loads time-off balances and reason types for several employees and checks what ends up on disk
 * and how failures come back. The employee's id is part of each file name, which keeps one
 * person's data from answering for another. Every test builds its own layers over the fixture's
 * session and drains them before looking at files.
 */
#include "cachelayertest.h"

#include "dto/timeoff/ptobalancecontainer.h"
#include "mobilecore/network/kvbasicerror.h"

namespace kv::test {
namespace {

using TimeOffLayerTest = CacheLayerTest;

TEST_F(TimeOffLayerTest, EachEmployeeHasFilesOfItsOwn)
{
    StaffLayers layers(harness.network, harness.session);
    const auto ann = await(layers.timeOff.ptoBalance(RefreshPolicy::reload, 77));
    layers.drain();
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0]->registerTypeDescription, u"Vacation"_qs);
    EXPECT_EQ(ann[0]->availableHours, 48);

    // A manager's look at another employee under the cache-allowing policy asks for that employee.
    const auto omar = await(layers.timeOff.ptoBalance(RefreshPolicy::useCache, 81));
    // The file for 77 exists by now, yet the answer is the single balance of 81, and the server
    // saw one request for that id.
    ASSERT_EQ(omar.size(), 1u);
    EXPECT_EQ(omar[0]->availableHours, 32);
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/timeoff/balance/81"_qs), 1);
    layers.drain();

    // Read after the file of 81 was written: still two balances, so the second load didn't
    // overwrite the first.
    const auto kept = layers.timeOff.ptoBalancesCache(77).validatedStoreValue();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->value.size(), 2u);
    EXPECT_EQ(layers.timeOff.ptoBalancesCache(81).lifeTime(), 300);

    // No reason types were loaded before, so even the cache-allowing policy has to ask the server.
    const auto types = await(layers.timeOff.ptoReasonTypes(RefreshPolicy::useCache, 81));
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->code, u"VAC"_qs);
}

TEST_F(TimeOffLayerTest, PurgeForgetsEveryEmployeesFilesAlsoThoseOfAnEarlierRun)
{
    {
        // These layers are gone before the purge. The later ones never load 81, so its file is
        // only removed if the purge works from what is on disk, not from what the object
        // remembers.
        StaffLayers earlier(harness.network, harness.session);
        (void)await(earlier.timeOff.ptoBalance(RefreshPolicy::reload, 81));
        earlier.drain();
    }
    StaffLayers layers(harness.network, harness.session);
    (void)await(layers.timeOff.ptoBalance(RefreshPolicy::reload, 77));
    (void)await(layers.timeOff.ptoReasonTypes(RefreshPolicy::reload, 77));
    // A write still queued at the purge could put a file back after it was deleted.
    layers.drain();
    layers.timeOff.purgeAll();
    for (const char *name :
        {"TimeOffCacheLayer-ptoBalances-77", "TimeOffCacheLayer-ptoBalances-81", "TimeOffCacheLayer-ptoReasonTypes-77"})
        EXPECT_FALSE(QFileInfo::exists(filePath(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(layers.timeOff.ptoBalancesCache(77).storedValue().has_value());
}

TEST_F(TimeOffLayerTest, UnknownEmployeeIsTheServersErrorAndWritesNothing)
{
    StaffLayers layers(harness.network, harness.session);
    // Employee 5 has no file, so the policy leads to the server, whose 404 reaches the caller as a
    // basic error.
    const auto basic = basicErrorOf(errorOf(layers.timeOff.ptoReasonTypes(RefreshPolicy::useCache, 5)));
    ASSERT_TRUE(basic.has_value());
    EXPECT_EQ(basic->statusCode(), 404);
    // Gives a wrongly queued write the chance to show up before the check.
    layers.drain();
    EXPECT_FALSE(QFileInfo::exists(filePath(u"TimeOffCacheLayer-ptoReasonTypes-5"_qs)));
}

TEST_F(TimeOffLayerTest, ABalanceAnswerWithoutItsListDoesNotDecode)
{
    // Well-formed JSON whose only entry lacks the list, so the failure comes from decoding and not
    // from parsing or the network.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_qs,
        [](const testserver::Request &) { return testserver::Response::rawJson(R"([{"registerType":"VAC"}])"); },
        testserver::TestServer::Access::Protected);
    StaffLayers layers(harness.network, harness.session);
    const auto error = errorOf(layers.timeOff.ptoBalance(RefreshPolicy::reload, 77));
    // Must stop the test on null, because rethrowing a null exception pointer is undefined.
    ASSERT_NE(error, nullptr);
    EXPECT_THROW(std::rethrow_exception(error), json::DecodingError);
}

} // namespace
} // namespace kv::test
