#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace kv::testserver {

class TestServer;

/** One task-list write the server accepted, as it arrived. */
struct TaskListWrite {
    QByteArray method;
    QString path;
    QByteArray body;
    QString user;
    bool offline = false; ///< it carried "OfflineData: true" (a replayed write)
};

/**
 * The task-list writes of a server whose task-list write routes are registered: what was accepted, in
 * arrival order, and the answers a test scripts for the next writes (status codes; 204 answers without
 * a body, any other 2xx echoes the write).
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
    [[nodiscard]] int takeNextStatus();
    void record(TaskListWrite write);

private:
    mutable QMutex m_mutex;
    QList<TaskListWrite> m_accepted;
    QList<int> m_script;
};

} // namespace kv::testserver
