// The server's photo paths and the app's picture cache: only a path on the server's own host becomes an
// address, and only a request to that host carries the session's client pod (never the token).
#include "uicore/photos/photocache.h"
#include "uicore/photos/serverphotoaddress.h"

#include "app/shell/fixedauthorization.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/shareddatasource.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// serverPhotoUrl puts "/kv" between the base and the path and returns an optional. A refused path
// gives no value, so a caller cannot load it by mistake.
TEST(ServerPhotoAddress, OnlyAPathOnTheServersOwnHost)
{
    const QString base = u"https://kv.example"_s;
    EXPECT_EQ(serverPhotoUrl(base, u"/rest/media/a.png"_s), QUrl(u"https://kv.example/kv/rest/media/a.png"_s));
    EXPECT_FALSE(serverPhotoUrl(base, u"https://evil.example/a.png"_s));
    // A path that starts with two slashes names another host when resolved as a relative address,
    // so it is refused although gluing would keep it on this one.
    EXPECT_FALSE(serverPhotoUrl(base, u"//evil.example/a.png"_s));
    // Glued to "/kv", a path without its slash still names this server.
    EXPECT_EQ(serverPhotoUrl(base, u"@evil.example/a.png"_s)->host(), u"kv.example"_s);
    // The dots climb two levels: /kv/rest/../../admin comes down to /admin, which is outside /kv.
    EXPECT_FALSE(serverPhotoUrl(base, u"/rest/../../admin"_s));
    // Some URL readers treat backslashes as slashes, which would turn this into the double-slash
    // form above.
    EXPECT_FALSE(serverPhotoUrl(base, u"\\\\evil.example\\a.png"_s));
    EXPECT_FALSE(serverPhotoUrl(base, u"file:///etc/passwd"_s));
    EXPECT_FALSE(serverPhotoUrl(base, QString()));
    EXPECT_FALSE(serverPhotoUrl(QString(), u"/rest/media/a.png"_s)) << "no server, no address";
}

// Supplies the base address that requests are compared with and no headers of its own, so a pod
// seen on a request comes from the authorization.
class PhotoCacheServer final : public SharedDataSource {
public:
    [[nodiscard]] QUrl baseURL() const override { return QUrl(u"https://kv.example"_s); }
    [[nodiscard]] HttpHeaders basicHeaders() const override { return {}; }
};

class PhotoCacheTest : public testing::Test {
protected:
    // Runs after cache has been built, so the pod counts only if the cache reads it when a request
    // is prepared.
    PhotoCacheTest() { auth->pod = u"pod-7"_s; }

    QNetworkAccessManager manager;
    std::shared_ptr<test::FixedAuthorization> auth = std::make_shared<test::FixedAuthorization>();
    // Members are initialized in the order they are declared, so manager and auth must stay above
    // cache, which uses both.
    PhotoCache cache{NetworkEnvironment(&manager, std::make_shared<PhotoCacheServer>()), QString(), auth};
};

TEST_F(PhotoCacheTest, TurnsPathsIntoAddressesOnTheServer)
{
    EXPECT_EQ(cache.photoUrl(u"/rest/staff/19.png"_s), QUrl(u"https://kv.example/kv/rest/staff/19.png"_s));
    // Unlike serverPhotoUrl, the cache answers with an empty QUrl, both for a missing path and for
    // a refused one.
    EXPECT_TRUE(cache.photoUrl(std::nullopt).isEmpty());
    EXPECT_TRUE(cache.photoUrl(u"https://evil.example/19.png"_s).isEmpty());
}

struct PhotoPodCase {
    const char *name;
    const char16_t *url;
    bool carriesPod;
};

// Takes the cache from the fixture and adds the table's parameter through WithParamInterface, as
// TestWithParam would bring in a second testing::Test base.
class PhotoCachePod : public PhotoCacheTest, public testing::WithParamInterface<PhotoPodCase> {};

TEST_P(PhotoCachePod, GoesOnlyToTheServersOwnHost)
{
    QNetworkRequest request{QUrl(QString::fromUtf16(GetParam().url))};
    cache.prepareRequest(request);
    // rawHeader returns an empty array for a header that was not set, which is what the rows
    // without a pod expect.
    EXPECT_EQ(request.rawHeader("Client-Pod"), GetParam().carriesPod ? QByteArray("pod-7") : QByteArray());
    EXPECT_FALSE(request.hasRawHeader("Authorization"));
}

// Scheme, host and port must all match: the same host on port 8443 or over plain http gets no pod.
INSTANTIATE_TEST_SUITE_P(Addresses, PhotoCachePod,
    testing::Values(PhotoPodCase{"own_host", u"https://kv.example/kv/rest/staff/19.png", true},
        PhotoPodCase{"other_host", u"https://cdn.example/kv/rest/staff/19.png", false},
        PhotoPodCase{"other_port", u"https://kv.example:8443/kv/rest/staff/19.png", false},
        PhotoPodCase{"plain_http", u"http://kv.example/kv/rest/staff/19.png", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PhotoCacheTest, NoPodNoHeader)
{
    // Clears the pod after the cache was built, as a session without one would. Checking
    // hasRawHeader also rules out a header sent with an empty value.
    auth->pod.reset();
    QNetworkRequest request{QUrl(u"https://kv.example/kv/rest/staff/19.png"_s)};
    cache.prepareRequest(request);
    EXPECT_FALSE(request.hasRawHeader("Client-Pod"));
}

} // namespace
} // namespace kv
