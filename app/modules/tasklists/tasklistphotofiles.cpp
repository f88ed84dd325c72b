#include "tasklistphotofiles.h"

#include "offline/tasklistitems.h"
#include "uicomponents/images/imagedecoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <array>

namespace kv {

namespace {

// The EXIF block is read by hand: the image reader gives none of its fields. Every offset comes from the
// file and is checked against the block before it is followed.
class TaskListExifBlock {
public:
    explicit TaskListExifBlock(QByteArray tiff) : m_tiff(std::move(tiff)) {}

    [[nodiscard]] bool readHeader()
    {
        if (m_tiff.size() < 8)
            return false;
        if (m_tiff.startsWith("II"))
            m_little = true;
        else if (!m_tiff.startsWith("MM"))
            return false;
        return number(2, 2) == 42U;
    }

    [[nodiscard]] std::optional<quint32> number(qsizetype at, int bytes) const
    {
        if (at < 0 || at + bytes > m_tiff.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = quint32(quint8(m_tiff.at(at + (m_little ? bytes - 1 - i : i))));
            value = (value << 8) | byte;
        }
        return value;
    }

    /** The entry of a tag in the directory at an offset: (type, count, value or offset). */
    [[nodiscard]] std::optional<std::array<quint32, 3>> entry(quint32 directory, quint16 tag) const
    {
        const auto count = number(directory, 2);
        if (!count)
            return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) {
            const qsizetype at = qsizetype(directory) + 2 + qsizetype(i) * 12;
            const auto found = number(at, 2);
            if (!found)
                return std::nullopt;
            if (*found != tag)
                continue;
            const auto type = number(at + 2, 2);
            const auto items = number(at + 4, 4);
            const auto value = number(at + 8, 4);
            if (!type || !items || !value)
                return std::nullopt;
            return std::array<quint32, 3>{*type, *items, *value};
        }
        return std::nullopt;
    }

    [[nodiscard]] QByteArray bytes(quint32 at, quint32 count) const
    {
        if (qsizetype(at) + qsizetype(count) > m_tiff.size())
            return {};
        return m_tiff.mid(qsizetype(at), qsizetype(count));
    }

private:
    QByteArray m_tiff;
    bool m_little = false;
};

} // namespace

std::optional<QDateTime> TaskListPhotoFiles::captureTime(const QByteArray &jpeg)
{
    constexpr quint16 exifDirectoryTag = 0x8769;
    constexpr quint16 dateTimeOriginalTag = 0x9003;
    constexpr quint32 asciiType = 2;
    if (!jpeg.startsWith("\xFF\xD8"))
        return std::nullopt;
    // The markers before the image data, each with its length, until the EXIF block.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg.at(at)) == 0xFF) {
        const auto marker = quint8(jpeg.at(at + 1));
        const qsizetype length = (qsizetype(quint8(jpeg.at(at + 2))) << 8) | quint8(jpeg.at(at + 3));
        if (marker == 0xDA || length < 2)
            return std::nullopt;
        if (marker == 0xE1 && jpeg.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            TaskListExifBlock block(jpeg.mid(at + 10, length - 8));
            if (!block.readHeader())
                return std::nullopt;
            const auto first = block.number(4, 4);
            const auto pointer = first ? block.entry(*first, exifDirectoryTag) : std::nullopt;
            const auto original = pointer ? block.entry((*pointer)[2], dateTimeOriginalTag) : std::nullopt;
            if (!original || (*original)[0] != asciiType || (*original)[1] < 19)
                return std::nullopt;
            const QByteArray text = block.bytes((*original)[2], 19);
            const QDateTime taken
                = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            return taken.isValid() ? std::optional(taken) : std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::shared_ptr<TaskRowPhoto> TaskListPhotoFiles::encode(const QString &source, const QString &folder)
{
    std::optional<QDateTime> taken;
    {
        // The EXIF block sits in the file's first 64 KB.
        QFile file(source);
        if (file.open(QIODevice::ReadOnly))
            taken = captureTime(file.read(65536));
    }
    QImageReader reader(source);
    reader.setAutoTransform(true);
    fitReaderToPictureLimit(reader);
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
    photo->timestamp = taken ? std::uint64_t(std::max<qint64>(0, taken->toMSecsSinceEpoch())) : 0;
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
