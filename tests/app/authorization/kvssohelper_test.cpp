#include "facadeharness.h"

#include "authorization/authservice.h"
#include "authorization/kvssohelper.h"
#include "authorization/urlopener.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

// Records what would have been opened; `installed` are the schemes it claims to know.
class RecordingOpener final : public UrlOpener {
public:
    bool canOpen(const QUrl &url) const override { return installed.contains(url.scheme()); }
    void open(const QUrl &url, const std::function<void(bool)> &completion) override
    {
        opened.push_back(url);
        if (completion)
            completion(true);
    }
    void showStoreProduct(std::uint64_t storeId, const std::function<void()> &presented) override
    {
        storeProducts.push_back(storeId);
        if (presented)
            presented();
    }

    QStringList installed;
    std::vector<QUrl> opened;
    std::vector<std::uint64_t> storeProducts;
};

} // namespace

TEST(KVSSOHelper, TokensGoIntoTheAddressPercentEncoded)
{
    const QUrl clock = KVSSOHelper::webClockUrl(u"https://app.kelvaro.com/"_s, u"a+b/c=&d"_s, u"r 1"_s);
    EXPECT_EQ(clock.toString(QUrl::FullyEncoded), u"https://app.kelvaro.com/kv/webclock?t=a%2Bb%2Fc%3D%26d&rt=r%201"_s);
    const QUrl dashboard = KVSSOHelper::intraDayUrl(u"https://app.kelvaro.com"_s, u"x&y"_s);
    EXPECT_EQ(dashboard.toString(QUrl::FullyEncoded), u"https://app.kelvaro.com/kv/intra-day-dashboard.kv?t=x%26y"_s);
}

TEST(KVSSOHelper, HandOffsWithoutASessionOpenNothingButComplete)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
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
    ASSERT_FALSE(h.facadeLogin(u"ann.ng"_s, u"Harbour-42"_s));
    auto opener = std::make_shared<RecordingOpener>();
    KVSSOHelper helper(h.facade, opener);

    bool done = false;
    helper.doIntraDayTools([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(QUrlQuery(opener->opened[0]).queryItemValue(u"t"_s, QUrl::FullyDecoded), h.session->authenticated()->jwt());

    // No variant of the linked app installed: its store page (not available here) and the completion.
    done = false;
    helper.doOstrelLinking([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(opener->storeProducts, std::vector<std::uint64_t>{KVSSOHelper::ostrelAppStoreId});

    // Only production installed: opened directly with the command.
    opener->installed = {u"com.ostrel.launcher"_s};
    done = false;
    helper.doOstrelLinking([&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_EQ(opener->opened.back().toString(), u"com.ostrel.launcher://open"_s);
}

TEST(KVSSOHelper, SeveralVariantsAreOfferedAndCancellingCompletes)
{
    FacadeHarness h;
    auto opener = std::make_shared<RecordingOpener>();
    opener->installed = {u"com.ostrel.qa"_s, u"com.ostrel.launcher"_s};
    QStringList offered;
    KVSSOHelper helper(h.facade, opener, [&](const QString &title, const QStringList &actions, const auto &answer) {
        EXPECT_EQ(title, u"Which app to open?"_s);
        offered = actions;
        answer(std::nullopt);
    });
    std::optional<bool> result;
    helper.linkOstrel(helper.universalLinkingURLForOstrelApp(), ULinkingCommand::open, [&](bool ok) { result = ok; });
    EXPECT_EQ(offered, (QStringList{u"Ostrel Production"_s, u"Ostrel QA"_s}));
    EXPECT_EQ(result, false);
    EXPECT_TRUE(opener->opened.empty());
}

TEST(AuthService, ConsoleTokenOrTheServersRefusal)
{
    FacadeHarness h;
    AuthService service(h.session);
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
    EXPECT_EQ(h.server.lastRequest()->encodedPath, "/kv/rest/auth/token/asc/ann.ng/a%2Fb%3Fc");
}
