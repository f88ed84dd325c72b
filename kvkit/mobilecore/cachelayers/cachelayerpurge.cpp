#include "mobilecore/cachelayers/cachelayerpurge.h"

namespace kv {

void clearStorageQuietly(StorageType type)
{
    try {
        storage::clearStorage(type);
    } catch (const CacheFileError &) {
    }
}

} // namespace kv
