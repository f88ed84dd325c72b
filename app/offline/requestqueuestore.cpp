/*
 * Keeps the queued writes in an SQLite file, with upload parts in a second table tied to their row
 * by the operation id. The constructor prepares the file, opens it and brings its tables to the
 * current layout before any other call can use them. Methods that touch the database take m_mutex
 * and make their changes in one transaction, while helpers such as insertRow(), deleteRow() and
 * select() rely on the caller's lock. Which rows are being sent is known only in memory, through
 * m_inFlight, so after a restart those rows are offered for replay again.
 */
#include "offline/requestqueuestore.h"

#include "offline/sqlitedatabase.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace kv {

namespace {

// Version 1 is the first released layout, version 2 added the replay's columns. Version 3 gives
// sequences itself instead of through AUTOINCREMENT, whose record cost every commit a third page: an
// insert takes one above both the largest stored sequence and the high-water mark, and the mark is
// written only when a delete takes away the row holding the largest one. So a number is never given
// twice, across restarts and between connections (the insert reads both inside its write
// transaction), and a plain enqueue writes the row and its operation id's index entry alone.
constexpr const char *queueRowsV3 = R"sql(
CREATE TABLE network_queue (
    seq INTEGER PRIMARY KEY,
    operation_id TEXT NOT NULL UNIQUE,
    created_ms INTEGER NOT NULL,
    http_method TEXT NOT NULL,
    http_headers BLOB,
    url_string TEXT NOT NULL,
    request_data BLOB,
    employee_id INTEGER NOT NULL,
    company_id INTEGER NOT NULL,
    associated_object_id TEXT,
    completion_message TEXT,
    meta_action TEXT NOT NULL,
    module_id INTEGER NOT NULL,
    failed_attempts INTEGER NOT NULL DEFAULT 0,
    next_attempt_ms INTEGER,
    refused_ms INTEGER,
    refused_reason TEXT
);
CREATE TABLE network_queue_high_water (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    seq INTEGER NOT NULL
);
INSERT INTO network_queue_high_water (id, seq) VALUES (1, 0);
CREATE TRIGGER network_queue_keep_high_water AFTER DELETE ON network_queue
WHEN old.seq > coalesce((SELECT max(seq) FROM network_queue), 0)
BEGIN
    UPDATE network_queue_high_water SET seq = old.seq WHERE seq < old.seq;
END;
)sql";

// There is no foreign key to network_queue, so the schema does not remove parts with their row;
// deleteRow() does. The index serves both the lookup by operation id and the position order
// loadParts() asks for.
constexpr const char *queuePartsV1 = R"sql(
CREATE TABLE network_multipart (
    id TEXT PRIMARY KEY,
    operation_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    data BLOB NOT NULL,
    name TEXT NOT NULL,
    file_name TEXT,
    mime_type TEXT
);
CREATE INDEX network_multipart_owner ON network_multipart(operation_id, position);
)sql";

// Rows already stored get no failed attempts, no waiting time and no refusal, so they still wait
// for their replay after the upgrade.
constexpr const char *queueUpgradeToV2 = R"sql(
ALTER TABLE network_queue ADD COLUMN failed_attempts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE network_queue ADD COLUMN next_attempt_ms INTEGER;
ALTER TABLE network_queue ADD COLUMN refused_ms INTEGER;
ALTER TABLE network_queue ADD COLUMN refused_reason TEXT;
)sql";

// The order matters: select() puts seq in front and reads by number, so operation_id is column 1
// and refused_reason column 16. A name added in the middle would shift those numbers. migrate()
// uses the same list on both sides of its copy.
constexpr const char *queueColumns
    = "operation_id, created_ms, http_method, http_headers, url_string, request_data, employee_id, company_id, "
      "associated_object_id, completion_message, meta_action, module_id, failed_attempts, next_attempt_ms, "
      "refused_ms, refused_reason";

// Run around queueRowsV3: the old table is set aside (the rename carries its AUTOINCREMENT record
// along), the new one created, and the record and the rows moved over.
constexpr const char *queueSetAsideV2 = "ALTER TABLE network_queue RENAME TO network_queue_v2";
// The old record can be above every stored row: with a record of 12 and 9 as the largest row left,
// the mark becomes 12 and the next insert takes 13. A table that never had an insert has no
// record, hence the 0.
constexpr const char *queueHighWaterFromV2 = R"sql(
UPDATE network_queue_high_water
SET seq = coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'network_queue_v2'), 0)
)sql";

// Parts are stored and deleted with their row; a file of an earlier version may hold some without one.
constexpr const char *queueDropPartsWithoutRow = R"sql(
DELETE FROM network_multipart
WHERE NOT EXISTS (SELECT 1 FROM network_queue WHERE network_queue.operation_id = network_multipart.operation_id)
)sql";

// SQLite keeps this value per connection, and a later insert into another rowid table overwrites
// it, so it has to be read right after the insert it is meant for.
std::int64_t sqlite3LastRowId(SqliteDatabase &db)
{
    return sqlite3_last_insert_rowid(db.handle());
}

// Milliseconds since the epoch do not depend on the device's time zone and sort as plain integers
// in ORDER BY created_ms.
std::int64_t queueMillis(const QDateTime &time)
{
    return time.toMSecsSinceEpoch();
}

QDateTime queueTime(std::int64_t millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
}

/**
 * Creates the file owner-only before SQLite opens it; its WAL and shared-memory files take its mode. A folder
 * made for it is owner-only too, and so is the app's own queue folder made by an earlier version.
 */
void prepareQueueFile(const QString &path)
{
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!dir.exists()) {
        // Missing parent folders get the default mode; only the last one is created owner-only,
        // which is why mkpath() stops one level above it.
        if (!QDir().mkpath(QFileInfo(dir.absolutePath()).absolutePath())
            || !QDir().mkdir(dir.absolutePath(), ownerOnly))
            throw std::runtime_error("Cannot create the folder of the offline queue");
    } else if (path == RequestQueueStore::defaultPath()) {
        // An existing folder at any other path keeps its permissions, as it may hold more than the
        // queue.
        QFile::setPermissions(dir.absolutePath(), ownerOnly);
    }
    const QByteArray file = QFile::encodeName(path);
    // The mode given to open() counts only for a file it creates; fchmod() gives 0600 to one that
    // was already there.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("Cannot create the offline queue file");
    ::fchmod(fd, 0600);
    ::close(fd);
    // These files exist only when an earlier connection left them, so a failing chmod() is
    // ignored.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QByteArray side = file + suffix;
        ::chmod(side.constData(), 0600);
    }
}

} // namespace

// Tests only what the row is filed under. Whether a row is refused or in flight is not looked at
// here; select() and count() see to that themselves.
bool QueueFilter::matches(const NetworkQueue &row) const
{
    return row.kvAppModuleId == moduleId && row.employeeId == employeeId && row.companyId == companyId
        && row.urlString.startsWith(baseURL, Qt::CaseInsensitive);
}

// The folder depends on the application name set in Qt, so a call made before that name is set
// gives a different path.
QString RequestQueueStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/offline/default.sqlite");
}

RequestQueueStore::RequestQueueStore(const QString &path, QObject *parent) : QObject(parent), m_path(path)
{
    prepareQueueFile(path);
    m_db = std::make_unique<SqliteDatabase>(path);
    // Both settings come before migrate(), because SQLite changes neither of them inside a
    // transaction. In WAL mode FULL syncs the log at each commit, so a row is on disk before add()
    // returns.
    m_db->exec("PRAGMA journal_mode=WAL");
    m_db->exec("PRAGMA synchronous=FULL");
    migrate();
}

RequestQueueStore::~RequestQueueStore() = default;

// Everything runs in one transaction, user_version included, so an upgrade that stops halfway
// leaves the file in its old layout. A version 1 file takes all the steps in turn, a version 2
// file skips the first.
void RequestQueueStore::migrate()
{
    SqliteTransaction transaction(*m_db);
    const std::int64_t version = m_db->scalarInt("PRAGMA user_version");
    // A file that has the table but no version number is not taken for a new one: it goes through
    // the upgrade as version 1.
    const bool empty = m_db->scalarInt("SELECT count(*) FROM sqlite_master WHERE name = 'network_queue'") == 0;
    if (version > schemaVersion)
        throw std::runtime_error("The offline queue was written by a newer version of the app");
    if (empty && version == 0) {
        m_db->exec(queueRowsV3);
        m_db->exec(queuePartsV1);
    } else if (version < schemaVersion) {
        if (version <= 1)
            m_db->exec(queueUpgradeToV2);
        m_db->exec(queueSetAsideV2);
        m_db->exec(queueRowsV3);
        // Has to run before DROP TABLE, which removes the old table's sqlite_sequence record as
        // well.
        m_db->exec(queueHighWaterFromV2);
        // The sequences are copied too, so a number given out before the upgrade still names the
        // same row.
        const QByteArray copy = QByteArray("INSERT INTO network_queue (seq, ") + queueColumns + ") SELECT seq, "
            + queueColumns + " FROM network_queue_v2";
        m_db->exec(copy.constData());
        m_db->exec("DROP TABLE network_queue_v2");
    }
    // The number is written out in the statement, so it has to change together with schemaVersion.
    if (version != schemaVersion)
        m_db->exec("PRAGMA user_version = 3");
    // add() takes an operation id without a row for one without parts.
    m_db->exec(queueDropPartsWithoutRow);
    transaction.commit();
}

// Returns the sequence the row got, which removeStored() needs to name this very copy. Replacing a
// row also ends its refusal, since insertRow() leaves the refused columns NULL.
std::int64_t RequestQueueStore::add(const NetworkQueue &row, bool inFlight)
{
    std::int64_t sequence = 0;
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        // Most writes have an operation id of their own: the insert itself tells, through the id's unique
        // index, whether a row is there to replace, so a plain enqueue runs no delete. No parts are stored
        // without their row (migrate() drops any a file of an earlier version left), so an id without a row
        // has no parts either.
        if (!insertRow(row)) {
            // If the replaced row held the largest sequence, say 7, the delete trigger raises the
            // mark to 7 and the second insert takes 8. The old parts go as well, so the new ones
            // may reuse their ids.
            deleteRow(row.operationId);
            if (!insertRow(row))
                throw std::runtime_error("The offline queue kept a row it was replacing");
        }
        // Read before addParts(), whose own inserts would change the last row id.
        sequence = sqlite3LastRowId(*m_db);
        if (!row.multipartsData.empty())
            addParts(row);
        transaction.commit();
        // Marked only after the commit, so a failed store changes no mark. Without inFlight an old
        // mark is cleared, or the new copy would stay hidden from rows() and count().
        if (inFlight)
            m_inFlight.insert(row.operationId);
        else
            m_inFlight.remove(row.operationId);
    }
    // Emitted after the lock is released, so a directly connected slot can call the store again.
    Q_EMIT changed();
    return sequence;
}

// Returns false when the operation id is already stored: DO NOTHING leaves that row alone and
// changes() is 0. With rows 3 and 5 and a mark of 7, the new sequence is 8.
bool RequestQueueStore::insertRow(const NetworkQueue &row)
{
    auto insert = m_db->prepare(
        "INSERT INTO network_queue (seq, operation_id, created_ms, http_method, http_headers, url_string, "
        "request_data, employee_id, company_id, associated_object_id, completion_message, meta_action, "
        "module_id, failed_attempts, next_attempt_ms) VALUES (max(coalesce((SELECT max(seq) FROM "
        "network_queue), 0), (SELECT seq FROM network_queue_high_water)) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?) ON CONFLICT (operation_id) DO NOTHING");
    insert.bind(1, row.operationId);
    insert.bind(2, queueMillis(row.created));
    insert.bind(3, row.httpMethod);
    insert.bind(4, row.httpHeaders);
    insert.bind(5, row.urlString);
    insert.bind(6, row.requestData);
    insert.bind(7, row.employeeId);
    insert.bind(8, row.companyId);
    insert.bind(9, row.assosiatedObjectId);
    insert.bind(10, row.outgoingCompletionMessage);
    insert.bind(11, row.outgoingMetaAction);
    insert.bind(12, row.kvAppModuleId);
    insert.bind(13, std::int64_t(row.failedAttempts));
    // NULL stands for no waiting time; select() turns it back into an empty nextAttempt.
    if (row.nextAttempt)
        insert.bind(14, queueMillis(*row.nextAttempt));
    else
        insert.bindNull(14);
    insert.run();
    return m_db->changes() > 0;
}

// Part ids are unique across all uploads, so a part whose id is still stored cannot be inserted
// and the whole add() stays uncommitted.
void RequestQueueStore::addParts(const NetworkQueue &row)
{
    {
        auto part = m_db->prepare("INSERT INTO network_multipart (id, operation_id, position, data, name, "
                                  "file_name, mime_type) VALUES (?, ?, ?, ?, ?, ?, ?)");
        std::int64_t position = 0;
        for (const NetworkMultipart &p : row.multipartsData) {
            // SQLite takes no new bindings on a statement that was stepped and not reset.
            part.reset();
            part.bind(1, p.id);
            part.bind(2, row.operationId);
            part.bind(3, position++);
            part.bind(4, p.data);
            part.bind(5, p.name);
            part.bind(6, p.fileName);
            part.bind(7, p.mimeType);
            part.run();
        }
    }
}

// Leaves the row as it is and only ends its in-flight state, so rows() and count() no longer skip
// it. An id that was not marked changes nothing and sends no signal.
void RequestQueueStore::release(const QString &operationId)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_inFlight.remove(operationId))
            return;
    }
    Q_EMIT changed();
}

// Removes the row only while it is still the copy with this sequence. If a write went out as 4 and
// its id was then stored again as 5, the answer to 4 finds nothing here, and the newer row keeps
// its place and its in-flight mark.
bool RequestQueueStore::removeStored(const QString &operationId, std::int64_t storeSequence)
{
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        auto query = m_db->prepare("SELECT 1 FROM network_queue WHERE operation_id = ? AND seq = ?");
        query.bind(1, operationId);
        query.bind(2, storeSequence);
        if (!query.step())
            return false;
        deleteRow(operationId);
        transaction.commit();
        m_inFlight.remove(operationId);
    }
    Q_EMIT changed();
    return true;
}

// The row goes last because remove() reads changes() afterwards, which must count the row and not
// its parts. SQLite leaves the trigger's update out of that count.
void RequestQueueStore::deleteRow(const QString &operationId)
{
    auto parts = m_db->prepare("DELETE FROM network_multipart WHERE operation_id = ?");
    parts.bind(1, operationId);
    parts.run();
    auto row = m_db->prepare("DELETE FROM network_queue WHERE operation_id = ?");
    row.bind(1, operationId);
    row.run();
}

// Takes whatever copy is stored under the id, refused or in flight included, without comparing
// sequences as removeStored() does.
bool RequestQueueStore::remove(const QString &operationId)
{
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        deleteRow(operationId);
        const bool removed = m_db->changes() > 0;
        if (!removed)
            return false;
        transaction.commit();
        m_inFlight.remove(operationId);
    }
    Q_EMIT changed();
    return true;
}

// Finds the upload through the parts table and deletes it with all its parts, listed or not, so
// that it is not replayed with some of them gone.
bool RequestQueueStore::removePartsAndTheirUpload(const QStringList &partIds)
{
    bool removed = false;
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        std::optional<QString> owner;
        auto find = m_db->prepare("SELECT operation_id FROM network_multipart WHERE id = ?");
        for (const QString &id : partIds) {
            find.reset();
            find.bind(1, id);
            if (find.step()) {
                owner = find.columnText(0);
                break;
            }
        }
        if (owner) {
            deleteRow(*owner);
            removed = true;
        }
        // Parts that deleteRow() has just taken are not found again; removed is already true then,
        // and a count of 0 does not reset it.
        auto drop = m_db->prepare("DELETE FROM network_multipart WHERE id = ?");
        for (const QString &id : partIds) {
            drop.reset();
            drop.bind(1, id);
            drop.run();
            removed = removed || m_db->changes() > 0;
        }
        if (!removed)
            return false;
        transaction.commit();
    }
    Q_EMIT changed();
    return true;
}

// Appends the parts in the order addParts() numbered them, from 0. The row has to come without
// parts, or they would be added to those it has.
void RequestQueueStore::loadParts(NetworkQueue &row) const
{
    auto parts = m_db->prepare(
        "SELECT id, data, name, file_name, mime_type FROM network_multipart WHERE operation_id = ? ORDER BY position");
    parts.bind(1, row.operationId);
    while (parts.step()) {
        NetworkMultipart part;
        part.id = parts.columnText(0);
        part.data = parts.columnBlob(1);
        part.name = parts.columnText(2);
        part.fileName = parts.columnOptionalText(3);
        part.mimeType = parts.columnOptionalText(4);
        row.multipartsData.push_back(std::move(part));
    }
}

// Gives the refused or the waiting rows, oldest first, with the sequence deciding between equal
// times. When refusedOut is set, it also receives each row with the time and reason of its
// refusal. The caller holds m_mutex.
std::vector<NetworkQueue> RequestQueueStore::select(
    const QueueFilter &filter, bool refusedRows, std::vector<RefusedRequest> *refusedOut) const
{
    const QByteArray sql = QByteArray("SELECT seq, ") + queueColumns
        + " FROM network_queue WHERE module_id = ? AND employee_id = ? AND company_id = ? AND refused_ms IS "
        + (refusedRows ? "NOT NULL" : "NULL") + " ORDER BY created_ms, seq";
    auto query = m_db->prepare(sql.constData());
    query.bind(1, filter.moduleId);
    query.bind(2, filter.employeeId);
    query.bind(3, filter.companyId);
    std::vector<NetworkQueue> rows;
    while (query.step()) {
        // The prefix is compared here rather than in SQL: LIKE would read "%" and "_" in the address.
        if (!query.columnText(5).startsWith(filter.baseURL, Qt::CaseInsensitive))
            continue;
        // A row whose send is still open is left out, so the replay does not send the same write
        // beside it.
        if (!refusedRows && m_inFlight.contains(query.columnText(1)))
            continue;
        NetworkQueue row;
        row.storeSequence = query.columnInt(0);
        row.operationId = query.columnText(1);
        row.created = queueTime(query.columnInt(2));
        row.httpMethod = query.columnText(3);
        row.httpHeaders = query.columnOptionalBlob(4);
        row.urlString = query.columnText(5);
        row.requestData = query.columnOptionalBlob(6);
        row.employeeId = query.columnInt(7);
        row.companyId = query.columnInt(8);
        row.assosiatedObjectId = query.columnOptionalText(9);
        row.outgoingCompletionMessage = query.columnOptionalText(10);
        row.outgoingMetaAction = query.columnText(11);
        row.kvAppModuleId = query.columnInt(12);
        row.failedAttempts = int(query.columnInt(13));
        if (!query.isNull(14))
            row.nextAttempt = queueTime(query.columnInt(14));
        loadParts(row);
        // Copied here, since the line after it moves the row away.
        if (refusedOut)
            refusedOut->push_back({row, queueTime(query.columnInt(15)), query.columnText(16)});
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads what the row is filed under and runs select() with that, its full URL serving as the
// prefix. Rows with a longer URL of the same beginning match too, so the id is compared again. A
// refused or in-flight row gives none.
std::optional<NetworkQueue> RequestQueueStore::row(const QString &operationId) const
{
    const std::lock_guard lock(m_mutex);
    auto query = m_db->prepare("SELECT module_id, employee_id, company_id, url_string FROM network_queue WHERE "
                               "operation_id = ? AND refused_ms IS NULL");
    query.bind(1, operationId);
    if (!query.step())
        return std::nullopt;
    const QueueFilter filter{query.columnText(3), query.columnInt(0), query.columnInt(1), query.columnInt(2)};
    std::vector<NetworkQueue> rows = select(filter, false, nullptr);
    for (NetworkQueue &row : rows) {
        if (row.operationId == operationId)
            return std::move(row);
    }
    return std::nullopt;
}

std::vector<NetworkQueue> RequestQueueStore::rows(const QueueFilter &filter) const
{
    const std::lock_guard lock(m_mutex);
    return select(filter, false, nullptr);
}

// Applies the same tests as rows() without reading bodies or parts, so the number agrees with the
// size of that list.
int RequestQueueStore::count(const QueueFilter &filter) const
{
    const std::lock_guard lock(m_mutex);
    auto query = m_db->prepare("SELECT url_string, operation_id FROM network_queue WHERE module_id = ? AND "
                               "employee_id = ? AND company_id = ? AND refused_ms IS NULL");
    query.bind(1, filter.moduleId);
    query.bind(2, filter.employeeId);
    query.bind(3, filter.companyId);
    int count = 0;
    while (query.step()) {
        if (query.columnText(0).startsWith(filter.baseURL, Qt::CaseInsensitive)
            && !m_inFlight.contains(query.columnText(1)))
            ++count;
    }
    return count;
}

// Stores the number it is given instead of adding one, so the caller keeps the tally. No signal
// follows, as the same rows are still waiting.
void RequestQueueStore::recordFailure(const QString &operationId, int failedAttempts, const QDateTime &nextAttempt)
{
    const std::lock_guard lock(m_mutex);
    SqliteTransaction transaction(*m_db);
    auto update
        = m_db->prepare("UPDATE network_queue SET failed_attempts = ?, next_attempt_ms = ? WHERE operation_id = ?");
    update.bind(1, std::int64_t(failedAttempts));
    update.bind(2, queueMillis(nextAttempt));
    update.bind(3, operationId);
    update.run();
    transaction.commit();
}

// Setting refused_ms takes the row out of rows(), row() and count() and into refused(). The write
// stays in the file until it is removed, dismissed or replaced.
void RequestQueueStore::refuse(const QString &operationId, const QString &reason, const QDateTime &now)
{
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        auto update
            = m_db->prepare("UPDATE network_queue SET refused_ms = ?, refused_reason = ? WHERE operation_id = ?");
        update.bind(1, queueMillis(now));
        update.bind(2, reason);
        update.bind(3, operationId);
        update.run();
        transaction.commit();
    }
    Q_EMIT changed();
}

// Only the list filled through the pointer is used; it carries the time and reason that the plain
// rows lack.
std::vector<RefusedRequest> RequestQueueStore::refused(const QueueFilter &filter) const
{
    std::vector<RefusedRequest> out;
    const std::lock_guard lock(m_mutex);
    (void)select(filter, true, &out);
    return out;
}

// Deletes only while the row is marked as refused. If its id has been stored again since,
// refused_ms is NULL and the new write stays.
bool RequestQueueStore::dismissRefused(const QString &operationId)
{
    {
        const std::lock_guard lock(m_mutex);
        SqliteTransaction transaction(*m_db);
        auto query = m_db->prepare("SELECT 1 FROM network_queue WHERE operation_id = ? AND refused_ms IS NOT NULL");
        query.bind(1, operationId);
        if (!query.step())
            return false;
        deleteRow(operationId);
        transaction.commit();
    }
    Q_EMIT changed();
    return true;
}

// SQLite answers "ok" when it finds no damage. The check reads through the whole database under
// the lock, so other calls wait until it is done.
QString RequestQueueStore::integrityCheck() const
{
    const std::lock_guard lock(m_mutex);
    return m_db->scalarText("PRAGMA integrity_check");
}

} // namespace kv
