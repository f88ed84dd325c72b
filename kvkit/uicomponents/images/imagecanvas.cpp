/*
 * Paints the loader's current picture, asking the loader for it on each paint instead of holding
 * an image of its own. The setters and the loader's phase signal merely schedule a repaint through
 * update(), so several changes in a row can end in one paint. With no loader, a null image or an
 * item without area, nothing is drawn.
 */
#include "uicomponents/images/imagecanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv {

ImageCanvas::ImageCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::setLoader(CachedAsyncImageLoader *loader)
{
    if (m_loader == loader)
        return;
    // Without this the earlier loader would go on triggering repaints of an item that no longer
    // shows it.
    if (m_loader)
        disconnect(m_loader, nullptr, this, nullptr);
    m_loader = loader;
    if (m_loader)
        connect(m_loader, &CachedAsyncImageLoader::phaseChanged, this, [this] { update(); });
    Q_EMIT loaderChanged();
    update();
}

void ImageCanvas::setFillMode(FillMode mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    Q_EMIT fillModeChanged();
    update();
}

void ImageCanvas::setCircular(bool circular)
{
    if (m_circular == circular)
        return;
    m_circular = circular;
    Q_EMIT fillModeChanged();
    update();
}

void ImageCanvas::paint(QPainter *painter)
{
    const QImage image = m_loader ? m_loader->image() : QImage();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF source = image.deviceIndependentSize();
    QSizeF drawn = source.scaled(QSizeF(width(), height()),
        m_fillMode == FillMode::AspectFit     ? Qt::KeepAspectRatio
            : m_fillMode == FillMode::Stretch ? Qt::IgnoreAspectRatio
                                              : Qt::KeepAspectRatioByExpanding);
    // Centred, so an overhang is negative: a square picture filling a 100 × 50 item is drawn 100 ×
    // 100 from y = -25, and the clip below cuts 25 off the top and bottom. Fitted, it is 50 × 50
    // from x = 25.
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_circular) {
        const double side = std::min(width(), height());
        QPainterPath circle;
        circle.addEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
        painter->setClipPath(circle);
    } else {
        painter->setClipRect(QRectF(0, 0, width(), height()));
    }
    painter->drawImage(target, image);
}

} // namespace kv
