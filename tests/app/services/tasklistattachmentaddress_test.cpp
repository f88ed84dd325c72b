/*
 * Checks how an attachment's key becomes an address: resolveTaskListAttachmentURL asks the server,
 * writes the address into the attachment it was given and returns the outcome of the request, or
 * nothing when there is no key. The tests therefore look at both the outcome and attachment->url,
 * and at the requests the server received.
 */
#include "servicecalls.h"

#include "services/tasklistattachmentaddress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// A missing key is passed as a JSON null, so that case goes through the same dictionary parsing as
// the others.
std::shared_ptr<older::TaskListAttachmentControlDTO> taskListManual(std::optional<QString> key)
{
    auto attachment = std::make_shared<older::TaskListAttachmentControlDTO>();
    attachment->initWithDictionary(older::JSONObject{{u"key"_s, key ? older::JSONValue(*key) : older::JSONValue()},
        {u"mediaType"_s, u"application/pdf"_s}, {u"fileName"_s, u"Manual.PDF"_s}});
    return attachment;
}

class TaskListAttachmentAddress : public testing::Test {
protected:
    TaskListAttachmentAddress() { testserver::registerLogBookRoutes(h.server); }

    OlderRoadHarness h;
};

TEST_F(TaskListAttachmentAddress, TheServerGivesTheAddressByTheEncodedKey)
{
    h.signIn();
    const auto attachment = taskListManual(u"lists/12/manual & notes"_s);
    const auto outcome = await(resolveTaskListAttachmentURL(attachment, h.context));
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->success);
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(outcome->response->statusCode, 200);
    EXPECT_EQ(attachment->url, QUrl(u"https://files.kelvaro.example/lists/12/manual & notes"_s));
    const auto sent = h.requestsAt(u"/kv/rest/qtl/tasklist/0/attachment"_s);
    ASSERT_EQ(sent.size(), 1);
    // The slashes stay, while the blank becomes %20 and the ampersand %26.
    EXPECT_EQ(sent[0].encodedQuery, "key=lists/12/manual%20%26%20notes")
        << "an \"&\" in the key cannot split the query";
}

TEST_F(TaskListAttachmentAddress, ARejectedSessionIsAskedOnceMoreAndOtherFailuresSaySo)
{
    h.signIn();
    // The sign-in is kept but its token no longer counts, so the first request is rejected and the
    // repeat makes the second of the two expected below.
    h.expireAccessToken();
    const auto attachment = taskListManual(u"lists/12/manual"_s);
    const auto repeated = await(resolveTaskListAttachmentURL(attachment, h.context));
    ASSERT_TRUE(repeated);
    EXPECT_TRUE(repeated->success);
    EXPECT_EQ(h.requestsAt(u"/kv/rest/qtl/tasklist/0/attachment"_s).size(), 2);
    EXPECT_EQ(attachment->url, QUrl(u"https://files.kelvaro.example/lists/12/manual"_s));

    // The {id} in the pattern matches the 0 that the service puts in the path.
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/qtl/tasklist/{id}/attachment"_s,
        [](const testserver::Request &) { return testserver::Response::error(404, u"NF"_s, u"No such file"_s); });
    const auto gone = taskListManual(u"lists/12/gone"_s);
    const auto failed = await(resolveTaskListAttachmentURL(gone, h.context));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->success);
    ASSERT_TRUE(failed->response);
    EXPECT_EQ(failed->response->statusCode, 404);
    EXPECT_FALSE(gone->url) << "no address from a failed answer";

    // Cleared so that the zero below speaks for the keyless call alone.
    h.server.clearRequests();
    EXPECT_FALSE(await(resolveTaskListAttachmentURL(taskListManual(std::nullopt), h.context)))
        << "no key, nothing asked";
    EXPECT_EQ(h.server.requestCount(), 0);
}

} // namespace
