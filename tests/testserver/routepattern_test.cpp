#include "testserver/routepattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kv::testserver::RoutePattern;
using namespace Qt::StringLiterals;

namespace {

struct MatchCase {
    const char *name;
    const char *pattern;
    const char *encodedPath;
    bool matches;
    QHash<QString, QString> params;
};

class RoutePatternMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(RoutePatternMatch, MatchesDecodedSegments)
{
    const MatchCase &c = GetParam();
    const RoutePattern pattern(QString::fromUtf8(c.pattern));
    const auto params = pattern.match(RoutePattern::decodedSegments(c.encodedPath));
    ASSERT_EQ(params.has_value(), c.matches);
    if (params) {
        EXPECT_EQ(*params, c.params);
    }
}

INSTANTIATE_TEST_SUITE_P(All, RoutePatternMatch,
    testing::Values(MatchCase{"exact", "/kv/rest/offers", "/kv/rest/offers", true, {}},
        MatchCase{"pattern_without_leading_slash", "kv/rest/offers", "/kv/rest/offers", true, {}},
        MatchCase{"double_slash_is_another_path", "/kv/rest/offers", "//kv/rest/offers", false, {}},
        MatchCase{"trailing_slash_is_another_path", "/kv/rest/offers", "/kv/rest/offers/", false, {}},
        MatchCase{"longer_path", "/kv/rest/offers", "/kv/rest/offers/7", false, {}},
        MatchCase{"case_matters", "/kv/rest/offers", "/kv/rest/Offers", false, {}},
        MatchCase{"placeholders", "/kv/rest/shifts/batch-update/{date}/{employeeId}",
            "/kv/rest/shifts/batch-update/2024-03-01/42", true,
            {{u"date"_s, u"2024-03-01"_s}, {u"employeeId"_s, u"42"_s}}},
        MatchCase{"encoded_slash_stays_in_segment", "/files/{name}", "/files/a%2Fb", true, {{u"name"_s, u"a/b"_s}}},
        MatchCase{"utf8_and_blank_decoded", "/people/{name}", "/people/J%C3%BCrgen%20K", true,
            {{u"name"_s, u"J\u00fcrgen K"_s}}},
        MatchCase{"empty_value_does_not_fill_placeholder", "/kv/rest/shifts/{id}/release", "/kv/rest/shifts//release",
            false, {}},
        MatchCase{"root", "/", "/", true, {}}),
    [](const testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

TEST(RoutePattern, ExactSegmentsAreMoreSpecificThanPlaceholders)
{
    const RoutePattern posted(u"/kv/rest/shifts/posted"_s);
    const RoutePattern byId(u"/kv/rest/shifts/{shiftId}"_s);
    const RoutePattern late(u"/a/{x}/c"_s);
    const RoutePattern early(u"/a/b/{y}"_s);
    EXPECT_TRUE(posted.isMoreSpecificThan(byId));
    EXPECT_FALSE(byId.isMoreSpecificThan(posted));
    EXPECT_TRUE(early.isMoreSpecificThan(late)); // the first difference decides
    EXPECT_FALSE(byId.isMoreSpecificThan(RoutePattern(u"/kv/rest/shifts/{other}"_s)));
    EXPECT_TRUE(byId.hasSameShape(RoutePattern(u"kv/rest/shifts/{other}"_s)));
    EXPECT_FALSE(byId.hasSameShape(posted));
}

TEST(RoutePattern, RejectsMalformedPatterns)
{
    for (const char *bad : {"/a/{id", "/a/id}", "/a/{}", "/a/x{id}", "/a/{id}/{id}", "/a?b=1"})
        EXPECT_THROW(RoutePattern(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

} // namespace
