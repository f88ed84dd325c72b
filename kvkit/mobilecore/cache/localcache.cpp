#include "mobilecore/cache/localcache.h"

#include "mobilecore/cache/cachelog.h"

Q_LOGGING_CATEGORY(lcCache, "kv.mobilecore.cache")

namespace kv::detail {

void logValueSave(const QString &path)
{
    qCInfo(lcCache).noquote() << QStringLiteral("saving cache file to: ") + path;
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
