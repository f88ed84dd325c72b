/*
 * Finds the app's state folders and walks them depth first, removing other users' access from
 * files and folders the user owns. Entries are reached through their open parent folder, and the
 * number of changed modes is summed on the way back up.
 */
#include "shell/launch/statefolders.h"

#include "shell/shelllog.h"

#include "mobilecore/util/appgroup.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr mode_t folderMode = S_IRWXU;
constexpr mode_t fileMode = S_IRUSR | S_IWUSR;

/** Tightens the entry `name` of the open folder `parent` and, for a folder, what it holds. */
int tightenAt(int parent, const char *name, const QString &path)
{
    struct stat info {};
    // A missing entry or one of another owner counts as unchanged and is not entered.
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_uid != ::geteuid())
        return 0;
    const bool folder = S_ISDIR(info.st_mode);
    // Links, sockets, pipes and devices stop here.
    if (!folder && !S_ISREG(info.st_mode))
        return 0;
    int changed = 0;
    // Bits are taken away from files, never added: 0644 becomes 0600 and 0400 stays. A folder
    // always gets the full 0700, so 0555 becomes 0700.
    const mode_t wanted = (info.st_mode & (folder ? folderMode : fileMode)) | (folder ? folderMode : 0);
    if ((info.st_mode & 07777) != wanted) {
        if (::fchmodat(parent, name, wanted, 0) == 0)
            ++changed;
        else
            qCWarning(lcShell, "could not close %s to other users: %s", qUtf8Printable(path), std::strerror(errno));
    }
    if (!folder)
        return changed;
    // Opened after the mode change, so a folder its owner could not read before can now be listed.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return changed;
    // On success the stream owns `fd` and closedir closes it; only a failure needs the explicit
    // close.
    DIR *entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return changed;
    }
    while (const dirent *entry = ::readdir(entries)) {
        // Following these would revisit this folder or climb out of the root.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        changed += tightenAt(::dirfd(entries), entry->d_name, path + u'/' + QFile::decodeName(entry->d_name));
    }
    ::closedir(entries);
    return changed;
}

} // namespace

QStringList StateFolders::appFolders()
{
    QStringList folders;
    for (const auto location :
        {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // Two locations may resolve to the same path, which is listed once.
        if (!path.isEmpty() && QFileInfo(path).isDir() && !folders.contains(path))
            folders << path;
    }
    if (const auto group = AppGroup::containerPath(); group && !folders.contains(*group))
        folders << *group;
    return folders;
}

int StateFolders::tighten(const QString &root)
{
    // Cleaning drops a trailing slash, which would make a link at the root resolve to its target.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(root));
    const int changed = tightenAt(AT_FDCWD, path.constData(), root);
    if (changed > 0)
        qCInfo(lcShell, "closed %d files and folders in %s to other users", changed, qUtf8Printable(root));
    return changed;
}

} // namespace kv
