/*
 * Passes an item's window frame from its attached GeometryReader to a reading object. The
 * constructor creates that reader and subscribes to its changes; each change runs report(), which
 * fetches the current rectangle. Several sensors may share one reading, which keeps the frame that
 * came last.
 */
#include "uicomponents/scrolling/scrollsensor.h"

#include "uicomponents/modifiers/geometryreader.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace kv {

ScrollSensorReading::ScrollSensorReading(QObject *parent) : QObject(parent)
{
}

ScrollSensorReading::~ScrollSensorReading() = default;

void ScrollSensorReading::report(const QRectF &frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT frameChanged();
}

ScrollSensor::ScrollSensor(QObject *attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item)
        return;
    // The window frame is measured as the kit measures every frame: following the item and all above it.
    auto *geometry = qobject_cast<GeometryReader *>(qmlAttachedPropertiesObject<GeometryReader>(m_item, true));
    if (geometry)
        connect(geometry, &GeometryReader::rectChanged, this, &ScrollSensor::report);
}

ScrollSensor::~ScrollSensor() = default;

ScrollSensor *ScrollSensor::qmlAttachedProperties(QObject *object)
{
    return new ScrollSensor(object);
}

void ScrollSensor::setReading(ScrollSensorReading *reading)
{
    if (m_reading == reading)
        return;
    m_reading = reading;
    Q_EMIT readingChanged();
    // The geometry may have settled before the reading was set, and without this call the reading
    // would wait for the next change.
    report();
}

void ScrollSensor::report()
{
    // Both are QPointers and turn null when their object is destroyed, so a later change is
    // dropped.
    if (!m_item || !m_reading)
        return;
    // Passing false only looks up the reader made in the constructor and creates none.
    auto *geometry = qobject_cast<GeometryReader *>(qmlAttachedPropertiesObject<GeometryReader>(m_item, false));
    if (geometry)
        m_reading->report(geometry->rect());
}

} // namespace kv
