/*
 * Runs the demo store's to-dos: a book seeded once with four of them, and the routes that list,
 * read, create, change and delete them. The changing handlers share one order, as far as each step
 * applies: check the session, fetch the to-do and the user's right to it, check the body, draw the
 * scripted status, record the request, then store. So a write refused by a check neither uses up a
 * scripted status nor appears among the recorded ones. The book hands out copies, and a change
 * counts only once put() stores it. Its mutex is taken per call, not across a handler.
 */
#include "testserver/routes/todobook.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/multipartform.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

const auto toDoBookName = u"kv-demo-todo-book"_s;
constexpr qint64 toDoDemoEmployee = 502;
constexpr qint64 toDoDemoManager = 501;

// The moment `days` after the demo store's today at the given time, in milliseconds.
qint64 toDoDemoMoment(int days, int hour, int minute)
{
    // Day and time are both taken in the store's zone, so the day is right even when the host's
    // date differs. With days -1, hour 15 and minute 20 the result is yesterday at 15:20 there.
    const QTimeZone zone("America/New_York");
    const QDate today = serverToday(zone);
    return QDateTime(today.addDays(days), QTime(hour, minute), zone).toMSecsSinceEpoch();
}

// Reads the staff fixture on each call; an id it does not list gives a null string.
QString toDoDemoName(qint64 id)
{
    for (const QJsonValue &employee : fixtureArray(u"demo/employees.json"_s))
        if (employee[u"id"_s].toInteger() == id)
            return employee[u"displayFullName"_s].toString();
    return {};
}

// Builds the book's first content. Due dates are worked out from the day it runs, so the to-dos
// stay current whenever the server starts. Ids 951 to 954 lie below 960, where nextId() begins, so
// new ones never clash. A "recurringId" of -1 marks a single to-do; the weekly one carries 7. Its
// 18 occurrences are 3 days a week for 6 weeks, and its days 2, 4 and 6 count from Sunday as 1.
QJsonArray toDoDemoSeed()
{
    const QString maria = toDoDemoName(toDoDemoManager);
    const QString eric = toDoDemoName(toDoDemoEmployee);
    QJsonArray toDos;
    // His own, due later today, with an alert half an hour before.
    toDos.append(QJsonObject{{u"id"_s, 951}, {u"subject"_s, u"Restock the napkin station"_s}, {u"status"_s, 0},
        {u"priority"_s, 2}, {u"dueDate"_s, toDoDemoMoment(0, 23, 30)}, {u"reminder"_s, true},
        {u"reminderSetting"_s, QJsonObject{{u"unit"_s, u"Minute"_s}, {u"value"_s, 30}}}, {u"recurringId"_s, -1},
        {u"creatorId"_s, toDoDemoEmployee}, {u"creatorName"_s, eric}, {u"assigneeId"_s, toDoDemoEmployee},
        {u"assigneeName"_s, eric}, {u"statusChangeNotification"_s, false}, {u"hasComments"_s, false},
        {u"hasPhotos"_s, false}});
    // From his manager, with a photo of the shelf and her comment.
    toDos.append(QJsonObject{{u"id"_s, 952}, {u"subject"_s, u"Wipe down the walk-in cooler shelves"_s},
        {u"status"_s, 1}, {u"priority"_s, 0}, {u"dueDate"_s, toDoDemoMoment(1, 10, 0)}, {u"reminder"_s, false},
        {u"recurringId"_s, -1}, {u"creatorId"_s, toDoDemoManager}, {u"creatorName"_s, maria},
        {u"assigneeId"_s, toDoDemoEmployee}, {u"assigneeName"_s, eric}, {u"statusChangeNotification"_s, true},
        {u"hasComments"_s, true},
        {u"comment"_s,
            QJsonArray{QJsonObject{{u"id"_s, 81}, {u"createDate"_s, toDoDemoMoment(-1, 15, 20)},
                {u"text"_s, u"The top shelf needs it most. Photo attached."_s}, {u"ownerId"_s, toDoDemoManager},
                {u"ownerName"_s, maria}}}},
        {u"hasPhotos"_s, true},
        {u"attachments"_s,
            QJsonArray{QJsonObject{{u"id"_s, 71}, {u"attachmentKey"_s, u"todo/952/shelf.png"_s},
                {u"fileType"_s, u"image/png"_s}, {u"userTimestamp"_s, toDoDemoMoment(-1, 15, 18)}}}}});
    // A weekly one: the register drawers every Monday, Wednesday and Friday for six weeks.
    toDos.append(QJsonObject{{u"id"_s, 953}, {u"subject"_s, u"Count the register drawers"_s}, {u"status"_s, 0},
        {u"priority"_s, 1}, {u"dueDate"_s, toDoDemoMoment(9, 9, 0)}, {u"reminder"_s, false}, {u"recurringId"_s, 7},
        {u"recur"_s,
            QJsonObject{{u"weekly"_s,
                QJsonObject{{u"occurrences"_s, 18}, {u"interval"_s, 1}, {u"days"_s, QJsonArray{2, 4, 6}}}}}},
        {u"creatorId"_s, toDoDemoManager}, {u"creatorName"_s, maria}, {u"assigneeId"_s, toDoDemoEmployee},
        {u"assigneeName"_s, eric}, {u"statusChangeNotification"_s, false}, {u"hasComments"_s, false},
        {u"hasPhotos"_s, false}});
    // One he gave a coworker.
    toDos.append(QJsonObject{{u"id"_s, 954}, {u"subject"_s, u"Update the shelf price tags"_s}, {u"status"_s, 0},
        {u"priority"_s, 2}, {u"dueDate"_s, toDoDemoMoment(12, 14, 0)}, {u"reminder"_s, false}, {u"recurringId"_s, -1},
        {u"creatorId"_s, toDoDemoEmployee}, {u"creatorName"_s, eric}, {u"assigneeId"_s, 503},
        {u"assigneeName"_s, toDoDemoName(503)}, {u"statusChangeNotification"_s, false}, {u"hasComments"_s, false},
        {u"hasPhotos"_s, false}});
    return toDos;
}

// The older road of the to-dos: the session headers, "Version" 1, and the call's content type.
std::optional<Response> unlessToDoSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    // The first header that does not match decides the answer. A content type is asked even of
    // reads and deletions, which use the default.
    if (auto refused = unlessHeader(request, "Version", "1"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

qint64 toDoSessionUserId(const AuthDirectory &dir, const Request &request)
{
    const auto user = dir.sessionUser(request.user);
    return user ? user->userId : 0;
}

// The same answer serves a missing to-do and one of other people, so a caller cannot tell which it
// was.
Response toDoNotFound()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No such to-do"_s);
}

// A to-do is the business of its creator and its assignee only.
bool toDoConcerns(const QJsonObject &toDo, qint64 userId)
{
    return toDo[u"creatorId"_s].toInteger() == userId || toDo[u"assigneeId"_s].toInteger() == userId;
}

// Draws one status from the script, so it belongs after all checks and right before the write is
// recorded. A scripted 2xx just lets the write through: the route still answers with its own
// success code, even for 204.
std::optional<Response> unlessScripted(ToDoBook *book)
{
    const int status = book->takeNextStatus();
    if (status < 200 || status > 299)
        return Response::error(status, u"SCRIPTED"_s, u"Scripted answer"_s);
    return std::nullopt;
}

std::optional<QJsonObject> toDoJsonBody(const Request &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

// The server is the parent and deletes the book with itself, so the plain pointers in the handlers
// own nothing.
ToDoBook::ToDoBook(TestServer &server) : QObject(&server), m_toDos(toDoDemoSeed())
{
    setObjectName(toDoBookName);
}

ToDoBook *ToDoBook::of(TestServer &server)
{
    return server.findChild<ToDoBook *>(toDoBookName, Qt::FindDirectChildrenOnly);
}

QList<ToDoWrite> ToDoBook::writes() const
{
    const QMutexLocker lock(&m_mutex);
    return m_writes;
}

void ToDoBook::answerNext(const QList<int> &statuses)
{
    const QMutexLocker lock(&m_mutex);
    m_script.append(statuses);
}

// Returns a copy, so changes to it stay with the caller until put() is called.
std::optional<QJsonObject> ToDoBook::toDo(qint64 id) const
{
    const QMutexLocker lock(&m_mutex);
    for (const QJsonValue &toDo : m_toDos)
        if (toDo[u"id"_s].toInteger() == id)
            return toDo.toObject();
    return std::nullopt;
}

int ToDoBook::takeNextStatus()
{
    const QMutexLocker lock(&m_mutex);
    // Statuses come out in the order answerNext() added them; an empty script means plain success.
    return m_script.isEmpty() ? 200 : m_script.takeFirst();
}

void ToDoBook::record(const Request &request)
{
    const QMutexLocker lock(&m_mutex);
    m_writes.push_back({request.method, request.path, request.body});
}

// A snapshot: callers loop over it without the lock, and later writes do not alter it.
QJsonArray ToDoBook::all() const
{
    const QMutexLocker lock(&m_mutex);
    return m_toDos;
}

// Matches by id: a known to-do is replaced where it stands, so the list keeps its order, and an
// unknown one goes to the end.
void ToDoBook::put(const QJsonObject &toDo)
{
    const QMutexLocker lock(&m_mutex);
    for (qsizetype i = 0; i < m_toDos.size(); ++i) {
        if (m_toDos.at(i)[u"id"_s].toInteger() == toDo[u"id"_s].toInteger()) {
            m_toDos.replace(i, toDo);
            return;
        }
    }
    m_toDos.append(toDo);
}

// With `series` set, the id is compared with "recurringId" instead: remove(953, false) takes the
// weekly to-do by its own id, remove(7, true) by its series.
bool ToDoBook::remove(qint64 id, bool series)
{
    const QMutexLocker lock(&m_mutex);
    bool removed = false;
    // Runs backwards, since removeAt() moves the later entries down by one.
    for (qsizetype i = m_toDos.size() - 1; i >= 0; --i) {
        const QJsonObject toDo = m_toDos.at(i).toObject();
        const bool match = series ? toDo[u"recurringId"_s].toInteger() == id : toDo[u"id"_s].toInteger() == id;
        if (match) {
            m_toDos.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

void ToDoBook::holdAnswers()
{
    const QMutexLocker lock(&m_mutex);
    m_holding = true;
}

// The list is swapped out under the lock and sent after it is let go, so a slow send blocks no
// other caller, and code reached from send() could call the book again without deadlock: the mutex
// is not recursive.
void ToDoBook::releaseAnswers()
{
    QList<std::pair<Responder, Response>> held;
    {
        const QMutexLocker lock(&m_mutex);
        // Cleared in the same locked step as the swap; otherwise an answer could be put in the
        // list after it was emptied and stay there.
        m_holding = false;
        held.swap(m_held);
    }
    for (const auto &[responder, response] : held)
        responder.send(response);
}

int ToDoBook::heldAnswers() const
{
    const QMutexLocker lock(&m_mutex);
    return int(m_held.size());
}

// Checking the flag and queueing happen under one lock, so no answer is queued after a release and
// left stranded. The inner block ends before send(), which runs unlocked.
void ToDoBook::answer(const Responder &responder, const Response &response)
{
    {
        const QMutexLocker lock(&m_mutex);
        if (m_holding) {
            m_held.append({responder, response});
            return;
        }
    }
    responder.send(response);
}

qint64 ToDoBook::nextId()
{
    const QMutexLocker lock(&m_mutex);
    // To-dos and photos draw from this one counter, so a new photo's id is never that of a new
    // to-do.
    return m_nextId++;
}

void registerDemoToDos(TestServer &server)
{
    // A second registration finds the existing book and keeps its to-dos and script.
    ToDoBook *book = ToDoBook::of(server) ? ToDoBook::of(server) : new ToDoBook(server);
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString toDos = u"/kv/rest/qtl/new/todo"_s;

    server.addRoute(
        Method::Get, toDos,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request))
                return *refused;
            const qint64 me = toDoSessionUserId(*dir, request);
            // By default the list holds what is assigned to the user; "creator=true" asks for what
            // he created. For employee 502 the seed gives 951, 952 and 953 by default, and 951 and
            // 954 as creator.
            const bool creator = request.queryValue(u"creator") == u"true"_s;
            QJsonArray list;
            for (const QJsonValue &toDo : book->all()) {
                const bool mine
                    = creator ? toDo[u"creatorId"_s].toInteger() == me : toDo[u"assigneeId"_s].toInteger() == me;
                if (mine)
                    list.append(toDo);
            }
            return Response::json(list);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, toDos + u"/{id}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request))
                return *refused;
            // Text that is not a number becomes 0, which no seeded or new to-do has, so it ends in
            // 404.
            const auto toDo = book->toDo(request.param(u"id"_s).toLongLong());
            if (!toDo || !toDoConcerns(*toDo, toDoSessionUserId(*dir, request)))
                return toDoNotFound();
            return Response::json(*toDo);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, toDos + u"/{id}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request))
                return *refused;
            const bool series = request.queryValue(u"recurring") == u"true"_s;
            const qint64 id = request.param(u"id"_s).toLongLong();
            const qint64 me = toDoSessionUserId(*dir, request);
            bool allowed = false;
            for (const QJsonValue &toDo : book->all()) {
                const qint64 key = series ? toDo[u"recurringId"_s].toInteger() : toDo[u"id"_s].toInteger();
                // Deleting is the creator's right. Employee 502 can read 952 as its assignee but
                // gets 404 when he tries to remove it.
                if (key == id)
                    allowed = toDo[u"creatorId"_s].toInteger() == me;
            }
            if (!allowed)
                return toDoNotFound();
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            book->remove(id, series);
            return Response::empty(200);
        },
        Access::Protected);
    // Kept as a plain handler so the asynchronous route below can run it at once and treat its
    // answer separately.
    const auto statusWrite = [dir, book](const Request &request) {
        if (auto refused = unlessToDoSession(*dir, request, "application/json"))
            return *refused;
        auto toDo = book->toDo(request.param(u"id"_s).toLongLong());
        // Stricter than reading: the assignee alone sets the status, so the creator of 954 gets
        // 404 here.
        if (!toDo || (*toDo)[u"assigneeId"_s].toInteger() != toDoSessionUserId(*dir, request))
            return toDoNotFound();
        const auto body = toDoJsonBody(request);
        // A missing, non-numeric or fractional status becomes -1 and fails the range check. The
        // size check refuses a body with further fields.
        const int status = body ? body->value(u"status"_s).toInt(-1) : -1;
        if (!body || body->size() != 1 || status < 0 || status > 2)
            return Response::error(400, u"BAD_BODY"_s, u"Expected {\"status\": 0, 1 or 2}"_s);
        if (auto refused = unlessScripted(book))
            return *refused;
        book->record(request);
        toDo->insert(u"status"_s, status);
        // Status 2 stamps the completion time; 0 and 1 reset it to null, so a reopened to-do loses
        // its old stamp.
        toDo->insert(u"completionDate"_s, status == 2 ? QJsonValue(serverNowMSecs()) : QJsonValue(QJsonValue::Null));
        book->put(*toDo);
        return Response::empty(200);
    };
    server.addAsyncRoute(
        Method::Put, toDos + u"/{id}/status"_s,
        [statusWrite, book](const Request &request, Responder responder) {
            // The write is carried out in full before answer() decides whether to send or hold the
            // response. Refusals pass the same way and are held too.
            book->answer(responder, callHandler(statusWrite, request));
        },
        Access::Protected);
    server.addRoute(
        Method::Post, toDos + u"/"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request, "application/json"))
                return *refused;
            auto body = toDoJsonBody(request);
            // Blank text counts as empty because of the trim, but the limit is applied to the
            // untrimmed text: 49 letters and 2 spaces are refused.
            if (!body || body->value(u"subject"_s).toString().trimmed().isEmpty()
                || body->value(u"subject"_s).toString().size() > 50)
                return Response::error(400, u"BAD_BODY"_s, u"Expected a subject of 1 to 50 characters"_s);
            const qint64 me = toDoSessionUserId(*dir, request);
            if (body->value(u"creatorId"_s).toInteger() != me)
                return Response::error(403, u"FORBIDDEN"_s, u"A to-do is created by the signed-in user"_s);
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            const qint64 id = book->nextId();
            // insert() overwrites, so an id or names sent by the client give way to the server's.
            body->insert(u"id"_s, id);
            body->insert(u"creatorName"_s, toDoDemoName(me));
            body->insert(u"assigneeName"_s, toDoDemoName(body->value(u"assigneeId"_s).toInteger()));
            // A recurring to-do starts a series under its own id: one that draws 960 gets 960 for
            // both, and a deletion with "recurring=true" can then use 960.
            if (body->contains(u"recur"_s) && body->value(u"recur"_s).isObject())
                body->insert(u"recurringId"_s, id);
            book->put(*body);
            return Response::json(QJsonObject{{u"id"_s, id}});
        },
        Access::Protected);
    server.addRoute(
        Method::Put, toDos + u"/{id}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request, "application/json"))
                return *refused;
            if (auto refused = unlessHeader(request, "Accept", "application/json"))
                return *refused;
            auto held = book->toDo(request.param(u"id"_s).toLongLong());
            if (!held || !toDoConcerns(*held, toDoSessionUserId(*dir, request)))
                return toDoNotFound();
            const auto body = toDoJsonBody(request);
            if (!body)
                return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            // Copies just these fields. A field left out keeps its value, and others in the body,
            // such as the creator or the assignee, are ignored.
            for (const QString &key : {u"subject"_s, u"status"_s, u"priority"_s, u"dueDate"_s, u"reminder"_s,
                     u"reminderSetting"_s, u"statusChangeNotification"_s})
                if (body->contains(key))
                    held->insert(key, body->value(key));
            book->put(*held);
            return Response::json(*held);
        },
        Access::Protected);
    server.addRoute(
        Method::Put, toDos + u"/{id}/comment"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request, "application/json"))
                return *refused;
            if (auto refused = unlessHeader(request, "Accept", "application/json"))
                return *refused;
            auto held = book->toDo(request.param(u"id"_s).toLongLong());
            const qint64 me = toDoSessionUserId(*dir, request);
            if (!held || !toDoConcerns(*held, me))
                return toDoNotFound();
            auto body = toDoJsonBody(request);
            if (!body || body->value(u"text"_s).toString().trimmed().isEmpty())
                return Response::error(400, u"BAD_BODY"_s, u"Expected a comment with text"_s);
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            // The server, not the client, says who wrote it.
            body->insert(u"ownerId"_s, me);
            body->insert(u"ownerName"_s, toDoDemoName(me));
            // A to-do without comments yields an empty array here, so the first comment needs no
            // case of its own.
            QJsonArray comments = (*held)[u"comment"_s].toArray();
            comments.append(*body);
            held->insert(u"comment"_s, comments);
            // Kept in step with the array, since the flag is stored separately and not worked out
            // on reading.
            held->insert(u"hasComments"_s, true);
            book->put(*held);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, toDos + u"/{id}/attachment"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request))
                return *refused;
            const auto held = book->toDo(request.param(u"id"_s).toLongLong());
            if (!held || !toDoConcerns(*held, toDoSessionUserId(*dir, request)))
                return toDoNotFound();
            const QString key = request.queryValue(u"key").value_or(QString());
            for (const QJsonValue &photo : (*held)[u"attachments"_s].toArray()) {
                if (photo[u"attachmentKey"_s].toString() == key) {
                    const QString host = QString::fromLatin1(request.header("Host"));
                    return Response::json(QJsonArray{QString(
                        u"http://"_s + host + u"/demo/todo-photos/"_s + photo[u"id"_s].toVariant().toString())});
                }
            }
            return Response::error(404, u"NOT_FOUND"_s, u"No such photo"_s);
        },
        Access::Protected);
    // The photos themselves, as the store's file host serves them.
    server.addRoute(
        Method::Get, u"/demo/todo-photos/{photo}"_s,
        [](const Request &) { return Response::fixture(u"media/avatar.png"_s); }, Access::Open);
    server.addRoute(
        Method::Delete, toDos + u"/{id}/attachment/{photo}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessToDoSession(*dir, request))
                return *refused;
            auto held = book->toDo(request.param(u"id"_s).toLongLong());
            if (!held || !toDoConcerns(*held, toDoSessionUserId(*dir, request)))
                return toDoNotFound();
            const qint64 photoId = request.param(u"photo"_s).toLongLong();
            QJsonArray kept;
            bool found = false;
            for (const QJsonValue &photo : (*held)[u"attachments"_s].toArray()) {
                if (photo[u"id"_s].toInteger() == photoId)
                    found = true;
                else
                    kept.append(photo);
            }
            if (!found)
                return Response::error(404, u"NOT_FOUND"_s, u"No such photo"_s);
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            held->insert(u"attachments"_s, kept);
            // Turns false with the last photo: removing 71 from the seeded 952 leaves none.
            held->insert(u"hasPhotos"_s, !kept.isEmpty());
            book->put(*held);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, toDos + u"/{id}/attachment"_s,
        [dir, book](const Request &request) {
            // Checks version and pod by itself: unlessToDoSession() would also compare the content
            // type, and a multipart one carries a boundary that differs between requests.
            if (auto refused = unlessHeader(request, "Version", "1"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            auto held = book->toDo(request.param(u"id"_s).toLongLong());
            if (!held || !toDoConcerns(*held, toDoSessionUserId(*dir, request)))
                return toDoNotFound();
            const auto parts = multipartFormParts(request);
            // Exactly two parts in this order: the timestamp first, then a JPEG with a file name.
            if (!parts || parts->size() != 2 || parts->at(0).name != "timestamp" || parts->at(1).name != "file"
                || !parts->at(1).fileName || parts->at(1).contentType != "image/jpeg")
                return Response::error(400, u"BAD_FORM"_s, u"Expected the timestamp and one JPEG file"_s);
            if (auto refused = unlessScripted(book))
                return *refused;
            book->record(request);
            const qint64 photoId = book->nextId();
            const QString key
                = u"todo/"_s + request.param(u"id"_s) + u"/"_s + QString::fromUtf8(*parts->at(1).fileName);
            QJsonArray photos = (*held)[u"attachments"_s].toArray();
            photos.append(QJsonObject{{u"id"_s, photoId}, {u"attachmentKey"_s, key}, {u"fileType"_s, u"image/jpeg"_s},
                {u"userTimestamp"_s, parts->at(0).content.toLongLong()}});
            held->insert(u"attachments"_s, photos);
            held->insert(u"hasPhotos"_s, true);
            book->put(*held);
            return Response::json(QJsonObject{{u"id"_s, photoId}, {u"key"_s, key}, {u"fileType"_s, u"image/jpeg"_s}});
        },
        Access::Protected);
    // The employees a to-do may be given to (those holding the to-do right): the demo store's own staff.
    // Any other question of the employee list keeps its usual answer.
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/tasklist/employee"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            const QByteArray version = request.header("Version");
            // The header may be absent here, unlike on the to-do routes; when present it must be 1
            // or 2.
            if (request.hasHeader("Version") && version != "1" && version != "2")
                return Response::error(400, u"VERSION"_s, u"Unknown version"_s);
            if (!request.queryValues(u"perms").contains(u"1128"_s))
                return Response::fixture(u"tasklist/employees.json"_s);
            QJsonArray employees;
            // Each fixture entry is wrapped in its own "employee" object, and the name fields
            // change case: "firstname" becomes "firstName".
            for (const QJsonValue &employee : fixtureArray(u"demo/employees.json"_s))
                employees.append(QJsonObject{{u"employee"_s,
                    QJsonObject{{u"id"_s, employee[u"id"_s]}, {u"active"_s, 1},
                        {u"firstName"_s, employee[u"firstname"_s]}, {u"lastName"_s, employee[u"lastname"_s]},
                        {u"visible"_s, true}}}});
            return Response::json(employees);
        },
        Access::Protected);
}

} // namespace kv::testserver
