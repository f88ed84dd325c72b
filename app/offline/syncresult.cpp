/*
 * Condenses the rows of a replay run into a count, the messages to show and the object ids to
 * refresh, reading the rows in order and keeping the first of any repeats.
 */
#include "offline/syncresult.h"

namespace kv {

int SyncResult::count(SyncOutcome outcome) const
{
    int n = 0;
    for (const auto &row : rows)
        n += row.outcome == outcome ? 1 : 0;
    return n;
}

QStringList SyncResult::successMessages() const
{
    QStringList messages;
    for (const auto &row : rows) {
        if (row.outcome == SyncOutcome::sent && row.completionMessage && !messages.contains(*row.completionMessage))
            messages.push_back(*row.completionMessage);
    }
    return messages;
}

QList<std::int64_t> SyncResult::associatedObjectIds() const
{
    QList<std::int64_t> ids;
    for (const auto &row : rows) {
        // Expired, superseded and kept rows are left out even when they carry an object id.
        const bool answered = row.outcome == SyncOutcome::sent || row.outcome == SyncOutcome::conflictDropped
            || row.outcome == SyncOutcome::serverErrorDropped || row.outcome == SyncOutcome::refused;
        if (answered && row.associatedObjectId && !ids.contains(*row.associatedObjectId))
            ids.push_back(*row.associatedObjectId);
    }
    return ids;
}

} // namespace kv
