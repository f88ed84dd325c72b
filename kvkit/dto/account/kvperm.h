#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace kv {

/** The permission numbers the app knows; each case is named after its number. */
// NOLINTNEXTLINE(readability-identifier-naming): the name other code and the server lists use
enum class KV_PERM : std::int64_t {
    perm0 = 0,
    perm1 = 1,
    perm2 = 2,
    perm3 = 3,
    perm4 = 4,
    perm5 = 5,
    perm10 = 10,
    perm27 = 27,
    perm7 = 7,
    perm14 = 14,
    perm44 = 44,
    perm97 = 97,
    perm101 = 101,
    perm102 = 102,
    perm104 = 104,
    perm116 = 116,
    perm117 = 117,
    perm119 = 119,
    perm120 = 120,
    perm121 = 121,
    perm152 = 152,
    perm173 = 173,
    perm181 = 181,
    perm184 = 184,
    perm183 = 183,
    perm190 = 190,
    perm200 = 200,
    perm201 = 201,
    perm202 = 202,
    perm203 = 203,
    perm204 = 204,
    perm300 = 300,
    perm301 = 301,
    perm303 = 303,
    perm304 = 304,
    perm319 = 319,
    perm321 = 321,
    perm328 = 328,
    perm383 = 383,
    perm392 = 392,
    perm396 = 396,
    perm397 = 397,
    perm400 = 400,
    perm406 = 406,
    perm434 = 434,
    perm435 = 435,
    perm500 = 500,
    perm501 = 501,
    perm502 = 502,
    perm503 = 503,
    perm504 = 504,
    perm506 = 506,
    perm600 = 600,
    perm800 = 800,
    perm813 = 813,
    perm1100 = 1100,
    perm1102 = 1102,
    perm1103 = 1103,
    perm1126 = 1126,
    perm1128 = 1128,
    perm1129 = 1129,
    perm1131 = 1131,
    perm1132 = 1132,
    perm1133 = 1133,
    perm1134 = 1134,
    perm1135 = 1135,
    perm1136 = 1136,
    perm1138 = 1138,
    perm1122 = 1122,
    perm176 = 176,
    perm30 = 30,
    perm29 = 29,
    perm1750 = 1750,
    perm428 = 428,
    perm5011 = 5011,
};

/** Which of the profile's permission lists the app looks a number up in. */
enum class PermissionList {
    none, ///< declared but never tested
    employee, ///< the signed-in user's list
    client, ///< the store's list
    both, ///< each of the two lists
    employeeOrBoth, ///< the user's list for one feature, each of the two for another
    eitherList, ///< the two lists taken together
};

/** What the app gates with one permission number. */
struct PermissionGate {
    KV_PERM permission;
    PermissionList testedIn;
    std::string_view gates;
};

/** Every known permission, in declaration order, with what it switches. */
inline constexpr PermissionGate permissionGates[] = {
    {KV_PERM::perm0, PermissionList::none, ""},
    {KV_PERM::perm1, PermissionList::none, ""},
    {KV_PERM::perm2, PermissionList::employee,
        "requests: the user may edit requests when the user's list holds any of 27, 5 and 2; with 5 and 27 it also "
        "decides which request kinds the user may create"},
    {KV_PERM::perm3, PermissionList::employee, "the standing auto pick-up and auto release rules are loaded"},
    {KV_PERM::perm4, PermissionList::client,
        "the older shift detail's pick-up action on a coworker's (non-house) shift"},
    {KV_PERM::perm5, PermissionList::employee,
        "requests: editing (any of 27, 5, 2) and the kinds the user may create (with 2 and 27)"},
    {KV_PERM::perm10, PermissionList::client,
        "releasing a shift goes through the release flow with partial release; without it the older release screen "
        "opens"},
    {KV_PERM::perm27, PermissionList::employeeOrBoth,
        "requests: editing (any of 27, 5, 2, user's list); the creation test asks for 27 in both lists"},
    {KV_PERM::perm7, PermissionList::employee,
        "the manager's approval lists (time-off requests, pending availability) are loaded"},
    {KV_PERM::perm14, PermissionList::none, ""},
    {KV_PERM::perm44, PermissionList::client, "meal-and-break-plan counts are loaded for the schedule"},
    {KV_PERM::perm97, PermissionList::client, "the effective-date availability screens and their date cut-off"},
    {KV_PERM::perm101, PermissionList::none, ""},
    {KV_PERM::perm102, PermissionList::employee, "the user may edit the login details"},
    {KV_PERM::perm104, PermissionList::employee,
        "availability changes are approved automatically, together with client 176 and employee 319"},
    {KV_PERM::perm116, PermissionList::none, ""},
    {KV_PERM::perm117, PermissionList::none, ""},
    {KV_PERM::perm119, PermissionList::none, ""},
    {KV_PERM::perm120, PermissionList::none, ""},
    {KV_PERM::perm121, PermissionList::none, ""},
    {KV_PERM::perm152, PermissionList::employee,
        "shift end times and durations are shown (schedule, roster, ratings, older shift rows)"},
    {KV_PERM::perm173, PermissionList::client,
        "the weekly availability screen loads and the schedule offers to change availability"},
    {KV_PERM::perm181, PermissionList::employee,
        "the inactivity logout applies to the user (idle timer, and return from the background after the time-out); a "
        "successful login does not keep the credentials; the session data are cleared when the app ends; "
        "single-sign-on "
        "users' web cookies are deleted when their cached user settings are flushed"},
    {KV_PERM::perm184, PermissionList::client,
        "availability thresholds are shown and checked in the availability forms and approvals"},
    {KV_PERM::perm183, PermissionList::client, "the effective-date availability submit form offers its edit list"},
    {KV_PERM::perm190, PermissionList::client, "the voluntary stand-by list and its preference"},
    {KV_PERM::perm200, PermissionList::employee,
        "messaging (also reported to the watch companion as \"hasMessagePerm\")"},
    {KV_PERM::perm201, PermissionList::none, ""},
    {KV_PERM::perm202, PermissionList::employee, "in-app messages and contact actions toward coworkers"},
    {KV_PERM::perm203, PermissionList::none, ""},
    {KV_PERM::perm204, PermissionList::none, ""},
    {KV_PERM::perm300, PermissionList::none, ""},
    {KV_PERM::perm301, PermissionList::employee, "the user counts as a manager (either 301 or 321)"},
    {KV_PERM::perm303, PermissionList::employee, "coworkers' phone numbers are shown and can be called or texted"},
    {KV_PERM::perm304, PermissionList::employee, "coworkers' e-mail addresses are shown"},
    {KV_PERM::perm319, PermissionList::employee, "pending availability (see 176 and 104)"},
    {KV_PERM::perm321, PermissionList::employee, "the user counts as a manager (either 301 or 321)"},
    {KV_PERM::perm328, PermissionList::client, "job-to-schedule mapping in the roster and the shift form"},
    {KV_PERM::perm383, PermissionList::none, ""},
    {KV_PERM::perm392, PermissionList::client,
        "the hidden-peers list is loaded for the roster and for filtering the day details' working shifts (without it "
        "the "
        "list is empty)"},
    {KV_PERM::perm396, PermissionList::client,
        "the roster loads its required-employees list; either 396 or 397 moves the earliest selectable date of the "
        "effective-date availability calendar to the start of a work week"},
    {KV_PERM::perm397, PermissionList::client, "as 396 (396 is asked first for the required-employees list)"},
    {KV_PERM::perm400, PermissionList::employee,
        "the roster: roster list, shift filter, day notes, hours report, hidden peers and wellness data load only with "
        "it"},
    {KV_PERM::perm406, PermissionList::employee, "creating and editing shifts in the roster (with 400)"},
    {KV_PERM::perm434, PermissionList::client,
        "the roster applies the notice period of the special-pay rule for edits to a posted schedule"},
    {KV_PERM::perm435, PermissionList::client, "offered and pre-approved shifts are loaded and presented"},
    {KV_PERM::perm500, PermissionList::none, ""},
    {KV_PERM::perm501, PermissionList::none, ""},
    {KV_PERM::perm502, PermissionList::client,
        "borrowed employees: the borrowed badge in the roster and the session's borrowed test"},
    {KV_PERM::perm503, PermissionList::none, ""},
    {KV_PERM::perm504, PermissionList::none, ""},
    {KV_PERM::perm506, PermissionList::none, ""},
    {KV_PERM::perm600, PermissionList::none, ""},
    {KV_PERM::perm800, PermissionList::none, ""},
    {KV_PERM::perm813, PermissionList::none, ""},
    {KV_PERM::perm1100, PermissionList::none, ""},
    {KV_PERM::perm1102, PermissionList::employee,
        "the daily log of the store logs; also one of the four Tarnley permissions"},
    {KV_PERM::perm1103, PermissionList::employee,
        "the staff journal of the store logs; also one of the four Tarnley permissions"},
    {KV_PERM::perm1126, PermissionList::eitherList, "one of the four Tarnley permissions"},
    {KV_PERM::perm1128, PermissionList::eitherList, "one of the four Tarnley permissions"},
    {KV_PERM::perm1129, PermissionList::employee,
        "to-dos for other people: the assigned list segment and assignee choice"},
    {KV_PERM::perm1131, PermissionList::none, ""},
    {KV_PERM::perm1132, PermissionList::employee, "editing events of the events calendar"},
    {KV_PERM::perm1133, PermissionList::none, ""},
    {KV_PERM::perm1134, PermissionList::none, ""},
    {KV_PERM::perm1135, PermissionList::none, ""},
    {KV_PERM::perm1136, PermissionList::employee, "editing contacts"},
    {KV_PERM::perm1138, PermissionList::client,
        "Bluetooth thermometers in task lists (connection kept and dropped with the screens and on inactivity)"},
    {KV_PERM::perm1122, PermissionList::client, "choosing the date of a store-log entry"},
    {KV_PERM::perm176, PermissionList::client,
        "with employee 319: the pending-availability list is loaded; with employees 104 and 319: automatic approval of "
        "availability changes"},
    {KV_PERM::perm30, PermissionList::client,
        "requests carry time ranges (parts of days) instead of whole days, in the request forms, lists and approvals"},
    {KV_PERM::perm29, PermissionList::client,
        "a reason is required for time-off requests and custom time-off types are offered"},
    {KV_PERM::perm1750, PermissionList::client, "non-overlapping shifts of others are shown as available"},
    {KV_PERM::perm428, PermissionList::none, ""},
    {KV_PERM::perm5011, PermissionList::client, "the roster loads the pre-consent records"},
};

namespace detail {
template <std::size_t N> struct PermissionCases {
    KV_PERM values[N];
};
constexpr auto makePermissionCases()
{
    PermissionCases<std::size(permissionGates)> cases{};
    for (std::size_t i = 0; i < std::size(permissionGates); ++i)
        cases.values[i] = permissionGates[i].permission;
    return cases;
}
inline constexpr auto permissionCases = makePermissionCases();
} // namespace detail

/** All known permissions, in declaration order. */
[[nodiscard]] constexpr std::span<const KV_PERM> allPermissions()
{
    return detail::permissionCases.values;
}

constexpr std::span<const KV_PERM> jsonEnumValues(KV_PERM)
{
    return allPermissions();
}

/** The permission with this number, if the app knows it. */
[[nodiscard]] constexpr std::optional<KV_PERM> permissionFromRawValue(std::int64_t rawValue)
{
    for (KV_PERM p : allPermissions())
        if (static_cast<std::int64_t>(p) == rawValue)
            return p;
    return std::nullopt;
}

[[nodiscard]] constexpr std::int64_t rawValue(KV_PERM p)
{
    return static_cast<std::int64_t>(p);
}

/** What `p` gates and in which list the app looks it up; null for a number the app does not know. */
[[nodiscard]] constexpr const PermissionGate *permissionGate(KV_PERM p)
{
    for (const auto &g : permissionGates)
        if (g.permission == p)
            return &g;
    return nullptr;
}

namespace detail {
constexpr bool permissionNumbersAreUnique()
{
    for (std::size_t i = 0; i < std::size(permissionGates); ++i)
        for (std::size_t j = i + 1; j < std::size(permissionGates); ++j)
            if (permissionGates[i].permission == permissionGates[j].permission)
                return false;
    return true;
}
} // namespace detail
static_assert(std::size(permissionGates) == 75 && detail::permissionNumbersAreUnique());

/**
 * In the Tarnley edition a store profile is accepted only when the store's and the user's
 * lists taken together hold at least one of these.
 */
inline constexpr KV_PERM tarnleyPermissions[]
    = {KV_PERM::perm1102, KV_PERM::perm1103, KV_PERM::perm1126, KV_PERM::perm1128};

} // namespace kv
