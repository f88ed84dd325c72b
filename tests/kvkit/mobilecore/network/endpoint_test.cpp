// From a target's description to the request that leaves: URL joining, query
// and form encoding, content types, the header utilities and path segments.

#include "networktestsupport.h"

#include "mobilecore/network/endpoint.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/network/targets/targetsupport.h"
#include "mobilecore/network/urlrequest.h"

#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Decodes as UTF-8, which the cases with "é" need to yield the bytes C3 A9 when encoded.
QString endpointText(const char *text)
{
    return QString::fromUtf8(text);
}

// One URL to build. The query is a list of pairs and not a map, because its order has to survive
// into the URL.
struct UrlCase {
    const char *name;
    const char *base;
    const char *path;
    QueryItems query;
    const char *expected;
};

class EndpointUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(EndpointUrl, AppendsThePathAsAComponent)
{
    const auto &c = GetParam();
    // Compares encoded bytes, not QUrl values or display text, so that "%2F" and "/" can't pass
    // for each other.
    EXPECT_EQ(
        endpointUrl(QUrl(endpointText(c.base)), endpointText(c.path), c.query).toEncoded(), QByteArray(c.expected));
}

// Base and path are joined with exactly one slash, whichever side brings it, and a path in the
// base is kept: "/api/" and "kv/x" give "/api/kv/x". Escapes already in the path aren't escaped
// again, so "a%2Fb" doesn't turn into "a%252Fb". In a query "+" has to become "%2B", since many
// servers read a bare plus as a space.
INSTANTIATE_TEST_SUITE_P(All, EndpointUrl,
    testing::Values(
        UrlCase{"relativePath", "https://h.example", "kv/rest/offers", {}, "https://h.example/kv/rest/offers"},
        UrlCase{"absolutePath", "https://h.example", "/kv/rest/offers", {}, "https://h.example/kv/rest/offers"},
        UrlCase{"baseWithSlash", "https://h.example/", "/kv/rest/offers", {}, "https://h.example/kv/rest/offers"},
        UrlCase{"baseWithPath", "https://h.example/api/", "kv/x", {}, "https://h.example/api/kv/x"},
        UrlCase{"trailingSlashKept", "https://h.example", "/kv/rest/availability-calendar/", {},
            "https://h.example/kv/rest/availability-calendar/"},
        UrlCase{"encodedSegmentKept", "https://h.example", "kv/asc/a%2Fb/x%3Fy", {},
            "https://h.example/kv/asc/a%2Fb/x%3Fy"},
        UrlCase{"queryInOrder", "http://127.0.0.1:8080", "/x",
            {{endpointText("start"), endpointText("a")}, {endpointText("end"), endpointText("b")}},
            "http://127.0.0.1:8080/x?start=a&end=b"},
        UrlCase{"queryEscapes", "https://h.example", "/x", {{endpointText("reason"), endpointText("a+b & c=d#é")}},
            "https://h.example/x?reason=a%2Bb%20%26%20c%3Dd%23%C3%A9"},
        UrlCase{"baseQueryDropped", "https://h.example/?old=1", "/x", {}, "https://h.example/x"}),
    [](const testing::TestParamInfo<UrlCase> &info) { return std::string(info.param.name); });

// By default the headers are present but empty. That differs from std::nullopt, which means a
// request without headers, and the mapping treats the two differently.
Endpoint endpoint(RequestBody body, std::optional<HttpHeaders> headers = HttpHeaders{})
{
    Endpoint e;
    e.baseURL = QUrl(endpointText("https://h.example"));
    e.description = {HttpMethod::post, endpointText("/x"), {}, std::move(body), std::move(headers)};
    return e;
}

TEST(DefaultRequestMapping, ContentTypeFollowsTheBodyUnlessTheHeadersNameOne)
{
    const QString contentType = endpointText("Content-Type");
    EXPECT_EQ(defaultRequestMapping(endpoint(RequestBody::json("{}"))).headers->value(contentType),
        endpointText("application/json"));
    EXPECT_EQ(defaultRequestMapping(endpoint(RequestBody::formBody({{endpointText("a"), endpointText("1 2")}})))
                  .headers->value(contentType),
        endpointText("application/x-www-form-urlencoded; charset=utf-8"));
    // Raw bytes don't tell their type, so none is claimed for them, just as for a request without
    // a body.
    EXPECT_FALSE(defaultRequestMapping(endpoint(RequestBody::raw("x"))).headers->contains(contentType));
    EXPECT_FALSE(defaultRequestMapping(endpoint({})).headers->contains(contentType));

    const auto named = defaultRequestMapping(
        endpoint(RequestBody::formBody({}), HttpHeaders{{endpointText("content-type"), endpointText("text/plain")}}));
    // Size 1 shows that the lower-case name was recognised; a comparison by exact case would add a
    // second, conflicting "Content-Type".
    EXPECT_EQ(named.headers->size(), 1);
    EXPECT_EQ(named.headers->value(endpointText("content-type")), endpointText("text/plain"));

    // A body on a request without headers still gets its content type.
    EXPECT_EQ(defaultRequestMapping(endpoint(RequestBody::json("1"), std::nullopt)).headers,
        (HttpHeaders{{contentType, endpointText("application/json")}}));
    // With neither body nor headers the result stays without headers and doesn't gain an empty
    // set.
    EXPECT_FALSE(defaultRequestMapping(endpoint({}, std::nullopt)).headers);
}

TEST(DefaultRequestMapping, BodiesBecomeBytes)
{
    // Inside a value "+" and "=" would read as a space and a separator, so "a+b=c" leaves as
    // "a%2Bb%3Dc". Raw and JSON bodies below pass through byte for byte.
    EXPECT_EQ(
        defaultRequestMapping(endpoint(RequestBody::formBody({{endpointText("refresh_token"), endpointText("a+b=c")},
                                  {endpointText("x"), endpointText("é")}})))
            .body,
        QByteArray("refresh_token=a%2Bb%3Dc&x=%C3%A9"));
    EXPECT_EQ(defaultRequestMapping(endpoint(RequestBody::raw("2024-03-04"))).body, QByteArray("2024-03-04"));
    EXPECT_EQ(defaultRequestMapping(endpoint(RequestBody::json("[1]"))).body, QByteArray("[1]"));
}

TEST(DefaultRequestMapping, RefusesAServerAddressThatCannotCarryARequest)
{
    // In turn: nothing at all, no scheme or host, a scheme that isn't HTTP, and HTTP without a
    // host.
    for (const char *base : {"", "kv/rest", "file:///tmp/x", "http://"}) {
        Endpoint e = endpoint({});
        e.baseURL = QUrl(endpointText(base));
        EXPECT_THROW((void)defaultRequestMapping(e), RequestLayerError) << base;
    }
}

TEST(DefaultRequestMapping, RefusesSegmentsThatWouldClimbThePath)
{
    // An escaped dot means the same as a plain one in a URL, so "kv/asc/%2E%2E/pw" could be
    // resolved to "kv/pw". Both spellings are therefore refused.
    for (const char *path : {"kv/asc/%2E%2E/pw", "kv/asc/jane/%2E", "/kv/../x"}) {
        Endpoint e = endpoint({});
        e.description.path = endpointText(path);
        EXPECT_THROW((void)defaultRequestMapping(e), RequestLayerError) << path;
    }
    // Dots matter only when they make up the whole segment, so "a..b" and ".x" have to get through
    // unchanged.
    Endpoint dotsInside = endpoint({});
    dotsInside.description.path = endpointText("kv/asc/a..b/.x");
    EXPECT_EQ(defaultRequestMapping(dotsInside).url.path(), endpointText("/kv/asc/a..b/.x"));
}

TEST(HeaderUtilities, MergeAndApplyBasicHeaders)
{
    HttpHeaders into{{endpointText("A"), endpointText("1")}, {endpointText("B"), endpointText("2")}};
    // On a clash the second set wins: B goes from 2 to 3, A stays and C is added.
    merge(into, {{endpointText("B"), endpointText("3")}, {endpointText("C"), endpointText("4")}});
    EXPECT_EQ(into,
        (HttpHeaders{{endpointText("A"), endpointText("1")}, {endpointText("B"), endpointText("3")},
            {endpointText("C"), endpointText("4")}}));

    // make_optional gives a header set that exists and is empty. A plain {} in this place would
    // give no set at all, which is the next case.
    UrlRequest withEmpty{QUrl(), HttpMethod::get, std::make_optional<HttpHeaders>(), {}};
    applyBasicHeaders(withEmpty, HttpHeaders{{endpointText("Version"), endpointText("1")}});
    EXPECT_EQ(withEmpty.headers, (HttpHeaders{{endpointText("Version"), endpointText("1")}}));

    UrlRequest withNone;
    applyBasicHeaders(withNone, HttpHeaders{{endpointText("Version"), endpointText("1")}});
    // A request without headers stays that way: the basic headers join an existing set but don't
    // create one.
    EXPECT_FALSE(withNone.headers);

    UrlRequest untouched{QUrl(), HttpMethod::get, HttpHeaders{{endpointText("A"), endpointText("1")}}, {}};
    applyBasicHeaders(untouched, std::nullopt);
    EXPECT_EQ(untouched.headers, (HttpHeaders{{endpointText("A"), endpointText("1")}}));

    // The overload for Qt's own request replaces a value already set, here the content type.
    QNetworkRequest handMade(QUrl(endpointText("https://h.example/x")));
    handMade.setRawHeader("Content-Type", "application/json");
    applyBasicHeaders(handMade,
        HttpHeaders{
            {endpointText("Content-Type"), endpointText("text/plain")}, {endpointText("Version"), endpointText("1")}});
    EXPECT_EQ(handMade.rawHeader("Version"), QByteArray("1"));
    EXPECT_EQ(handMade.rawHeader("Content-Type"), QByteArray("text/plain"));
    // A QNetworkRequest can't hold "no headers" as a state of its own, so an empty raw header list
    // is taken for it, and nothing is added.
    QNetworkRequest bare(QUrl(endpointText("https://h.example/x")));
    applyBasicHeaders(bare, HttpHeaders{{endpointText("Version"), endpointText("1")}});
    EXPECT_TRUE(bare.rawHeaderList().isEmpty());
}

TEST(PathSegment, OutsideTextsStayOneSegmentWhileIdsAndDatesKeepTheirBytes)
{
    using targetsupport::pathSegment;
    // A "/" has to be escaped or the text would split into two segments, and "%" becomes "%25" so
    // that decoding gives the original back. ":" and "@" may stand in a segment and stay. A text
    // of dots alone is escaped, and for ".." the result "%2E%2E" is one that defaultRequestMapping
    // refuses, so such a name ends in an error and not in another path.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"2024-03-04", "2024-03-04"},
        {"2024-03-04T09:30:00.000-05:00", "2024-03-04T09:30:00.000-05:00"},
        {"12345", "12345"},
        {"jane.doe@store", "jane.doe@store"},
        {"a/b", "a%2Fb"},
        {"p?w#x", "p%3Fw%23x"},
        {"100%", "100%25"},
        {"two words", "two%20words"},
        {"é", "%C3%A9"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"...", "%2E%2E%2E"},
        {"a..b", "a..b"},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(pathSegment(endpointText(in)), endpointText(out)) << in;
}

} // namespace
