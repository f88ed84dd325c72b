/*
 * Checks the user profile service: the request each call sends, which calls go out without a
 * token, and how answers and refusals reach the caller. A table of cases runs through
 * runServiceCall, and the tests after it call the service directly on the harness's context. Most
 * calls return a RawAnswer that carries its error inside, while securityQuestionsAnswers reads the
 * answer itself and throws. Helpers build the profile, login setup and image that the calls send.
 */
#include "servicecalls.h"

#include "models/kvmappedmodel.h"
#include "models/userprofiledto.h"
#include "mobilecore/util/userdefaults.h"
#include "services/kvuserprofileservice.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using ProfileService = KVUserProfileService;

// The profile of the server's own fixture with a new phone number. The save_profile row calls this
// twice, once for the request and once for the expected body, so both calls must give the same
// JSON.
older::UserProfileDTO editedProfile()
{
    // The result is dereferenced at once, so the fixture file has to be readable and valid.
    auto profile
        = *older::UserProfileDTO::initWithJSONData(readSourceFile(u"testserver/fixtures/userprofile/profile.json"_s));
    profile.phone = u"5550000"_s;
    return profile;
}

older::NewLoginSetupDTO setupWithoutAnswers()
{
    // Fields left unset here do not appear in the JSON at all: the login_setup row expects only
    // username and password.
    older::NewLoginSetupDTO setup;
    setup.username = u"ann.new"_s;
    setup.password = u"Quay-2024"_s;
    return setup;
}

QImage redSquare()
{
    QImage image(4, 4, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so they are filled before use.
    image.fill(Qt::red);
    return image;
}

class ProfileCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    // No routes are added here, so the harness's server has to answer the profile addresses
    // already.
    OlderRoadHarness h;
};

TEST_P(ProfileCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

// Expected bodies such as editedProfile().JSONData() are worked out when the suite is registered,
// before a harness exists, so the helpers must not need one. User input stays one segment or one
// value: ann/../ng becomes ann%2F..%2Fng, and the plus in the email becomes %2B. unique_username
// sends the bare name rather than JSON. Rows that end in a number expect that status, such as 409
// for a name already in use.
INSTANTIATE_TEST_SUITE_P(All, ProfileCalls,
    testing::Values(ServiceCallCase{"profile", [](auto &c) { return ProfileService(c).profile(); }, "GET",
                        "/kv/rest/new/userprofile/profile", "", olderSession(), {}, QByteArray()},
        ServiceCallCase{"save_profile", [](auto &c) { return ProfileService(c).profile(editedProfile()); }, "POST",
            "/kv/rest/new/userprofile/profile", "", olderSession({{"Content-Type", "application/json"}}), {},
            editedProfile().JSONData()},
        ServiceCallCase{"resend_email_confirmation", [](auto &c) { return ProfileService(c).resendEmailConf(); }, "GET",
            "/kv/rest/new/userprofile/resendEmailConf", "", olderSession()},
        ServiceCallCase{"show_hide_preferences",
            [](auto &c) { return ProfileService(c).getProfileShowHidePreferences(u"77"_s); }, "GET",
            "/kv/rest/userprofile/getProfileShowHidePreferences/77/", "", olderSession()},
        ServiceCallCase{"set_show_hide_preference",
            [](auto &c) { return ProfileService(c).setProfileShowHidePreference(u"u1"_s, 7, false); }, "GET",
            "/kv/rest/userprofile/setProfileShowHidePreference/u1/7/false/", "", olderSession()},
        ServiceCallCase{"terms_accept", [](auto &c) { return ProfileService(c).userprofilePreloadAccept(); }, "GET",
            "/kv/rest/new/userprofile/preload/accept", "",
            {{"Content-Type", "application/json"}, {"Accept", "application/json"}, {"Client-Pod", "pod-7"},
                {"App-Version", "7.4.1"}}},
        ServiceCallCase{"terms_has_accepted", [](auto &c) { return ProfileService(c).userprofilePreloadHasAccept(); },
            "GET", "/kv/rest/new/userprofile/preload/hasaccept", "", {{"Accept", "application/json"}}},
        ServiceCallCase{"approve_photo", [](auto &c) { return ProfileService(c).approveImage(31); }, "GET",
            "/kv/rest/userprofile/approveImage/31/", "", olderSession()},
        ServiceCallCase{"deny_photo", [](auto &c) { return ProfileService(c).denyImage(32); }, "GET",
            "/kv/rest/userprofile/denyImage/32/", "", olderSession()},
        ServiceCallCase{"premade_avatars", [](auto &c) { return ProfileService(c).premadeAvatars(); }, "GET",
            "/kv/rest/new/userprofile/premadeAvatarImages", "", {}, {"Authorization", "Client-Pod", "Content-type"}},
        ServiceCallCase{"premade_avatar", [](auto &c) { return ProfileService(c).updateAvatarWithPremade(2); }, "POST",
            "/kv/rest/new/userprofile/setAvatarWithPremade", "", olderSession({{"Content-Type", "application/json"}}),
            {}, QByteArray(R"({"avatarIndex":2})")},
        ServiceCallCase{"custom_avatar", [](auto &c) { return ProfileService(c).updateAvatarWithImage(redSquare()); },
            "POST", "/kv/rest/new/userprofile/setAvatarWithCustom", "", olderSession({{"Content-Type", "image/jpeg"}})},
        ServiceCallCase{"login_setup", [](auto &c) { return ProfileService(c).newLoginSetup(setupWithoutAnswers()); },
            "POST", "/kv/rest/new/userprofile/loginSetup", "version=1",
            olderSession({{"Content-Type", "application/json"}}), {},
            QByteArray(R"({"username":"ann.new","password":"Quay-2024"})")},
        ServiceCallCase{"credentials",
            [](auto &c) { return ProfileService(c).updateUsername(u"omar.idle"_s, u"Pier-9"_s); }, "POST",
            "/kv/rest/new/userprofile/credentials", "", olderSession({{"Content-Type", "application/json"}}), {},
            QByteArray(R"({"username":"omar.idle","password":"Pier-9"})"), 409},
        ServiceCallCase{"security_questions", [](auto &c) { return ProfileService(c).securityQuestions(); }, "GET",
            "/kv/rest/new/userprofile/securityQuestions", "", olderSession()},
        ServiceCallCase{"unique_username", [](auto &c) { return ProfileService(c).uniqueUsername(u"omar.idle"_s); },
            "POST", "/kv/rest/accountSetup/uniqueUsername", "", olderSession(), {}, QByteArray("omar.idle"), 409},
        ServiceCallCase{"unique_idm_username_one_segment",
            [](auto &c) { return ProfileService(c).uniqueIdmUsername(u"ann/../ng"_s); }, "GET",
            "/kv/rest/new/idm/user/ann%2F..%2Fng/exists", "", olderSession()},
        ServiceCallCase{"unique_idm_email",
            [](auto &c) { return ProfileService(c).uniqueIdmEmail(u"a+b@harbour.example"_s); }, "GET",
            "/kv/rest/new/idm/email/exists", "value=a%2Bb%40harbour.example", olderSession()},
        ServiceCallCase{"create_idm_user",
            [](auto &c) {
                // The email is left empty and is sent as "email":null, unlike the login setup,
                // which leaves unset fields out.
                return ProfileService(c).createIdmUser({u"ann.idm"_s, u"Pier-9"_s, std::nullopt});
            },
            "POST", "/kv/rest/new/idm/user", "", olderSession({{"Content-Type", "application/json"}}), {},
            QByteArray(R"({"username":"ann.idm","password":"Pier-9","email":null})"), 201},
        ServiceCallCase{"terminated_profile",
            [](auto &c) { return ProfileService(c).terminatedProfileForUsername(u"omar.idle"_s, u"Quay/1981?#"_s); },
            "GET", "/kv/rest/new/userprofile/profile/omar.idle/Quay%2F1981%3F%23", "",
            {{"Content-type", "content/xml"}, {"Version", "1"}}, {"Authorization", "Client-Pod"}, QByteArray(), 401}),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing is signed in by the fixture, so a test that needs a token signs in itself.
class KVUserProfileServiceTest : public testing::Test {
protected:
    OlderRoadHarness h;
};

TEST_F(KVUserProfileServiceTest, WithoutATokenOnlyTheOpenCallsAreSent)
{
    const ProfileService service(h.context);
    // These three need a token. Without one they come back with code 19 in the answer's error and
    // never reach the server.
    for (const auto &call : std::vector<std::function<QCoro::Task<RawAnswer>()>>{[&] { return service.profile(); },
             [&] { return service.approveImage(1); }, [&] { return service.newLoginSetup(setupWithoutAnswers()); }}) {
        const RawAnswer answer = await(call());
        EXPECT_EQ(
            KVAuthorization::domainAndCode(answer.error), (std::pair{u"com.kelvaro.kelvaro.KVErrorDomain"_s, 19}));
    }
    // Checked before the open calls below, so the final count of 2 belongs to those alone.
    EXPECT_EQ(h.server.requestCount(), 0);

    const RawAnswer avatars = await(service.premadeAvatars());
    EXPECT_EQ(avatars.response->statusCode, 200);
    // This call goes out without a token too, but the server refuses it, so the 401 arrives as a
    // response and not as the local error 19.
    const RawAnswer terms = await(service.userprofilePreloadHasAccept());
    EXPECT_EQ(terms.response->statusCode, 401) << "sent without a token, refused by the server";
    EXPECT_EQ(h.server.requestCount(), 2);
}

TEST_F(KVUserProfileServiceTest, TheSingleSignOnUsersSetUpGoesToItsOwnSegment)
{
    h.signIn();
    // The flag is a static setting and not part of the harness, so it is put back before the
    // checks; left on, it would send later login setups to the other address as well.
    UserDefaults::setIsSSOUser(true);
    const RawAnswer answer = await(ProfileService(h.context).newLoginSetup(setupWithoutAnswers()));
    UserDefaults::setIsSSOUser(false);
    EXPECT_EQ(answer.response->statusCode, 200);
    // Without the flag the same call goes to loginSetup, as the login_setup row shows.
    EXPECT_EQ(h.server.lastRequest()->path, u"/kv/rest/new/userprofile/newLoginSetup"_s);
}

TEST_F(KVUserProfileServiceTest, SecurityAnswersAreReadByTheService)
{
    h.signIn();
    const ProfileService service(h.context);
    const auto answers = await(service.securityQuestionsAnswers());
    ASSERT_TRUE(answers);
    // Asserted because at(1) below needs two answers.
    ASSERT_EQ(answers->size(), 2u);
    EXPECT_EQ(answers->at(1).securityQuestionAnswer, u"Paella"_s);

    // Replaces the server's answer for this address and asks again, so the route added last has to
    // win. The handler keeps its own copy of the response, because it is called after this
    // parameter's scope could have ended.
    const auto answerWith = [&](testserver::Response response) {
        h.server.addRoute(testserver::Method::Get, u"/kv/rest/new/userprofile/securityQuestionsAndAnswers"_s,
            [response](const testserver::Request &) { return response; });
        return await(service.securityQuestionsAnswers());
    };
    EXPECT_FALSE(answerWith(testserver::Response(200))) << "an empty body is no list and no error";
    // A single object where a list is expected and a text cut off after "[{" both throw, so a
    // broken answer cannot pass for an empty one.
    EXPECT_THROW((void)answerWith(testserver::Response::rawJson(R"({"securityQuestionId":1})")), older::MappingError);
    EXPECT_THROW((void)answerWith(testserver::Response::rawJson("[{")), older::MappingError);

    // Drops the session, so the next call finds no token. This method throws the DomainError
    // instead of returning it inside an answer.
    await(h.session->purgeAll());
    try {
        (void)await(service.securityQuestionsAnswers());
        // Reached only when the call did not throw.
        ADD_FAILURE() << "no token";
    } catch (const DomainError &e) {
        EXPECT_EQ(e.code(), 19);
    }
}

TEST_F(KVUserProfileServiceTest, APasswordInTheAddressGoesOverASecureConnectionOnlyAndIsNeverLogged)
{
    // Started before the first call, so it covers both the request that is sent and the one that
    // is refused.
    LogCapture logs;
    const RawAnswer found
        = await(ProfileService(h.context).terminatedProfileForUsername(u"omar.idle"_s, u"Quay-1981"_s));
    EXPECT_EQ(found.response->statusCode, 200);
    EXPECT_TRUE(logs.holding(u"Quay-1981"_s).isEmpty());

    // A copy, so the harness's own context keeps its address; only the scheme matters for the
    // refusal here.
    KVWebServiceContext plain = h.context;
    plain.serverURL = [] { return u"http://app.kelvaro.example"_s; };
    const RawAnswer refused = await(ProfileService(plain).terminatedProfileForUsername(u"omar.idle"_s, u"Quay-1981"_s));
    EXPECT_TRUE(refused.error);
    // No response together with an error means the call ended before an answer came; the count
    // below shows that the server saw only the first request.
    EXPECT_FALSE(refused.response);
    EXPECT_TRUE(logs.holding(u"Quay-1981"_s).isEmpty());
    EXPECT_EQ(h.server.requestCount(), 1);
}

} // namespace
