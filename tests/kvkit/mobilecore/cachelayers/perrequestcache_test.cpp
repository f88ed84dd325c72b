// A limited set of per-request files drops the file used longest ago. A write of that file may still be
// waiting on the layer's work queue: the deletion must come after it, or the write brings the file back.

#include "mobilecore/cachelayers/perrequestcache.h"
#include "mobilecore/async/serialqueue.h"

#include "kvkit/mobilecore/session/awaittask.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace kv::test {
namespace {

using Ids = std::vector<std::int64_t>;

class PerRequestCacheEviction : public testing::Test {
protected:
    /** Queues a write of the request's file behind a slow job, as on a busy layer queue; the file's path. */
    QString queueSlowWrite(std::int64_t id)
    {
        LocalCache<Ids> *cache = &caches.at(requestKey(id));
        queue.dispatch([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
        queue.dispatch([cache] { cache->save(Ids{1, 2, 3}); });
        return cache->fileURL();
    }

    SerialQueue queue{QStringLiteral("PerRequestCacheTest.q")};
    PerRequestCache<Ids> caches{StorageType::cache, QStringLiteral("PerRequestCacheTest-ids"), 30, 1, queue};
};

TEST_F(PerRequestCacheEviction, DeletesTheOldestFileAfterItsQueuedWrite)
{
    const QString first = queueSlowWrite(1);
    const QString second = queueSlowWrite(2); // evicts the first while its write is still queued
    await(queue.drained());

    EXPECT_TRUE(QFile::exists(second)) << "the request used last keeps its file";
    EXPECT_FALSE(QFile::exists(first)) << "a queued write brought the evicted file back";
}

TEST_F(PerRequestCacheEviction, EvictingFromAJobOfTheQueueDoesNotWaitForItself)
{
    const QString first = queueSlowWrite(1);
    // A load resumed on the queue asks for another request: the eviction must not block the queue.
    queue.dispatch([this] { (void)caches.at(requestKey(2)); });
    await(queue.drained());
    await(queue.drained()); // behind the deletion the job above handed in

    EXPECT_FALSE(QFile::exists(first)) << "a queued write brought the evicted file back";
}

} // namespace
} // namespace kv::test
