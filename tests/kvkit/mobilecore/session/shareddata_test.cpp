/*
 * Checks how SharedData turns an injected environment into the edition, the request headers, the
 * base address and the device identity. A helper builds that environment from fixed values plus
 * the bundle id and the two address overrides, and tables of cases vary these inputs. The
 * remaining tests cover state kept inside the object: the address stays as first read until
 * resetState(), and assigned headers take the place of the built ones.
 */
#include "mobilecore/session/shareddata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;

namespace {

// By default there is no override: an empty string stands for an unset standard entry, nullopt for
// an absent shared one.
SharedData::Environment environment(std::optional<QString> bundleId, QString standardOverride = {},
    std::optional<QString> sharedOverride = std::nullopt)
{
    SharedData::Environment env;
    env.bundle.bundleIdentifier = std::move(bundleId);
    env.bundle.shortVersion = u"7.4.1"_s;
    // Captured by value, because the environment and its functions outlive this call's parameters.
    env.standardBaseURL = [standardOverride] { return standardOverride; };
    env.sharedBaseURL = [sharedOverride] { return sharedOverride; };
    env.deviceType = u"x86_64"_s;
    env.systemVersion = u"12"_s;
    env.identifierForVendor = u"5F1A2B3C-0D4E-4F50-8A6B-7C8D9E0F1A2B"_s;
    env.hostedBundleId = [] { return u"com.kelvaro.kelvaro"_s; };
    return env;
}

} // namespace

struct EditionCase {
    const char *name;
    std::optional<QString> bundleId;
    AppType edition;
    bool sendsAppName;
};

class SharedDataEdition : public testing::TestWithParam<EditionCase> {};

TEST_P(SharedDataEdition, DecidesEditionAndHeaders)
{
    const auto &c = GetParam();
    SharedData data(environment(c.bundleId));
    EXPECT_EQ(data.appType(), c.edition);
    const HttpHeaders headers = data.basicHeaders();
    EXPECT_EQ(headers.value(u"Device-Type"_s), u"x86_64"_s);
    EXPECT_EQ(headers.value(u"OS-Version"_s), u"12"_s);
    EXPECT_EQ(headers.value(u"App-Version"_s), u"7.4.1"_s);
    EXPECT_EQ(headers.value(u"Version"_s), u"1"_s);
    EXPECT_EQ(headers.value(u"Application-Type"_s), u"11"_s);
    EXPECT_EQ(headers.value(u"Accept-Encoding"_s), u"gzip, deflate, br"_s);
    EXPECT_EQ(headers.contains(u"App-Name"_s), c.sendsAppName);
    // The count catches any header beyond those checked by name: six for each edition, and
    // App-Name as a seventh for vxq.
    EXPECT_EQ(headers.size(), c.sendsAppName ? 7 : 6);
    if (c.sendsAppName) {
        EXPECT_EQ(headers.value(u"App-Name"_s), u"KV_TEAM"_s);
    }
}

// The id is matched exactly, case included, so com.kelvaro.VXQ counts as main, as does a missing
// id.
INSTANTIATE_TEST_SUITE_P(All, SharedDataEdition,
    testing::Values(EditionCase{"main", u"com.kelvaro.kelvaro"_s, AppType::main, false},
        EditionCase{"tarnley", u"com.kelvaro.tarnley"_s, AppType::tarnley, false},
        EditionCase{"vxq", u"com.kelvaro.vxq"_s, AppType::vxq, true},
        EditionCase{"vxq_other_case", u"com.kelvaro.VXQ"_s, AppType::main, false},
        EditionCase{"no_bundle", std::nullopt, AppType::main, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct BaseUrlCase {
    const char *name;
    QString standardOverride;
    std::optional<QString> sharedOverride;
    QString expected;
};

class SharedDataBaseUrl : public testing::TestWithParam<BaseUrlCase> {};

// The standard override is tried first, then the shared one, then the built-in address; a refused
// entry counts as absent and does not end the search.
TEST_P(SharedDataBaseUrl, PicksTheFirstAcceptableOverride)
{
    const auto &c = GetParam();
    SharedData data(environment(u"com.kelvaro.kelvaro"_s, c.standardOverride, c.sharedOverride));
    EXPECT_EQ(data.baseURLString(), c.expected);
    EXPECT_EQ(data.baseURL(), QUrl(c.expected));
}

// For example, retired_address_skipped refuses the standard entry and takes the shared one, while
// retired_host_anywhere refuses both and ends at the built-in address. Plain http passes only for
// a loopback host, and the whole host has to match: 127.0.0.1.example.com merely begins like one
// and is refused.
INSTANTIATE_TEST_SUITE_P(All, SharedDataBaseUrl,
    testing::Values(BaseUrlCase{"none", {}, std::nullopt, u"https://app.kelvaro.com"_s},
        BaseUrlCase{
            "standard_https", u"https://qa.kelvaro.com"_s, u"https://other.kelvaro.com"_s, u"https://qa.kelvaro.com"_s},
        BaseUrlCase{"retired_address_skipped", u"http://app.kelvaro.com"_s, u"https://qa.kelvaro.com"_s,
            u"https://qa.kelvaro.com"_s},
        BaseUrlCase{"retired_host_anywhere", u"https://mobile.kelvaro.net/kv"_s, u"https://x.mobile.kelvaro.net"_s,
            u"https://app.kelvaro.com"_s},
        BaseUrlCase{"plain_http_refused", u"http://qa.kelvaro.com"_s, std::nullopt, u"https://app.kelvaro.com"_s},
        BaseUrlCase{"loopback_http_allowed", u"http://127.0.0.1:8080"_s, std::nullopt, u"http://127.0.0.1:8080"_s},
        BaseUrlCase{"localhost_http_allowed", {}, u"http://localhost:9000"_s, u"http://localhost:9000"_s},
        BaseUrlCase{"ipv6_loopback_http_allowed", u"http://[::1]:8080"_s, std::nullopt, u"http://[::1]:8080"_s},
        BaseUrlCase{"lookalike_hosts_refused", u"http://localhost.example.com"_s, u"http://127.0.0.1.example.com"_s,
            u"https://app.kelvaro.com"_s},
        BaseUrlCase{"other_scheme_refused", u"ftp://qa.kelvaro.com"_s, std::nullopt, u"https://app.kelvaro.com"_s},
        BaseUrlCase{"empty_shared_entry", {}, u""_s, u"https://app.kelvaro.com"_s},
        BaseUrlCase{"garbage", u"::not a url::"_s, std::nullopt, u"https://app.kelvaro.com"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SharedData, ResetStateFollowsAChangedOverride)
{
    // Shared with the lambda, so a later change is seen even through the copy of the environment
    // inside SharedData. As a variable name, override is an ordinary identifier.
    auto override = std::make_shared<QString>();
    auto env = environment(u"com.kelvaro.kelvaro"_s);
    env.standardBaseURL = [override] { return *override; };
    SharedData data(env);
    EXPECT_EQ(data.baseURLString(), u"https://app.kelvaro.com"_s);
    *override = u"https://qa.kelvaro.com"_s;
    // Still the old address: a changed override has no effect until resetState(), so one object
    // does not switch servers midway.
    EXPECT_EQ(data.baseURLString(), u"https://app.kelvaro.com"_s);
    data.resetState();
    EXPECT_EQ(data.baseURLString(), u"https://qa.kelvaro.com"_s);
}

TEST(SharedData, IdentityFallbacks)
{
    SharedData withIds(environment(u"com.kelvaro.kelvaro"_s));
    // The vendor id loses its four dashes, going from 36 characters to 32.
    EXPECT_EQ(withIds.deviceId(), u"5F1A2B3C0D4E4F508A6B7C8D9E0F1A2B"_s);
    EXPECT_EQ(withIds.deviceId().size(), 32);

    // Without a bundle id, version or vendor id, each getter gives the text Undefined rather than
    // an empty string, and the version header sends that text too.
    auto env = environment(std::nullopt);
    env.bundle.shortVersion.reset();
    env.identifierForVendor.reset();
    SharedData without(env);
    EXPECT_EQ(without.bundleId(), u"Undefined"_s);
    EXPECT_EQ(without.appVersion(), u"Undefined"_s);
    EXPECT_EQ(without.deviceId(), u"Undefined"_s);
    EXPECT_EQ(without.basicHeaders().value(u"App-Version"_s), u"Undefined"_s);
}

TEST(SharedData, AssignedHeadersReplaceTheBuiltOnes)
{
    SharedData data(environment(u"com.kelvaro.kelvaro"_s));
    (void)data.basicHeaders();
    // The headers were already built by the call above, so this shows that an assignment replaces
    // them as a whole: one entry remains, with nothing merged in from the six built ones.
    data.setBasicHeaders({{u"Version"_s, u"2"_s}});
    EXPECT_EQ(data.basicHeaders(), (HttpHeaders{{u"Version"_s, u"2"_s}}));
}
