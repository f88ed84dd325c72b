#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <qqmlregistration.h>

class QQuickItem;

namespace kv {

/**
 * What a parent reads of the views that sense for it: the window frame reported last by any of them, the
 * empty rectangle until one reports.
 *
 *     ScrollSensorReading { id: sensed }
 *     Row { ScrollSensor.reading: sensed }
 *     Text { text: sensed.frame.y }
 */
class ScrollSensorReading : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)

public:
    explicit ScrollSensorReading(QObject *parent = nullptr);
    ~ScrollSensorReading() override;

    [[nodiscard]] QRectF frame() const { return m_frame; }
    /** A sensing view moved or was laid out: its frame is the one read now. */
    void report(const QRectF &frame);

Q_SIGNALS:
    void frameChanged();

private:
    QRectF m_frame;
};

/**
 * Attached to a view: reports the view's frame in the window to `reading` each time it changes (as the view
 * or anything above it moves), and once when the reading is named.
 */
class ScrollSensor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item as ScrollSensor")
    QML_ATTACHED(kv::ScrollSensor)

    Q_PROPERTY(kv::ScrollSensorReading *reading READ reading WRITE setReading NOTIFY readingChanged)

public:
    explicit ScrollSensor(QObject *attachee = nullptr);
    ~ScrollSensor() override;

    [[nodiscard]] static ScrollSensor *qmlAttachedProperties(QObject *object);

    [[nodiscard]] ScrollSensorReading *reading() const { return m_reading.data(); }
    void setReading(ScrollSensorReading *reading);

Q_SIGNALS:
    void readingChanged();

private:
    void report();

    QPointer<QQuickItem> m_item;
    QPointer<ScrollSensorReading> m_reading;
};

} // namespace kv
