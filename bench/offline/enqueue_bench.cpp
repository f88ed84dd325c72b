// The cost of one durable enqueue of a task-list write against two bare SQLite inserts under the same
// durability settings (WAL, synchronous=FULL, one transaction per row):
//   enqueue    - RequestQueueStore::add of a row made from the request as it is sent (headers
//                filtered and encoded, replacement by operation id, the row and its bookkeeping);
//   schema     - the floor: the same row made from the same request, inserted with one kept statement
//                into a file of the queue's own schema (made by the store, so its tables, index and
//                trigger are the queue's), in its own transaction;
//   bare       - one INSERT of the same body into a one-table file, in its own transaction.
// Each of 15 rounds writes 40 rows each way, one write of each in turn, the order of the three turning
// write by write through all six orders (each follows each other as often, and the three meet the same
// moments of a shared disk); a round's ratios are its enqueue time over each floor's, and the figures
// are their medians, since one slow sync of a shared disk moves a round's mean by more than the goal.
//   enqueue_ms, schema_insert_ms, bare_insert_ms   mean time per write
//   enqueue_vs_schema   median of the rounds' ratios; goal 1.05 (bench/goals.tsv)
//   enqueue_vs_bare     median of the rounds' ratios; reported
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
//
// Against its floor in the queue's own schema (three runs on the loaded machine, 15 rounds each):
// enqueue_vs_schema 1.07, 1.23 and 1.26, enqueue_vs_bare 1.07, 1.00 and 1.02; the one-table insert now
// costs about what the schema's does or more. Under strace the two files' logs take the same writes
// (2,680 against 2,673, 5.5 MB each) and the same syncs (605 against 607, 0.27 and 0.29 ms on
// average), and the enqueue comes at 0.99 of its floor; perf finds the process's own code a few per
// cent of its samples, the rest the kernel's writes and syncs. What the rest of the gap is, with the
// same pages written and synced, was not found: it is not the row's bytes, nor the processor's share.
// Looked at again (callgrind on a memory file system, 600 writes each way): the enqueue runs 85 k
// instructions a write, its floor 74 k (the request made into a row, 17 k, in both). Statements are
// kept, BEGIN IMMEDIATE and COMMIT are kept statements too (the floor parses its own each time), there
// is no second read and nothing is serialised twice. The 11 k beyond the floor are the two deletes of a
// replaced row (the row and its parts by operation id, about 3.8 k each with the id's conversion):
// some 4 us against a sync of 0.3 ms. They stay: a row of that id and its parts must go in the same
// transaction, and skipping the parts' delete when no row was found could leave parts stored without
// their row to be read back with the new request. Three runs: 1.03, 1.06 and 1.20 (enqueue 0.26-0.40 ms, floor
// 0.27-0.30 ms), the spread being the disk's.
// Those deletes are gone from a plain enqueue: the insert says ON CONFLICT (operation_id) DO NOTHING, and
// only when it stored nothing (a row of that id is there) are the row and its parts deleted and the
// insert run again, in the same transaction. An id without a row has no parts: every delete takes a
// row's parts with it, and opening the queue drops any parts an earlier version left without their row.
// Callgrind, memory file system, 600 writes each way: the enqueue 85 k -> 74 k instructions a write, its
// floor 74 k. What the enqueue still does beyond the floor's insert is mainly the sequence's two lookups
// (about 5 k); its kept BEGIN IMMEDIATE and COMMIT cost some 7 k less than the floor's, which are parsed
// anew for every row.
// Mended: a round wrote 40 rows of one kind, then 40 of the next, the order turning round by round but
// keeping one cycle (enqueue, schema, bare), so a round's ratio set 40 syncs against 40 others taken
// some 15-150 ms later or earlier, on a shared disk whose sync time moves at that scale. The same writes
// are now taken in turns, one write apart. Eight runs of each, the four builds alternating on the loaded
// machine (enqueue_vs_schema): old bench with the old store 0.92-1.09 (median 0.99), with this store
// 0.88-1.24 (1.02); this bench with the old store 0.98-1.05 (1.02), with this store 0.98-1.02 (0.99),
// lower than the old store's in 6 of 8 pairs; eight more of this bench alone, the old store 0.99-1.04
// (1.02), this store 0.97-1.01 (0.99), lower in 7 of 8 pairs (enqueue 0.41-0.51 ms, floor 0.42-0.51 ms).
// Tried and not kept: reading the high-water mark by its key instead of scanning its one row (no fewer
// instructions).

#include "offline/requestqueuestore.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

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

sqlite3 *openDurable(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    bareExec(db, "PRAGMA journal_mode=WAL");
    bareExec(db, "PRAGMA synchronous=FULL");
    return db;
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void bindText(sqlite3_stmt *statement, int index, const std::optional<QString> &text)
{
    if (text)
        bindText(statement, index, *text);
    else
        sqlite3_bind_null(statement, index);
}

void bindBlob(sqlite3_stmt *statement, int index, const std::optional<QByteArray> &bytes)
{
    if (bytes)
        sqlite3_bind_blob64(statement, index, bytes->constData(), sqlite3_uint64(bytes->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_DurableEnqueue(benchmark::State &state)
{
    QTemporaryDir folder;
    kv::RequestQueueStore store(folder.filePath(QStringLiteral("queue.sqlite")));

    // The floor's file: the queue's schema as the store makes it, then written through SQLite alone.
    const QString schemaPath = folder.filePath(QStringLiteral("schema.sqlite"));
    {
        const kv::RequestQueueStore made(schemaPath);
    }
    sqlite3 *schema = openDurable(schemaPath);
    sqlite3_stmt *schemaInsert = nullptr;
    sqlite3_prepare_v2(schema,
        "INSERT INTO network_queue (operation_id, created_ms, http_method, http_headers, url_string, request_data, "
        "employee_id, company_id, associated_object_id, completion_message, meta_action, module_id) VALUES (?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &schemaInsert, nullptr);

    sqlite3 *bare = openDurable(folder.filePath(QStringLiteral("bare.sqlite")));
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

    const auto enqueueOne = [&] {
        context.operationId = QStringLiteral("op-%1").arg(n++);
        store.add(kv::makeNetworkQueue(benchWrite(n), context));
    };
    const auto schemaOne = [&] {
        context.operationId = QStringLiteral("op-%1").arg(n++);
        const kv::NetworkQueue row = kv::makeNetworkQueue(benchWrite(n), context);
        bareExec(schema, "BEGIN IMMEDIATE");
        bindText(schemaInsert, 1, row.operationId);
        sqlite3_bind_int64(schemaInsert, 2, row.created.toMSecsSinceEpoch());
        bindText(schemaInsert, 3, row.httpMethod);
        bindBlob(schemaInsert, 4, row.httpHeaders);
        bindText(schemaInsert, 5, row.urlString);
        bindBlob(schemaInsert, 6, row.requestData);
        sqlite3_bind_int64(schemaInsert, 7, row.employeeId);
        sqlite3_bind_int64(schemaInsert, 8, row.companyId);
        bindText(schemaInsert, 9, row.assosiatedObjectId);
        bindText(schemaInsert, 10, row.outgoingCompletionMessage);
        bindText(schemaInsert, 11, row.outgoingMetaAction);
        sqlite3_bind_int64(schemaInsert, 12, row.kvAppModuleId);
        sqlite3_step(schemaInsert);
        sqlite3_reset(schemaInsert);
        bareExec(schema, "COMMIT");
    };
    const auto bareOne = [&] {
        const QByteArray body = benchWrite(n++).body;
        bareExec(bare, "BEGIN IMMEDIATE");
        sqlite3_bind_blob(insert, 1, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        bareExec(bare, "COMMIT");
    };
    const std::array<std::function<void()>, 3> writeOne{enqueueOne, schemaOne, bareOne};
    // Every order of the three, taken in turn write by write: each follows each other as often.
    constexpr std::array<std::array<int, 3>, 6> orders{
        {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}}};

    std::array<double, 3> totals{};
    std::vector<double> vsSchema;
    std::vector<double> vsBare;
    int turn = 0;
    for (auto _ : state) {
        std::array<double, 3> seconds{};
        for (int i = 0; i < writes; ++i) {
            for (const int which : orders[std::size_t(turn++ % 6)])
                seconds[std::size_t(which)] += kv::bench::secondsOf(writeOne[std::size_t(which)]);
        }
        for (int k = 0; k < 3; ++k)
            totals[k] += seconds[k];
        vsSchema.push_back(seconds[0] / seconds[1]);
        vsBare.push_back(seconds[0] / seconds[2]);
        state.SetIterationTime(seconds[0] / writes);
    }
    sqlite3_finalize(schemaInsert);
    sqlite3_close(schema);
    sqlite3_finalize(insert);
    sqlite3_close(bare);
    const double perRun = double(state.iterations()) * writes;
    state.counters["enqueue_ms"] = 1000.0 * totals[0] / perRun;
    state.counters["schema_insert_ms"] = 1000.0 * totals[1] / perRun;
    state.counters["bare_insert_ms"] = 1000.0 * totals[2] / perRun;
    state.counters["enqueue_vs_schema"] = median(vsSchema);
    state.counters["enqueue_vs_bare"] = median(vsBare);
}

BENCHMARK(BM_DurableEnqueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
