#pragma once

#include "mobilecore/cache/cachefileerror.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/storagetype.h"

class QString;

namespace kv {

/** Drops a cache's memory copy and file; a file that cannot be deleted is left, as a purge must go on. */
template <class T> void purgeQuietly(LocalCache<T> &cache)
{
    try {
        cache.purgeCachedValue();
    } catch (const CacheFileError &) {
    }
}

/** Deletes a storage kind's folder; a missing folder or a failure is ignored. */
void clearStorageQuietly(StorageType type);

/** Deletes the files of a storage kind matching `nameFilter` (a wildcard pattern); failures are ignored. */
void removeFilesQuietly(StorageType type, const QString &nameFilter);

} // namespace kv
