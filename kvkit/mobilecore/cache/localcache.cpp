#include "mobilecore/cache/localcache.h"

#include "mobilecore/cache/cachelog.h"

#include <QUrl>

Q_LOGGING_CATEGORY(lcCache, "kv.mobilecore.cache")

namespace kv::detail {

void logValueSave(const QString &path)
{
    // The file's address as text ("file:///..."), not its bare path.
    qCInfo(lcCache).noquote() << QStringLiteral("saving cache file to: ")
            + QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

void createFolderQuietly(StorageType type)
{
    try {
        storage::createFolderIfNeeded(type);
    } catch (const std::exception &) {
        // Callers of construction and saves are not told; the write that follows reports nothing either.
    }
}

} // namespace kv::detail
