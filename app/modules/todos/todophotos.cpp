#include "todophotos.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

namespace kv::todos {

QStringList toDoPhotoChoices(const QString &folder)
{
    QStringList choices;
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                            QStringLiteral("*.JPG"), QStringLiteral("*.JPEG"), QStringLiteral("*.PNG")},
            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names)
        choices << QUrl::fromLocalFile(dir.absoluteFilePath(name)).toString();
    return choices;
}

std::uint64_t toDoPhotoTimestamp(const QString &exifDateTime, const QTimeZone &deviceZone)
{
    const QDateTime taken = QDateTime::fromString(exifDateTime.trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!taken.isValid())
        return 0;
    const QDateTime zoned(taken.date(), taken.time(), deviceZone);
    return zoned.isValid() ? std::uint64_t(std::max<qint64>(0, zoned.toMSecsSinceEpoch())) : 0;
}

std::optional<older::TarnleyPhotoDTO> prepareToDoPhoto(const QString &source, const QString &folder)
{
    const QString path = QUrl(source).isLocalFile() ? QUrl(source).toLocalFile() : source;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > toDoPhotoMaximumSide || image.height() > toDoPhotoMaximumSide)
        image = image.scaled(toDoPhotoMaximumSide, toDoPhotoMaximumSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 60))
        return std::nullopt;
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString target
        = QDir(folder).filePath(QStringLiteral("%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    older::TarnleyPhotoDTO photo;
    photo.fileURL = QUrl::fromLocalFile(target).toString();
    photo.fileType = QStringLiteral("image/jpeg");
    photo.timestamp = toDoPhotoTimestamp(reader.text(QStringLiteral("DateTimeOriginal")), QTimeZone::systemTimeZone());
    return photo;
}

QString toDoWebPhotoSource(const std::optional<QString> &address)
{
    // A file, data or any other address the server names is not loaded.
    if (!address)
        return {};
    const QUrl url(*address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() ? *address : QString();
}

QString toDoLocalPhotoSource(const std::optional<QString> &fileURL, const QString &folder)
{
    if (!fileURL)
        return {};
    const QUrl url(*fileURL);
    if (!url.isLocalFile())
        return {};
    const QString file = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    const QString root = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    return file.startsWith(root) ? url.toString() : QString();
}

} // namespace kv::todos
