#pragma once

#include "offline/networkqueue.h"
#include "offline/requestqueuestore.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace kv::offlinetest {

/** The filter of the rows the helpers below store: task lists of user 33 at store 4 on `server`. */
[[nodiscard]] QueueFilter taskListFilter(const QString &server);

/** A stored task-list write to `server` with the given body, as the offline plugin would keep it. */
[[nodiscard]] NetworkQueue storedWrite(const QString &server, const QString &operationId, const QByteArray &body,
    const QDateTime &created = QDateTime::currentDateTimeUtc());

/** Runs the event loop until `done` holds or the time is up; returns `done()`. */
bool spinUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(15));

/**
 * The console lines of the offline queue (its debug output included) written while a recorder lives, from
 * any thread. One recorder at a time: it takes the message handler over and gives it back.
 */
class OfflineLogRecorder {
public:
    OfflineLogRecorder();
    ~OfflineLogRecorder();
    OfflineLogRecorder(const OfflineLogRecorder &) = delete;
    OfflineLogRecorder &operator=(const OfflineLogRecorder &) = delete;

    [[nodiscard]] static QStringList lines();
};

} // namespace kv::offlinetest
