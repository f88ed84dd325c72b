#pragma once

#include "testserver/request.h"
#include "testserver/response.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

namespace kv::testserver {

class TestServer;

/** One task-list write the server accepted, as it arrived. */
struct TaskListWrite {
    QByteArray method;
    QString path;
    QByteArray body;
    QString user;
    bool offline = false; ///< it carried "OfflineData: true" (a replayed write)
    QByteArray contentType;
    /** The body the server answered with. */
    QByteArray answer;
};

/**
 * The task-list writes of a server whose task-list write routes are registered: what was accepted, in
 * arrival order, and the answers a test scripts for the next writes (status codes; 204 answers without
 * a body, any other 2xx echoes the write). A write that carries an "Idempotency-Key" the same user already
 * sent to the same route and had taken is not taken again: it gets the first answer and is not recorded.
 */
class TaskListWrites : public QObject {
    Q_OBJECT

public:
    explicit TaskListWrites(TestServer &server);

    /** The recorder of a server whose task-list write routes are registered; null otherwise. */
    [[nodiscard]] static TaskListWrites *of(TestServer &server);

    [[nodiscard]] QList<TaskListWrite> accepted() const;
    /** The next writes are answered with these statuses, one each, before the default 200. */
    void answerNext(const QList<int> &statuses);

    // Used by the routes.
    [[nodiscard]] int takeNextStatus(int unscripted = 200);
    void record(TaskListWrite write);
    /** The answer to the taken write this request repeats (same user, method, path and key); none otherwise. */
    [[nodiscard]] std::optional<Response> repeatOf(const Request &request) const;
    /** Keeps the answer to a taken write under its idempotency key, when it has one. */
    void rememberTaken(const Request &request, const Response &answer);

private:
    mutable QMutex m_mutex;
    QList<TaskListWrite> m_accepted;
    QList<int> m_script;
    QHash<QString, Response> m_taken;
};

} // namespace kv::testserver
