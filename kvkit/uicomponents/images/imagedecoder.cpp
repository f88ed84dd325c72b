/*
 * Turns picture bytes into an image while keeping to one pixel limit. WebP data is recognised by
 * its first bytes and goes to libwebp; everything else goes to Qt's image reader. Both paths check
 * the size found in the header before they decode, where there is one.
 */
#include "uicomponents/images/imagedecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <webp/decode.h>

#include <algorithm>

namespace kv {

namespace {

bool isWebP(const QByteArray &data)
{
    // Bytes 4 to 7 hold the RIFF length and are skipped; other RIFF files lack the second mark and
    // go to Qt.
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
}

std::optional<QImage> decodeWebP(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytes, size_t(data.size()), &width, &height) || !pictureFitsLimit(QSize(width, height)))
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGBA8888);
    if (image.isNull())
        return std::nullopt;
    // Decodes straight into the image's own memory, so the format must be four bytes per pixel in
    // RGBA order and the stride must be the image's.
    if (!WebPDecodeRGBAInto(
            bytes, size_t(data.size()), image.bits(), size_t(image.sizeInBytes()), int(image.bytesPerLine())))
        return std::nullopt;
    return image;
}

std::optional<QImage> decodeWithQt(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    // Most formats tell their size in their header; one that does not is decoded under Qt's own
    // allocation limit and measured after.
    const QSize announced = reader.size();
    if (announced.isValid() && !pictureFitsLimit(announced))
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull() || !pictureFitsLimit(image.size()))
        return std::nullopt;
    return image;
}

} // namespace

bool pictureFitsLimit(QSize size)
{
    // The product is taken in 64 bits: 65536 × 65536 would overflow an int and could seem to fit.
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= maximumPicturePixels;
}

void holdQtReadersToPictureLimit()
{
    // Qt counts its limit in megabytes of four-byte pixels.
    constexpr qint64 megabyte = qint64{1024} * 1024;
    // 4096 × 4096 pixels at four bytes each make 64 megabytes.
    QImageReader::setAllocationLimit(int(maximumPicturePixels * 4 / megabyte));
}

void fitReaderToPictureLimit(QImageReader &reader)
{
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || pictureFitsLimit(size))
        return;
    QSize scaled = size;
    // For example 12000 × 9000 is halved to 6000 × 4500, still above 16,777,216 pixels, and then
    // to 3000 × 2250, which fits.
    while (!pictureFitsLimit(scaled) && scaled.width() > 1 && scaled.height() > 1)
        scaled = QSize(std::max(1, scaled.width() / 2), std::max(1, scaled.height() / 2));
    reader.setScaledSize(scaled);
}

std::optional<QImage> decodeImage(const QByteArray &data, double scale)
{
    std::optional<QImage> image = isWebP(data) ? decodeWebP(data) : decodeWithQt(data);
    // This leaves the pixels alone and changes the size in points: 200 pixels at scale 2 span 100
    // points. A scale of zero or less is ignored.
    if (image && scale > 0)
        image->setDevicePixelRatio(scale);
    return image;
}

} // namespace kv
