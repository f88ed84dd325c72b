/*
 * Reads the captions and attachments of a task list and keeps a local copy of an attachment's
 * document. localFileName derives a name from the key and the file name, and localFilePath places
 * it in a folder; cacheAttachment and the preview share that path, so they agree on the file. The
 * download address is not read from the control's dictionary and must be set before
 * cacheAttachment, which otherwise returns at once.
 */
#include "models/tasklistlabelattachment.h"

#include "mobilecore/async/threadhop.h"
#include "models/kvdto.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kv::older {

namespace {

bool attachmentNameIsPlain(const QString &part)
{
    return !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\')) && !part.contains(QChar(0));
}

} // namespace

// ---------------------------------------------------------------- labels

TaskListLabelControlDTO::TaskListLabelControlDTO()
    : TaskListControlDTO(TaskListControlType::label, QStringLiteral("label"))
{
}

std::optional<std::vector<std::shared_ptr<TaskListLabelControlDTO>>>
TaskListLabelControlDTO::buildTaskListLabelControlsFromArray(const JSONArray &array)
{
    // Only an empty input gives none; a filled list without a single label element gives an empty
    // vector.
    if (array.empty())
        return std::nullopt;
    std::vector<std::shared_ptr<TaskListLabelControlDTO>> labels;
    for (const JSONValue &element : array) {
        const JSONValue *own = element.member(QStringLiteral("label"));
        if (!own || !own->isObject())
            continue;
        auto label = std::make_shared<TaskListLabelControlDTO>();
        label->initWithDictionary(own->toObject());
        // Keeps the whole element with its "label" wrapper, not just the inner object, so that it
        // can be written back as received.
        label->originalJSON = element.toObject();
        labels.push_back(std::move(label));
    }
    return labels;
}

void TaskListLabelControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListControlDTO::initWithDictionary(dictionary);
    text = KVDTO::processString(dictionary.find(QStringLiteral("text")));
    shouldWrapText = KVDTO::processBool(dictionary.find(QStringLiteral("wrap")), false);
}

// ---------------------------------------------------------------- attachments

TaskListAttachmentControlDTO::TaskListAttachmentControlDTO()
    : TaskListControlDTO(TaskListControlType::attachment, QStringLiteral("attachment"))
{
}

// As a default argument this runs at each call that names no folder, so even asking for the
// preview path creates the folder.
QString TaskListAttachmentControlDTO::temporaryDirectoryForTaskList()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("TaskList"));
    QDir().mkpath(folder);
    return folder;
}

void TaskListAttachmentControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListControlDTO::initWithDictionary(dictionary);
    key = KVDTO::processString(dictionary.find(QStringLiteral("key")));
    mediaType = KVDTO::processString(dictionary.find(QStringLiteral("mediaType")));
    filename = KVDTO::processString(dictionary.find(QStringLiteral("fileName")));
}

bool TaskListAttachmentControlDTO::isEmpty() const
{
    // Only presence counts, and the download address plays no part.
    return !(key && mediaType && filename);
}

std::optional<QString> TaskListAttachmentControlDTO::localFileName() const
{
    if (!key)
        return std::nullopt;
    // The last part of the key as a path; trailing slashes do not make an empty part.
    QString path = *key;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // The key "docs/plan/" with the file name "report.pdf" gives "plan.pdf". A key without a slash
    // is taken whole, since lastIndexOf returns -1; one made of slashes alone ends up empty and is
    // refused below.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // The server's key must not lead the file out of its folder or onto the folder itself.
    if (last.isEmpty() || last == u"." || last == u".." || !attachmentNameIsPlain(last))
        return std::nullopt;
    const QString fileName = filename.value_or(QString());
    const QString extension = QFileInfo(fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1)).suffix();
    if (!attachmentNameIsPlain(extension))
        return std::nullopt;
    return last + QLatin1Char('.') + extension;
}

std::optional<QString> TaskListAttachmentControlDTO::localFilePath(const QString &folder) const
{
    const auto name = localFileName();
    if (!name)
        return std::nullopt;
    // Made absolute and cleaned, so that the comparison with the file's parent folder below works
    // for a relative folder too.
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(QDir(root).filePath(*name));
    if (QFileInfo(path).absolutePath() != root)
        return std::nullopt;
    return path;
}

QCoro::Task<void> TaskListAttachmentControlDTO::cacheAttachment(Fetch fetch, QString folder) const
{
    // Path and address are copied before the first suspension because the control may be gone
    // afterwards; read no member below the co_await.
    const std::optional<QString> path = localFilePath(folder);
    const std::optional<QUrl> address = url;
    // An existing file counts as cached, whatever its content.
    if (!path || !address || !fetch || QFileInfo::exists(*path))
        co_return;
    auto download = fetch(*address);
    const std::optional<QByteArray> content = co_await std::move(download);
    if (!content)
        co_return;
    // The early returns all lie above this hop, so they need no way back to the main thread.
    co_await toWorker();
    {
        // QSaveFile writes to a temporary file that commit() renames, so a failed write leaves no
        // partial file under the final name. The block destroys it while still on the worker.
        QSaveFile file(*path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(*content);
            file.commit();
        }
    }
    // Also reached when opening or committing fails, as nothing in the block returns.
    co_await toMainThread();
}

} // namespace kv::older
