#pragma once

#include <QSet>
#include <QString>

namespace kv {

/** The task lists' temporary folder: photos taken for rows and follow-ups, and attachments kept for the preview. */
class TaskListTemporaryFiles {
public:
    /**
     * Removes what the folder holds but the files named in `kept` (those uploads still waiting in the
     * offline queue were made from), and the folder itself once it is empty. Links are removed, never
     * followed.
     */
    static void clean(const QString &folder, const QSet<QString> &kept);
};

} // namespace kv
