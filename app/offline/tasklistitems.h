#pragma once

#include "models/jsonvalue.h"
#include "models/todoitem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** A comment written on the device for a task list or one of its rows. */
struct TaskListComment {
    QString text;
    QDateTime createDate;
};

/**
 * A photo of a task row or a follow-up: taken on the device (no server id yet, the bytes to upload) or
 * already on the server. Shared between the screen that shows it and the write that uploads it, which
 * records on it the stored parts of a queued upload.
 */
struct TaskRowPhoto {
    enum State : unsigned { unchanged = 0, added = 1, removed = 2 };

    std::int64_t photoId = 0; ///< 0 while the photo is only on the device
    unsigned photoState = unchanged;
    std::uint64_t timestamp = 0; ///< milliseconds since 1970
    QByteArray localPhotoData;
    QString fileURL;
    /** The server's address of a photo it holds; empty for one only on the device. */
    QString URL;
    /** The ids of the stored parts of its queued upload; none while no upload waits. */
    std::optional<QStringList> localMultipartKeys;

    /**
     * What names the photo in the operation id of its upload: a new random id on every read while the
     * photo has no server id (each upload of a device photo is a write of its own), the last one given
     * afterwards.
     */
    [[nodiscard]] QString offlineOperationIdSuffix();

private:
    QString m_offlineSuffix;
};

/**
 * A follow-up raised from a task row: a piece of work with a subject, an assignee, a due date, a
 * status, comments and photos. Shared between the screens and the writes that send it, which set its
 * server id and its clean state from the answers.
 */
struct TaskListFollowUp {
    /** The status texts, by the index `status` holds. */
    [[nodiscard]] static const QStringList &statusValues();
    /** The index of a status given as its index or as its text; 0 (not complete) for anything else. */
    [[nodiscard]] static unsigned followUpStatusIndex(const older::JSONValue *status);

    /** Reads a follow-up object of the server ("id", "taskListId", "taskRowId", "status" as its index or text, ...). */
    [[nodiscard]] static TaskListFollowUp fromJSON(const older::JSONObject &object);

    /** The upload forms: what a creation, an update and a status change send. */
    enum class UploadMode { creation = 0, update = 1, status = 2 };
    [[nodiscard]] older::JSONObject JSONForUpload(UploadMode mode) const;

    /** Its task list, task row and server id, joined by commas ("12,34,0"). */
    [[nodiscard]] QString offlineOperationIdSuffix() const;

    /** When it was raised: its create date, or its user date for one the server lists without one. */
    [[nodiscard]] const std::optional<QDateTime> &raisedAt() const { return createDate ? createDate : userDate; }

    std::int64_t followUpID = 0; ///< 0 until the server has created it
    std::int64_t taskListID = 0;
    std::int64_t taskID = 0;
    std::int64_t createdBy = 0;
    unsigned status = 0;
    std::optional<QString> subject;
    std::optional<QString> templateName;
    std::int64_t assignedTo = 0;
    std::int64_t completeBy = 0;
    std::optional<QString> completedFirstName;
    std::optional<QString> completedLastName;
    /** The names the server stored for the creator and the assignee, shown when neither is assignable. */
    std::optional<QString> createdFirstName;
    std::optional<QString> createdLastName;
    std::optional<QString> assignedFirstName;
    std::optional<QString> assignedLastName;
    std::optional<QDateTime> dueDate;
    /** When it was raised: now for one raised on the device, the server's for one it lists. */
    std::optional<QDateTime> createDate;
    std::optional<QDateTime> userDate;
    std::optional<QDateTime> completeDate;
    std::vector<std::shared_ptr<TaskRowPhoto>> attachments;
    std::optional<std::vector<older::ToDoCommentDTO>> comments;
    /** Comments added on the device since the last save. */
    std::optional<std::vector<older::ToDoCommentDTO>> addedCommentList;
    unsigned dirtyState = 0; ///< 0 in step with the server; the screens set 2 when edited, 3 when deleted
};

} // namespace kv
