/*
 * Pins the numeric values, declaration order and JSON form of KV_PERM, and the table that says
 * which permission list is consulted for each case. allPermissions supplies the cases in
 * declaration order, permissionFromRawValue turns a number into a case or nothing, and
 * permissionGate returns a pointer to a case's gate entry. The expected numbers are written out by
 * hand so that a renumbered, moved or dropped case shows up as a difference.
 */
#include "dto/account/kvperm.h"

#include "dto/coding/json.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kv::KV_PERM;
using kv::PermissionList;

TEST(KvPerm, OnlyDeclaredNumbersMakeCases)
{
    // The declared numbers have gaps, and these values fall in or just past them: 6 lies between 5
    // and 10, 1101 between 1100 and 1102, and 5012 follows the highest, 5011.
    for (std::int64_t unknown : {6, 999, 1101, -1, 5012})
        EXPECT_FALSE(kv::permissionFromRawValue(unknown)) << unknown;
    EXPECT_EQ(kv::permissionFromRawValue(1122), KV_PERM::chooseStoreLogEntryDate);
    EXPECT_EQ(kv::permissionFromRawValue(5011), KV_PERM::preConsentRecords);
    EXPECT_EQ(kv::rawValue(KV_PERM::offeredShifts), 435);
}

TEST(KvPerm, DeclaresTheServerNumbersInOrder)
{
    // The names are ours; the numbers and their order are what the server and the stored lists bind.
    const std::vector<std::int64_t> expected{0, 1, 2, 3, 4, 5, 10, 27, 7, 14, 44, 97, 101, 102, 104, 116, 117, 119, 120,
        121, 152, 173, 181, 184, 183, 190, 200, 201, 202, 203, 204, 300, 301, 303, 304, 319, 321, 328, 383, 392, 396,
        397, 400, 406, 434, 435, 500, 501, 502, 503, 504, 506, 600, 800, 813, 1100, 1102, 1103, 1126, 1128, 1129, 1131,
        1132, 1133, 1134, 1135, 1136, 1138, 1122, 176, 30, 29, 1750, 428, 5011};
    std::vector<std::int64_t> declared;
    for (KV_PERM p : kv::allPermissions())
        declared.push_back(kv::rawValue(p));
    // The order isn't numeric: 27 comes before 7, 184 before 183, and 1122 after 1138. Sorting the
    // cases would break this comparison.
    EXPECT_EQ(declared, expected);
}

TEST(KvPerm, AllCasesKeepDeclarationOrder)
{
    const auto all = kv::allPermissions();
    const auto pos = [&](KV_PERM p) { return std::find(all.begin(), all.end(), p) - all.begin(); };
    EXPECT_LT(pos(KV_PERM::partialRelease), pos(KV_PERM::paidTimeOffRequests));
    EXPECT_LT(pos(KV_PERM::paidTimeOffRequests), pos(KV_PERM::approvalLists));
    // The size is unsigned, so size minus 3 would wrap round to a huge index if the list were
    // shorter.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], KV_PERM::nonOverlappingShiftsAvailable);
    EXPECT_EQ(all[all.size() - 2], KV_PERM::unused428);
    EXPECT_EQ(all.back(), KV_PERM::preConsentRecords);
    EXPECT_EQ(all.front(), KV_PERM::unused0);
}

TEST(KvPerm, JsonIsTheNumberAndUnknownNumbersFail)
{
    EXPECT_EQ(kv::json::decode<KV_PERM>("435"), KV_PERM::offeredShifts);
    EXPECT_EQ(kv::json::encode(KV_PERM::editContacts), "1136");
    try {
        (void)kv::json::decode<KV_PERM>("6");
        FAIL() << "decoded";
    } catch (const kv::json::DecodingError &e) {
        EXPECT_EQ(e.kind(), kv::json::ErrorKind::dataCorrupted);
    }
    // A number in quotes isn't accepted as a permission.
    EXPECT_THROW((void)kv::json::decode<KV_PERM>(R"("435")"), kv::json::DecodingError);
    // One unknown number fails the whole list; it isn't skipped to save the valid 435.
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
    // The lines below read through the pointer, so a null one must end the test.
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->testedIn, GetParam().list);
    // A gate entry names its gates exactly when some list is asked; with PermissionList::none it
    // has to be empty.
    EXPECT_EQ(gate->gates.empty(), GetParam().list == PermissionList::none);
}

INSTANTIATE_TEST_SUITE_P(All, PermissionGates,
    testing::Values(GateCase{KV_PERM::borrowedEmployees, PermissionList::client},
        GateCase{KV_PERM::inactivityLogout, PermissionList::employee},
        GateCase{KV_PERM::paidTimeOffRequests, PermissionList::employeeOrBoth},
        GateCase{KV_PERM::tarnleyAccess, PermissionList::eitherList},
        GateCase{KV_PERM::coworkerPhoneNumbers, PermissionList::employee},
        GateCase{KV_PERM::pendingAvailabilityForStore, PermissionList::client},
        GateCase{KV_PERM::unused428, PermissionList::none}, GateCase{KV_PERM::unused0, PermissionList::none}));

TEST(KvPerm, EveryCaseHasAGateAndUnknownValuesHaveNone)
{
    for (KV_PERM p : kv::allPermissions())
        EXPECT_NE(kv::permissionGate(p), nullptr) << kv::rawValue(p);
    // The cast makes a value that no case declares, and the lookup must answer null instead of
    // some default entry.
    EXPECT_EQ(kv::permissionGate(static_cast<KV_PERM>(6)), nullptr);
    const auto tarnley = std::span<const KV_PERM>(kv::tarnleyPermissions);
    EXPECT_EQ(tarnley.size(), 4u);
    EXPECT_NE(std::find(tarnley.begin(), tarnley.end(), KV_PERM::tarnleyAccessAlternate), tarnley.end());
}
