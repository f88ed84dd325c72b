// A writer process killed with SIGKILL at random moments, over and over: after every kill the file is
// sound and holds every write the writer reported stored, whole and in order. A replaying process killed
// around the server's answers, over and over: the server takes every write exactly once.

#include "offlinetestsupport.h"

#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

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

// Stores `count` writes for the replay: task-row values (PUT) with every third a photo upload (POST).
void storeReplayWrites(RequestQueueStore &store, const QString &server, int count)
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (int i = 1; i <= count; ++i) {
        NetworkQueue row = offlinetest::storedWrite(
            server, QStringLiteral("op-%1").arg(i), "[" + QByteArray::number(i) + "]", start.addSecs(i));
        if (i % 3 == 0) {
            row.httpMethod = QStringLiteral("POST");
            row.urlString = server + QStringLiteral("/kv/rest/qtl/tasklist/12/task/%1/attachment").arg(i);
            row.requestData.reset();
            row.multipartsData = {NetworkMultipart::make(QByteArray::number(i), QStringLiteral("timestamp"), {}, {}),
                NetworkMultipart::make("[" + QByteArray::number(i) + "]", QStringLiteral("file"),
                    QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"))};
        }
        store.add(row);
    }
}

TEST(OfflineCrash, AReplayKilledAroundTheServersAnswersDeliversEveryWriteOnce)
{
    constexpr int writes = 30;
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);

    testserver::TestServer server;
    ASSERT_TRUE(server.listen());
    testserver::registerTaskListWriteRoutes(server);
    const QString base = server.baseUrl().toString();
    const QString token = server.tokens().issueToken(QStringLiteral("jane"), std::chrono::hours(1));
    const QString path = test::makeTempDir(QStringLiteral("replay-crash")) + QStringLiteral("/default.sqlite");
    {
        RequestQueueStore store(path);
        storeReplayWrites(store, base, writes);
    }

    QProcess *replayer = nullptr;
    int killAfter = 0;
    // Kills land around the answer: at once when the request is in (the write is taken, the answer may
    // not be out yet), or a moment later (the answer is out, the row may not be deleted yet).
    QObject::connect(&server, &testserver::TestServer::requestRecorded, &server, [&] {
        if (!replayer || --killAfter != 0)
            return;
        const int delay = int(random.bounded(0, 4));
        if (delay == 0) {
            replayer->kill();
            return;
        }
        QTimer::singleShot(delay, replayer, [process = replayer] { process->kill(); });
    });

    bool finished = false;
    int kills = 0;
    for (int round = 0; round < 200 && !finished; ++round) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        killAfter = int(random.bounded(1, 4));
        replayer = process.get();
        process->start(QStringLiteral(KV_OFFLINE_CRASH_REPLAYER), {path, base, token});
        ASSERT_TRUE(process->waitForStarted(20000)) << process->errorString().toStdString();
        ASSERT_TRUE(
            offlinetest::spinUntil([&] { return process->state() == QProcess::NotRunning; }, std::chrono::seconds(120)))
            << "round " << round;
        replayer = nullptr;
        if (process->exitStatus() == QProcess::CrashExit) {
            ++kills;
        } else {
            ASSERT_EQ(process->exitCode(), 0) << "round " << round;
            finished = true;
        }
    }
    ASSERT_TRUE(finished) << "the replay never got through its queue";
    EXPECT_GT(kills, 0);

    // A photo upload is told by its path, a task-row value by its body.
    QStringList taken;
    for (const auto &write : testserver::TaskListWrites::of(server)->accepted())
        taken << (write.method == "POST" ? write.path : QString::fromUtf8(write.body));
    QStringList expected;
    for (int i = 1; i <= writes; ++i) {
        expected << (i % 3 == 0 ? QStringLiteral("/kv/rest/qtl/tasklist/12/task/%1/attachment").arg(i)
                                : QStringLiteral("[%1]").arg(i));
    }
    // Each write once and in order, although some went out again after a kill.
    EXPECT_EQ(taken.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_GT(server.requestCount(), writes) << "no kill fell between a taken write and its delete";
    RequestQueueStore store(path);
    EXPECT_EQ(store.count(offlinetest::taskListFilter(base)), 0);
}

} // namespace
