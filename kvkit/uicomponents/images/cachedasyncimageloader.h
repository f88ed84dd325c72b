#pragma once

#include "uicomponents/images/imagecache.h"

#include <QCoro/QCoroFwd>
#include <QImage>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

class QNetworkReply;

namespace kv {

/**
 * Loads one remote picture for CachedAsyncImage through the app's picture cache. When it is made (and
 * whenever its address changes) it looks into the cache at once, so a picture seen before shows in the
 * first frame; then it loads: from the cache while the stored answer is fresh, else from the server (with
 * the stored validators), keeping the answer under the address first asked for, also when the server
 * redirected. Failures (no connection, an error answer, data that is no picture, from the server or the
 * cache) give the Failure phase; `unreachable` tells the first kind from the others. A load that a newer
 * address or the loader's end made pointless is abandoned and changes nothing, so a picture that comes
 * late never lands under an address asked for since. An answer that comes after the cache was emptied is
 * shown by the loader that asked but kept nowhere, so the emptying leaves nothing behind.
 */
class CachedAsyncImageLoader : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(kv::ImageCache *urlCache READ urlCache WRITE setUrlCache NOTIFY urlCacheChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(double imageScale READ imageScale WRITE setImageScale NOTIFY imageScaleChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY phaseChanged)
    Q_PROPERTY(bool fromLocalCache READ fromLocalCache NOTIFY phaseChanged)
    Q_PROPERTY(bool unreachable READ isUnreachable NOTIFY phaseChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    enum class Phase { Empty, Success, Failure };
    Q_ENUM(Phase)

    /** How long a fetch may take. */
    static constexpr int timeoutMilliseconds = 60'000;

    explicit CachedAsyncImageLoader(QObject *parent = nullptr);
    ~CachedAsyncImageLoader() override;

    [[nodiscard]] ImageCache *urlCache() const { return m_cache.data(); }
    void setUrlCache(ImageCache *cache);
    [[nodiscard]] QUrl url() const { return m_request.url(); }
    void setUrl(const QUrl &url);
    /** The request to load, with the caller's headers; an empty address: nothing to load. */
    [[nodiscard]] QNetworkRequest urlRequest() const { return m_request; }
    void setUrlRequest(const QNetworkRequest &request);
    [[nodiscard]] double imageScale() const { return m_scale; }
    void setImageScale(double scale);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QImage image() const { return m_image; }
    [[nodiscard]] QString errorString() const { return m_error; }
    /** The picture on show came from the cache (shown without a fade). */
    [[nodiscard]] bool fromLocalCache() const { return m_fromLocalCache; }
    /** The failure on show got no answer at all: no connection, a time-out, a dropped connection. */
    [[nodiscard]] bool isUnreachable() const { return m_unreachable; }
    /** A load is under way. */
    [[nodiscard]] bool isLoading() const { return m_loading; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void urlCacheChanged();
    void urlChanged();
    void imageScaleChanged();
    void phaseChanged();
    void loadingChanged();

private:
    struct Outcome;

    static QCoro::Task<void> load(QPointer<CachedAsyncImageLoader> self, quint64 generation, QPointer<ImageCache> cache,
        QNetworkRequest request, double scale);
    void restart();
    void showCached();
    void setPhase(Phase phase, QImage image, QString error, bool fromLocalCache, bool unreachable = false);
    void abortLoad();
    void setLoading(bool loading);

    QPointer<ImageCache> m_cache;
    QNetworkRequest m_request;
    double m_scale = 1;
    Phase m_phase = Phase::Empty;
    QImage m_image;
    QString m_error;
    bool m_fromLocalCache = false;
    bool m_unreachable = false;
    bool m_loading = false;
    bool m_completed = true;
    quint64 m_generation = 0;
    QPointer<QNetworkReply> m_reply;
};

} // namespace kv
