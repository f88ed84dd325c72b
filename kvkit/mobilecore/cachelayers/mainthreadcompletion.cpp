/*
 * Posts callbacks to the application object's event loop, so one still queued when that object is
 * destroyed never runs.
 */
#include "mobilecore/cachelayers/mainthreadcompletion.h"

#include <QCoreApplication>

namespace kv {

void postToMainThread(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

} // namespace kv
