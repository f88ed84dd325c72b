// The object graph owns the objects the older code reaches by process-wide names: it sets each name
// once to its own object, builds every request over its one network manager, and lets go when it goes.
#include "main/appgraph.h"

#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/notificationcenter.h"
#include "reachability/reachabilitybridge.h"
#include "services/kvauthservice.h"
#include "services/kvwebclienthost.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/serverlogout.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

TEST(AppGraph, SetsTheSharedNamesToItsOwnObjectsAndLetsGoOfThem)
{
    qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-group"_s).toUtf8());
    AppOptions options;
    options.serverAddress = u"http://127.0.0.1:9"_s;
    options.inMemoryKeychain = true;
    {
        AppGraph graph(options);
        const NetworkEnvironment &network = graph.network();
        ASSERT_TRUE(network.manager);
        EXPECT_EQ(KeychainGateway::sharedInstance(), graph.keychain());
        EXPECT_EQ(SharedData::instance(), network.sharedData);
        EXPECT_EQ(SharedData::instance()->baseURLString(), u"http://127.0.0.1:9"_s);
        EXPECT_EQ(&ReachabilityBridge::shared(), network.reachability);
        EXPECT_NO_THROW((void)NotificationCenter::defaultCenter());
        EXPECT_EQ(graph.session(), nullptr) << "the session is made after launch, not on first use";
    }
    EXPECT_THROW((void)KeychainGateway::sharedInstance(), std::logic_error);
    EXPECT_THROW((void)SharedData::instance(), std::logic_error);
    EXPECT_THROW((void)ReachabilityBridge::shared(), std::logic_error);
    EXPECT_THROW((void)NotificationCenter::defaultCenter(), std::logic_error);
}

// The app launched against the loopback server, signed in as ann.ng.
class SignedInGraph : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-signed-in"_s).toUtf8());
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerLogBookRoutes(server);
        testserver::registerDataCacheRoutes(server);
        ASSERT_TRUE(server.listen());
        base = server.baseUrl().toString();
        if (base.endsWith(u'/'))
            base.chop(1);

        AppOptions options;
        options.serverAddress = base;
        options.inMemoryKeychain = true;
        graph = std::make_unique<AppGraph>(options);
        bool launched = false;
        graph->start(engine, [&](bool) { launched = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return launched; }, 10000));
        // A window taken down before its first frame leaves the scene graph's textures behind.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        std::optional<bool> signedIn;
        graph->session()->authorize(u"ann.ng"_s, u"Harbour-42"_s, std::nullopt,
            [&](bool success, std::exception_ptr, std::optional<QString>, auto) { signedIn = success; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn.has_value(); }, 10000));
        ASSERT_TRUE(*signedIn);
        token = graph->session()->authenticated()->jwt().value_or(QString()).toUtf8();
    }

    void TearDown() override
    {
        // The window goes before the objects its bindings read.
        const QList<QObject *> roots = engine.rootObjects();
        for (QObject *root : roots)
            delete root;
        engine.clearComponentCache();
        graph.reset();
    }

    /** The last request to `path`. */
    [[nodiscard]] std::optional<testserver::Request> lastTo(const QString &path) const
    {
        std::optional<testserver::Request> found;
        for (const auto &request : server.requests())
            if (request.path == path)
                found = request;
        return found;
    }

    testserver::TestServer server;
    QString base;
    QQmlApplicationEngine engine;
    std::unique_ptr<AppGraph> graph;
    QByteArray token;
};

// The older features' two roads are wired by the graph: they leave through its one manager (so its
// cookie jar, and the wipe of it), with the session it signed in and its server address.
TEST_F(SignedInGraph, TheOlderRoadsGoThroughTheGraphsManagerAndSession)
{
    ASSERT_TRUE(graph->webClients());
    EXPECT_EQ(graph->olderRoads().network, graph->network().manager);
    QNetworkCookie cookie("idp-session", "s3cr3t");
    cookie.setPath(u"/"_s);
    graph->network().manager->cookieJar()->setCookiesFromUrl({cookie}, QUrl(base));

    const QString preferences = u"/kv/rest/auth/pushPreferences/"_s;
    const RawAnswer answer = QCoro::waitFor(KVAuthService(graph->olderRoads()).pushPreferences());
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->statusCode, 200);
    ASSERT_TRUE(lastTo(preferences));
    EXPECT_EQ(lastTo(preferences)->header("Authorization"), token);
    EXPECT_EQ(lastTo(preferences)->header("Cookie"), "idp-session=s3cr3t");

    // The facade's web clock asks the session-manager road of the same graph.
    const auto webClock = KVAuthorization::sharedInstance()->services()->webClockTokens;
    ASSERT_TRUE(webClock);
    const std::pair<QString, QString> tokens = QCoro::waitFor(webClock());
    EXPECT_FALSE(tokens.first.isEmpty());
    EXPECT_FALSE(tokens.second.isEmpty());
    const auto clock = lastTo(u"/kv/rest/new/webclock/sso"_s);
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->header("Authorization"), token);
    EXPECT_EQ(clock->header("Cookie"), "idp-session=s3cr3t");

    deleteAllCookies(graph->network());
    (void)QCoro::waitFor(KVAuthService(graph->olderRoads()).pushPreferences());
    ASSERT_TRUE(lastTo(preferences));
    EXPECT_FALSE(lastTo(preferences)->hasHeader("Cookie")) << "the graph's wipe empties the older roads' jar";
}

// The older screens' data cache and data manager are the graph's: set once as the shared names, loading
// through the graph's older roads, and emptied by a logout.
TEST_F(SignedInGraph, TheDataCacheIsTheGraphsAndALogoutLeavesNoAreaBehind)
{
    KVDataCache *cache = graph->dataCache();
    ASSERT_TRUE(cache);
    ASSERT_TRUE(graph->dataManager());
    EXPECT_EQ(&KVDataCache::sharedInstance(), cache);
    EXPECT_EQ(&KVDataManager::sharedInstance(), graph->dataManager());

    ASSERT_EQ(QCoro::waitFor(cache->contactsLoadData()).response, KVDataCacheLoadResponse::loaded);
    ASSERT_EQ(QCoro::waitFor(cache->qtlToDosLoad()).response, KVDataCacheLoadResponse::loaded);
    ASSERT_EQ(QCoro::waitFor(cache->qtlDataCache().taskListFollowUps(KVDataCacheRefreshPolicy::always)), true);
    const auto contacts = lastTo(u"/kv/rest/contacts/getAllContactsBySchedule/"_s);
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->header("Authorization"), token);

    std::vector<QString> cleaned;
    NotificationCenter::defaultCenter().observe(u"KVAppDidCleanCachedData"_s, graph.get(), [&](const Notification &n) {
        cleaned.push_back(n.object ? QString::fromLatin1(n.object->metaObject()->className()) : QString());
    });
    QCoro::waitFor(graph->userManager().finishLogout());
    for (int bitIndex = 0; bitIndex < 64; ++bitIndex) {
        const std::uint64_t bit = std::uint64_t{1} << bitIndex;
        EXPECT_FALSE(cache->holdsResult(bit)) << bitIndex;
        EXPECT_FALSE(cache->lastRefresh(bit)) << bitIndex;
    }
    EXPECT_FALSE(cache->qtlDataCache().followUpsList());
    EXPECT_EQ(cleaned, std::vector<QString>{u"kv::KVDataCache"_s});
    EXPECT_EQ(&KVDataManager::sharedInstance(), graph->dataManager()) << "the shared manager survives the purge";
}

} // namespace
} // namespace kv
