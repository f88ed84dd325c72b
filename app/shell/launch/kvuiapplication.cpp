#include "shell/launch/kvuiapplication.h"

#include "shell/launch/kvuiapplicationidle.h"

#include <QCoreApplication>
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
    // Each input event reaches the window first and then its items; count it once, at the window.
    if (!m_idleDelegate || !qobject_cast<QWindow *>(watched))
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (!touch->points().isEmpty() && touch->points().first().state() == QEventPoint::Pressed)
            m_idleDelegate->kvApplicationActive();
        break;
    }
    case QEvent::MouseButtonPress:
        m_idleDelegate->kvApplicationActive();
        break;
    default:
        break;
    }
    return false;
}

} // namespace kv
