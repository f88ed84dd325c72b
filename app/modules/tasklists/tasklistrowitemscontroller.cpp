/*
 * Edits the comments and photos of one open task row as a draft on top of what the row already
 * held. openRow fills m_items, additions gather in separate lists, and deletions of server photos
 * are only marked, so cancel can discard them and done can send them. Prepared pictures come back
 * later through photoPrepared, which is why done refuses to run while one is under way. Both ways
 * out pass through close, which empties the draft, and report the row's items afterwards through
 * rowChanged. Each change emits changed, which also refreshes the photo viewer.
 */
#include "tasklistrowitemscontroller.h"

#include "tasklistsenvironment.h"

#include "tasklistphotofiles.h"
#include "tasklistslog.h"

#include "foundation/instant.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/tasklistlabelattachment.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/cells/kvcommentcellmodel.h"
#include "uicore/photos/photoattachments.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QTimeZone>
#include <QVariantMap>

#include <algorithm>

namespace kv {

namespace {

// Nobody waits for these writes: the synchronizer keeps what the server did not take and sends it later.
QCoro::Task<void> rowItemsSendComments(QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId,
    std::int64_t rowId, std::vector<TaskListComment> comments)
{
    // The parameters are taken by value, so the coroutine keeps its own comments after done() has
    // cleared the draft. The pointer is null when no synchronizer was supplied, and then nothing
    // is sent.
    if (!synchronizer)
        co_return;
    try {
        co_await synchronizer->addTaskRowComments(taskListId, rowId, std::move(comments));
    } catch (...) {
        qCDebug(lcTaskLists) << "row comments wait in the offline queue";
    }
}

QCoro::Task<void> rowItemsSendPhoto(QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId,
    std::int64_t rowId, std::shared_ptr<TaskRowPhoto> photo)
{
    // The shared pointer keeps the photo alive during the upload, although close() empties
    // m_addedPhotos right after the call.
    if (!synchronizer)
        co_return;
    try {
        co_await synchronizer->addTaskRowPhoto(taskListId, rowId, std::move(photo));
    } catch (...) {
        qCDebug(lcTaskLists) << "a row photo waits in the offline queue";
    }
}

QCoro::Task<void> rowItemsDeletePhoto(
    QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId, std::int64_t rowId, std::int64_t photoId)
{
    if (!synchronizer)
        co_return;
    // An exception must end here, since done() drops the returned task and has already reported
    // the row without this photo.
    try {
        co_await synchronizer->deleteTaskRowPhoto(taskListId, rowId, photoId);
    } catch (...) {
        qCDebug(lcTaskLists) << "a row photo's deletion waits in the offline queue";
    }
}

} // namespace

// The alert presenter is created in the initializer list because PhotoAttachments receives it in
// the body.
TaskListRowItemsController::TaskListRowItemsController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps)), m_photoAlerts(new AlertPresenter(this))
{
    m_photos = new PhotoAttachments(TaskListPhotoFiles::attachmentOptions(localized("TaskListTaskItemsPhotoLimitMsg"),
                                        m_deps.photoLibrary, m_deps.photoFolder),
        m_photoAlerts, this);
    // The count comes from photos(), which leaves out deleted ones, so deleting a photo makes room
    // for another.
    m_photos->setHeldCount([this] { return std::size_t(photos().size()); });
    connect(m_photos, &PhotoAttachments::prepared, this, &TaskListRowItemsController::photoPrepared);
    connect(m_photos, &PhotoAttachments::chooserChanged, this, &TaskListRowItemsController::changed);
    connect(m_photos, &PhotoAttachments::preparingChanged, this, &TaskListRowItemsController::changed);
    // wasOpen lives in the lambda between calls, so the screen is tracked once per opening and not
    // again when the signal fires while the viewer is already open.
    connect(m_photos, &PhotoAttachments::viewerChanged, this, [this, wasOpen = false]() mutable {
        if (m_photos->viewerOpen() && !wasOpen)
            m_deps.environment->trackScreen(QStringLiteral("Task List Task Items Photo Detail Screen"));
        wasOpen = m_photos->viewerOpen();
    });
    connect(m_photoAlerts, &AlertPresenter::currentChanged, this, &TaskListRowItemsController::changed);
    // Since the viewer follows changed, a method that alters the photos only has to emit that
    // signal.
    connect(this, &TaskListRowItemsController::changed, this, &TaskListRowItemsController::updateViewer);
}

TaskListRowItemsController::~TaskListRowItemsController() = default;

TaskListRowItemsController::RowItems TaskListRowItemsController::readRowItems(
    const QJsonObject &rowJson, const std::function<QString(std::int64_t)> &contactName)
{
    // Gives no value for a missing or non-string field, which keeps an absent name distinct from
    // an empty one.
    const auto text = [](const QJsonObject &object, QLatin1StringView key) -> std::optional<QString> {
        if (const QJsonValue value = object.value(key); value.isString())
            return value.toString();
        return std::nullopt;
    };
    RowItems items;
    // A missing "comments" key, or one that is not an array, reads as an empty array and gives no
    // comments.
    for (const QJsonValue &value : rowJson.value(QStringLiteral("comments")).toArray()) {
        const QJsonObject comment = value.toObject();
        const QString body = comment.value(QStringLiteral("text")).toString();
        if (body.trimmed().isEmpty())
            continue;
        // Stays invalid when "createDate" is not a number; shownComment then shows an empty date
        // instead of one in 1970.
        QDateTime date;
        if (comment.value(QStringLiteral("createDate")).isDouble())
            date = QDateTime::fromMSecsSinceEpoch(
                comment.value(QStringLiteral("createDate")).toInteger(), QTimeZone::utc());
        const QString writer = KVCommentCellModel::writerName(text(comment, QLatin1StringView("nickName")),
            text(comment, QLatin1StringView("ownerName")), comment.value(QStringLiteral("ownerId")).toInteger(),
            contactName);
        items.comments.push_back({writer, date, body});
    }
    for (const QJsonValue &value : rowJson.value(QStringLiteral("photos")).toArray()) {
        const QJsonObject object = value.toObject();
        auto photo = std::make_shared<TaskRowPhoto>();
        // A missing id reads as 0, which removePhoto treats as a photo the server never stored.
        photo->photoId = object.value(QStringLiteral("id")).toInteger();
        // Negative values are raised to 0 before the unsigned cast; otherwise -1 would become
        // 18446744073709551615.
        photo->timestamp = std::uint64_t(std::max<qint64>(0, object.value(QStringLiteral("timestamp")).toInteger()));
        items.photos.push_back({std::move(photo), object.value(QStringLiteral("url")).toString()});
    }
    return items;
}

void TaskListRowItemsController::openRow(
    std::uint64_t taskListId, std::uint64_t rowId, const QString &title, RowItems items)
{
    m_photos->reset();
    m_photos->closeViewer();
    m_open = true;
    m_taskListId = taskListId;
    m_rowId = rowId;
    m_title = title;
    m_items = std::move(items);
    m_addedComments.clear();
    m_addedPhotos.clear();
    m_deletedPhotos.clear();
    m_itemsDropped = false;
    // An alert of the row opened before does not stand over this one.
    if (m_photoAlerts->isVisible())
        m_photoAlerts->trigger(0);
    // Emitted once all fields belong to the new row, because updateViewer and the bound properties
    // read them during the signal.
    Q_EMIT changed();
}

QVariantMap TaskListRowItemsController::shownComment(const RowItems::Comment &comment, const QString &storeTimeZoneName)
{
    // In the store's zone, like every other time the task lists show.
    const QString date = comment.date.isValid()
        ? KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(storeTimeZoneName)
              .stringFromDate(Instant::fromUDate(double(comment.date.toMSecsSinceEpoch())))
        : QString();
    return QVariantMap{{QStringLiteral("owner"), comment.owner}, {QStringLiteral("date"), date},
        {QStringLiteral("text"), comment.text}};
}

QVariantList TaskListRowItemsController::comments() const
{
    QVariantList list;
    const QString zone = m_deps.environment->storeTimeZoneName();
    const auto add = [&list, &zone](const RowItems::Comment &comment) { list << shownComment(comment, zone); };
    std::for_each(m_items.comments.begin(), m_items.comments.end(), add);
    std::for_each(m_addedComments.begin(), m_addedComments.end(), add);
    return list;
}

// The order here defines the index removePhoto takes: the row's remaining photos first, then the
// added ones. A photo without a readable address still takes a place as an empty string, so
// positions do not shift.
QStringList TaskListRowItemsController::photos() const
{
    QStringList shown;
    for (const auto &photo : m_items.photos)
        if (!isDeleted(photo.photo))
            shown << TaskListPhotoFiles::shownAddress(photo.photo->fileURL, photo.remote);
    for (const auto &photo : m_addedPhotos)
        shown << photo->fileURL;
    return shown;
}

qsizetype TaskListRowItemsController::photoCount() const
{
    return qsizetype(m_photos->count());
}

// Photos marked as deleted still count through m_items, so after removing the row's only server
// photo Done stays enabled and the deletion can be sent. An unsent photo that was dropped has left
// m_items and no longer counts; cancel() reports that case.
bool TaskListRowItemsController::doneEnabled() const
{
    return !m_photos->preparing()
        && (!m_items.comments.empty() || !m_items.photos.empty() || !m_addedComments.empty() || !m_addedPhotos.empty());
}

void TaskListRowItemsController::addComment(const QString &text)
{
    if (!m_open || text.trimmed().isEmpty())
        return;
    // The comment is stored trimmed, with the time of writing rather than the time of sending.
    m_addedComments.push_back({m_deps.environment->userFullName(), m_deps.environment->now(), text.trimmed()});
    Q_EMIT changed();
}

bool TaskListRowItemsController::busy() const
{
    return m_photos->preparing();
}

bool TaskListRowItemsController::photoChooserOpen() const
{
    return m_photos->chooserOpen();
}

QStringList TaskListRowItemsController::photoChoices() const
{
    return m_photos->choices();
}

void TaskListRowItemsController::setPhotoLibrary(const QString &folder)
{
    m_deps.photoLibrary = folder;
    m_photos->setLibrary(folder);
}

void TaskListRowItemsController::choosePhoto()
{
    // At most ten: a row the server sent with more takes no more either.
    if (m_open)
        m_photos->openChooser();
}

void TaskListRowItemsController::pickPhoto(int index)
{
    m_photos->pick(index);
}

void TaskListRowItemsController::closePhotoChooser()
{
    m_photos->closeChooser();
}

void TaskListRowItemsController::addPhoto(const QString &imageFile)
{
    if (!m_open)
        return;
    // This path does not go through the chooser, so it checks the limit and raises the alert
    // itself.
    if (!m_photos->hasRoom()) {
        Alert alert;
        alert.title = m_photos->options().limitTitle;
        alert.buttons = {AlertButton::ok()};
        alert.accessibilityIdentifier = QStringLiteral("taskRowItemsAlert");
        m_photoAlerts->present(std::move(alert));
        return;
    }
    // Nothing joins the row yet: the picture appears only when photoPrepared receives the result.
    m_photos->add(imageFile);
}

void TaskListRowItemsController::photoPrepared(const PreparedPhoto &prepared)
{
    if (!m_open) {
        // The row was closed while the picture was being prepared, so no list will ever own the
        // file and it is deleted here.
        QFile::remove(QUrl(prepared.fileURL).toLocalFile());
        return;
    }
    auto photo = std::make_shared<TaskRowPhoto>();
    photo->photoState = TaskRowPhoto::added;
    photo->localPhotoData = prepared.data;
    photo->fileURL = prepared.fileURL;
    photo->timestamp = prepared.timestamp;
    m_addedPhotos.push_back(std::move(photo));
    Q_EMIT changed();
}

// Items are built from photos(), so a viewer page has the same index as the photo in the list,
// empty addresses included.
void TaskListRowItemsController::updateViewer()
{
    QList<PhotoViewerItem> items;
    for (const QString &address : photos())
        items.push_back({address, m_title, QString()});
    m_photos->setViewerItems(std::move(items));
}

bool TaskListRowItemsController::isDeleted(const std::shared_ptr<TaskRowPhoto> &photo) const
{
    // Compares pointers, which works because copies of RowItems share the same TaskRowPhoto
    // objects.
    return std::find(m_deletedPhotos.begin(), m_deletedPhotos.end(), photo) != m_deletedPhotos.end();
}

void TaskListRowItemsController::dropUnsentPhoto(const std::shared_ptr<TaskRowPhoto> &photo)
{
    // The queued upload is withdrawn before the file goes, so that the queue does not keep an
    // entry whose file is missing.
    if (auto *synchronizer = m_deps.synchronizer ? m_deps.synchronizer() : nullptr)
        synchronizer->deleteLocal(photo);
    QFile::remove(QUrl(photo->fileURL).toLocalFile());
}

void TaskListRowItemsController::removePhoto(int index)
{
    if (!m_open || index < 0)
        return;
    // Photos are told apart by themselves, not by their server id: every photo not yet on the server
    // has id 0.
    int shown = -1;
    // Counts only photos still shown. With A, B and C held and B marked as deleted, index 1 skips
    // B and finds C.
    for (auto it = m_items.photos.begin(); it != m_items.photos.end(); ++it) {
        if (isDeleted(it->photo))
            continue;
        if (++shown != index)
            continue;
        // A photo with a server id is only marked and stays in m_items, so cancel() brings it
        // back.
        if (it->photo->photoId != 0) {
            m_deletedPhotos.push_back(it->photo);
        } else {
            // Added earlier and never stored by the server: it leaves the row at once, and its queued upload
            // with it, whether or not this screen ends with Done.
            const auto photo = it->photo;
            // The shared pointer was copied first because erase invalidates the iterator; the
            // return below ends the loop before it is used again.
            m_items.photos.erase(it);
            m_itemsDropped = true;
            dropUnsentPhoto(photo);
        }
        Q_EMIT changed();
        return;
    }
    // After the loop, shown + 1 is the number of held photos on display, and index is at least
    // that. With three of them, shown is 2 and index 4 gives added photo 1; with none, shown is -1
    // and index 0 gives added photo 0.
    const auto added = std::size_t(index - (shown + 1));
    if (added >= m_addedPhotos.size())
        return;
    // Never handed on: its file goes, and a queued upload of it must not go out either.
    auto photo = m_addedPhotos[added];
    // The copy above keeps the photo alive past the erase, since dropUnsentPhoto still needs it.
    m_addedPhotos.erase(m_addedPhotos.begin() + std::ptrdiff_t(added));
    dropUnsentPhoto(photo);
    Q_EMIT changed();
}

void TaskListRowItemsController::done()
{
    // Closing while a picture is being prepared would lose it, as photoPrepared deletes whatever
    // arrives for a closed row.
    if (!m_open || m_photos->preparing())
        return;
    QPointer<TaskListSynchronizer> synchronizer = m_deps.synchronizer ? m_deps.synchronizer() : nullptr;
    const auto listId = std::int64_t(m_taskListId);
    const auto rowId = std::int64_t(m_rowId);
    if (!m_addedComments.empty()) {
        std::vector<TaskListComment> comments;
        for (const auto &comment : m_addedComments)
            comments.push_back({comment.text, comment.date});
        // The returned tasks are not awaited, so the row closes without waiting for the server; a
        // failed write is only logged.
        rowItemsSendComments(synchronizer, listId, rowId, std::move(comments));
    }
    for (const auto &photo : m_addedPhotos)
        rowItemsSendPhoto(synchronizer, listId, rowId, photo);
    for (const auto &photo : m_deletedPhotos)
        rowItemsDeletePhoto(synchronizer, listId, rowId, photo->photoId);

    // The new state of the row is put together before close() empties the lists it is built from:
    // held comments, then added ones, and likewise the photos without those marked as deleted.
    RowItems kept;
    kept.comments = m_items.comments;
    kept.comments.insert(kept.comments.end(), m_addedComments.begin(), m_addedComments.end());
    for (const auto &photo : m_items.photos)
        if (!isDeleted(photo.photo))
            kept.photos.push_back(photo);
    // The row keeps the very object given to the synchronizer, so a later removal can name the
    // same photo to deleteLocal. It has no server address and is shown from its local file.
    for (const auto &photo : m_addedPhotos)
        kept.photos.push_back({photo, QString()});
    // Copied because close() emits changed, and a handler that opens another row would overwrite
    // the members before rowChanged is sent.
    const auto taskListId = m_taskListId;
    const auto row = m_rowId;
    close();
    Q_EMIT rowChanged(taskListId, row, kept);
}

void TaskListRowItemsController::cancel()
{
    if (!m_open)
        return;
    // Photos added here and never sent: their files are of no use now.
    for (const auto &photo : m_addedPhotos)
        QFile::remove(QUrl(photo->fileURL).toLocalFile());
    // Read before close(), which resets the flag.
    const bool dropped = m_itemsDropped;
    // Holds neither the added comments nor the added photos, but still contains server photos
    // marked as deleted, so cancelling undoes all of these.
    RowItems kept = m_items;
    const auto taskListId = m_taskListId;
    const auto row = m_rowId;
    close();
    // Unsent photos deleted here left the row already; the row keeps that.
    if (dropped)
        Q_EMIT rowChanged(taskListId, row, kept);
}

// Clears the draft without touching files: done() has handed the added photos on by now, and
// cancel() has deleted theirs. m_items and the title stay until the next openRow.
void TaskListRowItemsController::close()
{
    m_photos->reset();
    m_photos->closeViewer();
    // Must be false before changed goes out, so that listeners see a closed row and rowId()
    // answers 0.
    m_open = false;
    m_addedComments.clear();
    m_addedPhotos.clear();
    m_deletedPhotos.clear();
    m_itemsDropped = false;
    Q_EMIT changed();
}

QString TaskListRowItemsController::alertText() const
{
    if (!m_photoAlerts->isVisible())
        return {};
    // An alert without a title shows its message instead, so the text is not empty merely because
    // the title is.
    return m_photoAlerts->title().isEmpty() ? m_photoAlerts->message() : m_photoAlerts->title();
}

void TaskListRowItemsController::dismissAlert()
{
    // Button 0 is the only button of the limit alert, its OK.
    if (m_photoAlerts->isVisible())
        m_photoAlerts->trigger(0);
}

} // namespace kv
