#pragma once

#include "mobilecore/network/requestdescription.h"
#include "models/jsonvalue.h"
#include "offline/networkqueue.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

namespace older {
class TaskListControlDTO;
}

/** A comment written on the device for a task list or one of its rows. */
struct TaskListComment {
    QString text;
    QDateTime createDate;
};

/** A photo of a task row taken on the device, with the bytes to upload. */
struct TaskRowPhoto {
    std::int64_t photoId = 0;
    std::uint64_t timestamp = 0; ///< milliseconds since 1970
    QByteArray localPhotoData;
    QString fileURL;
};

/**
 * The task-list writes the offline queue can send, store and replay, under "/kv/rest/qtl/tasklist/".
 * The session headers are added by the offline plugin; multipart bodies are rebuilt from the stored parts
 * on replay.
 */
class TaskListTarget {
public:
    static constexpr const char *typeName = "TaskListTarget";

    enum class Case { update, addComments, addRowComments, addTaskRowPhoto, deleteTaskRowPhoto };

    /** PUT of the rows in `controls` (a JSON array of row objects). */
    [[nodiscard]] static TaskListTarget update(std::int64_t taskListId, older::JSONArray controls);
    [[nodiscard]] static TaskListTarget addComments(std::int64_t taskListId, std::vector<TaskListComment> comments);
    [[nodiscard]] static TaskListTarget addRowComments(
        std::int64_t taskListId, std::int64_t taskRowId, std::vector<TaskListComment> comments);
    [[nodiscard]] static TaskListTarget addTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, TaskRowPhoto photo);
    [[nodiscard]] static TaskListTarget deleteTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, std::int64_t photoId);

    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] std::int64_t taskListId() const { return m_taskListId; }
    /** The label the write is logged and stored under ("TLUpdateTaskRowControls", ...). */
    [[nodiscard]] QString metaAction() const;
    /** The task list the write changes, in decimal. */
    [[nodiscard]] QString assosiatedObjectId() const;
    /** The parts of a photo upload, each with a new id; empty for every other case. */
    [[nodiscard]] std::vector<NetworkMultipart> networkMultipart() const;

private:
    Case m_case = Case::update;
    std::int64_t m_taskListId = 0;
    std::int64_t m_taskRowId = 0;
    std::int64_t m_photoId = 0;
    older::JSONArray m_controls;
    std::vector<TaskListComment> m_comments;
    TaskRowPhoto m_photo;
};

/** The multipart request of stored parts: body and its content type. */
struct StoredMultipartBody {
    QByteArray contentType;
    QByteArray body;
};
[[nodiscard]] StoredMultipartBody multipartBodyOf(const std::vector<NetworkMultipart> &parts);

/** The operation label of a control type ("TemperatureControl" for 10); "UnknownControl" plus the number beyond 13. */
[[nodiscard]] QString operationLabel(unsigned controlType);

/**
 * The id a control write is stored under: label, value id, column, list, row, user, client and server on
 * eight lines, so a later failed write of the same control by the same user replaces the earlier one.
 */
[[nodiscard]] QString controlOperationId(const older::TaskListControlDTO &control, std::int64_t userId,
    std::int64_t clientId, const std::optional<QString> &baseURL);

/** The row object of a control write: "id", "controlValues" and, when given, "completionDate" in milliseconds. */
[[nodiscard]] older::JSONObject controlSynchronizableJSON(
    const older::TaskListControlDTO &control, std::int64_t taskId, const std::optional<QDateTime> &completionDate);

} // namespace kv
