#pragma once

#include "datacache/datacacheareastate.h"
#include "datacache/kvdatacachetypes.h"
#include "dto/library/librarydocumentdto.h"
#include "foundation/instant.h"
#include "models/eventscalendarevent.h"
#include "models/tasklistentries.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kv {

class KVDataCacheCommon;
class NotificationCenter;

/**
 * The log-book data cache: the dashboard, the events calendar, the document library, the task lists of a
 * day with the employees they may be assigned to, single task lists with their supplement, and the
 * store's follow-ups. One instance, owned by the module data cache. Areas are named by bits of their own
 * mask; the dashboard ages after a second, the task lists after 30 seconds, the rest after 300, and the
 * lists of a day (and the events of a range) answer only the request they were loaded for. Nothing is stale while
 * the network is unreachable, so gated loads then answer from memory.
 */
class KVQTLDataCache final : public QObject {
    Q_OBJECT

public:
    KVQTLDataCache(KVWebServiceContext services, NotificationCenter *center, std::function<bool()> isReachable,
        const KVDataCacheCommon *common, QObject *parent = nullptr);
    ~KVQTLDataCache() override;

    [[nodiscard]] bool shouldPurgeExpiredCachedData(
        std::uint64_t mask, const std::optional<QString> &key = std::nullopt) const;
    void purgeCachedData(std::uint64_t mask);
    [[nodiscard]] std::optional<Instant> lastRefresh(std::uint64_t bit) const;

    /** The store's dashboard counts; stale after a second, and only loaded while the network is reachable. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> dashboardLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> dashboardLoad();
    [[nodiscard]] std::optional<QJsonObject> dashboardInfo() const;

    /** The events of a range (from a day, for a number of days); another range reloads. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> calendarViewLoadWithRefresh(
        int year, int month, int day, std::uint64_t duration, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> calendarViewLoad(
        int year, int month, int day, std::uint64_t duration);
    [[nodiscard]] std::optional<std::vector<older::EventsCalendarEventDTO>> eventsCalendarEvents() const;

    // The events calendar's writes change nothing held (the screens reload the range); each answers the
    // event as the server saved it, or none when the server did not take it. A rejected session is asked
    // again once; nothing is shown.

    /** The new event: the one given, with what the server's answer says (its id among it). */
    [[nodiscard]] QCoro::Task<std::optional<older::EventsCalendarEventDTO>> calendarCreateEvent(
        older::EventsCalendarEventDTO event);
    [[nodiscard]] QCoro::Task<std::optional<older::EventsCalendarEventDTO>> calendarUpdateEvent(
        older::EventsCalendarEventDTO event);
    [[nodiscard]] QCoro::Task<bool> calendarDeleteEvent(older::EventsCalendarEventDTO event);

    /** The store's documents; the library (documents and categories) ages after 300 seconds. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> libraryDocumentsLoadWithRefresh(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> libraryDocumentsLoad();
    /** The library's categories; they share the documents' date and error. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> libraryCategoriesLoad();
    [[nodiscard]] std::optional<std::vector<LibraryDocumentDTO>> libraryDocuments() const;
    [[nodiscard]] std::optional<std::vector<older::LibraryCategoryDTO>> libraryCategories() const;
    /** The error of the area's last load (dashboard, events calendar, library); none after a success. */
    [[nodiscard]] std::exception_ptr lastRefreshError(std::uint64_t bit) const;

    /** The task lists of a day (none: today, as the server sees it), and the employees once per purge. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListsForDate(
        std::optional<Instant> date, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListsForDateLoad(std::optional<Instant> date);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> employeesLoad();
    /** One task list, stored under its id; ifExpired loads when the area is stale or the list is not held. */
    [[nodiscard]] QCoro::Task<bool> taskList(std::uint64_t taskListId, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<bool> taskListLoad(std::uint64_t taskListId);
    /**
     * The supplement of a task list (attachment controls, follow-ups, comments, attachments), kept whole;
     * its comments and photos of task rows are put on the rows of the list held.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListSupplement(
        std::uint64_t taskListId, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListSupplementLoad(std::uint64_t taskListId);
    /**
     * The comments of a task list, put on the list held (nothing when none is held); they age with the task
     * lists. A failed transfer is shown; an answer that is no list keeps the comments held.
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListComments(
        std::uint64_t taskListId, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskListCommentsLoad(std::uint64_t taskListId);
    /** The same for one task row (by its task id) of the list held. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskRowComments(
        std::uint64_t taskListId, std::uint64_t taskId, KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> taskRowCommentsLoad(
        std::uint64_t taskListId, std::uint64_t taskId);
    /** The store's follow-ups. */
    [[nodiscard]] QCoro::Task<bool> taskListFollowUps(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<bool> taskListFollowUpsLoad();

    [[nodiscard]] std::optional<QJsonObject> taskListLists() const;
    [[nodiscard]] std::vector<older::TaskListEmployeeDTO> employees() const;
    /** The task lists held (their rows as the server sent them), by id. */
    [[nodiscard]] std::map<std::uint64_t, QJsonValue> taskListWithID() const;
    [[nodiscard]] std::optional<QJsonObject> supplement(std::uint64_t taskListId) const;
    [[nodiscard]] std::optional<QJsonArray> followUpsList() const;

    // What the follow-up writes keep in step (the offline layer adapts its follow-ups to these). A
    // follow-up is the server's JSON object; a task row's follow-up state is its meta record in the task
    // list's "taskMeta".

    /** Lists the follow-up, or merges it into the held one of the same task list, task row and id. */
    void mergeFollowUp(const QJsonObject &followUp);
    /**
     * The held follow-up of that task list and task row that is either not on the server yet or the
     * one with the new id takes the follow-up's fields; false when none is held.
     */
    bool mergeServerFollowUp(const QJsonObject &followUp);
    /**
     * Forgets the held follow-up with the ids of the one given (the user deleted it), so a list shown later
     * from what is held does not bring it back; false when none is held. With the notification,
     * "TaskListModelDeleteFollowUpNotification" tells its task list, task and id.
     */
    bool removeFollowUpFromCache(const QJsonObject &followUp, bool withNotification);
    /** Puts fresh in the place of the held follow-up with cached's ids; false when none is held. */
    bool replaceFollowUp(const QJsonObject &cached, const QJsonObject &fresh);
    /** Sets the task row's follow-up id and status; false when the list or the task row is not held. */
    bool updateTaskMeta(
        std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus);

private:
    /** Whether a load under `policy` goes out: always, or when asked if expired and the area is stale. */
    [[nodiscard]] bool loadIsDue(
        KVDataCacheRefreshPolicy policy, std::uint64_t mask, const std::optional<QString> &key = std::nullopt) const;
    using Area = DataCacheAreaState;
    [[nodiscard]] bool isReachable() const;
    [[nodiscard]] static std::optional<int> maximumAge(std::uint64_t bit);
    void markLoaded(std::uint64_t bit, const QString &key);
    /** Records the error of the area's last load; the result and date stay. */
    void setError(std::uint64_t bit, std::exception_ptr error);
    void alertTransportError(std::exception_ptr error) const;
    /** A comment load of the list, or of its task row with `taskId`: the answer put in place on the list held. */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> commentsLoad(
        std::uint64_t taskListId, std::optional<std::uint64_t> taskId);

    KVWebServiceContext m_services;
    NotificationCenter *m_center;
    std::function<bool()> m_isReachable;
    const KVDataCacheCommon *m_common;
    mutable QMutex m_mutex;
    std::map<std::uint64_t, Area> m_areas;
    std::optional<QJsonObject> m_dashboard;
    std::optional<std::vector<older::EventsCalendarEventDTO>> m_events;
    std::optional<std::vector<LibraryDocumentDTO>> m_libraryDocuments;
    std::optional<std::vector<older::LibraryCategoryDTO>> m_libraryCategories;
    std::optional<QJsonObject> m_taskListLists;
    std::vector<older::TaskListEmployeeDTO> m_employees;
    std::map<std::uint64_t, QJsonValue> m_taskListWithID;
    std::map<std::uint64_t, QJsonObject> m_supplements;
    std::optional<QJsonArray> m_followUps;
};

} // namespace kv
