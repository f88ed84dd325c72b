#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

namespace kv {

/** Draws a picture handed over from C++ fitted into the item, centred, its proportions kept. */
class KVImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit KVImageItem(QQuickItem *parent = nullptr);
    ~KVImageItem() override;

    [[nodiscard]] const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace kv
