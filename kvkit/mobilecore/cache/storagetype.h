#pragma once

#include <QStandardPaths>
#include <QString>

namespace kv {

/** Where a cache file lives; with the app-group folder present both kinds share one folder. */
enum class StorageType { cache, permanent };

namespace storage {

/** The platform directory a storage kind falls back to when there is no app-group folder. */
[[nodiscard]] QStandardPaths::StandardLocation searchPathDirectory(StorageType type);

/** The folder of a storage kind: "<bundle id>.json_storage" in the app-group folder (or the fallback directory). */
[[nodiscard]] QString folder(StorageType type);

/** Deletes the folder of a storage kind with everything in it; throws CacheFileError, also when it is missing. */
void clearStorage(StorageType type);

/** Deletes the folder of the cache kind (with the app-group folder present, the one shared folder). */
void purgeCache();

/** Creates the folder when it is not a directory yet (a plain file in its place is deleted first); throws CacheFileError. */
void createFolderIfNeeded(StorageType type);

} // namespace storage

} // namespace kv
