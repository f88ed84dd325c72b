#pragma once

// What the cache layer tests share: a signed-in session against the loopback server with the routes of
// every area the layers load, one of each staff-side layer over it, how a load ended, the layers' cache
// files and their ages, and the checks every cached load of a layer shares.

#include "kvkit/mobilecore/session/sessionharness.h"

// The layers' records are complete here: tests hold the layers' tasks and values.
#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "dto/contacts/contactdto.h"
#include "dto/library/librarydocumentdto.h"
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "dto/security/securityquestionanswerdto.h"
#include "dto/security/securityquestiondto.h"
#include "dto/timeoff/ptobalancecontainer.h"

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/contactscachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/librarycachelayer.h"
#include "mobilecore/cachelayers/preferencescachelayer.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayer.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/async/serialqueue.h"

#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/cache/storagetype.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace kv::test {

/** The CacheableError case of an error; none for any other error and for none. */
inline std::optional<CacheableError::Case> cacheableErrorOf(const std::exception_ptr &error)
{
    const auto cacheable = errorAs<CacheableError>(error);
    return cacheable ? std::optional(cacheable->kind()) : std::nullopt;
}

/** Runs a task to its end and hands back its error (none on success). */
template <class T> std::exception_ptr errorOf(QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>)
            await(std::move(task));
        else
            (void)await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

/** How a load ended: the number of records it returned, or its error. */
struct LoadOutcome {
    std::optional<std::size_t> count;
    std::exception_ptr error;

    [[nodiscard]] std::optional<CacheableError::Case> cacheableError() const { return cacheableErrorOf(error); }
    [[nodiscard]] std::optional<KVBasicError::Case> basicError() const
    {
        const auto e = basicErrorOf(error);
        return e ? std::optional(e->kind()) : std::nullopt;
    }
};

template <class T> QCoro::Task<LoadOutcome> countOf(QCoro::Task<T> load)
{
    LoadOutcome outcome;
    try {
        const T value = co_await std::move(load);
        if constexpr (requires { value.size(); })
            outcome.count = value.size();
        else
            outcome.count = value ? 1 : 0;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

/** One of each layer over one session. */
struct StaffLayers {
    StaffLayers(const NetworkEnvironment &network, const std::shared_ptr<AuthCacheLayer> &session)
        : client(network, session)
        , employee(network, session)
        , timeOff(network, session)
        , preferences(network, session)
        , contacts(network, session)
        , library(network, session)
        , ewa(network, session)
        , security(network, session)
        , wellness(network, session)
    {
    }

    /** Waits for the cache files queued for writing. */
    void drain()
    {
        for (SerialQueue *q : {&client.workQ(), &employee.workQ(), &timeOff.workQ(), &preferences.workQ(),
                 &contacts.workQ(), &library.workQ(), &ewa.workQ(), &security.workQ(), &wellness.workQ()})
            await(q->drained());
    }

    ClientCacheLayer client;
    EmployeeCacheLayer employee;
    TimeOffCacheLayer timeOff;
    PreferencesCacheLayer preferences;
    ContactsCacheLayer contacts;
    LibraryCacheLayer library;
    EWACacheLayer ewa;
    SecurityQuestionAnswerCacheLayer security;
    WellnessSurveyCacheLayer wellness;
};

/** The user Ann (id 77, store 4021, zone America/Chicago) signed in; the layer tests start from here. */
class CacheLayerTest : public testing::Test {
protected:
    CacheLayerTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTimeOffRoutes(harness.server);
        testserver::registerPreferencesRoutes(harness.server);
        testserver::registerContactRoutes(harness.server);
        testserver::registerLibraryRoutes(harness.server);
        testserver::registerEwaRoutes(harness.server);
        testserver::registerSecurityQuestionRoutes(harness.server);
        testserver::registerWellnessRoutes(harness.server);
        harness.setOnline(true);
        const LoginOutcome login = harness.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42"));
        if (!login.success)
            throw std::runtime_error("the test user did not sign in");
    }

    template <class T> LoadOutcome run(QCoro::Task<T> load) { return QCoro::waitFor(countOf(std::move(load))); }

    [[nodiscard]] static QDir folder(StorageType type = StorageType::cache) { return QDir(storage::folder(type)); }

    /** The path of the cache file `name` (without ".json"). */
    [[nodiscard]] static QString filePath(const QString &name, StorageType type = StorageType::cache)
    {
        return folder(type).filePath(name + QStringLiteral(".json"));
    }

    [[nodiscard]] static QByteArray fileBytes(const QString &name)
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /** The layer's files whose names start with `prefix`. */
    [[nodiscard]] static QStringList filesOf(const QString &prefix, StorageType type = StorageType::cache)
    {
        return folder(type).entryList({prefix + QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }

    /** Moves a file's modification date into the past, as if it had been written `seconds` ago. */
    static void agePath(const QString &path, double seconds)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << qPrintable(path);
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTimeUtc().addMSecs(qint64(-seconds * 1000)), QFileDevice::FileModificationTime));
    }

    /** Ages the cache file `name` (without ".json"). */
    static void age(const QString &name, double seconds) { agePath(filePath(name), seconds); }

    /** Ages every file starting with `prefix`. */
    static void ageFiles(const QString &prefix, double seconds, StorageType type = StorageType::cache)
    {
        for (const QString &name : filesOf(prefix, type))
            agePath(folder(type).filePath(name), seconds);
    }

    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return harness.requestsTo(path); }

    /** Replaces a route's answer for the rest of the test. */
    void answer(const QString &path, testserver::Response response)
    {
        harness.server.addRoute(
            testserver::Method::Get, path, [response](const testserver::Request &) { return response; },
            testserver::TestServer::Access::Protected);
    }

    SessionHarness harness;
};

/** One load of a layer as the table tests see it: what it asks, where it caches, what it returns. */
template <class Layer> struct LayerOp {
    const char *name;
    QString path; ///< the server path the load asks
    QString filePrefix; ///< its cache file's name, or the start of it for files kept per request
    StorageType storage;
    double lifeTime;
    std::size_t count; ///< records the fixture answers with
    std::function<QCoro::Task<LoadOutcome>(Layer &, RefreshPolicy)> load;
};

/**
 * The checks every load of a layer shares: the policy rule against the file's lifetime, the file name,
 * and that an empty answer, a server error and a missing network path reach the caller with the
 * earlier file left as it was.
 */
template <class Layer>
class LayerTableTest : public CacheLayerTest, public testing::WithParamInterface<LayerOp<Layer>> {
protected:
    std::unique_ptr<Layer> makeLayer() { return std::make_unique<Layer>(harness.network, harness.session); }

    LoadOutcome load(Layer &layer, RefreshPolicy policy)
    {
        LoadOutcome outcome = QCoro::waitFor(this->GetParam().load(layer, policy));
        await(layer.workQ().drained()); // the file is written after the value is returned
        return outcome;
    }

    void checkPolicyRuleAndLifetime()
    {
        const auto &op = this->GetParam();
        auto layer = makeLayer();
        const qsizetype before = requestsTo(op.path);
        EXPECT_EQ(load(*layer, RefreshPolicy::useCache).count, op.count) << "no file yet: the server answers";
        EXPECT_EQ(requestsTo(op.path), before + 1);
        ASSERT_EQ(filesOf(op.filePrefix, op.storage).size(), 1);

        EXPECT_EQ(load(*layer, RefreshPolicy::useCache).count, op.count);
        EXPECT_EQ(requestsTo(op.path), before + 1) << "a valid file answers";
        auto restarted = makeLayer();
        EXPECT_EQ(load(*restarted, RefreshPolicy::useCache).count, op.count);
        EXPECT_EQ(requestsTo(op.path), before + 1) << "the file outlives the layer";

        EXPECT_EQ(load(*layer, RefreshPolicy::reload).count, op.count);
        EXPECT_EQ(requestsTo(op.path), before + 2) << "reload always asks";

        ageFiles(op.filePrefix, op.lifeTime - 5, op.storage);
        EXPECT_EQ(load(*restarted, RefreshPolicy::useCache).count, op.count);
        EXPECT_EQ(requestsTo(op.path), before + 2) << "still within its lifetime";
        ageFiles(op.filePrefix, op.lifeTime + 1, op.storage);
        EXPECT_EQ(load(*layer, RefreshPolicy::useCache).count, op.count);
        EXPECT_EQ(requestsTo(op.path), before + 3) << "an expired file asks the server";
    }

    void checkFailures()
    {
        const auto &op = this->GetParam();
        auto layer = makeLayer();
        ASSERT_EQ(load(*layer, RefreshPolicy::reload).count, op.count);
        const QStringList files = filesOf(op.filePrefix, op.storage);
        ASSERT_EQ(files.size(), 1);
        const QString file = folder(op.storage).filePath(files.front());
        QFile stored(file);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray kept = stored.readAll();
        stored.close();

        answer(op.path, testserver::Response::empty());
        EXPECT_EQ(load(*layer, RefreshPolicy::reload).cacheableError(), CacheableError::noContent);
        answer(op.path, testserver::Response::rawJson({}));
        EXPECT_EQ(load(*layer, RefreshPolicy::reload).cacheableError(), CacheableError::noContent);
        answer(op.path, testserver::Response::error(500, QStringLiteral("E500"), QStringLiteral("Down")));
        EXPECT_EQ(load(*layer, RefreshPolicy::reload).basicError(), KVBasicError::Case::genericError);
        answer(op.path, testserver::Response::rawJson(R"({"unexpected": true})"));
        EXPECT_TRUE(load(*layer, RefreshPolicy::reload).error) << "a body of another shape";
        harness.setOnline(false);
        EXPECT_EQ(load(*layer, RefreshPolicy::useCache).cacheableError(), CacheableError::noNetworkConnection);
        harness.setOnline(true);

        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), kept) << "no failure touches the earlier file";
        const qsizetype asked = requestsTo(op.path);
        EXPECT_EQ(load(*layer, RefreshPolicy::useCache).count, op.count) << "and it still answers";
        EXPECT_EQ(requestsTo(op.path), asked);
    }
};

// The two checks every layer's table of loads runs, under the names each layer's suite reports.
#define KV_LAYER_LOAD_TESTS(Suite)                                                                                     \
    TEST_P(Suite, AnswerFromAValidFileOnlyWhenThePolicyAllows)                                                         \
    {                                                                                                                  \
        checkPolicyRuleAndLifetime();                                                                                  \
    }                                                                                                                  \
    TEST_P(Suite, FailuresReachTheCallerAndKeepTheFile)                                                                \
    {                                                                                                                  \
        checkFailures();                                                                                               \
    }

template <class Layer> std::string opName(const testing::TestParamInfo<LayerOp<Layer>> &info)
{
    return info.param.name;
}

} // namespace kv::test
