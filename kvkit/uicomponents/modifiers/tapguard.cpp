#include "tapguard.h"

#include "inputcover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace kv {

namespace {

using TapClock = std::chrono::steady_clock;

// A double tap's second press comes within this; so does a tap on what has just moved there.
TapClock::duration settleInterval()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace

/**
 * What the guarded controls of one window share: when a guarded tap was last taken, and where each
 * guarded control was last seen and since when. Positions are sampled once a frame (a control that moves
 * is drawn again) and again when a press asks.
 */
class TapGuardScene final : public QObject {
public:
    static TapGuardScene *of(QQuickWindow *window)
    {
        auto &all = scenes();
        if (auto found = all.constFind(window); found != all.cend())
            return *found;
        auto *scene = new TapGuardScene(window);
        all.insert(window, scene);
        return scene;
    }

    ~TapGuardScene() override { scenes().remove(m_window); }
    TapGuardScene(const TapGuardScene &) = delete;
    TapGuardScene &operator=(const TapGuardScene &) = delete;

    void watch(QQuickItem *item) { m_tracks.insert(item, Track{}); }
    void forget(QQuickItem *item) { m_tracks.remove(item); }

    [[nodiscard]] bool settled(QQuickItem *item)
    {
        const TapClock::time_point now = TapClock::now();
        const TapClock::duration interval = settleInterval();
        if (m_takenAt && now - *m_takenAt < interval)
            return false;
        auto track = m_tracks.find(item);
        if (track == m_tracks.end())
            return true;
        sample(item, *track, now);
        return now - track->movedAt >= interval;
    }

    void taken() { m_takenAt = TapClock::now(); }

    /** The guarded controls shown and enabled at that point of the window, taken or covered or not. */
    [[nodiscard]] QList<QQuickItem *> controlsAt(QPointF scenePoint) const
    {
        QList<QQuickItem *> found;
        for (auto track = m_tracks.cbegin(); track != m_tracks.cend(); ++track) {
            QQuickItem *item = track.key();
            if (item->isVisible() && item->isEnabled() && item->contains(item->mapFromScene(scenePoint)))
                found.append(item);
        }
        return found;
    }

    [[nodiscard]] static TapGuardScene *existing(const QQuickWindow *window) { return scenes().value(window, nullptr); }

private:
    struct Track {
        QPointF at;
        bool placed = false;
        TapClock::time_point movedAt;
    };

    explicit TapGuardScene(QQuickWindow *window) : QObject(window), m_window(window)
    {
        connect(window, &QQuickWindow::afterAnimating, this, &TapGuardScene::sampleAll);
    }

    static QHash<const QQuickWindow *, TapGuardScene *> &scenes()
    {
        static QHash<const QQuickWindow *, TapGuardScene *> all;
        return all;
    }

    void sampleAll()
    {
        const TapClock::time_point now = TapClock::now();
        for (auto track = m_tracks.begin(); track != m_tracks.end(); ++track)
            sample(track.key(), *track, now);
    }

    // A control that was hidden comes back as a new one: it has just come under the pointer.
    static void sample(const QQuickItem *item, Track &track, TapClock::time_point now)
    {
        if (!item->isVisible()) {
            track.placed = false;
            return;
        }
        const QPointF at = item->mapToScene(QPointF(0, 0));
        const bool moved = std::abs(at.x() - track.at.x()) > 0.5 || std::abs(at.y() - track.at.y()) > 0.5;
        if (!track.placed || moved) {
            track.at = at;
            track.placed = true;
            track.movedAt = now;
        }
    }

    const QQuickWindow *m_window;
    QHash<QQuickItem *, Track> m_tracks;
    std::optional<TapClock::time_point> m_takenAt;
};

TapGuard::TapGuard(QObject *parent) : QObject(parent), m_item(qobject_cast<QQuickItem *>(parent))
{
}

TapGuard::~TapGuard()
{
    if (m_scene)
        m_scene->forget(m_item);
}

TapGuard *TapGuard::qmlAttachedProperties(QObject *object)
{
    return new TapGuard(object);
}

void TapGuard::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_item) {
        if (enabled) {
            m_item->installEventFilter(this);
            connect(m_item, &QQuickItem::windowChanged, this, &TapGuard::follow);
            follow(m_item->window());
        } else {
            m_item->removeEventFilter(this);
            disconnect(m_item, &QQuickItem::windowChanged, this, &TapGuard::follow);
            follow(nullptr);
            m_swallowing = false;
            m_pressed = false;
        }
    }
    Q_EMIT enabledChanged();
}

void TapGuard::follow(QQuickWindow *window)
{
    if (m_scene)
        m_scene->forget(m_item);
    m_scene = window ? TapGuardScene::of(window) : nullptr;
    if (m_scene)
        m_scene->watch(m_item);
}

bool TapGuard::settled() const
{
    return !m_scene || m_scene->settled(m_item);
}

bool TapGuard::take()
{
    if (!m_enabled || !m_scene)
        return true;
    if (!m_scene->settled(m_item))
        return false;
    m_scene->taken();
    return true;
}

bool TapGuard::reachable() const
{
    return m_item == nullptr || !InputCover::covers(m_item);
}

namespace {

TapGuard *tapGuardOf(const QQuickItem *item)
{
    return qobject_cast<TapGuard *>(qmlAttachedPropertiesObject<TapGuard>(const_cast<QQuickItem *>(item), false));
}

// The guarded controls shown inside `item` (a control drawn by a plain item that holds it, say).
bool tapGuardedInsideSettled(const QQuickItem *item)
{
    const QList<QQuickItem *> children = item->childItems();
    for (const QQuickItem *child : children) {
        if (!child->isVisible())
            continue;
        const TapGuard *guard = tapGuardOf(child);
        if (guard && guard->isEnabled() && !TapGuard::takesTap(child))
            return false;
        if (!tapGuardedInsideSettled(child))
            return false;
    }
    return true;
}

} // namespace

bool TapGuard::takesTap(const QQuickItem *item)
{
    if (!item)
        return true;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        const TapGuard *guard = tapGuardOf(at);
        if (guard && guard->m_enabled)
            return guard->settled();
    }
    return tapGuardedInsideSettled(item);
}

bool TapGuard::takesTapAt(const QQuickWindow *window, QPointF scenePoint)
{
    TapGuardScene *scene = TapGuardScene::existing(window);
    if (!scene)
        return true;
    const QList<QQuickItem *> controls = scene->controlsAt(scenePoint);
    return std::ranges::all_of(controls, [scene](QQuickItem *control) { return scene->settled(control); });
}

bool TapGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_item)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Every press is judged afresh: a sequence whose release never came (a list took it over) ends here.
        m_swallowing = !settled();
        m_pressed = !m_swallowing;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        if (m_pressed && m_scene)
            m_scene->taken();
        m_pressed = false;
        if (m_swallowing) {
            m_swallowing = false;
            event->accept();
            return true;
        }
        return false;
    case QEvent::TouchCancel:
    case QEvent::UngrabMouse:
        m_pressed = false;
        m_swallowing = false;
        return false;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
        break;
    default:
        return false;
    }
    // A refused press is taken here, so that nothing beneath the control takes it either.
    if (m_swallowing) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace kv
