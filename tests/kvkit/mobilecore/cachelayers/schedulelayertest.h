#pragma once

// A signed-in session against the loopback server with the schedule and offer routes, and what the
// schedule-side cache layer tests check: one load's outcome, the layer's cache files and their ages.

#include "kvkit/mobilecore/session/sessionharness.h"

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
#include <string>
#include <optional>

namespace kv::test {

/** How a load ended: the number of records it returned, or its error. */
struct LoadOutcome {
    std::optional<std::size_t> count;
    std::exception_ptr error;

    [[nodiscard]] std::optional<CacheableError::Case> cacheableError() const
    {
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const CacheableError &e) {
            return e.kind();
        } catch (...) {
        }
        return std::nullopt;
    }
    [[nodiscard]] std::optional<KVBasicError::Case> basicError() const
    {
        const auto e = basicErrorOf(error);
        return e ? std::optional(e->kind()) : std::nullopt;
    }
};

template <class T>
QCoro::Task<LoadOutcome> countOf(QCoro::Task<T> load)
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

/** The user Ann (id 77, store 4021, zone America/Chicago) signed in; the layer tests start from here. */
class ScheduleLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        const LoginOutcome login = harness.login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42"));
        ASSERT_TRUE(login.success);
    }

    template <class T>
    LoadOutcome run(QCoro::Task<T> load)
    {
        return QCoro::waitFor(countOf(std::move(load)));
    }

    [[nodiscard]] static QDir folder(StorageType type = StorageType::cache) { return QDir(storage::folder(type)); }

    /** The layer's files whose names start with `prefix`. */
    [[nodiscard]] static QStringList filesOf(const QString &prefix, StorageType type = StorageType::cache)
    {
        return folder(type).entryList({prefix + QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    }

    /** Makes every file starting with `prefix` look modified `seconds` ago. */
    static void ageFiles(const QString &prefix, double seconds, StorageType type = StorageType::cache)
    {
        const QDateTime stamp = QDateTime::currentDateTimeUtc().addMSecs(qint64(-seconds * 1000));
        for (const QString &name : filesOf(prefix, type)) {
            QFile file(folder(type).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
    }

    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return harness.requestsTo(path); }

    /** Replaces a route's answer for the rest of the test. */
    void answer(const QString &path, testserver::Response response)
    {
        harness.server.addRoute(testserver::Method::Get, path,
            [response](const testserver::Request &) { return response; }, testserver::TestServer::Access::Protected);
    }

    SessionHarness harness;
};

/** One load of a layer as the table tests see it: what it asks, where it caches, what it returns. */
template <class Layer>
struct LayerOp {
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
class LayerTableTest : public ScheduleLayerTest, public testing::WithParamInterface<LayerOp<Layer>> {
protected:
    std::unique_ptr<Layer> makeLayer() { return std::make_unique<Layer>(harness.session); }

    LoadOutcome load(Layer &layer, RefreshPolicy policy)
    {
        LoadOutcome outcome = QCoro::waitFor(this->GetParam().load(layer, policy));
        layer.workQ().sync([] { }); // the file is written after the value is returned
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

template <class Layer>
std::string opName(const testing::TestParamInfo<LayerOp<Layer>> &info)
{
    return info.param.name;
}

} // namespace kv::test
