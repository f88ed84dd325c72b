#pragma once

#include "kvindexpathdatamodel.h"

#include "models/storelogentries.h"
#include "models/storelogjournals.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

class KVQTLModel;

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
    /** Whether a download from `url` may carry the session's headers: only to the server's own origin. */
    [[nodiscard]] static bool sendsSessionHeaders(const QUrl &url, const QUrl &serverOrigin);
    /**
     * A picked photo's name, "CAMERA_…" or "IMAGE_…" with its capture time, unique among `taken`: a second
     * photo of the same second gets "-2", and so on.
     */
    [[nodiscard]] static QString photoName(bool camera, const QDateTime &captured, const QStringList &taken);

    /**
     * Deletes every attachment of the reply at once; the first failure is thrown once all have ended (the
     * others may be deleted already). A reply without attachments sends nothing.
     */
    [[nodiscard]] static QCoro::Task<void> batchAttachmentsDeletion(
        std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply);
    /** The reply's attachments, then, only when all went, the reply. */
    [[nodiscard]] static QCoro::Task<void> deleteReplyWithAttachments(
        std::shared_ptr<KVQTLModel> model, StoreLogItem entry, older::ReplyEntryDTO reply);
};

} // namespace kv
