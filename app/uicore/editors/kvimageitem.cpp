/*
 * Keeps its own QImage and repaints from it after each setImage.
 */
#include "uicore/editors/kvimageitem.h"

#include <QPainter>

namespace kv {

KVImageItem::KVImageItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

KVImageItem::~KVImageItem() = default;

void KVImageItem::setImage(const QImage &image)
{
    // Equal images are not filtered out: each call repaints and signals.
    m_image = image;
    update();
    Q_EMIT imageChanged();
}

void KVImageItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    // A 200x100 picture in a 300x300 item is enlarged to 300x150, 75 from the top.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}

} // namespace kv
