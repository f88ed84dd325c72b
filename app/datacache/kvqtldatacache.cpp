/*
 * Keeps in memory what the log-book server answered, in five areas: dashboard, events, library,
 * task lists and follow-ups. A refresh call asks loadIsDue whether the held copy still serves; if
 * not, the matching load hops to the main thread, asks through askQTLChecked, checks the JSON
 * shape and stores the result. Data and the per-area date, key and error in m_areas share m_mutex,
 * which is taken only between awaits, never across one. A failed load leaves the held data as it
 * was. The getters hand out copies, while the follow-up and task meta methods edit the held JSON
 * in place without asking the server.
 */
#include "datacache/kvqtldatacache.h"

#include "datacache/kvdatacache_p.h"
#include "datacache/kvdatacachecommon.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationcenter.h"
#include "dto/coding/json.h"
#include "models/jsonvalue.h"
#include "services/kvdigitaltarnleyservice.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace kv {

namespace {

// Asks the log-book server through `ask` and judges the answer by its status; a rejected session is asked once
// more. Throws when the cache went away while the answer was on its way.
QCoro::Task<CheckedRawAnswer> askQTLChecked(QPointer<KVQTLDataCache> self, KVWebServiceContext services,
    std::function<QCoro::Task<RawAnswer>(const KVDigitalTarnleyService &)> ask)
{
    // The cache travels as a QPointer, which turns null when the object is destroyed, so the
    // waiting request can notice that its cache is gone. The service is built from the context
    // handed to the lambda, so each asking uses the context it is given.
    return askDataCacheChecked(
        QPointer<QObject>(self.data()), std::move(services),
        [ask = std::move(ask)](const KVWebServiceContext &context) { return ask(KVDigitalTarnleyService(context)); },
        DataCacheAnswerKind::status);
}

// A date becomes its toUDate() value without decimals, so 86400000.0 gives "86400000". No date
// gives the fixed word "today", which does not change at midnight; only the area's age limit
// renews it then.
QString taskListDayKey(const std::optional<Instant> &date)
{
    return date ? QString::number(static_cast<qint64>(date->toUDate())) : QStringLiteral("today");
}

/** The events area answers only the range it was loaded for. */
QString calendarRangeKey(int year, int month, int day, std::uint64_t duration)
{
    // For 2024, 3, 5 and duration 7 this gives "2024-3-5+7". The separators keep neighbouring
    // numbers apart, so month 1 with day 12 ("1-12") and month 11 with day 2 ("11-2") stay
    // different keys.
    return QStringLiteral("%1-%2-%3+%4").arg(year).arg(month).arg(day).arg(duration);
}

/** What a follow-up's removal from the list tells, with its task list, task and id. */
const QString deleteFollowUpNotification = QStringLiteral("TaskListModelDeleteFollowUpNotification");

/** The permission that lets an employee be assigned a task list. */
constexpr std::int64_t qtlAssignEmployeesPermission = 1126;

// The areas that the staleness check and the purge walk through. Each entry needs its own case in
// maximumAge, because shouldPurgeExpiredCachedData dereferences that result without checking it; a
// bit missing here is ignored by both walks.
constexpr std::uint64_t qtlAreaBits[] = {QTLDataCacheKey::dashboard, QTLDataCacheKey::eventsCalendar,
    QTLDataCacheKey::followUps, QTLDataCacheKey::library, QTLDataCacheKey::taskList};

/** A 2xx body read as one JSON value of the wanted kind; the error names what was wrong. */
enum class QTLJsonShape { object, array, any };

// Writes `error` only when it returns nullopt, so a caller's earlier value survives a good read.
// An absent body is parsed as empty bytes and fails, which means that after a successful read
// answer.data is present and callers may dereference it.
std::optional<QJsonDocument> readQTLJson(const RawAnswer &answer, QTLJsonShape shape, std::exception_ptr &error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(answer.data.value_or(QByteArray()), &parseError);
    const bool fits = (shape == QTLJsonShape::object && document.isObject())
        || (shape == QTLJsonShape::array && document.isArray()) || (shape == QTLJsonShape::any && !document.isNull());
    if (parseError.error != QJsonParseError::NoError || !fits) {
        error = badBodyError(QStringLiteral("The answer is not the JSON the log book sends."));
        return std::nullopt;
    }
    return document;
}

// Tells a success that carries nothing from one with content. Several loads take an empty body as
// success and keep what they hold, where readQTLJson would reject the same body as bad JSON.
bool hasBody(const RawAnswer &answer)
{
    return answer.data && !answer.data->isEmpty();
}

/** The event as the server saved it: the answer's object read over the one sent; any other answer leaves it. */
older::EventsCalendarEventDTO savedQTLEvent(older::EventsCalendarEventDTO event, const RawAnswer &answer)
{
    if (!hasBody(answer))
        return event;
    try {
        const older::JSONValue saved = older::JSONValue::fromJSON(*answer.data);
        if (saved.isObject()) {
            // The update runs on a copy, so if it throws halfway the caller still gets the event
            // exactly as sent, not one with only some of the server's fields.
            older::EventsCalendarEventDTO updated = event;
            updated.updateWithDictionary(saved);
            event = std::move(updated);
        }
    } catch (const std::exception &) {
        // An answer that does not read: the server took the event all the same.
    }
    return event;
}

/** What names a follow-up in the lists: its task list, task row and server id (0 while unsent). */
struct QTLFollowUpIds {
    std::int64_t taskListId = 0;
    std::int64_t taskRowId = 0;
    std::int64_t id = 0;

    // Leaves the id out, so an unsent follow-up (list 5, row 9, id 0) pairs with the server's copy
    // of it (5, 9, 41).
    bool sameRow(const QTLFollowUpIds &other) const
    {
        return taskListId == other.taskListId && taskRowId == other.taskRowId;
    }
    // Compares all three numbers: (5, 9, 0) and (5, 9, 41) are different entries here although
    // sameRow pairs them.
    bool operator==(const QTLFollowUpIds &) const = default;
};

// A field that is missing or not a number reads as 0. A follow-up without an "id" therefore counts
// as unsent in every comparison below.
QTLFollowUpIds qtlFollowUpIds(const QJsonObject &followUp)
{
    return {followUp.value(QStringLiteral("taskListId")).toInteger(),
        followUp.value(QStringLiteral("taskRowId")).toInteger(), followUp.value(QStringLiteral("id")).toInteger()};
}

/**
 * A follow-up raised on the device waits in the offline queue until the server numbers it: the server's
 * list cannot hold it yet, so it stays listed until the server lists a follow-up of its task row.
 */
void keepQTLFollowUpsRaisedOnTheDevice(const QJsonArray &held, QJsonArray &fresh)
{
    // With (5, 9, 0) held, a server list containing (5, 9, 41) drops the held entry, since the row
    // is now listed; without any entry for list 5, row 9 it is appended. Held entries with a
    // server id are skipped: if the server no longer lists them, they vanish with the old list.
    for (const QJsonValue &value : held) {
        const QTLFollowUpIds ids = qtlFollowUpIds(value.toObject());
        if (ids.id != 0)
            continue;
        // The search also covers entries appended in earlier rounds, so at most one unsent
        // follow-up per task row is carried over.
        const bool listed = std::any_of(fresh.begin(), fresh.end(),
            [&ids](const QJsonValue &server) { return qtlFollowUpIds(server.toObject()).sameRow(ids); });
        if (!listed)
            fresh.append(value);
    }
}

/** A task id as the log book writes it (a number, sometimes in a text); none for null or absent. */
std::optional<std::int64_t> qtlTaskIdOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInteger();
    if (value.isString()) {
        bool ok = false;
        // The whole text must be a number: "42" gives 42, while "42a" or an empty text leaves ok
        // false and yields none instead of a misleading 0.
        const std::int64_t id = value.toString().toLongLong(&ok);
        if (ok)
            return id;
    }
    return std::nullopt;
}

/**
 * The supplement's entries of one key that belong to task rows, by task id. A comment is a row's when it
 * names a task, also when it names a follow-up too; a photo is a follow-up's when it has a "followupId"
 * (so spelled), else its task's. Entries that name no task belong to no row.
 */
std::map<std::int64_t, QJsonArray> qtlSupplementRowGroups(const QJsonValue &entries, bool photos)
{
    // A photo with taskId 7 and followupId 3 is skipped, one with taskId 7 and a null followupId
    // goes to group 7, and a comment with taskId "7" goes to group 7 whatever its followupId says.
    // Entries keep the server's order within a group.
    std::map<std::int64_t, QJsonArray> groups;
    for (const QJsonValue &value : entries.toArray()) {
        const QJsonObject entry = value.toObject();
        if (photos) {
            const QJsonValue followUp = entry.value(QStringLiteral("followupId"));
            if (!followUp.isUndefined() && !followUp.isNull())
                continue;
        }
        if (const auto taskId = qtlTaskIdOf(entry.value(QStringLiteral("taskId"))))
            groups[*taskId].append(entry);
    }
    return groups;
}

/**
 * The list held with the supplement's row comments and row photos on its task rows: the list itself comes
 * without them, and a row's items are read from the row.
 */
QJsonValue withQTLSupplementOnRows(const QJsonValue &held, const QJsonObject &supplement)
{
    const auto comments = qtlSupplementRowGroups(supplement.value(QStringLiteral("comments")), false);
    const auto photos = qtlSupplementRowGroups(supplement.value(QStringLiteral("attachments")), true);
    if (comments.empty() && photos.empty())
        return held;
    QJsonObject list = held.toObject();
    // A held list comes in two forms, a bare array of rows or an object with "rows". The form is
    // kept on return, because whoever reads the list next may depend on it.
    QJsonArray rows = held.isArray() ? held.toArray() : list.value(QStringLiteral("rows")).toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // Only an entry whose single key is "taskRow" is a task row; other kinds of entries pass
        // through untouched and keep their position.
        if (row.size() != 1 || !row.value(QStringLiteral("taskRow")).isObject())
            continue;
        QJsonObject own = row.value(QStringLiteral("taskRow")).toObject();
        const auto taskId = qtlTaskIdOf(own.value(QStringLiteral("taskId")));
        if (!taskId)
            continue;
        bool changed = false;
        // The group replaces the row's former comments instead of adding to them, so applying the
        // same supplement twice does not double them. A row without a group keeps what it has,
        // because the supplement names nothing for it.
        if (const auto found = comments.find(*taskId); found != comments.end()) {
            own.insert(QStringLiteral("comments"), found->second);
            changed = true;
        }
        if (const auto found = photos.find(*taskId); found != photos.end()) {
            own.insert(QStringLiteral("photos"), found->second);
            changed = true;
        }
        if (!changed)
            continue;
        // QJsonObject and QJsonArray hand out copies, so a change has to be written back level by
        // level: the task row into its entry, then the entry into the rows. Leaving out either
        // step loses the change silently.
        row.insert(QStringLiteral("taskRow"), own);
        rows.replace(i, row);
    }
    if (held.isArray())
        return rows;
    list.insert(QStringLiteral("rows"), rows);
    return list;
}

/**
 * The list held with new comments: its own (no task id), or those of its task row with that task id. A list held
 * as its rows alone becomes a list with those rows, the form that has a place for comments.
 */
QJsonValue withQTLComments(const QJsonValue &held, const QJsonArray &comments, std::optional<std::uint64_t> taskId)
{
    // Example: a held [r1, r2] becomes {"rows": [r1, r2]}, and the new "comments" key then sits
    // beside the rows. An object is taken as it is.
    QJsonObject list = held.isArray() ? QJsonObject{{QStringLiteral("rows"), held.toArray()}} : held.toObject();
    if (!taskId) {
        list.insert(QStringLiteral("comments"), comments);
        return list;
    }
    QJsonArray rows = list.value(QStringLiteral("rows")).toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        QJsonObject own = row.value(QStringLiteral("taskRow")).toObject();
        // An id that does not read is an empty optional, which differs from any number, so such
        // rows are skipped. The id may be a number or a text, as in the supplement.
        if (row.size() != 1 || own.isEmpty()
            || qtlTaskIdOf(own.value(QStringLiteral("taskId"))) != std::int64_t(*taskId))
            continue;
        own.insert(QStringLiteral("comments"), comments);
        row.insert(QStringLiteral("taskRow"), own);
        rows.replace(i, row);
        list.insert(QStringLiteral("rows"), rows);
        return list;
    }
    // No row has that task id, so the list goes back in the form it was held, without the
    // array-to-object change made above.
    return held;
}

/** The held entry takes every field the newer copy has; fields only the held one has stay. */
QJsonObject mergedQTLFollowUp(QJsonObject held, const QJsonObject &newer)
{
    // Held {id: 0, note: "a"} with newer {id: 41} gives {id: 41, note: "a"}. This is how an unsent
    // follow-up gets its server id without losing what only the device knows.
    for (auto it = newer.begin(); it != newer.end(); ++it)
        held.insert(it.key(), it.value());
    return held;
}

} // namespace

// The center and the common helper may be null: posting and alerting test them first and then do
// nothing. They are passed as plain pointers and not deleted here, so they must outlive the cache.
// An empty isReachable counts as always online.
KVQTLDataCache::KVQTLDataCache(KVWebServiceContext services, NotificationCenter *center,
    std::function<bool()> isReachable, const KVDataCacheCommon *common, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_center(center)
    , m_isReachable(std::move(isReachable))
    , m_common(common)
{
}

KVQTLDataCache::~KVQTLDataCache() = default;

bool KVQTLDataCache::isReachable() const
{
    return !m_isReachable || m_isReachable();
}

// Takes one area bit, not a mask, because the switch compares whole values. Anything else gives
// nullopt. The numbers are handed unchanged to the area's isStale.
std::optional<int> KVQTLDataCache::maximumAge(std::uint64_t bit)
{
    switch (bit) {
    case QTLDataCacheKey::dashboard:
        return 1;
    case QTLDataCacheKey::taskList:
        return 30;
    case QTLDataCacheKey::eventsCalendar:
    case QTLDataCacheKey::followUps:
    case QTLDataCacheKey::library:
        return 300;
    default:
        return std::nullopt;
    }
}

// Only answers whether a load is needed; it erases nothing. One stale area in the mask is enough:
// with the library fresh and the dashboard never loaded, asking for both gives true. The
// reachability callback runs before the lock, so it may itself call into the cache.
bool KVQTLDataCache::shouldPurgeExpiredCachedData(std::uint64_t mask, const std::optional<QString> &key) const
{
    // Offline nothing is stale: the screens keep what they hold.
    if (!isReachable())
        return false;
    const Instant now = Instant::now();
    const QMutexLocker lock(&m_mutex);
    for (const std::uint64_t bit : qtlAreaBits) {
        if (!(mask & bit))
            continue;
        const auto found = m_areas.find(bit);
        // No entry means that the area was never loaded or has been purged, and both count as
        // stale. An empty key in the optional sense is passed on by callers that do not care which
        // day or range is held.
        if (found == m_areas.end() || found->second.isStale(*maximumAge(bit), key, now))
            return true;
    }
    return false;
}

// The check is passed as a callable, so the mutex and the reachability callback are touched only
// if dataCacheLoadIsDue calls it. Do not call this with m_mutex held, because the check locks it.
bool KVQTLDataCache::loadIsDue(
    KVDataCacheRefreshPolicy policy, std::uint64_t mask, const std::optional<QString> &key) const
{
    return dataCacheLoadIsDue(policy, [&] { return shouldPurgeExpiredCachedData(mask, key); });
}

std::optional<Instant> KVQTLDataCache::lastRefresh(std::uint64_t bit) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_areas.find(bit);
    return found == m_areas.end() ? std::nullopt : found->second.date;
}

void KVQTLDataCache::purgeCachedData(std::uint64_t mask)
{
    const QMutexLocker lock(&m_mutex);
    for (const std::uint64_t bit : qtlAreaBits) {
        // Dropping the area's entry together with its data is what makes the next staleness check
        // ask again. It also forgets the last error. Everything happens under one lock, so no
        // reader sees an area dated but empty.
        if (mask & bit)
            m_areas.erase(bit);
    }
    // Unsent follow-ups leave the list too. taskListFollowUpsLoad carries them over only from a
    // list that is still held.
    if (mask & QTLDataCacheKey::followUps)
        m_followUps.reset();
    if (mask & QTLDataCacheKey::dashboard)
        m_dashboard.reset();
    if (mask & QTLDataCacheKey::eventsCalendar)
        m_events.reset();
    if (mask & QTLDataCacheKey::library) {
        m_libraryDocuments.reset();
        m_libraryCategories.reset();
    }
    if (mask & QTLDataCacheKey::taskList) {
        // Emptying the employees makes the next taskListsForDateLoad ask for them again, since it
        // goes by whether the vector is empty and not by a date.
        m_employees.clear();
        m_taskListLists.reset();
        m_taskListWithID.clear();
        m_supplements.clear();
    }
}

// Takes no lock itself: the loads call it while holding m_mutex, in the same locked section that
// stores the data, so date and data change together. The area's entry is created if it is missing.
void KVQTLDataCache::markLoaded(std::uint64_t bit, const QString &key)
{
    m_areas[bit].markLoaded(Instant::now(), key);
}

// Locks by itself, so it must be called before a load takes the mutex, not inside the locked part.
// Only the error changes; the data and its date stay, and the screens can go on showing the older
// copy.
void KVQTLDataCache::setError(std::uint64_t bit, std::exception_ptr error)
{
    const QMutexLocker lock(&m_mutex);
    m_areas[bit].error = std::move(error);
}

// Null both when the area has no entry and when no error is recorded for it.
std::exception_ptr KVQTLDataCache::lastRefreshError(std::uint64_t bit) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_areas.find(bit);
    return found == m_areas.end() ? nullptr : found->second.error;
}

// The loads that use it pass the answer's own error, and only when there is one. A refusal judged
// from the check alone is returned to the caller without an alert.
void KVQTLDataCache::alertTransportError(std::exception_ptr error) const
{
    if (m_common && error)
        m_common->alertError(std::move(error));
}

// The due check runs on the caller's thread; the hop to the main thread comes only in the load. An
// unchanged result means that nothing was asked and the held data stands.
QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::dashboardLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::dashboard)) {
        auto load = dashboardLoad();
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::dashboardLoad()
{
    // The hop comes first, so that the request is started and its answer handled from the main
    // thread whichever thread the caller is on. The other loads begin the same way.
    co_await toMainThread();
    auto ask
        = askQTLChecked(this, m_services, [](const KVDigitalTarnleyService &service) { return service.dashboard(); });
    // If the cache is destroyed during this wait, the await throws and nothing below runs, so
    // members can be used after it. A new load should keep its requests behind askQTLChecked for
    // the same reason.
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed) {
        setError(QTLDataCacheKey::dashboard, check.error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, check.error};
    }
    std::exception_ptr error;
    const auto document = readQTLJson(answer, QTLJsonShape::object, error);
    if (!document) {
        setError(QTLDataCacheKey::dashboard, error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, error};
    }
    // Locked only after the last await. A suspended coroutine would keep the mutex and block every
    // reader, and it might resume on another thread, while a QMutex has to be unlocked by the
    // thread that locked it.
    const QMutexLocker lock(&m_mutex);
    m_dashboard = document->object();
    // The dashboard has only one variant, so its key stays empty; the calendar and the day's task
    // lists store one to tell ranges and days apart.
    markLoaded(QTLDataCacheKey::dashboard, {});
    co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
}

std::optional<QJsonObject> KVQTLDataCache::dashboardInfo() const
{
    const QMutexLocker lock(&m_mutex);
    return m_dashboard;
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::calendarViewLoadWithRefresh(
    int year, int month, int day, std::uint64_t duration, KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::eventsCalendar, calendarRangeKey(year, month, day, duration))) {
        auto load = calendarViewLoad(year, month, day, duration);
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::calendarViewLoad(
    int year, int month, int day, std::uint64_t duration)
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services, [year, month, day, duration](const KVDigitalTarnleyService &service) {
        return service.calendarView(year, month, day, duration);
    });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed) {
        setError(QTLDataCacheKey::eventsCalendar, check.error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, check.error};
    }
    std::exception_ptr error;
    // Built in a local first, so an array that has the right shape but an entry that does not read
    // never replaces part of m_events.
    std::vector<older::EventsCalendarEventDTO> events;
    if (readQTLJson(answer, QTLJsonShape::array, error)) {
        // failureOf turns an exception thrown while building into an exception_ptr, or null when
        // all went well. One check below then covers both a wrong shape and a bad entry.
        error = failureOf([&] {
            events = older::EventsCalendarEventDTO::buildEventsWithArray(
                older::JSONValue::fromJSON(*answer.data).toArray());
        });
    }
    if (error) {
        setError(QTLDataCacheKey::eventsCalendar, error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, error};
    }
    const QMutexLocker lock(&m_mutex);
    m_events = std::move(events);
    // The same key function is used by calendarViewLoadWithRefresh. Both must build the text
    // alike, or the range just loaded would look like another one and be asked for every time.
    markLoaded(QTLDataCacheKey::eventsCalendar, calendarRangeKey(year, month, day, duration));
    co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
}

std::optional<std::vector<older::EventsCalendarEventDTO>> KVQTLDataCache::eventsCalendarEvents() const
{
    const QMutexLocker lock(&m_mutex);
    return m_events;
}

// Gives nullopt when the server refused, otherwise the event with the server's fields read over
// it. m_events is left alone, so the held calendar shows the new event only after another
// calendarViewLoad.
QCoro::Task<std::optional<older::EventsCalendarEventDTO>> KVQTLDataCache::calendarCreateEvent(
    older::EventsCalendarEventDTO event)
{
    co_await toMainThread();
    // The lambda gets its own copy of the event, because the original is still needed after the
    // wait as the base for savedQTLEvent.
    auto ask = askQTLChecked(this, m_services,
        [event](const KVDigitalTarnleyService &service) { return service.calendarCreateEvent(event); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed)
        co_return std::nullopt;
    co_return savedQTLEvent(std::move(event), reply.answer);
}

QCoro::Task<std::optional<older::EventsCalendarEventDTO>> KVQTLDataCache::calendarUpdateEvent(
    older::EventsCalendarEventDTO event)
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services,
        [event](const KVDigitalTarnleyService &service) { return service.calendarUpdateEvent(event); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed)
        co_return std::nullopt;
    co_return savedQTLEvent(std::move(event), reply.answer);
}

QCoro::Task<bool> KVQTLDataCache::calendarDeleteEvent(older::EventsCalendarEventDTO event)
{
    co_await toMainThread();
    // Only the id is needed for the request. As with creating and updating, the held calendar is
    // not changed on success.
    const std::uint64_t eventId = event.eventID;
    auto ask = askQTLChecked(this, m_services,
        [eventId](const KVDigitalTarnleyService &service) { return service.calendarDeleteEvent(eventId); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    co_return reply.check.passed;
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::libraryDocumentsLoadWithRefresh(KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::library)) {
        auto load = libraryDocumentsLoad();
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::libraryDocumentsLoad()
{
    co_await toMainThread();
    auto ask
        = askQTLChecked(this, m_services, [](const KVDigitalTarnleyService &service) { return service.library(); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    // Starts with the check's error and is overwritten by a later step that fails, so whichever
    // step stopped the load is the one reported.
    std::exception_ptr error = reply.check.error;
    std::optional<std::vector<LibraryDocumentDTO>> documents;
    if (reply.check.passed) {
        // An error page or a list that does not read keeps the documents held.
        if (readQTLJson(reply.answer, QTLJsonShape::array, error)) {
            error = failureOf([&] { documents = json::decode<std::vector<LibraryDocumentDTO>>(*reply.answer.data); });
        }
    }
    // Success is judged by the documents and not by the error: they are set only when the check,
    // the shape and the decoding all passed.
    if (!documents) {
        setError(QTLDataCacheKey::library, error);
        co_return KVDataCacheLoadResult::failedResult(error);
    }
    const QMutexLocker lock(&m_mutex);
    m_libraryDocuments = std::move(documents);
    markLoaded(QTLDataCacheKey::library, {});
    co_return KVDataCacheLoadResult::loadedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::libraryCategoriesLoad()
{
    co_await toMainThread();
    auto ask = askQTLChecked(
        this, m_services, [](const KVDigitalTarnleyService &service) { return service.libraryCategory(); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    std::exception_ptr error = reply.check.error;
    std::optional<std::vector<older::LibraryCategoryDTO>> categories;
    // The order matters: the body is parsed only after the check has passed, so the error of a
    // refused request is not replaced by a complaint about its body.
    if (reply.check.passed && readQTLJson(reply.answer, QTLJsonShape::array, error)) {
        error = failureOf([&] {
            categories = older::LibraryCategoryDTO::buildObjectsWithArray(
                older::JSONValue::fromJSON(*reply.answer.data).toArray());
        });
    }
    if (!categories) {
        setError(QTLDataCacheKey::library, error);
        co_return KVDataCacheLoadResult::failedResult(error);
    }
    const QMutexLocker lock(&m_mutex);
    m_libraryCategories = std::move(categories);
    // Documents and categories share the library bit, so they have one date and one error between
    // them, and either load renews that date for both.
    markLoaded(QTLDataCacheKey::library, {});
    co_return KVDataCacheLoadResult::loadedResult();
}

std::optional<std::vector<LibraryDocumentDTO>> KVQTLDataCache::libraryDocuments() const
{
    const QMutexLocker lock(&m_mutex);
    return m_libraryDocuments;
}

std::optional<std::vector<older::LibraryCategoryDTO>> KVQTLDataCache::libraryCategories() const
{
    const QMutexLocker lock(&m_mutex);
    return m_libraryCategories;
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListsForDate(
    std::optional<Instant> date, KVDataCacheRefreshPolicy policy)
{
    // The day goes along as the key, so that lists held for one day do not answer for another
    // while they are still young enough.
    if (loadIsDue(policy, QTLDataCacheKey::taskList, taskListDayKey(date))) {
        auto load = taskListsForDateLoad(date);
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListsForDateLoad(std::optional<Instant> date)
{
    co_await toMainThread();
    auto ask = askQTLChecked(
        this, m_services, [date](const KVDigitalTarnleyService &service) { return service.tasklistView(date); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed)
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, check.error};
    std::exception_ptr error;
    const auto document = readQTLJson(answer, QTLJsonShape::object, error);
    if (!document)
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, error};
    bool needsEmployees = false;
    {
        // The inner block frees the mutex before employeesLoad is awaited, which locks it again to
        // store its result.
        const QMutexLocker lock(&m_mutex);
        m_taskListLists = document->object();
        markLoaded(QTLDataCacheKey::taskList, taskListDayKey(date));
        // Emptiness stands for "not asked yet". An answer that leaves the vector empty therefore
        // leads to another request with the next load of the lists.
        needsEmployees = m_employees.empty();
    }
    if (!needsEmployees)
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
    // The employees are asked for once per purge; their load answers for the pair.
    auto employees = employeesLoad();
    // The lists are already stored and dated at this point. If the employees fail, the caller gets
    // a failure although taskListLists() returns the new lists.
    const KVDataCacheLoadResult result = co_await std::move(employees);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::employeesLoad()
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services, [](const KVDigitalTarnleyService &service) {
        TaskListEmployeeQuery query;
        query.perms.push_back(qtlAssignEmployeesPermission);
        query.active = true;
        query.asc = false;
        query.addSelf = true;
        return service.tasklistEmployee(std::move(query));
    });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed) {
        if (answer.error)
            alertTransportError(answer.error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, check.error};
    }
    // An empty body is a success that changes nothing: the employees already held stay.
    if (!hasBody(answer))
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
    std::exception_ptr notAList;
    // The shape is checked before the builder runs, so a body that is valid JSON but not an array
    // is reported as a failure and does not replace the employees held.
    if (!readQTLJson(answer, QTLJsonShape::array, notAList))
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, notAList};
    std::vector<older::TaskListEmployeeDTO> employees;
    if (auto failure
        = failureOf([&] { employees = older::TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(*answer.data); }))
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, std::move(failure)};
    const QMutexLocker lock(&m_mutex);
    m_employees = std::move(employees);
    co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
}

QCoro::Task<bool> KVQTLDataCache::taskList(std::uint64_t taskListId, KVDataCacheRefreshPolicy policy)
{
    // Read in a block of its own, so the mutex is free again when the check below locks it through
    // shouldPurgeExpiredCachedData.
    bool held = false;
    {
        const QMutexLocker lock(&m_mutex);
        held = m_taskListWithID.count(taskListId) > 0;
    }
    // A list not held is due even offline, where nothing is stale.
    if (dataCacheLoadIsDue(policy, [&] { return !held || shouldPurgeExpiredCachedData(QTLDataCacheKey::taskList); })) {
        auto load = taskListLoad(taskListId);
        const bool loaded = co_await std::move(load);
        co_return loaded;
    }
    // No request was made. Under ifExpired that means the list is held and not stale, hence true;
    // under any other policy it gives false, since nothing was loaded.
    co_return policy == KVDataCacheRefreshPolicy::ifExpired;
}

QCoro::Task<bool> KVQTLDataCache::taskListLoad(std::uint64_t taskListId)
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services,
        [taskListId](const KVDigitalTarnleyService &service) { return service.taskList(taskListId); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed) {
        if (answer.error)
            alertTransportError(answer.error);
        co_return false;
    }
    // True here means that the server answered, not that the list is held: with an empty body
    // nothing is stored, and a caller still has to look the id up in taskListWithID().
    if (!hasBody(answer))
        co_return true;
    std::exception_ptr error;
    const auto document = readQTLJson(answer, QTLJsonShape::any, error);
    if (!document)
        co_return false;
    const QMutexLocker lock(&m_mutex);
    // The list keeps the form it came in, array or object, and the helpers that edit it accept
    // both. The new copy replaces the held one whole, including comments and photos put on its
    // rows earlier, so the supplement is to be loaded after the list.
    m_taskListWithID[taskListId] = document->isArray() ? QJsonValue(document->array()) : QJsonValue(document->object());
    co_return true;
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListSupplement(
    std::uint64_t taskListId, KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::taskList)) {
        auto load = taskListSupplementLoad(taskListId);
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListSupplementLoad(std::uint64_t taskListId)
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services,
        [taskListId](const KVDigitalTarnleyService &service) { return service.taskListSupplement(taskListId); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed)
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, check.error};
    if (!hasBody(answer))
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
    // A body that is not a JSON object is a failure here, not an empty supplement.
    std::exception_ptr error;
    const auto document = readQTLJson(answer, QTLJsonShape::object, error);
    if (!document)
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, error};
    const QMutexLocker lock(&m_mutex);
    // The supplement is kept as it came, for supplement(), besides being spread over the rows.
    // Comments and photos that belong to no task row can be found only there.
    m_supplements[taskListId] = document->object();
    // Only a list already held gets the items. Loading the supplement before its list leaves the
    // rows without them until a supplement is loaded again.
    if (const auto held = m_taskListWithID.find(taskListId); held != m_taskListWithID.end())
        held->second = withQTLSupplementOnRows(held->second, document->object());
    // The key is read back and stored again, because a supplement renews the date but says nothing
    // about the day. With "today" held it stays "today"; an empty key would make the day's lists
    // look like another day's. If the area has no entry yet, it is created with an empty key.
    markLoaded(QTLDataCacheKey::taskList, m_areas[QTLDataCacheKey::taskList].key);
    co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::loaded, nullptr};
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListComments(
    std::uint64_t taskListId, KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::taskList)) {
        auto load = taskListCommentsLoad(taskListId);
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskListCommentsLoad(std::uint64_t taskListId)
{
    // The missing task id selects the list's own comments, both in the request and in the place
    // where commentsLoad stores them.
    return commentsLoad(taskListId, std::nullopt);
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskRowComments(
    std::uint64_t taskListId, std::uint64_t taskId, KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::taskList)) {
        auto load = taskRowCommentsLoad(taskListId, taskId);
        const KVDataCacheLoadResult result = co_await std::move(load);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::taskRowCommentsLoad(std::uint64_t taskListId, std::uint64_t taskId)
{
    return commentsLoad(taskListId, taskId);
}

// Serves both comment loads. The optional task id decides twice: which request is sent, and
// whether the array goes on the list itself or on the matching task row. It is captured by value,
// since the request outlives the call that made it.
QCoro::Task<KVDataCacheLoadResult> KVQTLDataCache::commentsLoad(
    std::uint64_t taskListId, std::optional<std::uint64_t> taskId)
{
    co_await toMainThread();
    auto ask = askQTLChecked(this, m_services, [taskListId, taskId](const KVDigitalTarnleyService &service) {
        return taskId ? service.taskRowComments(taskListId, *taskId) : service.tasklistComments(taskListId);
    });
    const CheckedRawAnswer reply = co_await std::move(ask);
    if (!reply.check.passed) {
        if (reply.answer.error)
            alertTransportError(reply.answer.error);
        co_return KVDataCacheLoadResult::failedResult(reply.check.error);
    }
    // An empty answer says nothing of the comments: those held stay.
    if (!hasBody(reply.answer))
        co_return KVDataCacheLoadResult::loadedResult();
    std::exception_ptr error;
    const auto document = readQTLJson(reply.answer, QTLJsonShape::array, error);
    if (!document)
        co_return KVDataCacheLoadResult::failedResult(error);
    const QMutexLocker lock(&m_mutex);
    // The array replaces the comments held in that place, so a comment deleted on the server
    // disappears here too. With an empty array the place stays, holding no comments.
    if (const auto held = m_taskListWithID.find(taskListId); held != m_taskListWithID.end())
        held->second = withQTLComments(held->second, document->array(), taskId);
    // The task lists' date: comments answered are as fresh as the lists, held or not.
    markLoaded(QTLDataCacheKey::taskList, m_areas[QTLDataCacheKey::taskList].key);
    co_return KVDataCacheLoadResult::loadedResult();
}

QCoro::Task<bool> KVQTLDataCache::taskListFollowUps(KVDataCacheRefreshPolicy policy)
{
    if (loadIsDue(policy, QTLDataCacheKey::followUps)) {
        auto load = taskListFollowUpsLoad();
        const bool loaded = co_await std::move(load);
        co_return loaded;
    }
    // Same rule as in taskList: when no load is due, only ifExpired counts the held follow-ups as
    // good and answers true.
    co_return policy == KVDataCacheRefreshPolicy::ifExpired;
}

QCoro::Task<bool> KVQTLDataCache::taskListFollowUpsLoad()
{
    co_await toMainThread();
    auto ask = askQTLChecked(
        this, m_services, [](const KVDigitalTarnleyService &service) { return service.tasklistFollowUps(); });
    const CheckedRawAnswer reply = co_await std::move(ask);
    const RawAnswer &answer = reply.answer;
    const DataCacheAnswerCheck &check = reply.check;
    if (!check.passed) {
        if (answer.error)
            alertTransportError(answer.error);
        co_return false;
    }
    // The area's date does not move on an empty body, so a follow-up list that was due stays due
    // and is asked for again next time.
    if (!hasBody(answer))
        co_return true;
    // A bad list keeps the follow-ups held so far.
    std::exception_ptr error;
    const auto document = readQTLJson(answer, QTLJsonShape::array, error);
    if (!document)
        co_return false;
    const QMutexLocker lock(&m_mutex);
    QJsonArray fresh = document->array();
    // The unsent follow-ups must be taken over before m_followUps is overwritten. Both happen
    // under one lock, so an entry added by mergeFollowUp from another thread cannot fall between
    // the two steps.
    if (m_followUps)
        keepQTLFollowUpsRaisedOnTheDevice(*m_followUps, fresh);
    m_followUps = std::move(fresh);
    markLoaded(QTLDataCacheKey::followUps, {});
    co_return true;
}

// Returns a copy, as the other getters do: the caller reads it without the mutex and does not see
// later loads. Nullopt means never loaded or purged, which differs from a loaded but empty object.
std::optional<QJsonObject> KVQTLDataCache::taskListLists() const
{
    const QMutexLocker lock(&m_mutex);
    return m_taskListLists;
}

// An empty vector does not tell whether the employees were never loaded or the server named none.
std::vector<older::TaskListEmployeeDTO> KVQTLDataCache::employees() const
{
    const QMutexLocker lock(&m_mutex);
    return m_employees;
}

std::map<std::uint64_t, QJsonValue> KVQTLDataCache::taskListWithID() const
{
    const QMutexLocker lock(&m_mutex);
    return m_taskListWithID;
}

std::optional<QJsonObject> KVQTLDataCache::supplement(std::uint64_t taskListId) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_supplements.find(taskListId);
    return found == m_supplements.end() ? std::nullopt : std::optional<QJsonObject>(found->second);
}

std::optional<QJsonArray> KVQTLDataCache::followUpsList() const
{
    const QMutexLocker lock(&m_mutex);
    return m_followUps;
}

// Adds or updates, matching all three ids: (5, 9, 0) merges into a held (5, 9, 0), while (5, 9,
// 41) would be appended beside it. Use mergeServerFollowUp to give an unsent entry its number. A
// list created here is not dated, so the follow-ups still count as never loaded.
void KVQTLDataCache::mergeFollowUp(const QJsonObject &followUp)
{
    const QTLFollowUpIds ids = qtlFollowUpIds(followUp);
    const QMutexLocker lock(&m_mutex);
    if (!m_followUps)
        m_followUps = QJsonArray();
    for (qsizetype i = 0; i < m_followUps->size(); ++i) {
        const QJsonObject held = m_followUps->at(i).toObject();
        if (qtlFollowUpIds(held) == ids) {
            m_followUps->replace(i, mergedQTLFollowUp(held, followUp));
            return;
        }
    }
    m_followUps->append(followUp);
}

// Only updates what is held and never appends; false means that no entry took the server's copy.
// The caller can then decide whether to add it.
bool KVQTLDataCache::mergeServerFollowUp(const QJsonObject &followUp)
{
    const QTLFollowUpIds ids = qtlFollowUpIds(followUp);
    const QMutexLocker lock(&m_mutex);
    if (!m_followUps)
        return false;
    for (qsizetype i = 0; i < m_followUps->size(); ++i) {
        const QJsonObject held = m_followUps->at(i).toObject();
        const QTLFollowUpIds heldIds = qtlFollowUpIds(held);
        // For the server's (5, 9, 41), a held (5, 9, 0) matches and takes over id 41, and a held
        // (5, 9, 41) is refreshed. A held (5, 9, 40) is another follow-up of the same row and is
        // left alone. The first match in list order wins.
        if (heldIds.sameRow(ids) && (heldIds.id == 0 || heldIds.id == ids.id)) {
            m_followUps->replace(i, mergedQTLFollowUp(held, followUp));
            return true;
        }
    }
    return false;
}

// False means that nothing was removed, either because no list is held or because no entry has the
// same three ids; in that case no notification goes out either.
bool KVQTLDataCache::removeFollowUpFromCache(const QJsonObject &followUp, bool withNotification)
{
    const QTLFollowUpIds ids = qtlFollowUpIds(followUp);
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_followUps)
            return false;
        const auto found = std::find_if(m_followUps->begin(), m_followUps->end(),
            [&ids](const QJsonValue &held) { return qtlFollowUpIds(held.toObject()) == ids; });
        if (found == m_followUps->end())
            return false;
        m_followUps->erase(found);
    }
    // Told outside the lock: an observer may read the list.
    if (withNotification && m_center) {
        // The ids come from the argument, which equals the erased entry in all three, so observers
        // can find the row although the entry is already gone. For an unsent follow-up
        // "followUpID" is 0.
        m_center->post(deleteFollowUpNotification, this,
            {{QStringLiteral("taskListsEntryId"), qint64(ids.taskListId)},
                {QStringLiteral("taskID"), qint64(ids.taskRowId)}, {QStringLiteral("followUpID"), qint64(ids.id)}});
    }
    return true;
}

// `cached` only finds the entry, by its three ids, and `fresh` then takes its place, for example
// (5, 9, 41) in the place of (5, 9, 0). The position in the list stays the same.
bool KVQTLDataCache::replaceFollowUp(const QJsonObject &cached, const QJsonObject &fresh)
{
    // An answer that named no follow-up must not blank the one the lists show.
    if (qtlFollowUpIds(fresh).id == 0)
        return false;
    const QTLFollowUpIds ids = qtlFollowUpIds(cached);
    const QMutexLocker lock(&m_mutex);
    if (!m_followUps)
        return false;
    for (qsizetype i = 0; i < m_followUps->size(); ++i) {
        if (qtlFollowUpIds(m_followUps->at(i).toObject()) == ids) {
            // The whole entry is exchanged, not merged: fields that only the held one had are
            // gone. mergeServerFollowUp is the one that keeps them.
            m_followUps->replace(i, fresh);
            return true;
        }
    }
    return false;
}

// Writes a follow-up's id and status into the "taskMeta" record of one task in a held list. False
// means that nothing changed, because the list is not held as an object or has neither a record
// nor a row for the task.
bool KVQTLDataCache::updateTaskMeta(
    std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus)
{
    // The lists are keyed by unsigned ids. Without this test -1 would convert to
    // 18446744073709551615 and be looked up as if it were a real list.
    if (taskListId < 0)
        return false;
    const QMutexLocker lock(&m_mutex);
    const auto found = m_taskListWithID.find(std::uint64_t(taskListId));
    // A list held as a bare array of rows has no place for "taskMeta", so it is refused here and
    // not converted as withQTLComments does.
    if (found == m_taskListWithID.end() || !found->second.isObject())
        return false;
    QJsonObject list = found->second.toObject();
    QJsonArray metas = list.value(QStringLiteral("taskMeta")).toArray();
    qsizetype index = -1;
    for (qsizetype i = 0; i < metas.size(); ++i) {
        // A record without an id reads as -1 and not as the default 0, so it is not taken for the
        // record of task 0.
        if (metas.at(i).toObject().value(QStringLiteral("id")).toInteger(-1) == taskId) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // A task row without a meta record has an empty one, as the list model reads it.
        const QJsonArray rows = list.value(QStringLiteral("rows")).toArray();
        // A record is created only for a task that the list really has; otherwise a wrong task id
        // would leave a stray record behind.
        const bool hasRow = std::any_of(rows.begin(), rows.end(), [taskId](const QJsonValue &row) {
            return row.toObject()
                       .value(QStringLiteral("taskRow"))
                       .toObject()
                       .value(QStringLiteral("taskId"))
                       .toInteger(-1)
                == taskId;
        });
        if (!hasRow)
            return false;
        // With one record for task 3 held and task 9 asked for, the array grows to two and index
        // becomes 1, so the code below handles a new record and a found one alike.
        metas.append(QJsonObject{{QStringLiteral("id"), qint64(taskId)}});
        index = metas.size() - 1;
    }
    QJsonObject meta = metas.at(index).toObject();
    // Only these two keys are set; the record's other fields stay. Note the spelling "followupId",
    // the same as in the supplement's photos.
    meta.insert(QStringLiteral("followupId"), qint64(followUpId));
    meta.insert(QStringLiteral("followupStatus"), followUpStatus);
    metas.replace(index, meta);
    list.insert(QStringLiteral("taskMeta"), metas);
    // The last of three write-backs: record into array, array into list, list into the map. Each
    // was edited as a copy, so the held list changes only here, in one step.
    found->second = list;
    return true;
}

} // namespace kv
