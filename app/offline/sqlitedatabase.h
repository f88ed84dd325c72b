#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

/** A failed SQLite call: the library's result code and its message. */
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString &message);
    [[nodiscard]] int code() const { return m_code; }

private:
    int m_code;
};

class SqliteStatement;

/**
 * One open SQLite connection. Values reach SQL only as bound parameters of prepared statements;
 * exec() is for fixed statements of this code (schema, pragmas). Not copyable; closes on destruction.
 * Not for use from two threads at once: its owner serialises the calls.
 */
class SqliteDatabase {
public:
    /** Opens (creating when missing) the file read-write; throws SqliteError. */
    explicit SqliteDatabase(const QString &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    /** Runs fixed SQL text (one or more statements, no values); throws SqliteError. */
    void exec(const char *sql);
    /**
     * The statement for `sql`, compiled on first use and kept for the connection's life: the returned
     * statement resets it when it ends. Compiling costs more than running a small write, and the queue
     * runs the same few statements for every row. A statement still in use is compiled afresh.
     */
    [[nodiscard]] SqliteStatement prepare(const char *sql);
    /** The first column of the first row of a fixed query, as text; empty when there is no row. */
    [[nodiscard]] QString scalarText(const char *sql);
    [[nodiscard]] std::int64_t scalarInt(const char *sql);

    /** Rows changed by the last INSERT, UPDATE or DELETE. */
    [[nodiscard]] int changes() const;
    [[nodiscard]] sqlite3 *handle() const { return m_db; }

private:
    struct CachedStatement {
        sqlite3_stmt *statement = nullptr;
        bool inUse = false;
    };
    struct SqlHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const { return std::hash<std::string_view>{}(sql); }
    };

    sqlite3 *m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>, SqlHash, std::equal_to<>> m_statements;
};

/** A prepared statement: bind by 1-based index, step, read columns; finalized on destruction. */
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    /** Borrows a kept statement: reset, not finalized, on destruction; clears `*inUse` then. */
    SqliteStatement(sqlite3 *db, sqlite3_stmt *kept, bool *inUse);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const QString &value);
    void bind(int index, const QByteArray &value);
    void bindNull(int index);
    template <class T> void bind(int index, const std::optional<T> &value)
    {
        if (value)
            bind(index, *value);
        else
            bindNull(index);
    }

    /** True while a row is there to read; false once done. Throws SqliteError. */
    bool step();
    /** Steps a statement that returns no rows. */
    void run();
    void reset();

    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] std::int64_t columnInt(int column) const;
    [[nodiscard]] double columnDouble(int column) const;
    [[nodiscard]] QString columnText(int column) const;
    [[nodiscard]] QByteArray columnBlob(int column) const;
    [[nodiscard]] std::optional<QString> columnOptionalText(int column) const;
    [[nodiscard]] std::optional<QByteArray> columnOptionalBlob(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool *m_inUse = nullptr;
};

/** BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() ran. */
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase &db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    void commit();

private:
    SqliteDatabase &m_db;
    bool m_done = false;
};

} // namespace kv
