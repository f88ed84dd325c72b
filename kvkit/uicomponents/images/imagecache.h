#pragma once

#include <QByteArray>
#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

class QNetworkRequest;

namespace kv {

/** A stored answer for an address: the body and what is needed to reuse it. */
struct CachedImageResponse {
    QByteArray data;
    /** Until when the body may be used without asking the server; invalid: ask every time. */
    QDateTime expires;
    QByteArray etag;
    QByteArray lastModified;
};

struct NetworkEnvironment;

/**
 * The app's picture cache: the network manager pictures are fetched through (the graph's one manager, from
 * its network environment) and the answers kept on disk in a folder of the cache location, one pair of
 * files per address. The file names are digests of the address, never text from the server. Decoded
 * pictures are also kept in memory (a bounded number of bytes, least recently used first out), so rows
 * that scroll back in show theirs without reading or decoding again. Shared by every CachedAsyncImage
 * that is given it; lives on the main thread.
 */
class ImageCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the picture cache")

public:
    ImageCache(const NetworkEnvironment &network, QString folder, QObject *parent = nullptr);
    ~ImageCache() override;

    [[nodiscard]] QNetworkAccessManager *network() const { return m_network.data(); }
    [[nodiscard]] const QString &folder() const { return m_folder; }

    /** The stored answer for the address, read at once; none when there is none or it cannot be read. */
    [[nodiscard]] std::optional<CachedImageResponse> cachedResponse(const QUrl &url) const;
    /** Stores (or replaces) the answer for the address; false when the folder cannot be written. */
    bool store(const QUrl &url, const CachedImageResponse &response);
    /** Forgets the address on disk and in memory. */
    void remove(const QUrl &url);
    /** Forgets every address on disk and in memory, and starts a new generation. */
    void removeAll();
    /**
     * Changes each time the cache is emptied. A load notes it before it asks and keeps what it receives,
     * on disk and in memory, only while it is unchanged: an answer still on its way when the cache is
     * emptied (at a sign-out) is not kept after it.
     */
    [[nodiscard]] quint64 generation() const { return m_generation; }

    /** The decoded picture held in memory for the address at that scale; none when it is not held. */
    [[nodiscard]] std::optional<QImage> memoryImage(const QUrl &url, double scale) const;
    /** Holds a decoded picture in memory for the address at that scale. */
    void keepImage(const QUrl &url, double scale, const QImage &image);

    /** Adds what a picture's request carries beyond its address; this cache adds nothing. */
    virtual void prepareRequest(QNetworkRequest &request) const;

    /** How many bytes of decoded pictures memory holds at most. */
    static constexpr qsizetype memoryBytes = qsizetype(32) * 1024 * 1024;

    /** The files' common name for an address: the hex SHA-256 of the address without its fragment. */
    [[nodiscard]] static QString fileNameFor(const QUrl &url);

private:
    [[nodiscard]] QString pathFor(const QUrl &url, const char *suffix) const;

    QPointer<QNetworkAccessManager> m_network;
    QString m_folder;
    /** By the address's digest and the scale; the cost of each is its size in bytes. */
    mutable QCache<QString, QImage> m_images{memoryBytes};
    quint64 m_generation = 0;
};

} // namespace kv
