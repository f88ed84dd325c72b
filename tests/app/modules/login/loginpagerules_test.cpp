// The rules of the login web pages and the change-host screen that need no page: token and error
// addresses, the start address, the links that may leave the app, the server addresses accepted.
#include "login/changehost/changehostviewcontroller.h"
#include "login/web/externallinkopener.h"
#include "login/web/ssowebpagecontroller.h"
#include "login/web/ssowebpageenvironment.h"

#include "dto/account/idmconfigdto.h"
#include "uicomponents/alerts/alert.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

// Runs the address rules of the login module as tables of named cases, without loading a page. The
// token, error, link and host rules are called directly with one address and their result is
// compared. The start address and the navigation decisions need a controller, which gets a
// recording environment so that tokens, alerts and closings can be read back afterwards. Case
// texts are plain UTF-8 literals turned into QString or QUrl inside the test body, and an empty
// expected text stands for no result.
struct AddressCase {
    const char *name;
    const char *address;
    const char *expected; // the token, the message, or "" for none
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// the struct. Failures then show the case name instead of raw bytes.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class SSOTokenAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(SSOTokenAddress, TheTokenIsTheLastComponentOfAPathWithToken)
{
    // The result is optional, and value_or folds a missing token into an empty string, which
    // compares equal to the "" of the table. An empty token and no token therefore look the same
    // here.
    const auto token = SSOWebPageController::parseAuthData(QUrl(QString::fromUtf8(GetParam().address)));
    EXPECT_EQ(token.value_or(QString()), QString::fromUtf8(GetParam().expected));
}

// In "deeper" the path /token/abc/extra has a token component, yet the answer is its last
// component, "extra". In "tokenLast" the marker is itself last and comes back as the token. The
// query plays no part, so ?token=abc gives nothing.
INSTANTIATE_TEST_SUITE_P(All, SSOTokenAddress,
    testing::Values(AddressCase{"plain", "https://kv.example.test/kv/sso/token/abc123", "abc123"},
        AddressCase{"deeper", "https://kv.example.test/token/abc/extra", "extra"},
        AddressCase{"tokenLast", "https://kv.example.test/kv/sso/token", "token"},
        AddressCase{"noToken", "https://kv.example.test/kv/sso/done/abc", ""},
        AddressCase{"tokenInQueryOnly", "https://kv.example.test/kv/sso?token=abc", ""}),
    [](const auto &info) { return std::string(info.param.name); });

class SSOErrorAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(SSOErrorAddress, TheStatusPicksTheMessage)
{
    const auto message = SSOWebPageController::errorMessage(QUrl(QString::fromUtf8(GetParam().address)));
    EXPECT_EQ(message.value_or(QString()), QString::fromUtf8(GetParam().expected));
}

// Messages are compared in full, so the line breaks around the maintenance text count. Status 401
// has no text of its own and ends up as a number in the fallback message, while an address without
// a path gives no message.
INSTANTIATE_TEST_SUITE_P(All, SSOErrorAddress,
    testing::Values(AddressCase{"inactive", "https://kv.example.test/sso/error/404",
                        "This Kelvaro user or store is inactive or an error has occurred."},
        AddressCase{
            "noProfile", "https://kv.example.test/sso/error/500", "Kelvaro profile not found for the client user."},
        AddressCase{"maintenance503", "https://kv.example.test/sso/error/503",
            "\nKelvaro is undergoing maintenance. Please try back later.\n"},
        AddressCase{"maintenance504", "https://kv.example.test/sso/error/504",
            "\nKelvaro is undergoing maintenance. Please try back later.\n"},
        AddressCase{"unknown", "https://kv.example.test/sso/error/401", "Unknown error for SSO status code 401"},
        AddressCase{"noPath", "https://kv.example.test", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct StartCase {
    const char *name;
    const char *loginUrl;
    const char *start; // "" for nothing to load
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

// The login screen's side of the page: what it was handed.
class RecordingSSOWebPage final : public SSOWebPageEnvironment {
public:
    void authenticateWithToken(QString token) override { tokens << token; }
    void setIsSSOUser(bool value) override { ssoUser = value; }
    void close() override { ++closes; }
    void showAlert(Alert alert) override { alerts.push_back(std::move(alert)); }
    bool openExternally(const QUrl &url) override
    {
        opened.push_back(url);
        return true;
    }

    QStringList tokens;
    // Optional, so that a call with false can be told from no call at all.
    std::optional<bool> ssoUser;
    int closes = 0;
    std::vector<Alert> alerts;
    std::vector<QUrl> opened;
};

class SSOStartAddress : public testing::TestWithParam<StartCase> {};

TEST_P(SSOStartAddress, IsTheLoginAddressOrAPathOnTheServer)
{
    const SSOWebPageController page(std::make_shared<RecordingSSOWebPage>(),
        std::make_shared<IdmConfigDTO>(true, QString::fromUtf8(GetParam().loginUrl), QString(), u"Acme"_s),
        u"https://kv.example.test"_s);
    EXPECT_EQ(page.startUrl(), QUrl(QString::fromUtf8(GetParam().start)));
    // A null QString equals an empty one, so the cases with start "" expect canLoad to be false
    // and startUrl to be an empty QUrl.
    EXPECT_EQ(page.canLoad(), QString::fromUtf8(GetParam().start) != QString());
}

INSTANTIATE_TEST_SUITE_P(All, SSOStartAddress,
    testing::Values(StartCase{"absolute", "https://idp.example/login", "https://idp.example/login"},
        StartCase{"relative", "/kv/sso/login/acme", "https://kv.example.test/kv/sso/login/acme"},
        StartCase{"empty", "", ""}, StartCase{"notAnAddress", "http://[::1", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SSOWebPage, TakesATokenOnlyFromAFormOnTheServersOrTheLoginPagesHost)
{
    // Both blocks share this environment while each makes its own controller, so the counts run
    // on: closes is 1 after the token and 2 after the error.
    const auto environment = std::make_shared<RecordingSSOWebPage>();
    const auto config = std::make_shared<IdmConfigDTO>(true, u"https://idp.example/login"_s, QString(), u"Acme"_s);
    const QString server = u"https://kv.example.test"_s;
    {
        SSOWebPageController page(environment, config, server);
        // The second argument tells a form submission from other navigation, and a true result
        // lets the page go on. The same kind of token address passes as an ordinary link and is
        // held back once a form submits it.
        EXPECT_TRUE(page.decidePolicy(QUrl(u"https://kv.example.test/token/a"_s), false)) << "a link is followed";
        EXPECT_FALSE(page.decidePolicy(QUrl(u"https://elsewhere.example/token/b"_s), true));
        EXPECT_TRUE(environment->tokens.isEmpty());
        EXPECT_FALSE(environment->ssoUser.has_value()) << "a refused token marks nobody as a single-sign-on user";
        // This host is not the server's; it is accepted because the configured login address is on
        // it.
        EXPECT_FALSE(page.decidePolicy(QUrl(u"https://idp.example/sso/token/c"_s), true));
        EXPECT_EQ(environment->tokens, QStringList{u"c"_s});
        EXPECT_EQ(environment->ssoUser, true);
        EXPECT_EQ(environment->closes, 1);
    }
    {
        SSOWebPageController page(environment, config, server);
        EXPECT_FALSE(page.decidePolicy(QUrl(u"https://idp.example/sso/error/500"_s), true));
        EXPECT_EQ(environment->closes, 2);
        ASSERT_EQ(environment->alerts.size(), 1u);
        EXPECT_EQ(environment->alerts.front().title, u"Error"_s);
        EXPECT_EQ(environment->alerts.front().message, u"Kelvaro profile not found for the client user."_s);
    }
}

// Serves two tables: for the links, leaves means handed outside the app, for the server addresses
// it means accepted.
struct LinkCase {
    const char *name;
    const char *address;
    bool leaves;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExternalLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(ExternalLinks, OnlyWebMailAndTelephoneAddressesLeaveTheApp)
{
    QList<QUrl> handed;
    // The handler reports success each time, so a false from open comes from the opener's own
    // refusal. The count of handed addresses shows that a refused one never got here.
    ExternalLinkOpener opener([&](const QUrl &url) {
        handed << url;
        return true;
    });
    const QUrl url(QString::fromUtf8(GetParam().address));
    EXPECT_EQ(opener.open(url), GetParam().leaves);
    EXPECT_EQ(handed.size(), GetParam().leaves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(All, ExternalLinks,
    testing::Values(LinkCase{"https", "https://help.example.test/hc", true},
        LinkCase{"http", "http://help.example.test", true}, LinkCase{"mail", "mailto:help@example.test", true},
        LinkCase{"phone", "tel:+15550102030", true}, LinkCase{"file", "file:///etc/passwd", false},
        LinkCase{"script", "javascript:alert(1)", false}, LinkCase{"custom", "kelvaro://open", false},
        LinkCase{"noHost", "https:///path", false}),
    [](const auto &info) { return std::string(info.param.name); });

class ChangeHostAddress : public testing::TestWithParam<LinkCase> {};

TEST_P(ChangeHostAddress, IsHttpsOrLoopbackHttpOfAtMost59Characters)
{
    EXPECT_EQ(ChangeHostViewController::isAcceptedAddress(QString::fromUtf8(GetParam().address)), GetParam().leaves);
}

INSTANTIATE_TEST_SUITE_P(All, ChangeHostAddress,
    testing::Values(LinkCase{"https", "https://kv.example.test", true},
        LinkCase{"length59", "https://kv.example.test/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", true},
        LinkCase{"length60", "https://kv.example.test/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        LinkCase{"plainHttp", "http://kv.example.test", false}, LinkCase{"loopback", "http://127.0.0.1:8080", true},
        LinkCase{"localhost", "http://localhost:8080", true}, LinkCase{"bareHost", "kv.example.test", false},
        LinkCase{"otherScheme", "ftp://kv.example.test", false}, LinkCase{"empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
