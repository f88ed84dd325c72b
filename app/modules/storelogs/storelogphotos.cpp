#include "storelogphotos.h"

#include "mobilecore/async/threadhop.h"

#include <QCoro/QCoroTask>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace kv {

QStringList StoreLogPhotos::libraryPictures(const QString &folder)
{
    QStringList pictures;
    if (folder.isEmpty())
        return pictures;
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
            QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        pictures << QUrl::fromLocalFile(dir.filePath(name)).toString();
    return pictures;
}

std::optional<QByteArray> StoreLogPhotos::encode(const QString &file)
{
    QImageReader reader(file);
    // Upright as the camera meant it, whatever way the pixels are stored.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", jpegQuality))
        return std::nullopt;
    return data;
}

QCoro::Task<std::optional<QByteArray>> StoreLogPhotos::encodeAway(QString file)
{
    co_await toWorker();
    std::optional<QByteArray> data = encode(file);
    co_await toMainThread();
    co_return data;
}

} // namespace kv
