// The rules of the in-app server pages: the close marker, query values, which links leave the app and
// which requests carry the session's token.
#include "uicore/web/webpagerules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Checks the URL rules of the in-app pages as pure functions: no page is loaded and no server
// runs. Two tables share this case type, one for the marker that closes the page and one for links
// handed to the system. The remaining tests cover the origin that decides who gets the
// authorization, and the reading of one query value.
struct UrlCase {
    const char *name;
    const char *url;
    bool expected;
};

class CloseRule : public testing::TestWithParam<UrlCase> {};

TEST_P(CloseRule, OnlyAPathEndingWithTheMarkerCloses)
{
    EXPECT_EQ(WebPageRules::canCloseKVWindow(QUrl(QString::fromLatin1(GetParam().url))), GetParam().expected);
}

// Only the path is looked at and case matters. The marker needs no slash before it, so
// "/doneCLOSE_WINDOW?x=1" closes, while the same word in a query or fragment does not.
INSTANTIATE_TEST_SUITE_P(Table, CloseRule,
    testing::Values(UrlCase{"after_segments", "https://kv.example/kv/ack/CLOSE_WINDOW", true},
        UrlCase{"whole_last_segment_suffix", "https://kv.example/doneCLOSE_WINDOW?x=1", true},
        UrlCase{"query_only", "https://kv.example/kv/ack?next=CLOSE_WINDOW", false},
        UrlCase{"fragment_only", "https://kv.example/kv/ack#CLOSE_WINDOW", false},
        UrlCase{"lower_case", "https://kv.example/kv/close_window", false}, UrlCase{"not_a_url", "http://[::1", false}),
    [](const auto &info) { return std::string(info.param.name); });

class OutsideLinks : public testing::TestWithParam<UrlCase> {};

TEST_P(OutsideLinks, LeaveOnlyForWebMailAndPhone)
{
    EXPECT_EQ(WebPageRules::opensOutside(QUrl(QString::fromLatin1(GetParam().url))), GetParam().expected);
}

// A list of allowed schemes, so an unknown one stays inside. "HTTP:" passes because QUrl lowers
// the scheme when it parses.
INSTANTIATE_TEST_SUITE_P(Table, OutsideLinks,
    testing::Values(UrlCase{"https", "https://kv.example/help", true}, UrlCase{"http", "HTTP://kv.example/", true},
        UrlCase{"mailto", "mailto:help@kv.example", true}, UrlCase{"tel", "tel:+15551234567", true},
        UrlCase{"file", "file:///etc/passwd", false}, UrlCase{"javascript", "javascript:alert(1)", false},
        UrlCase{"custom_scheme", "kelvaro://open", false}, UrlCase{"no_scheme", "/relative/path", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WebPageAuthorization, OnlyTheServersOwnOrigin)
{
    // Scheme, host and port must all match; the path may differ.
    const QUrl server(u"http://127.0.0.1:8080/kv/"_s);
    EXPECT_TRUE(WebPageRules::carriesAuthorization(QUrl(u"http://127.0.0.1:8080/kv/page.kv"_s), server));
    EXPECT_FALSE(WebPageRules::carriesAuthorization(QUrl(u"http://127.0.0.1:8081/script.js"_s), server))
        << "another port is another origin";
    EXPECT_FALSE(WebPageRules::carriesAuthorization(QUrl(u"https://127.0.0.1:8080/kv/"_s), server));
    EXPECT_FALSE(WebPageRules::carriesAuthorization(QUrl(u"http://cdn.example/lib.js"_s), server));
    // An empty server address matches nothing, so no token goes out before a server is known.
    EXPECT_FALSE(WebPageRules::carriesAuthorization(QUrl(u"http://127.0.0.1:8080/"_s), QUrl()));
}

TEST(WebPageQuery, TheFirstItemOfTheNameWithAValue)
{
    // "empty=" has a value, the empty string, while "bare" has none and gives nullopt.
    const QUrl url(u"https://kv.example/p?a=1&a=2&empty=&bare&b=x%20y"_s);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(url, u"a"_s), u"1"_s);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(url, u"b"_s), u"x y"_s);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(url, u"empty"_s), u""_s);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(url, u"bare"_s), std::nullopt);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(url, u"c"_s), std::nullopt);
    EXPECT_EQ(WebPageRules::valueOfQueryItem(QUrl(u"https://kv.example/"_s), u"a"_s), std::nullopt);
}

} // namespace
} // namespace kv
