#pragma once

#include "mobilecore/cache/localcache.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"
#include "mobilecore/async/serialqueue.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace kv {

/**
 * The file-name part of a request's parameters: an id in decimal, texts (several, or mixed with ids
 * written as texts) as a short digest, so that no parameter can form a path.
 */
[[nodiscard]] QString requestKey(std::int64_t id);
[[nodiscard]] QString requestKey(const QStringList &texts);

/**
 * One cache file per request of a parametrised load ("<base>-<key>"), so that a cached answer is only
 * ever given to the request it came from. The caches live as long as this object, as the writes queued
 * on a layer's work queue refer to them. With `maxFiles` set, the files of the requests used longest ago
 * are deleted beyond that number (loads whose parameters move on, such as periods ending now); the
 * deletion goes on the queue the files are written on, behind the writes already handed in.
 */
template <class T> class PerRequestCache {
public:
    PerRequestCache(StorageType storageType, QString baseName, double lifeTime)
        : m_storageType(storageType), m_baseName(std::move(baseName)), m_lifeTime(lifeTime)
    {
    }
    /** `writeQueue` is the queue the files are written on; it must be destroyed before this object. */
    PerRequestCache(
        StorageType storageType, QString baseName, double lifeTime, std::size_t maxFiles, SerialQueue &writeQueue)
        : PerRequestCache(storageType, std::move(baseName), lifeTime)
    {
        m_maxFiles = maxFiles;
        m_writeQueue = &writeQueue;
    }
    PerRequestCache(const PerRequestCache &) = delete;
    PerRequestCache &operator=(const PerRequestCache &) = delete;

    /** The cache of the request with this key (see requestKey); it becomes the one used last. */
    [[nodiscard]] LocalCache<T> &at(const QString &key)
    {
        const QMutexLocker lock(&m_mutex);
        auto &slot = m_caches[key];
        if (!slot)
            slot = std::make_unique<LocalCache<T>>(m_storageType, m_baseName + u'-' + key, m_lifeTime);
        m_recent.remove(key);
        m_recent.push_back(key);
        if (m_maxFiles && m_recent.size() > m_maxFiles) {
            LocalCache<T> *evicted = m_caches[m_recent.front()].get();
            m_recent.pop_front();
            // Deleting at once would lose to a write of that file still queued: it would come back.
            // Never waited for, so that a job of the queue (or one waiting for it) cannot deadlock here.
            m_writeQueue->dispatch([evicted] { purgeQuietly(*evicted); });
        }
        return *slot;
    }

    /** The cache of the request made last through this object; none before the first. */
    [[nodiscard]] LocalCache<T> *last() const
    {
        const QMutexLocker lock(&m_mutex);
        if (m_recent.empty())
            return nullptr;
        const auto found = m_caches.find(m_recent.back());
        return found == m_caches.end() ? nullptr : found->second.get();
    }

    /** Forgets every answer in memory and every file of this load, also those of requests not made by this process. */
    void purge()
    {
        const QMutexLocker lock(&m_mutex);
        for (auto &[key, cache] : m_caches)
            purgeQuietly(*cache);
        removeFilesQuietly(m_storageType, m_baseName + QStringLiteral("-*.json"));
    }

private:
    StorageType m_storageType;
    QString m_baseName;
    double m_lifeTime;
    std::size_t m_maxFiles = 0;
    SerialQueue *m_writeQueue = nullptr;
    mutable QMutex m_mutex;
    std::list<QString> m_recent; ///< keys of the files kept, the one used last at the back
    std::map<QString, std::unique_ptr<LocalCache<T>>> m_caches;
};

} // namespace kv
