/*
 * Keeps the open layers as guarded pointers, the latest last, and signals when the list is
 * altered. Entries of destroyed layers turn null, so reads skip them and changes prune them.
 */
#include "modallayers.h"

namespace kv {

ModalLayers::ModalLayers(QObject *parent) : QObject(parent)
{
}

QObject *ModalLayers::top() const
{
    for (auto it = m_layers.crbegin(); it != m_layers.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

int ModalLayers::depth() const
{
    int open = 0;
    for (const auto &layer : m_layers)
        open += layer ? 1 : 0;
    return open;
}

void ModalLayers::open(QObject *layer)
{
    if (!layer)
        return;
    // Taking the layer out first keeps it listed once: opening A in [A, B] gives [B, A].
    m_layers.removeIf([layer](const QPointer<QObject> &at) { return at == layer; });
    prune();
    m_layers.append(layer);
    // Unique, because a layer opened again is already connected; close() leaves the connection in
    // place.
    connect(layer, &QObject::destroyed, this, &ModalLayers::forgetDestroyed, Qt::UniqueConnection);
    Q_EMIT changed();
}

void ModalLayers::close(QObject *layer)
{
    const qsizetype before = m_layers.size();
    m_layers.removeIf([layer](const QPointer<QObject> &at) { return at == layer; });
    prune();
    if (m_layers.size() != before)
        Q_EMIT changed();
}

void ModalLayers::forgetDestroyed()
{
    // The guarded pointer is already null when destroyed() arrives, so pruning finds the entry
    // without the sender.
    prune();
    Q_EMIT changed();
}

void ModalLayers::prune()
{
    m_layers.removeIf([](const QPointer<QObject> &at) { return at.isNull(); });
}

} // namespace kv
