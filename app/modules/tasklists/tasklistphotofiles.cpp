#include "tasklistphotofiles.h"

#include <QUrl>

namespace kv {

QString TaskListPhotoFiles::shownAddress(const QString &fileURL, const QString &remote)
{
    if (!fileURL.isEmpty() && QUrl(fileURL).isLocalFile())
        return fileURL;
    const QUrl url(remote);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http"))
        return url.toString();
    return {};
}

} // namespace kv
