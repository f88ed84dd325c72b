// The app-update check: version order, the decision and its deferral in the defaults, the store lookup
// over HTTP, and the prompt's callbacks.
#include "uicore/update/appupdateinfo.h"
#include "uicore/update/updatepromptcontroller.h"
#include "uicore/update/updaterequiredmanager.h"

#include "app/uicore/updateenvironments.h"
#include "mobilecore/util/defaultsstore.h"
#include "support/testenv.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QTimeZone>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

namespace ts = testserver;

// Checks the update flow from the bottom up: version comparison by table, then
// UpdateRequiredManager with a store answer the test supplies, then the store lookup and the
// prompt over a loopback HTTP server. Both fixtures keep the deferral in a DefaultsStore in a
// temporary folder of their own and read it back directly, so a test sees what a choice left
// behind as well as what was returned. The lookup is asynchronous, so tests that use it spin the
// event loop until a flag, a counter or the prompt's state changes.
struct VersionCase {
    const char *name;
    const char *a;
    const char *b;
    bool older;
};

class VersionOrder : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparesNumbersNotText)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(isVersionOlder(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.older);
}

// Missing pieces count as zero, so 5.48 equals 5.48.0, and equal versions are not older. Pieces
// that are no whole number are removed and the later ones move up: "1.2a.5" becomes 1.5, which
// equals 1.5. Reading the bad piece as zero would give 1.0.5, which is older than 1.5. A sign
// followed by digits is a number: in "1.-1" the second piece is -1, below the 0 of 1.0.
INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
    testing::Values(VersionCase{"equal_with_missing_patch", "5.48.0", "5.48", false},
        VersionCase{"numbers_not_text", "5.9", "5.10", true}, VersionCase{"newer", "5.10", "5.9", false},
        VersionCase{"os_without_patch_is_older", "16.4", "16.4.1", true},
        VersionCase{"major_first", "4.99.99", "5", true},
        VersionCase{"extra_pieces_ignored", "1.2.3.9", "1.2.3.1", false},
        VersionCase{"empty_pieces_dropped", "1..2", "1.2", false},
        VersionCase{"words_dropped", "1.beta.2", "1.2", false}, VersionCase{"signed_pieces_count", "1.-1", "1.0", true},
        VersionCase{"plus_signed_pieces_count", "1.+3", "1.2", false},
        VersionCase{"a_sign_alone_is_dropped", "1.-.2", "1.2", false},
        VersionCase{"digits_then_a_letter_dropped", "1.2a.5", "1.5", false},
        VersionCase{"empty_is_zero", "", "0.0.1", true},
        VersionCase{"too_large_is_dropped", "99999999999999999999.3", "3", false}),
    [](const auto &info) { return std::string(info.param.name); });

/** Runs a lookup to its end under the event loop: the answer, or the error it ended with. */
struct LookupOutcome {
    // Stays empty when the task throws; the exception is then in `error`.
    std::optional<AppStoreInfo> info;
    std::exception_ptr error;
    bool done = false;
};

// Both parameters are taken by value, so they live in the coroutine's frame for as long as it
// runs. The caller drops the returned task at once, and a QCoro task goes on running without it.
QCoro::Task<> updateTestCapture(QCoro::Task<AppStoreInfo> task, std::shared_ptr<LookupOutcome> outcome)
{
    try {
        AppStoreInfo info = co_await std::move(task);
        outcome->info = std::move(info);
    } catch (...) {
        // Nobody awaits the returned task, so an exception that left this coroutine would go
        // unseen. It is kept as a value instead.
        outcome->error = std::current_exception();
    }
    // Set last and on both paths, because the waiting side reads the other two fields as soon as
    // it sees this flag.
    outcome->done = true;
}

// The wait is checked with EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value. After 20 seconds without an answer the outcome comes back with neither info nor
// error.
LookupOutcome lookUp(AppStoreService &service)
{
    // Shared with the coroutine, so an answer that arrives after the wait has given up still
    // writes to a living object.
    auto outcome = std::make_shared<LookupOutcome>();
    updateTestCapture(service.fetchAppStoreInfo(), outcome);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome->done; }, 20000));
    return *outcome;
}

constexpr char updateTestServer[] = "https://test.kelvaro.example";

/** A manager over a defaults file of its own, a clock the test sets and the store's answer. */
class UpdateDecision : public testing::Test {
protected:
    // With the defaults the system is new enough (17.4 against the store's 16.4.1) and the app is
    // one version behind (5.9 against 5.10), so an app update is due unless a test changes
    // something. The environment gets the address of `now`, so a test can move the clock after the
    // manager has been made.
    UpdateRequiredManager manager(const QString &server = u"https://prod.example"_s, QString os = u"17.4"_s)
    {
        UpdateRequiredManager::Options options;
        options.defaults = &defaults;
        options.testEnvironment = QString::fromLatin1(updateTestServer);
        options.bundleVersion = u"5.9"_s;
        options.osVersion = std::move(os);
        return UpdateRequiredManager(std::make_shared<test::FixedUpdateRequiredEnvironment>(server, &now), options);
    }

    const QString key = QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey);
    DefaultsStore defaults{test::makeTempDir(u"update"_s) + u"/defaults.ini"_s};
    // A fixed moment in UTC: no daylight saving change can fall between it and the date fourteen
    // days later.
    QDateTime now{QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc()};
    // In order: the store's app version, the oldest system it runs on, and the app's number in the
    // store.
    AppStoreInfo store{u"5.10"_s, u"16.4.1"_s, 1234};
};

TEST_F(UpdateDecision, TheOsComesFirstThenTheApp)
{
    // System 16.4 is below 16.4.1 while app 5.9 is also below 5.10, so both updates are due. The
    // system's wins, and its result carries 0 in place of the store number 1234.
    const auto oldOs = manager(u"https://prod.example"_s, u"16.4"_s);
    const auto local = oldOs.getAppLocalInfo();
    ASSERT_TRUE(local);
    EXPECT_EQ(oldOs.checkIfUpdateRequired(store, *local),
        (UpdateRequiredType{UpdateRequiredType::Kind::osVersion, u"5.10"_s, u"16.4.1"_s, 0}));

    const auto newOs = manager();
    EXPECT_EQ(newOs.checkIfUpdateRequired(store, *newOs.getAppLocalInfo()),
        (UpdateRequiredType{UpdateRequiredType::Kind::appVersion, u"5.10"_s, u"16.4.1"_s, 1234}));
}

TEST_F(UpdateDecision, ADeferralLastsFourteenDaysAndGoesOnceUpToDate)
{
    const auto m = manager();
    const AppLocalInfo local = *m.getAppLocalInfo();
    m.remindMeLater();
    // What is stored is the moment the deferral ends, not the moment the user chose it.
    EXPECT_EQ(defaults.value(key).toDateTime(), now.addDays(14));

    // The two checks sit one second either side of the edge: the prompt is held back only while
    // the clock is before the stored date, and is due when the two are equal.
    now = now.addDays(14).addSecs(-1);
    EXPECT_FALSE(m.checkIfUpdateRequired(store, local)) << "still deferred";
    now = now.addSecs(1);
    EXPECT_TRUE(m.checkIfUpdateRequired(store, local)) << "due again at the stored moment";
    EXPECT_TRUE(defaults.contains(key)) << "a past date stays";

    // 5.9.0 equals the installed 5.9, so nothing is due. This outcome, unlike an expired date,
    // also removes the key.
    store.version = u"5.9.0"_s;
    EXPECT_FALSE(m.checkIfUpdateRequired(store, local));
    EXPECT_FALSE(defaults.contains(key)) << "up to date forgets the deferral";
}

TEST_F(UpdateDecision, AStoredValueThatIsNoDateDefersNothing)
{
    // Text that does not parse gives an invalid QDateTime, which must not hold the prompt back.
    defaults.setValue(key, u"soon"_s);
    const auto m = manager();
    EXPECT_TRUE(m.checkIfUpdateRequired(store, *m.getAppLocalInfo()));
}

TEST_F(UpdateDecision, OnTheTestServerTheAppIsFiveAndADeferralTwoMinutes)
{
    const auto m = manager(QString::fromLatin1(updateTestServer));
    // The bundle says 5.9, but the manager reports 5.0.0 when the server address equals
    // `testEnvironment`.
    EXPECT_EQ(m.getAppLocalInfo()->appVersion, u"5.0.0"_s);
    m.remindMeLater();
    EXPECT_EQ(defaults.value(key).toDateTime(), now.addSecs(120));
}

TEST_F(UpdateDecision, NoReadableVersionIsNoLocalInfo)
{
    UpdateRequiredManager::Options options;
    options.defaults = &defaults;
    // With no bundle version given there is no local info at all. An empty version would compare
    // as zero and make every real store version look newer.
    EXPECT_FALSE(UpdateRequiredManager(
        std::make_shared<test::FixedUpdateRequiredEnvironment>(u"https://prod.example"_s), options)
                     .getAppLocalInfo());
}

/** The lookup and the prompt against a loopback store. */
class UpdatePrompt : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        answer(R"({"results":[{"version":"6.1","minimumOsVersion":"1.0","trackId":77}]})");
    }

    // Tests call this again to change the store's answer in mid-test, and count on the new route
    // taking the place of the old one.
    void answer(const QByteArray &body, int status = 200)
    {
        server.addRoute(ts::Method::Get, u"/lookup"_s,
            [body, status](const ts::Request &) { return ts::Response::rawJson(body, status); });
    }

    std::unique_ptr<UpdatePromptController> controller()
    {
        environment = std::make_shared<test::RecordingUpdatePromptEnvironment>(&network, server.url(u"/lookup"_s));
        UpdateRequiredManager::Options options;
        options.defaults = &defaults;
        options.bundleVersion = u"6.0.3"_s;
        options.osVersion = u"12.0"_s;
        UpdatePromptController::Dependencies deps;
        deps.manager = std::make_shared<UpdateRequiredManager>(
            std::make_shared<test::FixedUpdateRequiredEnvironment>(u"https://prod.example"_s), options);
        deps.settingsUrl = QUrl(u"settings:kelvaro"_s);
        return std::make_unique<UpdatePromptController>(environment, deps);
    }

    ts::TestServer server;
    // Declared before `environment`, which keeps a plain pointer to it, and therefore destroyed
    // after it.
    QNetworkAccessManager network;
    DefaultsStore defaults{test::makeTempDir(u"prompt"_s) + u"/defaults.ini"_s};
    std::shared_ptr<test::RecordingUpdatePromptEnvironment> environment;
};

TEST_F(UpdatePrompt, TheLookupIsAPlainRequestForTheBundle)
{
    AppStoreService service(&network, server.url(u"/lookup"_s), u"com.kelvaro.app"_s);
    const LookupOutcome found = lookUp(service);
    EXPECT_EQ(found.info, (AppStoreInfo{u"6.1"_s, u"1.0"_s, 77}));
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryValue(u"bundleId"), u"com.kelvaro.app"_s);
    EXPECT_TRUE(request->header("Authorization").isEmpty());

    // The task throws for an empty result list, so callers have one failure path and never receive
    // a blank AppStoreInfo.
    answer(R"({"results":[]})");
    const LookupOutcome empty = lookUp(service);
    EXPECT_FALSE(empty.info);
    EXPECT_TRUE(empty.error) << "an empty result is an error";
}

TEST_F(UpdatePrompt, OverlappingChecksShareThePromptAndBothCallBackOnce)
{
    auto prompt = controller();
    int first = 0;
    int second = 0;
    // Neither call has an answer yet, since the event loop has not run between them. Both
    // callbacks must end up waiting on one prompt.
    prompt->presentUpdateRequiredIfNeeded([&] { ++first; });
    prompt->presentUpdateRequiredIfNeeded([&] { ++second; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->waitingCallbackCount() == 2; }, 20000));
    EXPECT_EQ(prompt->kind(), UpdatePromptController::Kind::AppVersion);
    EXPECT_EQ(prompt->minAppVersion(), u"6.1"_s);
    EXPECT_EQ(first + second, 0) << "nobody goes on while the prompt shows";

    prompt->updateNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first == 1 && second == 1; }, 20000));
    EXPECT_FALSE(prompt->isShown());
    // One page for two checks, built from the `trackId` 77 in the lookup's answer.
    EXPECT_EQ(environment->opened, QList<QUrl>{QUrl(u"https://store.example/app/77"_s)});
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)));
}

TEST_F(UpdatePrompt, ASwipedAwayPromptCallsBackWithoutDeferring)
{
    auto prompt = controller();
    int called = 0;
    prompt->presentUpdateRequiredIfNeeded([&] { ++called; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->isShown(); }, 20000));
    // The callback runs inside this call, so the count is read without waiting. No date is stored,
    // which is why the next check shows the prompt again.
    prompt->dismissed();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)));

    // Reminded later, the next check asks the store and shows nothing.
    prompt->presentUpdateRequiredIfNeeded([&] { ++called; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->isShown(); }, 20000));
    prompt->remindMeLater();
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(defaults.contains(QString::fromLatin1(UpdateRequiredConstants::updateRemindLaterDateKey)));
    prompt->presentUpdateRequiredIfNeeded([&] { ++called; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return called == 3; }, 20000));
    EXPECT_FALSE(prompt->isShown());
    EXPECT_TRUE(environment->opened.isEmpty());
}

TEST_F(UpdatePrompt, AFailedOrEmptyLookupGoesOnAtOnce)
{
    auto prompt = controller();
    // One body is valid JSON without a result, the other is no JSON at all. In both cases the
    // caller must go on, or a broken store answer would block the app.
    for (const QByteArray &body : {QByteArray(R"({"results":[]})"), QByteArray("not json")}) {
        answer(body);
        bool called = false;
        prompt->presentUpdateRequiredIfNeeded([&] { called = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 20000)) << body.constData();
        EXPECT_FALSE(prompt->isShown());
    }
}

} // namespace
} // namespace kv
