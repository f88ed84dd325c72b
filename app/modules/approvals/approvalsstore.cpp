/*
 * Builds the module's actions and passes them from sender to subscribers as a Qt signal, directly
 * or through the event queue depending on the calling thread.
 */
#include "approvalsstore.h"

#include <QCoreApplication>
#include <QThread>

namespace kv {

ApprovalsAction ApprovalsAction::timeOffCreated(std::int64_t id)
{
    ApprovalsAction action;
    action.kind = Kind::timeOffCreated;
    action.id = id;
    return action;
}

ApprovalsAction ApprovalsAction::openDetails(
    TimeOffApprovalsRequestSetDTO timeOff, std::shared_ptr<const ApprovalsData> approvalsData)
{
    ApprovalsAction action;
    action.kind = Kind::openDetails;
    // The id is copied before timeOff is moved from on the next line.
    action.id = timeOff.id;
    action.timeOff = std::move(timeOff);
    action.approvalsData = std::move(approvalsData);
    return action;
}

ApprovalsAction ApprovalsAction::reloadData()
{
    // A default action already has the reloadData kind.
    return ApprovalsAction{};
}

ApprovalsStoreProtocol::~ApprovalsStoreProtocol() = default;

ApprovalsStore::ApprovalsStore(QObject *parent) : QObject(parent)
{
}

ApprovalsStore::~ApprovalsStore() = default;

QMetaObject::Connection ApprovalsStore::subscribe(
    QObject *context, std::function<void(const ApprovalsAction &)> receiver)
{
    return connect(this, &ApprovalsStore::action, context, std::move(receiver));
}

void ApprovalsStore::send(ApprovalsAction action)
{
    // On the store's own thread, subscribers living there have run by the time send() returns.
    if (QThread::currentThread() == thread()) {
        Q_EMIT this->action(action);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, action = std::move(action)] { Q_EMIT this->action(action); }, Qt::QueuedConnection);
}

} // namespace kv
