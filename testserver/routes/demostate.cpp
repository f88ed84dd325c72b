/*
 * Keeps one DemoState per server as its direct child and gives locked access to single lists.
 */
#include "testserver/routes/demostate.h"

#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

DemoState::DemoState(TestServer &server) : QObject(&server)
{
    // of() searches by this name, so the two strings must stay equal.
    setObjectName(u"DemoState"_s);
}

DemoState *DemoState::of(TestServer &server)
{
    return server.findChild<DemoState *>(u"DemoState"_s, Qt::FindDirectChildrenOnly);
}

DemoState &DemoState::ensure(TestServer &server)
{
    if (DemoState *existing = of(server))
        return *existing;
    return *new DemoState(server);
}

void DemoState::seed(const QString &list, QJsonArray records)
{
    const QWriteLocker lock(&m_lock);
    // The index goes even when try_emplace then keeps an existing list; a later indexed read has
    // to build it again.
    m_indexes.erase(list);
    m_lists.try_emplace(list, std::move(records));
}

bool DemoState::holds(const QString &list) const
{
    const QReadLocker lock(&m_lock);
    return m_lists.contains(list);
}

QJsonArray DemoState::records(const QString &list) const
{
    const QReadLocker lock(&m_lock);
    const auto it = m_lists.find(list);
    return it == m_lists.end() ? QJsonArray() : it->second;
}

} // namespace kv::testserver
