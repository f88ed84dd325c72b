#pragma once

#include "mobilecore/cache/storagetype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

/** What identifies one version of a file on disk: a rewrite changes at least one of these. */
struct CacheFileStamp {
    std::int64_t modifiedNs = 0; ///< modification time, nanoseconds since 1970
    std::int64_t changedNs = 0; ///< status change time: moves on every write and cannot be set back
    std::int64_t size = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const CacheFileStamp &) const = default;
};

/**
 * One JSON cache file: its path, its age against a lifetime, and atomic owner-only writes, so a reader in
 * this or another process sees either the previous file or the new one, never half of it.
 */
class CacheFile {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Contents {
        QByteArray bytes;
        CacheFileStamp stamp;
    };

    /** An empty clock means the system clock. */
    CacheFile(StorageType storageType, const QString &filename, double lifeTime, Clock clock);

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] StorageType storageType() const { return m_storageType; }
    [[nodiscard]] double lifeTime() const { return m_lifeTime; }

    /** The file's stamp, or none when there is no readable file. */
    [[nodiscard]] std::optional<CacheFileStamp> stamp() const;
    /** True when the file was modified less than the lifetime ago (a date in the future counts as valid). */
    [[nodiscard]] bool isValid() const;
    /** Whether something written at `written` is still within the lifetime, by this file's clock. */
    [[nodiscard]] bool isFresh(std::chrono::system_clock::time_point written) const;
    [[nodiscard]] std::optional<QDateTime> lastRefresh() const;
    /** The whole file with the stamp of exactly what was read; none when missing or unreadable. */
    [[nodiscard]] std::optional<Contents> read() const;
    /** Replaces the file atomically with owner-only permissions; false when it failed. */
    [[nodiscard]] bool write(const QByteArray &bytes) const;
    /** Deletes the file; a missing file is no failure. Throws CacheFileError. */
    void remove() const;

private:
    StorageType m_storageType;
    double m_lifeTime;
    QString m_path;
    Clock m_clock;
};

} // namespace kv
