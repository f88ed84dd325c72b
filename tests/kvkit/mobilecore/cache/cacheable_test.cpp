/*
 * Runs loads through a small cache layer against a loopback HTTP server and a temporary group
 * folder, then checks which source answered, what the cache file holds and which error reached the
 * caller. The fixture starts reachability monitoring and the server and hands both to the layer
 * through a network environment. A test usually places a file of a chosen age, makes a layer and
 * calls load, which waits for the coroutine and then for the layer's work queue, because the file
 * is written there after the value is returned. The fixture's now is the layer's clock, so ages
 * are set, not waited for.
 */
#include "kvkit/foundation/erroras.h"

#include "cachetestfolder.h"
#include "cachetestrecord.h"
#include "kvkit/mobilecore/session/awaittask.h"

#include "mobilecore/cache/cacheable.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/network/shareddatasource.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using Records = std::vector<CacheTestRecord>;
using testserver::Method;
using testserver::TestServer;

// The "extra" key and the spacing do not survive decoding into records, so a file equal to these
// bytes proves that the body itself was stored and not a value encoded again.
const QByteArray serverBody = R"([ {"id": 1, "name": "Ann", "extra": true}, {"id": 2, "name": "Ben"} ])";
const Records serverRecords{{1, QStringLiteral("Ann"), std::nullopt}, {2, QStringLiteral("Ben"), std::nullopt}};
// Differs from the server's records in id, name and length, so a returned value tells which source
// it came from.
const QByteArray fileBody = R"([{"id":7,"name":"Cached"}])";
const Records fileRecords{{7, QStringLiteral("Cached"), std::nullopt}};

/** One GET of a path on the test server. */
struct EngineTarget {
    QString path;
    [[nodiscard]] RequestDescription request(const HttpHeaders &) const
    {
        RequestDescription d;
        d.method = HttpMethod::get;
        d.path = path;
        return d;
    }
};

class LoopbackSource final : public SharedDataSource {
public:
    explicit LoopbackSource(QUrl base) : m_base(std::move(base)) {}
    [[nodiscard]] QUrl baseURL() const override { return m_base; }
    [[nodiscard]] HttpHeaders basicHeaders() const override { return {}; }

private:
    QUrl m_base;
};

/** A cache layer the way the domain layers are built: one cache, one service, one work queue. */
class RecordsCacheLayer final : public Cacheable<NetworkService<EngineTarget>> {
public:
    // The lifetime is 30 seconds of the given clock. The cache's name plus ".json" is the file
    // name that the fixture spells out in filePath and placeFile, so the two must change together.
    RecordsCacheLayer(const NetworkEnvironment &network, const QString &label, LocalCache<Records>::Clock clock)
        : records(StorageType::cache, QStringLiteral("RecordsCacheLayer-records"), 30, std::move(clock))
        , m_service(network)
        , m_workQ(label)
    {
    }

    [[nodiscard]] const NetworkService<EngineTarget> &service() const override { return m_service; }
    [[nodiscard]] SerialQueue &workQ() override { return m_workQ; }
    void purgeAll() override
    {
        // A standard exception from clearing is dropped, so the caller cannot tell a cleared
        // folder from a failed attempt.
        try {
            storage::clearStorage(StorageType::cache);
        } catch (const std::exception &) {
        }
    }

    // The closure runs when loadAsync decides to ask the server, so requestsMade staying at 0
    // shows that the cache answered or the load was refused. This is a plain function that passes
    // on loadAsync's task, so whatever loadAsync throws before it has a task to return leaves here
    // at the call, not at the co_await.
    QCoro::Task<Records> getRecords(RefreshPolicy policy)
    {
        ++requestsStarted;
        return loadAsync<Records>(policy, records, [this] {
            ++requestsMade;
            return service().provider().asyncRequest(EngineTarget{QStringLiteral("/records")});
        });
    }

    LocalCache<Records> records;
    int requestsStarted = 0;
    int requestsMade = 0;

private:
    NetworkService<EngineTarget> m_service;
    SerialQueue m_workQ;
};

/** A finished load: its value or its error. */
struct Outcome {
    // capture sets exactly one of the two: the value when the load returned, the error when it
    // threw.
    std::optional<Records> value;
    std::exception_ptr error;
};

// Turns a load that may throw into one that returns, so a test can wait for it and look at the
// error afterwards. The task is taken by value and so lives in this coroutine's frame for as long
// as it is awaited. An exception thrown while the argument is still being made is not caught here.
QCoro::Task<Outcome> capture(QCoro::Task<Records> load)
{
    Outcome outcome;
    try {
        outcome.value = co_await std::move(load);
    } catch (...) {
        // The exception_ptr keeps the exception alive after the handler ends, so errorAs can look
        // into it later.
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template <class E> std::optional<E> errorAs(const Outcome &outcome)
{
    // The qualified name reaches the helper that takes an exception_ptr. Unqualified, the lookup
    // would stop at this template, which takes an Outcome.
    return test::errorAs<E>(outcome.error);
}

class CacheableTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the server has to listen before its base URL is taken, and network
        // has to be filled before makeLayer passes it on.
        bridge.startMonitoring();
        ASSERT_TRUE(server.listen());
        network = {&manager, std::make_shared<LoopbackSource>(server.baseUrl()), &bridge};
        answer(testserver::Response::rawJson(serverBody));
    }

    // Each request gets a copy of the same response. A later call for this path replaces the
    // earlier answer, which the failure tests use to override the one set in SetUp.
    void answer(testserver::Response response)
    {
        server.addRoute(
            Method::Get, QStringLiteral("/records"), [response](const testserver::Request &) { return response; });
    }

    Outcome load(RecordsCacheLayer &layer, RefreshPolicy policy)
    {
        Outcome outcome = QCoro::waitFor(capture(layer.getRecords(policy)));
        test::await(layer.workQ().drained()); // let the write land before the test looks at the file
        return outcome;
    }

    [[nodiscard]] QString filePath() const
    {
        return QDir(group.storagePath()).filePath(QStringLiteral("RecordsCacheLayer-records.json"));
    }

    /** Puts a file in place, modified `age` before the layer's clock. */
    void placeFile(const QByteArray &bytes, std::chrono::duration<double> age = 0s)
    {
        // The bytes go first and the time second, since writing would renew the modification time.
        group.writeFile(QStringLiteral("RecordsCacheLayer-records.json"), bytes);
        // The integer division drops the milliseconds: 1234567 becomes 1234000. The time read back
        // then equals the time set even where file times are kept in whole seconds.
        const QDateTime modified
            = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000, Qt::UTC);
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        // The file keeps a current time and the clock moves instead. With an age of 29.9 s, now is
        // 29.9 s after the modification time, just inside the lifetime of 30.
        now = std::chrono::system_clock::time_point(std::chrono::milliseconds(modified.toMSecsSinceEpoch()))
            + std::chrono::duration_cast<std::chrono::system_clock::duration>(age);
    }

    // Shared, as every adopter is: a load holds it weakly while it waits for the server.
    std::shared_ptr<RecordsCacheLayer> makeLayer(const QString &label = QStringLiteral("RecordsCacheLayer.work.q"))
    {
        // The closure reads the fixture's now at each call, so a test can move the time after the
        // layer is made. It captures the fixture, which therefore has to outlive the layer.
        return std::make_shared<RecordsCacheLayer>(network, label, [this] { return now; });
    }

    // Declared first, so the folder is redirected before the other members are built and restored
    // after they are destroyed.
    ScopedGroupFolder group;
    TestServer server;
    // The raw pointer stays here so that tests can change the network state after the bridge has
    // taken ownership. It must be declared before the bridge, whose initializer uses it.
    ManualPathSource *path = new ManualPathSource; // owned by the bridge
    ReachabilityBridge bridge{std::unique_ptr<NetworkPathSource>(path)};
    QNetworkAccessManager manager;
    NetworkEnvironment network;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

// ---- cache or server

struct CacheableAgeCase {
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters,
    // digits and underscores.
    const char *name;
    double ageSeconds;
    RefreshPolicy policy;
    bool asksServer;
};

class CacheableAge : public CacheableTest, public testing::WithParamInterface<CacheableAgeCase> {};

TEST_P(CacheableAge, AnswersFromAValidFileOnlyWhenThePolicyAllows)
{
    const auto &c = GetParam();
    placeFile(fileBody, std::chrono::duration<double>(c.ageSeconds));
    const auto layer = makeLayer();
    const Outcome outcome = load(*layer, c.policy);
    ASSERT_FALSE(outcome.error);
    // The layer's count and the server's own count must agree, so a request that is sent twice for
    // one load, or counted but not sent, shows up.
    EXPECT_EQ(layer->requestsMade, c.asksServer ? 1 : 0);
    EXPECT_EQ(server.requestCount(), c.asksServer ? 1 : 0);
    EXPECT_EQ(outcome.value, c.asksServer ? serverRecords : fileRecords);
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), c.asksServer ? serverBody : fileBody)
        << "a fetched body is stored as it came; a cache answer writes nothing";
}

// The bound is exclusive: at 29.9 s the file answers, at exactly 30 s the server is asked. Reload
// asks the server even when the file is 1 s old.
INSTANTIATE_TEST_SUITE_P(Lifetime30, CacheableAge,
    testing::Values(CacheableAgeCase{"fresh_use_cache", 1, RefreshPolicy::useCache, false},
        CacheableAgeCase{"just_inside_use_cache", 29.9, RefreshPolicy::useCache, false},
        CacheableAgeCase{"at_lifetime_use_cache", 30, RefreshPolicy::useCache, true},
        CacheableAgeCase{"fresh_reload", 1, RefreshPolicy::reload, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CacheableTest, OfflineIsRefusedEvenWithAValidFile)
{
    placeFile(fileBody, 1s);
    const auto layer = makeLayer();
    // The path changes after the layer is made, so the state at the time of the load decides. The
    // file is 1 s old and would otherwise have answered.
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    const Outcome offline = load(*layer, RefreshPolicy::useCache);
    const auto error = errorAs<CacheableError>(offline);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), CacheableError::noNetworkConnection);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Please check your network connection"));
    EXPECT_EQ(layer->requestsMade, 0);
    EXPECT_EQ(server.requestCount(), 0);

    // A path that still requires a connection counts as offline too, and reload is refused just as
    // useCache is.
    path->setPath({NetworkPath::Status::requiresConnection, false, false});
    EXPECT_TRUE(errorAs<CacheableError>(load(*layer, RefreshPolicy::reload)).has_value());

    // Back online, the placed file answers unchanged, so the refused loads neither removed nor
    // rewrote it.
    path->setPath({NetworkPath::Status::satisfied, true, true});
    EXPECT_EQ(load(*layer, RefreshPolicy::useCache).value, fileRecords);
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), fileBody);
}

TEST_F(CacheableTest, NoFileAsksTheServerAndTheNewFileAnswersNextTime)
{
    const auto layer = makeLayer();
    ASSERT_FALSE(QFile::exists(filePath()));
    EXPECT_EQ(load(*layer, RefreshPolicy::useCache).value, serverRecords);
    ASSERT_TRUE(layer->records.lastRefresh());

    // The file got its time from the system clock, after the fixture's now was taken. Starting
    // again from the real time makes the file about 10 s old, well inside the lifetime.
    now = std::chrono::system_clock::now() + 10s;
    EXPECT_EQ(load(*layer, RefreshPolicy::useCache).value, serverRecords);
    EXPECT_EQ(server.requestCount(), 1) << "the second load was a cache hit";
}

TEST_F(CacheableTest, ReloadRestartsTheFilesAge)
{
    // At 25 s the file is still valid, so it is the reload policy that sends this load to the
    // server.
    placeFile(fileBody, 25s);
    const auto layer = makeLayer();
    const QDateTime before = *layer->records.lastRefresh();
    ASSERT_TRUE(load(*layer, RefreshPolicy::reload).value);
    EXPECT_GT(*layer->records.lastRefresh(), before);
}

TEST_F(CacheableTest, AnAdopterThatIsNotSharedIsRefusedBeforeAnythingIsSent)
{
    RecordsCacheLayer onTheStack(network, QStringLiteral("Stack.work.q"), [this] { return now; });
    // No shared_ptr owns this layer, so the weak hold that a load takes cannot be had. The task is
    // not awaited here, so the exception has to come from the call itself.
    EXPECT_THROW((void)onTheStack.getRecords(RefreshPolicy::reload), std::logic_error);
    EXPECT_EQ(onTheStack.requestsMade, 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(CacheableTest, CorruptValidFileCountsAsAMissAndIsReplaced)
{
    // The id is a string where a number is needed. At 1 s the file is valid by age, but it cannot
    // be decoded, and the load goes on as if there were no file.
    placeFile(R"([{"id":"seven"}])", 1s);
    const auto layer = makeLayer();
    const Outcome outcome = load(*layer, RefreshPolicy::useCache);
    EXPECT_EQ(outcome.value, serverRecords);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), serverBody);
}

// ---- failures leave the file alone

struct FailureCase {
    const char *name;
    // Called inside the test body, so the response is built for that run and not when the suite is
    // registered.
    std::function<testserver::Response()> response;
    std::function<bool(const Outcome &)> isExpectedError;
};

class CacheableFailure : public CacheableTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(CacheableFailure, ReachesTheCallerAndKeepsTheEarlierFile)
{
    // A file of 5 s could have answered, yet a failed reload must not fall back to it: the caller
    // gets the error and no value.
    placeFile(fileBody, 5s);
    answer(GetParam().response());
    const auto layer = makeLayer();
    const Outcome outcome = load(*layer, RefreshPolicy::reload);
    EXPECT_FALSE(outcome.value);
    EXPECT_TRUE(GetParam().isExpectedError(outcome));
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), fileBody);

    // The earlier file still answers while it is young enough.
    const Outcome cached = load(*layer, RefreshPolicy::useCache);
    EXPECT_EQ(cached.value, fileRecords);
    // The one request is that of the failed reload; the second load was answered by the file.
    EXPECT_EQ(server.requestCount(), 1);
}

// Checks the kind as well as the type, because a refusal for lack of a network is a CacheableError
// too.
bool isNoContent(const Outcome &o)
{
    const auto e = errorAs<CacheableError>(o);
    return e && e->kind() == CacheableError::noContent;
}

// An empty body counts as no content with status 204 and with 200 alike, not as a decoding
// failure. An object in place of the list is a decoding error, and the 401 and 500 answers arrive
// as different kinds of KVBasicError.
INSTANTIATE_TEST_SUITE_P(Failures, CacheableFailure,
    testing::Values(FailureCase{"no_content_204", [] { return testserver::Response::empty(204); }, isNoContent},
        FailureCase{"empty_200", [] { return testserver::Response::rawJson({}); }, isNoContent},
        FailureCase{"body_of_another_shape", [] { return testserver::Response::rawJson(R"({"id":1})"); },
            [](const Outcome &o) { return errorAs<json::DecodingError>(o).has_value(); }},
        FailureCase{"unauthorized",
            [] { return testserver::Response::error(401, QStringLiteral("E401"), QStringLiteral("Session ended")); },
            [](const Outcome &o) {
                const auto e = errorAs<KVBasicError>(o);
                return e && e->kind() == KVBasicError::Case::unauthorized;
            }},
        FailureCase{"server_error",
            [] { return testserver::Response::error(500, QStringLiteral("E500"), QStringLiteral("Down")); },
            [](const Outcome &o) {
                const auto e = errorAs<KVBasicError>(o);
                return e && e->kind() == KVBasicError::Case::genericError;
            }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the write

TEST_F(CacheableTest, TheValueIsReturnedBeforeTheFileIsWritten)
{
    // At 60 s, twice the lifetime, useCache has to ask the server, while the old file remains as
    // something to compare with.
    placeFile(fileBody, 60s);
    const auto layer = makeLayer();
    // The job below borrows these three by reference, so the queue has to be drained before they
    // go out of scope.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // Hold the layer's queue so that the write has to wait behind this job.
    layer->workQ().dispatch([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a wake-up without cause and a release that comes before the job
        // starts to wait.
        released.wait(lock, [&] { return open; });
    });

    const QDateTime fileTime = *layer->records.lastRefresh();
    const QDateTime asked = QDateTime::currentDateTimeUtc();
    // The fixture's load would wait for the queue, which is held here, and would not return.
    const Outcome outcome = QCoro::waitFor(capture(layer->getRecords(RefreshPolicy::useCache)));
    EXPECT_EQ(outcome.value, serverRecords);
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), fileBody) << "not written yet";
    // A reader meanwhile (the widget's hand-off after a load) finds the answer, not the file before it.
    EXPECT_EQ(layer->records.storedValue(), serverRecords);
    // A screen shows when its data was fetched as soon as the answer is there, not the old file's time.
    ASSERT_TRUE(layer->records.lastRefresh());
    EXPECT_GT(*layer->records.lastRefresh(), fileTime);
    EXPECT_GE(layer->records.lastRefresh()->toMSecsSinceEpoch(), asked.toMSecsSinceEpoch());

    {
        // The flag changes under the mutex so that the job cannot miss it between its check and
        // its sleep. The lock is released before the notification, so the woken job can take it at
        // once.
        const std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    test::await(layer->workQ().drained());
    EXPECT_EQ(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")), serverBody);
    EXPECT_EQ(layer->records.storedValue(), serverRecords);
}

TEST_F(CacheableTest, TwoLayersWritingAtOnceLeaveAWholeFile)
{
    int served = 0;
    server.addRoute(Method::Get, QStringLiteral("/records"), [&served](const testserver::Request &) {
        ++served;
        QByteArray body = "[";
        // Bodies in a row differ in length: the first request gets 1 % 3 + 1 = 2 times 500
        // records, the second 1500, the third 500. A mix of two writes would therefore show.
        for (int i = 0; i < 500 * (served % 3 + 1); ++i)
            body += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"name":"n)"
                + QByteArray::number(served) + R"("})";
        return testserver::Response::rawJson(body + "]");
    });
    const auto a = makeLayer(QStringLiteral("ALayer.work.q"));
    const auto b = makeLayer(QStringLiteral("BLayer.work.q"));
    for (int round = 0; round < 10; ++round) {
        // QCoro tasks start running when they are called, so both requests are under way before
        // the first wait.
        auto first = capture(a->getRecords(RefreshPolicy::reload));
        auto second = capture(b->getRecords(RefreshPolicy::reload));
        EXPECT_TRUE(QCoro::waitFor(std::move(first)).value);
        EXPECT_TRUE(QCoro::waitFor(std::move(second)).value);
    }
    test::await(a->workQ().drained());
    test::await(b->workQ().drained());
    // Ten rounds with two layers: every reload sent a request of its own.
    EXPECT_EQ(server.requestCount(), 20);
    // Either layer may have written last, so each of the three lengths is accepted. A torn file
    // would fail to decode or hold another number of records.
    const auto stored = json::decode<Records>(group.readFile(QStringLiteral("RecordsCacheLayer-records.json")));
    EXPECT_TRUE(stored.size() == 500 || stored.size() == 1000 || stored.size() == 1500);
}

} // namespace
} // namespace kv::test
