// The cost of one durable enqueue of a task-list write against a bare SQLite insert of the same bytes
// under the same durability settings (WAL, synchronous=FULL, one transaction per row).
//   enqueue    - RequestQueueStore::add of a row made from the request as it is sent (headers
//                filtered and encoded, replacement by operation id, the row and its bookkeeping);
//   bare       - one INSERT of the same body into a one-table file, in its own transaction.
// The counters are both times per write and their ratio (its goal: bench/goals.tsv).
//
// Where the enqueue's time went (callgrind on a memory file system, strace on disk): 60 % of its
// instructions compiled its three statements anew for every row, and each commit wrote three pages
// to the log (the row, its operation id's index entry and the sequence record) against the bare
// insert's one; a commit's sync grows with its pages (on the disk measured, 0.37 ms for one 4 KB
// page appended and synced, 0.43 ms for three). The store now keeps its statements for the
// connection's life (instructions per enqueue about 178k -> 51k). Durability is unchanged: WAL,
// synchronous=FULL, one transaction per row. Medians of 15 alternating runs of each build, side by
// side on a loaded machine: 1.39 before, 1.22 with kept statements.
// Tried and not kept: sequences reserved a thousand at a time (1.29, within the noise, and rows of two
// writers would no longer sort by when they were written) and 1 KB pages for new queue files (0.96,
// but only by syncing less than the bare file's 4 KB page, and a queued photo then spans four times
// the pages).
// Looked at again (strace with times, callgrind): per commit the queue writes three 4 KB frames to its
// log in six writes (2.65 MB in 1,291 writes over a run) against the bare file's one frame (0.89 MB in
// 437), each with one sync; the queue's syncs take 0.41-0.52 ms on average against 0.35-0.37 ms, its
// writes 0.08 ms a commit against 0.03 ms. The three pages are the row, its operation id's unique
// index and the sequence record of AUTOINCREMENT: replacement by operation id and sequences that are
// never given twice need them, and fewer would mean another layout of the queue file. The processor's
// share beyond the bare insert is small: about 76k instructions an enqueue (the row made from the
// request and its headers encoded, the two deletes of a replaced row, the insert, BEGIN and COMMIT)
// against at most 46k for the bare insert, some 10 us against a sync of 0.4 ms. Nothing was changed;
// 9 runs of this build: 1.02-1.47, median 1.35 (bare 0.29-0.46 ms, enqueue 0.41-0.58 ms).
// The sequence record is gone: the queue file's third layout gives each row one above both the largest
// stored sequence and a high-water mark kept in a one-row table, which only a delete of the row holding
// the largest sequence writes. A plain enqueue now commits two pages, the row and its operation id's
// index entry: over a run the queue's log takes 1.82 MB in 889 writes against 2.63 MB in 1,289 before
// (the bare file 0.89 MB in 435), and RequestQueueStore::add runs about 55k instructions against 59k
// (the sequence is read with two lookups instead of updating the record). Side by side on one core of
// a loaded machine, alternating the two builds, medians of enqueue_vs_bare before and after: 1.27 and
// 1.19, 1.28 and 1.14, 1.24 and 1.18, 1.23 and 1.22 (15, 15, 12 and 30 runs); with 75 runs of each,
// 1.27 and 1.20 (paired by round 0.94, the new build lower in 22 of 25 rounds) and 1.24 and 1.20
// (0.97, 16 of 25). The enqueue itself fell 2-8 % against an unchanged bare insert.
// Measured and not kept: the same layout without the unique index on the operation id commits one
// page (1.12 against 1.18 for this build in 12 runs each), but replacement and every lookup by
// operation id would then scan the queue, and two rows could share an id.

#include "offline/requestqueuestore.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

kv::UrlRequest benchWrite(int n)
{
    kv::UrlRequest request;
    request.url = QUrl(QStringLiteral("https://kelvaro.example/kv/rest/qtl/tasklist/12/task"));
    request.method = kv::HttpMethod::put;
    request.body
        = QByteArrayLiteral("[{\"id\":7,\"controlValues\":[{\"textValue\":{\"id\":5,\"changeDate\":1773050400000,"
                            "\"text\":\"Fridge at 3 degrees\"}}],\"completionDate\":1773050400000}]")
        + QByteArray::number(n);
    request.headers = kv::HttpHeaders{{QStringLiteral("Authorization"), QStringLiteral("Bearer abc")},
        {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")},
        {QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")}};
    return request;
}

void bareExec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_DurableEnqueue(benchmark::State &state)
{
    QTemporaryDir folder;
    kv::RequestQueueStore store(folder.filePath(QStringLiteral("queue.sqlite")));
    sqlite3 *bare = nullptr;
    sqlite3_open(folder.filePath(QStringLiteral("bare.sqlite")).toUtf8().constData(), &bare);
    bareExec(bare, "PRAGMA journal_mode=WAL");
    bareExec(bare, "PRAGMA synchronous=FULL");
    bareExec(bare, "CREATE TABLE t (id INTEGER PRIMARY KEY, body BLOB)");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(bare, "INSERT INTO t (body) VALUES (?)", -1, &insert, nullptr);

    kv::NetworkQueueContext context;
    context.moduleId = kv::AppModule::taskList;
    context.employeeId = 33;
    context.companyId = 4;
    context.assosiatedObjectId = QStringLiteral("12");
    const int writes = 40;
    int n = 0;
    double enqueue = 0;
    double bareTime = 0;
    for (auto _ : state) {
        const double enqueueRun = kv::bench::secondsOf([&] {
            for (int i = 0; i < writes; ++i) {
                context.operationId = QStringLiteral("op-%1").arg(n++);
                store.add(kv::makeNetworkQueue(benchWrite(n), context));
            }
        });
        enqueue += enqueueRun;
        bareTime += kv::bench::secondsOf([&] {
            for (int i = 0; i < writes; ++i) {
                const QByteArray body = benchWrite(n++).body;
                bareExec(bare, "BEGIN IMMEDIATE");
                sqlite3_bind_blob(insert, 1, body.constData(), int(body.size()), SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
                bareExec(bare, "COMMIT");
            }
        });
        state.SetIterationTime(enqueueRun / writes);
    }
    sqlite3_finalize(insert);
    sqlite3_close(bare);
    const double perRun = double(state.iterations()) * writes;
    state.counters["enqueue_ms"] = 1000.0 * enqueue / perRun;
    state.counters["bare_insert_ms"] = 1000.0 * bareTime / perRun;
    state.counters["enqueue_vs_bare"] = enqueue / bareTime;
}

BENCHMARK(BM_DurableEnqueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
