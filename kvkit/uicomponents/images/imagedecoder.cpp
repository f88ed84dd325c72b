#include "uicomponents/images/imagedecoder.h"

#include <webp/decode.h>

namespace kv {

namespace {

constexpr qint64 decodedImageByteLimit = 256LL * 1024 * 1024;

bool isWebP(const QByteArray &data)
{
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
}

std::optional<QImage> decodeWebP(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytes, size_t(data.size()), &width, &height) || width <= 0 || height <= 0)
        return std::nullopt;
    if (qint64(width) * height * 4 > decodedImageByteLimit)
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGBA8888);
    if (image.isNull())
        return std::nullopt;
    if (!WebPDecodeRGBAInto(
            bytes, size_t(data.size()), image.bits(), size_t(image.sizeInBytes()), int(image.bytesPerLine())))
        return std::nullopt;
    return image;
}

} // namespace

std::optional<QImage> decodeImage(const QByteArray &data, double scale)
{
    std::optional<QImage> image;
    if (isWebP(data)) {
        image = decodeWebP(data);
    } else {
        QImage other = QImage::fromData(data);
        if (!other.isNull())
            image = std::move(other);
    }
    if (image && scale > 0)
        image->setDevicePixelRatio(scale);
    return image;
}

} // namespace kv
