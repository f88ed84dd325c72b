// A logout in the app as it is built: the server is told, every piece of the user's local state is
// flushed with the session emptied last, and only then are the engagement client stopped and the
// analytics identity forgotten.

#include "main/appgraph.h"

#include "datacache/kvdatacache.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/userdefaults.h"
#include "shell/analytics/engagementmessaging.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/shellservices.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/user/kvusermanager.h"
#include "shell/user/kvusersettings.h"
#include "app/support/launchedgraph.h"
#include "support/testenv.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "dto/account/authenticateddto.h"
#include "dto/account/kvperm.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/jsonlinesanalyticsclient.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "calendarsync/calendarsyncmanager.h"
#include "calendarsync/shifteventstorage.h"
#include "shell/devicelinks/devicelinks.h"
#include "calendarsync/calendareventstore.h"
#include "shell/registry/registry.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class LogoutThroughTheGraph : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerDataCacheRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"logout-graph"_s));
        ASSERT_TRUE(app.signIn(u"ann.ng"_s, u"Harbour-42"_s));
    }

    void TearDown() override { app.shutDown(); }

    testserver::TestServer server;
    test::LaunchedGraph app;
    const QString &base = app.serverAddress;
    std::unique_ptr<AppGraph> &graph = app.graph;
};

TEST_F(LogoutThroughTheGraph, FlushesEverythingThenStopsTheClients)
{
    ShellServices &shell = graph->shellServices();
    KVAppDelegate &app = graph->appDelegate();
    // What the login screen does after a login in a store that allows direct marketing.
    app.setupUserForAnalytics();
    app.startMessagingSDK();
    ASSERT_TRUE(shell.engagement().hasClient()) << "the build's settings make the client";
    ASSERT_TRUE(shell.engagement().isEnabled());
    shell.shiftRatings().setHasAutoCheckedSinceActive(true);
    const auto settings = graph->userManager().userSettings();
    settings->setUsername(u"ann.ng"_s);
    settings->setPassword(u"Harbour-42"_s);
    DefaultsStore &standard = UserDefaults::standard();
    standard.setValue(u"IsSSOUser"_s, true);
    standard.setValue(u"lastSelectedStoreForSSOUserann.ng"_s, u"4021"_s);
    QNetworkCookie cookie("idp-session", "s3cr3t");
    cookie.setPath(u"/"_s);
    graph->network().manager->cookieJar()->setCookiesFromUrl({cookie}, QUrl(base));
    const bool hadInactivityLogout = graph->session()->hasEmployee(KV_PERM::inactivityLogout);
    ASSERT_EQ(QCoro::waitFor(graph->dataCache()->contactsLoadData()).response, KVDataCacheLoadResponse::loaded);

    // What stood when the session had just been emptied, the flush's last step.
    struct AtFlushEnd {
        bool messagingEnabled = false;
        bool ratingsChecked = true;
        bool sessionEmpty = false;
    };
    std::optional<AtFlushEnd> atFlushEnd;
    QObject::connect(&graph->userManager(), &KVUserManager::flushFinished, &graph->userManager(), [&] {
        atFlushEnd = AtFlushEnd{shell.engagement().isEnabled(), shell.shiftRatings().hasAutoCheckedSinceActive(),
            graph->session()->authenticated() == nullptr};
    });

    bool completed = false;
    graph->userManager().logoutWithCompletion([&completed] { completed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 15000));

    bool serverTold = false;
    for (const auto &request : server.requests())
        serverTold = serverTold || request.path.endsWith(u"logout/"_s) || request.path.endsWith(u"logout"_s);
    EXPECT_TRUE(serverTold) << "the server logout is sent first";

    ASSERT_TRUE(atFlushEnd);
    EXPECT_TRUE(atFlushEnd->sessionEmpty);
    EXPECT_FALSE(atFlushEnd->ratingsChecked) << "the ratings flag is reset before the session goes";
    EXPECT_TRUE(atFlushEnd->messagingEnabled) << "the client is stopped only after the flush";
    EXPECT_FALSE(shell.engagement().isEnabled());

    const auto fresh = graph->userManager().userSettings();
    EXPECT_NE(fresh, settings) << "the settings object is made anew";
    EXPECT_EQ(fresh->username(), u"ann.ng"_s) << "the user name stays";
    EXPECT_FALSE(fresh->password()) << "the password goes";
    EXPECT_FALSE(standard.contains(u"lastSelectedStoreForSSOUserann.ng"_s));
    EXPECT_FALSE(standard.contains(u"IsSSOUser"_s));
    EXPECT_FALSE(graph->dataCache()->holdsResult(std::uint64_t{0x10})) << "the contacts area is empty";
    EXPECT_EQ(graph->network().manager->cookieJar()->cookiesForUrl(QUrl(base)).isEmpty(), hadInactivityLogout)
        << "the identity provider's cookies go only under permission 181";
}

// What the app kept of the user who left goes with them; what stays belongs to the device.
TEST_F(LogoutThroughTheGraph, LeavesNothingOfTheUserWhoLeft)
{
    const auto facade = graph->registry().resolveOptional<AuthorizationProtocol>();
    ASSERT_TRUE(facade);
    const QString userId = QString::number(facade->userId());
    const QString storeId = facade->clientIdString();
    // The user's traces as the app leaves them: the default store, the calendar sync's choice and the last
    // shift shown, the calendar file with the events the sync wrote and its two maps of them, and
    // analytics events an earlier run handed to the file.
    UserDefaults::setLastSelectedStoreFor(u"ann.ng"_s, storeId);
    UserDefaults::setCalSyncPreferenceName(facade->userId(), true);
    UserDefaults::setLastShownShiftDefaultsKeyPrefix(userId, u"9001"_s);
    UserDefaults::setNotifyBeforeSeconds(1800);
    CalendarEvent shift;
    shift.title = u"Close: Harbour Street"_s;
    shift.startDate = Instant::fromSecondsSince1970(1'767'000'000);
    shift.endDate = shift.startDate.addingSeconds(8 * 3600);
    ASSERT_TRUE(graph->deviceLinks().calendar()->save(shift));
    const QString calendarFile = graph->deviceLinks().calendarPath();
    ASSERT_TRUE(QFileInfo::exists(calendarFile));
    CalendarSyncManager &olderSync = graph->deviceLinks().olderCalendarSync();
    ASSERT_TRUE(olderSync.storeEventShiftMap({{u"9001"_s, shift.eventIdentifier}}));
    ASSERT_FALSE(olderSync.getCurrentEventShiftMap().isEmpty());
    const auto remembered
        = std::dynamic_pointer_cast<ShiftEventKeychain>(graph->registry().resolveOptional<ShiftEventStorageProtocol>());
    ASSERT_TRUE(remembered);
    const QString calendarItem = remembered->key();
    ASSERT_TRUE(test::await(remembered->getEventModels()).empty());
    test::await(remembered->save({{9001, shift.eventIdentifier}}));
    const auto calendarItems = test::await(KeychainGateway::calendarKeychain(graph->keychainBackend()));
    ASSERT_TRUE(test::await(calendarItems.read(calendarItem)));
    const QString analytics = JsonLinesAnalyticsClient::defaultPath();
    {
        QDir().mkpath(QFileInfo(analytics).absolutePath());
        QFile file(analytics);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"type":"identify","distinctId":")" + userId.toUtf8() + "\"}\n");
    }
    graph->appDelegate().setupUserForAnalytics();

    bool completed = false;
    graph->userManager().logoutWithCompletion([&completed] { completed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 15000));

    DefaultsStore &standard = UserDefaults::standard();
    for (const QString &key : standard.keys())
        EXPECT_FALSE(UserDefaults::isPerUserKey(key)) << key.toStdString();
    EXPECT_EQ(UserDefaults::notifyBeforeSeconds(), 1800) << "the device's settings stay";
    EXPECT_FALSE(QFileInfo::exists(calendarFile));
    EXPECT_FALSE(QFileInfo::exists(analytics));
    EXPECT_FALSE(test::await(calendarItems.read(calendarItem))) << "the calendar sync's keychain item goes";
    // The older map is named by the store and user, whom nobody is now: look for it by the names it had.
    EXPECT_FALSE(QFileInfo::exists(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                       .filePath(u"events"_s + storeId + userId)));
    // A new event starts a calendar of its own, without the last user's shifts.
    CalendarEvent next = shift;
    next.eventIdentifier.clear();
    ASSERT_TRUE(graph->deviceLinks().calendar()->save(next));
    EXPECT_FALSE(graph->deviceLinks().calendar()->event(shift.eventIdentifier));

    app.shutDown();
    EXPECT_FALSE(QFileInfo::exists(analytics)) << "the events queued for the user who left are not written at the end";
}

} // namespace
} // namespace kv
