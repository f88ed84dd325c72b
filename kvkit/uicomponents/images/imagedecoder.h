#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;

#include <optional>

namespace kv {

/**
 * The most pixels a decoded picture may have, whichever decoder reads it: a full-screen picture on the
 * largest tablet screen (2732 × 2048) fits with room, and one that does not fit is refused before it is
 * decoded (a few bytes of WebP or PNG can describe hundreds of megabytes of pixels).
 */
inline constexpr qint64 maximumPicturePixels = qint64{4096} * 4096;

/** True when a picture of `size` may be decoded. */
[[nodiscard]] bool pictureFitsLimit(QSize size);

/**
 * The picture in `data` (WebP through libwebp, PNG, JPEG and the other formats Qt reads), at `scale`
 * device pixels per point. None when the data is no picture, or one above maximumPicturePixels.
 */
[[nodiscard]] std::optional<QImage> decodeImage(const QByteArray &data, double scale);

/**
 * Holds Qt's own readers to the same limit: the pictures Qt Quick loads from the server, and files read
 * with QImageReader. Called once as the app starts; the setting is the process's.
 */
void holdQtReadersToPictureLimit();

/**
 * For a photo the user picked on the device: a picture above the limit is read at half its size, or a
 * quarter, and so on until it fits (a JPEG decodes such fractions directly), rather than refused.
 */
void fitReaderToPictureLimit(QImageReader &reader);

} // namespace kv
