#pragma once

#include "kvindexpathdatamodel.h"

#include "models/storelogentries.h"
#include "models/storelogjournals.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace kv {

class KVQTLModel;

/** How far saving picked and removed photos got: the new ones first, then the removals one by one. */
struct KVQTLPhotoMerge {
    /** The entry or reply as saved before its photos. */
    StoreLogItem saved;
    std::optional<older::ReplyEntryDTO> savedReply;
    bool uploaded = false;
    std::vector<older::TarnleyAttachmentDTO> uploadedAttachments;
    /** How many of the removals went, in order. */
    std::size_t deleted = 0;
    /** The first photo failure; the steps after it were not tried. */
    std::exception_ptr error;
    bool uploadFailed = false;
};

/**
 * The store-log work on several attachments at once and the rules for their files: where a downloaded
 * attachment is stored (always inside its folder), which addresses may be fetched, how picked photos are
 * named, and the deletion of a reply's photos, then of the reply.
 */
class KVQTLModelHelper {
public:
    /**
     * The file name an attachment is stored under: the base of its name without path parts or characters
     * a file name cannot hold, else one made from its id; none when it has neither.
     */
    [[nodiscard]] static std::optional<QString> attachmentFileName(const older::TarnleyAttachmentDTO &attachment);
    /** The attachment's file inside `folder`; none when it has no usable name or would leave the folder. */
    [[nodiscard]] static std::optional<QString> destinationPath(
        const QString &folder, const older::TarnleyAttachmentDTO &attachment);
    /** Only http and https addresses with a host are fetched. */
    [[nodiscard]] static bool isDownloadableUrl(const QString &url);
    /**
     * A picked photo's name, "CAMERA_…" or "IMAGE_…" with its capture time, unique among `taken`: a second
     * photo of the same second gets "-2", and so on.
     */
    [[nodiscard]] static QString photoName(bool camera, const QDateTime &captured, const QStringList &taken);

    /** Whether the attachment is a picture the app shows itself (by its file type, else its name). */
    [[nodiscard]] static bool isImage(const older::TarnleyAttachmentDTO &attachment);

    /**
     * Downloads the attachment into `folder` (made when missing) and gives the stored file's path; a later
     * download of the same name replaces the file. Only http(s) addresses are fetched, from whichever host
     * holds the file, with a plain request: no session headers to any host, redirects only within the
     * address's own origin. Any other address fails with the kit's generic error. A failed answer or an
     * unwritable file stores nothing.
     */
    [[nodiscard]] static QCoro::Task<QString> download(
        QPointer<QNetworkAccessManager> manager, QString folder, older::TarnleyAttachmentDTO attachment);

    /** The files of the attachments by id, fetched one after another; the first failure ends it. */
    [[nodiscard]] static QCoro::Task<QHash<qint64, QString>> downloadAll(
        QPointer<QNetworkAccessManager> manager, QString folder, std::vector<older::TarnleyAttachmentDTO> attachments);

    /**
     * Deletes every attachment of the reply at once; the first failure is thrown once all have ended (the
     * others may be deleted already). A reply without attachments sends nothing.
     */
    [[nodiscard]] static QCoro::Task<void> batchAttachmentsDeletion(
        std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply);
    /**
     * Saves the entry (created, or edited when it has an id), then uploads the picked photos to it, then
     * deletes the removed ones one after another. A failed save is thrown and sends no photo; a photo
     * failure ends the merge there and comes back in the answer with how far it got.
     */
    [[nodiscard]] static QCoro::Task<KVQTLPhotoMerge> saveEntryWithPhotos(std::shared_ptr<KVQTLModel> model,
        StoreLogItem entry, std::vector<older::TarnleyLocalAttachmentDTO> uploads,
        std::vector<older::TarnleyAttachmentDTO> deletions);
    /**
     * Saves the reply (created, or its text changed when it has an id), then for a changed reply deletes the
     * removed photos, then uploads the picked ones under the reply's id. A failed save is thrown; a photo
     * failure comes back in the answer.
     */
    [[nodiscard]] static QCoro::Task<KVQTLPhotoMerge> saveReplyWithPhotos(std::shared_ptr<KVQTLModel> model,
        StoreLogItem entry, older::ReplyEntryDTO reply, std::vector<older::TarnleyLocalAttachmentDTO> uploads,
        std::vector<older::TarnleyAttachmentDTO> deletions);

    /** The reply's attachments, then, only when all went, the reply. */
    [[nodiscard]] static QCoro::Task<void> deleteReplyWithAttachments(
        std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply);
};

} // namespace kv
