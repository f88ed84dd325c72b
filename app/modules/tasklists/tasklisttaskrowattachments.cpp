// The attachment controls of a task row: fetched once into the task lists' temporary folder, then
// shown here or handed to the device's apps, and only when their type is an allowed one.

#include "tasklisttaskrowcontroller.h"

#include "tasklistattachmentsource.h"
#include "tasklistdto.h"
#include "tasklistmodel.h"
#include "tasklistslog.h"
#include "tasklistviewhelper.h"

#include "foundation/localized.h"
#include "models/tasklistlabelattachment.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace kv {

TaskListAttachmentSource::~TaskListAttachmentSource() = default;

namespace {

// A text shown in the app is read up to this size; the rest is left out.
constexpr qint64 attachmentTextLimit = qint64(256) * 1024;

struct AttachmentToOpen {
    std::shared_ptr<older::TaskListAttachmentControlDTO> control;
    std::uint64_t taskListId = 0;
    QString path;
};

QCoro::Task<void> attachmentsFetchAndShow(QPointer<TaskListTaskRowController> screen,
    std::shared_ptr<TaskListAttachmentSource> source, AttachmentToOpen attachment,
    std::function<void(TaskListTaskRowController &, bool)> done)
{
    try {
        if (!attachment.control->url) {
            auto lookup = source->address(attachment.taskListId, attachment.control->key.value_or(QString()));
            const std::optional<QUrl> address = co_await std::move(lookup);
            if (address)
                attachment.control->url = *address;
        }
        auto cached = attachment.control->cacheAttachment(
            [source](QUrl url) { return source->fetch(std::move(url)); }, QFileInfo(attachment.path).absolutePath());
        co_await std::move(cached);
    } catch (...) {
        qCDebug(lcTaskLists) << "an attachment could not be fetched";
    }
    if (screen)
        done(*screen, QFileInfo::exists(attachment.path));
}

} // namespace

void TaskListTaskRowController::openAttachment(qint64 rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || m_attachmentLoading)
        return;
    const auto control
        = std::dynamic_pointer_cast<older::TaskListAttachmentControlDTO>(row->controls[std::size_t(index)]);
    // Like every input, closed on a past day and while the row's not-applicable box is ticked.
    if (!control || control->isEmpty() || browsingPast() || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    const QString mediaType = control->mediaType.value_or(QString());
    const QString title = control->filename.value_or(QString());
    const auto path = control->localFilePath(older::TaskListAttachmentControlDTO::temporaryDirectoryForTaskList());
    // Nothing of a type outside the allowed ones is fetched or opened, whatever its name says.
    if (!MimeTypeHelper::isAllowedMimeType(mediaType) || !path || !m_deps.attachments) {
        Q_EMIT alertRequested(localized("Error") + u'\n' + localized("ErrorCannotOpenAttachment"));
        return;
    }
    if (QFileInfo::exists(*path)) {
        showAttachment(*path, title, mediaType);
        return;
    }
    m_attachmentLoading = true;
    Q_EMIT attachmentChanged();
    attachmentsFetchAndShow(this, m_deps.attachments, {control, m_taskListId, *path},
        [path = *path, title, mediaType](TaskListTaskRowController &screen, bool fetched) {
            screen.m_attachmentLoading = false;
            Q_EMIT screen.attachmentChanged();
            if (fetched)
                screen.showAttachment(path, title, mediaType);
            else
                Q_EMIT screen.alertRequested(localized("Error") + u'\n' + localized("FileCouldNotBeFound"));
        });
}

void TaskListTaskRowController::showAttachment(const QString &path, const QString &title, const QString &mediaType)
{
    if (!MimeTypeHelper::opensInApp(mediaType)) {
        if (!m_deps.attachments->openWithDesktop(QUrl::fromLocalFile(path)))
            Q_EMIT alertRequested(localized("Error") + u'\n' + localized("No app on this device opens this file."));
        return;
    }
    m_attachmentTitle = title.isEmpty() ? localized("Attachment") : title;
    m_attachmentPicture.clear();
    m_attachmentText.clear();
    if (mediaType.startsWith(u"image/", Qt::CaseInsensitive)) {
        m_attachmentPicture = QUrl::fromLocalFile(path).toString();
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_attachmentText = QString::fromUtf8(file.read(attachmentTextLimit));
    }
    Q_EMIT attachmentChanged();
}

void TaskListTaskRowController::closeAttachment()
{
    if (m_attachmentTitle.isEmpty())
        return;
    m_attachmentTitle.clear();
    m_attachmentPicture.clear();
    m_attachmentText.clear();
    Q_EMIT attachmentChanged();
}

} // namespace kv
