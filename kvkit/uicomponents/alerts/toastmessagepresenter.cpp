#include "uicomponents/alerts/toastmessagepresenter.h"

#include "uicomponents/theme/color.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QQuickWindow *firstQuickWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

QQmlEngine *engineOf(QQuickWindow *window)
{
    if (QQmlEngine *engine = qmlEngine(window))
        return engine;
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    for (QQuickItem *child : children) {
        if (QQmlEngine *engine = qmlEngine(child))
            return engine;
    }
    return nullptr;
}

/**
 * Where a toast is drawn: above every sheet and pop-up, so over the overlay that holds them, and over an
 * alert there (one layer up from the alerts').
 */
double toastLayerZ(const QQuickWindow *window)
{
    double z = 1e6;
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    for (const QQuickItem *child : children)
        if (child->inherits("QQuickOverlay"))
            z = std::max(z, child->z() + 2);
    return z;
}

// Fades a toast out and removes it; used once its presenter is gone.
void fadeOutAndRemove(QQuickItem *toast)
{
    auto *animation = new QPropertyAnimation(toast, "opacity", toast);
    animation->setDuration(ToastMessagePresenter::fadeMilliseconds);
    animation->setEndValue(0.0);
    QObject::connect(animation, &QPropertyAnimation::finished, toast, &QObject::deleteLater);
    animation->start();
}

} // namespace

ToastMessagePresenter::ToastMessagePresenter(QObject *parent)
    : ToastMessagePresenter(1.5, Color::sysColorInverseOnSurface(), Color::sysColorInverseSurface(), parent)
{
}

ToastMessagePresenter::ToastMessagePresenter(double duration, QColor textColor, QColor backgroundColor, QObject *parent)
    : QObject(parent)
    , m_duration(duration)
    , m_textColor(std::move(textColor))
    , m_backgroundColor(std::move(backgroundColor))
{
}

ToastMessagePresenter::~ToastMessagePresenter()
{
    if (!m_toast)
        return;
    // The toast on screen keeps its own time: it fades out when its duration is up, as if we were alive.
    QQuickItem *toast = m_toast.data();
    const qint64 remaining = qMax<qint64>(0, qint64(m_duration * 1000) - m_shownFor.elapsed());
    QTimer::singleShot(remaining, toast, [toast] { fadeOutAndRemove(toast); });
    QObject::connect(toast, SIGNAL(tapped()), toast, SLOT(deleteLater()));
}

void ToastMessagePresenter::show(const QString &text, double offset)
{
    QQuickWindow *window = firstQuickWindow();
    QQmlEngine *engine = window ? engineOf(window) : nullptr;
    if (!window || !engine)
        return;

    QQmlComponent component(engine, QUrl(u"qrc:/qt/qml/Kelvaro/UIComponents/qml/ToastMessage.qml"_s));
    QObject *object = component.createWithInitialProperties({
        {u"text"_s, QCoreApplication::translate("Localizable", text.toUtf8().constData())},
        {u"textColor"_s, m_textColor},
        {u"cardColor"_s, m_backgroundColor},
        {u"bottomOffset"_s, offset},
        {u"opacity"_s, 0.0},
    });
    auto *toast = qobject_cast<QQuickItem *>(object);
    if (!toast) {
        qWarning("toast could not be made: %s", qPrintable(component.errorString()));
        delete object;
        return;
    }
    QQmlEngine::setObjectOwnership(toast, QQmlEngine::CppOwnership);
    toast->setParentItem(window->contentItem());
    toast->setParent(window->contentItem());
    toast->setZ(toastLayerZ(window));

    // A second toast takes the first one's place; the first fades out under it instead of vanishing.
    if (QQuickItem *previous = m_toast.data()) {
        disconnect(previous, SIGNAL(tapped()), this, SLOT(hide()));
        fade(previous, 0.0, true);
    }
    m_toast = toast;
    m_shownFor.start();
    connect(toast, SIGNAL(tapped()), this, SLOT(hide()));
    connect(toast, &QObject::destroyed, this, [this] { Q_EMIT showingChanged(); });
    Q_EMIT showingChanged();

    fade(toast, 1.0, false);
    // Each toast keeps its own time: an earlier toast's timer never cuts a later one short.
    const QPointer<QQuickItem> shown(toast);
    QTimer::singleShot(qMax<qint64>(0, qint64(m_duration * 1000)), this, [this, shown] {
        if (shown && m_toast == shown)
            hide();
    });
}

void ToastMessagePresenter::hide()
{
    if (m_toast)
        fade(m_toast.data(), 0.0, true);
}

void ToastMessagePresenter::fade(QQuickItem *toast, double to, bool removeWhenDone)
{
    // One fade at a time per toast: a fade-out stops a fade-in still running.
    const QList<QPropertyAnimation *> running
        = toast->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : running) {
        animation->stop();
        animation->deleteLater();
    }
    auto *animation = new QPropertyAnimation(toast, "opacity", toast);
    animation->setDuration(fadeMilliseconds);
    animation->setEndValue(to);
    if (removeWhenDone) {
        // The toast goes by itself, also when its presenter is gone by then.
        connect(animation, &QPropertyAnimation::finished, toast, [toast] {
            toast->setVisible(false);
            toast->deleteLater();
        });
    }
    animation->start();
}

void ToastMessagePresenter::setDuration(double seconds)
{
    m_duration = seconds;
    Q_EMIT appearanceChanged();
}

void ToastMessagePresenter::setTextColor(const QColor &color)
{
    m_textColor = color;
    Q_EMIT appearanceChanged();
}

void ToastMessagePresenter::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    Q_EMIT appearanceChanged();
}

} // namespace kv
