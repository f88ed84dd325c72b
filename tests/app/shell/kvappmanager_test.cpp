/*
 * Checks KVAppManager against session modules, idiom, defaults and shared data that each test
 * hands in through dependencies(). The menu is tested as a table of cases: the enabled modules and
 * the device idiom go in, and the ordered entries with title and storyboard come out. The
 * remaining tests cover the landing page, the server override kept in up to two defaults stores,
 * the addresses built on the server address, the edition number, analytics events and
 * reachability. The defaults stores are handed over as bare pointers, so each test creates them
 * before its manager.
 */
#include "shell/appmanager/appmanager.h"
#include "shell/appmanager/kvappmanager.h"
#include "shell/strings/appstringtable.h"

#include "fixedappmanagerenvironment.h"
#include "shelltestsupport.h"

#include "mobilecore/session/serveraddress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSize>

#include <set>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using M = AppModule;

// One expected menu line. The title is the untranslated key, because the menu tests install no
// string table.
struct Entry {
    M module;
    const char *storyboard; // null: none
    const char *title;
};

struct MenuCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    std::set<M> enabled;
    UserInterfaceIdiom idiom;
    std::vector<Entry> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the parameter would be shown as raw bytes.
void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class ModuleMenu : public testing::TestWithParam<MenuCase> {};

// Fills in what a manager needs, with defaults for whatever a test does not care about. enabled is
// taken by value, so adding Settings leaves the caller's set as it was. standard and group go in
// as bare pointers and must outlive the manager; without shared, shared data for
// com.kelvaro.kelvaro is made.
KVAppManager::Dependencies dependencies(std::set<M> enabled, UserInterfaceIdiom idiom, DefaultsStore &standard,
    DefaultsStore *group = nullptr, std::shared_ptr<ProductAnalyticsClient> analytics = nullptr,
    std::shared_ptr<SharedData> shared = nullptr)
{
    KVAppManager::Dependencies deps;
    // The session's rule: Settings is always enabled, every other module when the server lists it.
    enabled.insert(M::settings);
    deps.environment = std::make_shared<test::FixedAppManagerEnvironment>(std::move(enabled), group);
    deps.idiom = idiom;
    deps.sharedData = shared ? shared : test::sharedDataFor(u"com.kelvaro.kelvaro"_s);
    deps.standardDefaults = &standard;
    deps.analytics = std::move(analytics);
    return deps;
}

TEST_P(ModuleMenu, ListsEnabledModulesInMenuOrder)
{
    const MenuCase &c = GetParam();
    auto defaults = test::freshDefaults(u"menu"_s);
    const KVAppManager manager(dependencies(c.enabled, c.idiom, *defaults));

    const auto items = manager.menuItems();
    // The loop indexes expected by the position in items, so the sizes must match before it
    // starts.
    ASSERT_EQ(items.size(), c.expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].moduleID, c.expected[i].module);
        EXPECT_EQ(items[i].menuTitle, QString::fromLatin1(c.expected[i].title));
        // A null storyboard means that the optional has to be unset; an empty string would not do.
        if (c.expected[i].storyboard) {
            EXPECT_EQ(items[i].storyboardName, QString::fromLatin1(c.expected[i].storyboard));
        } else {
            EXPECT_FALSE(items[i].storyboardName.has_value());
        }
        EXPECT_EQ(items[i].isOstrelHeader, c.expected[i].module == M::ostrel);
    }
}

// Closes the expected list of every case; only ostrel comes after it.
const Entry settingsEntry{M::settings, "GenericMenuModule", "Settings"};
const auto phone = UserInterfaceIdiom::phone;
const auto pad = UserInterfaceIdiom::pad;

// Of the three schedule modules only the newest enabled one appears, vxqAvailability hides
// availability, and approvalsV1 takes the place of approvals but is not offered without it. For
// some modules the idiom picks the storyboard, as with MySchedule_iPhone and MySchedule_iPad. The
// last case enables 28 modules and Settings makes 29; four give way to their replacements, and
// requests and shiftRatings have no entry, which leaves 23. roster and rosterV1 do not exclude
// each other.
INSTANTIATE_TEST_SUITE_P(All, ModuleMenu,
    testing::Values(MenuCase{"nothing_listed_still_has_settings", {}, phone, {settingsEntry}},
        MenuCase{"new_schedule_wins_over_both_older", {M::mySchedule, M::myScheduleV1, M::myScheduleNewUI}, phone,
            {{M::myScheduleNewUI, "GenericMenuModule", "My Schedule"}, settingsEntry}},
        MenuCase{"classic_schedule_over_oldest", {M::mySchedule, M::myScheduleV1}, phone,
            {{M::myScheduleV1, "GenericMenuModule", "My Schedule"}, settingsEntry}},
        MenuCase{"oldest_schedule_phone", {M::mySchedule}, phone,
            {{M::mySchedule, "MySchedule_iPhone", "MySchedule"}, settingsEntry}},
        MenuCase{"oldest_schedule_tablet", {M::mySchedule}, pad,
            {{M::mySchedule, "MySchedule_iPad", "MySchedule"}, settingsEntry}},
        MenuCase{"both_availabilities_give_vxq", {M::availability, M::vxqAvailability}, phone,
            {{M::vxqAvailability, "VXQ_Availability", "My Availability"}, settingsEntry}},
        MenuCase{"weekly_availability", {M::availability}, phone,
            {{M::availability, "KVAvailability", "My Availability"}, settingsEntry}},
        MenuCase{"new_approvals_alone_is_not_offered", {M::approvalsV1}, phone, {settingsEntry}},
        MenuCase{"new_approvals_with_approvals", {M::approvals, M::approvalsV1}, phone,
            {{M::approvalsV1, "GenericMenuModule", "Approvals"}, settingsEntry}},
        MenuCase{
            "older_approvals", {M::approvals}, phone, {{M::approvals, "NTOApprovals", "Approvals"}, settingsEntry}},
        MenuCase{
            "messaging_tablet", {M::messaging}, pad, {{M::messaging, "Messaging_iPad", "Messaging"}, settingsEntry}},
        MenuCase{
            "messaging_phone", {M::messaging}, phone, {{M::messaging, "Messaging_iPhone", "Messaging"}, settingsEntry}},
        MenuCase{"every_module_in_order",
            {M::approvals, M::autoPickup, M::availability, M::vxqAvailability, M::contacts, M::dashboard, M::storeLogs,
                M::eventsCalendar, M::library, M::messaging, M::mySchedule, M::myScheduleV1, M::reports, M::requests,
                M::roster, M::staff, M::taskList, M::timeOffAndRequests, M::toDo, M::training, M::shiftRatings,
                M::webClockSSO, M::intraDayTools, M::rosterV1, M::myPay, M::ostrel, M::myScheduleNewUI, M::approvalsV1},
            pad,
            {{M::dashboard, "Dashboard", "Dashboard"}, {M::myScheduleNewUI, "GenericMenuModule", "My Schedule"},
                {M::myPay, "GenericNodeBasedMenuModule", "My Pay"},
                {M::autoPickup, "AutoPickup_iPad", "AutoPickupRelease"},
                {M::timeOffAndRequests, "Requests", "Time Off & Requests"},
                {M::vxqAvailability, "VXQ_Availability", "My Availability"}, {M::staff, "Staff_iPad", "Staff"},
                {M::contacts, "GenericMenuModule", "Contacts"}, {M::messaging, "Messaging_iPad", "Messaging"},
                {M::roster, "Roster_iPad", "Roster"}, {M::rosterV1, "GenericNodeBasedMenuModule", "Roster"},
                {M::approvalsV1, "GenericMenuModule", "Approvals"}, {M::storeLogs, "KVQTL", "DigitalTarnley"},
                {M::taskList, "TaskList_iPad", "TaskLists"}, {M::toDo, "ToDo_iPad", "ToDo"},
                {M::reports, "Reports_iPad", "Proforma"}, {M::library, "GenericMenuModule", "Library"},
                {M::eventsCalendar, "EventsCalendar", "Events"}, {M::training, "Training_iPad", "Training"},
                {M::webClockSSO, nullptr, "Launch WebClock"}, {M::intraDayTools, nullptr, "Labor Dashboard"},
                settingsEntry, {M::ostrel, nullptr, "Ostrel"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// This plain test can share the suite name because the parameterised one is registered as
// All/ModuleMenu.
TEST(ModuleMenu, IsBuiltAnewOnEveryCall)
{
    auto defaults = test::freshDefaults(u"menu-live"_s);
    auto session = std::make_shared<test::FixedAppManagerEnvironment>(std::set<M>{M::settings});
    KVAppManager::Dependencies deps = dependencies({}, phone, *defaults);
    // Replaces the environment from dependencies(), and with it the Settings module added there,
    // so session lists Settings itself. Keeping hold of session lets the test enable roster after
    // the manager is built.
    deps.environment = session;
    const KVAppManager manager(std::move(deps));
    EXPECT_EQ(manager.menuItems().size(), 1u);
    session->enabled.insert(M::roster);
    EXPECT_EQ(manager.menuItems().front().moduleID, M::roster);
}

TEST(LandingPage, StoredTitleElseMySchedule)
{
    auto defaults = test::freshDefaults(u"landing"_s);
    const KVAppManager manager(dependencies({}, phone, *defaults));
    EXPECT_EQ(manager.landingPageName(), u"MySchedule"_s);
    // The stored title is returned as it is, although roster is not enabled here.
    defaults->setValue(u"landingPage"_s, u"Roster"_s);
    EXPECT_EQ(manager.landingPageName(), u"Roster"_s);
    // QVariant cannot turn a size into text, so the stored value counts as missing and the default
    // returns.
    defaults->setValue(u"landingPage"_s, QSize(3, 4));
    EXPECT_EQ(manager.landingPageName(), u"MySchedule"_s);
}

TEST(LandingPage, WithTheAppsStringTableTheDefaultNamesTheScheduleEntry)
{
    // The default landing name and the newer schedule entries use different keys ("MySchedule",
    // "My Schedule"); the app's table reads both as the same words, so My Schedule opens first.
    AppStringTable strings;
    QCoreApplication::installTranslator(&strings);
    auto defaults = test::freshDefaults(u"landing-table"_s);
    const KVAppManager manager(dependencies({M::dashboard, M::myScheduleNewUI}, phone, *defaults));
    const auto items = manager.menuItems();
    // Dashboard, schedule and Settings, so index 1 is the schedule entry.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].menuTitle, manager.landingPageName());
    EXPECT_EQ(items[1].moduleID, M::myScheduleNewUI);
    // Other tests compare untranslated titles such as MySchedule, so the table must not stay
    // installed.
    QCoreApplication::removeTranslator(&strings);
}

TEST(ServerOverride, StoresInBothSuitesAndRemovesForProductionOrNone)
{
    auto standard = test::freshDefaults(u"override-standard"_s);
    auto group = test::freshDefaults(u"override-group"_s);
    KVAppManager manager(dependencies({}, phone, *standard, group.get()));

    manager.setKelvaroServiceURL(u"https://staging.example.com"_s);
    EXPECT_EQ(standard->value(u"baseURL"_s).toString(), u"https://staging.example.com"_s);
    EXPECT_EQ(group->value(u"baseURL"_s).toString(), u"https://staging.example.com"_s);

    // The trailing slash must not hide that this is the production address. The staging address
    // stored before gives the call something to remove.
    manager.setKelvaroServiceURL(QString::fromUtf16(ServerAddress::production) + u"/"_s);
    EXPECT_FALSE(standard->contains(u"baseURL"_s));
    EXPECT_FALSE(group->contains(u"baseURL"_s));

    // Stores an override again, since the step before left none for nullopt to remove.
    manager.setKelvaroServiceURL(u"http://127.0.0.1:8123"_s);
    manager.setKelvaroServiceURL(std::nullopt);
    EXPECT_FALSE(standard->contains(u"baseURL"_s));
    EXPECT_FALSE(group->contains(u"baseURL"_s));
}

// A null suite is allowed: the address still goes into the standard store.
TEST(ServerOverride, WithoutSharedSuiteOnlyTheStandardDefaultsChange)
{
    auto standard = test::freshDefaults(u"override-nogroup"_s);
    KVAppManager manager(dependencies({}, phone, *standard, nullptr));
    manager.setKelvaroServiceURL(u"https://qa.example.com"_s);
    EXPECT_EQ(standard->value(u"baseURL"_s).toString(), u"https://qa.example.com"_s);
}

// The server address has no slash at its end and each path begins with one, so joining them
// neither doubles nor loses a slash.
TEST(BasePaths, AreTheServerAddressFollowedByThePath)
{
    auto defaults = test::freshDefaults(u"paths"_s);
    const KVAppManager manager(dependencies({}, phone, *defaults, nullptr, nullptr,
        test::sharedDataFor(u"com.kelvaro.kelvaro"_s, u"http://127.0.0.1:8123"_s)));
    EXPECT_EQ(manager.kelvaroServiceURL(), u"http://127.0.0.1:8123"_s);
    EXPECT_EQ(manager.getBaseShiftsURL(), u"http://127.0.0.1:8123/kv/rest/shift/"_s);
    EXPECT_EQ(manager.getApprovalsURL(), u"http://127.0.0.1:8123/kv/rest/new/approval/"_s);
    EXPECT_EQ(manager.getBaseWebViewURL(), u"http://127.0.0.1:8123/kv/jsp/preload/iPlanex/"_s);
    EXPECT_EQ(manager.getBaseMobileLurvaneURL(), u"http://127.0.0.1:8123/kv/jsp/preload/mlurvane/"_s);
    EXPECT_EQ(manager.getBaseAutoRequestURL(), u"http://127.0.0.1:8123/kv/rest/autorequests/"_s);

    // Another bundle identifier gives the same web view address, so that path does not differ
    // between these two editions.
    const AppManager wrapper(std::make_shared<KVAppManager>(dependencies({}, phone, *defaults, nullptr, nullptr,
        test::sharedDataFor(u"com.kelvaro.vxq"_s, u"http://127.0.0.1:8123"_s))));
    EXPECT_EQ(wrapper.baseWebViewURL(), manager.getBaseWebViewURL());
    EXPECT_EQ(wrapper.bundleId(), u"com.kelvaro.vxq"_s);
}

TEST(Edition, AppIdFollowsTheBundleIdentifier)
{
    auto defaults = test::freshDefaults(u"edition"_s);
    const std::pair<QString, unsigned> cases[] = {
        {u"com.kelvaro.tarnley"_s, 1}, {u"com.kelvaro.vxq"_s, 3}, {u"com.kelvaro.kelvaro"_s, 0}, {u"com.other"_s, 0}};
    // An unknown bundle gives 0, the same as com.kelvaro.kelvaro, so 0 does not tell the two
    // apart.
    for (const auto &[bundle, id] : cases) {
        const KVAppManager manager(dependencies({}, phone, *defaults, nullptr, nullptr, test::sharedDataFor(bundle)));
        EXPECT_EQ(manager.kvAppID(), id) << bundle.toStdString();
    }
}

TEST(Analytics, BothHelpersLogViewItem)
{
    auto defaults = test::freshDefaults(u"analytics"_s);
    auto analytics = std::make_shared<test::RecordingAnalytics>();
    const KVAppManager manager(dependencies({}, phone, *defaults, nullptr, analytics));
    // A screen fills item_category alone. An event puts its three arguments, in order, into
    // item_category, select_content and item_name.
    manager.gaTrackScreen(u"Logout Screen"_s);
    manager.gaTrackEventCategory(u"Alert"_s, u"login_failed"_s, u"Bad password"_s);

    const auto events = analytics->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, u"view_item"_s);
    EXPECT_EQ(events[0].properties.size(), 1u);
    EXPECT_EQ(test::textProperty(events[0], u"item_category"_s), u"Logout Screen"_s);
    EXPECT_EQ(events[1].name, u"view_item"_s);
    EXPECT_EQ(test::textProperty(events[1], u"item_category"_s), u"Alert"_s);
    EXPECT_EQ(test::textProperty(events[1], u"select_content"_s), u"login_failed"_s);
    EXPECT_EQ(test::textProperty(events[1], u"item_name"_s), u"Bad password"_s);
}

// A new manager counts as reachable before any report has come in, and it has no module selected.
TEST(Reachability, StartsReachableAndFollowsReports)
{
    auto defaults = test::freshDefaults(u"reach"_s);
    KVAppManager manager(dependencies({}, phone, *defaults));
    EXPECT_TRUE(manager.isReachable());
    EXPECT_EQ(manager.selectedModule(), KVAppManager::noSelectedModule);
    manager.didChangedWithReachability(false);
    EXPECT_FALSE(manager.isReachable());
}

} // namespace
} // namespace kv
