/*
 * Keeps a compile-time catalogue of permission numbers. The enum names each number, and
 * permissionGates adds a row saying which list it is looked up in and what it switches. The list
 * behind allPermissions() is copied from those rows during compilation, so the lookup by number,
 * the JSON value list and the gate lookup all draw on the same table. A static_assert then stops
 * the build when two rows share a number or the row count changes. The code describes permissions
 * only; it does not test a user's or a store's lists.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace kv {

/**
 * The permission numbers the app knows, named after what they gate (permissionGates says how). The
 * `unusedN` cases are declared numbers the app never tests.
 */
// NOLINTNEXTLINE(readability-identifier-naming): the name other code and the server lists use
enum class KV_PERM : std::int64_t {
    // Zero is a declared number, so a value-initialized KV_PERM counts as known:
    // permissionFromRawValue(0) returns this case, not an empty optional.
    unused0 = 0,
    unused1 = 1,
    // Acts as a group with 5 and 27: a user whose list holds only one of the three may already
    // edit requests, so a change to one number's meaning touches a test shared with the others.
    workAndOffRequests = 2,
    autoTradeRules = 3,
    pickUpCoworkerShift = 4,
    unpaidTimeOffRequests = 5,
    partialRelease = 10,
    // Declaration order is not numeric order: 27 stands between 10 and 7. allPermissions() returns
    // the order of the permissionGates rows, so keep a case and its row at the same position.
    paidTimeOffRequests = 27,
    approvalLists = 7,
    unused14 = 14,
    // A descriptive name does not mean that the number is tested. This one, 116, 119, 120, 121,
    // 201, 383 and 800 are marked PermissionList::none in the table, just like the `unusedN`
    // cases.
    mealBreakPlans = 44,
    effectiveDateAvailability = 97,
    editPostalAddress = 101,
    editLoginDetails = 102,
    // Not enough alone: automatic approval needs 104 and 319 in the user's list and 176 in the
    // store's. A user holding both in a store without 176 gets no automatic approval.
    autoApproveAvailability = 104,
    uploadProfilePhoto = 116,
    unused117 = 117,
    editBirthday = 119,
    editPhoneNumber = 120,
    editEmailAddress = 121,
    showShiftEndTimes = 152,
    weeklyAvailability = 173,
    inactivityLogout = 181,
    availabilityThresholds = 184,
    effectiveDateEditList = 183,
    standByList = 190,
    messaging = 200,
    replyToMessages = 201,
    messageCoworkers = 202,
    unused203 = 203,
    unused204 = 204,
    unused300 = 300,
    // Either this or 321 makes the user a manager, so a check of 301 alone would miss users who
    // hold only 321.
    manager = 301,
    coworkerPhoneNumbers = 303,
    coworkerEmailAddresses = 304,
    pendingAvailability = 319,
    managerAlternate = 321,
    jobScheduleMapping = 328,
    newAvailabilityStartsUnavailable = 383,
    hiddenPeers = 392,
    // For the calendar's earliest date 396 and 397 are interchangeable; for the roster's
    // required-employees list 396 is asked first.
    requiredEmployees = 396,
    requiredEmployeesAlternate = 397,
    rosterAccess = 400,
    // Works only together with 400: a user with 406 but without 400 cannot edit roster shifts.
    editRosterShifts = 406,
    postedScheduleNoticePeriod = 434,
    offeredShifts = 435,
    unused500 = 500,
    unused501 = 501,
    borrowedEmployees = 502,
    unused503 = 503,
    unused504 = 504,
    unused506 = 506,
    unused600 = 600,
    rosterAlerts = 800,
    unused813 = 813,
    unused1100 = 1100,
    // Serves two purposes: it opens the daily log when in the user's list, and it is also a member
    // of tarnleyPermissions, where the user's and the store's lists are taken together. Changing
    // its use affects both.
    dailyLog = 1102,
    staffJournal = 1103,
    tarnleyAccess = 1126,
    tarnleyAccessAlternate = 1128,
    assignToDos = 1129,
    unused1131 = 1131,
    editEvents = 1132,
    unused1133 = 1133,
    unused1134 = 1134,
    unused1135 = 1135,
    editContacts = 1136,
    bluetoothThermometers = 1138,
    // From here the numbers jump back and forth (1122, 176, 30, 29, 1750), so do not rely on the
    // last case being the highest.
    chooseStoreLogEntryDate = 1122,
    // The store-side partner of 319, which is looked up in the user's list. Both are needed before
    // the pending-availability list is loaded.
    pendingAvailabilityForStore = 176,
    requestTimeRanges = 30,
    timeOffReasonRequired = 29,
    nonOverlappingShiftsAvailable = 1750,
    unused428 = 428,
    preConsentRecords = 5011,
};

/** Which of the profile's permission lists the app looks a number up in. */
enum class PermissionList {
    none, ///< declared but never tested
    employee, ///< the signed-in user's list
    client, ///< the store's list
    // Stricter than eitherList: a number present only in the store's list fails here but passes
    // there.
    both, ///< each of the two lists
    // Describes 27: request editing looks only in the user's list, while the creation test wants
    // the number in both.
    employeeOrBoth, ///< the user's list for one feature, each of the two for another
    // Used for 1126 and 1128. The other two Tarnley numbers, 1102 and 1103, are marked employee
    // because of their store-log features, although the Tarnley test takes the lists together for
    // them too.
    eitherList, ///< the two lists taken together
};

/** What the app gates with one permission number. */
struct PermissionGate {
    // The key of the row. Lookups return the first match, so a number must not appear in two rows.
    KV_PERM permission;
    // Holds one answer per number; where features differ in how they look it up, the details are
    // in `gates`.
    PermissionList testedIn;
    // Explanatory text only. It views a string literal, which lives as long as the program, so
    // copying a gate is cheap and the copied view stays valid.
    std::string_view gates;
};

/** Every known permission, in declaration order, with what it switches. */
inline constexpr PermissionGate permissionGates[] = {
    {KV_PERM::unused0, PermissionList::none, ""},
    {KV_PERM::unused1, PermissionList::none, ""},
    {KV_PERM::workAndOffRequests, PermissionList::employee,
        "requests: the user may edit requests when the user's list holds any of 27, 5 and 2; with 5 and 27 it also "
        "decides which request kinds the user may create"},
    {KV_PERM::autoTradeRules, PermissionList::employee, "the standing auto pick-up and auto release rules are loaded"},
    {KV_PERM::pickUpCoworkerShift, PermissionList::client,
        "the older shift detail's pick-up action on a coworker's (non-house) shift"},
    {KV_PERM::unpaidTimeOffRequests, PermissionList::employee,
        "requests: editing (any of 27, 5, 2) and the kinds the user may create (with 2 and 27)"},
    {KV_PERM::partialRelease, PermissionList::client,
        "releasing a shift goes through the release flow with partial release; without it the older release screen "
        "opens"},
    {KV_PERM::paidTimeOffRequests, PermissionList::employeeOrBoth,
        "requests: editing (any of 27, 5, 2, user's list); the creation test asks for 27 in both lists"},
    {KV_PERM::approvalLists, PermissionList::employee,
        "the manager's approval lists (time-off requests, pending availability) are loaded"},
    {KV_PERM::unused14, PermissionList::none, ""},
    {KV_PERM::mealBreakPlans, PermissionList::client, "meal-and-break-plan counts are loaded for the schedule"},
    {KV_PERM::effectiveDateAvailability, PermissionList::client,
        "the effective-date availability screens and their date cut-off"},
    {KV_PERM::editPostalAddress, PermissionList::none, ""},
    {KV_PERM::editLoginDetails, PermissionList::employee, "the user may edit the login details"},
    {KV_PERM::autoApproveAvailability, PermissionList::employee,
        "availability changes are approved automatically, together with client 176 and employee 319"},
    {KV_PERM::uploadProfilePhoto, PermissionList::none, ""},
    {KV_PERM::unused117, PermissionList::none, ""},
    {KV_PERM::editBirthday, PermissionList::none, ""},
    {KV_PERM::editPhoneNumber, PermissionList::none, ""},
    {KV_PERM::editEmailAddress, PermissionList::none, ""},
    {KV_PERM::showShiftEndTimes, PermissionList::employee,
        "shift end times and durations are shown (schedule, roster, ratings, older shift rows)"},
    {KV_PERM::weeklyAvailability, PermissionList::client,
        "the weekly availability screen loads and the schedule offers to change availability"},
    {KV_PERM::inactivityLogout, PermissionList::employee,
        "the inactivity logout applies to the user (idle timer, and return from the background after the time-out); a "
        "successful login does not keep the credentials; the session data are cleared when the app ends; "
        "single-sign-on "
        "users' web cookies are deleted when their cached user settings are flushed"},
    {KV_PERM::availabilityThresholds, PermissionList::client,
        "availability thresholds are shown and checked in the availability forms and approvals"},
    {KV_PERM::effectiveDateEditList, PermissionList::client,
        "the effective-date availability submit form offers its edit list"},
    {KV_PERM::standByList, PermissionList::client, "the voluntary stand-by list and its preference"},
    {KV_PERM::messaging, PermissionList::employee,
        "messaging (also reported to the watch companion as \"hasMessagePerm\")"},
    {KV_PERM::replyToMessages, PermissionList::none, ""},
    {KV_PERM::messageCoworkers, PermissionList::employee, "in-app messages and contact actions toward coworkers"},
    {KV_PERM::unused203, PermissionList::none, ""},
    {KV_PERM::unused204, PermissionList::none, ""},
    {KV_PERM::unused300, PermissionList::none, ""},
    {KV_PERM::manager, PermissionList::employee, "the user counts as a manager (either 301 or 321)"},
    {KV_PERM::coworkerPhoneNumbers, PermissionList::employee,
        "coworkers' phone numbers are shown and can be called or texted"},
    {KV_PERM::coworkerEmailAddresses, PermissionList::employee, "coworkers' e-mail addresses are shown"},
    {KV_PERM::pendingAvailability, PermissionList::employee, "pending availability (see 176 and 104)"},
    {KV_PERM::managerAlternate, PermissionList::employee, "the user counts as a manager (either 301 or 321)"},
    {KV_PERM::jobScheduleMapping, PermissionList::client, "job-to-schedule mapping in the roster and the shift form"},
    {KV_PERM::newAvailabilityStartsUnavailable, PermissionList::none, ""},
    {KV_PERM::hiddenPeers, PermissionList::client,
        "the hidden-peers list is loaded for the roster and for filtering the day details' working shifts (without it "
        "the "
        "list is empty)"},
    {KV_PERM::requiredEmployees, PermissionList::client,
        "the roster loads its required-employees list; either 396 or 397 moves the earliest selectable date of the "
        "effective-date availability calendar to the start of a work week"},
    {KV_PERM::requiredEmployeesAlternate, PermissionList::client,
        "as 396 (396 is asked first for the required-employees list)"},
    {KV_PERM::rosterAccess, PermissionList::employee,
        "the roster: roster list, shift filter, day notes, hours report, hidden peers and wellness data load only with "
        "it"},
    {KV_PERM::editRosterShifts, PermissionList::employee, "creating and editing shifts in the roster (with 400)"},
    {KV_PERM::postedScheduleNoticePeriod, PermissionList::client,
        "the roster applies the notice period of the special-pay rule for edits to a posted schedule"},
    {KV_PERM::offeredShifts, PermissionList::client, "offered and pre-approved shifts are loaded and presented"},
    {KV_PERM::unused500, PermissionList::none, ""},
    {KV_PERM::unused501, PermissionList::none, ""},
    {KV_PERM::borrowedEmployees, PermissionList::client,
        "borrowed employees: the borrowed badge in the roster and the session's borrowed test"},
    {KV_PERM::unused503, PermissionList::none, ""},
    {KV_PERM::unused504, PermissionList::none, ""},
    {KV_PERM::unused506, PermissionList::none, ""},
    {KV_PERM::unused600, PermissionList::none, ""},
    {KV_PERM::rosterAlerts, PermissionList::none, ""},
    {KV_PERM::unused813, PermissionList::none, ""},
    {KV_PERM::unused1100, PermissionList::none, ""},
    {KV_PERM::dailyLog, PermissionList::employee,
        "the daily log of the store logs; also one of the four Tarnley permissions"},
    {KV_PERM::staffJournal, PermissionList::employee,
        "the staff journal of the store logs; also one of the four Tarnley permissions"},
    {KV_PERM::tarnleyAccess, PermissionList::eitherList, "one of the four Tarnley permissions"},
    {KV_PERM::tarnleyAccessAlternate, PermissionList::eitherList, "one of the four Tarnley permissions"},
    {KV_PERM::assignToDos, PermissionList::employee,
        "to-dos for other people: the assigned list segment and assignee choice"},
    {KV_PERM::unused1131, PermissionList::none, ""},
    {KV_PERM::editEvents, PermissionList::employee, "editing events of the events calendar"},
    {KV_PERM::unused1133, PermissionList::none, ""},
    {KV_PERM::unused1134, PermissionList::none, ""},
    {KV_PERM::unused1135, PermissionList::none, ""},
    {KV_PERM::editContacts, PermissionList::employee, "editing contacts"},
    {KV_PERM::bluetoothThermometers, PermissionList::client,
        "Bluetooth thermometers in task lists (connection kept and dropped with the screens and on inactivity)"},
    {KV_PERM::chooseStoreLogEntryDate, PermissionList::client, "choosing the date of a store-log entry"},
    {KV_PERM::pendingAvailabilityForStore, PermissionList::client,
        "with employee 319: the pending-availability list is loaded; with employees 104 and 319: automatic approval of "
        "availability changes"},
    {KV_PERM::requestTimeRanges, PermissionList::client,
        "requests carry time ranges (parts of days) instead of whole days, in the request forms, lists and approvals"},
    {KV_PERM::timeOffReasonRequired, PermissionList::client,
        "a reason is required for time-off requests and custom time-off types are offered"},
    {KV_PERM::nonOverlappingShiftsAvailable, PermissionList::client,
        "non-overlapping shifts of others are shown as available"},
    {KV_PERM::unused428, PermissionList::none, ""},
    {KV_PERM::preConsentRecords, PermissionList::client, "the roster loads the pre-consent records"},
};

namespace detail {
// A function cannot return a plain array, but it can return a struct that holds one.
template <std::size_t N> struct PermissionCases {
    KV_PERM values[N];
};
constexpr auto makePermissionCases()
{
    // The array size comes from the table, so a new row needs no change here. Slots start at zero
    // and the loop overwrites each of them, keeping the row order.
    PermissionCases<std::size(permissionGates)> cases{};
    for (std::size_t i = 0; i < std::size(permissionGates); ++i)
        cases.values[i] = permissionGates[i].permission;
    return cases;
}
// Needs static storage because allPermissions() hands out a span into it; a span over a function's
// local copy would dangle.
inline constexpr auto permissionCases = makePermissionCases();
} // namespace detail

/** All known permissions, in declaration order. */
[[nodiscard]] constexpr std::span<const KV_PERM> allPermissions()
{
    return detail::permissionCases.values;
}

// The argument's value is ignored; its type alone selects this overload, so any KV_PERM gives the
// full list.
constexpr std::span<const KV_PERM> jsonEnumValues(KV_PERM)
{
    return allPermissions();
}

/** The permission with this number, if the app knows it. */
[[nodiscard]] constexpr std::optional<KV_PERM> permissionFromRawValue(std::int64_t rawValue)
{
    // A linear scan over the table's numbers: 7 gives approvalLists, while 6 is not declared and
    // gives an empty optional. Going through this function matters because a plain cast to KV_PERM
    // accepts any 64-bit number, known or not.
    for (KV_PERM p : allPermissions())
        if (static_cast<std::int64_t>(p) == rawValue)
            return p;
    return std::nullopt;
}

// The reverse of permissionFromRawValue(). It does not check that the number is known, so a value
// cast from 6 simply gives 6 back.
[[nodiscard]] constexpr std::int64_t rawValue(KV_PERM p)
{
    return static_cast<std::int64_t>(p);
}

/** What `p` gates and in which list the app looks it up; null for a number the app does not know. */
[[nodiscard]] constexpr const PermissionGate *permissionGate(KV_PERM p)
{
    // Iterating by reference is essential: the returned pointer must refer to the static table,
    // not to a loop copy that dies on return. Callers may therefore keep the pointer for the life
    // of the program.
    for (const auto &g : permissionGates)
        if (g.permission == p)
            return &g;
    return nullptr;
}

namespace detail {
// C++ lets two enum names share a number without complaint, so the rows are compared pairwise
// here. Starting j at i + 1 keeps a row from matching itself and visits each pair once, 2775 pairs
// for 75 rows, all during compilation.
constexpr bool permissionNumbersAreUnique()
{
    for (std::size_t i = 0; i < std::size(permissionGates); ++i)
        for (std::size_t j = i + 1; j < std::size(permissionGates); ++j)
            if (permissionGates[i].permission == permissionGates[j].permission)
                return false;
    return true;
}
} // namespace detail
// Adding a permission takes three edits: the enum case, its row in permissionGates and this count.
// The count covers rows, not enum cases, so a case added without a row still compiles, but
// permissionFromRawValue() and permissionGate() do not find it.
static_assert(std::size(permissionGates) == 75 && detail::permissionNumbersAreUnique());

/**
 * In the Tarnley edition a store profile is accepted only when the store's and the user's
 * lists taken together hold at least one of these.
 */
inline constexpr KV_PERM tarnleyPermissions[]
    = {KV_PERM::dailyLog, KV_PERM::staffJournal, KV_PERM::tarnleyAccess, KV_PERM::tarnleyAccessAlternate};

} // namespace kv
