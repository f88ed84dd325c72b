#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kv {

/**
 * The profile photo editor's cut: the square under the fixed frame, taken from the photo as the user
 * placed and zoomed it, turned upright, brought between 400 and 1500 pixels a side and encoded as JPEG
 * within the upload limit where ten shrinking passes allow.
 */
class KVProfilePhotoEditor {
public:
    /** How the stored bitmap must be turned to show the photo upright (the camera's tag). */
    enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    static constexpr double frameSide = 225;
    static constexpr qsizetype maxImageSize = 2097152;
    static constexpr int minimumSide = 400;
    static constexpr int maximumSide = 1500;
    static constexpr int jpegQuality = 60;
    static constexpr int maximumShrinkPasses = 10;

    /** Where the photo lies under the frame. Points, except `photoSize` (the photo's own units). */
    struct Placement {
        QSizeF photoSize;
        QRectF imageViewFrame; ///< the image view inside the zoomed container
        QPointF contentOffset;
        double zoomScale = 1;
        QRectF cropRect; ///< the frame, in the overlay's coordinates
    };

    /** The square of the photo (as shown) under the frame; none when the frame lies outside the photo. */
    [[nodiscard]] static std::optional<QRect> cropRect(const Placement &placement);
    /** The same square in the stored bitmap of a photo shown with that orientation. */
    [[nodiscard]] static QRect bitmapRect(QRect shown, Orientation orientation, QSize shownSize);
    /** Cuts the square from the stored bitmap and turns it upright. */
    [[nodiscard]] static QImage cut(const QImage &bitmap, Orientation orientation, QRect shown);
    /** The image drawn into an opaque square of that side (stretched when not square). */
    [[nodiscard]] static QImage scaleImage(const QImage &image, int side);

    struct Result {
        QImage image;
        QByteArray jpeg;
        int shrinkPasses = 0;
    };
    /** Brings the cut to size and encodes it; `limit` is the byte limit. */
    [[nodiscard]] static Result prepareForUpload(QImage image, qsizetype limit = maxImageSize);
    [[nodiscard]] static QByteArray encodeJpeg(const QImage &image);
};

} // namespace kv
