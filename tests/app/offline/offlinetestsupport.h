#pragma once

#include "offline/networkqueue.h"
#include "offline/requestqueuestore.h"

#include <QString>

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

} // namespace kv::offlinetest
