#pragma once

// One area of the module data cache as a type: what it keeps, how it loads and when it loads again.

#include "datacache/kvdatacache.h"
#include "mobilecore/util/notificationcenter.h"

#include <QByteArrayView>
#include <QMutexLocker>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

/** The load a gate runs for a cache that is gone. */
[[nodiscard]] QCoro::Task<KVDataCacheLoadResult> dataCacheCancelledLoad();
void checkCacheAlive(const QPointer<KVDataCache> &cache);

/**
 * Where an area of one call comes from: its bit, the call, how an answer that passed becomes the record, the
 * gate of its load with refresh, and what of a failure is shown. A JSON call's answer is judged by its status
 * and may show a failed transfer (the server's refusal never); an older XML call's by its envelope, and it may
 * show the server's text of a refusal (a refusal without a text too, unless `showsRefusalWithoutText` is off);
 * it is sent once more after a rejected session unless `repeatsAfterRejectedSession` is off.
 */
template <typename Record> struct DataCacheAreaSource {
    std::uint64_t bit = 0;
    QCoro::Task<RawAnswer> (*call)(const KVWebServiceContext &) = nullptr;
    Record (*read)(QByteArrayView data) = nullptr;
    KVDataCache::Gate gate = KVDataCache::Gate::whenReachable;
    bool showsFailedTransfer = false;
    bool judgedByEnvelope = false;
    bool showsRefusal = false;
    bool showsRefusalWithoutText = true;
    bool repeatsAfterRejectedSession = true;
    /** Another area whose screens show this load's outcome as theirs: its error follows each load's. */
    std::uint64_t outcomeAlsoOf = 0;
    /** The notification a load that stored the record posts (the cache as object), the record under `noticeEntry`. */
    const char *loadedNotice = nullptr;
    const char *noticeEntry = nullptr;
};

/**
 * One area of the module data cache: the record it keeps, its load, its load behind the refresh gate and its
 * getter. A failed load (an empty answer or one that cannot be read too) keeps the earlier record and date and
 * records the error. The record is read and written under the cache's lock; the purge of its bit empties it.
 * A record read alongside another area's load, or by a sequence of its own that keeps no date (the security
 * answers, a journal's set-up), is an area of that bit too: the sequence stores it with `store()` and records
 * its failure with `fail()`, and the purge leaves it unless it names the record.
 */
template <typename Record> class DataCacheArea {
public:
    explicit DataCacheArea(const DataCacheAreaSource<Record> &source) : m_source(source) {}

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> load(KVDataCache &cache) { return load(cache, m_source.call, {}); }

    /**
     * The load of an area whose call takes the caller's arguments (its source names no call): the result
     * answers `key`, empty for an area without one. `read`, when given, reads the answer in place of the
     * source's (for a record that needs what the caller holds).
     */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> load(KVDataCache &cache, KVDataCache::ServiceCall call,
        QString key, std::function<Record(QByteArrayView)> read = nullptr)
    {
        if (!read)
            read = m_source.read;
        // The cache keeps its areas for its life, and stores a result only while it lives.
        auto change = [this, read = std::move(read)](const QByteArray &data) -> KVDataCache::CacheChange {
            return [this, record = read(data)](KVDataCache::Results &) mutable { m_stored = std::move(record); };
        };
        auto loading = m_source.judgedByEnvelope
            ? cache.envelopeLoad(m_source.bit, std::move(key), std::move(call), std::move(change),
                m_source.showsRefusal, m_source.showsRefusalWithoutText, m_source.repeatsAfterRejectedSession)
            : cache.statusLoad(
                m_source.bit, std::move(key), std::move(call), std::move(change), m_source.showsFailedTransfer);
        if (!m_source.outcomeAlsoOf && !m_source.loadedNotice)
            return loading;
        return fanOut(&cache, std::move(loading));
    }

    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadWithRefresh(
        KVDataCache &cache, KVDataCacheRefreshPolicy policy)
    {
        return loadWithRefresh(cache, policy, std::nullopt, [this](KVDataCache &alive) { return load(alive); });
    }

    /** The caller's `load` behind the refresh gate: it runs when the area is stale (for `key`, when it has one). */
    [[nodiscard]] QCoro::Task<KVDataCacheLoadResult> loadWithRefresh(KVDataCache &cache,
        KVDataCacheRefreshPolicy policy, std::optional<QString> key,
        std::function<QCoro::Task<KVDataCacheLoadResult>(KVDataCache &)> load)
    {
        const QPointer<KVDataCache> self(&cache);
        return cache.loadWithRefresh(
            policy, m_source.bit, std::move(key),
            [self, load = std::move(load)]() { return self ? load(*self) : dataCacheCancelledLoad(); }, m_source.gate);
    }

    [[nodiscard]] std::optional<Record> value(const KVDataCache &cache) const
    {
        const QMutexLocker lock(&cache.m_mutex);
        return m_stored;
    }

    /** Keeps `record` (none too), under the cache's lock. */
    void store(KVDataCache &cache, std::optional<Record> record)
    {
        const QMutexLocker lock(&cache.m_mutex);
        m_stored = std::move(record);
    }

    /**
     * The end of a load that reads several records of the area's bit: `store` keeps them in one step under
     * the cache's lock, whatever the outcome (a list shown while its load is incomplete), together with the
     * outcome: without `error` the area is fresh for `key`; with one the bit's date stays and the error is
     * kept, so the next gated load asks again.
     */
    KVDataCacheLoadResult storeWithOutcome(
        KVDataCache &cache, std::exception_ptr error, const std::function<void()> &store, const QString &key = {})
    {
        const QMutexLocker lock(&cache.m_mutex);
        store();
        cache.recordOutcome(m_source.bit, key, error);
        return error ? KVDataCacheLoadResult::failedResult(std::move(error)) : KVDataCacheLoadResult::loadedResult();
    }

    /** Records a failed load as the error of the area's bit; the record and the bit's date stay. */
    void fail(KVDataCache &cache, std::exception_ptr error) { cache.setError(m_source.bit, std::move(error)); }

    /** The record as it is kept; under the cache's lock only (a write the server took changes it there). */
    [[nodiscard]] const std::optional<Record> &stored() const { return m_stored; }
    [[nodiscard]] std::optional<Record> &stored() { return m_stored; }
    void reset() { m_stored.reset(); }

private:
    /** A finished load's outcome handed on: the other area's error, and the notice of a stored record. */
    QCoro::Task<KVDataCacheLoadResult> fanOut(KVDataCache *cache, QCoro::Task<KVDataCacheLoadResult> loading)
    {
        const QPointer<KVDataCache> self(cache);
        const KVDataCacheLoadResult result = co_await std::move(loading);
        checkCacheAlive(self);
        if (m_source.outcomeAlsoOf)
            cache->setError(m_source.outcomeAlsoOf, result.error);
        if (m_source.loadedNotice && result.response == KVDataCacheLoadResponse::loaded && cache->m_deps.center) {
            QVariantMap userInfo;
            userInfo.insert(
                QString::fromLatin1(m_source.noticeEntry), QVariant::fromValue(value(*cache).value_or(Record{})));
            cache->m_deps.center->post(QString::fromLatin1(m_source.loadedNotice), cache, userInfo);
        }
        co_return result;
    }

    const DataCacheAreaSource<Record> &m_source;
    std::optional<Record> m_stored;
};

} // namespace kv
