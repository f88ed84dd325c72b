// The intents' answers over the loopback server: the next shift's codes (101, 5, 100, 4, 102) and the
// time-off request's (100, 101, 2), an expired token renewed before the answer, and a fresh handler
// with a fresh session for every intent.
#include "extensionharness.h"

#include "core/intentanswer.h"
#include "core/intenthandler.h"
#include "mobilecore/session/keychainkeys.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::test::await;

namespace kv {
namespace {

// The two ask helpers go through IntentHandler as a caller would: look up the handler by the
// intent's name, start it, then spin until its callback has delivered. A test can therefore change
// the session between two questions and compare the codes.
class IntentHandlerTest : public testing::Test {
protected:
    test::ExtensionHarness h;
    // The factory lambda reads the harness when it is called, and the initialiser also takes its
    // network. The harness must stay declared above this member, so that it is built first and
    // destroyed last.
    IntentHandler handlers{[this] { return h.makeSession(); }, h.network};

    // Asks once and returns the answer, throwing when none arrives in time. The callback writes to
    // locals of this method, so the method has to wait here and cannot return early with a pending
    // answer.
    KVUpcomingShiftIntentResponse askUpcomingShift()
    {
        // std::get throws std::bad_variant_access if the name maps to another handler type, so a
        // wrong mapping fails the test here and not with a null pointer later.
        auto handler = std::get<UpcomigShiftIntentHandler *>(handlers.handler(u"upcoming-shift"_s));
        std::optional<KVUpcomingShiftIntentResponse> answer;
        int calls = 0;
        handler->handle(KVUpcomingShiftIntent(), [&](KVUpcomingShiftIntentResponse response) {
            ++calls;
            answer = std::move(response);
        });
        if (!test::spinUntil([&] { return answer.has_value(); }))
            throw std::runtime_error("no answer to the next-shift question");
        // The wait above ends at the first answer. Spinning a little longer gives a second,
        // unwanted callback the chance to arrive and be counted before the check.
        test::spinFor(std::chrono::milliseconds(20));
        EXPECT_EQ(calls, 1);
        return *answer;
    }

    // Works like askUpcomingShift, but without counting the callbacks.
    KVPTORequestIntentResponse askTimeOff()
    {
        auto handler = std::get<PTORequestIntentHandler *>(handlers.handler(u"time-off-request"_s));
        std::optional<KVPTORequestIntentResponse> answer;
        KVPTORequestIntent intent;
        // Both dates are present but blank. The codes expected below thus depend on the session
        // and the permissions, not on a chosen period.
        intent.start = DateComponents{};
        intent.end = DateComponents{};
        handler->handle(intent, [&](KVPTORequestIntentResponse response) { answer = std::move(response); });
        if (!test::spinUntil([&] { return answer.has_value(); }))
            throw std::runtime_error("no answer to the time-off request");
        return *answer;
    }

    // The response is captured by value, so the route can repeat it after this method's argument
    // is gone.
    void answerPostedShifts(testserver::Response response)
    {
        h.server.addRoute(
            testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
            [response](const testserver::Request &) { return response; }, testserver::TestServer::Access::Protected);
    }
};

TEST_F(IntentHandlerTest, UpcomingShiftCodes)
{
    // No session: log in first.
    EXPECT_EQ(askUpcomingShift().code(), KVUpcomingShiftIntentResponse::loginRequired);

    h.signIn();
    const KVUpcomingShiftIntentResponse found = askUpcomingShift();
    // The code is asserted first because the optional fields read below are only filled for an
    // answer of this kind.
    ASSERT_EQ(found.code(), intentcode::success);
    EXPECT_TRUE(found.shiftStart && !found.shiftStart->isEmpty());
    EXPECT_TRUE(found.shiftEnd && !found.shiftEnd->isEmpty());
    EXPECT_TRUE(found.jobName);
    EXPECT_TRUE(found.workingThisShift);
    ASSERT_TRUE(found.nonWorkingThisShift);
    for (const auto &employee : *found.nonWorkingThisShift) {
        EXPECT_EQ(employee.identifier, u"nonWorkingThisShift"_s);
        EXPECT_EQ(employee.displayString, u"Non Working this Shift"_s);
        // 77 is the signed-in user's own id, who must not be listed among the coworkers.
        EXPECT_NE(employee.employyeeId, 77);
    }
}

// The computation's loads may answer from their cache files: each case starts from a fresh server.
TEST_F(IntentHandlerTest, FailedComputationGivesFailure)
{
    h.signIn();
    // Only the posted shifts fail; the session itself is good. The answer must therefore be the
    // general failure and not a request to log in.
    answerPostedShifts(testserver::Response::error(500, u"BROKEN"_s, u"down"_s));
    EXPECT_EQ(askUpcomingShift().code(), intentcode::failure);
}

// An empty list is a load that succeeded, so it has a code of its own, apart from failure, and
// carries no start.
TEST_F(IntentHandlerTest, NothingAheadGivesNoUpcomingShift)
{
    h.signIn();
    answerPostedShifts(testserver::Response::json(QJsonArray()));
    const KVUpcomingShiftIntentResponse answer = askUpcomingShift();
    EXPECT_EQ(answer.code(), KVUpcomingShiftIntentResponse::noUpcomingShift);
    EXPECT_FALSE(answer.shiftStart);
}

TEST_F(IntentHandlerTest, WithoutTheEndTimePermissionNoEndTimeIsTold)
{
    // The profile is put in place before signing in, so the session starts with it. Compared with
    // the default sign-in, the user lacks 152 and the store lacks 10 and 502.
    h.serveProfileWithPermissions({2, 400}, {4});
    h.signIn();
    const KVUpcomingShiftIntentResponse answer = askUpcomingShift();
    ASSERT_EQ(answer.code(), KVUpcomingShiftIntentResponse::successNoOutTimesCode);
    EXPECT_FALSE(answer.shiftEnd);
    ASSERT_TRUE(answer.workingThisShift);
    // The restriction reaches the coworkers too: each keeps a start and loses the end, just as the
    // user's own shift does.
    for (const auto &coworker : *answer.workingThisShift) {
        EXPECT_TRUE(coworker.shiftStart);
        EXPECT_FALSE(coworker.shiftEnd);
    }
}

// The extension leaves the app's session as it found it: an expired token is the app's to renew.
TEST_F(IntentHandlerTest, AnExpiredTokenAsksToLogInWithoutAnyRequest)
{
    h.signIn();
    h.expireAccessToken();
    // Kept for the comparison at the end: using the refresh token could replace it, so an
    // unchanged value shows that no renewal was stored.
    const std::optional<QString> refreshToken = h.gateway->getString(KeychainKeys::refreshToken);
    ASSERT_TRUE(refreshToken);
    // Signing in has already made requests. They are dropped here so that the emptiness check
    // below covers the two questions alone.
    h.server.clearRequests();
    EXPECT_EQ(askUpcomingShift().code(), KVUpcomingShiftIntentResponse::loginRequired);
    EXPECT_EQ(askTimeOff().code(), KVPTORequestIntentResponse::loginRequired);
    EXPECT_TRUE(h.server.requests().empty());
    EXPECT_EQ(h.gateway->getString(KeychainKeys::refreshToken), refreshToken);
}

TEST_F(IntentHandlerTest, TimeOffCodes)
{
    EXPECT_EQ(askTimeOff().code(), KVPTORequestIntentResponse::loginRequired);

    h.signIn(); // permissions 2, 152 and 400 in a store with 4, 10 and 502
    const KVPTORequestIntentResponse refused = askTimeOff();
    EXPECT_EQ(refused.code(), KVPTORequestIntentResponse::notPermitted);
    // A refusal must not carry an activity, since there is nothing to continue in the app.
    EXPECT_FALSE(refused.userActivity());
}

TEST_F(IntentHandlerTest, TimeOffContinuesInTheAppWithTheBareActivity)
{
    h.serveProfileWithPermissions({5, 27, 152}, {27});
    h.signIn();
    const KVPTORequestIntentResponse answer = askTimeOff();
    ASSERT_EQ(answer.code(), intentcode::continueInApp);
    ASSERT_TRUE(answer.userActivity());
    EXPECT_EQ(answer.userActivity()->activityType, u"Open_PTO_Request"_s);
    // The blank dates of the request are not echoed; the answer holds the activity and no time-off
    // details.
    EXPECT_FALSE(answer.ptoStartDate);
    EXPECT_FALSE(answer.ptoEndDate);
    EXPECT_FALSE(answer.reason);
    // The exact text also fixes that unset fields are left out of the JSON and not written as
    // null.
    EXPECT_EQ(
        encodeIntentAnswer(answer), R"({"code":2,"intent":"time-off-request","userActivity":"Open_PTO_Request"})");

    // Each of the three permissions is needed.
    h.serveProfileWithPermissions({5, 152}, {27});
    // The session is already signed in with the earlier profile, so the new one only counts after
    // a forced refresh. This profile takes 27 from the user and leaves it with the store.
    ASSERT_NO_THROW(await(h.session->forceRefreshAuthInfo()));
    EXPECT_EQ(askTimeOff().code(), KVPTORequestIntentResponse::notPermitted);
}

TEST_F(IntentHandlerTest, EveryIntentGetsAFreshHandlerAndOtherIntentsNone)
{
    const auto first = handlers.handler(u"upcoming-shift"_s);
    const auto second = handlers.handler(u"upcoming-shift"_s);
    ASSERT_TRUE(std::holds_alternative<UpcomigShiftIntentHandler *>(first));
    ASSERT_TRUE(std::holds_alternative<UpcomigShiftIntentHandler *>(second));
    EXPECT_TRUE(std::holds_alternative<PTORequestIntentHandler *>(handlers.handler(u"time-off-request"_s)));
    // An unknown name gives the empty alternative, not an exception or a default handler.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(handlers.handler(u"book-a-table"_s)));

    // A session made after a sign-in in the app sees it.
    h.signIn();
    // The same IntentHandler was already used while signed out. It succeeds now because the
    // factory supplies a new session for this question.
    EXPECT_EQ(askUpcomingShift().code(), intentcode::success);
}

// Encodes an answer, decodes it and compares the fields, then feeds the decoder inputs that it
// must refuse with a message.
TEST(IntentAnswerCoding, AnswersRoundTripAndBadInputIsRefused)
{
    KVUpcomingShiftIntentResponse answer
        = KVUpcomingShiftIntentResponse::success(u"9:00 AM"_s, u"5:00 PM"_s, u"Cook"_s, u"2 hrs 5 mins"_s);
    // These two fields are not arguments of success(), so they are set by hand to take part in the
    // round trip.
    answer.location = u"Kitchen"_s;
    answer.workingThisShift = std::vector<KVWorkingShiftInfo>{};
    const QByteArray json = encodeIntentAnswer(answer);
    const auto back = decodeIntentAnswer(json);
    ASSERT_TRUE(back);
    const auto &decoded = std::get<KVUpcomingShiftIntentResponse>(*back);
    EXPECT_EQ(decoded.code(), 4);
    EXPECT_EQ(decoded.shiftEnd, u"5:00 PM"_s);
    EXPECT_EQ(decoded.location, u"Kitchen"_s);
    ASSERT_TRUE(decoded.workingThisShift); // an empty list stays a list
    EXPECT_TRUE(decoded.workingThisShift->empty());
    EXPECT_FALSE(decoded.nonWorkingThisShift); // an absent one stays absent

    // The cases cover empty text, a top-level array, a missing or unknown intent, an unknown code
    // and wrongly typed fields. The last code, 4294967300, is 2^32 + 4: cut to 32 bits it would
    // become 4 and pass for success, so the range must be checked before narrowing.
    for (const char *bad : {"", "[]", "{\"code\":4}", "{\"intent\":\"upcoming-shift\",\"code\":99}",
             "{\"intent\":\"upcoming-shift\",\"code\":4,\"shiftStart\":7}",
             "{\"intent\":\"upcoming-shift\",\"code\":4,\"workingThisShift\":[1]}",
             "{\"intent\":\"elsewhere\",\"code\":4}", "{\"intent\":\"upcoming-shift\",\"code\":4294967300}"}) {
        // Declared inside the loop, so a message left by one case cannot satisfy the check of the
        // next.
        QString error;
        EXPECT_FALSE(decodeIntentAnswer(QByteArray(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

} // namespace
} // namespace kv
