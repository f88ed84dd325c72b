/*
 * Checks the availability calendar service: what its calls send, how failures reach the caller,
 * and when a request is repeated. Most calls go through the shared client, where a rejected
 * session leads to one repeat on a new client. The deny behaves differently: it is not repeated
 * and has its own time limit. The fixture registers the calendar routes, and a test signs in
 * before it calls. A short suite at the end covers the contacts call in the same table style as
 * the other services.
 */
#include "servicecalls.h"

#include "services/kvvxqavailabilityservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;
using namespace std::chrono_literals;

namespace {

using Calendar = KVVXQAvailabilityService;

// Turns a call into "ok" or "http <status>". Only the web client's error is caught, so an
// exception of another type fails the test.
QString calendarOutcome(const std::function<void()> &run)
{
    try {
        run();
        return u"ok"_s;
    } catch (const KVWebServiceClientError &e) {
        return u"http %1"_s.arg(e.statusCode());
    }
}

class KVVXQAvailabilityServiceTest : public testing::Test {
protected:
    // Member order matters: h comes first because host is initialised from its context and centre.
    KVVXQAvailabilityServiceTest() : host(h.context, &h.center)
    {
        testserver::registerAvailabilityCalendarRoutes(h.server);
    }

    // Fetched again at each use, because a rejected session replaces the shared client and an
    // earlier one is then out of date.
    Calendar::Client client() { return Calendar::sharedClient(host); }

    OlderRoadHarness h;
    KVWebClientHost host;
};

TEST_F(KVVXQAvailabilityServiceTest, EachCallSendsWhatTheServerExpectsAndGetsItsAnswer)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<QByteArray(Calendar::Client)> call;
        QByteArray method;
        QByteArray path;
        QByteArray query;
        QByteArray answer;
    };
    // An absent answer becomes an empty one, which contains none of the fragments below, so the
    // case fails without reading an absent value.
    const auto text = [](std::optional<QByteArray> data) { return data.value_or(QByteArray()); };
    // One entry in a list, which as JSON reads {"entries":[{"effectiveDate":"2024-08-05"}]}.
    older::JSONObject batch{
        {u"entries"_s, older::JSONArray{older::JSONValue(older::JSONObject{{u"effectiveDate"_s, u"2024-08-05"_s}})}}};
    const std::vector<Case> cases{
        {"managers", [&](auto c) { return text(await(Calendar::managersList(c))); }, "GET",
            "/kv/rest/availability-calendar/approval-managers", "", "["},
        {"own entries", [&](auto c) { return text(await(Calendar::availabilityList(c))); }, "GET",
            "/kv/rest/availability-calendar/", "", "\"groupToken\": 300"},
        {"a batch", [&](auto c) { return text(await(Calendar::createAvailability(c, older::JSONValue(batch)))); },
            "POST", "/kv/rest/availability-calendar/batch", "", "\"id\":901"},
        {"delete a group",
            [](auto c) {
                // This call gives no data, so "done" stands in for it and is returned only when
                // the await did not throw.
                await(Calendar::deleteEntry(c, u"300"_s));
                return QByteArray("done");
            },
            "DELETE", "/kv/rest/availability-calendar/group/300", "", "done"},
        {"cancel one entry, no separator added",
            [](auto c) {
                // A single entry sits directly under the calendar's address, while the row above
                // reaches a whole group through group/.
                await(Calendar::cancelEntry(c, u"4"_s));
                return QByteArray("done");
            },
            "DELETE", "/kv/rest/availability-calendar/4", "", "done"},
        {"pending for the signed-in manager",
            [&](auto c) { return text(await(Calendar::availabilityApprovalsList(c))); }, "GET",
            "/kv/rest/availability-calendar/pending", "managerId=77", "\"id\":3"},
        {"cut-off date as written",
            [](auto c) { return await(Calendar::availabilityCutOff(c)).value_or(QString()).toUtf8(); }, "GET",
            "/kv/rest/availability-calendar/cut-off-date", "", "2024-07-15"},
        {"another employee's entries",
            [&](auto c) { return text(await(Calendar::availabilityForEmployee(c, u"31"_s))); }, "GET",
            "/kv/rest/availability-calendar/", "employeeId=31", "\"availability\":[]"},
        {"approve", [&](auto c) { return text(await(Calendar::approveAvailability(c, u"6"_s))); }, "POST",
            "/kv/rest/availability-calendar/6/approve", "", "\"approvalStatus\":1"},
        {"deny with the reason as text",
            [](auto c) {
                // The reason goes out as the plain body, which is checked after the loop.
                await(Calendar::denyAvailability(c, u"3"_s, u"Short on closers"_s));
                return QByteArray("done");
            },
            "POST", "/kv/rest/availability-calendar/3/deny", "", "done"},
    };
    for (const Case &c : cases) {
        // Clears what earlier cases sent, so the count of 1 below speaks for this case alone.
        h.server.clearRequests();
        QByteArray answer;
        EXPECT_EQ(calendarOutcome([&] { answer = c.call(client()); }), u"ok"_s) << c.name;
        EXPECT_TRUE(answer.contains(c.answer)) << c.name << ": " << answer.constData();
        // Asserted before lastRequest is dereferenced.
        ASSERT_EQ(h.server.requestCount(), 1) << c.name;
        const testserver::Request sent = *h.server.lastRequest();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.encodedPath, c.path) << c.name;
        EXPECT_EQ(sent.encodedQuery, c.query) << c.name;
        EXPECT_EQ(sent.header("Client-Pod"), "pod-7") << c.name;
    }
    // The loop clears the record before each case, so the deny has to stay the last row for its
    // request to be found here.
    const auto denied = h.requestsAt(u"/kv/rest/availability-calendar/3/deny"_s);
    ASSERT_EQ(denied.size(), 1);
    EXPECT_EQ(denied.front().body, "Short on closers");
}

TEST_F(KVVXQAvailabilityServiceTest, AFailedDenyIsAnErrorAndIsNeverRepeated)
{
    h.signIn();
    // On this route the id picks the answer: 4 gives a server error, 404 is unknown, and 3 is
    // accepted while the session holds.
    EXPECT_EQ(calendarOutcome([&] { await(Calendar::denyAvailability(client(), u"4"_s, u"x"_s)); }), u"http 500"_s)
        << "a server error is not a denial that went through";
    EXPECT_EQ(calendarOutcome([&] { await(Calendar::denyAvailability(client(), u"404"_s, u"x"_s)); }), u"http 404"_s);
    // With the token expired the deny reports 401 at once. managersList, in a test further down,
    // recovers from the same state with a repeat.
    h.expireAccessToken();
    EXPECT_EQ(calendarOutcome([&] { await(Calendar::denyAvailability(client(), u"3"_s, u"x"_s)); }), u"http 401"_s);
    EXPECT_EQ(h.requestsAt(u"/kv/rest/availability-calendar/3/deny"_s).size(), 1) << "a refused deny is not repeated";
}

TEST_F(KVVXQAvailabilityServiceTest, ACutOffThatIsNotTextIsNoDateAndNoError)
{
    h.signIn();
    // Takes the place of the fixture's route for this address. The bytes ff and fe cannot occur in
    // UTF-8, so the answer cannot be read as text even though its status is 200.
    h.server.addRoute(
        testserver::Method::Get, u"/kv/rest/availability-calendar/cut-off-date"_s, [](const testserver::Request &) {
            return testserver::Response(200, QByteArray("2024-\xff\xfe"), "text/plain");
        });
    // Starts with a value, so finding it empty afterwards proves that the call returned and
    // assigned its result.
    std::optional<QString> cutOff = u"unread"_s;
    EXPECT_EQ(calendarOutcome([&] { cutOff = await(Calendar::availabilityCutOff(client())); }), u"ok"_s);
    EXPECT_FALSE(cutOff);
}

// The deny is a plain request of its own: it waits as long as the platform lets a request wait, while a
// call of the session manager held back as long times out.
TEST_F(KVVXQAvailabilityServiceTest, ADenyWaitsThePlatformsTimeNotTheOlderRoads)
{
    // The answers below come after 800 ms, which is past the 200 ms limit and well within the 20 s
    // one. Each call's outcome therefore shows which limit it runs under.
    h.context.settings.timeout = 200ms;
    h.context.settings.defaultTimeout = 20s;
    // A second host, because the fixture's own was built before the settings changed.
    KVWebClientHost slowHost(h.context, &h.center);
    h.signIn();
    const auto answerLate = [](testserver::Response response) {
        return [response](const testserver::Request &, testserver::Responder responder) {
            // The timer is tied to the responder's context object, so it does not fire once that
            // object is gone.
            QTimer::singleShot(800ms, responder.context(), [responder, response] { responder.send(response); });
        };
    };
    h.server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/availability-calendar/{id}/deny"_s,
        answerLate(testserver::Response::empty(200)));
    h.server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/availability-calendar/approval-managers"_s,
        answerLate(testserver::Response::rawJson("[]")));

    EXPECT_EQ(
        calendarOutcome([&] { await(Calendar::denyAvailability(Calendar::sharedClient(slowHost), u"3"_s, u"x"_s)); }),
        u"ok"_s);
    // Waiting did not lead to a second deny.
    EXPECT_EQ(h.requestsAt(u"/kv/rest/availability-calendar/3/deny"_s).size(), 1);
    // No answer arrived in time, so there is no status to report and the error carries 0.
    EXPECT_EQ(
        calendarOutcome([&] { (void)await(Calendar::managersList(Calendar::sharedClient(slowHost))); }), u"http 0"_s)
        << "the session manager keeps the older road's time-out";
}

TEST_F(KVVXQAvailabilityServiceTest, ARejectedSessionRepeatsOnceAndOtherFailuresReachTheCaller)
{
    h.signIn();
    // Kept for the comparison below, after the repeat has put a new client in its place.
    const auto first = client();
    h.expireAccessToken();
    EXPECT_EQ(calendarOutcome([&] { (void)await(Calendar::managersList(first)); }), u"ok"_s);
    // The rejected request and its one repeat; the caller sees only the second answer.
    EXPECT_EQ(h.requestsAt(u"/kv/rest/availability-calendar/approval-managers"_s).size(), 2);
    EXPECT_NE(client(), first) << "the repeat went to a new client";

    // The session works again after the repeat, so these 404 answers concern the ids and not the
    // token.
    EXPECT_EQ(calendarOutcome([&] { await(Calendar::deleteEntry(client(), u"999"_s)); }), u"http 404"_s);
    EXPECT_EQ(calendarOutcome([&] { await(Calendar::cancelEntry(client(), u"../4"_s)); }), u"http 404"_s)
        << "an id is one segment";
}

class ContactCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    // The contacts address is served by the data cache routes, which have to be registered before
    // the case runs.
    ContactCalls() { testserver::registerDataCacheRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(ContactCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// A table of one row: the call takes no arguments, and its address ends in a slash with no query.
// Further contacts calls can be added as rows with names of their own.
INSTANTIATE_TEST_SUITE_P(All, ContactCalls,
    testing::Values(
        ServiceCallCase{"contacts_by_schedule", [](auto &c) { return KVContactsService(c).getContactsBySchedule(); },
            "GET", "/kv/rest/contacts/getAllContactsBySchedule/", "", olderSession(), {"Version"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
