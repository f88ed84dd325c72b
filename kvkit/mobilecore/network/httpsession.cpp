/*
 * Keeps one process-wide network manager behind a mutex, created on demand or handed in by a
 * caller. Both accessors take the same lock, so two threads asking at once while none exists still
 * get the same manager.
 */
#include "mobilecore/network/httpsession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <mutex>

namespace kv {

namespace {
std::mutex &managerMutex()
{
    static std::mutex m;
    return m;
}
QPointer<QNetworkAccessManager> &managerSlot()
{
    static QPointer<QNetworkAccessManager> slot;
    return slot;
}
} // namespace

QNetworkAccessManager *HttpSession::defaultManager()
{
    std::lock_guard lock(managerMutex());
    auto &slot = managerSlot();
    // QPointer turns null when its object is destroyed, so a manager that died with its parent is
    // replaced here.
    if (!slot) {
        auto *manager = new QNetworkAccessManager;
        if (auto *app = QCoreApplication::instance()) {
            // Parent it only from the application's thread; elsewhere it just moves there.
            if (manager->thread() != app->thread())
                manager->moveToThread(app->thread());
            else
                manager->setParent(app);
        }
        slot = manager;
    }
    return slot.data();
}

void HttpSession::setDefaultManager(QNetworkAccessManager *manager)
{
    std::lock_guard lock(managerMutex());
    managerSlot() = manager;
}

} // namespace kv
