/*
 * Checks the sign-on hand-offs from the helper down to the address that would be opened, plus the
 * console token download and the desktop launcher. A FacadeHarness supplies server, session and
 * environment; the helper is built on its facade and on a RecordingOpener, which keeps addresses
 * instead of opening them. Hand-offs answer through a completion, so a test spins the event loop
 * until that has run and only then reads the recorder. UrlOpener itself is run against small shell
 * scripts. Some tests also search a captured log for tokens or the password.
 */
#include "facadeharness.h"

#include "authorization/authservice.h"
#include "authorization/kvssohelper.h"
#include "authorization/urlopener.h"

#include "dto/coding/json.h"
#include "mobilecore/network/kvbasicerror.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// Records what would have been opened; `installed` are the schemes it claims to know.
class RecordingOpener final : public UrlOpener {
public:
    // Compares the bare scheme, so an app counts as installed once its scheme is in the list.
    // open() does not consult the list: web addresses are recorded even while it is empty.
    bool canOpen(const QUrl &url) const override { return installed.contains(url.scheme()); }
    void open(const QUrl &url, const std::function<void(bool)> &completion) override
    {
        // Recorded before the completion runs, so a test woken by the completion already finds the
        // address.
        opened.push_back(url);
        if (completion)
            completion(true);
    }
    void showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented) override
    {
        // `presented` is called before this returns, as if the store page came up at once.
        storeProducts.push_back(storeId);
        if (presented)
            presented();
    }

    // May change between two hand-offs of one helper, since the test and the helper share the
    // opener.
    QStringList installed;
    std::vector<QUrl> opened;
    std::vector<std::uint64_t> storeProducts;
};

} // namespace

TEST(KVSSOHelper, TokensGoIntoTheAddressPercentEncoded)
{
    const QUrl clock = KVSSOHelper::webClockUrl(u"https://app.kelvaro.com/"_s, u"a+b/c=&d"_s, u"r 1"_s);
    // A raw `&` in the token would start a new parameter and a raw `+` can be read as a space, so
    // `a+b/c=&d` must become `a%2Bb%2Fc%3D%26d`. The base address ends in a slash here and has
    // none below; both must give a single slash before `kv`.
    EXPECT_EQ(clock.toString(QUrl::FullyEncoded), u"https://app.kelvaro.com/kv/webclock?t=a%2Bb%2Fc%3D%26d&rt=r%201"_s);
    const QUrl dashboard = KVSSOHelper::intraDayUrl(u"https://app.kelvaro.com"_s, u"x&y"_s);
    EXPECT_EQ(dashboard.toString(QUrl::FullyEncoded), u"https://app.kelvaro.com/kv/intra-day-dashboard.kv?t=x%26y"_s);
}

TEST(KVSSOHelper, HandOffsWithoutASessionOpenNothingButComplete)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
    // The linked app is installed on purpose, so that nothing opened can only be due to the absent
    // session.
    opener->installed = {u"com.ostrel.launcher"_s};
    KVSSOHelper helper(h.facade, opener);
    int completions = 0;
    helper.doIntraDayTools([&] { ++completions; });
    helper.doOstrelLinking([&] { ++completions; });
    ASSERT_TRUE(spinUntil([&] { return completions == 2; }));
    EXPECT_TRUE(opener->opened.empty());
}

TEST(KVSSOHelper, SignedInHandOffs)
{
    FacadeHarness h;
    // The login's result is false when it went through, hence ASSERT_FALSE.
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    auto opener = std::make_shared<RecordingOpener>();
    KVSSOHelper helper(h.facade, opener);

    bool done = false;
    helper.doIntraDayTools([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_EQ(opener->opened.size(), 1u);
    // The parameter is decoded again and compared with the session's token, so this holds whatever
    // characters the token contains.
    EXPECT_EQ(
        QUrlQuery(opener->opened[0]).queryItemValue(u"t"_s, QUrl::FullyDecoded), h.session->authenticated()->jwt());

    // No variant of the linked app installed: its store page (not available here) and the completion.
    done = false;
    helper.doOstrelLinking([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(opener->storeProducts, std::vector<std::uint64_t>{KVSSOHelper::ostrelAppStoreId});

    // Only production installed: opened directly with the command.
    opener->installed = {u"com.ostrel.launcher"_s};
    // Reset before each hand-off; a `true` left from the last one would end the spin at once and
    // the checks would run too early.
    done = false;
    helper.doOstrelLinking([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    // The dashboard address from above is still the first entry, so the newest one is read.
    EXPECT_EQ(opener->opened.back().toString(), u"com.ostrel.launcher://open"_s);
}

TEST(KVSSOHelper, SeveralVariantsAreOfferedAndCancellingCompletes)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
    // Listed with QA first while the offer below starts with Production: the order shown to the
    // user is the helper's, not that of the installed apps.
    opener->installed = {u"com.ostrel.qa"_s, u"com.ostrel.launcher"_s};
    QStringList offered;
    // Plays the user in the chooser: it notes what was offered and answers nullopt, which is a
    // cancel, within the call.
    KVSSOHelper helper(h.facade, opener, [&](const QString &title, const QStringList &actions, const auto &answer) {
        EXPECT_EQ(title, u"Which app to open?"_s);
        offered = actions;
        answer(std::nullopt);
    });
    // An optional tells "completed with false" from "not completed". There is no spin before the
    // checks, so linking has to answer as soon as the chooser does.
    std::optional<bool> result;
    helper.linkOstrel(helper.universalLinkingURLForOstrelApp(), ULinkingCommand::open, [&](bool ok) { result = ok; });
    EXPECT_EQ(offered, (QStringList{u"Ostrel Production"_s, u"Ostrel QA"_s}));
    EXPECT_EQ(result, false);
    EXPECT_TRUE(opener->opened.empty());
}

TEST(AuthService, ConsoleTokenOrTheServersRefusal)
{
    FacadeHarness h;
    AuthService service(h.network, h.session);
    const QString token = await(service.downloadASCToken(u"ann.ng"_s, u"Harbour-42"_s));
    EXPECT_FALSE(token.isEmpty());
    // User name and password travel as one path segment each.
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/auth/token/asc/ann.ng/Harbour-42");

    try {
        (void)await(service.downloadASCToken(u"ann.ng"_s, u"a/b?c"_s));
        FAIL() << "a wrong password gave a token";
    } catch (const KVBasicError &error) {
        EXPECT_EQ(error.statusCode(), 1);
        EXPECT_EQ(error.msg(), u"Loading Error"_s);
        EXPECT_EQ(error.title(), u"Error"_s);
    }
    // Left raw, the slash in `a/b?c` would add a path segment and the question mark would start a
    // query.
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/auth/token/asc/ann.ng/a%2Fb%3Fc");
}

TEST(KVSSOHelper, WebClockOpensWithBothTokensEncodedAndUnlogged)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
    KVSSOHelper helper(h.facade, opener);
    // No login is needed here: the pair comes from the environment. Both values hold characters
    // that mean something in a query.
    h.facadeEnvironment->webClockPair = {u"key+/=&1"_s, u"refresh 2?"_s};
    // Has to exist before the hand-off starts in order to hold what is logged during it.
    LogCapture log;

    bool done = false;
    helper.doWebClockSSO([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_EQ(opener->opened.size(), 1u);
    const QUrl &url = opener->opened[0];
    EXPECT_EQ(url.path(), u"/kv/webclock"_s);
    EXPECT_EQ(url.host(), h.server.baseUrl().host());
    EXPECT_EQ(url.query(QUrl::FullyEncoded), u"t=key%2B%2F%3D%261&rt=refresh%202%3F"_s);
    EXPECT_EQ(QUrlQuery(url).queryItemValue(u"rt"_s, QUrl::FullyDecoded), u"refresh 2?"_s);
    EXPECT_TRUE(log.holding(u"key+/=&1"_s).isEmpty());
    EXPECT_TRUE(log.holding(u"refresh 2?"_s).isEmpty());
    EXPECT_TRUE(h.facadeEnvironment->alerts.empty());
}

TEST(KVSSOHelper, WebClockWithoutAPairOrWithAnErrorOpensNothing)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
    KVSSOHelper helper(h.facade, opener);
    int completions = 0;

    // A key with an empty refresh token counts as no pair. That ends quietly: no address, no
    // alert, but still the completion.
    h.facadeEnvironment->webClockPair = {u"key"_s, QString()};
    helper.doWebClockSSO([&] { ++completions; });
    ASSERT_TRUE(spinUntil([&] { return completions == 1; }));
    EXPECT_TRUE(h.facadeEnvironment->alerts.empty());

    // The environment throws this error in place of answering with the pair, and unlike a half
    // pair it is shown to the user.
    h.facadeEnvironment->webClockError
        = std::make_exception_ptr(KVBasicError::unauthorized(u"Expired"_s, u"19"_s, std::nullopt));
    helper.doWebClockSSO([&] { ++completions; });
    ASSERT_TRUE(spinUntil([&] { return completions == 2; }));
    EXPECT_EQ(h.facadeEnvironment->alerts.size(), 1u);
    EXPECT_TRUE(opener->opened.empty());
}

TEST(KVSSOHelper, HelperMayGoBeforeItsHandOffAnswers)
{
    FacadeHarness h;
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    // The token must be refreshed first, so the answer comes later.
    h.directory->setAccessTokenLifetime(std::chrono::hours(4));
    h.advanceClock(std::chrono::hours(2));
    auto opener = std::make_shared<RecordingOpener>();
    opener->installed = {u"com.ostrel.launcher"_s};
    int completions = 0;
    {
        // The helper is destroyed at the end of this block while both hand-offs still wait for the
        // token. Their pending work must therefore not depend on the helper, and `completions` has
        // to be declared outside the block.
        KVSSOHelper helper(h.facade, opener);
        helper.doIntraDayTools([&] { ++completions; });
        helper.doOstrelLinking([&] { ++completions; });
    }
    ASSERT_TRUE(spinUntil([&] { return completions == 2; }));
    ASSERT_EQ(opener->opened.size(), 2u);
    // Read after the hand-offs, so this is the refreshed token. The two addresses also keep the
    // order of the calls.
    EXPECT_EQ(
        QUrlQuery(opener->opened[0]).queryItemValue(u"t"_s, QUrl::FullyDecoded), h.session->authenticated()->jwt());
    EXPECT_EQ(opener->opened[1].toString(), u"com.ostrel.launcher://open"_s);
}

// The desktop's URL launcher is a script here that writes down the one argument it was given.
TEST(UrlOpener, HandsTheWholeAddressToTheLauncherAndLogsNothingOfIt)
{
    const QDir dir(makeTempDir(u"launcher"_s));
    const QString launcher = dir.filePath(u"open-url"_s);
    const QString received = dir.filePath(u"received.txt"_s);
    {
        QFile script(launcher);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The argument goes to a temporary name and is then renamed, so `received.txt` appears
        // only when complete and waiting for its existence is enough. `printf '%s'` adds no
        // newline and leaves the percent signs of the address alone.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + received.toUtf8() + "\"\n");
        // Closed before it is run: the buffered bytes must be on disk, and Linux refuses to
        // execute a file that is open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The desktop's handler registry knows an app for the production scheme only.
    const QString registry = dir.filePath(u"handlers"_s);
    {
        QFile script(registry);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Ends with 0 for an unknown scheme too, so "no app" has to be read from the empty output
        // rather than from the exit status.
        script.write("#!/bin/sh\n[ \"$1 $2 $3\" = 'query default x-scheme-handler/com.ostrel.launcher' ] && echo "
                     "ostrel.desktop\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LogCapture log;
    UrlOpener opener(launcher, registry);
    // The token is full of characters a shell would act on; the address must arrive as one
    // unchanged argument.
    const QUrl page = KVSSOHelper::intraDayUrl(u"https://app.kelvaro.com"_s, u"tok;$(touch x)&'"_s);

    std::optional<bool> opened;
    opener.open(page, [&](bool ok) { opened = ok; });
    // Checked without spinning: the answer comes within the call, while the launcher writes its
    // file later.
    EXPECT_EQ(opened, true);
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(received); }));
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), page.toEncoded());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x"_s)));

    // Another app's address goes to the launcher when the desktop has an app for its scheme.
    EXPECT_TRUE(opener.canOpen(QUrl(u"com.ostrel.launcher://"_s)));
    EXPECT_FALSE(opener.canOpen(QUrl(u"com.ostrel.qa://"_s)));
    // A registry program that cannot be run means that no app is known, not an error.
    EXPECT_FALSE(UrlOpener(launcher, dir.filePath(u"missing"_s)).canOpen(QUrl(u"com.ostrel.launcher://"_s)));
    // Removed so that the next wait sees the second launch and not the file of the first.
    QFile::remove(received);
    opened.reset();
    opener.open(QUrl(u"com.ostrel.launcher://open"_s), [&](bool ok) { opened = ok; });
    EXPECT_EQ(opened, true);
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(received); }));
    QFile linked(received);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    EXPECT_EQ(linked.readAll(), QByteArray("com.ostrel.launcher://open"));

    // A scheme without an app and a missing launcher are "not available", and still say nothing of the address.
    opened.reset();
    opener.open(QUrl(u"com.ostrel.qa://open"_s), [&](bool ok) { opened = ok; });
    EXPECT_EQ(opened, false);
    opened.reset();
    // A web address passes the scheme question, so this refusal comes from the launcher that does
    // not exist.
    UrlOpener(dir.filePath(u"missing"_s)).open(page, [&](bool ok) { opened = ok; });
    EXPECT_EQ(opened, false);
    EXPECT_TRUE(log.holding(u"tok;$(touch x)&'"_s).isEmpty());
    EXPECT_TRUE(log.holding(QString::fromLatin1(page.toEncoded())).isEmpty());
}

TEST(AuthService, ConsoleTokenEdgeAnswersKeepThePasswordOutOfTheLog)
{
    FacadeHarness h;
    // The route's handler shares this buffer, so assigning to it changes the next answer without
    // registering the route again.
    auto answer = std::make_shared<QByteArray>(R"({"token":"","statusCode":0})");
    h.server.addRoute(testserver::Method::Get, u"/kv/rest/auth/token/asc/{username}/{password}"_s,
        [answer](const testserver::Request &) { return testserver::Response(200, *answer, "application/json"); });
    AuthService service(h.network, h.session);
    LogCapture log;

    // An empty token with status 0 is a success and comes back as an empty string.
    EXPECT_EQ(await(service.downloadASCToken(u"ann.ng"_s, u"Harbour-42"_s)), QString());

    *answer = R"({"token":"abc"})"; // no status code: the answer does not decode
    EXPECT_THROW((void)await(service.downloadASCToken(u"ann.ng"_s, u"Harbour-42"_s)), json::DecodingError);
    // The password is part of the request path, so logging that path would reveal it, after a
    // success as after a decoding error.
    EXPECT_TRUE(log.holding(u"Harbour-42"_s).isEmpty());
}
