#include "uicore/photoeditor/kvprofilephotoeditor.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kv {

std::optional<QRect> KVProfilePhotoEditor::cropRect(const Placement &p)
{
    if (p.imageViewFrame.width() <= 0 || p.zoomScale <= 0 || p.photoSize.isEmpty())
        return std::nullopt;
    const double f = p.photoSize.width() / p.imageViewFrame.width();
    const auto x = static_cast<long long>(
        std::floor(f * ((p.contentOffset.x() + p.cropRect.x()) / p.zoomScale - p.imageViewFrame.x())));
    const auto y = static_cast<long long>(
        std::floor(f * ((p.contentOffset.y() + p.cropRect.y()) / p.zoomScale - p.imageViewFrame.y())));
    const auto s = static_cast<long long>(std::ceil(f * p.cropRect.width() / p.zoomScale));
    const auto width = static_cast<long long>(p.photoSize.width());
    const auto height = static_cast<long long>(p.photoSize.height());
    if (x + s < 0 || y + s < 0 || x >= width || y >= height)
        return std::nullopt;
    // Only the part inside the photo counts, on every side.
    const long long left = std::max(x, 0LL);
    const long long top = std::max(y, 0LL);
    const long long usableWidth = std::min(x + s, width) - left;
    const long long usableHeight = std::min(y + s, height) - top;
    const long long side = std::min(usableWidth, usableHeight);
    if (side <= 0)
        return std::nullopt;
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(side), static_cast<int>(side));
}

namespace {

bool photoEditorIsMirrored(KVProfilePhotoEditor::Orientation orientation)
{
    using O = KVProfilePhotoEditor::Orientation;
    return orientation == O::UpMirrored || orientation == O::DownMirrored || orientation == O::LeftMirrored
        || orientation == O::RightMirrored;
}

// A mirrored orientation is its turn followed by a left-right flip of the turned picture.
KVProfilePhotoEditor::Orientation photoEditorTurnOf(KVProfilePhotoEditor::Orientation orientation)
{
    using O = KVProfilePhotoEditor::Orientation;
    switch (orientation) {
    case O::UpMirrored:
        return O::Up;
    case O::DownMirrored:
        return O::Down;
    case O::LeftMirrored:
        return O::Right;
    case O::RightMirrored:
        return O::Left;
    case O::Up:
    case O::Down:
    case O::Left:
    case O::Right:
        break;
    }
    return orientation;
}

} // namespace

QRect KVProfilePhotoEditor::bitmapRect(QRect shown, Orientation orientation, QSize shownSize)
{
    const int w = shownSize.width();
    const int h = shownSize.height();
    // Undo the flip first: the square as the turned (not yet flipped) picture holds it.
    const int x = photoEditorIsMirrored(orientation) ? w - shown.x() - shown.width() : shown.x();
    const int y = shown.y();
    const int sw = shown.width();
    const int sh = shown.height();
    switch (photoEditorTurnOf(orientation)) {
    case Orientation::Down:
        return {w - x - sw, h - y - sh, sw, sh};
    case Orientation::Right:
        return {y, w - x - sw, sh, sw};
    case Orientation::Left:
        return {h - y - sh, x, sh, sw};
    case Orientation::Up:
    case Orientation::UpMirrored:
    case Orientation::DownMirrored:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        break;
    }
    return {x, y, sw, sh};
}

QImage KVProfilePhotoEditor::cut(const QImage &bitmap, Orientation orientation, QRect shown)
{
    const Orientation turn = photoEditorTurnOf(orientation);
    const bool turned = turn == Orientation::Left || turn == Orientation::Right;
    const QSize shownSize = turned ? bitmap.size().transposed() : bitmap.size();
    QImage piece = bitmap.copy(bitmapRect(shown, orientation, shownSize));
    QTransform upright;
    switch (turn) {
    case Orientation::Down:
        upright.rotate(180);
        break;
    case Orientation::Right:
        upright.rotate(90);
        break;
    case Orientation::Left:
        upright.rotate(-90);
        break;
    case Orientation::Up:
    case Orientation::UpMirrored:
    case Orientation::DownMirrored:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        break;
    }
    if (!upright.isIdentity())
        piece = piece.transformed(upright);
    if (photoEditorIsMirrored(orientation))
        piece = piece.mirrored(true, false);
    return piece;
}

QImage KVProfilePhotoEditor::scaleImage(const QImage &image, int side)
{
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::black);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), image);
    painter.end();
    return square;
}

QByteArray KVProfilePhotoEditor::encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", jpegQuality);
    return bytes;
}

KVProfilePhotoEditor::Result KVProfilePhotoEditor::prepareForUpload(QImage image, qsizetype limit)
{
    Result result;
    if (image.width() < minimumSide)
        image = scaleImage(image, minimumSide);
    if (image.width() > maximumSide)
        image = scaleImage(image, maximumSide);
    QByteArray jpeg = encodeJpeg(image);
    while (jpeg.size() > limit && result.shrinkPasses < maximumShrinkPasses && image.width() > 1) {
        const double factor = std::sqrt(static_cast<double>(limit) / static_cast<double>(jpeg.size()));
        const int side = std::max(1, static_cast<int>(std::floor(image.width() * factor)));
        image = scaleImage(image, side);
        jpeg = encodeJpeg(image);
        ++result.shrinkPasses;
    }
    result.image = std::move(image);
    result.jpeg = std::move(jpeg);
    return result;
}

} // namespace kv
