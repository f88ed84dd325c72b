#pragma once

class QImage;
class QPainter;
class QRectF;

namespace kv {

/** Draws `image` as large as fits in `bounds`, centred there, its proportions kept. */
void paintImageFitted(QPainter &painter, const QImage &image, const QRectF &bounds);

} // namespace kv
