#pragma once

#include "mobilecore/network/requestdescription.h"
#include "models/jsonvalue.h"
#include "offline/networkqueue.h"
#include "offline/tasklistitems.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

namespace older {
class TaskListControlDTO;
}

/**
 * The task-list writes the offline queue can send, store and replay, under "/kv/rest/qtl/tasklist/",
 * and the read of the task lists of a day. The session headers are added by the offline plugin;
 * multipart bodies are rebuilt from the stored parts on replay. A copy shares the photo it carries.
 */
class TaskListTarget {
public:
    static constexpr const char *typeName = "TaskListTarget";

    enum class Case { loadForDate, update, addComments, addRowComments, addTaskRowPhoto, deleteTaskRowPhoto };

    /** GET of the task lists of a day; the date goes in the query in milliseconds, none: no query. */
    [[nodiscard]] static TaskListTarget loadForDate(std::optional<QDateTime> date);

    /** PUT of the rows in `controls` (a JSON array of row objects). */
    [[nodiscard]] static TaskListTarget update(std::int64_t taskListId, older::JSONArray controls);
    [[nodiscard]] static TaskListTarget addComments(std::int64_t taskListId, std::vector<TaskListComment> comments);
    [[nodiscard]] static TaskListTarget addRowComments(
        std::int64_t taskListId, std::int64_t taskRowId, std::vector<TaskListComment> comments);
    /** The photo's "timestamp" and JPEG "file" parts; no parts when it has no local bytes. */
    [[nodiscard]] static TaskListTarget addTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, std::shared_ptr<TaskRowPhoto> photo);
    [[nodiscard]] static TaskListTarget deleteTaskRowPhoto(
        std::int64_t taskListId, std::int64_t taskRowId, std::int64_t photoId);

    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;
    /** The canned answer of a stubbed request: the day's "date" now, one checked row, or nothing. */
    [[nodiscard]] QByteArray sampleData(const HttpHeaders &basicHeaders) const;

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] std::int64_t taskListId() const { return m_taskListId; }
    /** The label the write is logged and stored under ("TLUpdateTaskRowControls", ...). */
    [[nodiscard]] QString metaAction() const;
    /** The task list the write changes, in decimal; "" for the read. */
    [[nodiscard]] QString assosiatedObjectId() const;
    /**
     * The parts a photo upload is stored with, each with a new id, which the photo records as its
     * `localMultipartKeys` (so an upload of a photo deleted before it reached the server can be withdrawn);
     * empty, and the photo untouched, for every other case and a photo without bytes.
     */
    [[nodiscard]] std::vector<NetworkMultipart> networkMultipart() const;

private:
    Case m_case = Case::update;
    std::int64_t m_taskListId = 0;
    std::int64_t m_taskRowId = 0;
    std::int64_t m_photoId = 0;
    older::JSONArray m_controls;
    std::vector<TaskListComment> m_comments;
    std::shared_ptr<TaskRowPhoto> m_photo;
    std::optional<QDateTime> m_date;
};

/** The two parts of a photo upload: "timestamp" (decimal text) and "file" (JPEG, its file's name); none without bytes. */
[[nodiscard]] std::vector<NetworkMultipart> photoMultiparts(const TaskRowPhoto &photo);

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
