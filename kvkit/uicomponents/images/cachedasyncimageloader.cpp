/*
 * Loads the picture of a URL for QML, showing what the cache holds at once and asking the server
 * when the stored answer is no longer fresh. A changed input leads to restart(), which abandons
 * the running load, shows the cached state and starts the load() coroutine. That coroutine gathers
 * its result in an Outcome and applies it through setPhase(). m_generation ties these together:
 * each restart or abort raises it, and a load that resumes with an older number must not touch the
 * loader.
 */
#include "uicomponents/images/cachedasyncimageloader.h"

#include "uicomponents/images/imagedecoder.h"

#include "mobilecore/network/httpstatus.h"
#include "foundation/clock.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QString notAPictureText()
{
    return QCoreApplication::translate("Localizable", "The picture could not be read.");
}

QString notLoadedText()
{
    return QCoreApplication::translate("Localizable", "The picture could not be loaded.");
}

// How long an answer may be reused without asking: its max-age, else its Expires; none: ask every time.
QDateTime freshUntil(const QNetworkReply &reply, const QDateTime &now)
{
    const QByteArray cacheControl = reply.rawHeader("Cache-Control").toLower();
    // An invalid date means "not fresh": load() tests isValid() first, so such an answer is
    // checked with the server at each load.
    if (cacheControl.contains("no-cache") || cacheControl.contains("no-store"))
        return {};
    static const QRegularExpression maxAge(u"max-age\\s*=\\s*(\\d+)"_s);
    const QRegularExpressionMatch match = maxAge.match(QString::fromLatin1(cacheControl));
    // max-age wins over Expires and counts from `now`, which load() reads before sending the
    // request. With max-age=60 and `now` at 12:00:00, the answer is fresh until 12:01:00.
    if (match.hasMatch())
        return now.addSecs(match.captured(1).toLongLong());
    return QDateTime::fromString(QString::fromLatin1(reply.rawHeader("Expires")), Qt::RFC2822Date);
}

bool mayStore(const QNetworkReply &reply)
{
    // Only no-store forbids keeping the answer. A no-cache answer is stored without an expiry, so
    // its data can still serve when the server replies 304.
    return !reply.rawHeader("Cache-Control").toLower().contains("no-store");
}

} // namespace

// What a load ends with; applied only when the load is still the loader's current one.
struct CachedAsyncImageLoader::Outcome {
    Phase phase = Phase::Empty;
    QImage image;
    QString error;
    bool fromLocalCache = false;
    bool unreachable = false;
};

namespace {

// The kept picture of an address: from memory, else decoded from its stored answer and then held in memory.
std::optional<QImage> keptImage(ImageCache &cache, const QUrl &url, const QByteArray &stored, double scale)
{
    // Memory is looked up by address and scale, so a picture decoded for one scale is decoded
    // again for another.
    if (std::optional<QImage> held = cache.memoryImage(url, scale))
        return held;
    std::optional<QImage> image = decodeImage(stored, scale);
    if (image)
        cache.keepImage(url, scale, *image);
    return image;
}

} // namespace

CachedAsyncImageLoader::CachedAsyncImageLoader(QObject *parent) : QObject(parent)
{
}

CachedAsyncImageLoader::~CachedAsyncImageLoader()
{
    // abort() emits finished(), which can resume the load while its QPointer still points here;
    // the raised generation makes it stop before it uses an object under destruction.
    ++m_generation;
    if (QNetworkReply *reply = m_reply.data())
        reply->abort();
}

void CachedAsyncImageLoader::classBegin()
{
    m_completed = false;
}

void CachedAsyncImageLoader::componentComplete()
{
    // QML assigns the initial properties before this call. Their setters find m_completed false in
    // restart(), so one load starts with all the values instead of one for each property.
    m_completed = true;
    restart();
}

void CachedAsyncImageLoader::setUrlCache(ImageCache *cache)
{
    if (m_cache == cache)
        return;
    m_cache = cache;
    Q_EMIT urlCacheChanged();
    restart();
}

void CachedAsyncImageLoader::setUrl(const QUrl &url)
{
    if (m_request.url() == url)
        return;
    setUrlRequest(QNetworkRequest(url));
}

void CachedAsyncImageLoader::setUrlRequest(const QNetworkRequest &request)
{
    // Unlike setUrl(), this does not compare with the current request: the headers may differ, and
    // passing the same request again forces a reload.
    m_request = request;
    Q_EMIT urlChanged();
    restart();
}

void CachedAsyncImageLoader::setImageScale(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    Q_EMIT imageScaleChanged();
    restart();
}

void CachedAsyncImageLoader::abortLoad()
{
    // The abandoned load sees a newer generation when its reply finishes, and leaves everything alone.
    ++m_generation;
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared before abort(), which can run handlers at once, so they find no current reply.
        m_reply.clear();
        reply->abort();
    }
    setLoading(false);
}

void CachedAsyncImageLoader::restart()
{
    if (!m_completed)
        return;
    abortLoad();
    if (m_request.url().isEmpty()) {
        setPhase(Phase::Empty, {}, {}, false);
        return;
    }
    // The cached picture goes up before the network is asked, so phase can be Success while
    // loading is still true.
    showCached();
    if (m_cache && m_cache->network()) {
        // Must come before load(), which runs inside this call up to its first wait. A fresh
        // stored answer finishes there and sets loading back to false; the reverse order would
        // leave it true.
        setLoading(true);
        load(this, m_generation, m_cache, m_request, m_scale);
    } else if (m_phase == Phase::Empty)
        setPhase(Phase::Failure, {}, notLoadedText(), false);
}

void CachedAsyncImageLoader::showCached()
{
    // Freshness plays no part here: even an expired picture is shown while load() checks with the
    // server.
    if (std::optional<QImage> held = m_cache ? m_cache->memoryImage(m_request.url(), m_scale) : std::nullopt) {
        setPhase(Phase::Success, std::move(*held), {}, true);
        return;
    }
    const std::optional<CachedImageResponse> stored = m_cache ? m_cache->cachedResponse(m_request.url()) : std::nullopt;
    if (!stored) {
        setPhase(Phase::Empty, {}, {}, false);
        return;
    }
    std::optional<QImage> image = keptImage(*m_cache, m_request.url(), stored->data, m_scale);
    if (image)
        setPhase(Phase::Success, std::move(*image), {}, true);
    else
        setPhase(Phase::Failure, {}, notAPictureText(), true);
}

// The arguments are taken by value because the coroutine outlives the call that starts it;
// references to the loader's members could dangle after the wait. The QPointers turn null if the
// loader or the cache is destroyed meanwhile.
QCoro::Task<void> CachedAsyncImageLoader::load(QPointer<CachedAsyncImageLoader> self, quint64 generation,
    QPointer<ImageCache> cache, QNetworkRequest request, double scale)
{
    const QUrl asked = request.url();
    // Remembered so that an emptying of the cache during the request can be noticed afterwards.
    const quint64 cacheGeneration = cache->generation();
    const std::optional<CachedImageResponse> stored = cache->cachedResponse(asked);
    const QDateTime now = clockNowUtc();
    Outcome outcome;

    if (stored && stored->expires.isValid() && stored->expires > now) {
        // Fresh in the cache: no need to ask the server.
        std::optional<QImage> image = keptImage(*cache, asked, stored->data, scale);
        outcome = image ? Outcome{Phase::Success, std::move(*image), {}, true}
                        : Outcome{Phase::Failure, {}, notAPictureText(), true};
    } else {
        cache->prepareRequest(request);
        // These validators let the server answer 304 without a body when the stored picture is
        // still current.
        if (stored && !stored->etag.isEmpty())
            request.setRawHeader("If-None-Match", stored->etag);
        if (stored && !stored->lastModified.isEmpty())
            request.setRawHeader("If-Modified-Since", stored->lastModified);
        request.setTransferTimeout(timeoutMilliseconds);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // The picture cache keeps pictures; the network manager's own cache, if any, stays out of it.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

        // Deleted later because the coroutine may resume from the reply's own finished() signal,
        // and deleting the reply there would destroy it while it is still emitting.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
            cache->network()->get(request), [](QNetworkReply *r) { r->deleteLater(); });
        auto hops = std::make_shared<QList<QUrl>>();
        QObject::connect(
            reply.get(), &QNetworkReply::redirected, reply.get(), [hops](const QUrl &to) { hops->append(to); });
        // Gives abortLoad() and the destructor the reply to cancel.
        if (self && self->m_generation == generation)
            self->m_reply = reply.get();
        co_await reply.get();

        // During the wait the loader or the cache may have been destroyed, or a newer load
        // started. In each case the result is dropped, and the loading flag is left to whoever
        // raised the generation.
        if (!self || self->m_generation != generation || !cache)
            co_return;
        self->m_reply.clear();
        // Emptied while the answer was out (a sign-out): the answer is shown, but the cache stays as the
        // emptying left it, so nothing asked for before it outlives it.
        const bool keep = cache->generation() == cacheGeneration;

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 304 carries no picture, so the stored data is used. Only the expiry is renewed; data
        // and validators stay as they were.
        if (status == 304 && stored) {
            if (keep) {
                CachedImageResponse renewed = *stored;
                renewed.expires = freshUntil(*reply, now);
                cache->store(asked, renewed);
            }
            // Without `keep` the data is decoded directly, since keptImage() would put the picture
            // back into the emptied cache's memory.
            std::optional<QImage> image
                = keep ? keptImage(*cache, asked, stored->data, scale) : decodeImage(stored->data, scale);
            outcome = image ? Outcome{Phase::Success, std::move(*image), {}, true}
                            : Outcome{Phase::Failure, {}, notAPictureText(), true};
        } else if (reply->error() != QNetworkReply::NoError || !http::isSuccess(status)) {
            // No status at all: the server never answered.
            outcome = Outcome{Phase::Failure, {}, notLoadedText(), false, status == 0};
        } else {
            CachedImageResponse received;
            received.data = reply->readAll();
            received.expires = freshUntil(*reply, now);
            received.etag = reply->rawHeader("ETag");
            received.lastModified = reply->rawHeader("Last-Modified");
            if (keep) {
                // An answer reached through redirects is kept under the address first asked for, and only there.
                for (const QUrl &hop : std::as_const(*hops))
                    cache->remove(hop);
                // With no-store the earlier answer is removed as well, or a later load would show
                // the outdated picture.
                if (mayStore(*reply))
                    cache->store(asked, received);
                else
                    cache->remove(asked);
            }
            // Not keptImage(): memory may still hold the previous picture of this address, and
            // that would be returned instead of the one just received.
            std::optional<QImage> image = decodeImage(received.data, scale);
            if (image && keep)
                cache->keepImage(asked, scale, *image);
            outcome = image ? Outcome{Phase::Success, std::move(*image), {}, false}
                            : Outcome{Phase::Failure, {}, notAPictureText(), false};
        }
    }

    // Checked here too, for the path that reached this point without waiting. The phase is set
    // before loading ends, so a loadingChanged handler sees the final result.
    if (self && self->m_generation == generation) {
        self->setPhase(outcome.phase, std::move(outcome.image), std::move(outcome.error), outcome.fromLocalCache,
            outcome.unreachable);
        self->setLoading(false);
    }
}

void CachedAsyncImageLoader::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void CachedAsyncImageLoader::setPhase(Phase phase, QImage image, QString error, bool fromLocalCache, bool unreachable)
{
    // Only Empty after Empty is silent. Success after Success still signals, because the picture
    // or its source may have changed, as when a server answer replaces the cached picture.
    if (phase == Phase::Empty && m_phase == Phase::Empty)
        return;
    m_phase = phase;
    m_image = std::move(image);
    m_error = std::move(error);
    m_fromLocalCache = fromLocalCache;
    m_unreachable = unreachable;
    // Emitted last, so handlers read a phase, picture and error that belong together.
    Q_EMIT phaseChanged();
}

} // namespace kv
