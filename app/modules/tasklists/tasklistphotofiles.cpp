/*
 * Decides which address of a photo may be shown and fills in the options for choosing and
 * preparing photos; neither function keeps state.
 */
#include "tasklistphotofiles.h"

#include "foundation/localized.h"
#include "models/tasklistlabelattachment.h"

#include <QUrl>

namespace kv {

QString TaskListPhotoFiles::shownAddress(const QString &fileURL, const QString &remote)
{
    // The local file wins, so a photo that also has a server address is shown from the device.
    if (!fileURL.isEmpty() && QUrl(fileURL).isLocalFile())
        return fileURL;
    const QUrl url(remote);
    const QString scheme = url.scheme().toLower();
    // A relative address such as "photos/7.jpg" has no host, so it ends in the empty result below.
    if (url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http"))
        return url.toString();
    return {};
}

PhotoAttachments::Options TaskListPhotoFiles::attachmentOptions(
    const QString &limitTitle, const QString &library, const QString &folder)
{
    PhotoAttachments::Options options;
    options.limit = std::size_t(limit);
    options.limitTitle = limitTitle;
    options.unreadableTitle = localized("The picture could not be read.");
    options.library = library;
    options.preparation.jpegQuality = 60;
    options.preparation.folder
        = folder.isEmpty() ? older::TaskListAttachmentControlDTO::temporaryDirectoryForTaskList() : folder;
    return options;
}

} // namespace kv
