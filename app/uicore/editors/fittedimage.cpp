/*
 * Works out a centred target rectangle and leaves the scaling to QPainter, so no scaled copy is
 * made.
 */
#include "uicore/editors/fittedimage.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace kv {

void paintImageFitted(QPainter &painter, const QImage &image, const QRectF &bounds)
{
    if (image.isNull() || bounds.isEmpty())
        return;
    // A 400x200 image in 100x100 bounds becomes 100x50, starting 25 below the top.
    const QSizeF fitted = QSizeF(image.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
    const QRectF target(
        bounds.topLeft() + QPointF((bounds.width() - fitted.width()) / 2, (bounds.height() - fitted.height()) / 2),
        fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

} // namespace kv
