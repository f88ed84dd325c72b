#pragma once

#include "dto/coding/json.h"
#include "mobilecore/cache/cachefile.h"
#include "mobilecore/cache/storagetype.h"

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace kv {

namespace detail {

/**
 * A copy that shares no writable object with the original: records held through a pointer to a
 * non-const record are copied one level deep (records fixed at construction stay shared). Cache hits
 * hand out such copies, so a caller that changes what it got cannot change what the next caller gets.
 */
template <class V> struct CacheCopy {
    static V copy(const V &value) { return value; }
};
template <class V> struct CacheCopy<std::shared_ptr<V>> {
    static std::shared_ptr<V> copy(const std::shared_ptr<V> &value)
    {
        if constexpr (std::is_const_v<V>)
            return value;
        else
            return value ? std::make_shared<V>(CacheCopy<V>::copy(*value)) : nullptr;
    }
};
template <class V> struct CacheCopy<std::vector<V>> {
    static std::vector<V> copy(const std::vector<V> &value)
    {
        std::vector<V> out;
        out.reserve(value.size());
        for (const auto &element : value)
            out.push_back(CacheCopy<V>::copy(element));
        return out;
    }
};
template <class V> struct CacheCopy<std::optional<V>> {
    static std::optional<V> copy(const std::optional<V> &value)
    {
        if (!value)
            return std::nullopt;
        return CacheCopy<V>::copy(*value);
    }
};
template <class K, class V> struct CacheCopy<std::map<K, V>> {
    static std::map<K, V> copy(const std::map<K, V> &value)
    {
        std::map<K, V> out;
        for (const auto &[k, v] : value)
            out.emplace(k, CacheCopy<V>::copy(v));
        return out;
    }
};

/** The untyped half of LocalCache: file access, folder upkeep and the console line of a value save. */
void logValueSave(const QString &path);
void createFolderQuietly(StorageType type);
} // namespace detail

/**
 * One value of one JSON type kept in one cache file, valid for a fixed lifetime after the file's last
 * modification, with an in-memory copy. A decoded copy of the file is kept next to it, keyed by the file's
 * stamp (times, size, inode), so repeated reads of an unchanged file are not read and decoded again.
 * storedValue() gives each read records of its own; sharedValue() hands out the cache's own value,
 * which nobody changes: a reader that means to change records copies them first (ShiftDTO::makeCopy(),
 * or storedValue()). Safe to use from several threads.
 */
template <class T> class LocalCache {
public:
    using Clock = CacheFile::Clock;

    /** Reads and decodes an existing file (whatever its age) into the in-memory copy. An empty clock is the system clock. */
    LocalCache(StorageType storageType, const QString &filename, double lifeTime, Clock clock = {})
        : m_filename(filename), m_file(storageType, filename, lifeTime, std::move(clock))
    {
        detail::createFolderQuietly(storageType);
        if (auto contents = m_file.read())
            m_storedValue = decodeShared(contents->bytes);
    }
    LocalCache(const LocalCache &) = delete;
    LocalCache &operator=(const LocalCache &) = delete;

    [[nodiscard]] double lifeTime() const { return m_file.lifeTime(); }
    [[nodiscard]] StorageType storageType() const { return m_file.storageType(); }
    [[nodiscard]] const QString &filename() const { return m_filename; }
    /** The file's path: "<filename>.json" in the storage folder. */
    [[nodiscard]] const QString &fileURL() const { return m_file.path(); }

    /** The in-memory copy, else the decoded file, else none (also when the file does not decode). */
    [[nodiscard]] std::optional<T> storedValue() const
    {
        std::shared_ptr<const T> kept;
        {
            const QMutexLocker lock(&m_mutex);
            kept = m_storedValue;
        }
        if (kept)
            return detail::CacheCopy<T>::copy(*kept);
        if (auto decoded = fileValue())
            return detail::CacheCopy<T>::copy(*decoded);
        return std::nullopt;
    }

    /** storedValue() while the file is within its lifetime; otherwise none, without reading the file. */
    [[nodiscard]] std::optional<T> validatedStoreValue() const
    {
        if (!isValid())
            return std::nullopt;
        return storedValue();
    }

    /**
     * What storedValue() gives, without a copy: the in-memory value or the decoded file as the cache holds
     * it, shared with every other reader. A hit costs a file stamp check and a reference count.
     */
    [[nodiscard]] std::shared_ptr<const T> sharedValue() const
    {
        {
            const QMutexLocker lock(&m_mutex);
            if (m_storedValue)
                return m_storedValue;
        }
        return fileValue();
    }

    /** sharedValue() while the file is within its lifetime; otherwise none, without reading the file. */
    [[nodiscard]] std::shared_ptr<const T> validatedSharedValue() const
    {
        if (!isValid())
            return nullptr;
        return sharedValue();
    }

    /**
     * The file is within its lifetime, or an answer held in memory until its queued write lands is: a
     * reader right after a load must not ask the server again because the disk is slow.
     */
    [[nodiscard]] bool isValid() const
    {
        std::optional<QDateTime> answered;
        {
            const QMutexLocker lock(&m_mutex);
            if (m_writePending)
                answered = m_answeredAt;
        }
        // Memory first: the write that drops the held answer lands the file before it does so.
        if (answered
            && m_file.isFresh(
                std::chrono::system_clock::time_point(std::chrono::milliseconds(answered->toMSecsSinceEpoch()))))
            return true;
        return m_file.isValid();
    }
    /** When the server last answered: the file's time, or a later answer whose file is still being written. */
    [[nodiscard]] std::optional<QDateTime> lastRefresh() const
    {
        std::optional<QDateTime> answered;
        {
            const QMutexLocker lock(&m_mutex);
            answered = m_answeredAt;
        }
        const std::optional<QDateTime> written = m_file.lastRefresh();
        if (!answered || (written && *written >= *answered))
            return written;
        return answered;
    }

    /** The server answered now; the file follows on a work queue. */
    void noteAnswered(QDateTime at)
    {
        const QMutexLocker lock(&m_mutex);
        m_answeredAt = std::move(at);
    }

    /**
     * Keeps an answer in memory until its file is written on a work queue: a reader right after the load
     * finds what the server said, not nothing or the file before it.
     */
    void hold(std::shared_ptr<const T> value)
    {
        const QMutexLocker lock(&m_mutex);
        m_storedValue = std::move(value);
        m_writePending = true;
    }

    /** Keeps the value in memory, then writes its JSON encoding; write failures are not reported. */
    void save(const T &value)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_storedValue = std::make_shared<const T>(value);
        }
        QByteArray bytes;
        try {
            bytes = json::encode(value);
        } catch (const json::EncodingError &) {
            return;
        }
        detail::logValueSave(m_file.path());
        if (!m_file.write(bytes)) {
            // A folder removed by another layer's purge: make it again and try once more.
            detail::createFolderQuietly(m_file.storageType());
            (void)m_file.write(bytes);
        }
        writeLanded();
    }

    /** Writes the bytes as the file (a server body as it came); on success the in-memory copy is dropped. */
    void save(const QByteArray &bytes)
    {
        detail::createFolderQuietly(m_file.storageType());
        if (!m_file.write(bytes)) {
            writeLanded();
            return;
        }
        const QMutexLocker lock(&m_mutex);
        m_storedValue.reset();
        m_writePending = false;
    }

    /** Drops the in-memory copy and deletes the file; throws CacheFileError when the deletion fails. */
    void purgeCachedValue()
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_storedValue.reset();
            m_decoded.reset();
            m_decodedStamp.reset();
            m_answeredAt.reset();
            m_writePending = false;
        }
        m_file.remove();
    }

private:
    // From here on the file's own time says whether the value is valid.
    void writeLanded()
    {
        const QMutexLocker lock(&m_mutex);
        m_writePending = false;
    }

    static std::shared_ptr<const T> decodeShared(const QByteArray &bytes)
    {
        try {
            return std::make_shared<const T>(json::decode<T>(bytes));
        } catch (const std::exception &) {
            return nullptr;
        }
    }

    // The decoded file; the copy answers while the file's stamp is unchanged.
    std::shared_ptr<const T> fileValue() const
    {
        const auto stamp = m_file.stamp();
        {
            const QMutexLocker lock(&m_mutex);
            if (!stamp) {
                m_decoded.reset();
                m_decodedStamp.reset();
                return nullptr;
            }
            if (m_decodedStamp && *m_decodedStamp == *stamp)
                return m_decoded;
        }
        auto contents = m_file.read();
        if (!contents)
            return nullptr;
        auto value = decodeShared(contents->bytes);
        const QMutexLocker lock(&m_mutex);
        // An undecodable file is remembered too, so it is not parsed again until it changes.
        m_decoded = value;
        m_decodedStamp = contents->stamp;
        return value;
    }

    QString m_filename;
    CacheFile m_file;
    mutable QMutex m_mutex;
    std::shared_ptr<const T> m_storedValue;
    mutable std::shared_ptr<const T> m_decoded;
    mutable std::optional<CacheFileStamp> m_decodedStamp;
    std::optional<QDateTime> m_answeredAt;
    // An answer is held whose queued write has not landed yet.
    bool m_writePending = false;
};

} // namespace kv
