#pragma once

#include "testserver/request.h"
#include "testserver/responder.h"
#include "testserver/response.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace kv::testserver {

class TestServer;

/** One to-do write the demo store took, as it arrived. */
struct ToDoWrite {
    QByteArray method;
    QString path;
    QByteArray body;
};

/**
 * The demo store's to-dos, kept for the server's run: the demo employee's own, one his manager assigned
 * him with a photo and a comment, a recurring one, and one he assigned to a coworker. Writes change them
 * and are recorded in arrival order; a test scripts the answers of the next writes.
 */
class ToDoBook : public QObject {
    Q_OBJECT

public:
    explicit ToDoBook(TestServer &server);

    /** The book of a server whose demo to-do routes are registered; null otherwise. */
    [[nodiscard]] static ToDoBook *of(TestServer &server);

    [[nodiscard]] QList<ToDoWrite> writes() const;
    /** The next writes are answered with these statuses, one each, before the default success. */
    void answerNext(const QList<int> &statuses);
    /**
     * From now on the answers to status writes wait (the writes themselves are taken at once) until
     * releaseAnswers(): what a slow server does, so a test can act while a write is on its way.
     */
    void holdAnswers();
    /** Sends the held answers in their order; later ones go at once again. */
    void releaseAnswers();
    [[nodiscard]] int heldAnswers() const;
    /** The to-do of that id as the book holds it. */
    [[nodiscard]] std::optional<QJsonObject> toDo(qint64 id) const;

    // Used by the routes.
    [[nodiscard]] int takeNextStatus();
    void record(const Request &request);
    [[nodiscard]] QJsonArray all() const;
    void put(const QJsonObject &toDo);
    /** Removes the to-do, or with `series` every to-do of its recurring series; false when there is none. */
    bool remove(qint64 id, bool series);
    [[nodiscard]] qint64 nextId();
    /** Sends the answer, or keeps it while answers are held. */
    void answer(const Responder &responder, const Response &response);

private:
    mutable QMutex m_mutex;
    QJsonArray m_toDos;
    QList<ToDoWrite> m_writes;
    QList<int> m_script;
    bool m_holding = false;
    QList<std::pair<Responder, Response>> m_held;
    qint64 m_nextId = 960;
};

/** The demo store's to-do routes over its ToDoBook. Part of registerDemoRoutes. */
void registerDemoToDos(TestServer &server);

} // namespace kv::testserver
