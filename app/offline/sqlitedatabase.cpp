/*
 * Turns failed opens, compiles, binds and steps of the SQLite C API into SqliteError, and ties
 * connections, statements and transactions to the lifetime of C++ objects. A caller prepares a
 * statement, binds, steps and reads columns; when the statement object ends, a kept one goes back
 * to the connection's cache and any other is finalized. Transactions run through the same cache.
 * Statements and transactions point into their database, so they must end before it does.
 */
#include "offline/sqlitedatabase.h"

#include <sqlite3.h>

#include <string_view>
#include <utility>

namespace kv {

namespace {

// The message comes from the connection's latest error, so call this before anything else runs on
// `db`.
[[noreturn]] void throwSqlite(sqlite3 *db, int code)
{
    const char *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code, QString::fromUtf8(message));
}

} // namespace

SqliteError::SqliteError(int code, const QString &message)
    : std::runtime_error(QStringLiteral("SQLite error %1: %2").arg(code).arg(message).toStdString()), m_code(code)
{
}

SqliteDatabase::SqliteDatabase(const QString &path)
{
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(
        file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message belongs to it
        // and is copied before the close, and the close is needed here because a throwing
        // constructor never reaches the destructor.
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(rc, message);
    }
    // SqliteError then carries the precise code: a duplicate key in a UNIQUE column gives 2067,
    // not the general 19.
    sqlite3_extended_result_codes(m_db, 1);
    // Another process (a second instance, a tool) may hold the write lock for a moment.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteDatabase::~SqliteDatabase()
{
    // The connection does not close while a statement of it is left.
    for (const auto &[sql, kept] : m_statements)
        sqlite3_finalize(kept->statement);
    sqlite3_close(m_db);
}

void SqliteDatabase::exec(const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The text is allocated by SQLite, so it is copied first and then freed, before the throw.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw SqliteError(rc, message);
    }
}

int SqliteDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

// The cache owns the compiled statement and the caller borrows it. Preparing the same text again
// while the first borrower lives gives a separate statement, which is finalized at its end, so
// nested use cannot disturb the outer one's position or bindings.
SqliteStatement SqliteDatabase::prepare(const char *sql)
{
    auto found = m_statements.find(std::string_view(sql));
    if (found == m_statements.end()) {
        // A heap entry keeps its address as the map grows; borrowers hold a pointer to its `inUse`
        // flag.
        auto kept = std::make_unique<CachedStatement>();
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept->statement, nullptr);
        if (rc != SQLITE_OK)
            throwSqlite(m_db, rc);
        found = m_statements.emplace(std::string(sql), std::move(kept)).first;
    }
    CachedStatement &kept = *found->second;
    if (kept.inUse)
        return {m_db, sql};
    kept.inUse = true;
    return {m_db, kept.statement, &kept.inUse};
}

QString SqliteDatabase::scalarText(const char *sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.columnText(0) : QString();
}

std::int64_t SqliteDatabase::scalarInt(const char *sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.columnInt(0) : 0;
}

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throwSqlite(db, rc);
}

SqliteStatement::SqliteStatement(sqlite3 *db, sqlite3_stmt *kept, bool *inUse) : m_db(db), m_stmt(kept), m_inUse(inUse)
{
}

SqliteStatement::~SqliteStatement()
{
    // Without a flag the statement is owned or moved from; in the second case the handle is null
    // and finalizing it does nothing.
    if (!m_inUse) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // A kept statement must not hold its read snapshot or its values until its next use.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_inUse = false;
}

// Both pointers are taken from `other`, so its destructor neither finalizes the statement nor
// marks it free while this one still uses it.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_inUse(std::exchange(other.m_inUse, nullptr))
{
}

void SqliteStatement::bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc);
}

void SqliteStatement::bind(int index, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, index, value);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc);
}

void SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as `utf8` is gone when this returns but the
    // statement runs later.
    const int rc = sqlite3_bind_text64(
        m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc);
}

void SqliteStatement::bind(int index, const QByteArray &value)
{
    // A zero-length blob, not NULL: an empty body differs from none.
    const int rc = value.isEmpty()
        ? sqlite3_bind_zeroblob(m_stmt, index, 0)
        : sqlite3_bind_blob64(m_stmt, index, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc);
}

void SqliteStatement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        throwSqlite(m_db, rc);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqlite(m_db, rc);
}

void SqliteStatement::run()
{
    while (step()) {}
}

void SqliteStatement::reset()
{
    // The result is ignored: it repeats the error of the last step, which step() has already
    // thrown. Resetting alone would keep the old bindings.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::columnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::columnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::columnText(int column) const
{
    // The text is fetched before its size, since fetching may convert the value and change its
    // byte count. Passing the size keeps text with embedded zero characters whole.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QByteArray SqliteStatement::columnBlob(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
}

std::optional<QString> SqliteStatement::columnOptionalText(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return columnText(column);
}

std::optional<QByteArray> SqliteStatement::columnOptionalBlob(int column) const
{
    // NULL is told apart by type, because SQLite returns a null pointer for a zero-length blob
    // too; that one comes back as an empty array, not nullopt.
    if (isNull(column))
        return std::nullopt;
    return columnBlob(column);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase &db) : m_db(db)
{
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout, instead of failing at
    // the first write. If it throws, the destructor does not run and nothing is rolled back.
    m_db.prepare("BEGIN IMMEDIATE").run();
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done) {
        // An exception must not leave a destructor, least of all while another one is unwinding.
        try {
            m_db.prepare("ROLLBACK").run();
        } catch (const SqliteError &) {
            // The failed statement may already have ended the transaction.
        }
    }
}

void SqliteTransaction::commit()
{
    m_db.prepare("COMMIT").run();
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace kv
