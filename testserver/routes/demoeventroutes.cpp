/*
 * Serves a store calendar from memory: four routes list, create, change and delete events, and a
 * count is offered to other server code. registerDemoEvents seeds one book, hands it to the route
 * handlers and also hangs it on the server in a shelf object, where demoEventCount finds it again
 * by name. A handler runs the request guards first and takes the book's lock later, shared for
 * reading and exclusive for writing. Events are filed by the calendar day of their start in the
 * store's zone, so creating and changing an event both work that day out afresh.
 */
#include "testserver/routes/demoroutes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QReadWriteLock>
#include <QTimeZone>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The demo store's zone: its events are filed under its days. */
QTimeZone demoEventZone()
{
    return QTimeZone("America/New_York");
}

// Reads day and time as the store's wall clock, so the offset follows daylight saving: 14:00 is
// 18:00 UTC in summer and 19:00 UTC in winter.
qint64 demoEventMillis(QDate day, QTime time)
{
    return QDateTime(day, time, demoEventZone()).toMSecsSinceEpoch();
}

// The zone decides the day: an instant at 02:00 UTC still belongs to the evening before in the
// store.
QDate demoEventDay(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, demoEventZone()).date();
}

/** The demo store's events as the server keeps them, with the writes of this run. */
struct DemoEventBook {
    /** Shared by the reads, held alone by the writes (reads may run side by side). */
    mutable QReadWriteLock lock;
    // Keyed by id, so a walk through the map meets the events in the order they were created.
    std::map<qint64, QJsonObject> events;
    qint64 nextId = 801;

    // Takes no lock itself: the create route holds the write lock around it, and the seed fills
    // the book before it is shared. An id or day already in the event is overwritten.
    void add(QJsonObject event)
    {
        const qint64 id = nextId++;
        event.insert(u"id"_s, id);
        const qint64 start = event.value(u"startTime"_s).toInteger();
        // The day is kept as the store's midnight, not as the start: a start at 14:00 files the
        // event under 00:00 of that day.
        event.insert(u"day"_s, demoEventMillis(demoEventDay(start), QTime(0, 0)));
        events.insert_or_assign(id, std::move(event));
    }
};

// Leaves ids 801 to 803 in the book, so the first created event gets 804. The days are set once
// from the day this runs and do not move on when the server runs past midnight.
std::shared_ptr<DemoEventBook> demoEventSeed()
{
    auto book = std::make_shared<DemoEventBook>();
    const QDate today = serverToday(demoEventZone());
    book->add({{u"title"_s, u"Spring Menu Launch"_s}, {u"description"_s, u"New menu boards go up before opening"_s},
        {u"startTime"_s, demoEventMillis(today, QTime(0, 0))},
        {u"endTime"_s, demoEventMillis(today, QTime(23, 59, 59))}, {u"allDay"_s, true}, {u"editable"_s, true}});
    book->add({{u"title"_s, u"Truck Delivery"_s}, {u"description"_s, u"Dry goods and produce at the back door"_s},
        {u"startTime"_s, demoEventMillis(today, QTime(14, 0))}, {u"endTime"_s, demoEventMillis(today, QTime(15, 30))},
        {u"allDay"_s, false}, {u"editable"_s, true}});
    // Seeded with editable false, so the change and delete routes answer 403 for it.
    book->add({{u"title"_s, u"District Manager Visit"_s}, {u"description"_s, u"Store walk and food safety check"_s},
        {u"startTime"_s, demoEventMillis(today.addDays(2), QTime(10, 0))},
        {u"endTime"_s, demoEventMillis(today.addDays(2), QTime(12, 0))}, {u"allDay"_s, false}, {u"editable"_s, false}});
    return book;
}

const QString demoEventShelfName = u"kv-demo-event-shelf"_s;

/** Keeps the run's event book on its server, where the dashboard counts its events. */
class DemoEventShelf final : public QObject {
public:
    // The server becomes the QObject parent and so owns the shelf, while the book is shared with
    // the route handlers.
    DemoEventShelf(TestServer &server, std::shared_ptr<DemoEventBook> events)
        : QObject(&server), book(std::move(events))
    {
        setObjectName(demoEventShelfName);
    }

    std::shared_ptr<DemoEventBook> book;
};

/** The log book's API road: JSON both ways, the account's pod. */
std::optional<Response> unlessDemoEventApi(const AuthDirectory &dir, const Request &request)
{
    // The first guard that refuses decides the answer; an empty result means the request may go
    // on.
    if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
        return refused;
    if (auto refused = unlessHeader(request, "Accept", "application/json"))
        return refused;
    return unlessUsersPod(dir, request);
}

/** A create or update body: a title of 1 to 100 characters and an end not before the start. */
std::optional<QJsonObject> demoEventBody(const Request &request)
{
    // A body that is not JSON gives a null document, which fails the object test just as an array
    // does.
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    if (!document.isObject())
        return std::nullopt;
    QJsonObject body = document.object();
    const QString title = body.value(u"title"_s).toString();
    // Blankness is judged on the trimmed title, but the length on the title as sent, which is also
    // what gets stored. An end equal to the start passes.
    if (title.trimmed().isEmpty() || title.size() > 100 || !body.value(u"startTime"_s).isDouble()
        || !body.value(u"endTime"_s).isDouble()
        || body.value(u"endTime"_s).toInteger() < body.value(u"startTime"_s).toInteger())
        return std::nullopt;
    // Built anew rather than passed on, so unknown fields are dropped and a missing description or
    // allDay becomes empty or false. The event comes out editable whatever the body says.
    QJsonObject event{{u"title"_s, title}, {u"description"_s, body.value(u"description"_s).toString()},
        {u"startTime"_s, body.value(u"startTime"_s).toInteger()}, {u"endTime"_s, body.value(u"endTime"_s).toInteger()},
        {u"allDay"_s, body.value(u"allDay"_s).toBool()}, {u"editable"_s, true}};
    return event;
}

Response demoEventRefusedBody()
{
    return Response::error(400, u"BAD_EVENT"_s, u"An event needs a title and an end after its start"_s);
}

} // namespace

void registerDemoEvents(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    const std::shared_ptr<DemoEventBook> book = demoEventSeed();
    new DemoEventShelf(server, book);
    using Access = TestServer::Access;
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/calendar/view/{year}/{month}/{day}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessDemoEventApi(*dir, request))
                return *refused;
            // A part that is not a number turns into 0, and QDate has no year, month or day 0, so
            // isValid catches it below.
            const QDate first(
                request.param(u"year"_s).toInt(), request.param(u"month"_s).toInt(), request.param(u"day"_s).toInt());
            bool ok = false;
            // A missing duration becomes an empty text, which does not parse and leaves ok false.
            const int duration = request.queryValue(u"duration").value_or(QString()).toInt(&ok);
            if (!first.isValid() || !ok || duration < 1 || duration > 120)
                return Response::error(400, u"DURATION"_s, u"Expected a day and a duration in days"_s);
            QJsonArray answer;
            const QReadLocker locked(&book->lock);
            for (const auto &[id, event] : book->events) {
                const QDate day = demoEventDay(event.value(u"day"_s).toInteger());
                // The window leaves out its end: from the 10th with a duration of 3, the 10th,
                // 11th and 12th match and the 13th does not. An event that runs over several days
                // is listed by its first day alone.
                if (day >= first && day < first.addDays(duration))
                    answer.append(event);
            }
            return Response::json(answer);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/qtl/calendar"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessDemoEventApi(*dir, request))
                return *refused;
            const auto event = demoEventBody(request);
            if (!event)
                return demoEventRefusedBody();
            const QWriteLocker locked(&book->lock);
            book->add(*event);
            // add has just advanced nextId, so the new event sits one below it: after the seed,
            // nextId goes from 804 to 805 and 804 is read. The write lock must still be held from
            // the add, or another create could come between.
            return Response::json(book->events.at(book->nextId - 1));
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/qtl/calendar/{id}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessDemoEventApi(*dir, request))
                return *refused;
            const QWriteLocker locked(&book->lock);
            const auto found = book->events.find(request.param(u"id"_s).toLongLong());
            if (found == book->events.end())
                return Response::error(404, u"NOT_FOUND"_s, u"No such event"_s);
            if (!found->second.value(u"editable"_s).toBool())
                return Response::error(403, u"NOT_EDITABLE"_s, u"This event cannot be changed"_s);
            // Checked after the lookup, so an unknown id gives 404 and a fixed event 403 even when
            // the body is bad as well.
            auto event = demoEventBody(request);
            if (!event)
                return demoEventRefusedBody();
            // demoEventBody gives neither id nor day. The map key supplies the id, and the day is
            // derived again because the start may have moved.
            event->insert(u"id"_s, found->first);
            event->insert(
                u"day"_s, demoEventMillis(demoEventDay(event->value(u"startTime"_s).toInteger()), QTime(0, 0)));
            found->second = *event;
            return Response::json(*event);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/qtl/calendar/{id}"_s,
        [dir, book](const Request &request) {
            if (auto refused = unlessDemoEventApi(*dir, request))
                return *refused;
            const QWriteLocker locked(&book->lock);
            const auto found = book->events.find(request.param(u"id"_s).toLongLong());
            if (found == book->events.end())
                return Response::error(404, u"NOT_FOUND"_s, u"No such event"_s);
            if (!found->second.value(u"editable"_s).toBool())
                return Response::error(403, u"NOT_EDITABLE"_s, u"This event cannot be deleted"_s);
            // nextId only grows, so a deleted id is not given out again.
            book->events.erase(found);
            return Response::empty(200);
        },
        Access::Protected);
}

int demoEventCount(TestServer &server, const QDate &first, const QDate &last)
{
    // The name picks the child and dynamic_cast confirms its type, because the shelf has no
    // Q_OBJECT of its own to search by.
    const auto *shelf
        = dynamic_cast<DemoEventShelf *>(server.findChild<QObject *>(demoEventShelfName, Qt::FindDirectChildrenOnly));
    if (!shelf)
        return 0;
    int count = 0;
    const QReadLocker locked(&shelf->book->lock);
    for (const auto &[id, event] : shelf->book->events) {
        const QDate day = demoEventDay(event.value(u"day"_s).toInteger());
        // Both ends count here, unlike in the listing route: with first and last on the same day,
        // that one day is counted.
        count += day >= first && day <= last ? 1 : 0;
    }
    return count;
}

} // namespace kv::testserver
