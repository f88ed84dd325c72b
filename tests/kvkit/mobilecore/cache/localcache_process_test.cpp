/*
 * Shares one cache file between two real processes: a helper program writes or reads it while this
 * process uses a LocalCache of its own. The helper inherits the environment variable set by
 * ScopedGroupFolder, so that object has to exist before the helper starts.
 */
#include "cachetestfolder.h"
#include "cachetestrecord.h"

#include "mobilecore/cache/localcache.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

using Records = std::vector<CacheTestRecord>;

QString helperPath()
{
    return QString::fromUtf8(KV_LOCALCACHE_HELPER);
}

QByteArray runHelper(const QStringList &arguments)
{
    QProcess helper;
    helper.start(helperPath(), arguments);
    EXPECT_TRUE(helper.waitForFinished(60000)) << helper.errorString().toStdString();
    EXPECT_EQ(helper.exitCode(), 0);
    return helper.readAllStandardOutput();
}

TEST(LocalCacheAcrossProcesses, AFileWrittenByOneProcessAnswersTheOther)
{
    ScopedGroupFolder group;
    runHelper({QStringLiteral("write-value"), QStringLiteral("Widget-shifts"), QStringLiteral("Zed")});
    LocalCache<Records> cache(StorageType::cache, QStringLiteral("Widget-shifts"), 300);
    ASSERT_TRUE(cache.validatedStoreValue());
    EXPECT_EQ(cache.validatedStoreValue()->front(), (CacheTestRecord{99, QStringLiteral("Zed"), std::nullopt}));

    cache.save(Records{{5, QStringLiteral("From the app"), std::nullopt}});
    EXPECT_EQ(runHelper({QStringLiteral("read"), QStringLiteral("Widget-shifts")}), QByteArray("From the app"));
}

TEST(LocalCacheAcrossProcesses, AReaderNeverSeesHalfOfAnotherProcesssWrite)
{
    ScopedGroupFolder group;
    LocalCache<Records> reader(StorageType::cache, QStringLiteral("Churn-list"), 300);
    QProcess writer;
    writer.start(helperPath(), {QStringLiteral("churn"), QStringLiteral("Churn-list"), QStringLiteral("150")});
    ASSERT_TRUE(writer.waitForStarted());

    int reads = 0;
    int misses = 0;
    bool sawFile = false;
    while (writer.state() != QProcess::NotRunning) {
        const auto value = reader.storedValue();
        sawFile = sawFile || value.has_value();
        // Reads before the first file appears do not count, as the writer may not have saved yet.
        // From then on a read must give 1 or 3000 records, the lengths of the helper's two lists.
        if (sawFile) {
            ++reads;
            if (!value || (value->size() != 1 && value->size() != 3000))
                ++misses;
        }
        // Waits up to 1 ms and lets QProcess notice the exit; no event loop runs here to update
        // its state.
        writer.waitForFinished(1);
    }
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(misses, 0);
    EXPECT_TRUE(reader.storedValue());
}

} // namespace
} // namespace kv::test
