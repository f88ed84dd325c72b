#include "dto/account/kvperm.h"

#include "dto/coding/json.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <algorithm>

using kv::KV_PERM;
using kv::PermissionList;

TEST(KvPerm, OnlyDeclaredNumbersMakeCases)
{
    for (std::int64_t unknown : {6, 999, 1101, -1, 5012})
        EXPECT_FALSE(kv::permissionFromRawValue(unknown)) << unknown;
    EXPECT_EQ(kv::permissionFromRawValue(1122), KV_PERM::perm1122);
    EXPECT_EQ(kv::permissionFromRawValue(5011), KV_PERM::perm5011);
    EXPECT_EQ(kv::rawValue(KV_PERM::perm435), 435);
}

TEST(KvPerm, AllCasesKeepDeclarationOrder)
{
    const auto all = kv::allPermissions();
    const auto pos = [&](KV_PERM p) { return std::find(all.begin(), all.end(), p) - all.begin(); };
    EXPECT_LT(pos(KV_PERM::perm10), pos(KV_PERM::perm27));
    EXPECT_LT(pos(KV_PERM::perm27), pos(KV_PERM::perm7));
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], KV_PERM::perm1750);
    EXPECT_EQ(all[all.size() - 2], KV_PERM::perm428);
    EXPECT_EQ(all.back(), KV_PERM::perm5011);
    EXPECT_EQ(all.front(), KV_PERM::perm0);
}

TEST(KvPerm, JsonIsTheNumberAndUnknownNumbersFail)
{
    EXPECT_EQ(kv::json::decode<KV_PERM>("435"), KV_PERM::perm435);
    EXPECT_EQ(kv::json::encode(KV_PERM::perm1136), "1136");
    try {
        (void)kv::json::decode<KV_PERM>("6");
        FAIL() << "decoded";
    } catch (const kv::json::DecodingError &e) {
        EXPECT_EQ(e.kind(), kv::json::ErrorKind::dataCorrupted);
    }
    EXPECT_THROW((void)kv::json::decode<KV_PERM>(R"("435")"), kv::json::DecodingError);
    EXPECT_THROW((void)kv::json::decode<std::vector<KV_PERM>>("[435, 6]"), kv::json::DecodingError);
}

struct GateCase {
    KV_PERM permission;
    PermissionList list;
};

class PermissionGates : public testing::TestWithParam<GateCase> {};

TEST_P(PermissionGates, SayWhichListIsAsked)
{
    const auto *gate = kv::permissionGate(GetParam().permission);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->testedIn, GetParam().list);
    EXPECT_EQ(gate->gates.empty(), GetParam().list == PermissionList::none);
}

INSTANTIATE_TEST_SUITE_P(All, PermissionGates,
    testing::Values(GateCase{KV_PERM::perm502, PermissionList::client},
        GateCase{KV_PERM::perm181, PermissionList::employee}, GateCase{KV_PERM::perm27, PermissionList::employeeOrBoth},
        GateCase{KV_PERM::perm1126, PermissionList::eitherList}, GateCase{KV_PERM::perm303, PermissionList::employee},
        GateCase{KV_PERM::perm176, PermissionList::client}, GateCase{KV_PERM::perm428, PermissionList::none},
        GateCase{KV_PERM::perm0, PermissionList::none}));

TEST(KvPerm, EveryCaseHasAGateAndUnknownValuesHaveNone)
{
    for (KV_PERM p : kv::allPermissions())
        EXPECT_NE(kv::permissionGate(p), nullptr) << kv::rawValue(p);
    EXPECT_EQ(kv::permissionGate(static_cast<KV_PERM>(6)), nullptr);
    const auto tarnley = std::span<const KV_PERM>(kv::tarnleyPermissions);
    EXPECT_EQ(tarnley.size(), 4u);
    EXPECT_NE(std::find(tarnley.begin(), tarnley.end(), KV_PERM::perm1128), tarnley.end());
}
