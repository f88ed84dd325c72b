// The analytics catalogue's events and texts, and the start-up of the crash-report, engagement-messaging
// and product-analytics clients: their settings come from the build's file, what they record goes to
// JSON lines, and neither the records nor the log ever hold a key, a token or a push token.

#include "shell/analytics/analyticseventlogger.h"
#include "shell/analytics/crashloghelper.h"
#include "shell/analytics/crashreporting.h"
#include "shell/analytics/engagementmessaging.h"
#include "shell/analytics/engagementmessagingenvironment.h"

#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/cachelayers/preferencescachelayer.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

// The crash labels' session as a test sets it: no session layer unless `exists`.
class FixedCrashSession final : public CrashReportingSession {
public:
    bool exists() override { return layer; }
    std::optional<QString> username() override { return name; }
    std::optional<QString> clientName() override { return client; }
    bool hasASCAccess() override { return ascAccess; }

    // The answer of exists(). It starts false, so a session made without further settings
    // describes an app with no session layer, for which the labels test expects no label at all.
    bool layer = false;
    // Unset means that nobody is signed in; the labels test then expects no user line, not one
    // with an empty name.
    std::optional<QString> name;
    std::optional<QString> client;
    bool ascAccess = false;
};

// Hands CrashReporting fixed lines instead of reading a window, so the navigation bar tests can
// compare the crash log line by line. Tests that are not about screens leave both lists empty.
class FixedCrashScreens final : public CrashReportingScreens {
public:
    QStringList hierarchy() override { return lines; }
    QStringList navigationStacks() override { return stacks; }

    QStringList lines;
    QStringList stacks;
};

// Supplies the user id and the preferences layer that EngagementMessaging asks for. Without a
// layer preferences() returns null, so only a test that passes one in can load push preferences.
class FixedEngagement final : public EngagementMessagingEnvironment {
public:
    explicit FixedEngagement(std::shared_ptr<PreferencesCacheLayerProtocol> layer = nullptr) : m_layer(std::move(layer))
    {
    }

    QString userIdString() override { return userId; }
    std::shared_ptr<PreferencesCacheLayerProtocol> preferences() override { return m_layer; }

    // Public, so that a test can empty it before the client is set up.
    QString userId = QStringLiteral("77");

private:
    std::shared_ptr<PreferencesCacheLayerProtocol> m_layer;
};

// Keeps the logged events in order, so a test can look at them afterwards. Both overloads append
// to the same list, and an event logged without properties gets an empty set, so the two kinds are
// compared in the same way.
class RecordingLogger final : public AnalyticsLoggerProtocol {
public:
    struct Entry {
        AnalyticsEvent event;
        AnalyticsEventProperties properties;
    };
    std::vector<Entry> entries;

    void log(AnalyticsEvent event) override { entries.push_back({event, {}}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        entries.push_back({event, properties});
    }
};

/** The property texts of an entry by their sent names; absent values are left out, as the kit does. */
QMap<QString, QString> sent(const RecordingLogger::Entry &entry)
{
    // Keyed by the sent name rather than the enum value, so a comparison covers the spelling that
    // leaves the app. The order in which the properties were added plays no part.
    QMap<QString, QString> texts;
    for (const auto &[property, value] : entry.properties)
        if (value)
            texts.insert(rawValue(property), *value);
    return texts;
}

using Texts = QMap<QString, QString>;

// One row: a call on the catalogue, and the single event and texts it must produce. The texts are
// compared as a whole map, so a property too many fails the row just as a missing one does.
struct CatalogueCase {
    const char *name;
    std::function<void(const AnalyticsEventLogger &)> call;
    AnalyticsEvent event;
    Texts texts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. With it a failing row is printed by its name instead of as raw bytes.
void PrintTo(const CatalogueCase &c, std::ostream *os)
{
    *os << c.name;
}

class AnalyticsCatalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(AnalyticsCatalogue, BuildsTheEventAndItsTexts)
{
    auto logger = std::make_shared<RecordingLogger>();
    // The catalogue is given a function that returns the logger, not the logger itself. The lambda
    // shares ownership, so the entries can still be read here after the call.
    const AnalyticsEventLogger catalogue([logger] { return logger; });
    GetParam().call(catalogue);
    // Fatal, as entries[0] is read next. It also catches a call that logs its event twice.
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].event, GetParam().event);
    EXPECT_EQ(sent(logger->entries[0]), GetParam().texts);
}

using E = AnalyticsEvent;
using L = AnalyticsEventLogger;

// The function at the end names each test after its row. GoogleTest needs these names to be unique
// and accepts letters, digits and underscores, so a row called "time off" with a blank would be
// refused.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsCatalogue,
    testing::Values(CatalogueCase{"dashboard", [](const L &l) { l.logDashboardViewed(); }, E::pageViewed,
                        Texts{{u"Page name"_s, u"Dashboard"_s}}},
        CatalogueCase{"time_off", [](const L &l) { l.logTimeOffAndRequestsViewed(); }, E::pageViewed,
            Texts{{u"Page name"_s, u"Time Off & Requests"_s}}},
        CatalogueCase{"shift_details_viewed",
            [](const L &l) {
                // The braces fill the shift's details by position: time, schedule, job, location,
                // one more text, then the flags for earnings, meals, breaks and notes. The empty
                // job and the values passed as nullopt must leave no property behind, while a
                // false flag is still sent, as the text "false".
                l.logShiftDetailsViewed(u"Posted"_s,
                    {u"9:00 AM - 5:00 PM"_s, u"Main"_s, u""_s, u"Kitchen"_s, std::nullopt, true, false, true, false},
                    std::nullopt, u"Sam"_s);
            },
            E::pageViewed,
            Texts{{u"Page name"_s, u"Shift Details"_s}, {u"Shift state"_s, u"Posted"_s},
                {u"Shift time"_s, u"9:00 AM - 5:00 PM"_s}, {u"Schedule"_s, u"Main"_s}, {u"Location"_s, u"Kitchen"_s},
                {u"Estimated Earnings"_s, u"true"_s}, {u"Meals"_s, u"false"_s}, {u"Breaks"_s, u"true"_s},
                {u"Notes"_s, u"false"_s}, {u"Released to"_s, u"Sam"_s}}},
        CatalogueCase{"available_shifts_none", [](const L &l) { l.logAvailableShiftsViewed(0, false); }, E::pageViewed,
            Texts{{u"Page name"_s, u"Available Shifts"_s}, {u"Shift count"_s, u"0"_s}, {u"Filters"_s, u"false"_s}}},
        CatalogueCase{"reset_filters_keeps_its_blank", [](const L &l) { l.logAvailableShiftResetFiltersClicked(); },
            E::buttonClicked, Texts{{u"Page name"_s, u"Available Shifts"_s}, {u"Button name"_s, u" Reset Filters"_s}}},
        CatalogueCase{"swap_confirmation_is_an_alert", [](const L &l) { l.logShiftSwapConfirmationOkClicked(); },
            E::buttonClicked, Texts{{u"Alert"_s, u"Shift Swap Confirmation"_s}, {u"Button name"_s, u"OK"_s}}},
        CatalogueCase{"back_from_shift_details", [](const L &l) { l.logShiftDetailsBackButtonClicked(false); },
            E::buttonClicked, Texts{{u"Page name"_s, u"Shift Details"_s}, {u"Button name"_s, u"My Schedule (Back)"_s}}},
        CatalogueCase{"contact_from_available_shifts",
            [](const L &l) { l.logShiftDetailsContactMethodClicked(true, u"Text"_s); }, E::buttonClicked,
            Texts{{u"Page name"_s, u"Available Shifts"_s}, {u"Button name"_s, u"Contact method"_s},
                {u"Contact method"_s, u"Text"_s}}},
        CatalogueCase{"release_to_anyone_partial",
            [](const L &l) { l.logShiftReleaseDoneClicked(false, false, u"Sick"_s, std::nullopt); }, E::buttonClicked,
            Texts{{u"Page name"_s, u"Shift Release"_s}, {u"Button name"_s, u"Done"_s}, {u"Release to"_s, u"anyone"_s},
                {u"Shift length"_s, u"partial"_s}, {u"Reason"_s, u"Sick"_s}}},
        CatalogueCase{"swap_done_misspelt_key",
            [](const L &l) { l.logShiftSwapDoneClicked(u"Mon 9-5"_s, u"Tue 9-5"_s, u"Family"_s, u"thanks"_s); },
            E::buttonClicked,
            Texts{{u"Page name"_s, u"Shift Swap"_s}, {u"Button name"_s, u"Done"_s}, {u"My Shift"_s, u"Mon 9-5"_s},
                {u"Swap Shif"_s, u"Tue 9-5"_s}, {u"Reason"_s, u"Family"_s}, {u"Comments"_s, u"thanks"_s}}},
        CatalogueCase{"pickup",
            [](const L &l) {
                // The details come in the same order as in the shift details row. Here the job is
                // given and the location is empty, so Job is expected and Location is not. The
                // last flag is the one for the notes, hence "true" there alone.
                l.logPickupAvailableShift(
                    {u"Fri"_s, u"Main"_s, u"Cook"_s, u""_s, u""_s, false, false, false, true}, u"Open"_s, u"Direct"_s);
            },
            E::buttonClicked,
            Texts{{u"Page name"_s, u"Available Shifts"_s}, {u"Button name"_s, u"Pickup shift"_s},
                {u"Shift time"_s, u"Fri"_s}, {u"Schedule"_s, u"Main"_s}, {u"Job"_s, u"Cook"_s},
                {u"Estimated Earnings"_s, u"false"_s}, {u"Meals"_s, u"false"_s}, {u"Breaks"_s, u"false"_s},
                {u"Notes"_s, u"true"_s}, {u"Pick up from"_s, u"Open"_s}, {u"Pick up type"_s, u"Direct"_s}}},
        CatalogueCase{"select_store_cancel", [](const L &l) { l.logSelectStoreCancelButtonClicked(u"Elm"_s); },
            E::buttonClicked,
            Texts{
                {u"Page name"_s, u"Select Store"_s}, {u"Button name"_s, u"Cancel"_s}, {u"Selected Store"_s, u"Elm"_s}}},
        CatalogueCase{
            "open_house", [](const L &l) { l.logSelectedOpenHouseShiftEvent(); }, E::selectedOpenHouseShift, Texts{}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnalyticsCatalogueLogger, IsAskedForOnEveryCall)
{
    std::shared_ptr<RecordingLogger> current;
    // Captured by reference: assigning current below is what changes the logger the catalogue gets
    // next.
    const AnalyticsEventLogger catalogue([&current] { return current; });
    catalogue.logStaffViewed(); // none registered: nothing happens
    auto first = std::make_shared<RecordingLogger>();
    auto second = std::make_shared<RecordingLogger>();
    current = first;
    catalogue.logStaffViewed();
    current = second;
    catalogue.logToDoViewed();
    ASSERT_EQ(first->entries.size(), 1u);
    ASSERT_EQ(second->entries.size(), 1u);
    EXPECT_EQ(sent(second->entries[0]).value(u"Page name"_s), u"ToDo"_s);
}

/** Every line of a JSON-lines file. */
QList<QJsonObject> linesOf(const QString &path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    // A file that cannot be opened gives the same empty list as a file without records, so a test
    // that expects records has to check that there are some.
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // The line break after the last record leaves an empty piece behind, which must not count as a
    // record. A line that does not parse still counts, as an empty object.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// Starts the messaging, analytics and crash clients from the built-in settings, then searches the
// messaging record and the captured log for the beginning of each secret. Searching for a part
// also finds a secret that was written cut short. The second half repeats the start with malformed
// keys.
TEST(OutsideServices, TheBuildsSettingsStartTheClientsWithoutWritingTheirSecrets)
{
    const OutsideServicesSettings settings
        = OutsideServicesSettings::read(QString::fromLatin1(OutsideServicesSettings::builtInPath));
    EXPECT_EQ(settings.messagingSDKApiKey, u"3f1b7c02-d9a4-4e8f-b215-7c0e94a3d51b"_s);
    EXPECT_EQ(settings.analyticsProjectToken, u"a7d04e2bf95c13e8d6702b4fa1ce93d5"_s);
    EXPECT_EQ(settings.logLevel, 255);
    EXPECT_EQ(settings.analyticsFlushInterval, std::chrono::seconds(60));
    EXPECT_FALSE(settings.analyticsAutomaticEvents);
    // Fatal from here on: with settings that do not count no client would start, and the search
    // for secrets would have nothing to search.
    ASSERT_TRUE(settings.hasMessagingSettings());
    ASSERT_TRUE(settings.hasAnalyticsSettings());
    ASSERT_TRUE(settings.crashReportingConfigured);

    const QString folder = makeTempDir(u"outside-services"_s);
    // Made before the clients, so that what they log while starting is captured too.
    LogCapture log;
    EngagementMessaging messaging(folder + u"/engagement.jsonl"_s, std::make_shared<FixedEngagement>());
    messaging.initMessagingSDK(settings);
    // Registered before the start, and the record must still mention it: pushTokenRegistered is
    // expected below, the token's bytes are not.
    messaging.registerTokenForMessagingSDK("device-token-bytes");
    messaging.startMessagingSDK();
    auto analytics = std::make_shared<RecordingAnalytics>();
    ProductAnalyticsStartup startup(analytics, [] { return u"77"_s; });
    EXPECT_TRUE(startup.initAnalytics(settings));
    CrashReporting crashes(folder + u"/crashreports.jsonl"_s, std::make_shared<FixedCrashSession>(),
        std::make_shared<FixedCrashScreens>());
    EXPECT_TRUE(crashes.initCrashReporting(settings, {}));

    QFile records(folder + u"/engagement.jsonl"_s);
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    const QByteArray recorded = records.readAll();
    // Masks the permissions down to reading by the group and by others, and expects neither bit to
    // be set.
    EXPECT_EQ(records.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    for (const char *secret : {"3f1b7c02", "a7d04e2b", "device-token"}) {
        EXPECT_FALSE(recorded.contains(secret)) << secret;
        EXPECT_FALSE(LogCapture::text().toUtf8().contains(secret)) << secret;
    }
    EXPECT_TRUE(recorded.contains("pushTokenRegistered"));

    // Malformed settings: no client, nothing recorded, nothing fails.
    OutsideServicesSettings broken = settings;
    broken.messagingSDKApiKey = u"not-a-key"_s;
    // The same token in capitals: the length and the digits fit, but the shape allows lower case
    // only.
    broken.analyticsProjectToken = u"A7D04E2BF95C13E8D6702B4FA1CE93D5"_s;
    auto nobody = std::make_shared<FixedEngagement>();
    nobody->userId.clear();
    EngagementMessaging none(folder + u"/none.jsonl"_s, nobody);
    none.initMessagingSDK(broken);
    none.startMessagingSDK();
    EXPECT_FALSE(none.hasClient());
    EXPECT_FALSE(none.isEnabled());
    // Not even an empty file: a client that was refused must not create its record.
    EXPECT_FALSE(QFile::exists(folder + u"/none.jsonl"_s));
    EXPECT_FALSE(ProductAnalyticsStartup(analytics, {}).initAnalytics(broken));
}

// The keys' shapes at their edges: one character short or long, a hyphen moved, a letter past f, and
// (for the token) upper case.
TEST(OutsideServices, KeysCountOnlyInTheirExactShape)
{
    // Each key is put into both settings, and the row says which of the two has to accept it.
    struct KeyCase {
        QString key;
        bool messaging;
        bool analytics;
    };
    const QString uuid = u"3f1b7c02-d9a4-4e8f-b215-7c0e94a3d51b"_s;
    const QString token = u"a7d04e2bf95c13e8d6702b4fa1ce93d5"_s;
    // A UUID passes in either case, a token in lower case only. The rows with a moved hyphen still
    // have all 36 characters, and the ones ending in g have their full length too, so a check of
    // the length alone would let them through.
    const std::vector<KeyCase> cases{
        {uuid, true, false},
        {uuid.toUpper(), true, false},
        {uuid.chopped(1), false, false},
        {uuid + u'0', false, false},
        {u"3f1b7c0-2d9a4-4e8f-b215-7c0e94a3d51b"_s, false, false},
        {u"3f1b7c02-d9a4-4e8f-b215-7c0e94a3d51g"_s, false, false},
        {u"3f1b7c02d-9a4-4e8f-b215-7c0e94a3d51b"_s, false, false},
        {token, false, true},
        {token.toUpper(), false, false},
        {token.chopped(1), false, false},
        {token + u'0', false, false},
        {token.chopped(1) + u'g', false, false},
        {QString(), false, false},
    };
    for (const KeyCase &c : cases) {
        OutsideServicesSettings settings;
        // The same for every row, so the key is the only thing that can change the result.
        settings.messagingSDKEndpoint = u"sdk.example"_s;
        settings.messagingSDKApiKey = c.key;
        settings.analyticsProjectToken = c.key;
        EXPECT_EQ(settings.hasMessagingSettings(), c.messaging) << c.key.toStdString();
        EXPECT_EQ(settings.hasAnalyticsSettings(), c.analytics) << c.key.toStdString();
    }
}

// Follows the identity over a change of user: 77, then an id that belongs to neither user, then
// 83. Without the step in between, whatever is tracked after the logout would still carry 77.
TEST(ProductAnalyticsStart, LogoutForgetsTheIdentityBeforeTheNextUser)
{
    QString user = u"77"_s;
    QStringList identities;
    // Notes every identity it is told. distinctId answers with the latest one, or an empty text
    // before the first, so the startup deals with a client that remembers who is current.
    struct Identities final : ProductAnalyticsClient {
        // Not owned. The list is declared before the startup that holds the client, and locals are
        // destroyed in reverse order, so the pointer stays valid for the client's whole life.
        QStringList *seen;
        explicit Identities(QStringList *s) : seen(s) {}
        QString distinctId() const override { return seen->isEmpty() ? QString() : seen->constLast(); }
        void identify(const QString &id) override { *seen << id; }
        void track(const QString &, const AnalyticsProperties &) override {}
        void flush() override {}
    };
    // The user is captured by reference, so the change to 83 below is seen by the next setup
    // without a new startup.
    ProductAnalyticsStartup tracked(std::make_shared<Identities>(&identities), [&user] { return user; });
    tracked.setupUserForAnalytics();
    tracked.resetAnalytics();
    user = u"83"_s;
    tracked.setupUserForAnalytics();
    // Fatal, because the checks below go by index. A reset that identified nobody would leave two
    // entries and no identities[2].
    ASSERT_EQ(identities.size(), 3);
    EXPECT_EQ(identities[0], u"77"_s);
    EXPECT_NE(identities[1], u"77"_s);
    EXPECT_NE(identities[1], u"83"_s);
    EXPECT_EQ(identities[2], u"83"_s);
}

// Gives each test a signed-in session and a messaging client whose preferences layer works over
// that session. Push preferences are thus loaded by real requests to the harness's server, which a
// test can count and whose answers it can change.
class EngagementPreferences : public testing::Test {
protected:
    EngagementPreferences()
    {
        testserver::registerPreferencesRoutes(harness.server);
        harness.setOnline(true);
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed sign-in is
        // thrown instead. GoogleTest reports that as a failure and does not run the test body.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        settings = OutsideServicesSettings::read(QString::fromLatin1(OutsideServicesSettings::builtInPath));
    }

    // Decides what the preferences route answers from now on; a later call changes it again. The
    // handler keeps its own copy of the response, and the route is registered as protected, so
    // asking still takes the session.
    void answerPreferences(const testserver::Response &response)
    {
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/preferences"_s,
            [response](const testserver::Request &) { return response; }, testserver::TestServer::Access::Protected);
    }

    // Members are built in the order they are declared: the layer needs the harness, and the
    // messaging client needs the layer and the record path. Moving one of them up would use
    // another before it exists. All of this happens before the constructor's body signs in.
    SessionHarness harness;
    std::shared_ptr<PreferencesCacheLayer> layer
        = std::make_shared<PreferencesCacheLayer>(harness.network, harness.session);
    OutsideServicesSettings settings;
    QString recordPath = makeTempDir(u"engagement-prefs"_s) + u"/engagement.jsonl"_s;
    EngagementMessaging messaging{recordPath, std::make_shared<FixedEngagement>(layer)};
};

// Takes one client through set-up, start, preference 17 on, a failed load, preference 17 missing,
// and stop. The steps build on each other: each starts with the switch as the previous one left
// it, so they cannot be reordered.
TEST_F(EngagementPreferences, PushesFollowPreference17AskedOfTheServer)
{
    messaging.initMessagingSDK(settings);
    // A store without direct marketing: never started, yet the client still takes its own payloads.
    EXPECT_FALSE(messaging.isEnabled());
    // The "ab" entry is what marks a payload as the client's own; an empty map under it is enough.
    // A payload with "aps" alone belongs to the app.
    EXPECT_TRUE(messaging.handleBackgroundNotificationForMessagingSDK({{u"ab"_s, QVariantMap()}}));
    EXPECT_FALSE(messaging.handleBackgroundNotificationForMessagingSDK({{u"aps"_s, QVariantMap()}}));
    // Carries both entries, so the checks below show that "ab" decides even when there is an
    // ordinary alert beside it.
    const QVariantMap ownPush{{u"ab"_s, QVariantMap()}, {u"aps"_s, QVariantMap{{u"alert"_s, u"Deals"_s}}}};
    const QVariantMap appPush{{u"aps"_s, QVariantMap{{u"alert"_s, u"Shift moved"_s}}}};
    EXPECT_FALSE(messaging.mayPresentNotification(ownPush)) << "its own pushes are not shown while the switch is off";
    EXPECT_TRUE(messaging.mayPresentNotification(appPush));

    messaging.setupInAppMessageForMessagingSDK();
    messaging.startMessagingSDK();
    EXPECT_TRUE(messaging.isEnabled());
    EXPECT_EQ(messaging.currentUser(), u"77"_s);
    // Preference 17 is the only one in this answer, so the switch can only have been turned on by
    // it.
    answerPreferences(
        testserver::Response::rawJson(R"([{"name": "Offers", "key": 17, "keyGroup": 1, "enabled": true}])"));
    await(messaging.setupPushPreferencesForMessagingSDK());
    EXPECT_TRUE(messaging.isMessagingSDKPushEnabled());
    EXPECT_TRUE(messaging.mayPresentNotification(ownPush)) << "preference 17 on: its pushes are shown";

    answerPreferences(testserver::Response::error(500, u"E"_s, u"Down"_s));
    // Counted beforehand, so the check is about the difference: one more request, although an
    // earlier load has already succeeded.
    const qsizetype asked = harness.requestsTo(u"/kv/rest/preferences"_s);
    await(messaging.setupPushPreferencesForMessagingSDK());
    EXPECT_EQ(harness.requestsTo(u"/kv/rest/preferences"_s), asked + 1) << "never answered from the cache";
    EXPECT_TRUE(messaging.isMessagingSDKPushEnabled()) << "a failed load changes nothing";

    // An answer that arrives without preference 17 is not the same as no answer: it turns the
    // switch off, while the error above left it on.
    answerPreferences(testserver::Response::fixture(u"preferences/preferences.json"_s));
    await(messaging.setupPushPreferencesForMessagingSDK());
    EXPECT_FALSE(messaging.isMessagingSDKPushEnabled()) << "no preference 17: unsubscribed";
    EXPECT_FALSE(messaging.mayPresentNotification(ownPush));
    EXPECT_TRUE(messaging.mayPresentNotification(appPush));
    const auto lines = linesOf(recordPath);
    // Fatal, since constLast() needs a list that is not empty. Only the last record is compared,
    // because the start and the earlier loads may have written others before it.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.constLast().value(u"state"_s).toString(), u"unsubscribed"_s);

    // The switch is already off from the load above, so this shows that stopping does not turn it
    // back on.
    messaging.stopMessagingSDK();
    EXPECT_FALSE(messaging.isEnabled());
    EXPECT_FALSE(messaging.isMessagingSDKPushEnabled()) << "the switch keeps its last value";
}

// One uncaught exception and what must be written about it. When acts is false the handler must
// write neither log lines nor a report, and expectedLogs is not looked at.
struct CrashCase {
    const char *name;
    QString exceptionName;
    QString reason;
    QStringList expectedLogs; ///< in order, after the three fixed lines when the handler acts
    bool acts;
};

void PrintTo(const CrashCase &c, std::ostream *os)
{
    *os << c.name;
}

class NavigationBarHandler : public testing::TestWithParam<CrashCase> {};

// Builds the complete expected log for a row: headline, name, reason and call stack, then the
// row's own fragments, then the screens' lines with their heading and total. Whether or not the
// handler recognises the exception, it must reach the function given to initCrashReporting exactly
// once.
TEST_P(NavigationBarHandler, ReportsTheKnownFailureAndAlwaysPassesItOn)
{
    const CrashCase &c = GetParam();
    const QString path = makeTempDir(u"crash-"_s + QLatin1String(c.name)) + u"/crashreports.jsonl"_s;
    // The log is compared as a whole list, so lines left in the file by an earlier run would break
    // the comparison.
    QFile::remove(path);
    auto screens = std::make_shared<FixedCrashScreens>();
    screens->lines = {u"VC[0]: Root"_s};
    screens->stacks = {u"NavController[1]: Stack"_s};
    CrashReporting crashes(path, std::make_shared<FixedCrashSession>(), screens);
    int passedOn = 0;
    OutsideServicesSettings settings;
    settings.crashReportingConfigured = true;
    ASSERT_TRUE(
        crashes.initCrashReporting(settings, [&passedOn](const CrashReporting::UncaughtException &) { ++passedOn; }));
    // The exception is described by its name, reason and stack and handed over directly. Nothing
    // is thrown, so the test can go on and read the file.
    crashes.handleUncaughtException({c.exceptionName, c.reason, {u"0 app"_s, u"1 main"_s}});
    EXPECT_EQ(passedOn, 1);

    QStringList logs;
    QList<QJsonObject> nonFatals;
    for (const QJsonObject &line : linesOf(path)) {
        if (line.value(u"type"_s) == u"log"_s)
            logs << line.value(u"line"_s).toString();
        if (line.value(u"type"_s) == u"nonFatal"_s)
            nonFatals << line;
    }
    // Checked after the count above, so a row that is not acted on still proves that its exception
    // was passed on.
    if (!c.acts) {
        EXPECT_TRUE(logs.isEmpty());
        EXPECT_TRUE(nonFatals.isEmpty());
        return;
    }
    // The call stack is a single entry, its frames joined by line breaks. JSON escapes those
    // breaks, so the entry still takes one line of the file and linesOf reads it back whole.
    QStringList expected{u"🚨 CAUGHT NAVIGATION BAR EXCEPTION"_s, u"Exception Name: "_s + c.exceptionName,
        u"Exception Reason: "_s + c.reason, u"Call Stack:\n0 app\n1 main"_s};
    // The total is 1 because screens->stacks holds one line.
    expected << c.expectedLogs << u"VC[0]: Root"_s << u"=== All Navigation Controllers in App ==="_s
             << u"NavController[1]: Stack"_s << u"Total Navigation Controllers Found: 1"_s;
    EXPECT_EQ(logs, expected);
    ASSERT_EQ(nonFatals.size(), 1);
    EXPECT_EQ(nonFatals[0].value(u"domain"_s).toString(), u"NavigationBarInconsistency"_s);
    EXPECT_EQ(nonFatals[0].value(u"code"_s).toInt(), -1);
}

// Contains every fragment the handler picks out: the address after UINavigationBar, the address
// after UINavigationItem and the quoted title. The title keeps its quotes in the log.
const QString fullReason = u"Layout requested for visible navigation bar, <UINavigationBar: 0x7fa1c2d0; frame> "
                           "<UINavigationItem: 0x600003b2c1e0> title='Shift Details'"_s;

// The last two rows each change one half of the condition: the right exception with another
// reason, and the right reason with another exception. Neither may be acted on, so both halves
// have to match. The second row has no addresses or title and expects no lines for them, rather
// than lines with blanks.
INSTANTIATE_TEST_SUITE_P(Table, NavigationBarHandler,
    testing::Values(CrashCase{"all_fragments", u"NSInternalInconsistencyException"_s, fullReason,
                        {u"Navigation Bar Address: 0x7fa1c2d0"_s, u"Top Item Address: 0x600003b2c1e0"_s,
                            u"Top Item Title: 'Shift Details'"_s},
                        true},
        CrashCase{"no_fragments", u"NSInternalInconsistencyException"_s,
            u"Layout requested for visible navigation bar while hidden"_s, {}, true},
        CrashCase{"another_reason", u"NSInternalInconsistencyException"_s, u"Invalid update"_s, {}, false},
        CrashCase{"another_exception", u"std::out_of_range"_s, fullReason, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A window with a stack of two pages and an open sheet holding a stack of its own.
constexpr auto crashLogWindowQml = R"(
import QtQuick
import QtQuick.Controls.Basic
ApplicationWindow {
    width: 300; height: 300; visible: true
    StackView {
        anchors.fill: parent
        Component.onCompleted: { push(first, {}, StackView.Immediate); push(second, {}, StackView.Immediate) }
        Component { id: first; Page { title: "Home" } }
        Component { id: second; Page { } }
    }
    Popup {
        objectName: "sheet"
        visible: true
        contentItem: StackView { initialItem: Page { title: "Sheet"; header: ToolBar { } } }
    }
}
)";

// The lines, one a line, with every address written as "0x".
std::string withoutAddresses(const QStringList &lines)
{
    // Addresses change from run to run. A missing bar or item is written as nil, which the pattern
    // leaves alone, so the comparison still tells "has one" from "has none".
    static const QRegularExpression address(u"0x[0-9a-f]+"_s);
    return lines.join(u'\n').replace(address, u"0x"_s).toStdString();
}

// Reads a real window twice, as a tree and as a flat list of stacks, and compares the complete
// text. After that come the parts the text comparison cannot show: an actual address, a null
// window and a call from another thread.
TEST(CrashLogScreens, TheHierarchyAndEveryStackAreWrittenFromTheWindow)
{
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(crashLogWindowQml));
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_TRUE(window);
    QObject *sheet = window->findChild<QObject *>(u"sheet"_s);
    ASSERT_TRUE(sheet);
    // A popup that is visible may still be opening; opened turns true once it is fully open. The
    // sheet is expected under "Presented" below, so the lines are read only after that, with a
    // limit of 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("opened").toBool(); }, 5000));

    // The number in VC[n] is the level, with two blanks of indentation for each. The headings take
    // a level of their own, so items go 0, 2, 4, 6. What is presented comes before the children.
    // The sheet's page has a header and so its stack shows a bar; the main stack's pages have
    // none, which gives nil.
    EXPECT_EQ(withoutAddresses(CrashLogHelper::logViewControllerHierarchy(window)),
        QStringList(
            {u"VC[0]: QQuickRootItem (0x)"_s, u"  ↳ Presented:"_s, u"    VC[2]: Popup (0x)"_s, u"      ↳ Children:"_s,
                u"        VC[4]: StackView (0x) | NavBar: 0x | Stack Count: 1 | TopItem: 0x (title: 'Sheet')"_s,
                u"          ↳ Children:"_s, u"            VC[6]: Page (0x) | Title: 'Sheet'"_s, u"  ↳ Children:"_s,
                u"    VC[2]: StackView (0x) | NavBar: nil | Stack Count: 2 | TopItem: 0x (title: 'nil')"_s,
                u"      ↳ Children:"_s, u"        VC[4]: Page (0x) | Title: 'Home'"_s,
                u"        VC[4]: Page (0x) | Title: 'nil'"_s})
            .join(u'\n')
            .toStdString());
    // Stacks are numbered from 1, the sheet's before the main one. The pages inside a stack are
    // numbered from 0 at the bottom, so the top item is the last of them: 1:Page('nil') in the
    // main stack.
    EXPECT_EQ(withoutAddresses(CrashLogHelper::logAllNavigationControllers({window})),
        QStringList({u"NavController[1]: StackView (0x) | NavBar: 0x | Stack: [0:Page('Sheet')]"
                     " | TopItem: 0x (title: 'Sheet')"_s,
                        u"NavController[2]: StackView (0x) | NavBar: nil | Stack: [0:Page('Home'), "
                        "1:Page('nil')] | TopItem: 0x (title: 'nil')"_s})
            .join(u'\n')
            .toStdString());

    // The comparisons above blank out every address, so one is checked in full here: the first
    // line must end with the address of the window's content item in hexadecimal.
    const QString line = CrashLogHelper::logViewControllerHierarchy(window).constFirst();
    EXPECT_TRUE(line.endsWith(
        QString::asprintf("(0x%lx)", static_cast<unsigned long>(reinterpret_cast<quintptr>(window->contentItem())))))
        << line.toStdString();
    EXPECT_TRUE(CrashLogHelper::logViewControllerHierarchy(nullptr).isEmpty())
        << "no window the user works in: the hierarchy is skipped";

    // The app's own screens: read on the window's thread, left alone from any other.
    WindowCrashScreens screens;
    EXPECT_FALSE(screens.navigationStacks().isEmpty());
    // Starts with an entry, so an empty list afterwards proves that the thread ran and got nothing
    // from either call.
    QStringList fromElsewhere{u"unread"_s};
    // Joined at once: the thread writes to a local list by reference, and that list must not be
    // read below while it is still being written.
    std::thread([&screens, &fromElsewhere] {
        fromElsewhere = screens.navigationStacks() + screens.hierarchy();
    }).join();
    EXPECT_TRUE(fromElsewhere.isEmpty());
}

// The first half covers a reporter that was never configured, the second the labels written at the
// start for three states of the session: no layer, a layer with nobody signed in, and a signed-in
// user.
TEST(CrashReportingStart, LabelsFollowTheSessionAndNothingRunsWithoutConfiguration)
{
    const QString folder = makeTempDir(u"crash-labels"_s);
    OutsideServicesSettings settings;
    CrashReporting unconfigured(
        folder + u"/none.jsonl"_s, std::make_shared<FixedCrashSession>(), std::make_shared<FixedCrashScreens>());
    EXPECT_FALSE(unconfigured.initCrashReporting(settings, {}));
    // Logging without a started client is allowed. The line is dropped, and no file appears for
    // it.
    unconfigured.log(u"dropped"_s);
    EXPECT_FALSE(QFile::exists(folder + u"/none.jsonl"_s));

    settings.crashReportingConfigured = true;
    // Starts a new reporter with a copy of the given session and reads its labels back from the
    // file in the order they were written, so the expected lists fix the order as well. Each call
    // needs a file name of its own, or the labels of one session would mix with those of another.
    const auto labels = [&folder, &settings](const QString &name, const FixedCrashSession &session) {
        CrashReporting crashes(folder + u"/"_s + name, std::make_shared<FixedCrashSession>(session),
            std::make_shared<FixedCrashScreens>());
        crashes.initCrashReporting(settings, {});
        QStringList found;
        // The detour through QVariant also turns a boolean into "true" or "false";
        // QJsonValue::toString() would give an empty text for it.
        for (const QJsonObject &line : linesOf(folder + u"/"_s + name))
            if (line.value(u"type"_s) == u"userId"_s)
                found << u"user=" + line.value(u"value"_s).toString();
            else if (line.value(u"type"_s) == u"customKey"_s)
                found << line.value(u"key"_s).toString() + u"="_s + line.value(u"value"_s).toVariant().toString();
        return found;
    };
    EXPECT_EQ(labels(u"no-layer.jsonl"_s, FixedCrashSession()), QStringList());
    // With a layer but nobody signed in, the access label is still written, while the absent user
    // and client names give no line.
    FixedCrashSession signedOut;
    signedOut.layer = true;
    EXPECT_EQ(labels(u"signed-out.jsonl"_s, signedOut), QStringList({u"isASCUser=false"_s}));
    FixedCrashSession signedIn;
    signedIn.layer = true;
    signedIn.name = u"ann.ng"_s;
    signedIn.client = u"Elm Street"_s;
    signedIn.ascAccess = true;
    EXPECT_EQ(labels(u"signed-in.jsonl"_s, signedIn),
        QStringList({u"user=ann.ng"_s, u"clientName=Elm Street"_s, u"isASCUser=true"_s}));
}

} // namespace
} // namespace kv::test
