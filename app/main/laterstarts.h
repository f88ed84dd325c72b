#pragma once

#include "shell/deeplinking/applinkchannel.h"

#include <QQmlApplicationEngine>
#include <QWindow>

namespace kv {

/** Brings the engine's windows to the front: shown, no longer minimised, raised and asked for focus. */
inline void raiseAppWindows(const QQmlApplicationEngine &engine)
{
    for (QObject *root : engine.rootObjects()) {
        auto *window = qobject_cast<QWindow *>(root);
        if (!window)
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->setVisible(true);
        window->raise();
        window->requestActivate();
    }
}

/**
 * What a later start hands over through `links` brings the running instance's windows to the front: a link,
 * a user activity or a plain start. A push stays in the background.
 */
inline void raiseOnLaterStarts(const AppLinkChannel &links, const QQmlApplicationEngine &engine)
{
    const auto raise = [&engine] { raiseAppWindows(engine); };
    QObject::connect(&links, &AppLinkChannel::urlReceived, &engine, raise);
    QObject::connect(&links, &AppLinkChannel::activityReceived, &engine, raise);
    QObject::connect(&links, &AppLinkChannel::showRequested, &engine, raise);
}

} // namespace kv
