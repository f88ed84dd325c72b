#pragma once

#include "foundation/instant.h"
#include "models/eventscalendarevent.h"
#include "models/tarnleyphoto.h"
#include "models/todoitem.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** The optional query of the task-list employee list; each term is sent only when given. */
struct TaskListEmployeeQuery {
    std::vector<std::int64_t> perms;
    std::optional<bool> active;
    std::optional<bool> asc;
    std::optional<bool> addSelf;
};

/**
 * The REST client of the log-book modules other than the store log: to-dos, the events calendar, the
 * dashboard, the document library, task lists and follow-ups. Made per call; every call answers the raw
 * answer (body, response, error) and the caller judges the status. Two roads: the session's older
 * headers with "Version" 1 (to-dos and task lists; error 19 and nothing sent without a token), and the
 * JSON API headers without a version (calendar, dashboard, library and the task-list supplement; sent
 * even without a token).
 */
class KVDigitalTarnleyService : public KVWebService {
public:
    explicit KVDigitalTarnleyService(KVWebServiceContext context);

    // ---- to-dos (base "/kv/rest/qtl/new")
    /** GET "/todo", with "?creator=true" when asked. */
    [[nodiscard]] QCoro::Task<RawAnswer> toDoCreator(bool creator) const;
    /** GET "/todo/assignable". */
    [[nodiscard]] QCoro::Task<RawAnswer> assignableToDo() const;
    /** GET "/todo/<id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> toDoID(std::uint64_t toDoId) const;
    /** DELETE "/todo/<id>", with "?recurring=true" when asked. */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteToDo(std::uint64_t toDoId, bool recurring) const;
    /** PUT {"status": n} to "/todo/<id>/status". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateToDoStatus(const older::ToDoItemDTO &toDo) const;
    /** POST the to-do's JSON to "/todo/". */
    [[nodiscard]] QCoro::Task<RawAnswer> createToDo(older::ToDoItemDTO toDo) const;
    /** PUT the to-do's JSON to "/todo/<id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateToDo(older::ToDoItemDTO toDo) const;
    /** PUT the comment's JSON to "/todo/<id>/comment". */
    [[nodiscard]] QCoro::Task<RawAnswer> addComment(
        const older::ToDoCommentDTO &comment, const older::ToDoItemDTO &toDo) const;
    /** GET "/todo/<id>/attachment?key=<key>": a JSON array whose first element is the download address. */
    [[nodiscard]] QCoro::Task<RawAnswer> getToDoPhotoURL(
        const older::ToDoItemDTO &toDo, const older::TarnleyPhotoDTO &photo) const;
    /** DELETE "/todo/<id>/attachment/<photo id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteToDoPhoto(const older::ToDoItemDTO &toDo, std::uint64_t photoId) const;
    /**
     * POST the photo's local file as a multipart form ("timestamp" and "file") to "/todo/<id>/attachment",
     * streamed from a temporary upload file that is removed once the answer is in. A photo whose file cannot
     * be read (or copied for upload) ends with KVErr 13, sending nothing.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> addToDoPhoto(older::ToDoItemDTO toDo, older::TarnleyPhotoDTO photo) const;

    // ---- events calendar, dashboard and library (API headers)
    /** GET "/kv/rest/qtl/dashboard". */
    [[nodiscard]] QCoro::Task<RawAnswer> dashboard() const;
    /** GET "/calendar/view/<year>/<month>". */
    [[nodiscard]] QCoro::Task<RawAnswer> calendarView(int year, int month) const;
    /** GET "/calendar/view/<year>/<month>/<day>?duration=<days>". */
    [[nodiscard]] QCoro::Task<RawAnswer> calendarView(int year, int month, int day, std::uint64_t duration) const;
    /** POST the event's dictionary to "/calendar". */
    [[nodiscard]] QCoro::Task<RawAnswer> calendarCreateEvent(const older::EventsCalendarEventDTO &event) const;
    /** PUT the event's dictionary to "/calendar/<event id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> calendarUpdateEvent(const older::EventsCalendarEventDTO &event) const;
    /** DELETE "/calendar/<event id>". */
    [[nodiscard]] QCoro::Task<RawAnswer> calendarDeleteEvent(std::uint64_t eventId) const;
    /** GET "/library". */
    [[nodiscard]] QCoro::Task<RawAnswer> library() const;
    /** GET "/library/category". */
    [[nodiscard]] QCoro::Task<RawAnswer> libraryCategory() const;
    /** GET "/library/<id>/view?key=<key>"; the key arrives encoded for a query. */
    [[nodiscard]] QCoro::Task<RawAnswer> libraryDocument(std::uint64_t documentId, const QString &key) const;

    // ---- task lists and follow-ups (base "/kv/rest/qtl")
    /** GET "/tasklist/view", then "/?date=<ms>" when a date is given. */
    [[nodiscard]] QCoro::Task<RawAnswer> tasklistView(std::optional<Instant> date) const;
    /** GET "/tasklist/<id>?meta=false". */
    [[nodiscard]] QCoro::Task<RawAnswer> taskList(std::uint64_t listId) const;
    /** GET "/tasklist/<id>/comment". */
    [[nodiscard]] QCoro::Task<RawAnswer> tasklistComments(std::uint64_t listId) const;
    /** GET "/tasklist/<list>/task/<row>/comment". */
    [[nodiscard]] QCoro::Task<RawAnswer> taskRowComments(std::uint64_t listId, std::uint64_t rowId) const;
    /** GET "/tasklist/employee" with the query's terms in order ("perms" each, "active", "asc", "addSelf"). */
    [[nodiscard]] QCoro::Task<RawAnswer> tasklistEmployee(TaskListEmployeeQuery query) const;
    /** GET "/tasklist/<id>/attachment?key=<key>"; the key arrives encoded for a query. */
    [[nodiscard]] QCoro::Task<RawAnswer> taskListAttachment(std::uint64_t listId, const QString &key) const;
    /** GET "/tasklist/<id>/supplement" on the API headers. */
    [[nodiscard]] QCoro::Task<RawAnswer> taskListSupplement(std::uint64_t listId) const;
    /** GET "/tasklist/followup/view?supplement=true". */
    [[nodiscard]] QCoro::Task<RawAnswer> tasklistFollowUps() const;
    /** GET "/tasklist/followup/<id>/attachment?key=<key>"; the key arrives encoded for a query. */
    [[nodiscard]] QCoro::Task<RawAnswer> tasklistFollowUpAttachment(std::uint64_t followUpId, const QString &key) const;

    /**
     * The to-do photo body: "--<boundary>", the "timestamp" field in decimal, the "file" part (the file's
     * name, "image/jpeg", its bytes), the closing boundary. The boundary is "Kelvaro-<UUID>" when empty.
     */
    [[nodiscard]] static QByteArray toDoPhotoBody(
        const QByteArray &photo, const QString &fileName, std::uint64_t timestamp, QByteArray boundary);

private:
    /** Road A: the session's older headers, then "Version" 1, then the call's own. */
    [[nodiscard]] QCoro::Task<RawAnswer> sendVersioned(Call call) const;
    /** Road B: JSON content and accept headers with the session's API headers over them. */
    [[nodiscard]] QCoro::Task<RawAnswer> sendOnApiHeaders(Call call) const;
    [[nodiscard]] QCoro::Task<RawAnswer> sendToDoPhoto(older::ToDoItemDTO toDo, older::TarnleyPhotoDTO photo) const;
};

} // namespace kv
