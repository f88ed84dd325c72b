/*
 * Decides where cache files live and creates or deletes that folder. Creating, clearing and
 * CacheFile's paths all go through folder(), so they agree on the place. Creating is harmless to
 * repeat, while clearing a folder that isn't there throws.
 */
#include "mobilecore/cache/storagetype.h"

#include "mobilecore/cache/cachefileerror.h"
#include "mobilecore/util/appgroup.h"
#include "mobilecore/util/hostedappbundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::storage {

QStandardPaths::StandardLocation searchPathDirectory(StorageType type)
{
    switch (type) {
    case StorageType::cache:
        return QStandardPaths::CacheLocation;
    case StorageType::permanent:
        return QStandardPaths::DocumentsLocation;
    }
    return QStandardPaths::CacheLocation;
}

QString folder(StorageType type)
{
    QString base;
    // A group container takes the place of both standard locations, so the two storage types then
    // share one folder and clearing either empties both.
    if (const auto container = AppGroup::containerPath())
        base = *container;
    else
        base = QStandardPaths::writableLocation(searchPathDirectory(type));
    return QDir(base).filePath(HostedAppBundle::id() + QStringLiteral(".json_storage"));
}

void clearStorage(StorageType type)
{
    const QString path = folder(type);
    const QFileInfo info(path);
    // exists() follows links, so a link to nothing needs its own test to be found and removed.
    if (!info.exists() && !info.isSymLink())
        throw CacheFileError(path, QStringLiteral("no such folder"));
    // A link is removed itself; recursing would delete the contents of the folder it points to.
    if (!info.isDir() || info.isSymLink()) {
        if (!QFile::remove(path))
            throw CacheFileError(path, QStringLiteral("could not delete"));
        return;
    }
    // A failure here can leave the folder partly emptied.
    if (!QDir(path).removeRecursively())
        throw CacheFileError(path, QStringLiteral("could not delete the whole folder"));
}

void purgeCache()
{
    clearStorage(StorageType::cache);
}

void createFolderIfNeeded(StorageType type)
{
    const QString path = folder(type);
    const QFileInfo info(path);
    if (info.isDir())
        return;
    // Whatever holds the name without being a folder, a dangling link included, would make mkdir()
    // fail.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(path))
        throw CacheFileError(path, QStringLiteral("could not delete the file in the folder's place"));
    // The platform's fallback directories may not exist yet on a fresh installation.
    QDir().mkpath(info.absolutePath());
    // Owner-only: the folder holds server answers of the signed-in user.
    if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw CacheFileError(path, QStringLiteral("could not create the folder"));
}

} // namespace kv::storage
