#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace kv {

/**
 * The picture in `data` (WebP through libwebp, PNG, JPEG and the other formats Qt reads), at `scale`
 * device pixels per point. None when the data is no picture, or one too large to hold (more than
 * 256 MB decoded, Qt's own limit).
 */
[[nodiscard]] std::optional<QImage> decodeImage(const QByteArray &data, double scale);

} // namespace kv
