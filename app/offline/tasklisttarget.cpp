/*
 * Turns a task-list write, or the read of a day, into the HTTP request that carries it, and
 * supplies the labels, ids and parts it is queued under. The static makers set a case and the
 * members that case needs; request(), sampleData() and metaAction() then switch on the case, so a
 * new one has to be added to all three. A photo upload is built from photoMultiparts() both when
 * it is sent and when its parts are stored. The free functions at the end build the id and the row
 * object of a control write.
 */
#include "offline/tasklisttarget.h"

#include "offline/prettyjson.h"

#include "foundation/clock.h"
#include "models/tasklistcontrol.h"
#include "services/multipartbody.h"

#include <QFileInfo>
#include <QUrl>

#include <array>

namespace kv {

namespace {

// Ends in a slash, so a list id or "view" is appended directly: list 7 gives
// "/kv/rest/qtl/tasklist/7".
const QString taskListRoot = QStringLiteral("/kv/rest/qtl/tasklist/");

// The body of the JSON writes is an array at its root, even for a single comment or row.
RequestDescription taskListJsonArray(HttpMethod method, QString path, const older::JSONArray &array)
{
    RequestDescription description;
    description.method = method;
    description.path = std::move(path);
    // Written as the platform's pretty printer lays it out; the server reads the same array either way.
    description.body = RequestBody::json(prettyPrintedJSON(older::JSONValue(array).toJSON()));
    description.headers
        = HttpHeaders{{QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")}};
    return description;
}

// The date goes out as milliseconds since 1970 in UTC, so the zone the QDateTime is held in does
// not change the number.
older::JSONObject commentObject(const TaskListComment &comment)
{
    return older::JSONObject{{QStringLiteral("text"), comment.text},
        {QStringLiteral("createDate"), std::int64_t(comment.createDate.toMSecsSinceEpoch())}};
}

} // namespace

TaskListTarget TaskListTarget::loadForDate(std::optional<QDateTime> date)
{
    TaskListTarget target;
    target.m_case = Case::loadForDate;
    target.m_date = std::move(date);
    return target;
}

TaskListTarget TaskListTarget::update(std::int64_t taskListId, older::JSONArray controls)
{
    TaskListTarget target;
    target.m_case = Case::update;
    target.m_taskListId = taskListId;
    target.m_controls = std::move(controls);
    return target;
}

TaskListTarget TaskListTarget::addComments(std::int64_t taskListId, std::vector<TaskListComment> comments)
{
    TaskListTarget target;
    target.m_case = Case::addComments;
    target.m_taskListId = taskListId;
    target.m_comments = std::move(comments);
    return target;
}

TaskListTarget TaskListTarget::addRowComments(
    std::int64_t taskListId, std::int64_t taskRowId, std::vector<TaskListComment> comments)
{
    // Borrows the list and comments from addComments(), so the case has to be overwritten
    // afterwards; otherwise the comments would be posted to the list instead of the row.
    TaskListTarget target = addComments(taskListId, std::move(comments));
    target.m_case = Case::addRowComments;
    target.m_taskRowId = taskRowId;
    return target;
}

TaskListTarget TaskListTarget::addTaskRowPhoto(
    std::int64_t taskListId, std::int64_t taskRowId, std::shared_ptr<TaskRowPhoto> photo)
{
    TaskListTarget target;
    target.m_case = Case::addTaskRowPhoto;
    target.m_taskListId = taskListId;
    target.m_taskRowId = taskRowId;
    // A null photo becomes an empty one, because request() and networkMultipart() dereference
    // m_photo without checking it. A given photo is shared with the caller, not copied.
    target.m_photo = photo ? std::move(photo) : std::make_shared<TaskRowPhoto>();
    return target;
}

TaskListTarget TaskListTarget::deleteTaskRowPhoto(std::int64_t taskListId, std::int64_t taskRowId, std::int64_t photoId)
{
    TaskListTarget target;
    target.m_case = Case::deleteTaskRowPhoto;
    target.m_taskListId = taskListId;
    target.m_taskRowId = taskRowId;
    target.m_photoId = photoId;
    return target;
}

RequestDescription TaskListTarget::request(const HttpHeaders & /*basicHeaders*/) const
{
    const QString list = taskListRoot + QString::number(m_taskListId);
    switch (m_case) {
    case Case::loadForDate: {
        RequestDescription description;
        description.method = HttpMethod::get;
        description.path = taskListRoot + QStringLiteral("view");
        description.headers = HttpHeaders{};
        // Without a date the query stays empty and the path alone is requested.
        if (m_date) {
            // Whole milliseconds, the fraction dropped.
            description.query.append({QStringLiteral("date"), QString::number(m_date->toMSecsSinceEpoch())});
        }
        return description;
    }
    case Case::update:
        return taskListJsonArray(HttpMethod::put, list + QStringLiteral("/task"), m_controls);
    case Case::addComments: {
        older::JSONArray array;
        for (const auto &comment : m_comments)
            array.emplace_back(commentObject(comment));
        return taskListJsonArray(HttpMethod::post, list + QStringLiteral("/comments"), array);
    }
    case Case::addRowComments: {
        older::JSONArray array;
        for (const auto &comment : m_comments) {
            older::JSONObject object = commentObject(comment);
            // The endpoint for row comments names no row in its path, so each comment object
            // carries the row's id as "taskId".
            object.insert(QStringLiteral("taskId"), m_taskRowId);
            array.emplace_back(std::move(object));
        }
        return taskListJsonArray(HttpMethod::post, list + QStringLiteral("/task/comments"), array);
    }
    case Case::addTaskRowPhoto: {
        // Goes through photoMultiparts() rather than networkMultipart(), so building a request
        // leaves the keys recorded in the photo as they are. A photo without bytes yields a form
        // with no parts.
        const StoredMultipartBody multipart = multipartBodyOf(photoMultiparts(*m_photo));
        RequestDescription description;
        description.method = HttpMethod::post;
        description.path = list + QStringLiteral("/task/%1/attachment").arg(m_taskRowId);
        description.body = RequestBody::raw(multipart.body);
        // Has to come from the same build as the body, since a multipart content type names the
        // boundary that separates the parts in that body.
        description.headers = HttpHeaders{{QStringLiteral("Content-Type"), QString::fromLatin1(multipart.contentType)}};
        return description;
    }
    case Case::deleteTaskRowPhoto: {
        RequestDescription description;
        description.method = HttpMethod::delete_;
        // For list 7, row 12 and photo 3 the path is
        // "/kv/rest/qtl/tasklist/7/task/12/attachment/3".
        description.path = list + QStringLiteral("/task/%1/attachment/%2").arg(m_taskRowId).arg(m_photoId);
        description.headers = HttpHeaders{};
        return description;
    }
    }
    // The switch has no default, which lets the compiler warn about a case left out; this return
    // is for a value outside the enum.
    return {};
}

QByteArray TaskListTarget::sampleData(const HttpHeaders & /*basicHeaders*/) const
{
    switch (m_case) {
    case Case::loadForDate:
        // The date is the current time in milliseconds written as text, not as a JSON number.
        return older::JSONValue(older::JSONObject{{QStringLiteral("date"), QString::number(clockMSecsSinceEpoch())}})
            .toJSON();
    case Case::update: {
        // Matches the shape controlSynchronizableJSON() gives a row: an id and an array of control
        // values, here a ticked boolean with id 1.
        const older::JSONObject value{{QStringLiteral("id"), 1}, {QStringLiteral("value"), true}};
        const older::JSONObject row{{QStringLiteral("id"), 1},
            {QStringLiteral("controlValues"),
                older::JSONArray{older::JSONValue(older::JSONObject{{QStringLiteral("booleanValue"), value}})}}};
        return older::JSONValue(older::JSONArray{older::JSONValue(row)}).toJSON();
    }
    case Case::addComments:
    case Case::addRowComments:
    case Case::addTaskRowPhoto:
    case Case::deleteTaskRowPhoto:
        return {};
    }
    return {};
}

QString TaskListTarget::metaAction() const
{
    switch (m_case) {
    case Case::loadForDate:
        // The read changes nothing on the server, so it has no label.
        return {};
    case Case::update:
        return QStringLiteral("TLUpdateTaskRowControls");
    case Case::addComments:
        return QStringLiteral("TLAddComments");
    case Case::addRowComments:
        return QStringLiteral("TLAddTaskRowComments");
    case Case::addTaskRowPhoto:
        return QStringLiteral("TLAddTaskRowPhoto");
    case Case::deleteTaskRowPhoto:
        return QStringLiteral("TLDeleteTaskRowPhoto");
    }
    return {};
}

QString TaskListTarget::assosiatedObjectId() const
{
    return m_case == Case::loadForDate ? QString() : QString::number(m_taskListId);
}

std::vector<NetworkMultipart> TaskListTarget::networkMultipart() const
{
    // The case is tested before m_photo is touched, since addTaskRowPhoto() is the one maker that
    // sets it.
    if (m_case != Case::addTaskRowPhoto)
        return {};
    // The ids come from this very call. A second call records its own keys over the earlier ones,
    // so the parts that get stored should be those of the latest call.
    std::vector<NetworkMultipart> parts = photoMultiparts(*m_photo);
    if (!parts.empty()) {
        QStringList keys;
        for (const auto &part : parts)
            keys << part.id;
        // Changes the photo although the method is const: the target holds a shared pointer, so
        // every holder of the photo sees the new keys.
        m_photo->localMultipartKeys = keys;
    }
    return parts;
}

std::vector<NetworkMultipart> photoMultiparts(const TaskRowPhoto &photo)
{
    if (photo.localPhotoData.isEmpty())
        return {};
    // The file's name: the last component of its address, a plain path or a file URL.
    const QUrl url(photo.fileURL);
    const QString fileName = QFileInfo(url.isLocalFile() ? url.toLocalFile() : photo.fileURL).fileName();
    return {NetworkMultipart::make(
                QByteArray::number(photo.timestamp), QStringLiteral("timestamp"), std::nullopt, std::nullopt),
        NetworkMultipart::make(photo.localPhotoData, QStringLiteral("file"), fileName, QStringLiteral("image/jpeg"))};
}

// Part ids are left out of the form, so parts stored earlier and parts made anew with the same
// content produce the same fields. A missing file name or type is passed on as an empty string.
StoredMultipartBody multipartBodyOf(const std::vector<NetworkMultipart> &parts)
{
    std::vector<MultipartPart> form;
    for (const NetworkMultipart &part : parts) {
        form.push_back({part.name.toUtf8(), part.data, part.fileName.value_or(QString()),
            part.mimeType.value_or(QString()).toUtf8()});
    }
    MultipartBody body = multipartFormBody(form);
    return {std::move(body.contentType), std::move(body.body)};
}

QString operationLabel(unsigned controlType)
{
    // The position in the array is the control type's number, so entries must not be reordered.
    // Type 0 gives "TLUpdateAttachmentControl", 13 gives "PhControl" and 14 falls through to
    // "UnknownControl14".
    static constexpr std::array<const char *, 14> labels{"TLUpdateAttachmentControl", "CalculatedControl",
        "CheckboxControl", "DateControl", "EmployeeControl", "LabelControl", "NAControl", "NumberControl",
        "SelectControl", "SignatureControl", "TemperatureControl", "TextControl", "TimeControl", "PhControl"};
    if (controlType < labels.size())
        return QString::fromLatin1(labels[controlType]);
    return QStringLiteral("UnknownControl%1").arg(controlType);
}

QString controlOperationId(const older::TaskListControlDTO &control, std::int64_t userId, std::int64_t clientId,
    const std::optional<QString> &baseURL)
{
    // The line break and four spaces are part of the id. Ids are matched as whole text, so a
    // change to the spacing, the order or a label would stop new ids from matching those already
    // stored.
    const QString separator = QStringLiteral(":\n    ");
    // The server is written as Optional("...") around the address, or as nil when there is none;
    // this wording belongs to the id as well.
    const QString server = baseURL ? QStringLiteral("Optional(\"%1\")").arg(*baseURL) : QStringLiteral("nil");
    // Each arg() applies to its own literal before the pieces are joined, so a percent sign in the
    // value id is not taken for a placeholder.
    return operationLabel(control.controlType) + separator + QStringLiteral("ValueId=")
        + control.offlineOperationIdSuffix() + separator + QStringLiteral("ColumnNumber=(%1)").arg(control.columnNumber)
        + separator + QStringLiteral("ListId=%1").arg(control.taskListId) + separator
        + QStringLiteral("TaskId=%1").arg(control.taskRowId) + separator + QStringLiteral("UserId=%1").arg(userId)
        + separator + QStringLiteral("ClientId=%1").arg(clientId) + separator + server;
}

older::JSONObject controlSynchronizableJSON(
    const older::TaskListControlDTO &control, std::int64_t taskId, const std::optional<QDateTime> &completionDate)
{
    // The row id is the caller's taskId, not the control's own taskRowId. The result is one row,
    // to be put in an array before it goes to TaskListTarget::update().
    older::JSONObject row{{QStringLiteral("id"), taskId},
        {QStringLiteral("controlValues"), older::JSONArray{older::JSONValue(control.JSONDictionary())}}};
    if (completionDate) {
        // Whole milliseconds; a time before 1970 keeps its sign rather than wrapping around.
        const qint64 millis = completionDate->toMSecsSinceEpoch();
        // Non-negative times are stored as unsigned. One millisecond before 1970 stays -1, where
        // an unsigned cast would give 18446744073709551615.
        if (millis >= 0)
            row.insert(QStringLiteral("completionDate"), std::uint64_t(millis));
        else
            row.insert(QStringLiteral("completionDate"), std::int64_t(millis));
    }
    return row;
}

} // namespace kv
