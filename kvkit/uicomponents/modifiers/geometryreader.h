#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <qqmlregistration.h>

class QQuickItem;

namespace kv {

/**
 * Reports where an item is: its frame in a coordinate space (the window when none is named), its size
 * and its origin, each changed signal once per real change. It follows the item's own geometry and the
 * moves of every item above it, so a row inside a scrolling list reports new frames as it moves.
 *
 *     ShiftCard { GeometryReader.onRectChanged: root.cardTop = GeometryReader.rect.y }
 */
class GeometryReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item as GeometryReader")
    QML_ATTACHED(kv::GeometryReader)

    Q_PROPERTY(QQuickItem *coordinateSpace READ coordinateSpace WRITE setCoordinateSpace NOTIFY coordinateSpaceChanged)
    Q_PROPERTY(QRectF rect READ rect NOTIFY rectChanged)
    Q_PROPERTY(QSizeF size READ size NOTIFY sizeChanged)
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)

public:
    explicit GeometryReader(QObject *attachee = nullptr);
    ~GeometryReader() override;

    [[nodiscard]] static GeometryReader *qmlAttachedProperties(QObject *object);

    [[nodiscard]] QQuickItem *coordinateSpace() const { return m_space.data(); }
    void setCoordinateSpace(QQuickItem *space);
    [[nodiscard]] QRectF rect() const { return m_rect; }
    [[nodiscard]] QSizeF size() const { return m_rect.size(); }
    [[nodiscard]] QPointF position() const { return m_rect.topLeft(); }

Q_SIGNALS:
    void coordinateSpaceChanged();
    void rectChanged();
    void sizeChanged();
    void positionChanged();

private Q_SLOTS:
    void rewatch();
    void measure();

private:
    void watch(QQuickItem *item, bool geometryToo);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_space;
    QList<QMetaObject::Connection> m_connections;
    QRectF m_rect;
};

} // namespace kv
