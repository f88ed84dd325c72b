/*
 * Combines the application state, the main window's visibility and the screen lock into one
 * answer, whether the app is in front, and turns changes of that answer into delegate calls. Each
 * input is stored and followed by update(), which compares the answer with the current phase, so a
 * change that leaves the answer as it was calls nothing.
 */
#include "shell/launch/desktoplifecycle.h"

#include "shell/launch/kvappdelegate.h"

namespace kv {

DesktopLifecycle::DesktopLifecycle(KVAppDelegate &delegate, QObject *parent) : QObject(parent), m_delegate(delegate)
{
}

DesktopLifecycle::~DesktopLifecycle() = default;

void DesktopLifecycle::setApplicationState(Qt::ApplicationState state)
{
    m_applicationState = state;
    update();
}

void DesktopLifecycle::watch(QWindow *window)
{
    // Without this the earlier window's visibility changes would go on calling update().
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // m_window is null both before the first watch() and after the window is destroyed; this flag
    // lets update() tell the two apart.
    m_watching = true;
    if (window) {
        connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility) { update(); });
    }
    update();
}

void DesktopLifecycle::setScreenLocked(bool locked)
{
    m_screenLocked = locked;
    update();
}

bool DesktopLifecycle::isInFront() const
{
    if (m_applicationState != Qt::ApplicationActive || m_screenLocked)
        return false;
    // Nothing is in front before the window is.
    if (!m_window)
        return false;
    const QWindow::Visibility visibility = m_window->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

void DesktopLifecycle::update()
{
    // A window that has gone is the app's end, which termination follows: it leaves nothing first.
    if (m_watching && !m_window)
        return;
    const bool inFront = isInFront();
    switch (m_phase) {
    case Phase::launching:
        if (!inFront)
            return;
        // The phase changes before the delegate is called, here and in the cases below, so an
        // update() set off by the call does not repeat it.
        m_phase = Phase::inFront;
        m_delegate.applicationDidBecomeActive();
        return;
    case Phase::inFront:
        if (inFront)
            return;
        m_phase = Phase::away;
        m_delegate.applicationWillResignActive();
        m_delegate.applicationDidEnterBackground();
        return;
    case Phase::away:
        if (!inFront)
            return;
        m_phase = Phase::inFront;
        m_delegate.applicationWillEnterForeground();
        m_delegate.applicationDidBecomeActive();
        return;
    }
}

} // namespace kv
