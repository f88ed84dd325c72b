// The object graph owns the objects the older code reaches by process-wide names: it sets each name
// once to its own object, builds every request over its one network manager, and lets go when it goes.
#include "main/appgraph.h"

#include "authorization/authorization.h"
#include "authorization/authorizationenvironment.h"
#include "calendarsync/calendareventstore.h"
#include "calendarsync/shifteventstorage.h"
#include "calendarsync/shiftscalendareventbuilder.h"
#include "calendarsync/shiftscalendarsyncservice.h"
#include "shiftlocation/localnotifications.h"
#include "shiftlocation/shiftlocationmanager.h"
#include "thermometers/kvbletempfacade.h"
#include "thermometers/kvtempservice.h"
#include "watch/kvwatchservice.h"
#include "watch/watchsession.h"
#include "authorization/authservice.h"
#include "authorization/kvauthorization.h"
#include "datacache/kvdatacache.h"
#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "models/jsonvalue.h"
#include "models/storelogjournals.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistrangecontrols.h"
#include "models/tasklistrows.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/contactscachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/librarycachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/preferencescachelayer.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/shareddata.h"
#include "mobilecore/util/analyticslogger.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/jsonlinesperformancemonitor.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "reachability/reachabilitybridge.h"
#include "services/estimatedearingsservice.h"
#include "shell/offers/offersservice.h"
#include "services/kvapprovalsservice.h"
#include "services/kvauthservice.h"
#include "services/kvautorequestservice.h"
#include "services/kvavailabilityservice.h"
#include "services/kvdigitaltarnleyservice.h"
#include "services/kvmessagingservice.h"
#include "services/kvpreloadservice.h"
#include "services/kvpuncheditsservice.h"
#include "services/kvreportsservice.h"
#include "services/kvrequestservice.h"
#include "services/kvshiftratingservice.h"
#include "services/kvshiftservice.h"
#include "services/kvssoservice.h"
#include "services/kvstorelogsservice.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "services/kvtradeservices.h"
#include "services/kvuserprofileservice.h"
#include "services/kvvxqavailabilityservice.h"
#include "services/kvwebclienthost.h"
#include "services/shiftsservice.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/contacts/contactactionsservice.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/launch/appnotifications.h"
#include "shell/launch/shellservices.h"
#include "shell/pushes/pushnotifications.h"
#include "usernotifications/usernotification.h"
#include "shell/registry/registry.h"
#include "shell/selectstore/selectstoreviewmodel.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "shell/user/serverlogout.h"
#include "shell/utilities/smallutilities.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/photos/photocache.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"
#include "contacts/contactsservice.h"
#include "contacts/contactsstore.h"
#include "library/libraryservice.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "pay/mypaydays.h"
#include "pay/mypayservice.h"
#include "profile/userprofileservice.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsstore.h"
#include "app/support/launchedgraph.h"
#include "kvkit/uicomponents/quickscene.h"
#include "login/authenticationviewcontroller.h"
#include "support/testenv.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkInformation>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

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

// What the login screen does not show waits for its first frame: the launch's settings write (the
// rating prompt's count of opens) and the system's network-path monitor, which then takes over.
TEST(AppGraph, StartWorkTheLoginScreenDoesNotShowComesAfterItsFirstFrame)
{
    qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-first-frame"_s).toUtf8());
    const QString opens = UserDefaults::keyName(UserDefaults::Keys::appStoreRatingPromptNumberOfOpens);
    const auto storedOpens = [&opens] { return UserDefaults::standard().value(opens).toLongLong(); };
    const qlonglong before = storedOpens();
    AppOptions options;
    options.serverAddress = u"http://127.0.0.1:9"_s;
    options.inMemoryKeychain = true;
    test::LaunchedGraph app;
    app.graph = std::make_unique<AppGraph>(options);
    qlonglong atLoad = -1;
    bool swapped = false;
    app.graph->start(app.engine, [&](bool loaded) {
        atLoad = storedOpens();
        // Connected before any event is handled, so before the window can draw.
        if (auto *window = loaded ? qobject_cast<QQuickWindow *>(app.engine.rootObjects().value(0)) : nullptr)
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return atLoad >= 0; }, 10000));
    EXPECT_EQ(atLoad, before) << "written before the login screen was on screen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapped; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedOpens() == before + 1; }, 10000));
    if (!QNetworkInformation::availableBackends().isEmpty())
        EXPECT_TRUE(QTest::qWaitFor([] { return QNetworkInformation::instance() != nullptr; }, 10000));
}

// The login form lies under the opaque launch splash at the first frame, so it is made once the splash has
// been drawn: its faces, controls and their accessible parts are not laid out for that frame. It then fades in
// as before, every control found by its name.
TEST(AppGraph, TheLoginFormIsMadeOnceTheSplashHasBeenDrawn)
{
    qputenv("KELVARO_GROUP_DIR", test::makeTempDir(u"graph-login-form"_s).toUtf8());
    AppOptions options;
    options.serverAddress = u"http://127.0.0.1:9"_s;
    options.inMemoryKeychain = true;
    test::LaunchedGraph app;
    app.graph = std::make_unique<AppGraph>(options);
    QQuickWindow *window = nullptr;
    std::optional<bool> formAtFirstFrame;
    std::optional<bool> spinnerAtFirstFrame;
    app.graph->start(app.engine, [&](bool loaded) {
        window = loaded ? qobject_cast<QQuickWindow *>(app.engine.rootObjects().value(0)) : nullptr;
        if (!window)
            return;
        // Read as the first frame's scene is taken, before its swap makes the form.
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [&] {
                if (!formAtFirstFrame) {
                    formAtFirstFrame = test::findItem(window, u"loginBoxView"_s) != nullptr;
                    spinnerAtFirstFrame = test::findItem(window, u"loginBusyIndicator"_s) != nullptr;
                }
            },
            Qt::DirectConnection);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return formAtFirstFrame.has_value(); }, 10000));
    EXPECT_TRUE(test::findItem(window, u"splashView"_s));
    EXPECT_FALSE(*formAtFirstFrame) << "the form was made under the splash before the first frame";
    EXPECT_FALSE(*spinnerAtFirstFrame) << "the busy layer's spinner was made before the first frame";

    AuthenticationViewController *login = app.graph->login();
    ASSERT_TRUE(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 10000));
    for (const QString &name : {u"appImageView"_s, u"loginBoxView"_s, u"usernameTextField"_s, u"passwordTextField"_s,
             u"loginButton"_s, u"forgotUsernameButton"_s, u"forgotPasswordButton"_s, u"questionsAboutLoginButton"_s}) {
        const QQuickItem *item = test::findItem(window, name);
        ASSERT_TRUE(item) << name.toStdString();
        EXPECT_TRUE(item->isVisible()) << name.toStdString();
        // The splash goes when the fade's time is up, which may be a frame before the form's last step.
        const auto shown = [item] {
            double opacity = 1;
            for (const QQuickItem *it = item; it; it = it->parentItem())
                opacity *= it->opacity();
            return opacity;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == 1.0; }, 5000))
            << name.toStdString() << " has not faded in: " << shown();
    }
    // The busy layer's spinner is made with the form and turns while the controller is busy.
    const QQuickItem *spinner = test::findItem(window, u"loginBusyIndicator"_s);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->property("running").toBool(), login->busy());
}

// The app has no files chosen by platform, locale or style ("+name" folders): no file selector is left on
// the engine to look each address its QML loads up once per selector. The engine makes its selector on its
// first load, so one dropped before that load would still be there.
TEST(AppGraph, TheEngineKeepsNoFileSelectorOnceTheWindowIsLoaded)
{
    AppOptions options;
    options.serverAddress = u"http://127.0.0.1:9"_s;
    options.inMemoryKeychain = true;
    // Twice in one process: the second engine finds the application marked by the first.
    for (const QString &folder : {u"graph-no-selector"_s, u"graph-no-selector-again"_s}) {
        qputenv("KELVARO_GROUP_DIR", test::makeTempDir(folder).toUtf8());
        test::LaunchedGraph app;
        app.graph = std::make_unique<AppGraph>(options);
        std::optional<bool> loaded;
        app.graph->start(app.engine, [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 10000)) << folder.toStdString();
        ASSERT_TRUE(*loaded) << folder.toStdString();
        EXPECT_TRUE(app.engine.urlInterceptors().isEmpty()) << folder.toStdString();
    }
}

// The app launched against the loopback server, signed in as ann.ng.
// The session facade may outlive the app: a sign-in waiting on the keychain when the window closes ends
// afterwards and tells its environment, which by then must reach nothing of the closed app (no calendar
// sync, thermometers, settings, alert or logout of objects already gone).
TEST(AppGraph, TheFacadesEnvironmentReachesNothingOnceTheAppHasClosed)
{
    testserver::TestServer server;
    testserver::registerAuthRoutes(server);
    ASSERT_TRUE(server.listen());
    test::LaunchedGraph app;
    ASSERT_TRUE(app.launch(server, u"graph-closed-environment"_s));
    const std::shared_ptr<KVAuthorization> facade = KVAuthorization::sharedInstance();
    ASSERT_TRUE(facade);
    app.shutDown();

    AuthorizationEnvironment &environment = facade->environment();
    environment.startCalendarSync(0);
    environment.disconnectThermometers();
    environment.setDefaultStoreID(u"4021"_s);
    environment.showErrorAlert(std::make_exception_ptr(std::runtime_error("late")));
    EXPECT_NO_THROW(QCoro::waitFor(environment.logoutUser()));
    EXPECT_EQ(QCoro::waitFor(environment.webClockTokens()), (std::pair<QString, QString>()));
}

// The two login calls are measured on the server the app measures (the production server; here the
// loopback one stands in), each as one line of the app's performance client; no other request is.
TEST(AppGraph, TheLoginCallIsMeasuredOnTheMeasuredServer)
{
    QFile::remove(JsonLinesPerformanceMonitor::defaultPath());
    testserver::TestServer server;
    testserver::registerAuthRoutes(server);
    testserver::registerClientRoutes(server);
    testserver::registerEmployeeRoutes(server);
    ASSERT_TRUE(server.listen());
    test::LaunchedGraph app;
    app.adjustOptions = [&server](AppOptions &options) { options.measuredServer = server.baseUrl().toString(); };
    ASSERT_TRUE(app.launch(server, u"graph-measured"_s));
    ASSERT_TRUE(app.signInThroughFacade(u"ann.ng"_s, u"Harbour-42"_s));

    QFile file(JsonLinesPerformanceMonitor::defaultPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject line = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(line.value(u"url"_s).toString(), app.serverAddress + u"/kv/rest/auth/v1"_s);
    EXPECT_EQ(line.value(u"method"_s).toString(), u"POST"_s);
    EXPECT_EQ(line.value(u"responseCode"_s).toInt(), 200);
    EXPECT_EQ(line.value(u"attributes"_s).toObject().value(u"clientPod"_s).toString(), u"pod-7"_s);
    app.shutDown();
}

class SignedInGraph : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerLogBookRoutes(server);
        testserver::registerDataCacheRoutes(server);
        testserver::registerScheduleRoutes(server);
        testserver::registerMessageRoutes(server);
        testserver::registerShiftRatingRoutes(server);
        testserver::registerStoreLogRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"graph-signed-in"_s));
        ASSERT_TRUE(app.signIn(u"ann.ng"_s, u"Harbour-42"_s));
        token = app.token();
    }

    void TearDown() override { app.shutDown(); }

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
    test::LaunchedGraph app;
    const QString &base = app.serverAddress;
    QQmlApplicationEngine &engine = app.engine;
    std::unique_ptr<AppGraph> &graph = app.graph;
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
    const std::pair<QString, QString> tokens
        = QCoro::waitFor(KVAuthorization::sharedInstance()->environment().webClockTokens());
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

/** A day's details that only count their purges. */
class PurgeCountingDayDetails final : public MyScheduleDetailsServiceProtocol {
public:
    QCoro::Task<Shifts> fetchShiftsInCurrentDay(QString, RefreshPolicy) override { co_return {}; }
    QCoro::Task<Shifts> fetchAllShiftsInCurrentDay(QString, RefreshPolicy) override { co_return {}; }
    QCoro::Task<Shifts> filterWorkingShifts(QString, std::optional<std::int64_t>, RefreshPolicy) override
    {
        co_return {};
    }
    QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(QString) override { co_return {}; }
    QCoro::Task<std::vector<std::int64_t>> fetchNonWorkingEmployees(Instant, Instant) override { co_return {}; }
    QCoro::Task<Employees> fetchEmployees(RefreshPolicy) override { co_return {}; }
    QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(RefreshPolicy) override
    {
        co_return std::shared_ptr<const ScheduleConfigDTO>();
    }
    QCoro::Task<std::vector<OfferModelDTO>> fetchOffers(RefreshPolicy, std::int64_t) override { co_return {}; }
    QCoro::Task<BreakRuleSetPtr> fetchBreakRuleSet(RefreshPolicy) override { co_return BreakRuleSetPtr(); }
    QCoro::Task<BreakRuleMappings> fetchBreakRuleSetEmpMapping(RefreshPolicy) override { co_return std::nullopt; }
    QCoro::Task<ShiftBreaks> fetchMBPShiftMapping(RefreshPolicy, std::optional<QString>) override { co_return {}; }
    QCoro::Task<void> pickupShift(std::int64_t, QString) override { co_return; }
    QCoro::Task<void> cancelTradeShift(std::int64_t) override { co_return; }
    QCoro::Task<void> swapShift(std::int64_t, std::int64_t, QString) override { co_return; }
    QCoro::Task<void> acceptSwap(std::int64_t) override { co_return; }
    QCoro::Task<void> releaseShift(std::int64_t, ShiftTradeReasonDTO) override { co_return; }
    QCoro::Task<void> releasePartilaShift(std::int64_t, std::int64_t, ShiftTradeReasonDTO) override { co_return; }
    QCoro::Task<void> acceptOffer(std::int64_t) override { co_return; }
    QCoro::Task<void> rejectOffer(std::int64_t) override { co_return; }
    void purgeAll() override { ++purges; }

    int purges = 0;
};

// The purge of everything (a logout, a store switch) empties the newer schedule screens' caches, a day's
// details among them, so the next user or store meets none of the last one's days.
TEST_F(SignedInGraph, ThePurgeOfEverythingEmptiesTheDayDetailsToo)
{
    const auto details = std::make_shared<PurgeCountingDayDetails>();
    graph->registry().registerService<PurgeCountingDayDetails, MyScheduleDetailsServiceProtocol>(
        Registry::Scope::application, [details](Resolver &) { return details; });
    QCoro::waitFor(graph->userManager().finishLogout());
    EXPECT_EQ(details->purges, 1);
}

// People's photos go with the user who saw them: the sign-out empties the photo cache in memory and on
// disk, so the next user of the device meets none of them.
TEST_F(SignedInGraph, ALogoutLeavesNoPhotoOfTheLastUserInMemoryOrOnDisk)
{
    const auto photos = graph->registry().resolveOptional<PhotoCache>();
    ASSERT_TRUE(photos);
    EXPECT_EQ(graph->registry().resolveOptional<PhotoCache>(), photos) << "one cache for the whole app";
    const QUrl staff = photos->photoUrl(u"/photos/staff/503.jpg"_s);
    const QUrl message = photos->photoUrl(u"/photos/messages/77.png"_s);
    ASSERT_TRUE(staff.isValid() && message.isValid());
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const QUrl &url : {staff, message}) {
        ASSERT_TRUE(photos->store(url, CachedImageResponse{"photo bytes", {}, "\"v1\"", {}}));
        photos->keepImage(url, 2.0, picture);
    }
    ASSERT_FALSE(QDir(photos->folder()).isEmpty(QDir::Files));

    QCoro::waitFor(graph->userManager().logout());
    for (const QUrl &url : {staff, message}) {
        EXPECT_FALSE(photos->cachedResponse(url)) << url.toString().toStdString();
        EXPECT_FALSE(photos->memoryImage(url, 2.0)) << url.toString().toStdString();
    }
    EXPECT_TRUE(QDir(photos->folder()).isEmpty(QDir::Files)) << "no copy left on disk";
}

// Every data service and cache layer a screen asks for resolves from the signed-in graph's registry.
TEST_F(SignedInGraph, TheRegistryResolvesEveryDataServiceAndCacheLayer)
{
    struct Entry {
        const char *name;
        std::function<bool(Registry &)> resolves;
    };
    const auto by = []<class T>(std::type_identity<T>) {
        return std::function<bool(Registry &)>([](Registry &r) { return r.resolveOptional<T>() != nullptr; });
    };
    const std::vector<Entry> table{
        {"KVAuthorization", by(std::type_identity<KVAuthorization>())},
        {"AuthorizationProtocol", by(std::type_identity<AuthorizationProtocol>())},
        {"KVDataCache", by(std::type_identity<KVDataCache>())},
        {"KVAuthService", by(std::type_identity<KVAuthService>())},
        {"AuthServiceProtocol", by(std::type_identity<AuthServiceProtocol>())},
        {"ShiftsCacheLayerProtocol", by(std::type_identity<ShiftsCacheLayerProtocol>())},
        {"ContactsCacheLayerProtocol", by(std::type_identity<ContactsCacheLayerProtocol>())},
        {"ShiftsServiceProtocol", by(std::type_identity<ShiftsServiceProtocol>())},
        {"ClientCacheLayerProtocol", by(std::type_identity<ClientCacheLayerProtocol>())},
        {"EstimatedEaringsServiceProtocol", by(std::type_identity<EstimatedEaringsServiceProtocol>())},
        {"MyScheduleCacheLayerProtocol", by(std::type_identity<MyScheduleCacheLayerProtocol>())},
        {"OffersCacheLayerProtocol", by(std::type_identity<OffersCacheLayerProtocol>())},
        {"OffersServiceProtocol", by(std::type_identity<OffersServiceProtocol>())},
        {"AutoTradesCacheLayerProtocol", by(std::type_identity<AutoTradesCacheLayerProtocol>())},
        {"EmployeeCacheLayerProtocol", by(std::type_identity<EmployeeCacheLayerProtocol>())},
        {"LibraryCacheLayerProtocol", by(std::type_identity<LibraryCacheLayerProtocol>())},
        {"PreferencesServiceProtocol", by(std::type_identity<PreferencesServiceProtocol>())},
        {"SecurityQuestionAnswerCacheLayerProtocol",
            by(std::type_identity<SecurityQuestionAnswerCacheLayerProtocol>())},
        {"PreferencesCacheLayerProtocol", by(std::type_identity<PreferencesCacheLayerProtocol>())},
        {"KVApprovalService", by(std::type_identity<KVApprovalService>())},
        {"KVAutoRequestService", by(std::type_identity<KVAutoRequestService>())},
        {"KVAvailabilityService", by(std::type_identity<KVAvailabilityService>())},
        {"KVContactsService", by(std::type_identity<KVContactsService>())},
        {"KVDigitalTarnleyService", by(std::type_identity<KVDigitalTarnleyService>())},
        {"KVMessagingService", by(std::type_identity<KVMessagingService>())},
        {"KVPreloadService", by(std::type_identity<KVPreloadService>())},
        {"KVPunchEditsService", by(std::type_identity<KVPunchEditsService>())},
        {"KVReportsService", by(std::type_identity<KVReportsService>())},
        {"KVRequestService", by(std::type_identity<KVRequestService>())},
        {"KVShiftService", by(std::type_identity<KVShiftService>())},
        {"KVTradeServices", by(std::type_identity<KVTradeServices>())},
        {"KVUserProfileService", by(std::type_identity<KVUserProfileService>())},
        {"KVApprovalsService", by(std::type_identity<KVApprovalsService>())},
        {"KVShiftRatingService", by(std::type_identity<KVShiftRatingService>())},
        {"KVSSOService", by(std::type_identity<KVSSOService>())},
        {"KVStoreLogsService", by(std::type_identity<KVStoreLogsService>())},
        {"KVTimeOffAndRequestsService", by(std::type_identity<KVTimeOffAndRequestsService>())},
        {"KVVXQAvailabilityService", by(std::type_identity<KVVXQAvailabilityService>())},
        {"LibraryServiceProtocol", by(std::type_identity<LibraryServiceProtocol>())},
        {"MyPayServiceProtocol", by(std::type_identity<MyPayServiceProtocol>())},
    };
    Registry &registry = graph->registry();
    for (const Entry &entry : table)
        EXPECT_TRUE(entry.resolves(registry)) << entry.name;

    // The session is one for the run, wrapping the graph's facade; services are new for each screen,
    // the session-manager clients are the host's shared ones.
    EXPECT_EQ(registry.resolve<AuthorizationProtocol>(), registry.resolve<AuthorizationProtocol>());
    EXPECT_EQ(registry.resolve<KVAuthorization>(), KVAuthorization::sharedInstance());
    EXPECT_NE(registry.resolve<ShiftsServiceProtocol>(), registry.resolve<ShiftsServiceProtocol>());
    EXPECT_EQ(registry.resolve<KVStoreLogsService>(), graph->webClients()->sharedClient<KVStoreLogsService>());
    EXPECT_EQ(registry.resolve<KVDataCache>().get(), graph->dataCache());
}

// Each registration lives as its row says: the app's shared objects, stores and run-long services are one
// instance, the services, layers and builders of a screen are new for each resolution.
TEST_F(SignedInGraph, EachRegistrationIsSharedOrNewAsItsRowSays)
{
    struct Row {
        const char *name;
        bool shared;
        std::function<std::pair<const void *, const void *>(Registry &)> twice;
    };
    const auto row = []<class T>(const char *name, bool shared, std::type_identity<T>) {
        return Row{name, shared, [](Registry &r) {
                       const auto first = r.resolveOptional<T>();
                       const auto second = r.resolveOptional<T>();
                       return std::pair<const void *, const void *>(first.get(), second.get());
                   }};
    };
    const std::vector<Row> rows{
        row("AuthorizationProtocol", true, std::type_identity<AuthorizationProtocol>()),
        row("KVUserManager", true, std::type_identity<KVUserManager>()),
        row("KVUserSettings", true, std::type_identity<KVUserSettings>()),
        row("KVDataManager", true, std::type_identity<KVDataManager>()),
        row("KVAuthService", true, std::type_identity<KVAuthService>()),
        row("AuthServiceProtocol", true, std::type_identity<AuthServiceProtocol>()),
        row("KVAppManager", true, std::type_identity<KVAppManager>()),
        row("DeviceHelperProtocol", true, std::type_identity<DeviceHelperProtocol>()),
        row("ReachabilityBridge", true, std::type_identity<ReachabilityBridge>()),
        row("OffersServiceProtocol", true, std::type_identity<OffersServiceProtocol>()),
        row("UpdateRequiredManager", true, std::type_identity<UpdateRequiredManager>()),
        row("AuthCacheLayer", true, std::type_identity<AuthCacheLayer>()),
        row("ContactsStoreProtocol", true, std::type_identity<ContactsStoreProtocol>()),
        row("MyScheduleStoreProtocol", true, std::type_identity<MyScheduleStoreProtocol>()),
        row("KeychainGatewayProtocol", true, std::type_identity<KeychainGatewayProtocol>()),
        row("SettingsStoreProtocol", true, std::type_identity<SettingsStoreProtocol>()),
        row("ContactActionsServiceProtocol", false, std::type_identity<ContactActionsServiceProtocol>()),
        row("SelectStoreViewModelProtocol", false, std::type_identity<SelectStoreViewModelProtocol>()),
        row("ContactsServiceProtocol", false, std::type_identity<ContactsServiceProtocol>()),
        row("MyScheduleServiceProtocol", false, std::type_identity<MyScheduleServiceProtocol>()),
        row("MyScheduleDetailsServiceProtocol", false, std::type_identity<MyScheduleDetailsServiceProtocol>()),
        row("LibraryCacheLayerProtocol", false, std::type_identity<LibraryCacheLayerProtocol>()),
        row("LibraryServiceProtocol", false, std::type_identity<LibraryServiceProtocol>()),
        row("MyPayServiceProtocol", false, std::type_identity<MyPayServiceProtocol>()),
        row("UserProfileServiceProtocol", false, std::type_identity<UserProfileServiceProtocol>()),
        row("SettingsInfoManagerProtocol", false, std::type_identity<SettingsInfoManagerProtocol>()),
        // What the modules' screens take as given: the window's alerts and spinner, the analytics, the photos.
        row("ScreenAlertPresenter", true, std::type_identity<ScreenAlertPresenter>()),
        row("SpinnerPresenterProtocol", true, std::type_identity<SpinnerPresenterProtocol>()),
        row("AnalyticsLoggerProtocol", true, std::type_identity<AnalyticsLoggerProtocol>()),
        row("PhotoCache", true, std::type_identity<PhotoCache>()),
    };
    Registry &registry = graph->registry();
    for (const Row &r : rows) {
        const auto [first, second] = r.twice(registry);
        ASSERT_TRUE(first) << r.name << " is not registered";
        if (r.shared)
            EXPECT_EQ(first, second) << r.name << " must be one instance for the run";
        else
            EXPECT_NE(first, second) << r.name << " must be new for each resolution";
    }

    EXPECT_FALSE(registry.resolve<DeviceHelperProtocol>()->isPad()) << "the graph runs the phone layout";
    // The pay days are built from the day the caller passes.
    const Instant day = Instant::now();
    const auto days = registry.resolve<MyPayDaysBuilderProtocol, std::optional<Instant>>(day);
    ASSERT_TRUE(days);
    ASSERT_TRUE(days->startDate());
    EXPECT_EQ(days->startDate(), MyPayDaysBuilder(day, registry.resolve<AuthorizationProtocol>()).startDate());
}

// What a screen resolves talks to the graph's server with the signed-in session's token, on each road.
TEST_F(SignedInGraph, ResolvedServicesReachTheServerWithTheSessionsToken)
{
    Registry &registry = graph->registry();
    const auto shifts = registry.resolve<ShiftsServiceProtocol>();
    (void)QCoro::waitFor(shifts->postedShifts(77, u"2025-03-03"_s, u"2025-03-10"_s));
    ASSERT_TRUE(lastTo(u"/kv/rest/shifts/posted"_s));
    EXPECT_EQ(lastTo(u"/kv/rest/shifts/posted"_s)->header("Authorization"), token);

    const auto messages = registry.resolve<KVMessagingService>();
    const RawAnswer single = QCoro::waitFor(messages->getSingleMessage(u"9101"_s));
    ASSERT_TRUE(single.response);
    EXPECT_EQ(single.response->statusCode, 200);
    const auto sent = lastTo(u"/kv/rest/message/getsingle/9101/"_s);
    ASSERT_TRUE(sent) << "the older road asks the graph's server";
    EXPECT_EQ(sent->header("Authorization"), token);

    const auto ratings = registry.resolve<KVShiftRatingService>();
    const auto reasons = QCoro::waitFor(KVShiftRatingService::loadFactors(ratings));
    EXPECT_TRUE(reasons);
    ASSERT_TRUE(lastTo(KVShiftRatingService::basePath + u"/reasons"_s));
    EXPECT_EQ(lastTo(KVShiftRatingService::basePath + u"/reasons"_s)->header("Authorization"), token);
}

// The device links are the graph's: the registry hands out its thermometers, shift reminders and the one
// calendar sync; the session reaches them for its calendar syncs and thermometers; the watch answers from
// the signed-in session; and the logout removes the shift reminder alone.
TEST_F(SignedInGraph, TheDeviceLinksAndShellServicesAreWiredThroughTheGraph)
{
    DeviceLinks &links = graph->deviceLinks();
    Registry &registry = graph->registry();
    EXPECT_EQ(registry.resolve<KVBLETempFacade>().get(), &links.thermometers());
    EXPECT_EQ(registry.resolve<ShiftLocationManager>().get(), &links.shiftLocation());
    const auto sync = registry.resolve<ShiftsCalendarSyncServiceProtocol>();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync, registry.resolve<ShiftsCalendarSyncServiceProtocol>()) << "one calendar sync for the run";
    EXPECT_TRUE(registry.resolve<ShiftsCalendarEventBuilderProtocol>());
    EXPECT_TRUE(registry.resolve<ShiftEventStorageProtocol>());
    EXPECT_TRUE(registry.resolve<ContactActionsServiceProtocol>());
    EXPECT_TRUE(registry.resolve<SelectStoreViewModelProtocol>());
    ASSERT_TRUE(registry.resolve<AnalyticsEventLogger>());
    EXPECT_EQ(registry.resolve<AnalyticsEventLogger>(), registry.resolve<AnalyticsEventLogger>());

    AuthorizationEnvironment &session = KVAuthorization::sharedInstance()->environment();
    std::vector<QString> posted;
    NotificationCenter::defaultCenter().observe(
        u"THERM_DISCONN"_s, graph.get(), [&posted](const Notification &n) { posted.push_back(n.name); });
    session.disconnectThermometers();
    EXPECT_EQ(posted, std::vector<QString>{u"THERM_DISCONN"_s});
    // The app going to the background lets the direct path's thermometer go.
    KVTempService &direct = links.directThermometers();
    direct.alarmServiceDidChangeStatus(true);
    ASSERT_TRUE(direct.deviceConnected());
    graph->appDelegate().applicationDidEnterBackground();
    EXPECT_FALSE(direct.deviceConnected()) << "the background hook reaches the thermometers";
    EXPECT_FALSE(links.watchSession().isPaired());

    const auto auth = QCoro::waitFor(links.watch().handleWatchMessage({{u"watchMessageType"_s, u"auth"_s}}));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->value(u"loginStatusKey"_s), QVariant(true));
    EXPECT_EQ(auth->value(u"serviceUrl"_s).toString(), graph->appManager()->kelvaroServiceURL());

    const QDateTime later = kv::test::testNow().addDays(1);
    links.localNotifications().add({QString::fromUtf16(ShiftLocationManager::requestIdentifier), u"Upcoming Shift"_s,
        u"Your shift starts in 15 minutes."_s, 1, later});
    links.localNotifications().add({u"other"_s, u"Other"_s, u"Stays"_s, 0, later});
    QCoro::waitFor(graph->userManager().finishLogout());
    QStringList pending;
    for (const LocalNotificationRequest &request : links.localNotifications().pendingNotificationRequests())
        pending << request.identifier;
    EXPECT_EQ(pending, QStringList{u"other"_s}) << "the logout removes the shift reminder and nothing else";
    EXPECT_FALSE(links.shiftLocation().clientRegion());
    EXPECT_FALSE(links.shiftLocation().trackedShift());
    const auto loggedOut = QCoro::waitFor(links.watch().handleWatchMessage({{u"watchMessageType"_s, u"auth"_s}}));
    ASSERT_TRUE(loggedOut);
    EXPECT_EQ(loggedOut->value(u"loginStatusKey"_s), QVariant(false));
}

// An opened desktop notification goes from the shell's pushes to the graph's app delegate, which posts
// it as a deep link; a dismissed one goes nowhere.
TEST_F(SignedInGraph, AnOpenedDesktopNotificationReachesTheGraphsAppDelegate)
{
    std::vector<QVariantMap> links;
    NotificationCenter::defaultCenter().observe(AppNotifications::appDidReceiveDeepLinkingPush(), graph.get(),
        [&links](const Notification &n) { links.push_back(n.userInfo); });
    NotificationResponse opened;
    opened.actionIdentifier = QString::fromLatin1(NotificationResponse::defaultActionIdentifier);
    opened.notificationIdentifier = u"opened"_s;
    opened.userInfo = {{u"action_type"_s, u"New_Message"_s}};
    NotificationResponse dismissed = opened;
    dismissed.actionIdentifier = QString::fromLatin1(NotificationResponse::dismissActionIdentifier);
    dismissed.notificationIdentifier = u"dismissed"_s;

    PushNotifications &pushes = graph->shellServices().pushes();
    pushes.respond(dismissed);
    pushes.respond(opened);
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links.front().value(u"action_type"_s).toString(), u"New_Message"_s);
}

// An opened notification of the engagement messaging client is its own: the client takes it, nothing is
// routed as a deep link.
TEST_F(SignedInGraph, AnOpenedEngagementNotificationIsTheMessagingClientsOwn)
{
    std::vector<QVariantMap> links;
    NotificationCenter::defaultCenter().observe(AppNotifications::appDidReceiveDeepLinkingPush(), graph.get(),
        [&links](const Notification &n) { links.push_back(n.userInfo); });
    NotificationResponse opened;
    opened.actionIdentifier = QString::fromLatin1(NotificationResponse::defaultActionIdentifier);
    opened.notificationIdentifier = u"campaign"_s;
    opened.userInfo = {{u"ab"_s, QVariantMap{{u"c"_s, u"spring"_s}}}, {u"action_type"_s, u"New_Message"_s}};
    QSignalSpy completed(&graph->shellServices().pushes(), &PushNotifications::responseCompleted);

    graph->shellServices().pushes().respond(opened);
    EXPECT_TRUE(links.empty()) << "the client's own notification opens no module";
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), u"campaign"_s);
}

/** Whether this process has mapped a library whose file name contains `name`. */
bool deviceLibraryMapped(const char *name)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Read as the process starts, before any case: what the app's libraries link, not what a case has loaded.
const bool deviceLibrariesLinked = deviceLibraryMapped("libical.so") || deviceLibraryMapped("libQt6Bluetooth.so");

// The calendar file's and the thermometers' device libraries are not the app's: their parts bring them
// on first use. The calendar's first call loads its part, whose store writes and reads the file; the
// first scan loads the radio's (no adapter here, so it finds nothing and reports nothing).
TEST_F(SignedInGraph, TheDeviceLinksLoadTheirLibrariesOnFirstUse)
{
    EXPECT_FALSE(deviceLibrariesLinked) << "the app links no device library";
    DeviceLinks &links = graph->deviceLinks();
    const std::shared_ptr<CalendarEventStore> calendar = links.calendar();
    ASSERT_TRUE(QCoro::waitFor(calendar->requestFullAccessToEvents()));
    EXPECT_TRUE(deviceLibraryMapped("libical.so"));
    CalendarEvent shift{{}, {}, u"Shift at Harbour Point"_s, u"Harbour Point"_s,
        Instant::fromSecondsSince1970(1720022400), Instant::fromSecondsSince1970(1720051200), {-900}};
    QString error;
    ASSERT_TRUE(calendar->save(shift, &error)) << error.toStdString();
    ASSERT_FALSE(shift.eventIdentifier.isEmpty());
    const std::optional<CalendarEvent> read = calendar->event(shift.eventIdentifier);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, shift.title);
    EXPECT_EQ(read->alarmOffsets, std::vector<qint64>{-900});
    QFile file(links.calendarPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("SUMMARY:Shift at Harbour Point"));

    std::vector<QString> posted;
    NotificationCenter::defaultCenter().observe(
        u"THERM_CONN"_s, graph.get(), [&posted](const Notification &n) { posted.push_back(n.name); });
    links.directThermometers().startScanning();
    EXPECT_TRUE(deviceLibraryMapped("libQt6Bluetooth.so"));
    links.directThermometers().stopScanning();
    QCoreApplication::processEvents();
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(links.directThermometers().deviceConnected());
}

// A store-log or task-list link points at what the graph's data cache holds now, loaded from the
// server: the linked entry of its journal, the linked follow-up, and a task row whose reading is out of
// its range (unless the row is marked not applicable). The link itself loads nothing.
TEST_F(SignedInGraph, LinksFindTheirTargetsInTheDataCache)
{
    KVDataCache &cache = *graph->dataCache();
    using Link = DeepLinkingTransitionCoordinator;
    const Link dailyLog(AppModule::storeLogs, DeepLinkingModule::dailyLogReplied, 302);
    EXPECT_FALSE(dailyLog.deepLinkingTarnleyEntryDTO(cache)) << "nothing is loaded for a link";
    // 2024-07-01 to 2024-07-08, the week of the entries the server keeps.
    const auto loaded = QCoro::waitFor(
        cache.dailyLogsLoadData(Instant::fromSecondsSince1970(1719792000), Instant::fromSecondsSince1970(1720396800)));
    ASSERT_EQ(loaded.response, KVDataCacheLoadResponse::loaded);
    const auto entry = dailyLog.deepLinkingTarnleyEntryDTO(cache);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->logId, 302);
    EXPECT_FALSE(Link(AppModule::storeLogs, DeepLinkingModule::dailyLogCreated, 999).deepLinkingTarnleyEntryDTO(cache));
    EXPECT_FALSE(
        Link(AppModule::storeLogs, DeepLinkingModule::dailyLogCreated, std::nullopt).deepLinkingTarnleyEntryDTO(cache));
    EXPECT_FALSE(
        Link(AppModule::storeLogs, DeepLinkingModule::staffJournalCreated, 302).deepLinkingTarnleyEntryDTO(cache))
        << "a staff-journal link looks in the staff journal, which is not loaded";

    const Link followUp(AppModule::taskList, DeepLinkingModule::followUpAssigned, 81);
    EXPECT_FALSE(followUp.deepLinkingFollowUpItemDTO(cache.qtlDataCache()));
    ASSERT_TRUE(QCoro::waitFor(cache.qtlDataCache().taskListFollowUps(KVDataCacheRefreshPolicy::always)));
    const auto item = followUp.deepLinkingFollowUpItemDTO(cache.qtlDataCache());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->value(u"subject"_s).toString(), u"Replace the cracked shelf label"_s);
    EXPECT_FALSE(Link(AppModule::taskList, DeepLinkingModule::taskListOverdue, 81)
                     .deepLinkingFollowUpItemDTO(cache.qtlDataCache()))
        << "a task-list kind opens the task lists, not a follow-up";
    EXPECT_FALSE(Link(AppModule::taskList, DeepLinkingModule::followUpOverdue, 999)
                     .deepLinkingFollowUpItemDTO(cache.qtlDataCache()));

    constexpr std::uint64_t listId = 501;
    ASSERT_TRUE(QCoro::waitFor(cache.qtlDataCache().taskList(listId, KVDataCacheRefreshPolicy::always)));
    const QJsonValue held = cache.qtlDataCache().taskListWithID().at(listId);
    ASSERT_TRUE(held.isArray());
    const auto rows = older::TaskListRowDTO::buildTaskListRowsWithArray(
        older::JSONValue::fromJSON(QJsonDocument(held.toArray()).toJson()).toArray(), listId);
    ASSERT_FALSE(rows.empty());
    const Link outOfTolerance(AppModule::taskList, DeepLinkingModule::taskListOutOfTolerance, std::int64_t(listId));
    const auto taskRow = std::dynamic_pointer_cast<older::TaskListTaskRowDTO>(rows.back());
    ASSERT_TRUE(taskRow);
    EXPECT_FALSE(outOfTolerance.indexPathOutOfTolerance(*taskRow, 1, 5)) << "every reading is in range";
    EXPECT_FALSE(outOfTolerance.indexPathOutOfTolerance(*rows.front(), 0, 0)) << "a header holds no reading";
    for (const auto &control : taskRow->controls)
        if (auto temperature = std::dynamic_pointer_cast<older::TaskListTemperatureControlDTO>(control))
            temperature->setNumberValue(45);
    EXPECT_EQ(outOfTolerance.indexPathOutOfTolerance(*taskRow, 1, 5), (DeepLinkIndexPath{5, 1}));
    for (const auto &control : taskRow->controls)
        if (auto na = std::dynamic_pointer_cast<older::TaskListNAControlDTO>(control))
            na->setBoolValue(true);
    EXPECT_FALSE(outOfTolerance.indexPathOutOfTolerance(*taskRow, 1, 5)) << "a row marked not applicable";
}

// The screens' shared services come from the graph: the spinner goes on the window's top screen and
// off it again; the update check presents its prompt as a sheet and calls back once it is closed.
TEST_F(SignedInGraph, TheSpinnerAndTheUpdatePromptWorkOnTheWindow)
{
    Registry &registry = graph->registry();
    const auto spinner = registry.resolve<SpinnerPresenterProtocol>();
    ASSERT_TRUE(spinner);
    auto *screen = qobject_cast<QQuickItem *>(spinner->addActivityIndicator());
    ASSERT_TRUE(screen) << "the login screen is on top";
    EXPECT_TRUE(SpinnerPresenter::activityIndicator(screen));
    spinner->removeActivityIndicator(screen);
    EXPECT_FALSE(SpinnerPresenter::activityIndicator(screen));
    const auto alerts = registry.resolve<ScreenAlertPresenter>();
    ASSERT_TRUE(alerts);
    EXPECT_EQ(alerts->present(Alert{u"Error"_s, u"Try again."_s, {}, {}}), screen) << "on the same top screen";
    ASSERT_TRUE(ScreenAlertPresenter::alertPresenter(screen));
    EXPECT_EQ(ScreenAlertPresenter::alertPresenter(screen)->message(), u"Try again."_s);

    server.addRoute(testserver::Method::Get, u"/lookup"_s, [](const testserver::Request &) {
        return testserver::Response::rawJson(
            R"({"results":[{"version":"99.0.0","minimumOsVersion":"1.0","trackId":77}]})");
    });
    const auto prompt = registry.resolve<UpdatePromptController>();
    ASSERT_TRUE(prompt);
    int closed = 0;
    prompt->presentUpdateRequiredIfNeeded([&] { ++closed; });
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    const auto page = [&] { return window->findChild<QQuickItem *>(u"updateRequiredPage"_s); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() != nullptr && page()->isVisible(); }, 20000));
    EXPECT_EQ(lastTo(u"/lookup"_s)->header("Authorization"), QByteArray()) << "the store lookup carries no token";
    EXPECT_EQ(closed, 0);

    prompt->remindMeLater();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == nullptr || !page()->isVisible(); }, 20000));
}

} // namespace
} // namespace kv
