/*
 * Exercises the older XML-answering services against a loopback server, from the headers put on a
 * request to the judging of its answer. Most cases turn on one counter reached through the
 * context's badAuth: a rejection judged at 0 raises it to 1 and allows one repeat, while a failure
 * judged at 1 only forces a token refresh. That refresh stays pending until headers are next asked
 * for, so the tests look at the pending flag between calls. The last fixture puts the same
 * misbehaving route behind both network stacks and compares the transfer codes they report.
 */
#include "olderroadharness.h"

#include "mobilecore/network/domainerror.h"
#include "services/kvpreloadservice.h"
#include "services/kvssoservice.h"
#include "services/kvwebservice.h"
#include "services/kvwebserviceclient.h"
#include "testserver/testserver.h"
#include "support/xmlreadthreads.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;
using namespace std::chrono_literals;

namespace {

class KVWebServiceTest : public testing::Test {
protected:
    OlderRoadHarness h;
};

// Carries a status code and nothing else, because checkForBadAuth takes the body as a separate
// argument.
RoadResponse status(int code)
{
    RoadResponse response;
    response.statusCode = code;
    return response;
}

TEST_F(KVWebServiceTest, HeadersOfTheOlderRoadOrError19)
{
    const KVWebService service(h.context);
    RoadRequest request;
    request.headers.insert(u"content-type"_s, u"application/json"_s);
    request.headers.insert(u"Version"_s, u"2"_s);

    // Raised beforehand so that the 0 expected below proves a reset; starting from 0, the check
    // would pass even if nothing had been written. The already built service sees this write
    // because it shares the badAuth object with the context.
    h.context.badAuth->badAuthRepeatCount = 1;
    const auto signedOut = await(service.addHeadersToRequest(request));
    ASSERT_TRUE(signedOut.error);
    EXPECT_EQ(KVAuthorization::domainAndCode(signedOut.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_EQ(service.badAuthRepeatCount(), 0) << "a missing token starts the count afresh";

    h.signIn();
    const auto signedIn = await(service.addHeadersToRequest(request));
    EXPECT_FALSE(signedIn.error);
    EXPECT_EQ(headerField(signedIn.request.headers, u"Authorization"_s), h.accessToken());
    EXPECT_EQ(headerField(signedIn.request.headers, u"Content-Type"_s), u"text/xml"_s)
        << "a session header replaces a field of the same name in any spelling";
    // The request brings content-type and Version; a second spelling of content-type left in the
    // map would make this 5.
    EXPECT_EQ(signedIn.request.headers.size(), 4) << "Authorization, Content-type, Client-Pod and Version";
    EXPECT_EQ(headerField(signedIn.request.headers, u"Client-Pod"_s), u"pod-7"_s);
}

// Hands answers straight to checkForBadAuth, so each row isolates one combination of count, body
// and status without a round trip.
TEST_F(KVWebServiceTest, TheBadAuthorisationRule)
{
    h.signIn();
    const KVWebService service(h.context);
    // The table pairs this body with status 200, so only the error text inside the envelope can
    // reveal the rejection.
    const QByteArray rejected = "<?xml version=\"1.0\"?><envelope><success>false</success>"
                                "<error>Authorization is not valid</error></envelope>";
    // Here repeat is the return value, while counterAfter and forcesRefresh are side effects. A
    // 401 at count 0 returns true, raises the count to 1 and leaves a refresh pending; a 500 at
    // count 1 returns false and keeps the 1, yet leaves a refresh pending too.
    struct Case {
        const char *name;
        std::int64_t counterBefore;
        std::optional<QByteArray> data;
        int status;
        bool repeat;
        std::int64_t counterAfter;
        bool forcesRefresh;
    };
    // The later rows are near misses: another error text, the right text outside an envelope,
    // bytes that are not UTF-8 and a plain 500 must all leave both the count and the session
    // alone.
    const Case cases[] = {
        {"401 repeats", 0, std::nullopt, 401, true, 1, true},
        {"any failure during a repeat refreshes", 1, std::nullopt, 500, false, 1, true},
        {"401 during a repeat refreshes", 1, std::nullopt, 401, false, 1, true},
        {"rejecting envelope repeats", 0, rejected, 200, true, 1, true},
        {"another envelope error", 0, QByteArray("<?xml version=\"1.0\"?><envelope><error>No</error></envelope>"), 200,
            false, 0, false},
        {"the text without an envelope", 0, QByteArray("Authorization is not valid"), 200, false, 0, false},
        {"not UTF-8", 0, QByteArray("<?xml \xff\xfe"), 200, false, 0, false},
        {"a 500", 0, std::nullopt, 500, false, 0, false},
    };
    for (const Case &c : cases) {
        (void)h.headers(); // lets the refresh of the case before end
        // A refresh left over from the previous row would look like one forced by this row, so the
        // test stops here instead of judging on stale state.
        ASSERT_FALSE(h.session->isForcedRefreshPending());
        // Set by hand for each row, since a count raised by one row would otherwise decide the
        // outcome of the next.
        h.context.badAuth->badAuthRepeatCount = c.counterBefore;
        EXPECT_EQ(service.checkForBadAuth(c.data, status(c.status)), c.repeat) << c.name;
        EXPECT_EQ(service.badAuthRepeatCount(), c.counterAfter) << c.name;
        EXPECT_EQ(h.session->isForcedRefreshPending(), c.forcesRefresh) << c.name;
    }
}

// The counter is raised once and stays raised: the first rejection is repeated with a renewed token, a later
// one forces a refresh and is reported, and the next call carries the renewed token.
TEST_F(KVWebServiceTest, OnlyTheFirstRejectionIsRepeatedAndLaterOnesForceARefresh)
{
    h.signIn();
    // The call is passed as a function rather than as a started task, because a repeat has to
    // build a second request with headers read anew.
    const KVPreloadService service(h.context);
    const auto preloads
        = [&] { return await(service.sendRepeatingOnBadAuth([service] { return service.preloads(); })); };
    const QString path = u"/kv/rest/preload/employee/v2"_s;

    const QString firstToken = h.accessToken();
    // Only the server learns of the expiry. The client still sends the old token and finds out
    // from the 401.
    h.expireAccessToken();
    const RawAnswer first = preloads();
    ASSERT_FALSE(first.error);
    EXPECT_EQ(first.response->statusCode, 200);
    auto sent = h.requestsAt(path);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].header("Authorization"), firstToken.toUtf8());
    EXPECT_NE(sent[1].header("Authorization"), firstToken.toUtf8()) << "the repeat carries the renewed token";
    EXPECT_EQ(service.badAuthRepeatCount(), 1) << "a success does not lower the count";

    const QString secondToken = h.accessToken();
    h.expireAccessToken();
    const RawAnswer later = preloads();
    EXPECT_EQ(later.response->statusCode, 401) << "a later rejection reaches the caller";
    // A running total: two requests from the first call and one from this call make 3, and a
    // repeat would make 4.
    EXPECT_EQ(h.requestsAt(path).size(), 3) << "not repeated";
    EXPECT_TRUE(h.session->isForcedRefreshPending());
    EXPECT_EQ(service.badAuthRepeatCount(), 1);

    // The test does not renew the token itself; the pending refresh is carried out when this call
    // asks for its headers.
    const RawAnswer renewed = preloads();
    EXPECT_EQ(renewed.response->statusCode, 200);
    sent = h.requestsAt(path);
    ASSERT_EQ(sent.size(), 4);
    EXPECT_NE(sent[3].header("Authorization"), secondToken.toUtf8()) << "the next call carries the renewed token";
}

TEST_F(KVWebServiceTest, ARepeatThatFailsTooIsReportedAndNotRepeatedAgain)
{
    h.signIn();
    // Takes the place of the harness's preload route and answers 401 whatever the token, so
    // renewing the token cannot rescue the repeat.
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/preload/employee/v2"_s,
        [](const testserver::Request &) { return testserver::Response::error(401, u"NO"_s, u"Not today"_s); });
    const KVPreloadService service(h.context);
    const RawAnswer answer = await(service.sendRepeatingOnBadAuth([service] { return service.preloads(); }));
    EXPECT_EQ(answer.response->statusCode, 401);
    EXPECT_EQ(h.requestsAt(u"/kv/rest/preload/employee/v2"_s).size(), 2);
    EXPECT_EQ(service.badAuthRepeatCount(), 1);
}

// Whether an answer rejected the session is read from its envelope on a worker, once per answer: a success
// of megabytes, or a rejection and its repeat, never stops the thread that draws.
TEST_F(KVWebServiceTest, EachAnswerIsJudgedOnceOffTheThreadThatDraws)
{
    h.signIn();
    // Pads the envelope with 512 * 1024 = 524,288 bytes, so that reading it on the wrong thread
    // would be a real delay.
    const QByteArray note = "<note>" + QByteArray(qsizetype{512} * 1024, 'x') + "</note>";
    struct Case {
        const char *name;
        QByteArray body;
        // Expected number of requests and also of XML reads, since one answer is to be read once.
        qsizetype answers;
        std::int64_t counterAfter;
    };
    // The order matters. The count lives on through the loop, and the rejection row gets its
    // second answer only while the count is still 0; the success row before it leaves it there.
    const Case cases[] = {
        {"a large success", "<?xml version=\"1.0\"?><envelope><success>true</success>" + note + "</envelope>", 1, 0},
        {"a large rejection and its repeat",
            "<?xml version=\"1.0\"?><envelope><success>false</success><error>Authorization is not valid</error>" + note
                + "</envelope>",
            2, 1},
    };
    const KVPreloadService service(h.context);
    for (const Case &c : cases) {
        h.server.clearRequests();
        h.server.addRoute(testserver::Method::Get, u"/kv/rest/preload/employee/v2"_s,
            [body = c.body](const testserver::Request &) { return testserver::Response::xml(body); });
        std::vector<QThread *> readOn;
        RawAnswer answer;
        {
            // Lives only around the call, so that no other read is counted, and its list is copied
            // out before it is destroyed.
            const kv::test::XmlReadThreads noted;
            answer = await(service.sendRepeatingOnBadAuth([service] { return service.preloads(); }));
            readOn = noted.threads();
        }
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(h.requestsAt(u"/kv/rest/preload/employee/v2"_s).size(), c.answers) << c.name;
        EXPECT_EQ(service.badAuthRepeatCount(), c.counterAfter) << c.name;
        EXPECT_EQ(qsizetype(readOn.size()), c.answers) << c.name << ": one read per answer";
        // The pointers are compared and not dereferenced, so a worker that has already ended does
        // no harm here.
        for (QThread *thread : readOn)
            EXPECT_NE(thread, QCoreApplication::instance()->thread()) << c.name;
    }
}

TEST_F(KVWebServiceTest, WithoutATokenNothingIsSent)
{
    const KVPreloadService service(h.context);
    const RawAnswer answer = await(service.preloads());
    // The missing token is reported inside the answer and not thrown, so a caller has to look at
    // error before using response or data, which are both empty.
    EXPECT_EQ(KVAuthorization::domainAndCode(answer.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    EXPECT_FALSE(answer.data);
    EXPECT_FALSE(answer.response);
    EXPECT_EQ(h.server.requestCount(), 0);
}

// Both stacks of the older services send under the transfer rules of every call to the server: a
// session's headers never follow a redirect to another origin, and an answer held back times out.
class OlderStacksUnderTransferRules : public testing::Test {
protected:
    OlderStacksUnderTransferRules()
    {
        // A constructor cannot use the ASSERT macros, so a failed listen is thrown, which gtest
        // reports as a failure of the test.
        if (!elsewhere.listen())
            throw std::runtime_error("the second server does not listen");
        // Answers with a complete token body, so that a followed redirect would end in success and
        // show up as a missing error.
        elsewhere.addRoute(testserver::Method::Get, u"/collect"_s,
            [](const testserver::Request &) { return testserver::Response::rawJson(R"({"tokenKey":"stolen"})"); });
        // Has to be set before the services are built from the context in failures(). The short
        // limit keeps the held-back test to roughly 300 ms for each of the two stacks.
        h.context.settings.timeout = 300ms;
        h.signIn();
    }

    /** The error of the preload call (URL-session stack) and of the web-clock call (session-manager stack). */
    std::vector<std::pair<const char *, std::exception_ptr>> failures()
    {
        const KVPreloadService preload(h.context);
        const RawAnswer answer = await(preload.preloads());
        EXPECT_FALSE(answer.data);
        // Stays null when the call succeeds, while a failure of another type leaves the function
        // as an exception.
        std::exception_ptr webClock;
        KVWebClientHost host(h.context, &h.center);
        try {
            (void)await(KVSSOService::webClockSSO(KVSSOService::sharedClient(host)));
        } catch (const KVWebServiceClientError &e) {
            // This stack wraps the transfer failure in its own error type; unwrapping it lets both
            // stacks be checked against the same code.
            webClock = e.underlying();
        }
        return {{"URL-session stack", answer.error}, {"session-manager stack", webClock}};
    }

    // Gives a code only for the transfer domain. The same number from another domain yields
    // nullopt, which never equals the expected int.
    static std::optional<int> transferCodeOf(const std::exception_ptr &error)
    {
        const auto domain = errorAs<DomainError>(error);
        if (!domain || domain->domain() != QString::fromLatin1(urlTransferErrorDomain))
            return std::nullopt;
        return domain->code();
    }

    static constexpr const char *paths[] = {"/kv/rest/preload/employee/v2", "/kv/rest/new/webclock/sso"};
    OlderRoadHarness h;
    testserver::TestServer elsewhere;
};

TEST_F(OlderStacksUnderTransferRules, TheSessionsHeadersNeverFollowARedirectToAnotherOrigin)
{
    const QByteArray away = elsewhere.url(u"/collect"_s).toEncoded();
    for (const char *path : paths)
        h.server.addRoute(testserver::Method::Get, QString::fromLatin1(path),
            [away](const testserver::Request &) { return testserver::Response(307).setHeader("Location", away); });
    for (const auto &[stack, error] : failures())
        EXPECT_EQ(transferCodeOf(error), int(URLTransferError::badServerResponse)) << stack;
    // The errors alone would not prove this, as a request could have gone out and failed
    // afterwards; the second server's own count decides.
    EXPECT_EQ(elsewhere.requestCount(), 0) << "the token and the client pod reached the other origin";
}

TEST_F(OlderStacksUnderTransferRules, AnAnswerHeldBackTimesOutWithTheTimedOutCode)
{
    // Keeping each responder leaves its request open and unanswered. The list is shared because
    // the handlers of both routes add to it and outlive the loop that registers them.
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    for (const char *path : paths)
        h.server.addAsyncRoute(testserver::Method::Get, QString::fromLatin1(path),
            [held](const testserver::Request &, testserver::Responder responder) { held->push_back(responder); });
    for (const auto &[stack, error] : failures())
        EXPECT_EQ(transferCodeOf(error), int(URLTransferError::timedOut)) << stack;
}

} // namespace
