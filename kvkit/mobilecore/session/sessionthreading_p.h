#pragma once

#include <QCoreApplication>
#include <QThread>

#include <functional>

namespace kv::session_p {

/** Runs `fn` on the main thread: at once when already there, else queued to it. */
inline void onMainThread(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

} // namespace kv::session_p
