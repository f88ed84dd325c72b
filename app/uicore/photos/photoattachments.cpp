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

namespace kv {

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
    const QString captured = reader.text(QStringLiteral("DateTimeOriginal")).trimmed();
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
