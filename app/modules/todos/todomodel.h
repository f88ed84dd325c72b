#pragma once

#include "datacache/kvdatacachetypes.h"
#include "foundation/instant.h"
#include "models/tasklistentries.h"
#include "models/todoitem.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;

namespace todos {

class ToDoModelEnvironment;

/** What a refresh of the to-do lists did: 0 nothing, 1 both lists loaded, 2 failed (the old lists kept). */
struct ToDoLoad {
    KVDataCacheLoadResponse result = KVDataCacheLoadResponse::unchanged;
    std::exception_ptr error;
};

/** What the detail load found: the to-do as now held, and whether it came from the server. */
struct ToDoDetailLoad {
    /** False when the device was offline: what is shown is the copy held from the last list load. */
    bool fresh = false;
};

/**
 * The data side of the to-do module: the user's to-dos and those the user created (loaded through the
 * module data cache), the employees a to-do may be assigned to, and the to-do writes of the log-book
 * service. It keeps its own copy of the two lists from the last load and patches it after a write, so a
 * status change shows at once without a reload. Failed writes throw the server's failure; the caller
 * shows it.
 */
class ToDoModel : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        QPointer<KVDataCache> cache;
        /** What the log-book service is made from. */
        KVWebServiceContext services;
        std::shared_ptr<ToDoModelEnvironment> environment; ///< never null
    };

    explicit ToDoModel(Dependencies deps, QObject *parent = nullptr);
    ~ToDoModel() override;

    /** Lists first, then (unless they failed) the assignable employees with the same policy. */
    [[nodiscard]] QCoro::Task<ToDoLoad> loadToDoData(KVDataCacheRefreshPolicy policy);
    [[nodiscard]] QCoro::Task<bool> loadAssignable(KVDataCacheRefreshPolicy policy);
    /** The full to-do (comments, alert, recurrence, photos) into the held copy. */
    [[nodiscard]] QCoro::Task<ToDoDetailLoad> loadDetailsForToDo(std::int64_t toDoId);

    /** Creates the to-do; answers the server's new id. */
    [[nodiscard]] QCoro::Task<std::int64_t> createToDo(older::ToDoItemDTO toDo);
    /** Sends the changed to-do, then reloads the lists and takes the answer into the held copy. */
    [[nodiscard]] QCoro::Task<void> updateToDo(older::ToDoItemDTO toDo);
    /** Sends the to-do's status; the held copy takes it (and a completion date only when complete). */
    [[nodiscard]] QCoro::Task<void> updateToDoStatus(older::ToDoItemDTO toDo);
    [[nodiscard]] QCoro::Task<void> deleteToDo(older::ToDoItemDTO toDo, bool allOccurrences);
    /** Adds the comment; the held copy gets it appended. */
    [[nodiscard]] QCoro::Task<void> addComment(older::ToDoCommentDTO comment, older::ToDoItemDTO toDo);
    /** Uploads one photo; answers the new photo id, 0 on failure. */
    [[nodiscard]] QCoro::Task<std::int64_t> addPhoto(older::TarnleyPhotoDTO photo, older::ToDoItemDTO toDo);
    /** Deletes photos one after another, stopping at the first failure; true when all were deleted. */
    [[nodiscard]] QCoro::Task<bool> deletePhotos(std::vector<std::int64_t> photoIds, older::ToDoItemDTO toDo);
    /** The download address of a photo held on the server; none when it has none or the ask failed. */
    [[nodiscard]] QCoro::Task<std::optional<QString>> photoAddress(
        older::TarnleyPhotoDTO photo, older::ToDoItemDTO toDo);

    [[nodiscard]] const std::vector<older::ToDoItemDTO> &myToDos() const { return m_myToDos; }
    [[nodiscard]] const std::vector<older::ToDoItemDTO> &otherToDos() const { return m_otherToDos; }
    /** Sorted by full name, the data cache's order kept for equal names. */
    [[nodiscard]] const std::vector<older::TaskListEmployeeDTO> &assignables() const { return m_assignables; }
    [[nodiscard]] std::optional<older::TaskListEmployeeDTO> assignableWithID(std::int64_t employeeId) const;
    /** The held to-do with that id, from the user's own list first. */
    [[nodiscard]] std::optional<older::ToDoItemDTO> findCachedToDoItemWithID(std::int64_t toDoId) const;

    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    /** Never loaded, or loaded more than 300 seconds ago. */
    [[nodiscard]] bool isDataStale() const;
    [[nodiscard]] bool isCurrentUserTheCreatorOf(const older::ToDoItemDTO &toDo) const;
    /** The full name of the store contact with that id; empty when the directory does not hold one. */
    [[nodiscard]] QString contactFullName(std::int64_t contactId) const;
    [[nodiscard]] std::int64_t userId() const;

Q_SIGNALS:
    /** The held lists changed (a load, or a write patched them). */
    void toDosChanged();

private:
    void takeListsFromCache();
    /** Applies `patch` to every held copy with the id. */
    template <class Patch> void patchHeld(std::int64_t toDoId, Patch patch);

    Dependencies m_deps;
    std::vector<older::ToDoItemDTO> m_myToDos;
    std::vector<older::ToDoItemDTO> m_otherToDos;
    std::vector<older::TaskListEmployeeDTO> m_assignables;
};

} // namespace todos
} // namespace kv
