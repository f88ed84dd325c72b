/*
 * Deletes cache files on a best-effort basis, so that a purge made of several steps still reaches
 * the later ones when one deletion fails.
 */
#include "mobilecore/cachelayers/cachelayerpurge.h"

#include <QDir>
#include <QFile>

namespace kv {

void clearStorageQuietly(StorageType type)
{
    try {
        storage::clearStorage(type);
    } catch (const CacheFileError &) {
    }
}

void removeFilesQuietly(StorageType type, const QString &nameFilter)
{
    const QDir folder(storage::folder(type));
    const QStringList names = folder.entryList({nameFilter}, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

} // namespace kv
