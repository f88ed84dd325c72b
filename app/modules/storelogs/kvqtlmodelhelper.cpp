/*
 * Fetches attachments into local files and chains the model's single writes into saves with
 * several steps. A download passes the address check, the name cleaning and the path check before
 * a request goes out. The save routines write the entry or reply first and handle its photos
 * afterwards: a failed first write is thrown, while a later photo failure is returned inside the
 * KVQTLPhotoMerge next to what was saved. Cancellation is thrown from both stages.
 */
#include "kvqtlmodelhelper.h"

#include "kvqtlmodel.h"

#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/network/guardedtransfer.h"
#include "mobilecore/network/httpstatus.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/kverr.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include <exception>
#include <vector>

namespace kv {

// Reduces the server's name to one path part and drops characters that file names can't hold:
// "docs/.re:port.pdf" becomes ".re:port.pdf", then ".report.pdf", then "report.pdf". If nothing is
// left, the id makes the name; without an id there is none.
std::optional<QString> KVQTLModelHelper::attachmentFileName(const older::TarnleyAttachmentDTO &attachment)
{
    QString base = attachment.name.value_or(QString());
    // Only the last part of a path: a name never reaches another folder.
    base = base.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    QString cleaned;
    for (const QChar c : base)
        if (c.isPrint() && c != u':' && c != u'*' && c != u'?' && c != u'"' && c != u'<' && c != u'>' && c != u'|')
            cleaned += c;
    cleaned = cleaned.trimmed();
    // Also empties "." and "..", so these fall through to the id-based name.
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    if (!cleaned.isEmpty())
        return cleaned;
    if (attachment.attachmentId)
        return QStringLiteral("attachment-%1").arg(*attachment.attachmentId);
    return std::nullopt;
}

std::optional<QString> KVQTLModelHelper::destinationPath(
    const QString &folder, const older::TarnleyAttachmentDTO &attachment)
{
    const auto name = attachmentFileName(attachment);
    if (!name || folder.isEmpty())
        return std::nullopt;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + *name);
    // The parent of the finished path must be the folder itself, compared in cleaned absolute form
    // on both sides.
    if (QFileInfo(path).absolutePath() != root)
        return std::nullopt;
    return path;
}

bool KVQTLModelHelper::isDownloadableUrl(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty();
}

QString KVQTLModelHelper::photoName(bool camera, const QDateTime &captured, const QStringList &taken)
{
    // The capture time in a form a file name can hold everywhere.
    const QString stamp = captured.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString prefix = camera ? QStringLiteral("CAMERA_") : QStringLiteral("IMAGE_");
    QString name = prefix + stamp + QStringLiteral(".jpg");
    // The bare stamp counts as the first photo of that second, so the next names end in -2, then
    // -3, until one isn't taken.
    for (int n = 2; taken.contains(name); ++n)
        name = prefix + stamp + QStringLiteral("-%1.jpg").arg(n);
    return name;
}

bool KVQTLModelHelper::isImage(const older::TarnleyAttachmentDTO &attachment)
{
    // A given file type decides alone: "application/pdf" on a file named x.png is no image. The
    // suffix counts only when the type is absent.
    if (attachment.fileType)
        return attachment.fileType->startsWith(QStringLiteral("image/"), Qt::CaseInsensitive);
    const QString suffix = QFileInfo(attachment.name.value_or(QString())).suffix().toLower();
    return suffix == u"jpg" || suffix == u"jpeg" || suffix == u"png" || suffix == u"gif";
}

QCoro::Task<QHash<qint64, QString>> KVQTLModelHelper::downloadAll(
    QPointer<QNetworkAccessManager> manager, QString folder, std::vector<older::TarnleyAttachmentDTO> attachments)
{
    QHash<qint64, QString> fetched;
    // One file at a time; the first failure is thrown and ends the loop, though files already
    // written stay on disk. Attachments without an id share key 0, where the last one stays.
    for (const auto &attachment : attachments)
        fetched.insert(attachment.attachmentId.value_or(0), co_await download(manager, folder, attachment));
    co_return fetched;
}

QCoro::Task<QString> KVQTLModelHelper::download(
    QPointer<QNetworkAccessManager> manager, QString folder, older::TarnleyAttachmentDTO attachment)
{
    const QString address = attachment.url.value_or(QString());
    // A file: or other address is never read; the file may sit on a storage host of its own.
    if (!isDownloadableUrl(address))
        throw errorWith(KVErr::code0);
    const auto path = destinationPath(folder, attachment);
    // Creates the folder with any missing parents, and succeeds when it already exists.
    if (!path || !QDir(folder).mkpath(QStringLiteral(".")))
        throw errorWith(KVErr::code0);
    // A plain request: the address carries its own key, and the session's headers go to no file host.
    auto transfer = guardedTransfer(manager, QNetworkRequest(QUrl(address)), "GET", {}, RedirectRule::sameOrigin);
    const TransferResult result = co_await std::move(transfer);
    if (!result.response) {
        if (result.error)
            throw *result.error;
        throw errorWith(KVErr::code0);
    }
    // An error page is never kept as the file.
    if (!http::isSuccess(result.response->statusCode))
        throw KVBasicError::genericError(
            localized("FileCouldNotBeFound"), localized("Error"), result.response->statusCode);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a short
    // write leaves an earlier download as it was.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(result.response->data) != result.response->data.size()
        || !file.commit())
        throw KVBasicError::genericError(localized("FileCouldNotBeFound"), localized("Error"), std::nullopt);
    co_return *path;
}

QCoro::Task<void> KVQTLModelHelper::batchAttachmentsDeletion(
    std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply)
{
    if (reply.attachments.empty())
        co_return;
    // QCoro tasks start when they are created, so the deletions are under way together before the
    // first is awaited.
    std::vector<QCoro::Task<void>> deletions;
    deletions.reserve(reply.attachments.size());
    for (const auto &attachment : reply.attachments)
        deletions.push_back(model->deleteAttachment(attachment, entry));
    std::exception_ptr first;
    for (auto &deletion : deletions) {
        const auto deleted = co_await settledUnlessCancelled(std::move(deletion));
        // Keeps the first error in list order, not in time; the remaining deletions are still
        // awaited before it is thrown.
        if (!first)
            first = deleted.error;
    }
    if (first)
        std::rethrow_exception(first);
}

// An entry with a log id is edited, one without is created. New photos go up before old ones are
// deleted, so a failed upload leaves the old ones in place.
QCoro::Task<KVQTLPhotoMerge> KVQTLModelHelper::saveEntryWithPhotos(std::shared_ptr<KVQTLModel> model,
    StoreLogItem entry, std::vector<older::TarnleyLocalAttachmentDTO> uploads,
    std::vector<older::TarnleyAttachmentDTO> deletions)
{
    KVQTLPhotoMerge merge;
    const bool editing = storeLogBase(entry).logId.has_value();
    auto save = editing ? model->editStoreLog(entry) : model->createStoreLog(entry);
    const StoreLogItem saved = co_await std::move(save);
    merge.saved = saved;
    try {
        if (!uploads.empty()) {
            // Set before the await and cleared after it, so an exception in between leaves it true
            // and the caller can tell a failed upload from a failed deletion.
            merge.uploadFailed = true;
            // Uses the saved entry rather than the argument, because a new entry has no id until
            // the server answers.
            auto upload = model->uploadAttachments(uploads, merge.saved, std::nullopt);
            const std::vector<older::TarnleyAttachmentDTO> stored = co_await std::move(upload);
            merge.uploadedAttachments = stored;
            merge.uploadFailed = false;
        }
        merge.uploaded = true;
        for (const auto &attachment : deletions) {
            auto deletion = model->deleteAttachment(attachment, merge.saved);
            co_await std::move(deletion);
            // Counts finished deletions: if the second of three fails, the result has deleted 1,
            // uploaded true, uploadFailed false and the error set.
            ++merge.deleted;
        }
    } catch (const CancellationError &) {
        // Must be caught ahead of the general handler, which would otherwise report a cancelled
        // save as a photo failure.
        throw;
    } catch (...) {
        merge.error = std::current_exception();
    }
    co_return merge;
}

// Here deletions run before uploads, the reverse of the entry save. A failed deletion therefore
// starts no upload, and the result shows uploaded and uploadFailed both false with the error set.
QCoro::Task<KVQTLPhotoMerge> KVQTLModelHelper::saveReplyWithPhotos(std::shared_ptr<KVQTLModel> model,
    StoreLogItem entry, older::ReplyEntryDTO reply, std::vector<older::TarnleyLocalAttachmentDTO> uploads,
    std::vector<older::TarnleyAttachmentDTO> deletions)
{
    KVQTLPhotoMerge merge;
    merge.saved = entry;
    if (reply.replyID) {
        auto update = model->updateReply(entry, reply);
        co_await std::move(update);
        merge.savedReply = reply;
    } else {
        auto create = model->createReply(entry, reply);
        const older::ReplyEntryDTO created = co_await std::move(create);
        merge.savedReply = created;
    }
    try {
        if (!deletions.empty()) {
            // The batch reads its list from a reply, so a copy carries the deletions and the saved
            // reply keeps its own attachments.
            older::ReplyEntryDTO removed = *merge.savedReply;
            removed.attachments = deletions;
            auto deletion = batchAttachmentsDeletion(model, entry, removed);
            co_await std::move(deletion);
            // Reached only when the whole batch succeeded; after a failure the count isn't raised,
            // even if some attachments were deleted.
            merge.deleted = deletions.size();
        }
        if (!uploads.empty()) {
            merge.uploadFailed = true;
            auto upload = model->uploadAttachments(uploads, entry, merge.savedReply->replyID);
            const std::vector<older::TarnleyAttachmentDTO> stored = co_await std::move(upload);
            merge.uploadedAttachments = stored;
            merge.uploadFailed = false;
        }
        merge.uploaded = true;
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        merge.error = std::current_exception();
    }
    co_return merge;
}

QCoro::Task<void> KVQTLModelHelper::deleteReplyWithAttachments(
    std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply)
{
    auto attachments = batchAttachmentsDeletion(model, entry, reply);
    // A failed attachment deletion throws here, so the reply stays and the call can be repeated.
    co_await std::move(attachments);
    // Entry and reply may be moved only now, since the batch above needed them.
    auto deletion = model->deleteReply(std::move(entry), std::move(reply));
    co_await std::move(deletion);
}

} // namespace kv
