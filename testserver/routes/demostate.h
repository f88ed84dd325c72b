#pragma once

#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <map>
#include <memory>
#include <utility>

namespace kv::testserver {

class TestServer;

/**
 * What the demo store has been told during one server run: named lists of records (JSON objects as the
 * server sends them) that the demo's write routes change and its read routes serve, so a write shows
 * after a reload as it would on the real server. The trades live here ("trades/sources" and
 * "trades/targets"); a later write of the demo keeps its records here the same way. One per server,
 * owned by it, safe from any thread: reads share the lists, so a server answering reads side by side
 * runs them together, and a write has them alone.
 */
class DemoState : public QObject {
    Q_OBJECT

public:
    using Lists = std::map<QString, QJsonArray>;
    /**
     * What a list's own routes keep beside it to find its records without a walk of them all (an index),
     * by the list's name. No part of the state's records; any write but an indexed one drops them all, so
     * an index is never older than its list.
     */
    using Indexes = std::map<QString, std::shared_ptr<void>>;

    explicit DemoState(TestServer &server);

    /** The state of a server that has one; null otherwise. */
    [[nodiscard]] static DemoState *of(TestServer &server);
    /** The server's state, made on first use. */
    [[nodiscard]] static DemoState &ensure(TestServer &server);

    /** Sets `list` to its first records; a list written since the run began is kept. */
    void seed(const QString &list, QJsonArray records);
    /** Whether `list` was seeded or written during the run (an emptied list still counts). */
    [[nodiscard]] bool holds(const QString &list) const;
    /** A copy of `list`; empty when it was never written. */
    [[nodiscard]] QJsonArray records(const QString &list) const;
    /**
     * Reads and changes the lists under one lock, so a write sees and leaves one consistent state; `edit`
     * gets the lists and a source of new record ids, and its result is returned.
     */
    template <class Edit> auto change(Edit &&edit)
    {
        const QWriteLocker lock(&m_lock);
        m_indexes.clear();
        return std::forward<Edit>(edit)(m_lists, [this] { return m_nextId++; });
    }
    /**
     * As change, for a write that keeps its list's index up to date itself: `edit` gets the lists,
     * the indexes and a source of new record ids.
     */
    template <class Edit> auto changeIndexed(Edit &&edit)
    {
        const QWriteLocker lock(&m_lock);
        return std::forward<Edit>(edit)(m_lists, m_indexes, [this] { return m_nextId++; });
    }
    /**
     * As read, with the indexes, which a read may build (an index is made on its first use). The indexes
     * have a lock of their own beside the lists' shared one, so two reads never build or walk them at once
     * while plain reads go on.
     */
    template <class Read> auto readIndexed(Read &&read) const
    {
        const QReadLocker lock(&m_lock);
        const QMutexLocker indexLock(&m_indexMutex);
        return std::forward<Read>(read)(std::as_const(m_lists), m_indexes);
    }
    /** Reads the lists under the same lock, so a read sees one consistent state; `read`'s result is returned. */
    template <class Read> auto read(Read &&read) const
    {
        const QReadLocker lock(&m_lock);
        return std::forward<Read>(read)(std::as_const(m_lists));
    }

private:
    /** Shared by reads, held alone by writes. */
    mutable QReadWriteLock m_lock;
    Lists m_lists;
    /** Taken inside a shared hold of m_lock by reads that may build an index; writes hold m_lock alone. */
    mutable QMutex m_indexMutex;
    mutable Indexes m_indexes;
    /** New records are numbered above every seeded one. */
    qint64 m_nextId = 20001;
};

} // namespace kv::testserver
