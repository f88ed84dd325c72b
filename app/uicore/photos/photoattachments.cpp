#include "uicore/photos/photoattachments.h"

#include "mobilecore/async/threadhop.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/images/imagedecoder.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <array>

namespace kv {

namespace {

// The EXIF block is read by hand: the image reader gives none of its fields. Every offset comes from the
// file and is checked against the block before it is followed.
class PhotoExifBlock {
public:
    explicit PhotoExifBlock(QByteArray tiff) : m_tiff(std::move(tiff)) {}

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

QString PhotoAttachments::exifCaptureText(const QByteArray &jpeg)
{
    constexpr quint16 exifDirectoryTag = 0x8769;
    constexpr quint16 dateTimeOriginalTag = 0x9003;
    constexpr quint32 asciiType = 2;
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    // The markers before the image data, each with its length, until the EXIF block.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg.at(at)) == 0xFF) {
        const auto marker = quint8(jpeg.at(at + 1));
        const qsizetype length = (qsizetype(quint8(jpeg.at(at + 2))) << 8) | quint8(jpeg.at(at + 3));
        if (marker == 0xDA || length < 2)
            return {};
        if (marker == 0xE1 && jpeg.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            PhotoExifBlock block(jpeg.mid(at + 10, length - 8));
            if (!block.readHeader())
                return {};
            const auto first = block.number(4, 4);
            const auto pointer = first ? block.entry(*first, exifDirectoryTag) : std::nullopt;
            const auto original = pointer ? block.entry((*pointer)[2], dateTimeOriginalTag) : std::nullopt;
            if (!original || (*original)[0] != asciiType || (*original)[1] < 19)
                return {};
            const QString text = QString::fromLatin1(block.bytes((*original)[2], 19));
            return QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss")).isValid() ? text : QString();
        }
        at += 2 + length;
    }
    return {};
}

PhotoAttachments::PhotoAttachments(Options options, AlertPresenter *alerts, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_alerts(alerts)
{
}

PhotoAttachments::~PhotoAttachments() = default;

QStringList PhotoAttachments::libraryPictures(const QString &folder)
{
    QStringList pictures;
    if (folder.isEmpty())
        return pictures;
    const QDir dir(folder);
    const QStringList names
        = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
            QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        pictures << QUrl::fromLocalFile(dir.absoluteFilePath(name)).toString();
    return pictures;
}

std::uint64_t PhotoAttachments::captureTimestamp(const QString &exifDateTime, const QTimeZone &deviceZone)
{
    const QDateTime taken = QDateTime::fromString(exifDateTime.trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!taken.isValid())
        return 0;
    const QDateTime zoned(taken.date(), taken.time(), deviceZone);
    return zoned.isValid() ? std::uint64_t(std::max<qint64>(0, zoned.toMSecsSinceEpoch())) : 0;
}

std::optional<PreparedPhoto> PhotoAttachments::prepare(const QString &source, const PhotoPreparation &how)
{
    const QUrl address(source);
    const QString path = address.isLocalFile() ? address.toLocalFile() : source;
    QImageReader reader(path);
    // Upright as the camera meant it, whatever way the pixels are stored.
    reader.setAutoTransform(true);
    fitReaderToPictureLimit(reader);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    const int side = how.maximumSide;
    if (side > 0 && (image.width() > side || image.height() > side))
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)
        || !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", std::clamp(how.jpegQuality, 0, 100)))
        return std::nullopt;
    if (how.folder.isEmpty() || !QDir().mkpath(how.folder))
        return std::nullopt;
    const QString target
        = QDir(how.folder).filePath(QStringLiteral("%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    PreparedPhoto photo;
    photo.fileURL = QUrl::fromLocalFile(target).toString();
    photo.data = bytes;
    QString captured = reader.text(QStringLiteral("DateTimeOriginal")).trimmed();
    if (captured.isEmpty()) {
        // The EXIF block sits in the file's first 64 KB.
        QFile original(path);
        if (original.open(QIODevice::ReadOnly))
            captured = exifCaptureText(original.read(65536));
    }
    photo.timestamp = captureTimestamp(captured, QTimeZone::systemTimeZone());
    photo.captureText = photo.timestamp != 0 ? captured : QString();
    return photo;
}

std::size_t PhotoAttachments::count() const
{
    return (m_held ? m_held() : 0) + std::size_t(m_pending);
}

bool PhotoAttachments::hasRoom() const
{
    return m_options.limit == 0 || count() < m_options.limit;
}

void PhotoAttachments::presentAlert(const QString &title, const QString &message)
{
    if (!m_alerts)
        return;
    Alert alert;
    alert.title = title;
    alert.message = message;
    m_alerts->present(std::move(alert));
}

bool PhotoAttachments::openChooser()
{
    if (!hasRoom()) {
        presentAlert(m_options.limitTitle, m_options.limitMessage);
        return false;
    }
    // No camera on this platform: photos come from the pictures folder.
    const QString library = m_options.library.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        : m_options.library;
    m_choices = libraryPictures(library);
    m_chooserOpen = true;
    Q_EMIT chooserChanged();
    return true;
}

void PhotoAttachments::closeChooser()
{
    if (!m_chooserOpen)
        return;
    m_chooserOpen = false;
    Q_EMIT chooserChanged();
}

bool PhotoAttachments::pick(int index)
{
    if (!m_chooserOpen || index < 0 || index >= m_choices.size())
        return false;
    const QString chosen = m_choices.at(index);
    closeChooser();
    return add(chosen);
}

bool PhotoAttachments::add(const QString &picture)
{
    if (picture.isEmpty() || !hasRoom())
        return false;
    ++m_pending;
    Q_EMIT preparingChanged();
    // Reading, scaling and writing run on a worker; the object's photos change only on the main thread.
    const QPointer<PhotoAttachments> self(this);
    toWorker().post([self, picture, how = m_options.preparation, generation = m_generation] {
        std::optional<PreparedPhoto> photo = prepare(picture, how);
        toMainThread().post([self, generation, photo = std::move(photo)]() mutable {
            if (self) {
                self->finished(generation, std::move(photo));
            } else if (photo) {
                QFile::remove(QUrl(photo->fileURL).toLocalFile());
            }
        });
    });
    return true;
}

void PhotoAttachments::finished(std::uint64_t generation, std::optional<PreparedPhoto> photo)
{
    if (generation != m_generation) {
        // Prepared for an object the screen has left: nobody keeps it.
        if (photo)
            QFile::remove(QUrl(photo->fileURL).toLocalFile());
        return;
    }
    --m_pending;
    Q_EMIT preparingChanged();
    if (!photo) {
        presentAlert(m_options.unreadableTitle, m_options.unreadableMessage);
        return;
    }
    Q_EMIT prepared(*photo);
}

void PhotoAttachments::reset()
{
    ++m_generation;
    const bool wasPreparing = m_pending > 0;
    m_pending = 0;
    closeChooser();
    if (wasPreparing)
        Q_EMIT preparingChanged();
}

QString PhotoAttachments::viewerSource() const
{
    return viewerOpen() ? m_viewerItems.at(m_viewerIndex).source : QString();
}

QString PhotoAttachments::viewerTitle() const
{
    return viewerOpen() ? m_viewerItems.at(m_viewerIndex).title : QString();
}

QString PhotoAttachments::viewerTimeText() const
{
    return viewerOpen() ? m_viewerItems.at(m_viewerIndex).timeText : QString();
}

void PhotoAttachments::setViewerItems(QList<PhotoViewerItem> items)
{
    if (items == m_viewerItems)
        return;
    m_viewerItems = std::move(items);
    // The photo shown went with the list: the viewer stays on the one now at its end, or closes.
    if (m_viewerIndex >= int(m_viewerItems.size()))
        m_viewerIndex = int(m_viewerItems.size()) - 1;
    Q_EMIT viewerChanged();
}

void PhotoAttachments::openViewer(int index)
{
    if (index < 0 || index >= viewerCount() || index == m_viewerIndex)
        return;
    m_viewerIndex = index;
    Q_EMIT viewerChanged();
}

void PhotoAttachments::showPhoto(int index)
{
    if (viewerOpen())
        openViewer(index);
}

void PhotoAttachments::closeViewer()
{
    if (!viewerOpen())
        return;
    m_viewerIndex = -1;
    Q_EMIT viewerChanged();
}

} // namespace kv
