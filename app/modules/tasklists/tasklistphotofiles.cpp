#include "tasklistphotofiles.h"

#include "offline/tasklistitems.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace kv {

std::shared_ptr<TaskRowPhoto> TaskListPhotoFiles::encode(const QString &source, const QString &folder)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    // The metadata is read before the image: afterwards the reader is at the file's end.
    const QDateTime taken = QDateTime::fromString(reader.text(QStringLiteral("DateTimeOriginal")), Qt::ISODate);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 60))
        return nullptr;
    QDir().mkpath(folder);
    const QString path
        = QDir(folder).filePath(QStringLiteral("%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return nullptr;
    auto photo = std::make_shared<TaskRowPhoto>();
    photo->photoState = TaskRowPhoto::added;
    photo->localPhotoData = bytes;
    photo->fileURL = QUrl::fromLocalFile(path).toString();
    photo->timestamp = taken.isValid() ? std::uint64_t(std::max<qint64>(0, taken.toMSecsSinceEpoch())) : 0;
    return photo;
}

QStringList TaskListPhotoFiles::choices(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QStringList{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                 QStringLiteral("*.png"), QStringLiteral("*.JPG")},
             QDir::Files, QDir::Name))
        files << QUrl::fromLocalFile(dir.filePath(name)).toString();
    return files;
}

QString TaskListPhotoFiles::shownAddress(const QString &fileURL, const QString &remote)
{
    if (!fileURL.isEmpty() && QUrl(fileURL).isLocalFile())
        return fileURL;
    const QUrl url(remote);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http"))
        return url.toString();
    return {};
}

} // namespace kv
