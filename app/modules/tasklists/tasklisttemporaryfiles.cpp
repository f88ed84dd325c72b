/*
 * Sweeps the top level of one folder, comparing kept names with bare file names, and carries on
 * past entries it cannot remove.
 */
#include "tasklisttemporaryfiles.h"

#include "tasklistslog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

void TaskListTemporaryFiles::clean(const QString &folder, const QSet<QString> &kept)
{
    QDir dir(folder);
    // QDir reads an empty path as the current directory, which would otherwise be swept.
    if (folder.isEmpty() || !dir.exists())
        return;
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A directory or link that bears a kept name is still removed.
        if (kept.contains(entry.fileName()) && entry.isFile() && !entry.isSymLink())
            continue;
        // isDir() is also true for a link to a directory, so the link test sends it to
        // QFile::remove, which deletes the link alone.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (!removed)
            qCDebug(lcTaskLists) << "a temporary file could not be removed";
    }
    // Gone only when nothing was kept in it.
    QDir().rmdir(dir.absolutePath());
}

} // namespace kv
