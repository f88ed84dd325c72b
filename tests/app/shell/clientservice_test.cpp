// The store's broadcast messages and the last-seen mark, against the loopback server through the session.

#include "shell/client/clientservice.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

class ClientServiceTest : public testing::Test {
protected:
    ClientServiceTest()
    {
        harness.setOnline(true);
        // A gtest ASSERT macro returns from its function, which a constructor does not allow.
        // Throwing makes gtest fail the test before its body runs against a signed-out session.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
    }

    // The handler keeps its own copy of the response, so repeated requests get the same reply.
    // Requests are logged before the reply goes out, so a test can read them once its await has
    // returned.
    void answer(testserver::Method method, const QString &path, testserver::Response response)
    {
        harness.server.addRoute(
            method, path,
            [this, response](const testserver::Request &request) {
                received.push_back(request);
                return response;
            },
            testserver::TestServer::Access::Protected);
    }

    SessionHarness harness;
    // Must stay below harness: members are initialised in declaration order, and this initialiser
    // reads the harness's network and session.
    ClientService service{harness.network, harness.session};
    std::vector<testserver::Request> received;
};

TEST_F(ClientServiceTest, TheLastSeenMarkIsAbsentWhenItsTextIsNoInstant)
{
    const QString path = u"/kv/rest/client/broadcast-messages/last-seen"_s;
    answer(testserver::Method::Get, path,
        testserver::Response::json(QJsonObject{{u"last_broadcast_date"_s, u"not a date"_s}}));
    const BroadcastMessagesLastSeenDTO seen = await(service.getBroadcastMessagesLastSeen());
    // Unreadable text gives an empty optional and not an exception, since the await above returned
    // normally.
    EXPECT_FALSE(seen.lastSeenDate());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].query.isEmpty()) << "no parameters";
}

TEST_F(ClientServiceTest, AnEmptyListIsNoFailureAndAFailedAnswerIsPassedOn)
{
    bool failing = false;
    // Registered here and not through answer(), whose reply is fixed. The handler holds failing by
    // reference, so flipping it changes the next reply without a second route.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/broadcast-messages"_s,
        [&failing](const testserver::Request &) {
            return failing ? testserver::Response::error(500, u"DOWN"_s, u"Down"_s)
                           : testserver::Response::json(QJsonArray());
        },
        testserver::TestServer::Access::Protected);
    EXPECT_TRUE(await(service.getBroadcastMessages()).empty());
    failing = true;
    EXPECT_ANY_THROW(await(service.getBroadcastMessages()));
}

TEST_F(ClientServiceTest, TheMarkIsPutAsTheGivenTextItself)
{
    const QString path = u"/kv/rest/client/broadcast-messages/last-seen"_s;
    answer(testserver::Method::Put, path, testserver::Response::empty(200));
    const QString date = u"2024-07-04T12:30:00.000Z"_s;
    await(service.setBroadcastMessagesLastSeen(date));
    ASSERT_EQ(received.size(), 1u);
    // A JSON string would carry quotation marks at both ends and fail this comparison.
    EXPECT_EQ(received[0].body, date.toUtf8()) << "the bytes of the text, no JSON around them";
}

} // namespace
} // namespace kv::test
