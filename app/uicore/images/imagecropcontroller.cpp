/*
 * Keeps a zoom and a shift for a photo under a fixed mask and turns them back into a pixel
 * rectangle on save. The canvas fits the photo into its item and reports that size through
 * measureImage; the zoom limit, the shift limit and the crop all rest on it. Gestures change scale
 * and offset, and transformChanged repaints the canvas. The first save or cancel ends the screen;
 * later ones do nothing.
 */
#include "uicore/images/imagecropcontroller.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kv {

ImageCropController::ImageCropController(QImage image, MaskShape maskShape, Configuration configuration,
    std::function<void(std::optional<QImage>)> onComplete, QObject *parent)
    : kv::ViewController(parent)
    , m_image(std::move(image))
    , m_maskShape(maskShape)
    , m_config(configuration)
    , m_onComplete(std::move(onComplete))
{
}

ImageCropController::~ImageCropController() = default;

void ImageCropController::measureImage(QSizeF size)
{
    // An empty size is passed over, so a canvas not yet laid out does not use up the one
    // measurement.
    if (!m_imageSizeInView.isEmpty() || size.isEmpty())
        return;
    m_imageSizeInView = size;
    Q_EMIT transformChanged();
}

std::pair<double, double> ImageCropController::calculateMagnificationGestureMaxValues() const
{
    // With radius 130 and a shorter side of 390 the smallest zoom is 260 / 390, about 0.67.
    const double shorter = std::min(m_imageSizeInView.width(), m_imageSizeInView.height());
    // Before the photo is measured there is no lower bound to speak of: keep the current zoom.
    const double minimum = shorter > 0 ? 2 * m_config.maskRadius / shorter : m_scale;
    return {minimum, m_config.maxMagnificationScale};
}

QPointF ImageCropController::calculateDragGestureMax() const
{
    // A side of 400 at scale 2 with radius 130 may shift 400 - 130 = 270 each way.
    return {m_imageSizeInView.width() * 0.5 * m_scale - m_config.maskRadius,
        m_imageSizeInView.height() * 0.5 * m_scale - m_config.maskRadius};
}

QSizeF ImageCropController::clampedOffset(QSizeF wanted) const
{
    const QPointF bound = calculateDragGestureMax();
    // The lower clamp first, then the upper: a negative bound gives the bound itself.
    return {std::min(bound.x(), std::max(wanted.width(), -bound.x())),
        std::min(bound.y(), std::max(wanted.height(), -bound.y()))};
}

void ImageCropController::magnificationChanged(double magnification)
{
    // Only a fifth of the pinch counts: 1.5 gives a factor of 1.1, applied to the current scale at
    // each report.
    const double factor = (std::abs(magnification) - 1) * 0.2 + 1;
    const auto [minimum, maximum] = calculateMagnificationGestureMaxValues();
    m_scale = std::min(maximum, std::max(minimum, factor * m_scale));
    // Zooming out shrinks the allowed shift, so it is clamped anew, from the offset the last
    // gesture left.
    m_offset = clampedOffset(m_lastOffset);
    Q_EMIT transformChanged();
}

void ImageCropController::dragChanged(QSizeF translation)
{
    // The translation counts from the drag's start; adding it to m_offset instead would count
    // earlier movement again.
    m_offset = clampedOffset(m_lastOffset + translation);
    Q_EMIT transformChanged();
}

void ImageCropController::gestureEnded()
{
    m_lastOffset = m_offset;
    Q_EMIT transformChanged();
}

std::optional<QImage> ImageCropController::crop(const QImage &image) const
{
    // QImage holds its pixels upright already; nothing to turn.
    if (image.isNull() || m_imageSizeInView.isEmpty() || m_scale <= 0)
        return std::nullopt; // not measured yet: no finite pixels-per-point, so nothing to cut
    const double w = image.width();
    const double h = image.height();
    // Photo pixels per point of the unzoomed layout.
    const double f = std::min(h / m_imageSizeInView.height(), w / m_imageSizeInView.width());
    const double r = f * m_config.maskRadius / m_scale;
    // A photo moved right brings its left part under the mask, hence the minus. A 2000x1000 photo
    // measured at 400x200 has f = 5; at scale 2, radius 100 and offset (40, 0), r is 250 and the
    // cut is 500 square at (650, 250).
    const double x = w / 2 - r - f * m_offset.width() / m_scale;
    const double y = h / 2 - r - f * m_offset.height() / m_scale;
    // Rounding can put an edge just outside the photo, and QImage::copy would pad that part with
    // blank pixels.
    const QRect cut = QRectF(x, y, 2 * r, 2 * r).toRect().intersected(image.rect());
    if (cut.isEmpty())
        return std::nullopt;
    QImage result = image.copy(cut);
    result.setDevicePixelRatio(1);
    return result;
}

void ImageCropController::save()
{
    if (m_finished)
        return;
    // Set before the completion runs, so a save or cancel made from inside it returns at once.
    m_finished = true;
    if (m_onComplete)
        m_onComplete(crop(m_image));
    Q_EMIT finished();
}

// Leaves the completion uncalled, whereas a save with nothing to cut passes it an empty optional.
void ImageCropController::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

ImageCropCanvas::ImageCropCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

ImageCropCanvas::~ImageCropCanvas() = default;

void ImageCropCanvas::setController(ImageCropController *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller != nullptr)
        connect(controller, &ImageCropController::transformChanged, this, [this] { update(); });
    // The item may already have its size, in which case no geometryChange would follow to measure
    // the photo.
    measure();
    update();
    Q_EMIT controllerChanged();
}

void ImageCropCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    measure();
}

QRectF ImageCropCanvas::fittedRect() const
{
    if (!m_controller || m_controller->image().isNull())
        return {};
    QSizeF fitted = QSizeF(m_controller->image().size()).scaled(size(), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void ImageCropCanvas::measure()
{
    const QRectF fitted = fittedRect();
    if (m_controller && !fitted.isEmpty())
        m_controller->measureImage(fitted.size());
}

void ImageCropCanvas::paint(QPainter *painter)
{
    if (!m_controller || m_controller->image().isNull())
        return;
    const QRectF fitted = fittedRect();
    const QPointF centre(width() / 2, height() / 2);
    const double scale = m_controller->scale();
    const QSizeF shift = m_controller->offset();
    const QSizeF zoomed = fitted.size() * scale;
    // Zoom about the item's centre, then shift: crop inverts this same placement, so the two must
    // change together.
    const QRectF placed(centre.x() - zoomed.width() / 2 + shift.width(),
        centre.y() - zoomed.height() / 2 + shift.height(), zoomed.width(), zoomed.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(0.5);
    painter->drawImage(placed, m_controller->image());
    painter->setOpacity(1);

    const double radius = m_controller->maskRadius();
    const QRectF mask(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath clip;
    if (m_controller->maskShape() == ImageCropController::MaskShape::Circle)
        clip.addEllipse(mask);
    else
        clip.addRect(mask);
    // Clipped only after the dimmed pass, which has to show the whole photo.
    painter->setClipPath(clip);
    painter->drawImage(placed, m_controller->image());
}

} // namespace kv
