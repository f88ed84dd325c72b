/*
 * Keeps an item's rectangle current, in a chosen item's coordinates or the scene's, by listening
 * to the item and its ancestors. A new parent or space rebuilds the connections and then measures;
 * a move or resize only measures.
 */
#include "uicomponents/modifiers/geometryreader.h"

#include <QQuickItem>

namespace kv {

GeometryReader::GeometryReader(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    rewatch();
}

GeometryReader::~GeometryReader() = default;

GeometryReader *GeometryReader::qmlAttachedProperties(QObject *object)
{
    return new GeometryReader(object);
}

void GeometryReader::setCoordinateSpace(QQuickItem *space)
{
    if (m_space == space)
        return;
    m_space = space;
    // At this signal rect still holds the frame in the former space; the measuring follows in
    // rewatch().
    Q_EMIT coordinateSpaceChanged();
    rewatch();
}

void GeometryReader::watch(QQuickItem *item, bool geometryToo)
{
    // A parent change anywhere above changes the chain to watch.
    for (QQuickItem *node = item; node; node = node->parentItem()) {
        m_connections << connect(node, &QQuickItem::parentChanged, this, &GeometryReader::rewatch);
        m_connections << connect(node, &QQuickItem::xChanged, this, &GeometryReader::measure);
        m_connections << connect(node, &QQuickItem::yChanged, this, &GeometryReader::measure);
        // Width and height of the rectangle start from the item itself, so size is watched there
        // alone; the other nodes are followed for their moves.
        if (node == item && geometryToo) {
            m_connections << connect(node, &QQuickItem::widthChanged, this, &GeometryReader::measure);
            m_connections << connect(node, &QQuickItem::heightChanged, this, &GeometryReader::measure);
        }
    }
}

void GeometryReader::rewatch()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_item)
        watch(m_item, true);
    // The space's own moves shift the result too. Ancestors shared by both chains are connected
    // twice, but the second measure() finds an equal rectangle and stops.
    if (m_space)
        watch(m_space, false);
    measure();
}

void GeometryReader::measure()
{
    if (!m_item)
        return;
    const QRectF local(0, 0, m_item->width(), m_item->height());
    const QRectF measured = m_space ? m_item->mapRectToItem(m_space, local) : m_item->mapRectToScene(local);
    if (measured == m_rect)
        return;
    // Stored before the signals, so handlers read the new frame. Going from (0, 0, 100, 40) to (0,
    // 20, 100, 40) signals rect and position, not size.
    const QRectF old = std::exchange(m_rect, measured);
    Q_EMIT rectChanged();
    if (old.size() != measured.size())
        Q_EMIT sizeChanged();
    if (old.topLeft() != measured.topLeft())
        Q_EMIT positionChanged();
}

} // namespace kv
