/*
 * Runs the trade and time-off services against a local test server with a signed-in user and
 * checks what their reads return, which requests they send and how failures surface. Tests replace
 * a route's answer, call a service and compare a short outcome string or the list of received
 * requests. Trade shifts also pass through a file in the permanent storage folder that service
 * instances share. Its writing is queued, so tests wait for the work queue to drain before they
 * look at the file or start the next step.
 */
#include "myschedule/shifttradeservice.h"
#include "myschedule/timeoffservice.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/schedule/shifttradesourcedto.h"
#include "dto/schedule/shifttradetargetdto.h"
#include "dto/coding/json.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cache/storagetype.h"
#include "mobilecore/network/kvbasicerror.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** How a call ended, as the tables name it: "ok", "status N", "undecodable", "offline", "no content" or "other". */
template <class T> QString outcomeOf(QCoro::Task<T> task)
{
    // Turns exceptions into text so that reads with different result types fit one table. An error
    // without a status code reads as status -1.
    try {
        (void)await(std::move(task));
        return u"ok"_s;
    } catch (const KVBasicError &error) {
        return u"status "_s + QString::number(error.statusCode().value_or(-1));
    } catch (const json::DecodingError &) {
        return u"undecodable"_s;
    } catch (const CacheableError &error) {
        if (error.kind() == CacheableError::noNetworkConnection)
            return u"offline"_s;
        if (error.kind() == CacheableError::noContent)
            return u"no content"_s;
        return u"cache error"_s;
    } catch (...) {
        return u"other"_s;
    }
}

/** Ann (id 77, store 4021) signed in against the trade and time-off routes. */
class TradeServicesTest : public testing::Test {
protected:
    // Routes are registered and the harness is online before the login, so the services made in
    // the tests find a session ready to use.
    TradeServicesTest()
    {
        testserver::registerTradeRoutes(harness.server);
        testserver::registerTimeOffRoutes(harness.server);
        harness.setOnline(true);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // login is thrown and ends the test here.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
    }

    // Sets a fixed answer for a path. Tests call it repeatedly for the same path and count on the
    // latest answer being the one served.
    void answer(const QString &path, testserver::Response response)
    {
        // The response is captured by value because the route outlives this call.
        harness.server.addRoute(
            testserver::Method::Get, path, [response](const testserver::Request &) { return response; },
            testserver::TestServer::Access::Protected);
    }

    // Must match the name the service's cache writes, or the checks for the file would look at the
    // wrong place.
    [[nodiscard]] static QString tradeShiftsFile()
    {
        return QDir(storage::folder(StorageType::permanent))
            .filePath(u"ShiftTradeServiceCacheLayer-TradeShifts.json"_s);
    }

    // Returns copies in the order the server lists them. Logins and other calls are left out by
    // path, so tests can compare counts before and after a step.
    [[nodiscard]] QList<testserver::Request> requestsTo(const QString &path) const
    {
        QList<testserver::Request> out;
        for (const auto &request : harness.server.requests())
            if (request.path == path)
                out.append(request);
        return out;
    }

    SessionHarness harness;
};

TEST_F(TradeServicesTest, TradesJoinSourcesAndTargetsAndFailAsAWhole)
{
    ShiftTradeService service(harness.network, harness.session);
    const ShiftTradesDTO trades = await(service.getTrades());
    ASSERT_EQ(trades.sources.size(), 3u);
    EXPECT_EQ(trades.sources[0].sourceId, 5001);
    EXPECT_EQ(trades.sources[1].reason, u""_s);
    ASSERT_EQ(trades.targets.size(), 2u);
    EXPECT_EQ(trades.targets[0].tradeId, 902);
    EXPECT_EQ(trades.targets[0].type, ShiftTradeTargetDTO::TradeType::swap);

    // Both requests go out before either answer is awaited; a failing side fails the whole.
    answer(u"/kv/rest/trades/sources"_s, testserver::Response::error(500, u"E500"_s, u"Down"_s));
    // Counted before the failing call: one more request for targets shows that the failure of the
    // sources did not hold it back.
    const qsizetype targetsBefore = requestsTo(u"/kv/rest/trades/targets"_s).size();
    EXPECT_EQ(outcomeOf(service.getTrades()), u"status 500"_s);
    EXPECT_EQ(requestsTo(u"/kv/rest/trades/targets"_s).size(), targetsBefore + 1);

    ShiftTradeService fresh(harness.network, harness.session);
    // The sources now answer with a valid empty list, so the decoding error can only come from the
    // targets.
    answer(u"/kv/rest/trades/sources"_s, testserver::Response::json(QJsonArray()));
    answer(u"/kv/rest/trades/targets"_s, testserver::Response::rawJson(R"([{"id": 1}])"));
    EXPECT_EQ(outcomeOf(fresh.getTrades()), u"undecodable"_s) << "a target missing its fields";
}

// Every read of the two services against the same server answers: what reaches the caller.
struct StatusCase {
    const char *name;
    QString path;
    // Receives both services and uses one of them, which gives every read the same signature.
    std::function<QString(ShiftTradeService &, TimeOffService &)> call;
};

TEST_F(TradeServicesTest, ServerAnswersReachTheCallerUnchanged)
{
    // The cached read uses reload here; with the cache allowed, a file stored under an earlier
    // answer could reply in place of the server.
    const StatusCase calls[] = {
        {"sources", u"/kv/rest/trades/sources"_s, [](auto &t, auto &) { return outcomeOf(t.getSources()); }},
        {"targets", u"/kv/rest/trades/targets"_s, [](auto &t, auto &) { return outcomeOf(t.getTargets()); }},
        {"trade shifts", u"/kv/rest/trades/shifts"_s,
            [](auto &t, auto &) { return outcomeOf(t.getTradeShifts(RefreshPolicy::reload)); }},
        {"release candidates", u"/kv/rest/trade/release/possible-employees"_s,
            [](auto &t, auto &) { return outcomeOf(t.getReleasePossibleEmployees(5001)); }},
        {"time off by range", u"/kv/rest/timeoff/range/by-employee"_s,
            [](auto &, auto &o) { return outcomeOf(o.getTimeOffsByRange(u"2026-03-01"_s, u"2026-03-31"_s)); }},
        {"time off by day part", u"/kv/rest/timeoff/dayparts/current-employee"_s,
            [](auto &, auto &o) { return outcomeOf(o.getTimeOffsByDayParts(u"2026-03-01"_s, u"2026-03-31"_s)); }},
    };
    struct Answer {
        const char *name;
        testserver::Response response;
        QString tradeShifts; ///< what the cached read reports
        QString others; ///< what the plain reads report
    };
    // Only the read of trade shifts tells an answer without content apart from a malformed one;
    // the plain reads try to decode it and fail. An empty list is a success for all of them.
    const Answer answers[] = {
        {"empty list", testserver::Response::json(QJsonArray()), u"ok"_s, u"ok"_s},
        {"no content", testserver::Response::empty(), u"no content"_s, u"undecodable"_s},
        {"not found", testserver::Response::error(404, u"NOT_FOUND"_s, u"Gone"_s), u"status 404"_s, u"status 404"_s},
        {"server error", testserver::Response::error(503, u"E503"_s, u"Busy"_s), u"status 503"_s, u"status 503"_s},
        {"object for a list", testserver::Response::rawJson(R"({"id": 1})"), u"undecodable"_s, u"undecodable"_s},
    };
    for (const Answer &a : answers) {
        for (const StatusCase &c : calls) {
            SCOPED_TRACE(std::string(a.name) + " / " + c.name);
            answer(c.path, a.response);
            // New services for each pair, so nothing held in memory from the previous answer can
            // affect this one.
            ShiftTradeService trades(harness.network, harness.session);
            TimeOffService timeOff(harness.network, harness.session);
            // The path alone decides which of the two expectations applies.
            const QString expected = c.path.endsWith(u"/trades/shifts") ? a.tradeShifts : a.others;
            EXPECT_EQ(c.call(trades, timeOff), expected);
            // Lets queued cache work finish before the service goes out of scope and the next pair
            // begins.
            await(trades.workQ().drained());
        }
    }
}

TEST_F(TradeServicesTest, TradeShiftsComeFromTheirFileOnlyWhenThePolicyAllowsAndOnlyOnline)
{
    ShiftTradeService service(harness.network, harness.session);
    // Starts without a stored file, so the first read has to ask the server even though its policy
    // allows the cache.
    service.purgeAll();
    const QString path = u"/kv/rest/trades/shifts"_s;
    // Later checks are relative to this count: one more after the first read, two after the reload
    // and three after the expiry.
    const qsizetype before = requestsTo(path).size();

    const auto first = await(service.getTradeShifts(RefreshPolicy::useCache));
    // The file is written through the queue, so its existence can only be checked once the queue
    // is empty.
    await(service.workQ().drained());
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->shiftID, 5001);
    EXPECT_TRUE(QFileInfo::exists(tradeShiftsFile()));

    // Another instance shares the file: within its 30 seconds the cache-allowing policy asks nobody.
    ShiftTradeService other(harness.network, harness.session);
    EXPECT_EQ(await(other.getTradeShifts(RefreshPolicy::useCache)).size(), 2u);
    EXPECT_EQ(requestsTo(path).size(), before + 1);
    EXPECT_EQ(await(other.getTradeShifts(RefreshPolicy::reload)).size(), 2u);
    await(other.workQ().drained());
    EXPECT_EQ(requestsTo(path).size(), before + 2) << "reload always asks";

    QFile file(tradeShiftsFile());
    // ReadWrite keeps the contents; WriteOnly alone would truncate the file, and the next read
    // would then test an empty file instead of an old one.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The age is taken from the modification time, so moving it back 31 seconds passes the limit
    // of 30 without waiting.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-31), QFileDevice::FileModificationTime));
    file.close();
    // A new instance has no copy in memory, so the outcome depends on the file's age alone.
    ShiftTradeService late(harness.network, harness.session);
    EXPECT_EQ(await(late.getTradeShifts(RefreshPolicy::useCache)).size(), 2u);
    await(late.workQ().drained());
    EXPECT_EQ(requestsTo(path).size(), before + 3) << "an expired file asks the server";

    // The file was renewed a moment ago by the read above, so its age cannot be the reason for the
    // failure.
    harness.setOnline(false);
    EXPECT_EQ(outcomeOf(service.getTradeShifts(RefreshPolicy::useCache)), u"offline"_s)
        << "a valid file does not answer offline";
    harness.setOnline(true);
}

TEST_F(TradeServicesTest, PurgeEmptiesThePermanentFolderWithTheOtherFilesInIt)
{
    ShiftTradeService service(harness.network, harness.session);
    (void)await(service.getTradeShifts(RefreshPolicy::reload));
    // The write must be done before the purge; otherwise the file could still be missing at that
    // point and the later check would prove nothing.
    await(service.workQ().drained());
    // A file the service never wrote, placed to show that the purge clears the folder and not just
    // the service's own entry.
    const QString neighbour = QDir(storage::folder(StorageType::permanent)).filePath(u"SomeOtherLayer-Value.json"_s);
    QFile other(neighbour);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[]");
    other.close();

    service.purgeAll();
    await(service.workQ().drained());
    EXPECT_FALSE(QFileInfo::exists(tradeShiftsFile()));
    EXPECT_FALSE(QFileInfo::exists(neighbour));
    EXPECT_FALSE(service.tradeShiftsCache().storedValue().has_value()) << "the memory copy goes too";
    service.purgeAll(); // a missing folder is no failure
}

TEST_F(TradeServicesTest, ReleaseCandidatesAreAskedForByShiftId)
{
    ShiftTradeService service(harness.network, harness.session);
    // Shift 5001 has two candidates and 5002 has none; an empty list is a normal answer and not an
    // error.
    const auto coworkers = await(service.getReleasePossibleEmployees(5001));
    ASSERT_EQ(coworkers.size(), 2u);
    EXPECT_EQ(coworkers[0].fullName, u"Omar Haddad"_s);
    EXPECT_TRUE(await(service.getReleasePossibleEmployees(5002)).empty());
    // The harness is new for each test, so the list holds exactly the two calls above, in order.
    const auto asked = requestsTo(u"/kv/rest/trade/release/possible-employees"_s);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].queryValue(u"shiftId"), u"5001"_s);
    EXPECT_EQ(asked[1].queryValue(u"shiftId"), u"5002"_s);
}

TEST_F(TradeServicesTest, TimeOffSendsTheCallersDatesAsTheyAre)
{
    TimeOffService service(harness.network, harness.session);
    // One bound is a plain date and the other carries a time; the query checks below expect both
    // texts unaltered, so the service must not normalize them.
    const auto march = await(service.getTimeOffsByRange(u"2026-03-08"_s, u"2026-03-28T23:59:59"_s));
    ASSERT_EQ(march.size(), 2u);
    // The start date stays text with its own offset, so it is not shifted into another zone on the
    // way to the caller.
    EXPECT_EQ(march[0].startDate, u"2026-03-07T00:00:00.000-06:00"_s);
    EXPECT_EQ(march[0].requestType, TimeOffRequestType::paid);
    EXPECT_EQ(march[1].id, 3102);
    EXPECT_TRUE(await(service.getTimeOffsByRange(u"2026-05-01"_s, u"2026-05-31"_s)).empty());

    const auto parts = await(service.getTimeOffsByDayParts(u"2026-03-29"_s, u"2026-04-04"_s));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].dayPartId, 3);
    EXPECT_EQ(parts[0].requestType, TimeOffRequestType::toWork);

    // The first request is the one for March; the one for May comes after it.
    const auto asked = requestsTo(u"/kv/rest/timeoff/range/by-employee"_s);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked[0].queryValue(u"start"), u"2026-03-08"_s);
    EXPECT_EQ(asked[0].queryValue(u"end"), u"2026-03-28T23:59:59"_s);

    // The server's refusal of a range is the caller's error, not an empty answer.
    EXPECT_EQ(outcomeOf(service.getTimeOffsByRange(u"2026-03-31"_s, u"2026-03-01"_s)), u"status 400"_s);
}

} // namespace
} // namespace kv::test
