#include "shell/launch/kvuiapplication.h"

#include "shell/launch/kvuiapplicationidle.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QTouchEvent>
#include <QWindow>

namespace kv {

KVUIApplicationIdle::~KVUIApplicationIdle() = default;

KVUIApplication::KVUIApplication(QObject *parent) : QObject(parent)
{
}

KVUIApplication::~KVUIApplication()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void KVUIApplication::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_installed = true;
}

bool KVUIApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_idleDelegate)
        return false;
    const QEvent::Type type = event->type();
    // A key typed on a hardware keyboard is the user's activity as much as a tap on the screen's keyboard.
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::MouseButtonPress
        && type != QEvent::KeyPress)
        return false;
    // Each input event reaches the window first and then its items; count it once, at the window. The
    // windows are compared by address: every object passes through here, the browser engine's too, whose
    // classes carry no type information the sanitizer build could check a cast against.
    const QWindowList windows = QGuiApplication::allWindows();
    if (std::none_of(windows.begin(), windows.end(),
            [watched](const QWindow *window) { return static_cast<const QObject *>(window) == watched; }))
        return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        m_idleDelegate->kvApplicationActive();
        return false;
    }
    const auto *touch = static_cast<QTouchEvent *>(event);
    if (!touch->points().isEmpty() && touch->points().first().state() == QEventPoint::Pressed)
        m_idleDelegate->kvApplicationActive();
    return false;
}

} // namespace kv
