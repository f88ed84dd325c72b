/*
 * Decides which alert layer shows a presenter and which layer covers an item. Wishes are kept in a
 * list whose order picks the owner, shown layers in a second list, and covers in a hash by target.
 * A layer entering any of them is watched, so its destruction clears it from all three and signals
 * the views to evaluate again.
 */
#include "alertlayers.h"

namespace kv {

AlertLayers::AlertLayers(QObject *parent) : QObject(parent)
{
}

int AlertLayers::showing() const
{
    int shown = 0;
    for (const auto &layer : m_showing)
        shown += layer ? 1 : 0;
    return shown;
}

void AlertLayers::want(QObject *layer, QObject *presenter, bool wanted)
{
    if (!layer)
        return;
    // A layer holds at most one wish, and repeating it moves it to the end: with A and B wanting
    // one presenter, a second wish from A makes B the owner.
    m_wishes.removeIf([layer](const Wish &wish) { return wish.layer == layer || !wish.layer; });
    if (wanted && presenter) {
        m_wishes.append(Wish{layer, presenter});
        watch(layer);
    }
    ++m_revision;
    Q_EMIT revisionChanged();
}

QObject *AlertLayers::owner(QObject *presenter) const
{
    for (const Wish &wish : m_wishes)
        if (wish.layer && wish.presenter == presenter)
            return wish.layer.data();
    return nullptr;
}

void AlertLayers::setShowing(QObject *layer, bool showing)
{
    if (!layer)
        return;
    const bool was = m_showing.contains(layer);
    if (showing == was)
        return;
    if (showing) {
        m_showing.append(layer);
        watch(layer);
    } else {
        m_showing.removeAll(layer);
    }
    Q_EMIT showingChanged();
}

bool AlertLayers::claimCover(QObject *target, QObject *layer)
{
    if (!target || !layer)
        return false;
    const auto held = m_covers.constFind(target);
    // The key is a bare address that a new item may reuse; the old entry's target pointer is null
    // by then, so the stale cover does not block the claim.
    if (held != m_covers.cend() && held->target == target && held->layer)
        return false;
    m_covers.insert(target, Cover{target, layer});
    watch(layer);
    return true;
}

void AlertLayers::watch(QObject *layer)
{
    m_watched.removeIf([](const QPointer<QObject> &at) { return at.isNull(); });
    // One connection per layer, so forget() runs once when it is destroyed.
    if (m_watched.contains(layer))
        return;
    m_watched.append(layer);
    connect(layer, &QObject::destroyed, this, [this, layer] { forget(layer); });
}

void AlertLayers::forget(const QObject *layer)
{
    // QPointers to the layer already read null when destroyed() is emitted, so null entries are
    // removed along with matching ones.
    m_wishes.removeIf([layer](const Wish &wish) { return wish.layer == layer || !wish.layer; });
    m_showing.removeIf([layer](const QPointer<QObject> &at) { return at == layer || at.isNull(); });
    bool released = false;
    for (auto it = m_covers.begin(); it != m_covers.end();) {
        if (!it->layer || it->layer == layer || !it->target) {
            released = true;
            it = m_covers.erase(it);
        } else {
            ++it;
        }
    }
    ++m_revision;
    Q_EMIT revisionChanged();
    Q_EMIT showingChanged();
    if (released)
        Q_EMIT coversReleased();
}

} // namespace kv
