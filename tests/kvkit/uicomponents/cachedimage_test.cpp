// The cached remote picture over real HTTP against the loopback server: WebP and PNG decoded, the picture
// kept under a digest name and shown at once by the next loader, fresh answers not fetched again, stale
// ones revalidated, redirects kept under the address asked for, a decoded picture held in memory, the
// cache's own request headers sent, non-pictures and errors failing (from the network and from the cache,
// a dropped connection told apart as unreachable), an abandoned load changing nothing, and an answer that
// lands after the cache was emptied kept nowhere. One rendered check shows the placeholder on failure.
#include "uicomponents/images/cachedasyncimageloader.h"
#include "uicomponents/images/imagecache.h"
#include "uicomponents/images/imagedecoder.h"

#include "kvkit/uicomponents/quickscene.h"
#include "mobilecore/network/networkenvironment.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kv {
namespace {

using Phase = CachedAsyncImageLoader::Phase;
namespace ts = testserver;

// Runs the image loader, its cache and the decoder against a local HTTP server and a temporary
// folder. A loader given a cache and an address first looks for a kept picture, then asks the
// server if there is none or it is stale; tests follow this through the loader's phase, the
// server's request log and the files in the folder. The fixture gives each test its own server,
// network manager and cache, so no test sees another's pictures. Loads finish only while the event
// loop runs, so tests wait with qWaitFor, and checks made before any wait prove that a result was
// there at once. The later tests need no server: they feed the decoder and Qt's own readers
// pictures around the pixel limit.
class CachedImage : public testing::Test {
protected:
    void SetUp() override
    {
        ts::registerDefaultRoutes(server);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(server.listen());
    }

    // The path may carry a query, as in "avatar.png?fresh=0"; it is appended as it stands.
    QUrl media(const QString &path) const { return server.url(u"/kv/rest/media/"_s + path); }

    // A loader for the address, made as QML makes it; waits for its load to end.
    std::unique_ptr<CachedAsyncImageLoader> loaded(const QUrl &url, double scale = 1)
    {
        auto loader = std::make_unique<CachedAsyncImageLoader>();
        // QML calls classBegin before it sets properties and componentComplete after the last one.
        // The cache and the scale are set before the address, so they are in place when the load
        // begins.
        loader->classBegin();
        loader->setUrlCache(&cache);
        loader->setImageScale(scale);
        loader->setUrl(url);
        loader->componentComplete();
        waitForLoad(*loader);
        return loader;
    }

    static void waitForLoad(CachedAsyncImageLoader &loader)
    {
        // Runs the event loop, without which no answer would be delivered. A timeout is recorded
        // as a failure but does not stop the caller, so callers still check the phase themselves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 10000));
    }

    // Compares the path without its query: "avatar.png?fresh=0" is counted under "avatar.png".
    qsizetype requestsFor(const QString &path) const
    {
        qsizetype count = 0;
        const QList<ts::Request> requests = server.requests();
        for (const ts::Request &request : requests)
            count += request.path == u"/kv/rest/media/"_s + path ? 1 : 0;
        return count;
    }

    // The order of these members matters. The cache is built last because it takes the network
    // manager and the folder, and it is destroyed first, while the manager it points to still
    // exists.
    ts::TestServer server;
    QNetworkAccessManager network;
    const QString folder = test::makeTempDir(u"images"_s);
    ImageCache cache{NetworkEnvironment(&network, nullptr), folder};
};

TEST_F(CachedImage, DecodesWebPAndPngAndKeepsThemUnderDigests)
{
    const auto webp = loaded(media(u"avatar.webp"_s), 2);
    ASSERT_EQ(webp->phase(), Phase::Success) << webp->errorString().toStdString();
    // The scale does not resample the picture: it keeps its 96 x 96 pixels and only gets a pixel
    // ratio of 2, so it is drawn 48 x 48 points large.
    EXPECT_EQ(webp->image().size(), QSize(96, 96));
    EXPECT_EQ(webp->image().devicePixelRatio(), 2);
    EXPECT_FALSE(webp->fromLocalCache()) << "fetched: shown with its fade";

    // Both files hold the same picture, losslessly.
    const auto png = loaded(media(u"avatar.png"_s));
    ASSERT_EQ(png->phase(), Phase::Success);
    // pixel() takes raw pixel positions, so the different scales of the two pictures do not matter
    // here.
    for (const QPoint at : {QPoint(0, 0), QPoint(48, 36), QPoint(90, 90)})
        EXPECT_EQ(png->image().pixel(at), webp->image().pixel(at)) << at.x() << "," << at.y();

    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Without this, an empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(files.isEmpty());
    // The name is 64 lower-case hex digits, 32 bytes, and the suffix is one of two, so a temporary
    // file left behind would fail the match as well.
    static const QRegularExpression digest(u"^[0-9a-f]{64}\\.(body|meta)$"_s);
    for (const QString &file : files) {
        EXPECT_TRUE(digest.match(file).hasMatch()) << file.toStdString();
        EXPECT_FALSE(file.contains(u"avatar"_s));
    }
}

TEST_F(CachedImage, ASeenPictureShowsAtOnceAndAFreshOneIsNotFetchedAgain)
{
    const auto first = loaded(media(u"avatar.webp"_s));
    ASSERT_EQ(first->phase(), Phase::Success);
    ASSERT_EQ(requestsFor(u"avatar.webp"_s), 1);

    // Built by hand rather than with loaded(), whose wait runs the event loop and would hide
    // whether the picture was there at once.
    CachedAsyncImageLoader second;
    second.classBegin();
    second.setUrlCache(&cache);
    second.setUrl(media(u"avatar.webp"_s));
    second.componentComplete();
    EXPECT_EQ(second.phase(), Phase::Success) << "from the cache before any event is handled";
    EXPECT_TRUE(second.fromLocalCache());
    // Gives a request sent by mistake time to reach the server; counted straight away, it could be
    // missed.
    QTest::qWait(100);
    EXPECT_EQ(requestsFor(u"avatar.webp"_s), 1) << "max-age: no second request";
}

TEST_F(CachedImage, AStaleAnswerIsRevalidatedWithItsValidator)
{
    const auto first = loaded(media(u"avatar.png?fresh=0"_s));
    ASSERT_EQ(first->phase(), Phase::Success);
    // The same address as before, query included, so this load meets the entry the first one left.
    // That entry is already stale, which makes the loader ask again.
    const auto again = loaded(media(u"avatar.png?fresh=0"_s));
    ASSERT_EQ(again->phase(), Phase::Success);
    ASSERT_EQ(requestsFor(u"avatar.png"_s), 2);
    // The last request is the second one, so the header shows that the loader asked conditionally
    // instead of fetching the picture anew.
    EXPECT_FALSE(server.lastRequest()->header("If-None-Match").isEmpty());
    EXPECT_TRUE(again->fromLocalCache()) << "a 304 reuses the kept picture";
}

TEST_F(CachedImage, ARedirectedPictureIsKeptUnderTheAddressAskedFor)
{
    const QUrl moved = media(u"moved/avatar.webp"_s);
    const auto first = loaded(moved);
    ASSERT_EQ(first->phase(), Phase::Success);
    // The entry belongs to the address the screen knows. Kept only under the redirect's target, it
    // would never be found by the next loader, which asks for the first address again.
    EXPECT_TRUE(cache.cachedResponse(moved));
    EXPECT_FALSE(cache.cachedResponse(media(u"avatar.webp"_s))) << "only under the first address";

    CachedAsyncImageLoader second;
    second.classBegin();
    second.setUrlCache(&cache);
    second.setUrl(moved);
    second.componentComplete();
    // No wait comes before this check, so the picture can only have come from the cache and not
    // from following the redirect again.
    EXPECT_EQ(second.phase(), Phase::Success);
}

TEST_F(CachedImage, ADecodedPictureIsHeldInMemoryUntilItsAddressIsForgotten)
{
    const QUrl url = media(u"avatar.webp"_s);
    const auto first = loaded(url);
    ASSERT_EQ(first->phase(), Phase::Success);
    // With the disk's copy gone, memory still shows it in the first frame.
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        QFile::remove(QDir(folder).filePath(file));
    CachedAsyncImageLoader second;
    second.classBegin();
    second.setUrlCache(&cache);
    second.setUrl(url);
    second.componentComplete();
    // Read before any event is handled and with the files deleted, so neither the disk nor the
    // network can have supplied the picture.
    EXPECT_EQ(second.phase(), Phase::Success);
    // Decoded pictures are looked up by address and scale together, while remove() takes the
    // address alone.
    EXPECT_TRUE(cache.memoryImage(url, 1));
    EXPECT_FALSE(cache.memoryImage(url, 2)) << "another scale is another picture";
    cache.remove(url);
    EXPECT_FALSE(cache.memoryImage(url, 1));
}

// A cache that names itself on every request it sends.
class NamingImageCache final : public ImageCache {
public:
    using ImageCache::ImageCache;
    // The hook through which a cache adds to outgoing requests. It is const, so it can change the
    // request but not the cache.
    void prepareRequest(QNetworkRequest &request) const override { request.setRawHeader("X-Picture-Client", "kit"); }
};

TEST_F(CachedImage, TheCachesOwnHeadersGoWithTheRequest)
{
    // Uses a folder of its own, apart from the fixture's cache. Declared before the loader, it
    // also outlives the loader that uses it.
    NamingImageCache naming(NetworkEnvironment(&network, nullptr), test::makeTempDir(u"named-images"_s));
    auto loader = std::make_unique<CachedAsyncImageLoader>();
    // Without classBegin and componentComplete the loader does not wait for QML to finish: setting
    // the address starts the load, so the cache has to be set first.
    loader->setUrlCache(&naming);
    loader->setUrl(media(u"avatar.png"_s));
    waitForLoad(*loader);
    ASSERT_EQ(loader->phase(), Phase::Success);
    EXPECT_EQ(server.lastRequest()->header("X-Picture-Client"), "kit");
}

TEST_F(CachedImage, ADroppedConnectionIsUnreachableAndAnErrorAnswerIsNot)
{
    server.addAsyncRoute(ts::Method::Get, u"/kv/rest/media/dropped/{name}"_s, [](const ts::Request &, ts::Responder r) {
        // The responder's context is the connection's socket. Aborting it closes the connection
        // with no answer sent, which the client sees as a network error and not as an HTTP status.
        if (auto *socket = qobject_cast<QTcpSocket *>(r.context()))
            socket->abort();
    });
    const auto dropped = loaded(media(u"dropped/avatar.png"_s));
    EXPECT_EQ(dropped->phase(), Phase::Failure);
    // Both loads end in Failure; only this flag tells a server that could not be reached from one
    // that answered with an error.
    EXPECT_TRUE(dropped->isUnreachable());
    const auto missing = loaded(media(u"missing.png"_s));
    EXPECT_EQ(missing->phase(), Phase::Failure);
    EXPECT_FALSE(missing->isUnreachable()) << "the server answered";
}

struct FailureCase {
    const char *name;
    const char16_t *path;
};

// Takes the parameter through WithParamInterface because CachedImage already derives from
// testing::Test. That lets plain and parameterised tests share one fixture.
class CachedImageFailure : public CachedImage, public testing::WithParamInterface<FailureCase> {};

TEST_P(CachedImageFailure, EndsInTheFailurePhase)
{
    const auto loader = loaded(media(QString::fromUtf16(GetParam().path)));
    EXPECT_EQ(loader->phase(), Phase::Failure);
    EXPECT_FALSE(loader->errorString().isEmpty());
    // The test server listens on the loopback address, so a network error text passed on unchanged
    // would show it here.
    EXPECT_FALSE(loader->errorString().contains(u"127.0.0.1"_s)) << "no address in what the user may see";
}

INSTANTIATE_TEST_SUITE_P(All, CachedImageFailure,
    testing::Values(FailureCase{"not_a_picture", u"broken.webp"}, FailureCase{"not_found", u"missing.png"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CachedImage, ACachedNonPictureFailsAtCreation)
{
    const QUrl url = media(u"avatar.png"_s);
    // The entry's expiry lies an hour ahead, so it counts as fresh and nothing prompts the loader
    // to ask the server for a better copy. The bytes themselves are no picture.
    ASSERT_TRUE(cache.store(url, {"garbage", kv::test::testNow().addSecs(3600), {}, {}}));
    CachedAsyncImageLoader loader;
    loader.classBegin();
    loader.setUrlCache(&cache);
    loader.setUrl(url);
    loader.componentComplete();
    // Checked without waiting: the failure has to be known as soon as the loader is complete.
    EXPECT_EQ(loader.phase(), Phase::Failure);
}

TEST_F(CachedImage, WithoutAnAddressThereIsNothingToLoad)
{
    const auto loader = std::make_unique<CachedAsyncImageLoader>();
    loader->setUrlCache(&cache);
    loader->setUrl(QUrl());
    EXPECT_EQ(loader->phase(), Phase::Empty);
    // Counts requests of every kind, so even one to a wrong path would show.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(CachedImage, ANewAddressAbandonsTheOldLoad)
{
    // The first picture is slow to come; the loader moves on before it does.
    server.addAsyncRoute(ts::Method::Get, u"/kv/rest/media/slow/{name}"_s,
        ts::delayed(400ms, [](const ts::Request &) { return ts::Response::fixture(u"media/broken.webp"_s); }));
    CachedAsyncImageLoader loader;
    loader.setUrlCache(&cache);
    QSignalSpy phases(&loader, &CachedAsyncImageLoader::phaseChanged);
    loader.setUrl(media(u"slow/late.webp"_s));
    // The old request must have reached the server before the address changes. Otherwise the
    // loader might drop it unsent, and no late answer would exist to be ignored.
    ASSERT_TRUE(server.waitForRequests(1));
    loader.setUrl(media(u"avatar.webp"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.phase() == Phase::Success; }, 10000));
    // Longer than the 400 ms the slow route holds its answer, so a late answer has time to arrive.
    // It is the broken picture, which would turn the phase to Failure if it were taken.
    QTest::qWait(600);
    EXPECT_EQ(loader.phase(), Phase::Success) << "the abandoned answer changed nothing";
    // The one change is to Success. The abandoned load must not have reported a phase of its own.
    EXPECT_EQ(phases.count(), 1);
}

// Decides which answer the server gives after the emptying: a full picture, or a 304 with no body.
struct EmptiedCase {
    const char *name;
    bool revalidated; ///< a stale copy was kept before: the server is asked whether it still holds
};

class CachedImageEmptied : public CachedImage, public testing::WithParamInterface<EmptiedCase> {};

// The cache is emptied (a sign-out) while a picture's answer is held back: when the answer lands, the
// loader that asked shows it, but neither disk nor memory keeps it; a load begun after the emptying keeps
// its answer again.
TEST_P(CachedImageEmptied, AnAnswerOnItsWayWhenTheCacheIsEmptiedIsKeptNowhere)
{
    // Filled by the route when a request arrives, so has_value() means that a loader is waiting
    // and the test decides when it is answered.
    std::optional<ts::Responder> held;
    server.addAsyncRoute(ts::Method::Get, u"/kv/rest/media/held/{name}"_s,
        [&held](const ts::Request &, ts::Responder responder) { held.emplace(std::move(responder)); });
    const QUrl url = media(u"held/avatar.png"_s);
    const QByteArray png = test::readSourceFile(u"testserver/fixtures/media/avatar.png"_s);
    // An entry with no expiry counts as stale and its ETag gives the loader something to ask with,
    // so the load below goes to the server although a copy is kept.
    if (GetParam().revalidated)
        ASSERT_TRUE(cache.store(url, {png, {}, "\"v1\"", {}}));
    const auto answerHeld = [&](bool notModified) {
        ts::Response answer = notModified ? ts::Response(304) : ts::Response(200, png, "image/png");
        // Both answers may be kept for an hour, so if they are not kept, that is due to the
        // emptying and not to their headers.
        answer.setHeader("ETag", "\"v1\"").setHeader("Cache-Control", "max-age=3600");
        held->send(answer);
        // Cleared so that the next wait for a held request waits for a new one instead of finding
        // this one.
        held.reset();
    };

    CachedAsyncImageLoader loader;
    loader.setUrlCache(&cache);
    loader.setUrl(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.has_value(); }, 10000));
    // Has to come after the request has arrived and before its answer is sent; at any other moment
    // the answer would be treated like an ordinary one.
    cache.removeAll();
    answerHeld(GetParam().revalidated);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 10000));
    // In the revalidated case the 304 brings no bytes, so the loader must have held on to the old
    // copy itself: the cache no longer has it.
    EXPECT_EQ(loader.phase(), Phase::Success) << loader.errorString().toStdString();
    EXPECT_FALSE(cache.memoryImage(url, 1));
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::Files)) << "nothing written back after the emptying";

    CachedAsyncImageLoader next;
    next.setUrlCache(&cache);
    next.setUrl(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.has_value(); }, 10000));
    // A full answer in both cases: with the cache empty there is no copy left that a 304 could
    // confirm.
    answerHeld(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.isLoading(); }, 10000));
    EXPECT_TRUE(cache.cachedResponse(url)) << "a later load keeps its answer";
    EXPECT_TRUE(cache.memoryImage(url, 1));
}

INSTANTIATE_TEST_SUITE_P(All, CachedImageEmptied,
    testing::Values(EmptiedCase{"fetched", false}, EmptiedCase{"revalidated", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CachedImage, ThePlaceholderShowsWhenThePictureFails)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    // Context properties have to be set before the window is loaded, since the QML reads them as
    // it is created. The cache belongs to the fixture and so outlives the engine.
    engine.rootContext()->setContextProperty(u"testCache"_s, &cache);
    engine.rootContext()->setContextProperty(u"testUrl"_s, media(u"broken.webp"_s));
    auto window = test::loadWindow(engine, "Kelvaro.UIComponents", {200, 200}, R"(
        CachedAsyncImage {
            objectName: "photo"; width: 64; height: 64; urlCache: testCache; url: testUrl
            placeholder: Rectangle { objectName: "photoPlaceholder"; color: "#DDE3E7" }
        })");
    ASSERT_TRUE(window);
    QQuickItem *photo = test::findItem(window.get(), u"photo"_s);
    // QML hands the phase over as a number, hence the comparison with the enum's value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return photo->property("phase").toInt() == int(Phase::Failure); }, 10000));
    QQuickItem *placeholder = test::findItem(window.get(), u"photoPlaceholder"_s);
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    // The canvas item exists even without a picture, so the check is that it is hidden, not that
    // it is absent.
    EXPECT_FALSE(test::findItem(window.get(), u"cachedAsyncImageCanvas"_s)->isVisible());
    // Closed here, while the engine and the cache that its items use still exist.
    test::closeWindow(window);
}

// A picture fetched over the network shows at once unless the screen asks for a fade; one that asks fades it in.
TEST_F(CachedImage, OnlyAPictureGivenAFadeFadesIn)
{
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.rootContext()->setContextProperty(u"testCache"_s, &cache);
    // The two queries make two addresses of one picture. With a shared address, the second item
    // could find the first one's copy in the cache, and then it would not count as fetched.
    engine.rootContext()->setContextProperty(u"plainUrl"_s, media(u"avatar.png?plain=1"_s));
    engine.rootContext()->setContextProperty(u"fadedUrl"_s, media(u"avatar.png?faded=1"_s));
    auto window = test::loadWindow(engine, "Kelvaro.UIComponents", {200, 200}, R"(
        Row {
            CachedAsyncImage { objectName: "plain"; width: 64; height: 64; urlCache: testCache; url: plainUrl }
            CachedAsyncImage { objectName: "faded"; width: 64; height: 64; urlCache: testCache; url: fadedUrl
                               transitionDuration: 2000 }
        })");
    ASSERT_TRUE(window);
    for (const char *name : {"plain", "faded"}) {
        QQuickItem *photo = test::findItem(window.get(), QString::fromLatin1(name));
        ASSERT_TRUE(photo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return photo->property("phase").toInt() == int(Phase::Success); }, 10000));
        // Searched for inside each photo, because both contain an item of this name.
        QQuickItem *canvas = test::findItem(photo, u"cachedAsyncImageCanvas"_s);
        ASSERT_TRUE(canvas);
        // The fade lasts two seconds, so a look taken right after Success finds it still under
        // way.
        if (QByteArray(name) == "plain")
            EXPECT_EQ(canvas->opacity(), 1.0) << "no fade asked for";
        else
            EXPECT_LT(canvas->opacity(), 1.0) << "fading in";
    }
    test::closeWindow(window);
}

TEST(ImageDecoder, RefusesWhatIsNoPicture)
{
    EXPECT_FALSE(decodeImage("RIFF\x10\0\0\0WEBPVP8 garbage", 1));
    EXPECT_FALSE(decodeImage({}, 1));
    // Shows that the decoder does accept a real picture, so the refusals above mean something.
    EXPECT_TRUE(decodeImage(test::readSourceFile(u"testserver/fixtures/media/avatar.webp"_s), 1));
}

// A one-bit PNG of `size`: a few kilobytes, however many pixels it describes.
QByteArray imageDecoderBilevelPng(QSize size)
{
    // One bit per pixel and one value throughout: 4096 x 4096 pixels take 2 MiB in memory and
    // compress to very little.
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Both decoders hold the same limit: a few bytes from the server never become hundreds of megabytes.
TEST(ImageDecoder, EveryDecoderRefusesAPictureAboveThePixelLimit)
{
    struct Case {
        const char *name;
        QByteArray data;
        // A default QSize is invalid, which here means that the decoder must refuse the data.
        QSize decoded;
    };
    // The limit is 4096 * 4096 = 16,777,216 pixels and is itself allowed. One more row, 4096 *
    // 4097 = 16,781,312, is already refused.
    const Case cases[] = {
        {"WebP at the limit", test::readSourceFile(u"testserver/fixtures/media/limit.webp"_s), {4096, 4096}},
        {"WebP a column over", test::readSourceFile(u"testserver/fixtures/media/overlimit.webp"_s), {}},
        {"WebP of 8000 x 8000 in 38 bytes", test::readSourceFile(u"testserver/fixtures/media/oversized.webp"_s), {}},
        {"PNG at the limit", imageDecoderBilevelPng({4096, 4096}), {4096, 4096}},
        {"PNG a row over", imageDecoderBilevelPng({4096, 4097}), {}},
        {"PNG of 8000 x 8000", imageDecoderBilevelPng({8000, 8000}), {}},
    };
    for (const Case &c : cases) {
        // Guards the point of the test: the input has to be small, so that only the size it
        // describes can be the reason for a refusal.
        ASSERT_LT(c.data.size(), 1024 * 1024) << c.name;
        // A scale of 2 changes neither the limit nor the size in pixels.
        const auto image = decodeImage(c.data, 2);
        if (c.decoded.isValid()) {
            ASSERT_TRUE(image) << c.name;
            EXPECT_EQ(image->size(), c.decoded) << c.name;
        } else {
            EXPECT_FALSE(image) << c.name;
        }
    }
}

// Qt's own readers (the pictures Qt Quick loads, files read with QImageReader) hold the same limit once the
// app has set it; a photo the user picked above it is read at a fraction of its size rather than refused.
TEST(ImageDecoder, QtsOwnReadersHoldTheSameLimitAndAPickedPhotoIsReadSmaller)
{
    // Qt keeps this limit for the whole process, so it is noted here and put back at the end for
    // the tests that run later.
    const int earlier = QImageReader::allocationLimit();
    holdQtReadersToPictureLimit();
    const auto readWithQt = [](const QByteArray &data) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return reader.read();
    };
    // Qt counts at least 32 bits for a pixel, even in a one-bit picture: 4096 * 4096 * 4 bytes is
    // exactly 64 MiB, while 5000 x 5000 comes to about 95 MiB.
    EXPECT_EQ(readWithQt(imageDecoderBilevelPng({4096, 4096})).size(), QSize(4096, 4096)) << "at the limit";
    // Qt's own default lets this one through.
    EXPECT_TRUE(readWithQt(imageDecoderBilevelPng({5000, 5000})).isNull());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct PickedCase {
        QSize stored;
        QSize read;
    };
    // The sizes are halved until they fit. 3000 x 2000 is 6 million pixels and stays; 6000 x 4000
    // is 24 million and fits after one halving. 9000 x 8000 is still 18 million at half size, so
    // it is read at a quarter, although a third would have fitted.
    for (const PickedCase c : {PickedCase{{3000, 2000}, {3000, 2000}}, PickedCase{{6000, 4000}, {3000, 2000}},
             PickedCase{{9000, 8000}, {2250, 2000}}}) {
        const QString path = folder.filePath(u"picked.jpg"_s);
        // Qt's limit applies to reading, not to a QImage built directly, so the large photos can
        // be made here. The largest takes 288 million bytes.
        QImage photo(c.stored, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(path, "JPEG", 50));
        QImageReader reader(path);
        // Has to come before read(), which then decodes straight to the smaller size.
        fitReaderToPictureLimit(reader);
        EXPECT_EQ(reader.read().size(), c.read) << c.stored.width() << " x " << c.stored.height();
    }
    QImageReader::setAllocationLimit(earlier);
}

} // namespace
} // namespace kv
