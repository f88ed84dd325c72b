#include "dto/account/zantoorganizationconfigdto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Config = kv::ZantoOrganizationConfigDTO;
using FlowType = Config::FlowType;
using kv::json::DecodingError;

namespace {

constexpr const char *bannerFixture = R"({
    "organization": {"id": 3, "name": "Kelvaro Foods"},
    "employment": {"id": 88, "status": "ACTIVE", "adHocCreated": false},
    "ewa": {"active": true, "supported": true, "offerAmount": {"value": 12345, "scale": 2, "code": "USD"},
            "offerExpirationTime": "2024-03-01T17:00:00"},
    "tpo": {"active": false, "supported": true},
    "directDeposit": {"active": false, "supported": false},
    "zantoCardActive": true, "zantoPaycardActive": false,
    "state": "LINKED_EWA_OFFER", "invitationCode": "INV-1", "onboardingToken": "onboard-secret"
})";

Config decodeConfig(const QByteArray &json)
{
    return kv::json::decode<Config>(json);
}

} // namespace

TEST(ZantoConfig, DecodesTheBannerInformation)
{
    const auto config = decodeConfig(bannerFixture);
    EXPECT_EQ(config.uiFlow(), FlowType::linkedEwaOffer);
    EXPECT_EQ(config.id(), u"88:12345:LINKED_EWA_OFFER"_s);
    ASSERT_TRUE(config.ewa && config.ewa->offerAmount);
    EXPECT_EQ(config.ewa->offerAmount->displayValue(), u"$123"_s);
    EXPECT_EQ(config.ewa->offerExpirationTime, u"2024-03-01T17:00:00"_s);
    EXPECT_EQ(config.onboardingToken, u"onboard-secret"_s);
    EXPECT_TRUE(config.tpo->supported);
}

TEST(ZantoConfig, OnboardingTokenStaysOutOfDescriptionsAndEncodings)
{
    const auto config = decodeConfig(bannerFixture);
    EXPECT_FALSE(kv::json::recordDescription(config).contains(u"onboard-secret"_s));
    const QByteArray encoded = kv::json::encode(config);
    EXPECT_FALSE(encoded.contains("onboard")) << encoded.constData();
    const auto cached = decodeConfig(encoded);
    EXPECT_FALSE(cached.onboardingToken);
    EXPECT_EQ(cached.id(), config.id());
    EXPECT_EQ(cached.invitationCode, u"INV-1"_s);
    EXPECT_EQ(kv::json::encode(cached), encoded);
}

TEST(ZantoConfig, BareRecordHasNoBanner)
{
    const auto config = decodeConfig(R"({"zantoCardActive": false, "zantoPaycardActive": false})");
    EXPECT_FALSE(config.organization || config.employment || config.ewa || config.tpo || config.directDeposit);
    EXPECT_EQ(config.uiFlow(), FlowType::noBanner);
    EXPECT_EQ(config.id(), u"-1:0:noValue"_s);
    EXPECT_EQ(kv::json::encode(config), R"({"zantoCardActive":false,"zantoPaycardActive":false})");
    const auto noOffer = decodeConfig(R"({"ewa": {"active": true, "supported": true}, "zantoCardActive": false,
        "zantoPaycardActive": false, "employment": null, "state": null})");
    ASSERT_TRUE(noOffer.ewa);
    EXPECT_FALSE(noOffer.ewa->offerAmount);
    EXPECT_EQ(noOffer.id(), u"-1:0:noValue"_s);
}

struct BadConfigCase {
    const char *name;
    const char *json;
    const char *path;
};

class BadConfig : public testing::TestWithParam<BadConfigCase> {};

TEST_P(BadConfig, FailsTheWholeRecord)
{
    try {
        decodeConfig(GetParam().json);
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.pathString(), QString::fromUtf8(GetParam().path));
    }
}

INSTANTIATE_TEST_SUITE_P(All, BadConfig,
    testing::Values(BadConfigCase{"noPaycardFlag", R"({"zantoCardActive": false})", "zantoPaycardActive"},
        BadConfigCase{"flagAsText", R"({"zantoCardActive": "false", "zantoPaycardActive": false})", "zantoCardActive"},
        BadConfigCase{"incompleteEwa",
            R"({"ewa": {"active": true}, "zantoCardActive": false, "zantoPaycardActive": false})", "ewa.supported"},
        BadConfigCase{"employmentWithoutStatus",
            R"({"employment": {"id": 1, "adHocCreated": true}, "zantoCardActive": false, "zantoPaycardActive": false})",
            "employment.status"},
        BadConfigCase{"offerScaleTooLarge",
            R"({"ewa": {"active": true, "supported": true, "offerAmount": {"value": 1, "scale": 40000, "code": "USD"}},
                "zantoCardActive": false, "zantoPaycardActive": false})",
            "ewa.offerAmount.scale"},
        BadConfigCase{"stateNumber", R"({"state": 4, "zantoCardActive": false, "zantoPaycardActive": false})", "state"},
        BadConfigCase{"tpoArray", R"({"tpo": [], "zantoCardActive": false, "zantoPaycardActive": false})", "tpo"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FlowCase {
    const char *name;
    std::optional<QString> state;
    FlowType flow;
};

class Flow : public testing::TestWithParam<FlowCase> {};

TEST_P(Flow, ComesFromTheExactStateText)
{
    EXPECT_EQ(Config::flowType(GetParam().state), GetParam().flow);
}

INSTANTIATE_TEST_SUITE_P(All, Flow,
    testing::Values(FlowCase{"absent", std::nullopt, FlowType::noBanner},
        FlowCase{"offer", u"LINKED_EWA_OFFER"_s, FlowType::linkedEwaOffer},
        FlowCase{"cardOffering", u"ZANTO_CARD_OFFERING"_s, FlowType::zantoCardOffering},
        FlowCase{"lowerCase", u"no_banner"_s, FlowType::noBanner},
        FlowCase{"lowerCaseOffer", u"linked_ewa_offer"_s, FlowType::noBanner},
        FlowCase{"unknown", u"SOMETHING_NEW"_s, FlowType::noBanner}, FlowCase{"empty", u""_s, FlowType::noBanner}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Flow, RawValuesKeepTheirOrder)
{
    EXPECT_FALSE(Config::flowTypeFromRawValue(u"no_banner"_s));
    EXPECT_EQ(Config::flowTypeFromRawValue(u"NOT_LINKED_EWA_TPO"_s), FlowType::notLinkedEwaTpo);
    EXPECT_EQ(Config::flowTypeRawValue(FlowType::directDepositOffering), u"DIRECT_DEPOSIT_OFFERING"_s);
    EXPECT_EQ(Config::flowTypeTable[0].first, FlowType::noBanner);
    EXPECT_EQ(std::end(Config::flowTypeTable)[-1].first, FlowType::linkedEwaOffer);
}
