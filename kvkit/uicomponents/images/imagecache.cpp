/*
 * Keeps answered pictures in two layers that share one digest per address: file pairs in a folder,
 * and decoded images in a memory cache bounded by bytes. The disk methods work on the undecoded
 * body and its validators, while the memory methods work on images that a caller has already
 * decoded for a scale. Neither layer fills the other, so a caller that reads a body from disk
 * decodes it and hands the result to keepImage itself. Emptying the cache also moves the
 * generation number on, which loads compare before they keep anything.
 */
#include "uicomponents/images/imagecache.h"

#include "mobilecore/network/networkenvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kv {

ImageCache::ImageCache(const NetworkEnvironment &network, QString folder, QObject *parent)
    : QObject(parent), m_network(network.manager), m_folder(std::move(folder))
{
}

ImageCache::~ImageCache() = default;

QString ImageCache::fileNameFor(const QUrl &url)
{
    // The fragment is dropped but the query stays: a.png#x and a.png share one entry, while
    // a.png?v=1 and a.png?v=2 have one each.
    const QByteArray key = url.adjusted(QUrl::RemoveFragment).toEncoded();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

QString ImageCache::pathFor(const QUrl &url, const char *suffix) const
{
    return QDir(m_folder).filePath(fileNameFor(url) + QLatin1StringView(suffix));
}

std::optional<CachedImageResponse> ImageCache::cachedResponse(const QUrl &url) const
{
    // An empty folder name switches the disk layer off; the memory layer works without it.
    if (m_folder.isEmpty() || !url.isValid())
        return std::nullopt;
    QFile meta(pathFor(url, ".meta"));
    QFile body(pathFor(url, ".body"));
    if (!meta.open(QIODevice::ReadOnly) || !body.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Meta text that does not parse yields an empty object, so the body is still returned, but
    // with no expiry and no validators.
    const QJsonObject fields = QJsonDocument::fromJson(meta.readAll()).object();
    CachedImageResponse response;
    response.data = body.readAll();
    if (fields.contains(u"expires"_s))
        response.expires = QDateTime::fromMSecsSinceEpoch(qint64(fields.value(u"expires"_s).toDouble()), Qt::UTC);
    response.etag = fields.value(u"etag"_s).toString().toLatin1();
    response.lastModified = fields.value(u"lastModified"_s).toString().toLatin1();
    return response;
}

bool ImageCache::store(const QUrl &url, const CachedImageResponse &response)
{
    if (m_folder.isEmpty() || !url.isValid() || !QDir().mkpath(m_folder))
        return false;
    QJsonObject fields;
    // An invalid expiry is left out rather than written as a number, so that reading it back gives
    // an invalid time again.
    if (response.expires.isValid())
        fields.insert(u"expires"_s, double(response.expires.toMSecsSinceEpoch()));
    if (!response.etag.isEmpty())
        fields.insert(u"etag"_s, QString::fromLatin1(response.etag));
    if (!response.lastModified.isEmpty())
        fields.insert(u"lastModified"_s, QString::fromLatin1(response.lastModified));
    // The body first: a reader that finds the meta file finds a complete body beside it.
    QSaveFile body(pathFor(url, ".body"));
    QSaveFile meta(pathFor(url, ".meta"));
    if (!body.open(QIODevice::WriteOnly) || body.write(response.data) != response.data.size() || !body.commit())
        return false;
    if (!meta.open(QIODevice::WriteOnly) || meta.write(QJsonDocument(fields).toJson(QJsonDocument::Compact)) < 0)
        return false;
    return meta.commit();
}

namespace {

QString imageCacheMemoryKey(const QUrl &url, double scale)
{
    // The separator cannot occur in a hex digest, so everything before it identifies exactly one
    // address; scale 1.5 ends the key in "@1.5".
    return ImageCache::fileNameFor(url) + u'@' + QString::number(scale);
}

} // namespace

std::optional<QImage> ImageCache::memoryImage(const QUrl &url, double scale) const
{
    // The lookup also marks the entry as recently used. The cache owns the pointer, so a QImage
    // value is returned, which stays usable after the entry is evicted.
    if (const QImage *image = m_images.object(imageCacheMemoryKey(url, scale)))
        return *image;
    return std::nullopt;
}

void ImageCache::keepImage(const QUrl &url, double scale, const QImage &image)
{
    if (!url.isValid() || image.isNull())
        return;
    // The cache takes ownership and deletes at once an image whose cost exceeds the whole limit:
    // 2048 × 2048 at four bytes a pixel costs 16 MiB and is held, 4096 × 4096 costs 64 MiB and is
    // not.
    m_images.insert(imageCacheMemoryKey(url, scale), new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
}

void ImageCache::prepareRequest(QNetworkRequest &) const
{
}

void ImageCache::remove(const QUrl &url)
{
    // Every scale of the address.
    const QString prefix = fileNameFor(url) + u'@';
    // A separate list of keys, because the loop removes entries from the cache while it runs.
    const QList<QString> keys = m_images.keys();
    for (const QString &key : keys)
        if (key.startsWith(prefix))
            m_images.remove(key);
    if (m_folder.isEmpty())
        return;
    QFile::remove(pathFor(url, ".meta"));
    QFile::remove(pathFor(url, ".body"));
}

void ImageCache::removeAll()
{
    ++m_generation;
    m_images.clear();
    if (m_folder.isEmpty())
        return;
    // Only the file pairs this cache wrote.
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList({u"*.meta"_s, u"*.body"_s}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

} // namespace kv
