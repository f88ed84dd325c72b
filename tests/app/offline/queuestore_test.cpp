// The offline queue's file: replacing a write under its operation id with its parts, what is kept of the
// headers, rebuilding a stored request with the session's current authorization, the filter of one
// synchronizer, owner-only files, files of earlier layouts upgraded with their rows, and sequence numbers
// that are never given twice.

#include "offlinetestsupport.h"

#include "dto/coding/json.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace kv;
using namespace kv::offlinetest;

namespace {

const QString storeServer = QStringLiteral("http://127.0.0.1:8080");

// Decoded into a map so that comparisons do not depend on the order of the JSON keys. The row must
// have headers, as the optional is read unchecked.
std::map<QString, QString> storedHeaders(const NetworkQueue &row)
{
    return json::decode<std::map<QString, QString>>(*row.httpHeaders);
}

// Reads one integer through a separate read-only connection, so it sees what is really committed
// in the file and cannot alter it. The result is -1 when the query yields no row or cannot be
// prepared, which keeps a missing table apart from a count of 0.
int rawCount(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

class QueueStoreTest : public testing::Test {
protected:
    // The "offline" folder is part of the path on purpose: the tests do not create it before
    // opening a store, so the store has to.
    QString path = test::makeTempDir(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()))
        + QStringLiteral("/offline/default.sqlite");
};

TEST_F(QueueStoreTest, ASecondStoreUnderOneOperationIdReplacesTheRowAndItsParts)
{
    RequestQueueStore store(path);
    NetworkQueue first = storedWrite(storeServer, QStringLiteral("op-1"), "old");
    // Two parts against the single one of the second write: parts merely overwritten by position
    // would leave "b" behind.
    first.multipartsData = {NetworkMultipart::make("a", QStringLiteral("timestamp"), {}, {}),
        NetworkMultipart::make("b", QStringLiteral("file"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"))};
    store.add(first);
    NetworkQueue second = storedWrite(storeServer, QStringLiteral("op-1"), "new");
    second.multipartsData = {NetworkMultipart::make("c", QStringLiteral("file"), {}, {})};
    store.add(second);

    const auto rows = store.rows(taskListFilter(storeServer));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].requestData, QByteArray("new"));
    ASSERT_EQ(rows[0].multipartsData.size(), 1u);
    EXPECT_EQ(rows[0].multipartsData[0], second.multipartsData[0]);
    // Counted in the table itself, because a part whose row is gone would not appear through
    // rows().
    EXPECT_EQ(rawCount(path, "SELECT count(*) FROM network_multipart"), 1);

    // Two stores without an operation id never replace each other.
    NetworkQueue unnamed = storedWrite(storeServer, QString(), "x");
    unnamed.operationId = newOperationUuid();
    store.add(unnamed);
    NetworkQueue other = storedWrite(storeServer, QString(), "y");
    other.operationId = newOperationUuid();
    store.add(other);
    // The one row of op-1 plus the two with ids of their own.
    EXPECT_EQ(store.count(taskListFilter(storeServer)), 3);
    // 32 hexadecimal digits and four hyphens, without braces; the next line also requires upper
    // case.
    EXPECT_EQ(unnamed.operationId.size(), 36);
    EXPECT_EQ(unnamed.operationId, unnamed.operationId.toUpper());
}

TEST_F(QueueStoreTest, StoredHeadersLeaveTheTokenOutAndCarryTheOfflineMarker)
{
    UrlRequest request;
    request.url = QUrl(storeServer + QStringLiteral("/kv/rest/qtl/tasklist/12/task"));
    request.method = HttpMethod::put;
    // The lower-case name shows that the token is recognised whatever the case of its header, and
    // the "false" below that a marker already present is overwritten with "true", not kept.
    request.headers = HttpHeaders{{QStringLiteral("authorization"), QStringLiteral("Bearer secret")},
        {QStringLiteral("OfflineData"), QStringLiteral("false")},
        {QStringLiteral("Client-Pod"), QStringLiteral("pod-7")}};
    NetworkQueueContext context;
    context.moduleId = AppModule::taskList;
    context.employeeId = 33;
    context.companyId = 4;
    const NetworkQueue row = makeNetworkQueue(request, context);
    const auto headers = storedHeaders(row);
    EXPECT_EQ(headers,
        (std::map<QString, QString>{{QStringLiteral("Client-Pod"), QStringLiteral("pod-7")},
            {QStringLiteral("OfflineData"), QStringLiteral("true")}}));
    // Searches the raw bytes as well, so the token cannot hide under another header name.
    EXPECT_FALSE(row.httpHeaders->contains("secret"));

    // A request without headers stays without: the offline marker alone does not create a header
    // block.
    request.headers.reset();
    EXPECT_FALSE(makeNetworkQueue(request, context).httpHeaders.has_value());
}

TEST_F(QueueStoreTest, RequestsThatCannotBeFiledAreRefusedBeforeAnythingIsStored)
{
    UrlRequest request;
    request.url = QUrl(storeServer);
    NetworkQueueContext context;
    // The URL is valid here, so the missing user is the only reason for the refusal.
    // makeNetworkQueue() takes no store, which means it fails before a file could be touched.
    context.employeeId = notFoundMarker;
    context.companyId = 4;
    try {
        (void)makeNetworkQueue(request, context);
        FAIL() << "stored without a user";
    } catch (const OutgoingURLRequestError &error) {
        EXPECT_EQ(error.kind(), OutgoingURLRequestError::Kind::invalidClientDetails);
    }
    request.url = QUrl();
    // A valid user again, leaving the empty URL as the only fault.
    context.employeeId = 33;
    try {
        (void)makeNetworkQueue(request, context);
        FAIL() << "stored without a URL";
    } catch (const OutgoingURLRequestError &error) {
        EXPECT_EQ(error.kind(), OutgoingURLRequestError::Kind::invalid);
        // There was no address at all, so the error carries none. A stored address that is present
        // but unusable is reported with its text, as RebuildDamaged shows.
        EXPECT_FALSE(error.urlString().has_value());
    }
}

// One combination of what the session offers and what the row kept. The row always comes from
// storedWrite(), whose pod is pod-old and whose token is not kept.
struct RebuildCase {
    const char *name;
    HttpHeaders session;
    bool storedHeaders;
    // Empty means that the request goes out with no header block at all, which is different from
    // an empty one.
    std::optional<HttpHeaders> expected;
    bool logout;
};

class RebuildTest : public testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTest, TheReplayUsesTheSessionsCurrentAuthorization)
{
    const RebuildCase &c = GetParam();
    NetworkQueue row = storedWrite(storeServer, QStringLiteral("op"), "[]");
    if (!c.storedHeaders)
        row.httpHeaders.reset();
    const RebuiltRequest rebuilt = asURLRequest(row, c.session);
    EXPECT_EQ(rebuilt.request.headers, c.expected);
    EXPECT_EQ(rebuilt.logoutRequired, c.logout);
    // Body and method come from the row unchanged in every case, even where no headers are sent.
    EXPECT_EQ(rebuilt.request.body, QByteArray("[]"));
    EXPECT_EQ(rebuilt.request.method, HttpMethod::put);
}

// What is left of the headers given in storedWrite() once the token is dropped and the marker
// added, apart from the pod, which withSession() fills in because it differs between cases.
const HttpHeaders storedJson{{QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")},
    {QStringLiteral("OfflineData"), QStringLiteral("true")}};

HttpHeaders withSession(HttpHeaders headers, const QString &pod)
{
    headers.insert(QStringLiteral("Authorization"), QStringLiteral("new-token"));
    headers.insert(QStringLiteral("Client-Pod"), pod);
    return headers;
}

// The session's pod wins over the stored one, and without it pod-old stays. An empty session
// suppresses even the stored Content-Type and asks for a logout, so an unauthorized request is not
// dressed up as a complete one. A row without headers gets none, although the session has a token,
// and needs no logout.
INSTANTIATE_TEST_SUITE_P(Rows, RebuildTest,
    testing::Values(RebuildCase{"new_token_and_pod",
                        {{QStringLiteral("Authorization"), QStringLiteral("new-token")},
                            {QStringLiteral("Client-Pod"), QStringLiteral("pod-new")}},
                        true, withSession(storedJson, QStringLiteral("pod-new")), false},
        RebuildCase{"session_without_pod_keeps_the_stored_one",
            {{QStringLiteral("Authorization"), QStringLiteral("new-token")}}, true,
            withSession(storedJson, QStringLiteral("pod-old")), false},
        RebuildCase{"no_session_sends_no_headers_and_asks_for_logout", {}, true, std::nullopt, true},
        RebuildCase{"no_stored_headers_stay_without", {{QStringLiteral("Authorization"), QStringLiteral("t")}}, false,
            std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RebuildDamaged, AStoredUrlWithoutSchemeAndHostIsNotSent)
{
    NetworkQueue row = storedWrite(storeServer, QStringLiteral("op"), "[]");
    // Parses as a relative address, so being well formed is not enough: a scheme and a host are
    // required too.
    row.urlString = QStringLiteral("example");
    try {
        (void)asURLRequest(row, {});
        FAIL();
    } catch (const OutgoingURLRequestError &error) {
        EXPECT_EQ(error.kind(), OutgoingURLRequestError::Kind::invalid);
        EXPECT_EQ(error.urlString(), QStringLiteral("example"));
    }
}

TEST_F(QueueStoreTest, TheFilterTakesOneUsersStoreAndServerOldestFirst)
{
    RequestQueueStore store(path);
    const QDateTime t0 = QDateTime::fromString(QStringLiteral("2026-03-09T10:00:00Z"), Qt::ISODate);
    // Stored in the order third, first, second but created at 120, 0 and 60 seconds, so sorting by
    // sequence number would give a different result from sorting by creation time.
    store.add(storedWrite(storeServer, QStringLiteral("third"), "3", t0.addSecs(120)));
    // The upper-case scheme must still count as the same server, since a URL's scheme is not
    // case-sensitive.
    store.add(storedWrite(QStringLiteral("HTTP://127.0.0.1:8080"), QStringLiteral("first"), "1", t0));
    store.add(storedWrite(storeServer, QStringLiteral("second"), "2", t0.addSecs(60)));
    // This row and the two after it each differ from the filter in one respect only: user, module
    // or server. They carry the oldest time, so one that slipped through would come first.
    NetworkQueue otherUser = storedWrite(storeServer, QStringLiteral("other-user"), "x", t0);
    otherUser.employeeId = 34;
    store.add(otherUser);
    NetworkQueue otherModule = storedWrite(storeServer, QStringLiteral("other-module"), "x", t0);
    otherModule.kvAppModuleId = 6;
    store.add(otherModule);
    store.add(storedWrite(QStringLiteral("http://127.0.0.1:9090"), QStringLiteral("other-server"), "x", t0));

    QStringList ids;
    for (const auto &row : store.rows(taskListFilter(storeServer)))
        ids << row.operationId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_EQ(store.count(taskListFilter(storeServer)), 3);
}

TEST_F(QueueStoreTest, TheFilesAreTheOwnersAlone)
{
    RequestQueueStore store(path);
    store.add(storedWrite(storeServer, QStringLiteral("op"), "1"));
    // The -wal file exists only while a connection is open, so the store must still be alive at
    // this point. It holds recently written rows and needs the same protection as the main file.
    for (const QString &file : QStringList{path, path + QStringLiteral("-wal")}) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        // Removes the owner's read and write bits; whatever remains would be access for others or
        // an execute bit, and nothing may remain.
        EXPECT_EQ(
            QFile::permissions(file) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
            QFileDevice::Permissions())
            << file.toStdString();
    }
    const QString folder = QFileInfo(path).absolutePath();
    // Only group and other bits are tested here, because the owner needs the execute bit to enter
    // the folder.
    EXPECT_EQ(QFile::permissions(folder)
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFileDevice::Permissions())
        << "the queue's folder too";
    EXPECT_EQ(store.integrityCheck(), QStringLiteral("ok"));
}

TEST_F(QueueStoreTest, ForgettingAPhotoRemovesItsQueuedUploadAndParts)
{
    RequestQueueStore store(path);
    NetworkQueue upload = storedWrite(storeServer, QStringLiteral("photo"), {});
    upload.multipartsData = {NetworkMultipart::make("1", QStringLiteral("timestamp"), {}, {}),
        NetworkMultipart::make("jpeg", QStringLiteral("file"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"))};
    store.add(upload);
    store.add(storedWrite(storeServer, QStringLiteral("other"), "2"));
    // One matching part is enough: the id of the photo's second part takes the upload and both its
    // parts along, and an unknown id in the same list does no harm.
    EXPECT_TRUE(store.removePartsAndTheirUpload({QStringLiteral("unknown"), upload.multipartsData[1].id}));
    EXPECT_FALSE(store.row(QStringLiteral("photo")));
    EXPECT_TRUE(store.row(QStringLiteral("other")));
    // The remaining row has no parts, so the table must be empty.
    EXPECT_EQ(rawCount(path, "SELECT count(*) FROM network_multipart"), 0);
    // False means that no part matched, which tells the caller that nothing was withdrawn.
    EXPECT_FALSE(store.removePartsAndTheirUpload({QStringLiteral("unknown")}));
}

// The first released layout, as a file of that version holds it: a third row was stored and sent, so
// its number lives on only in the AUTOINCREMENT record, and its part was left behind.
constexpr const char *firstLayout = R"sql(
CREATE TABLE network_queue (seq INTEGER PRIMARY KEY AUTOINCREMENT, operation_id TEXT NOT NULL UNIQUE,
    created_ms INTEGER NOT NULL, http_method TEXT NOT NULL, http_headers BLOB, url_string TEXT NOT NULL,
    request_data BLOB, employee_id INTEGER NOT NULL, company_id INTEGER NOT NULL, associated_object_id TEXT,
    completion_message TEXT, meta_action TEXT NOT NULL, module_id INTEGER NOT NULL);
CREATE TABLE network_multipart (id TEXT PRIMARY KEY, operation_id TEXT NOT NULL, position INTEGER NOT NULL,
    data BLOB NOT NULL, name TEXT NOT NULL, file_name TEXT, mime_type TEXT);
CREATE INDEX network_multipart_owner ON network_multipart(operation_id, position);
INSERT INTO network_queue VALUES (4, 'first', 1773050400000, 'PUT', CAST('{"OfflineData":"true"}' AS BLOB),
    'http://127.0.0.1:8080/kv/rest/qtl/tasklist/12/task', CAST('[1]' AS BLOB), 33, 4, '12', 'Opening checks',
    'actionNotDefined', 17);
INSERT INTO network_queue VALUES (2, 'second', 1773050460000, 'POST', NULL,
    'http://127.0.0.1:8080/kv/rest/qtl/tasklist/12/task/7/attachment', NULL, 33, 4, '12', NULL, 'actionNotDefined', 17);
INSERT INTO network_queue VALUES (9, 'sent', 1773050470000, 'PUT', NULL,
    'http://127.0.0.1:8080/kv/rest/qtl/tasklist/12/task', NULL, 33, 4, '12', NULL, 'actionNotDefined', 17);
DELETE FROM network_queue WHERE operation_id = 'sent';
INSERT INTO network_multipart VALUES ('P1', 'second', 0, CAST('1700' AS BLOB), 'timestamp', NULL, NULL);
INSERT INTO network_multipart VALUES ('P2', 'second', 1, CAST('jpeg' AS BLOB), 'file', 'a.jpg', 'image/jpeg');
INSERT INTO network_multipart VALUES ('P3', 'sent', 0, CAST('left' AS BLOB), 'file', 'b.jpg', 'image/jpeg');
)sql";

// The second layout added the replay's columns; its file has a row that failed once and one refused.
const std::string secondLayout = std::string(firstLayout) + R"sql(
ALTER TABLE network_queue ADD COLUMN failed_attempts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE network_queue ADD COLUMN next_attempt_ms INTEGER;
ALTER TABLE network_queue ADD COLUMN refused_ms INTEGER;
ALTER TABLE network_queue ADD COLUMN refused_reason TEXT;
UPDATE network_queue SET failed_attempts = 2, next_attempt_ms = 1773050500000 WHERE operation_id = 'second';
INSERT INTO network_queue VALUES (3, 'refused', 1773050430000, 'PUT', NULL,
    'http://127.0.0.1:8080/kv/rest/qtl/tasklist/12/task', NULL, 33, 4, '12', NULL, 'actionNotDefined', 17, 1, NULL,
    1773050480000, 'Refused (404)');
)sql";

// Writes a file as an earlier layout left it, using SQLite directly so that the store's own code
// has no hand in it. The connection is closed before a store opens the file. A failed assertion
// ends only this helper, not the test that called it.
void writeLayout(const QString &path, const char *sql, int version)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const QByteArray pragma = "PRAGMA user_version = " + QByteArray::number(version);
    ASSERT_EQ(sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(QueueStoreTest, FilesOfEarlierLayoutsKeepEveryRowAndNeverGiveANumberTwice)
{
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        // Each version gets a file of its own, such as default.sqlite1, so the second round does
        // not open a file that is already upgraded.
        const QString file = path + QString::number(version);
        writeLayout(file, version == 1 ? firstLayout : secondLayout.c_str(), version);
        {
            RequestQueueStore store(file);
            const auto rows = store.rows(taskListFilter(storeServer));
            // The second layout's file holds three rows, but the refused one is listed by
            // refused() and not among the rows to send.
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].operationId, QStringLiteral("first"));
            // "first" has number 4 and "second" number 2, yet "first" leads because it was created
            // a minute earlier. The upgrade must keep both the numbers and this order.
            EXPECT_EQ(rows[0].storeSequence, 4);
            EXPECT_EQ(rows[0].requestData, QByteArray("[1]"));
            EXPECT_EQ(rows[0].outgoingCompletionMessage, QStringLiteral("Opening checks"));
            EXPECT_EQ(rows[0].created, QDateTime::fromString(QStringLiteral("2026-03-09T10:00:00Z"), Qt::ISODate));
            EXPECT_EQ(rows[0].failedAttempts, 0);
            EXPECT_EQ(rows[1].operationId, QStringLiteral("second"));
            EXPECT_EQ(rows[1].storeSequence, 2);
            // The first layout had no such column, so its rows start with no failures; the second
            // layout's value 2 must be carried over, and its next attempt likewise.
            EXPECT_EQ(rows[1].failedAttempts, version == 1 ? 0 : 2);
            EXPECT_EQ(rows[1].nextAttempt.has_value(), version == 2);
            ASSERT_EQ(rows[1].multipartsData.size(), 2u);
            EXPECT_EQ(rows[1].multipartsData[1].fileName, QStringLiteral("a.jpg"));
            const auto refused = store.refused(taskListFilter(storeServer));
            ASSERT_EQ(refused.size(), version == 1 ? 0u : 1u);
            if (version == 2) {
                EXPECT_EQ(refused[0].row.storeSequence, 3);
                EXPECT_EQ(refused[0].reason, QStringLiteral("Refused (404)"));
            }
            EXPECT_EQ(rawCount(file, "PRAGMA user_version"), RequestQueueStore::schemaVersion);

            // The sent row's number, kept only by the old layout's record, is not given again.
            EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("next"), "n")), 10);
            // Refusing moves "first" out of the count: "second" and the newly stored "next"
            // remain, which gives 2.
            store.refuse(QStringLiteral("first"), QStringLiteral("Refused (404)"), QDateTime::currentDateTimeUtc());
            EXPECT_EQ(store.count(taskListFilter(storeServer)), 2);
            EXPECT_EQ(store.integrityCheck(), QStringLiteral("ok"));
        }
        // Opens the upgraded file once more, after the first store has closed it, to show that the
        // result was saved and that numbering carries on from 10 with 11.
        RequestQueueStore reopened(file);
        EXPECT_EQ(reopened.rows(taskListFilter(storeServer)).size(), 2u);
        EXPECT_EQ(reopened.add(storedWrite(storeServer, QStringLiteral("after"), "a")), 11);
        // The part the sent row left behind does not come back with a write stored again under its id.
        reopened.add(storedWrite(storeServer, QStringLiteral("sent"), "s"));
        const auto again = reopened.row(QStringLiteral("sent"));
        ASSERT_TRUE(again);
        // The old file still held part P3 under the operation id "sent". Had the upgrade kept it,
        // this unrelated new write would have picked it up as its own.
        EXPECT_TRUE(again->multipartsData.empty());
    }
}

TEST_F(QueueStoreTest, ANumberIsNotGivenAgainOnceItsRowIsGone)
{
    {
        RequestQueueStore store(path);
        EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("a"), "1")), 1);
        EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("b"), "2")), 2);
        EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("c"), "3")), 3);
        // Plain stores and deletes below the top leave the mark alone: a commit writes only the row's pages.
        EXPECT_TRUE(store.remove(QStringLiteral("a")));
        // Still 0 after three stores and the removal of number 1, because the highest row, 3, is
        // present and is itself the record of the last number given.
        EXPECT_EQ(rawCount(path, "SELECT seq FROM network_queue_high_water"), 0);
        // Removing the top row is the case where the mark matters: 2 is then the highest number
        // left in the table, and only the mark still tells that 3 was used.
        EXPECT_TRUE(store.removeStored(QStringLiteral("c"), 3));
    }
    {
        RequestQueueStore store(path);
        // A new store on the same file, so the 3 must have been read from disk; counting on from
        // the remaining row 2 would give 3 again.
        EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("d"), "4")), 4);
        // A replay that drains the queue.
        EXPECT_TRUE(store.remove(QStringLiteral("b")));
        EXPECT_TRUE(store.remove(QStringLiteral("d")));
        EXPECT_EQ(store.count(taskListFilter(storeServer)), 0);
    }
    RequestQueueStore store(path);
    // The table is empty now, so the number can come from nothing but the saved mark: 4 was the
    // last, 5 follows.
    EXPECT_EQ(store.add(storedWrite(storeServer, QStringLiteral("e"), "5")), 5);
}

TEST_F(QueueStoreTest, ReplacingTheNewestRowGivesANewNumberTheCopyInFlightCannotRemove)
{
    RequestQueueStore store(path);
    store.add(storedWrite(storeServer, QStringLiteral("a"), "1"));
    const std::int64_t sent = store.add(storedWrite(storeServer, QStringLiteral("b"), "old"), true);
    // Replacing is not an update in place: the row gets a fresh number, and that number is what
    // sets it apart from the copy already on its way.
    const std::int64_t replacement = store.add(storedWrite(storeServer, QStringLiteral("b"), "new"));
    EXPECT_GT(replacement, sent);
    // The answer to the copy that was sent arrives after the user changed the write again.
    EXPECT_FALSE(store.removeStored(QStringLiteral("b"), sent));
    // removeStored() asks for the id and the number to match, so the late answer for the old
    // number finds nothing to remove and the newer write stays queued.
    const auto kept = store.row(QStringLiteral("b"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->requestData, QByteArray("new"));
    EXPECT_EQ(kept->storeSequence, replacement);
    // The key joins the operation id and the number, as in "b.3" for number 3. The changed write
    // therefore has a different key from the copy sent before, and a server that compares keys
    // will not take it for a repeat.
    EXPECT_EQ(idempotencyKeyOf(*kept), QStringLiteral("b.") + QString::number(replacement));
}

TEST_F(QueueStoreTest, TwoConnectionsOnOneFileNeverGiveTheSameNumber)
{
    RequestQueueStore first(path);
    RequestQueueStore second(path);
    std::vector<std::int64_t> given;
    // Even turns use the first connection and odd ones the second, so each store follows a number
    // the other connection gave. A counter held in memory by either one would repeat numbers.
    for (int i = 0; i < 6; ++i) {
        RequestQueueStore &store = i % 2 == 0 ? first : second;
        given.push_back(store.add(storedWrite(storeServer, QStringLiteral("op-%1").arg(i), "x")));
    }
    // One connection sends the other's newest row; the other stores next.
    EXPECT_TRUE(first.remove(QStringLiteral("op-5")));
    // The other connection has just removed op-5, the highest row. This store must respect its
    // number all the same, although the row can no longer be found in the table.
    given.push_back(second.add(storedWrite(storeServer, QStringLiteral("op-6"), "x")));
    given.push_back(first.add(storedWrite(storeServer, QStringLiteral("op-7"), "x")));
    // Every number must be greater than the one before it, over all eight stores, which rules out
    // repeats as well as a step back.
    for (std::size_t i = 1; i < given.size(); ++i)
        EXPECT_GT(given[i], given[i - 1]) << i;
}

TEST_F(QueueStoreTest, AFileOfALaterVersionIsLeftAsItIs)
{
    // The tables are those of the first layout and only the version number is raised to 9, so the
    // refusal must come from the number and not from unfamiliar columns.
    writeLayout(path, firstLayout, 9);
    EXPECT_THROW(RequestQueueStore store(path), std::runtime_error);
    // Both rows and the version are read back through the read-only connection: opening the file
    // must fail before any upgrade step has written to it.
    EXPECT_EQ(rawCount(path, "SELECT count(*) FROM network_queue"), 2);
    EXPECT_EQ(rawCount(path, "PRAGMA user_version"), 9);
}

} // namespace
