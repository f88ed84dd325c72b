// A writer process killed with SIGKILL at random moments, over and over: after every kill the file is
// sound and holds every write the writer reported stored, whole and in order.

#include "offlinetestsupport.h"

#include "support/testenv.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace kv;

namespace {

constexpr int crashKills = 200;
// Writers run side by side, each on a file of its own, so the kills take a fraction of the time.
constexpr int crashLanes = 4;

QueueFilter crashWriterFilter()
{
    // What the writer stores: the task-list module, user 7, store 8, a loopback address.
    return {QStringLiteral("http://127.0.0.1:9/"), std::int64_t(appModuleRawValue(AppModule::taskList)), 7, 8};
}

struct CrashLane {
    QString path;
    long long next = 0;
    std::set<long long> reported;
    std::unique_ptr<QProcess> writer;
};

// The file is sound and holds every reported write, whole and in order; returns the next free number.
void checkCrashLane(CrashLane &lane, int round)
{
    RequestQueueStore store(lane.path);
    ASSERT_EQ(store.integrityCheck(), QStringLiteral("ok")) << lane.path.toStdString() << " round " << round;
    std::set<long long> stored;
    long long previous = -1;
    for (const NetworkQueue &row : store.rows(crashWriterFilter())) {
        const long long n = row.operationId.mid(6).toLongLong();
        ASSERT_GT(n, previous) << "out of order in round " << round;
        previous = n;
        // No row is half-written: body and part are whole.
        ASSERT_EQ(row.requestData, QByteArray::number(n).repeated(700)) << n;
        ASSERT_EQ(row.multipartsData.size(), 1u) << n;
        ASSERT_EQ(row.multipartsData[0].data, QByteArray::number(n)) << n;
        stored.insert(n);
    }
    for (const long long n : lane.reported)
        ASSERT_TRUE(stored.count(n)) << "write " << n << " lost in round " << round;
    if (!stored.empty())
        lane.next = *stored.rbegin() + 1;
}

TEST(OfflineCrash, EveryReportedWriteSurvivesAKillWholeAndInOrder)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);

    std::vector<CrashLane> lanes(crashLanes);
    for (int i = 0; i < crashLanes; ++i)
        lanes[i].path = test::makeTempDir(QStringLiteral("crash-%1").arg(i)) + QStringLiteral("/default.sqlite");

    for (int round = 0; round < crashKills / crashLanes; ++round) {
        for (CrashLane &lane : lanes) {
            lane.writer = std::make_unique<QProcess>();
            lane.writer->start(QStringLiteral(KV_OFFLINE_CRASH_WRITER), {lane.path, QString::number(lane.next)});
        }
        for (CrashLane &lane : lanes) {
            // Once the writer is writing, kill it at a random moment among its writes.
            ASSERT_TRUE(lane.writer->waitForReadyRead(20000)) << lane.writer->errorString().toStdString();
            QThread::msleep(random.bounded(0, 30));
            lane.writer->kill();
        }
        for (CrashLane &lane : lanes) {
            ASSERT_TRUE(lane.writer->waitForFinished(10000));
            for (const QByteArray &line : lane.writer->readAllStandardOutput().split('\n')) {
                if (line.startsWith("stored "))
                    lane.reported.insert(line.mid(7).toLongLong());
            }
            checkCrashLane(lane, round);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
