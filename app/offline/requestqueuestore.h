#pragma once

#include "offline/networkqueue.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace kv {

class SqliteDatabase;

/** Selects the rows of one synchronizer: its server (URL prefix, any letter case), module, user and store. */
struct QueueFilter {
    QString baseURL;
    std::int64_t moduleId = notFoundMarker;
    std::int64_t employeeId = notFoundMarker;
    std::int64_t companyId = notFoundMarker;

    [[nodiscard]] bool matches(const NetworkQueue &row) const;
};

/** A stored write the server refused for good, kept out of the replay so the user can be told. */
struct RefusedRequest {
    NetworkQueue row;
    QDateTime refusedAt;
    QString reason;
};

/**
 * The device's queue of unsent writes: one SQLite file (WAL, synchronous=FULL, owner-only), one
 * transaction per stored or removed row, so a write reported stored survives a crash or power loss.
 * A file written by an earlier schema is migrated in place and keeps its rows; a file of a later,
 * unknown schema is left untouched and refused. Every method may be called from any thread; changed()
 * is emitted after each commit, on the committing thread.
 */
class RequestQueueStore : public QObject {
    Q_OBJECT

public:
    /** The schema this build writes; files of older versions are upgraded when opened. */
    static constexpr int schemaVersion = 3;

    /** The file in the app's data folder. */
    [[nodiscard]] static QString defaultPath();

    /** Opens or creates the file (and its folder, owner-only); throws SqliteError or std::runtime_error. */
    explicit RequestQueueStore(const QString &path, QObject *parent = nullptr);
    ~RequestQueueStore() override;

    [[nodiscard]] const QString &path() const { return m_path; }

    /**
     * Stores the row with its parts, replacing any row (and its parts) with the same operation id, and
     * returns the stored copy's sequence. A row added `inFlight` is being sent directly: the replay leaves
     * it alone and it does not count as pending until release() says it stays.
     */
    std::int64_t add(const NetworkQueue &row, bool inFlight = false);
    /** The direct send of an in-flight row failed: it now waits for the replay. */
    void release(const QString &operationId);
    /** Deletes the row and its parts; false when there was none. */
    bool remove(const QString &operationId);
    /** Deletes the row only while it is still the stored copy `storeSequence` (not a later replacement). */
    bool removeStored(const QString &operationId, std::int64_t storeSequence);
    /** Deletes the row that lists a part among `partIds` and every such part; false when nothing matched. */
    bool removePartsAndTheirUpload(const QStringList &partIds);

    [[nodiscard]] std::optional<NetworkQueue> row(const QString &operationId) const;
    /** The rows waiting for their replay that match, oldest first. */
    [[nodiscard]] std::vector<NetworkQueue> rows(const QueueFilter &filter) const;
    [[nodiscard]] int count(const QueueFilter &filter) const;

    /** Notes a failed replay: the row is not sent again before `nextAttempt`. */
    void recordFailure(const QString &operationId, int failedAttempts, const QDateTime &nextAttempt);
    /** Takes the row out of the replay for good, with the reason the user is shown. */
    void refuse(const QString &operationId, const QString &reason, const QDateTime &now);
    [[nodiscard]] std::vector<RefusedRequest> refused(const QueueFilter &filter) const;
    /** Forgets a refused row once the user has seen it. */
    bool dismissRefused(const QString &operationId);

    /** PRAGMA integrity_check: "ok" for a sound file. */
    [[nodiscard]] QString integrityCheck() const;

Q_SIGNALS:
    /** A transaction that changed rows was committed. */
    void changed();

private:
    void migrate();
    // The five below expect m_mutex held.
    [[nodiscard]] std::vector<NetworkQueue> select(
        const QueueFilter &filter, bool refusedRows, std::vector<RefusedRequest> *refusedOut) const;
    void loadParts(NetworkQueue &row) const;
    /** False, storing nothing, when a row of the same operation id is there. */
    bool insertRow(const NetworkQueue &row);
    void deleteRow(const QString &operationId);
    void addParts(const NetworkQueue &row);

    QString m_path;
    mutable std::mutex m_mutex;
    std::unique_ptr<SqliteDatabase> m_db;
    QSet<QString> m_inFlight;
};

} // namespace kv
