#include "services/kvdigitaltarnleyservice.h"

#include "mobilecore/async/threadhop.h"
#include "mobilecore/network/kverr.h"
#include "services/multipartbody.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <QUuid>

namespace kv {

namespace {

const QString toDoBasePath = QStringLiteral("/kv/rest/qtl/new");
const QString logBookBasePath = QStringLiteral("/kv/rest/qtl");

HttpHeaders logBookJsonContent()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
}

HttpHeaders logBookJsonExchange()
{
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("Accept"), QStringLiteral("application/json")}};
}

QString toDoPath(std::int64_t toDoId)
{
    return toDoBasePath + QStringLiteral("/todo/") + QString::number(static_cast<std::uint64_t>(toDoId));
}

QString logBookBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The photo's local file: a file address or a plain path.
QString logBookLocalFile(const QString &fileURL)
{
    const QUrl url(fileURL);
    return url.isLocalFile() ? url.toLocalFile() : fileURL;
}

// The temporary upload file of a photo: the form's head, the photo copied through a buffer, the tail.
struct ToDoPhotoUpload {
    QString path;
    qint64 size = 0;
};

std::optional<ToDoPhotoUpload> writeToDoPhotoUpload(
    const QString &photoPath, const QByteArray &head, const QByteArray &tail)
{
    QFile photo(photoPath);
    if (!photo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDir temporary(QDir::tempPath());
    if (!temporary.mkpath(QStringLiteral("Upload")))
        return std::nullopt;
    const QString path
        = temporary.filePath(QStringLiteral("Upload/") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    QFile upload(path);
    if (!upload.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    bool written = upload.write(head) == head.size();
    constexpr qint64 chunk = 2'500'000;
    QByteArray buffer(chunk, Qt::Uninitialized);
    while (written) {
        const qint64 read = photo.read(buffer.data(), chunk);
        if (read < 0) {
            written = false;
            break;
        }
        if (read == 0)
            break;
        written = upload.write(buffer.constData(), read) == read;
    }
    written = written && upload.write(tail) == tail.size() && upload.flush();
    const qint64 size = upload.size();
    upload.close();
    if (!written) {
        QFile::remove(path);
        return std::nullopt;
    }
    return ToDoPhotoUpload{path, size};
}

RawAnswer logBookFailure(std::exception_ptr error)
{
    RawAnswer answer;
    answer.error = std::move(error);
    return answer;
}

} // namespace

KVDigitalTarnleyService::KVDigitalTarnleyService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::sendVersioned(Call call) const
{
    HttpHeaders headers{{QStringLiteral("Version"), QStringLiteral("1")}};
    for (auto it = call.headers.cbegin(); it != call.headers.cend(); ++it)
        setHeaderField(headers, it.key(), it.value());
    call.headers = std::move(headers);
    return send(std::move(call));
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::sendOnApiHeaders(Call call) const
{
    call.headers = logBookJsonExchange();
    return sendWithApiHeaders(std::move(call));
}

// ---- to-dos

QCoro::Task<RawAnswer> KVDigitalTarnleyService::toDoCreator(bool creator) const
{
    return sendVersioned(
        {.path = toDoBasePath + QStringLiteral("/todo") + (creator ? QStringLiteral("?creator=true") : QString())});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::assignableToDo() const
{
    return sendVersioned({.method = HttpMethod::get, .path = toDoBasePath + QStringLiteral("/todo/assignable")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::toDoID(std::uint64_t toDoId) const
{
    return sendVersioned({.path = toDoBasePath + QStringLiteral("/todo/") + QString::number(toDoId)});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::deleteToDo(std::uint64_t toDoId, bool recurring) const
{
    return sendVersioned({.method = HttpMethod::delete_,
        .path = toDoBasePath + QStringLiteral("/todo/") + QString::number(toDoId)
            + (recurring ? QStringLiteral("?recurring=true") : QString())});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::updateToDoStatus(const older::ToDoItemDTO &toDo) const
{
    const older::JSONObject body{{QStringLiteral("status"), older::JSONValue(toDo.status)}};
    return sendVersioned({.method = HttpMethod::put,
        .path = toDoPath(toDo.toDoId) + QStringLiteral("/status"),
        .headers = logBookJsonContent(),
        .body = older::JSONValue(body).toJSON()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::createToDo(older::ToDoItemDTO toDo) const
{
    return sendVersioned({.method = HttpMethod::post,
        .path = toDoBasePath + QStringLiteral("/todo/"),
        .headers = logBookJsonContent(),
        .body = toDo.JSONData()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::updateToDo(older::ToDoItemDTO toDo) const
{
    return sendVersioned({.method = HttpMethod::put,
        .path = toDoPath(toDo.toDoId),
        .headers = logBookJsonExchange(),
        .body = toDo.JSONData()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::addComment(
    const older::ToDoCommentDTO &comment, const older::ToDoItemDTO &toDo) const
{
    return sendVersioned({.method = HttpMethod::put,
        .path = toDoPath(toDo.toDoId) + QStringLiteral("/comment"),
        .headers = logBookJsonExchange(),
        .body = older::JSONValue(comment.JSONDictionary()).toJSON()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::getToDoPhotoURL(
    const older::ToDoItemDTO &toDo, const older::TarnleyPhotoDTO &photo) const
{
    // The key is a query value: every reserved character is encoded so it cannot end the value early.
    return sendVersioned({.path = toDoPath(toDo.toDoId) + QStringLiteral("/attachment?key=")
            + QString::fromLatin1(QUrl::toPercentEncoding(photo.key.value_or(QString())))});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::deleteToDoPhoto(
    const older::ToDoItemDTO &toDo, std::uint64_t photoId) const
{
    return sendVersioned({.method = HttpMethod::delete_,
        .path = toDoPath(toDo.toDoId) + QStringLiteral("/attachment/") + QString::number(photoId)});
}

QByteArray KVDigitalTarnleyService::toDoPhotoBody(
    const QByteArray &photo, const QString &fileName, std::uint64_t timestamp, QByteArray boundary)
{
    if (boundary.isEmpty())
        boundary = "Kelvaro-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
    return multipartFormBody({MultipartPart{"timestamp", QByteArray::number(timestamp)},
                                 MultipartPart{"file", photo, fileName, "image/jpeg"}},
        boundary)
        .body;
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::addToDoPhoto(
    older::ToDoItemDTO toDo, older::TarnleyPhotoDTO photo) const
{
    return sendToDoPhoto(std::move(toDo), std::move(photo));
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::sendToDoPhoto(
    older::ToDoItemDTO toDo, older::TarnleyPhotoDTO photo) const
{
    // The service is copied before the first wait: the caller's object may be gone when the file is written.
    const KVDigitalTarnleyService service = *this;
    const QPointer<QNetworkAccessManager> network = m_context.network;
    const QString path = logBookLocalFile(photo.fileURL.value_or(QString()));
    const QByteArray boundary = "Kelvaro-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
    // The form around an empty file part is the head and the tail the photo's bytes go between.
    const QByteArray tail = "\r\n--" + boundary + "--\r\n";
    const QByteArray form = toDoPhotoBody({}, QFileInfo(path).fileName(), photo.timestamp, boundary);
    const QByteArray head = form.left(form.size() - tail.size());

    // The photo is copied into the upload file on a worker and sent from there, never held whole.
    co_await toWorker();
    const std::optional<ToDoPhotoUpload> upload
        = path.isEmpty() ? std::nullopt : writeToDoPhotoUpload(path, head, tail);
    // Back to the thread of the network manager, where the request is sent and answered.
    if (network)
        co_await toThreadOf(network.data());
    else
        co_await toMainThread();
    if (!upload)
        co_return logBookFailure(std::make_exception_ptr(errorWith(KVErr::wrongArgument,
            ErrorUserInfo{QStringLiteral("The photo could not be read for upload."), {}, nullptr})));

    auto sent = service.sendVersioned({.method = HttpMethod::post,
        .path = toDoPath(toDo.toDoId) + QStringLiteral("/attachment"),
        .headers = {{QStringLiteral("Content-Type"),
                        QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(boundary)},
            {QStringLiteral("Content-Length"), QString::number(upload->size)}},
        .bodyFile = upload->path});
    RawAnswer answer = co_await std::move(sent);
    // The upload file is not needed once the answer is in.
    QFile::remove(upload->path);
    co_return answer;
}

// ---- events calendar, dashboard and library

QCoro::Task<RawAnswer> KVDigitalTarnleyService::dashboard() const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/dashboard")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::calendarView(int year, int month) const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/calendar/view/") + QString::number(year)
            + QLatin1Char('/') + QString::number(month)});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::calendarView(int year, int month, int day, std::uint64_t duration) const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/calendar/view/") + QString::number(year)
            + QLatin1Char('/') + QString::number(month) + QLatin1Char('/') + QString::number(day)
            + QStringLiteral("?duration=") + QString::number(duration)});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::calendarCreateEvent(const older::EventsCalendarEventDTO &event) const
{
    return sendOnApiHeaders({.method = HttpMethod::post,
        .path = logBookBasePath + QStringLiteral("/calendar"),
        .body = older::JSONValue(event.dictionary()).toJSON()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::calendarUpdateEvent(const older::EventsCalendarEventDTO &event) const
{
    return sendOnApiHeaders({.method = HttpMethod::put,
        .path = logBookBasePath + QStringLiteral("/calendar/") + QString::number(event.eventID),
        .body = older::JSONValue(event.dictionary()).toJSON()});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::calendarDeleteEvent(std::uint64_t eventId) const
{
    return sendOnApiHeaders({.method = HttpMethod::delete_,
        .path = logBookBasePath + QStringLiteral("/calendar/") + QString::number(eventId)});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::library() const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/library")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::libraryCategory() const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/library/category")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::libraryDocument(std::uint64_t documentId, const QString &key) const
{
    return sendOnApiHeaders({.path = logBookBasePath + QStringLiteral("/library/") + QString::number(documentId)
            + QStringLiteral("/view?key=") + key});
}

// ---- task lists and follow-ups

QCoro::Task<RawAnswer> KVDigitalTarnleyService::tasklistView(std::optional<Instant> date) const
{
    QString path = logBookBasePath + QStringLiteral("/tasklist/view");
    if (date)
        path += QStringLiteral("/?date=") + QString::number(static_cast<qint64>(date->secondsSince1970 * 1000.0));
    return sendVersioned({.path = path});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::taskList(std::uint64_t listId) const
{
    return sendVersioned({.path
        = logBookBasePath + QStringLiteral("/tasklist/") + QString::number(listId) + QStringLiteral("?meta=false")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::tasklistComments(std::uint64_t listId) const
{
    return sendVersioned({.path
        = logBookBasePath + QStringLiteral("/tasklist/") + QString::number(listId) + QStringLiteral("/comment")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::taskRowComments(std::uint64_t listId, std::uint64_t rowId) const
{
    return sendVersioned({.path = logBookBasePath + QStringLiteral("/tasklist/") + QString::number(listId)
            + QStringLiteral("/task/") + QString::number(rowId) + QStringLiteral("/comment")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::tasklistEmployee(TaskListEmployeeQuery query) const
{
    QStringList terms;
    for (const std::int64_t perm : query.perms)
        terms.append(QStringLiteral("perms=") + QString::number(perm));
    if (query.active)
        terms.append(QStringLiteral("active=") + logBookBool(*query.active));
    if (query.asc)
        terms.append(QStringLiteral("asc=") + logBookBool(*query.asc));
    if (query.addSelf)
        terms.append(QStringLiteral("addSelf=") + logBookBool(*query.addSelf));
    QString path = logBookBasePath + QStringLiteral("/tasklist/employee");
    if (!terms.isEmpty())
        path += QLatin1Char('?') + terms.join(QLatin1Char('&'));
    return sendVersioned({.path = path});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::taskListAttachment(std::uint64_t listId, const QString &key) const
{
    return sendVersioned({.path = logBookBasePath + QStringLiteral("/tasklist/") + QString::number(listId)
            + QStringLiteral("/attachment?key=") + key});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::taskListSupplement(std::uint64_t listId) const
{
    return sendOnApiHeaders({.method = HttpMethod::get,
        .path
        = logBookBasePath + QStringLiteral("/tasklist/") + QString::number(listId) + QStringLiteral("/supplement")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::tasklistFollowUps() const
{
    return sendVersioned({.path = logBookBasePath + QStringLiteral("/tasklist/followup/view?supplement=true")});
}

QCoro::Task<RawAnswer> KVDigitalTarnleyService::tasklistFollowUpAttachment(
    std::uint64_t followUpId, const QString &key) const
{
    return sendVersioned({.path = logBookBasePath + QStringLiteral("/tasklist/followup/") + QString::number(followUpId)
            + QStringLiteral("/attachment?key=") + key});
}

} // namespace kv
