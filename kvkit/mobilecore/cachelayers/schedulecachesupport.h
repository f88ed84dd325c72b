#pragma once

// Helpers shared by the schedule-side cache layers (my schedule, shifts, offers, auto trades): one cache
// file per distinct request, the purge of one layer's own files, and the completion forms of the older code.

#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/storagetype.h"
#include "mobilecore/cachelayers/cachelayerpurge.h"

#include <QCoro/QCoroTask>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv::schedulecache {

/**
 * The file name of one request's answer: `base`, "-" and a digest of the request's parameters, so that
 * a cached answer for one employee or range never answers a request for another.
 */
[[nodiscard]] QString keyedFilename(const QString &base, const QStringList &parameters);

/** Deletes the files of the storage folder whose names start with `prefix`; failures are ignored. */
void removeFilesWithPrefix(StorageType type, const QString &prefix);

/** Runs `fn` on the main thread, always queued, so a completion never runs inside the call that started it. */
void postToMainThread(std::function<void()> fn);

/**
 * The caches of one kind of answer, one per distinct request (made on first use, kept for the layer's
 * lifetime, so the engine's pending writes always find their cache). Safe to use from several threads.
 */
template <class T>
class KeyedCaches {
public:
    KeyedCaches(StorageType storageType, QString baseName, double lifeTime)
        : m_storageType(storageType)
        , m_baseName(std::move(baseName))
        , m_lifeTime(lifeTime)
    {
    }
    KeyedCaches(const KeyedCaches &) = delete;
    KeyedCaches &operator=(const KeyedCaches &) = delete;

    [[nodiscard]] const QString &baseName() const { return m_baseName; }
    [[nodiscard]] double lifeTime() const { return m_lifeTime; }
    [[nodiscard]] StorageType storageType() const { return m_storageType; }

    /** The cache of the request with these parameters; it becomes the last used one. */
    [[nodiscard]] LocalCache<T> &forRequest(const QStringList &parameters)
    {
        const QString name = keyedFilename(m_baseName, parameters);
        const QMutexLocker lock(&m_mutex);
        auto &slot = m_caches[name];
        if (!slot)
            slot = std::make_unique<LocalCache<T>>(m_storageType, name, m_lifeTime);
        m_last = slot.get();
        return *slot;
    }

    /** The cache of the last request made through this object; none before the first. */
    [[nodiscard]] LocalCache<T> *last() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_last;
    }

    /** Forgets the memory copies of every request's cache and deletes their files. */
    void purge()
    {
        const QMutexLocker lock(&m_mutex);
        for (auto &[name, cache] : m_caches)
            purgeQuietly(*cache);
    }

private:
    StorageType m_storageType;
    QString m_baseName;
    double m_lifeTime;
    mutable QMutex m_mutex;
    std::map<QString, std::unique_ptr<LocalCache<T>>> m_caches;
    LocalCache<T> *m_last = nullptr;
};

/** The completion of the older code's load forms: success, the error, the value. */
template <class T>
using LoadCompletion = std::function<void(bool success, std::exception_ptr error, std::optional<T> value)>;

/** Awaits `task` and hands its outcome to `completion` on the main thread (once, never inside the call). */
template <class T>
void completeOnMainThread(QCoro::Task<T> task, LoadCompletion<T> completion)
{
    auto run = [](QCoro::Task<T> pending, LoadCompletion<T> done) -> QCoro::Task<void> {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            T loaded = co_await std::move(pending);
            value.emplace(std::move(loaded));
        } catch (...) {
            error = std::current_exception();
        }
        if (!done)
            co_return;
        postToMainThread([done = std::move(done), value = std::move(value), error]() mutable {
            const bool success = !error;
            done(success, error, std::move(value));
        });
    };
    (void)run(std::move(task), std::move(completion));
}

} // namespace kv::schedulecache
