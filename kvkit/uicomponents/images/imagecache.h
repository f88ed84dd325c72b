#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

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
 * files per address. The file names are digests of the address, never text from the server. Shared by
 * every CachedAsyncImage that is given it; lives on the main thread.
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
    void remove(const QUrl &url);

    /** The files' common name for an address: the hex SHA-256 of the address without its fragment. */
    [[nodiscard]] static QString fileNameFor(const QUrl &url);

private:
    [[nodiscard]] QString pathFor(const QUrl &url, const char *suffix) const;

    QPointer<QNetworkAccessManager> m_network;
    QString m_folder;
};

} // namespace kv
