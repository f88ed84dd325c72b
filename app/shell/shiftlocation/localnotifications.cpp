/*
 * Keeps a single-shot timer for each pending request, keyed by identifier, and hands the request
 * to the presenter when it runs out. An entry owns its timer, so dropping the entry is all that
 * cancelling takes.
 */
#include "shiftlocation/localnotifications.h"
#include "foundation/clock.h"

#include <algorithm>

namespace kv {

LocalNotificationCenter::LocalNotificationCenter(Presenter present, QObject *parent)
    : QObject(parent), m_present(std::move(present))
{
}

LocalNotificationCenter::~LocalNotificationCenter() = default;

void LocalNotificationCenter::add(const LocalNotificationRequest &request)
{
    auto pending = std::make_shared<Pending>();
    pending->request = request;
    pending->timer = std::make_unique<QTimer>();
    pending->timer->setSingleShot(true);
    // A date already past gives 0, so the request fires on the next turn of the event loop.
    const qint64 wait = std::max<qint64>(0, clockNowUtc().msecsTo(request.fireDate));
    pending->timer->setInterval(std::chrono::milliseconds(wait));
    const QString id = request.identifier;
    connect(pending->timer.get(), &QTimer::timeout, this, [this, id] {
        const auto it = m_pending.find(id);
        if (it == m_pending.end())
            return;
        // Copied because erasing the entry frees the request; erased before presenting, so the
        // presenter may add the same identifier again.
        const LocalNotificationRequest fired = (*it)->request;
        m_pending.erase(it);
        if (m_present)
            m_present(fired);
    });
    pending->timer->start();
    // Replaces an entry of the same identifier, whose timer goes with it.
    m_pending.emplace(id, std::move(pending));
}

void LocalNotificationCenter::removePendingNotificationRequests(const QStringList &identifiers)
{
    for (const QString &id : identifiers)
        m_pending.remove(id);
}

void LocalNotificationCenter::removeAllPendingNotificationRequests()
{
    m_pending.clear();
}

QList<LocalNotificationRequest> LocalNotificationCenter::pendingNotificationRequests() const
{
    QList<LocalNotificationRequest> requests;
    for (const auto &pending : m_pending)
        requests.append(pending->request);
    return requests;
}

} // namespace kv
