#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** What became of one stored write in a replay run. */
enum class SyncOutcome {
    sent, ///< accepted by the server (2xx); removed
    conflictDropped, ///< the server holds a newer or clashing state (409); removed, not retried
    serverErrorDropped, ///< the server failed on this payload (500); removed so it cannot block the queue
    refused, ///< refused for good (another 4xx, a damaged row); moved out of the queue with its reason
    expired, ///< older than the keep period; removed unsent
    superseded, ///< replaced or removed by a newer write of the same operation before its turn; not sent
    kept, ///< not delivered now (no network, 401, 5xx other than 500); retried later
};

struct SyncRowResult {
    QString operationId;
    SyncOutcome outcome = SyncOutcome::kept;
    int statusCode = 0; ///< 0 without an HTTP answer
    std::optional<QString> completionMessage;
    std::optional<std::int64_t> associatedObjectId;
    QString detail; ///< the reason of a refused or kept row
};

/** One replay run: each row it reached, in order, and how the run ended. */
struct SyncResult {
    std::vector<SyncRowResult> rows;
    bool stopped = false; ///< stop() or a lost network ended the run early
    std::optional<QDateTime> retryAt; ///< a kept row waits until then; rows behind it wait with it
    QString error; ///< why the run ended early; empty when it went through

    /** No row was kept and the run was not stopped. */
    [[nodiscard]] bool completed() const { return !stopped && error.isEmpty(); }
    [[nodiscard]] int count(SyncOutcome outcome) const;
    /** The messages of the writes the server accepted, in replay order, without repeats. */
    [[nodiscard]] QStringList successMessages() const;
    /** The objects whose cached copies are stale: every row the server answered and that left the queue. */
    [[nodiscard]] QList<std::int64_t> associatedObjectIds() const;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::SyncResult)
