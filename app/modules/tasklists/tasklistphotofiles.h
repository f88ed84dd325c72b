#pragma once

#include "uicore/photos/photoattachments.h"

#include <QString>
#include <QtGlobal>

namespace kv {

/** The photos of task rows and follow-ups: how many one holds, and which addresses may be read. */
class TaskListPhotoFiles {
public:
    /** A task row or a follow-up holds at most this many photos. */
    static constexpr qsizetype limit = 10;

    /**
     * A photo's address as the screens may show it: a local file the app wrote, or an http(s) address of
     * the server's. Anything else the server names (another scheme, a local path) is not read: empty.
     */
    [[nodiscard]] static QString shownAddress(const QString &fileURL, const QString &remote);

    /**
     * How task rows and follow-ups choose and prepare photos: at most `limit`, the alert `limitTitle` past it,
     * full size as JPEG of quality 0.6 in `folder` (empty: the task lists' temporary folder).
     */
    [[nodiscard]] static PhotoAttachments::Options attachmentOptions(
        const QString &limitTitle, const QString &library, const QString &folder);
};

} // namespace kv
