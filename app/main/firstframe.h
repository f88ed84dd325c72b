#pragma once

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

namespace kv {

/**
 * For the start-up benchmark, which times a start to its first frame: the first window `engine` makes
 * says "first frame" on standard output after it first shows, then the application ends. Header-only, so
 * the benchmark's minimal window ends the same way without linking the app.
 */
inline void quitAfterFirstFrame(QQmlApplicationEngine &engine)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::SingleShotConnection);
    });
}

} // namespace kv
