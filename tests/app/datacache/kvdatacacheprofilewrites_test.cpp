#include "datacacheharness.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Policy = KVDataCacheRefreshPolicy;
using Response = KVDataCacheLoadResponse;

const QString profilePath = u"/kv/rest/new/userprofile/profile"_s;
const QString hasAcceptPath = u"/kv/rest/new/userprofile/preload/hasaccept"_s;

QJsonObject sentJson(const testserver::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

void replaceRoute(DataCacheHarness &h, testserver::Method method, const QString &path, testserver::Response answer)
{
    h.server.addRoute(
        method, path, [answer](const testserver::Request &) { return answer; },
        testserver::TestServer::Access::Protected);
}

/** Collects what the app writes to its log while it lives. */
class LogCapture {
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { lines().append(message); }
    QtMessageHandler previous = nullptr;
};

QCoro::Task<bool> changeCredentials(KVDataCache *cache)
{
    auto change = cache->updateUsername(u"ann.harbour"_s, u"Secret-Pass-99"_s);
    const int status = co_await std::move(change);
    co_return status == 200;
}

QCoro::Task<bool> acceptTerms(KVDataCache *cache)
{
    auto accept = cache->userProfilePreloadAccept();
    const KVDataCacheLoadResult result = co_await std::move(accept);
    co_return result.response == Response::loaded;
}

older::NewLoginSetupDTO firstLoginSetup()
{
    older::NewLoginSetupDTO setup;
    setup.username = u"ann.harbour"_s;
    setup.password = u"Secret-Pass-99"_s;
    older::SecurityQuestionAnswerDTO answer;
    answer.securityQuestionId = 3;
    answer.securityQuestionAnswer = u"Secret-Answer"_s;
    setup.securityQuestions = std::vector<older::SecurityQuestionAnswerDTO>{answer};
    return setup;
}

QImage smallPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture;
}

/** One write of the user's account: where it goes, and what a refusal without a transfer error shows. */
struct ProfileWriteCase {
    const char *name;
    testserver::Method method;
    QString path;
    std::function<QCoro::Task<bool>(KVDataCache &)> write;
    /** Checks what the server received. */
    std::function<void(const testserver::Request &)> received;
    /** The alert a refusal with the server's text shows; empty: none. */
    QString refusalAlert{};
};

class KVDataCacheProfileWrites : public testing::TestWithParam<ProfileWriteCase> {
protected:
    KVDataCacheProfileWrites() { h.signIn(); }
    DataCacheHarness h;
};

TEST_P(KVDataCacheProfileWrites, TakenOnA2xxRepeatedAfterARejectedSessionAndAnHttpErrorIsNoSuccess)
{
    const ProfileWriteCase &c = GetParam();
    KVDataCache &cache = *h.cache;
    EXPECT_TRUE(await(c.write(cache)));
    const auto sent = h.requestsAt(c.path);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, testserver::methodName(c.method));
    if (c.received)
        c.received(sent[0]);

    h.server.clearRequests();
    h.expireAccessToken();
    EXPECT_TRUE(await(c.write(cache)));
    EXPECT_EQ(h.requestsAt(c.path).size(), 2) << "the rejected call and its repeat";

    replaceRoute(h, c.method, c.path, testserver::Response::text(u"Not today"_s, 422));
    EXPECT_FALSE(await(c.write(cache)));
    replaceRoute(h, c.method, c.path, testserver::Response::html("<html>maintenance</html>", 503));
    EXPECT_FALSE(await(c.write(cache)));
    if (c.refusalAlert.isEmpty()) {
        EXPECT_TRUE(h.shownAlerts.empty());
    } else {
        ASSERT_FALSE(h.shownAlerts.empty());
        EXPECT_EQ(h.shownAlerts.front(), std::make_pair(u"Error"_s, c.refusalAlert));
    }
}

INSTANTIATE_TEST_SUITE_P(All, KVDataCacheProfileWrites,
    testing::Values(ProfileWriteCase{"resendEmailConfirmation", testserver::Method::Get,
                        u"/kv/rest/new/userprofile/resendEmailConf"_s,
                        [](KVDataCache &c) { return c.userProfileResendEmailConf(); }, nullptr},
        ProfileWriteCase{"ownPicture", testserver::Method::Post, u"/kv/rest/new/userprofile/setAvatarWithCustom"_s,
            [](KVDataCache &c) { return c.updateAvatarWithImage(smallPicture()); },
            [](const testserver::Request &request) {
                EXPECT_TRUE(request.body.startsWith("\xFF\xD8\xFF")) << "the whole body is the JPEG";
            }},
        ProfileWriteCase{"firstLoginSetup", testserver::Method::Post, u"/kv/rest/new/userprofile/loginSetup"_s,
            [](KVDataCache &c) { return c.userProfileNewLoginSetup(firstLoginSetup()); },
            [](const testserver::Request &request) {
                const QJsonObject body = sentJson(request);
                EXPECT_EQ(body.value(u"username"_s).toString(), u"ann.harbour"_s);
                EXPECT_EQ(body.value(u"password"_s).toString(), u"Secret-Pass-99"_s);
                EXPECT_EQ(
                    body.value(u"securityQuestions"_s)[0][u"securityQuestionAnswer"_s].toString(), u"Secret-Answer"_s);
            },
            u"Not today"_s},
        ProfileWriteCase{"credentials", testserver::Method::Post, u"/kv/rest/new/userprofile/credentials"_s,
            [](KVDataCache &c) { return changeCredentials(&c); },
            [](const testserver::Request &request) {
                EXPECT_EQ(sentJson(request),
                    (QJsonObject{{u"username"_s, u"ann.harbour"_s}, {u"password"_s, u"Secret-Pass-99"_s}}));
            }},
        ProfileWriteCase{"acceptTerms", testserver::Method::Get, u"/kv/rest/new/userprofile/preload/accept"_s,
            [](KVDataCache &c) { return acceptTerms(&c); }, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

class KVDataCacheAccountTest : public testing::Test {
protected:
    KVDataCacheAccountTest() { h.signIn(); }
    DataCacheHarness h;
};

TEST_F(KVDataCacheAccountTest, AProfileUpdateKeepsTheSavedProfileAndNeverClearsIt)
{
    KVDataCache &cache = *h.cache;
    ASSERT_EQ(await(cache.userProfileLoad()).response, Response::loaded);
    const auto loadedAt = cache.lastRefresh(DataCacheKey::userProfile);
    older::UserProfileDTO changed = *cache.userProfileUserProfile();
    changed.nickname = u"Nan"_s;
    h.advance(10);

    h.server.clearRequests();
    ASSERT_TRUE(await(cache.userProfileUpdate(changed)));
    const auto saved = h.requestsAt(profilePath);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].method, "POST");
    EXPECT_EQ(sentJson(saved[0]).value(u"nickname"_s).toString(), u"Nan"_s);
    EXPECT_EQ(cache.userProfileUserProfile()->nickname, u"Nan"_s) << "the server's saved profile is held";
    EXPECT_EQ(cache.lastRefresh(DataCacheKey::userProfile), loadedAt) << "a write is no load";

    // A 2xx without a profile in it, or an unreadable one, keeps what is held; an error status is a failure.
    changed.nickname = u"Nanny"_s;
    replaceRoute(h, testserver::Method::Post, profilePath, testserver::Response::empty(200));
    EXPECT_TRUE(await(cache.userProfileUpdate(changed)));
    replaceRoute(h, testserver::Method::Post, profilePath, testserver::Response::html("<html>saved</html>"));
    EXPECT_TRUE(await(cache.userProfileUpdate(changed)));
    replaceRoute(h, testserver::Method::Post, profilePath,
        testserver::Response::error(500, u"DOWN"_s, u"The profile store is down"_s));
    EXPECT_FALSE(await(cache.userProfileUpdate(changed)));
    ASSERT_TRUE(cache.userProfileUserProfile());
    EXPECT_EQ(cache.userProfileUserProfile()->nickname, u"Nan"_s);
    EXPECT_TRUE(h.shownAlerts.empty()) << "a refusal without a transfer error is not shown";
}

TEST_F(KVDataCacheAccountTest, ATakenUserNameAnswersItsStatusAndNoSecretReachesTheLog)
{
    KVDataCache &cache = *h.cache;
    const LogCapture log;
    // Another account's name is taken; the signed-in user's own name is not.
    EXPECT_EQ(await(cache.updateUsername(u"omar.idle"_s, u"Secret-Pass-99"_s)), 409);
    EXPECT_TRUE(h.shownAlerts.empty());

    replaceRoute(h, testserver::Method::Post, u"/kv/rest/new/userprofile/loginSetup"_s,
        testserver::Response::text(u"The user name is taken"_s, 409));
    EXPECT_FALSE(await(cache.userProfileNewLoginSetup(firstLoginSetup())));
    ASSERT_EQ(h.shownAlerts.size(), 1u);
    EXPECT_EQ(h.shownAlerts[0].second, u"The user name is taken"_s) << "the server's own text";
    for (const QString &line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains(u"Secret-Pass-99"_s)) << qPrintable(line);
        EXPECT_FALSE(line.contains(u"Secret-Answer"_s)) << qPrintable(line);
    }
}

TEST_F(KVDataCacheAccountTest, TheTermsAreAskedOnlyOnlineUnderIfExpired)
{
    KVDataCache &cache = *h.cache;
    h.reachable = false;
    EXPECT_EQ(await(cache.userProfilePreloadAcceptWithRefresh(Policy::ifExpired)).response, Response::unchanged);
    const auto offline = await(cache.userProfilePreloadHasAcceptWithRefresh(Policy::ifExpired));
    EXPECT_EQ(offline.result.response, Response::unchanged);
    EXPECT_FALSE(offline.accepted);
    EXPECT_EQ(await(cache.userProfilePreloadAcceptWithRefresh(static_cast<Policy>(7))).response, Response::unchanged);
    EXPECT_EQ(h.server.requestCount(), 0) << "offline, or an unknown policy, sends nothing";

    EXPECT_EQ(await(cache.userProfilePreloadAcceptWithRefresh(Policy::always)).response, Response::loaded);
    h.reachable = true;
    EXPECT_EQ(await(cache.userProfilePreloadAcceptWithRefresh(Policy::ifExpired)).response, Response::loaded);
    EXPECT_EQ(h.countAt(u"/kv/rest/new/userprofile/preload/accept"_s), 2);
}

TEST_F(KVDataCacheAccountTest, HasAcceptedReadsTheFirstElementOfTheList)
{
    struct Case {
        QByteArray body;
        int status;
        Response response;
        bool accepted;
    };
    const Case cases[] = {
        {"[true, false]", 200, Response::loaded, true},
        {"[false]", 200, Response::loaded, false},
        {"[]", 200, Response::loaded, false},
        {"", 200, Response::loaded, false},
        {R"({"accepted": true})", 200, Response::loaded, false},
        {"[true]", 500, Response::failed, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString() + " " + std::to_string(c.status));
        replaceRoute(h, testserver::Method::Get, hasAcceptPath, testserver::Response::rawJson(c.body, c.status));
        const auto answer = await(h.cache->userProfilePreloadHasAcceptWithRefresh(Policy::ifExpired));
        EXPECT_EQ(answer.result.response, c.response);
        EXPECT_EQ(answer.result.error != nullptr, c.response == Response::failed);
        EXPECT_EQ(answer.accepted, c.accepted);
    }
}

} // namespace
