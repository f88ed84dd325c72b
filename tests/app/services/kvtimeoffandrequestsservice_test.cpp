/*
 * Checks the time-off service against a test server: the address, headers, query and body a call
 * sends, and what a failed answer becomes for the caller. The fixture puts the time-off routes on
 * the server. A test then usually signs in, awaits a static service call through a shared client
 * and reads back the requests the server recorded. Sets come from one builder, so expected bodies
 * and queries follow from its fixed values. The id of a set steers the server's answer, and
 * failures are compared as short outcome strings.
 */
#include "olderroadharness.h"

#include "mobilecore/network/domainerror.h"
#include "services/kvtimeoffandrequestsservice.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using TimeOff = KVTimeOffAndRequestsService;
using older::RequestKind;
using older::RequestSetDTO;

// 2024-07-22 and 2024-07-26 00:00 UTC; the store's blocked day is 2024-07-09 12:00 to 07-10 11:59.
constexpr std::int64_t julyTwentySecond = 1721606400000;
// The builder below ends its sets here, four days (345600000 ms) after the usual start.
constexpr std::int64_t julyTwentySixth = 1721952000000;
// A set that starts here is answered with 400 on create and update.
constexpr std::int64_t blockedDay = 1720526400000;

// Builds the set the tests send; only id, kind and start vary. An empty id stands for a set the
// server does not have yet. No time-off type is set, which is why timeoffTypeId shows up as a bare
// key in the delete query.
RequestSetDTO requestSet(std::optional<std::int64_t> id, RequestKind kind, std::int64_t start = julyTwentySecond)
{
    RequestSetDTO set;
    set.requestId = id;
    set.clientId = 4021;
    set.employee = 77;
    // Instant takes seconds while the constants are milliseconds, so 1721606400000 becomes
    // 1721606400.0. The body and the query carry milliseconds again.
    set.startDate = Instant::fromSecondsSince1970(double(start) / 1000);
    set.endDate = Instant::fromSecondsSince1970(double(julyTwentySixth) / 1000);
    set.requestType = kind;
    // The ampersand and the spaces have to be escaped in a delete query, as %26 and %20.
    set.reason = u"Family & friends"_s;
    set.clientShifts = {12, 13};
    return set;
}

// What a call came to: "ok", "error <code>" or "http <status>".
QString timeOffOutcome(const std::function<void()> &run)
{
    try {
        // Exceptions of other types are not caught here, so they leave the helper and fail the
        // test instead of passing as an outcome.
        run();
        return u"ok"_s;
    } catch (const DomainError &e) {
        return u"error %1"_s.arg(e.code());
    } catch (const KVWebServiceClientError &e) {
        return u"http %1"_s.arg(e.statusCode());
    }
}

QJsonObject sentBody(const testserver::Request &request)
{
    // A body that is not a JSON object gives an empty object, so a missing body shows up as
    // missing keys in the checks.
    return QJsonDocument::fromJson(request.body).object();
}

class KVTimeOffAndRequestsServiceTest : public testing::Test {
protected:
    // host is initialised from h, so h must stay declared before it: members are built in the
    // order of their declaration.
    KVTimeOffAndRequestsServiceTest() : host(h.context, &h.center)
    {
        testserver::registerTimeOffRequestRoutes(h.server);
    }

    // Asked for at each use, because the tests sign in after the fixture has been built.
    TimeOff::Client client() { return TimeOff::sharedClient(host); }

    OlderRoadHarness h;
    KVWebClientHost host;
};

TEST_F(KVTimeOffAndRequestsServiceTest, ReadsSendTheirPathsWithTheSessionsPodAndNoVersion)
{
    h.signIn();
    const auto list = await(TimeOff::timeOffRequestList(client()));
    ASSERT_TRUE(list);
    EXPECT_TRUE(QJsonDocument::fromJson(*list).object().contains(u"userRequestSets"_s));
    const auto meta = await(TimeOff::timeOffClient(client()));
    ASSERT_TRUE(meta);
    EXPECT_TRUE(QJsonDocument::fromJson(*meta).object().contains(u"clientshifts"_s));

    // Passing the time in fixes the range: 7 March 2025 to 7 March 2026. Both ends are compared
    // through blockedRangeMoment itself, so the check holds in whatever zone the machine is; the
    // text format has its own test below.
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 30, 5), QTimeZone::utc());
    const auto blocked = await(TimeOff::rangedBlockedDays(client(), now));
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(QJsonDocument::fromJson(*blocked).isArray());

    const auto requests = h.server.requests();
    // Asserted because the indexes below need three requests; they follow the order of the awaited
    // calls.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].encodedPath, "/kv/rest/timeoff/requests/list");
    EXPECT_EQ(requests[1].encodedPath, "/kv/rest/timeoff/client");
    EXPECT_EQ(requests[2].encodedPath, "/kv/rest/timeoff/range/client-blocked-range");
    EXPECT_EQ(requests[2].queryValue(u"start"), TimeOff::blockedRangeMoment(now));
    EXPECT_EQ(requests[2].queryValue(u"end"), TimeOff::blockedRangeMoment(now.addYears(1)));
    for (const auto &request : requests) {
        EXPECT_EQ(request.header("Client-Pod"), "pod-7");
        EXPECT_FALSE(request.hasHeader("Version"));
    }
}

TEST_F(KVTimeOffAndRequestsServiceTest, ABlockedRangeMomentIsWrittenInTheDevicesZoneWithItsOffset)
{
    // A fixed offset of five hours behind UTC, so the moment is 14:30:05 UTC wherever the test
    // runs.
    const QDateTime moment(QDate(2025, 3, 7), QTime(9, 30, 5), QTimeZone(-5 * 3600));
    // The text may differ with the machine's zone, so the checks are on its shape and on the
    // moment it names, not on one fixed string.
    const QString text = TimeOff::blockedRangeMoment(moment);
    // The offset has no colon: +0000 matches, while +00:00 and Z do not.
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d{4}$"_s).match(text).hasMatch())
        << text.toStdString();
    // The text names the same moment.
    EXPECT_EQ(QDateTime::fromString(text, u"yyyy-MM-dd'T'HH:mm:sst"_s).toSecsSinceEpoch(), moment.toSecsSinceEpoch())
        << text.toStdString();
}

TEST_F(KVTimeOffAndRequestsServiceTest, EachKindGoesToItsFamilysAddress)
{
    // With false the id is left out even though the set has one; with true the address ends in it.
    EXPECT_EQ(TimeOff::urlForRequestType(requestSet(501, RequestKind::paidTimeOff), false),
        u"/kv/rest/timeoff/timeOffRequestSets"_s);
    EXPECT_EQ(TimeOff::urlForRequestType(requestSet(501, RequestKind::paidTimeOff), true),
        u"/kv/rest/timeoff/timeOffRequestSets/501"_s);
    // Paid and unpaid time off share timeOffRequestSets; requests to work and requests off share
    // userRequestSets.
    EXPECT_EQ(TimeOff::urlForRequestType(requestSet(502, RequestKind::unpaidTimeOff), true),
        u"/kv/rest/timeoff/timeOffRequestSets/502"_s);
    EXPECT_EQ(TimeOff::urlForRequestType(requestSet(402, RequestKind::requestToWork), true),
        u"/kv/rest/timeoff/userRequestSets/402"_s);
    EXPECT_EQ(TimeOff::urlForRequestType(requestSet({}, RequestKind::requestOff), false),
        u"/kv/rest/timeoff/userRequestSets"_s);
}

TEST_F(KVTimeOffAndRequestsServiceTest, TheDeleteQueryIsSortedWithArraysRepeatedAndNullsBare)
{
    // The keys are given out of order and come back as clientShifts, flag, id, reason,
    // timeoffTypeId. The array yields one pair per element, and the null yields its key without an
    // equals sign. The plus in the reason becomes %2B, so it cannot be read back as a space.
    const older::JSONObject parameters{{u"reason"_s, u"a+b & c"_s}, {u"clientShifts"_s, older::JSONArray{12, 13}},
        {u"timeoffTypeId"_s, nullptr}, {u"id"_s, 402}, {u"flag"_s, true}};
    EXPECT_EQ(TimeOff::deleteQuery(parameters),
        u"clientShifts%5B%5D=12&clientShifts%5B%5D=13&flag=true&id=402&reason=a%2Bb%20%26%20c&timeoffTypeId"_s);
}

TEST_F(KVTimeOffAndRequestsServiceTest, CreateAndUpdateSendTheSetAsJsonToItsAddress)
{
    h.signIn();
    // Without an id the set goes to the collection's address; the update below has id 402 and goes
    // to that set's own address.
    await(TimeOff::createRequestSet(client(), requestSet({}, RequestKind::paidTimeOff)));
    await(TimeOff::updateRequestSet(client(), requestSet(402, RequestKind::requestToWork)));

    const auto requests = h.server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].encodedPath, "/kv/rest/timeoff/timeOffRequestSets");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    const QJsonObject createBody = sentBody(requests[0]);
    EXPECT_EQ(createBody[u"start"_s].toInteger(), julyTwentySecond);
    EXPECT_EQ(createBody[u"requestType"_s].toInt(), 1);
    // The key must be present with a null value: a missing key reads as undefined, for which
    // isNull is false.
    EXPECT_TRUE(createBody[u"id"_s].isNull());
    EXPECT_EQ(createBody[u"clientShifts"_s].toArray().size(), 2);

    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].encodedPath, "/kv/rest/timeoff/userRequestSets/402");
    // Without time ranges a request to work is written as kind 1; the address tells it apart.
    EXPECT_EQ(sentBody(requests[1])[u"requestType"_s].toInt(), 1);
}

TEST_F(KVTimeOffAndRequestsServiceTest, WithTimeRangesACreatedSetLeavesItsShiftsOutAndAnUpdateKeepsThem)
{
    // This user has time ranges, and the next line makes sure of it, since the checks below depend
    // on it.
    h.signIn(u"rita.ranges"_s, u"Dock-2030"_s);
    ASSERT_TRUE(client()->hasTimeRanges());
    await(TimeOff::createRequestSet(client(), requestSet({}, RequestKind::requestToWork)));
    await(TimeOff::updateRequestSet(client(), requestSet(402, RequestKind::requestToWork)));
    const auto requests = h.server.requests();
    ASSERT_EQ(requests.size(), 2);
    // The builder gives the set shifts 12 and 13, so their absence here is the service's doing.
    EXPECT_FALSE(sentBody(requests[0]).contains(u"clientShifts"_s));
    EXPECT_EQ(sentBody(requests[0])[u"requestType"_s].toInt(), 2);
    EXPECT_EQ(sentBody(requests[1])[u"clientShifts"_s].toArray().size(), 2);
}

TEST_F(KVTimeOffAndRequestsServiceTest, StatusesMapToTheirOutcomesOnce)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<void(TimeOff::Client)> call;
        QString outcome;
    };
    // Call and status together decide the outcome: 400 becomes error 11 on create and update, 409
    // becomes error 22 on delete, and 404 and 500 stay HTTP errors. Id 999 is answered with 404
    // for an update but 409 for a delete.
    const std::vector<Case> cases{
        {"create on a blocked day (400)",
            [](auto c) { await(TimeOff::createRequestSet(c, requestSet({}, RequestKind::requestOff, blockedDay))); },
            u"error 11"_s},
        {"update on a blocked day (400)",
            [](auto c) { await(TimeOff::updateRequestSet(c, requestSet(501, RequestKind::paidTimeOff, blockedDay))); },
            u"error 11"_s},
        {"update of an unknown set (404) stays what it is",
            [](auto c) { await(TimeOff::updateRequestSet(c, requestSet(999, RequestKind::paidTimeOff))); },
            u"http 404"_s},
        {"delete of a gone set (409)",
            [](auto c) { await(TimeOff::deleteRequestSet(c, requestSet(999, RequestKind::requestOff))); },
            u"error 22"_s},
        {"delete the server fails (500) stays what it is",
            [](auto c) { await(TimeOff::deleteRequestSet(c, requestSet(503, RequestKind::paidTimeOff))); },
            u"http 500"_s},
        {"delete with a JSON answer",
            [](auto c) { await(TimeOff::deleteRequestSet(c, requestSet(401, RequestKind::requestOff))); }, u"ok"_s},
    };
    for (const Case &c : cases) {
        h.server.clearRequests();
        EXPECT_EQ(timeOffOutcome([&] { c.call(client()); }), c.outcome) << c.name;
        // Counted from the clear above, so a failed call that was sent again would show up as 2.
        EXPECT_EQ(h.server.requestCount(), 1) << c.name;
    }
}

TEST_F(KVTimeOffAndRequestsServiceTest, ADeleteSendsTheSetsFieldsAsItsQuery)
{
    h.signIn();
    await(TimeOff::deleteRequestSet(client(), requestSet(401, RequestKind::requestOff)));
    const auto sent = *h.server.lastRequest();
    EXPECT_EQ(sent.method, "DELETE");
    EXPECT_EQ(sent.encodedPath, "/kv/rest/timeoff/userRequestSets/401");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    // The content type is sent although there is no body; the fields travel in the query checked
    // next.
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_EQ(sent.encodedQuery,
        "client=4021&clientShifts%5B%5D=12&clientShifts%5B%5D=13&employee=77&end=1721952000000&id=401"
        "&reason=Family%20%26%20friends&requestType=0&start=1721606400000&timeoffTypeId");
}

TEST_F(KVTimeOffAndRequestsServiceTest, ABatchReportsEverySetItCouldNotDelete)
{
    h.signIn();
    struct Case {
        const char *name;
        std::vector<std::int64_t> ids;
        // Places in the batch that fail, with the outcome of each.
        std::vector<std::pair<std::size_t, QString>> failed;
    };
    // Deletes of 998 and 999 are answered as gone (error 22), and 503 as a server failure.
    const std::vector<Case> cases{
        {"all deleted", {401, 402, 501, 502}, {}},
        {"the second fails", {401, 999, 502}, {{1, u"error 22"_s}}},
        {"two of five fail, past the first three", {401, 402, 501, 999, 503}, {{3, u"error 22"_s}, {4, u"http 500"_s}}},
        {"all fail", {998, 503}, {{0, u"error 22"_s}, {1, u"http 500"_s}}},
    };
    for (const Case &c : cases) {
        h.server.clearRequests();
        std::vector<RequestSetDTO> sets;
        // Ids from 500 up go out as paid time off and lower ones as requests off, so a batch can
        // reach both addresses: {401, 999, 502} gives one delete under userRequestSets and two
        // under timeOffRequestSets.
        for (const std::int64_t id : c.ids)
            sets.push_back(requestSet(id, id >= 500 ? RequestKind::paidTimeOff : RequestKind::requestOff));
        std::optional<RequestSetBatchError> failure;
        try {
            await(TimeOff::deleteRequestsSetList(client(), sets));
        } catch (const RequestSetBatchError &e) {
            // Copied, because e ends with the handler and the checks come after it.
            failure = e;
        }
        // A failure does not stop the batch: with the second of three ids failing there are still
        // three requests.
        EXPECT_EQ(h.server.requestCount(), qsizetype(c.ids.size())) << c.name;
        if (c.failed.empty()) {
            EXPECT_FALSE(failure) << c.name;
            continue;
        }
        ASSERT_TRUE(failure) << c.name << ": a batch with failures never reports success";
        EXPECT_EQ(failure->allFailed(), c.failed.size() == c.ids.size()) << c.name;
        // Asserted before the failures are indexed below; they are expected in batch order.
        ASSERT_EQ(failure->failures().size(), c.failed.size()) << c.name;
        for (std::size_t i = 0; i < c.failed.size(); ++i) {
            const RequestSetDeleteFailure &f = failure->failures()[i];
            EXPECT_EQ(f.index, c.failed[i].first) << c.name;
            EXPECT_EQ(f.requestId, c.ids[f.index]) << c.name;
            // Throwing the stored exception again lets the same helper name it. In the last case
            // index 0 (id 998) gives error 22 and index 1 (id 503) gives http 500.
            EXPECT_EQ(timeOffOutcome([&] { std::rethrow_exception(f.error); }), c.failed[i].second) << c.name;
        }
    }
}

TEST_F(KVTimeOffAndRequestsServiceTest, ABatchLogsHowItEnded)
{
    h.signIn();
    const std::vector<std::pair<std::vector<std::int64_t>, QString>> cases{
        {{401, 502}, u"All finished success"_s},
        {{401, 999, 502}, u"Some deletion failed"_s},
        {{998, 503}, u"All deletion failed"_s},
    };
    for (const auto &[ids, ending] : cases) {
        std::vector<RequestSetDTO> sets;
        for (const std::int64_t id : ids)
            sets.push_back(requestSet(id, id >= 500 ? RequestKind::paidTimeOff : RequestKind::requestOff));
        // A new capture for each batch, so the ending logged by an earlier one is not counted.
        LogCapture logs;
        try {
            // Two of the three batches throw here. The error's content is checked in the test
            // above, so it is dropped.
            await(TimeOff::deleteRequestsSetList(client(), sets));
        } catch (const RequestSetBatchError &) {
        }
        EXPECT_EQ(logs.holding(ending).size(), 1) << ending.toStdString();
        // The other two endings must be missing, so a partial failure cannot also be logged as a
        // success.
        for (const QString &other : {u"All finished success"_s, u"Some deletion failed"_s, u"All deletion failed"_s})
            if (other != ending)
                EXPECT_TRUE(logs.holding(other).isEmpty()) << ending.toStdString() << " logged " << other.toStdString();
    }
}

TEST_F(KVTimeOffAndRequestsServiceTest, AnEmptyBatchSendsNothingAndSucceeds)
{
    h.signIn();
    // An exception from this call would leave the test body and fail it, so returning at all is
    // the success being checked.
    await(TimeOff::deleteRequestsSetList(client(), {}));
    EXPECT_EQ(h.server.requestCount(), 0);
}

} // namespace
