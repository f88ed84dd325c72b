// The settings module's decisions without a server: the preference keys, the merged "Store Logs" switch and
// the Tarnley edition's allow-list, the landing page choices, the shift view key, the calendar sync's start
// on leaving and its access answers, and the revert of a refused notification change with its echo.
#include "settings/calendarsyncviewmodel.h"
#include "settings/homescreenviewmodel.h"
#include "settings/notificationsviewmodel.h"
#include "settings/preferencesviewmodel.h"
#include "settings/settingscoordinator.h"
#include "settings/settingsconstants.h"
#include "settings/settingsinfomanager.h"
#include "settings/settingsaccountscreens.h"
#include "settings/settingscoordinatorprotocol.h"
#include "settings/settingsmenuenvironment.h"
#include "settings/settingsanalytics.h"
#include "settings/settingsstore.h"
#include "settings/settingsviewmodel.h"
#include "settings/supportviewmodels.h"

#include "calendarsync/shiftscalendareventbuilder.h"
#include "datacache/tasklistsynchronizing.h"
#include "services/shiftsservice.h"
#include "shell/appmanager/appmanager.h"
#include "uicore/reveal/menuentry.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicore/reveal/shellsegue.h"

#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "mobilecore/cachelayers/preferencescachelayerprotocol.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The facts a settings screen reads, as a test sets them.
class FakeSettingsInfo final : public SettingsInfoManagerProtocol {
public:
    // The fields are public and read at the time of the call, so a test can change a fact while a
    // view model is already open on it.
    QString bundle = u"com.kelvaro.kelvaro"_s;
    std::vector<QString> landingTitles;
    std::optional<QString> shiftView;
    bool email = true;
    bool schedule = true;
    bool storeLogs = false;
    // Set apart from landingTitles here, so a test that needs a first menu entry must set this
    // field; filling the title list does not change it.
    std::optional<QString> firstMenuTitle;
    // Written from two sides: by the view model through the setter and by a test directly, which
    // stands for a change made outside the screen.
    bool locationOn = false;

    [[nodiscard]] QString kelvaroServiceUrl() const override { return u"https://kv.example"_s; }
    [[nodiscard]] QString userName() const override { return u"ann"_s; }
    [[nodiscard]] QString password() const override { return {}; }
    [[nodiscard]] QString bundleId() const override { return bundle; }
    [[nodiscard]] std::int64_t userId() const override { return 77; }
    [[nodiscard]] std::int64_t clientId() const override { return 4021; }
    [[nodiscard]] std::optional<QString> firstAppMenuItem() const override { return firstMenuTitle; }
    [[nodiscard]] std::vector<QString> appMenuItems() const override { return landingTitles; }
    [[nodiscard]] std::optional<QString> selectedShiftView() const override { return shiftView; }
    void setSelectedShiftView(const std::optional<QString> &value) override { shiftView = value; }
    [[nodiscard]] bool hasEmail() const override { return email; }
    [[nodiscard]] bool isMyScheduleEnabled() const override { return schedule; }
    [[nodiscard]] bool isDigitalTarnleyEnabled() const override { return storeLogs; }
    [[nodiscard]] bool isCalendarSyncEnabled() const override { return false; }
    [[nodiscard]] bool isShiftLocationNotificationEnabled() const override { return locationOn; }
    void setIsShiftLocationNotificationEnabled(bool value) override { locationOn = value; }
    [[nodiscard]] bool hasAdditionalStores() const override { return false; }
    [[nodiscard]] bool hasEmployeePermission(KV_PERM) const override { return false; }
    [[nodiscard]] bool hasClientPermission(KV_PERM) const override { return false; }
    void saveLocaly(const QString &, const QString &) override {}
};

TEST(SettingsKeys, RawValuesNameExactlyTheServersKeys)
{
    EXPECT_EQ(settingsNotificationKeyFromRawValue(u"44"_s), SettingsNotificationKey::dailyLogs);
    EXPECT_EQ(settingsNotificationKeyFromRawValue(u"71"_s), SettingsNotificationKey::directMarketing);
    // The match is on the exact text. Going through a number would accept "044" as 44, a key the
    // server does not use in that form.
    for (const QString &none : {u"5"_s, u" 2"_s, u"2 "_s, u""_s, u"044"_s})
        EXPECT_FALSE(settingsNotificationKeyFromRawValue(none)) << none.toStdString();
    // The e-mail keys are an enumeration of their own with the same rule: 161 is known, its
    // neighbour 162 is not and gives no key.
    EXPECT_EQ(settingsEmailKeyFromRawValue(u"161"_s), SettingsEmailKey::taskListUpdates);
    EXPECT_FALSE(settingsEmailKeyFromRawValue(u"162"_s));
    EXPECT_EQ(settingsEmailKeyRawValue(SettingsEmailKey::approvals), u"154"_s);
}

// ---------------------------------------------------------------- notification rows

PreferenceDTO preference(std::int64_t key, bool enabled, std::int64_t group = 1)
{
    // The title is made from the key, so key 44 is called "Pref 44". The group picks the list: in
    // the cases below the default 1 goes to the push rows and -1 to the e-mail rows.
    return PreferenceDTO{u"Pref %1"_s.arg(key), key, group, enabled};
}

// One server list with the settings that shape it, and the rows that must come out. The records
// are given in server order, so a case can also show where a row moves.
struct RowsCase {
    const char *name;
    std::vector<PreferenceDTO> records;
    bool tarnley;
    bool hasEmail;
    // Empty means that there is no location row; true or false adds the row in that state.
    std::optional<bool> location;
    /** Push keys in order (-1: the location row) with their states; then the e-mail ones. */
    std::vector<std::pair<std::int64_t, bool>> push;
    std::vector<std::pair<std::int64_t, bool>> email;
};

class NotificationRows : public testing::TestWithParam<RowsCase> {};

TEST_P(NotificationRows, FollowTheServersListWithItsThreeChanges)
{
    const RowsCase &c = GetParam();
    // buildRows is static and works on its arguments alone, so the cases need neither a service
    // nor an event loop.
    const auto rows = NotificationsViewModel::buildRows(c.records, c.tarnley, c.hasEmail, c.location);
    std::vector<std::pair<std::int64_t, bool>> push;
    // The location row has no server key, so -1 takes its place in the comparison. Comparing whole
    // vectors checks order, states and the absence of extra rows in one step.
    for (const auto &row : rows.push)
        push.emplace_back(row.key.value_or(-1), row.selected);
    std::vector<std::pair<std::int64_t, bool>> email;
    for (const auto &row : rows.email)
        email.emplace_back(row.key.value_or(-1), row.selected);
    EXPECT_EQ(push, c.push);
    EXPECT_EQ(email, c.email);
}

// In the first case 44 is off and 45 on, so one row with key 44 comes out on, behind 2, although
// 44 came first from the server; 150 has group -1 and goes to the e-mail list. In the Tarnley case
// 12, 44 and 156 drop out of seven records, leaving 2 and 4 as push rows and 152 and 154 as e-mail
// rows. Without an address 150 keeps its row but shows off, though the server has it on.
INSTANTIATE_TEST_SUITE_P(All, NotificationRows,
    testing::Values(RowsCase{"store_logs_merge_after_the_others_on_when_either_is",
                        {preference(44, false), preference(2, true), preference(45, true), preference(150, true, -1)},
                        false, true, std::nullopt, {{2, true}, {44, true}}, {{150, true}}},
        RowsCase{"store_logs_off_when_both_are", {preference(45, false), preference(44, false)}, false, true,
            std::nullopt, {{44, false}}, {}},
        RowsCase{"no_store_logs_row_without_44_or_45", {preference(12, true), preference(3, false)}, false, true,
            std::nullopt, {{12, true}, {3, false}}, {}},
        RowsCase{"tarnley_keeps_six_keys_and_drops_store_logs",
            {preference(2, true), preference(12, true), preference(44, true), preference(156, true, -1),
                preference(152, true, -1), preference(4, false), preference(154, false, -1)},
            true, true, std::nullopt, {{2, true}, {4, false}}, {{152, true}, {154, false}}},
        RowsCase{"email_off_without_an_address", {preference(150, true, -1), preference(2, true)}, false, false,
            std::nullopt, {{2, true}}, {{150, false}}},
        RowsCase{"location_row_last", {preference(2, false)}, false, true, true, {{2, false}, {-1, true}}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- revert and its echo

// The preference writes, recorded; a refused one throws the server's error.
class RecordingPreferencesService final : public PreferencesServiceProtocol {
public:
    bool refuse = false;
    // Holds the kind of list and the values of each push or e-mail write, accepted or refused, in
    // the order of the calls.
    std::vector<std::pair<QString, PreferencesTarget::Values>> sent;

    QCoro::Task<void> updateShowHidePreferences(std::int64_t, std::int64_t, bool) override { co_return; }
    QCoro::Task<void> updatePushPreferences(PreferencesTarget::Values values) override
    {
        // A plain function that hands on the task of answer(). The values are moved into that
        // coroutine's own parameters, so they outlive this call.
        return answer(u"push"_s, std::move(values));
    }
    QCoro::Task<void> updateEmailPreferences(PreferencesTarget::Values values) override
    {
        return answer(u"email"_s, std::move(values));
    }

private:
    QCoro::Task<void> answer(QString kind, PreferencesTarget::Values values)
    {
        // Recorded before the first suspension, and a QCoro task starts running when it is called,
        // so the write is in the list as soon as the model has made it.
        sent.emplace_back(std::move(kind), std::move(values));
        // The decision is taken at the time of the call. A test that changes refuse during the
        // wait affects later writes, not this one.
        const bool refused = refuse;
        // The short wait makes the answer come through the event loop, as a server's would, so the
        // model is busy in between and the test has to settle.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (refused)
            throw KVBasicError::genericError(u"Refused"_s, std::nullopt, 500);
    }
};

// Runs the notification model on a recording service with no cache, so the tests make changes
// directly and load no list first. The service and the facts are shared with the model, which lets
// a test set the next answer and read the record at any time.
class NotificationChanges : public testing::Test {
protected:
    void SetUp() override
    {
        NotificationsViewModel::Dependencies deps;
        deps.preferencesService = service;
        deps.manager = info;
        model = std::make_unique<NotificationsViewModel>(std::move(deps));
        pushTester = std::make_unique<QAbstractItemModelTester>(
            model->pushPreferenceRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // A timeout is a fatal failure, but it returns from this helper alone; the test goes on and is
    // still marked as failed.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isBusy(); }, 10000));
    }

    // ASSERT macros need a void function, so a missing row is reported with ADD_FAILURE. The false
    // that follows is just a value to return, not a state that was found.
    [[nodiscard]] bool shown(std::int64_t key) const
    {
        for (const auto &row : model->pushRows())
            if (row.key == key)
                return row.selected;
        ADD_FAILURE() << "no row " << key;
        return false;
    }

    std::shared_ptr<RecordingPreferencesService> service = std::make_shared<RecordingPreferencesService>();
    std::shared_ptr<FakeSettingsInfo> info = std::make_shared<FakeSettingsInfo>();
    std::unique_ptr<NotificationsViewModel> model;
    // Declared after the model and so destroyed before it, which keeps the tester from watching
    // rows that are already gone.
    std::unique_ptr<QAbstractItemModelTester> pushTester;
};

TEST_F(NotificationChanges, StoreLogsSendBothKeysAndARefusalPutsTheSwitchBackOnce)
{
    model->selectedPushPreference(44, false);
    settle();
    ASSERT_EQ(service->sent.size(), 1u);
    // The one change of 44 becomes one request with two keys, because the merged switch also
    // speaks for 45.
    EXPECT_EQ(service->sent[0].second, (PreferencesTarget::Values{{44, false}, {45, false}}));

    service->refuse = true;
    model->selectedPushPreference(12, true);
    settle();
    // The refused write is in the record as well, so the count is 2 here and must still be 2 after
    // the echo.
    ASSERT_EQ(service->sent.size(), 2u);
    EXPECT_TRUE(model->alerts()->isVisible()) << "the refusal is shown";
    // The revert's echo (12 back to off) is dropped: no request goes for it.
    model->selectedPushPreference(12, false);
    settle();
    EXPECT_EQ(service->sent.size(), 2u);
}

// The change that follows a refused one: which key, to which value and in which list. The flag
// sent says whether it has to reach the service.
struct EchoCase {
    const char *name;
    std::int64_t key;
    bool value;
    bool email;
    bool sent;
};

// Takes the set-up and helpers of NotificationChanges and adds the parameter, which
// WithParamInterface gives to a fixture that already derives from testing::Test.
class RevertEcho : public NotificationChanges, public testing::WithParamInterface<EchoCase> {};

// After a refused change of push key 12 to on, the next change: only the revert's own value is its echo;
// a real change of another switch, or of the same one to another value, or in the other list, is sent.
TEST_P(RevertEcho, OnlyTheRevertsOwnValueIsDropped)
{
    const EchoCase &c = GetParam();
    service->refuse = true;
    model->selectedPushPreference(12, true);
    settle();
    // From here on writes are accepted, so the changes below leave no new revert behind and the
    // counts depend on the first refusal alone.
    service->refuse = false;
    // The refused write is already in the record; the later counts are differences from this
    // point.
    const std::size_t before = service->sent.size();
    if (c.email)
        model->selectedEmailPreference(c.key, c.value);
    else
        model->selectedPushPreference(c.key, c.value);
    settle();
    EXPECT_EQ(service->sent.size() - before, c.sent ? 1u : 0u);
    // The mark is used up by that first change: the same change again is always sent.
    model->selectedPushPreference(12, false);
    settle();
    // For the echo the first change is dropped and the second sent, 0 + 1 = 1; in the other cases
    // both go out, 1 + 1 = 2. A mark that outlived the first change would swallow the second and
    // leave the count one short.
    EXPECT_EQ(service->sent.size() - before, c.sent ? 2u : 1u);
}

// List, key and value have to match together. Push 12 to off is dropped; changing one of the
// three, to key 2, to the value on or to the e-mail list, is enough for the change to be sent.
INSTANTIATE_TEST_SUITE_P(All, RevertEcho,
    testing::Values(EchoCase{"the_echo", 12, false, false, false}, EchoCase{"another_switch", 2, true, false, true},
        EchoCase{"same_switch_other_value", 12, true, false, true},
        EchoCase{"same_key_in_email", 12, false, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- landing page

class FakeAppManager final : public AppManagerProtocol {
public:
    std::vector<ModuleMenuItem> items;
    [[nodiscard]] QString kelvaroServiceURL() const override { return {}; }
    [[nodiscard]] QString baseWebViewURL() const override { return {}; }
    [[nodiscard]] QString bundleId() const override { return {}; }
    [[nodiscard]] std::vector<ModuleMenuItem> menuItems() const override { return items; }
};

// A null storyboard leaves storyboardName as the item was built, which is how a test describes an
// entry without a screen of its own.
ModuleMenuItem menuItem(AppModule module, const char *storyboard, const QString &title)
{
    ModuleMenuItem item;
    item.moduleID = module;
    if (storyboard)
        item.storyboardName = QString::fromLatin1(storyboard);
    item.menuTitle = title;
    return item;
}

TEST(LandingPage, OffersScreensTheAppCanOpenOnAndStoresTheChoiceForTheNextSignIn)
{
    auto appManager = std::make_shared<FakeAppManager>();
    // Two of the four entries remain as choices. The web clock has no storyboard, so the app
    // cannot open on it, and the settings are left out although they have one.
    appManager->items = {menuItem(AppModule::myScheduleNewUI, "GenericMenuModule", SettingsTextConstants::mySchedule()),
        menuItem(AppModule::contacts, "GenericMenuModule", u"Contacts"_s),
        menuItem(AppModule::webClockSSO, nullptr, u"Launch WebClock"_s),
        menuItem(AppModule::settings, "GenericMenuModule", u"Settings"_s)};
    SettingsInfoManager::Collaborators c;
    c.appManager = appManager;
    const auto manager = std::make_shared<SettingsInfoManager>(std::move(c));
    EXPECT_EQ(manager->appMenuItems(), (std::vector<QString>{SettingsTextConstants::mySchedule(), u"Contacts"_s}));
    // The first choice is taken from the filtered titles in menu order, so it equals the first
    // entry of the list above.
    EXPECT_EQ(manager->firstAppMenuItem(), SettingsTextConstants::mySchedule());

    // The defaults are shared by the whole process, so the title is removed first; a value left
    // there would mark another row or none.
    UserDefaults::standard().remove(u"landingPage"_s);
    SettingsStore store;
    QSignalSpy broadcasts(&store, &SettingsStoreProtocol::actionSent);
    HomeScreenViewModel model(manager, &store);
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Loads the rows and marks the one whose title is stored. The test calls it again later to see
    // how a changed stored title is read.
    model.setupData();
    ASSERT_EQ(model.rowItems().size(), 2);
    // Nothing stored: the schedule's title is marked.
    EXPECT_TRUE(model.rowItems().at(0).selected);
    EXPECT_FALSE(model.rowItems().at(1).selected);

    model.select(u"Contacts"_s);
    EXPECT_EQ(UserDefaults::getLandingPage(), u"Contacts"_s);
    EXPECT_FALSE(model.rowItems().at(0).selected);
    EXPECT_TRUE(model.rowItems().at(1).selected);
    // One choice makes one broadcast; loading the rows before it made none.
    EXPECT_EQ(broadcasts.size(), 1);

    // A stored title no longer in the menu marks nothing.
    UserDefaults::setLandingPage(u"Library"_s);
    model.setupData();
    EXPECT_FALSE(model.rowItems().at(0).selected || model.rowItems().at(1).selected);
    // Leaves no stored title for the tests that run after this one in the same process.
    UserDefaults::standard().remove(u"landingPage"_s);
}

// ---------------------------------------------------------------- shift view

TEST(ShiftView, StoresTheKeyItselfAndShowsAnUnknownOneAsTheFirst)
{
    struct Case {
        std::optional<QString> stored;
        QString marked;
    };
    // Four stored values and the row each one marks. The comparison is exact:
    // "scheduleJobShiftView" differs from the known key in its first letter alone and still falls
    // back to the first choice, as an empty text and no value do.
    for (const Case &c :
        {Case{std::nullopt, u"JobLocationShiftView"_s}, Case{u"ScheduleJobShiftView"_s, u"ScheduleJobShiftView"_s},
            Case{u"scheduleJobShiftView"_s, u"JobLocationShiftView"_s}, Case{u""_s, u"JobLocationShiftView"_s}})
        EXPECT_EQ(SettingsShiftViewModel::shiftViewChoice(c.stored), c.marked)
            << c.stored.value_or(u"none"_s).toStdString();

    auto info = std::make_shared<FakeSettingsInfo>();
    // A key that is not among the choices, to show that the fallback affects what is marked and
    // not what is stored.
    info->shiftView = u"Elsewhere"_s;
    int purges = 0;
    SettingsStore store;
    QSignalSpy broadcasts(&store, &SettingsStoreProtocol::actionSent);
    // The callback refers to the local counter, so purges is declared before the model and
    // outlives it.
    SettingsShiftViewModel model(
        info, [&purges] { ++purges; }, &store);
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setupData();
    // Row 0 is marked as the fallback for the unknown key, while the stored text stays as it was.
    EXPECT_TRUE(model.rowItems().at(0).selected);
    EXPECT_EQ(info->shiftView, u"Elsewhere"_s) << "opening the screen rewrites nothing";

    model.select(u"ScheduleLocationShiftView"_s);
    EXPECT_EQ(info->shiftView, u"ScheduleLocationShiftView"_s);
    EXPECT_TRUE(model.rowItems().at(2).selected);
    // The row already marked still drops the roster data and broadcasts.
    model.select(u"ScheduleLocationShiftView"_s);
    // Two selections, two purges and two broadcasts, although the second selection changed nothing
    // in the stored key. A shortcut for an unchanged key would leave both counts at 1.
    EXPECT_EQ(purges, 2);
    EXPECT_EQ(broadcasts.size(), 2);
}

// ---------------------------------------------------------------- calendar sync

struct SyncCase {
    const char *name;
    bool isOn, wasOn;
    std::int64_t reminder, reminderBefore;
    // Empty means that leaving the screen starts no sync.
    std::optional<CalendarSyncType> start;
};

class CalendarSyncOnLeaving : public testing::TestWithParam<SyncCase> {};

TEST_P(CalendarSyncOnLeaving, StartsOnlyWhenSomethingChanged)
{
    const SyncCase &c = GetParam();
    // The rule is a static function of the values now and those at opening, so it can be checked
    // without a calendar or a screen.
    EXPECT_EQ(CalendarSyncViewModel::syncOnLeaving(c.isOn, c.wasOn, c.reminder, c.reminderBefore), c.start);
}

// A difference in the switch or in the reminder starts a sync, and the switch as it stands now
// picks the kind. A reminder going from 0 to 300 while the switch is off therefore gives disabled,
// and one going from 900 to 3600 while it is on gives enabled.
INSTANTIATE_TEST_SUITE_P(All, CalendarSyncOnLeaving,
    testing::Values(SyncCase{"nothing_changed_on", true, true, 900, 900, std::nullopt},
        SyncCase{"nothing_changed_off", false, false, 0, 0, std::nullopt},
        SyncCase{"switched_on", true, false, 0, 0, CalendarSyncType::enabled},
        SyncCase{"switched_off", false, true, 0, 0, CalendarSyncType::disabled},
        SyncCase{"reminder_changed_while_on", true, true, 3600, 900, CalendarSyncType::enabled},
        SyncCase{"reminder_changed_while_off", false, false, 300, 0, CalendarSyncType::disabled}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CalendarSyncReminder, AValueNotAmongTheChoicesShowsAsNone)
{
    EXPECT_EQ(CalendarSyncViewModel::shownReminder(0), 0);
    EXPECT_EQ(CalendarSyncViewModel::shownReminder(86400), 86400);
    // 600 is positive and lies between accepted values, yet it is no choice; the value is neither
    // rounded nor moved to a neighbour but shown as 0.
    EXPECT_EQ(CalendarSyncViewModel::shownReminder(600), 0);
    EXPECT_EQ(CalendarSyncViewModel::shownReminder(-300), 0);
}

// The device calendar's access as a test answers it, a little later, like the system's prompt.
class ScriptedCalendarAccess final : public ShiftsCalendarEventBuilderProtocol {
public:
    bool granted = true;
    // Empty until saveAccess is called, so a test can tell a stored "off" from nothing stored;
    // isCalSyncEnabled reads both as off.
    std::optional<bool> stored;
    int asked = 0;

    bool isCalSyncEnabled() override { return stored.value_or(false); }
    std::optional<CalendarEvent> createEvent(
        const ShiftDTO &, const std::optional<ShiftEventInfoModel> &, const JobDTO *) override
    {
        return std::nullopt;
    }
    std::optional<CalendarEvent> findOutdatedEvent(const QString &) override { return std::nullopt; }
    QCoro::Task<bool> requestAccess() override
    {
        ++asked;
        // The answer is fixed when the question is put, not when it arrives, so a later change of
        // granted does not alter a request that is under way.
        const bool answer = granted;
        // The delay gives a test time to move the switch again while the answer is still out.
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        co_return answer;
    }
    void saveAccess(bool value) override { stored = value; }
    std::optional<CalendarEvent> event(const QString &) override { return std::nullopt; }
    bool save(CalendarEvent &) override { return false; }
    void remove(const CalendarEvent &) override {}
};

// The screen views and alerts a settings screen records, in order.
class RecordingSettingsAnalytics final : public SettingsAnalytics {
public:
    void trackScreen(const QString &screen) override { screens.append(screen); }
    // Title and message become one text with a bar between them, so a test can compare an alert as
    // a single string.
    void trackAlert(const QString &title, const QString &message) override { alerts.append(title + u'|' + message); }
    QStringList screens;
    QStringList alerts;
};

TEST(CalendarSyncSwitch, RefusedAccessTurnsItOffAndALaterChangeDecidesWhatIsStored)
{
    auto access = std::make_shared<ScriptedCalendarAccess>();
    SettingsStore store;
    QSignalSpy broadcasts(&store, &SettingsStoreProtocol::actionSent);
    const auto analytics = std::make_shared<RecordingSettingsAnalytics>();
    CalendarSyncViewModel model(access, &store, nullptr, analytics);
    model.setupData();
    // An empty optional does not equal false, so this also shows that opening the screen stored an
    // explicit "off".
    ASSERT_EQ(access->stored, false);

    access->granted = false;
    model.setSyncEnabled(true);
    // The switch goes back when the refusal arrives through the event loop, so the test waits for
    // the state instead of reading it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isSyncEnabled(); }, 5000));
    EXPECT_EQ(access->stored, false);
    EXPECT_EQ(access->asked, 1) << "no second prompt";
    ASSERT_TRUE(model.alerts()->isVisible());
    EXPECT_TRUE(analytics->alerts.isEmpty()) << "recorded when the user answers it";
    // Answers the alert with its first button; the analytics entry is made at this moment, which
    // is why the list was still empty above.
    model.alerts()->trigger(0);
    EXPECT_EQ(analytics->alerts, QStringList{u"Alert|"_s + localized("CalendarNoAccessMsg")});

    // On and at once off again: the late "granted" of the first change must not store the switch on.
    access->granted = true;
    // Two changes follow each other before the event loop runs, so the answer to the first one
    // arrives when the switch already says off. The last change decides, not the last answer.
    model.setSyncEnabled(true);
    model.setSyncEnabled(false);
    // Nothing should change here, so there is no condition to wait for. The fixed 200 ms are well
    // beyond the 30 ms the scripted answer takes, so a late grant has had its chance to do harm.
    QTest::qWait(200);
    EXPECT_FALSE(model.isSyncEnabled());
    EXPECT_EQ(access->stored, false);

    model.setSyncEnabled(true);
    // Waits for the stored value, which depends on the granted access; the switch by itself would
    // not show that the grant was saved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->stored == true; }, 5000));
    EXPECT_TRUE(model.isSyncEnabled());
    // A lower bound, so the test does not depend on the exact number of broadcasts made along the
    // way.
    EXPECT_GE(broadcasts.size(), 3);
}

// ---------------------------------------------------------------- root menu and support

class PendingTaskLists final : public TaskListSynchronizing {
public:
    // Stands for task list writes that have not reached the server. A test can flip it while the
    // menu is open to see the question change.
    bool pending = false;
    [[nodiscard]] bool hasUnsavedData() const override { return pending; }
    void synchronize() override {}
    void stopSynchronization() override {}
};

// The app's side of the root menu: the task lists it is given, and no window-wide alerts (the menu shows
// its own), each one recorded.
class RecordingSettingsMenu final : public SettingsMenuEnvironment {
public:
    // The task lists are not owned and may be null. A test that passes them has to keep them alive
    // for as long as the environment.
    explicit RecordingSettingsMenu(TaskListSynchronizing *lists) : m_lists(lists) {}
    [[nodiscard]] TaskListSynchronizing *taskListSynchronizer() override { return m_lists; }
    bool presentAlert(const Alert &alert) override
    {
        // Kept as a copy even though the alert is declined, so a test can look at its title, text
        // and buttons after the call.
        offered.push_back(alert);
        return false;
    }
    [[nodiscard]] std::shared_ptr<SettingsAccountScreensProtocol> accountScreens() override { return screens; }
    void logPageViewed() override { ++pageViews; }
    void trackScreen(const QString &screen) override { tracked.append(screen); }
    void trackAlert(const QString &title, const QString &message) override { alerts.append(title + u'|' + message); }

    std::vector<Alert> offered;
    // Null unless a test sets it; the profile tests do, since the refresh goes through these
    // screens.
    std::shared_ptr<SettingsAccountScreensProtocol> screens;
    int pageViews = 0;
    QStringList tracked;
    QStringList alerts;

private:
    TaskListSynchronizing *m_lists;
};

// The profile's refresh as the server answers it: a profile, a refusal, or a failure.
class ScriptedAccountScreens final : public SettingsAccountScreensProtocol {
public:
    enum class Answer { loaded, refused, failed };
    Answer answer = Answer::loaded;
    int refreshes = 0;

    SettingsHostedScreen profileScreen(std::weak_ptr<SettingsCoordinatorProtocol>) override { return {}; }
    SettingsHostedScreen loginDetailsScreen(std::weak_ptr<SettingsCoordinatorProtocol>) override { return {}; }
    QCoro::Task<bool> refreshProfile() override
    {
        // Counted at the start of the call, so a refresh that ends in an error is counted too.
        ++refreshes;
        // Thrown inside a coroutine, so the error is kept in the task and comes out where the
        // caller awaits it, not at the call itself.
        if (answer == Answer::failed)
            throw std::runtime_error("The network connection was lost.");
        // A refusal is a normal result of false, without an exception, so the caller has to handle
        // two kinds of failure.
        co_return answer == Answer::loaded;
    }
};

// The navigation the menu asks for, in order.
class RecordingSettingsCoordinator final : public SettingsCoordinatorProtocol {
public:
    void showSupportView() override { shown.append(u"support"_s); }
    void showTermsOfServiceView() override { shown.append(u"terms"_s); }
    void showProfileView() override { shown.append(u"profile"_s); }
    void showPreferencesView() override { shown.append(u"preferences"_s); }
    void showLoginDetailsView() override { shown.append(u"login"_s); }
    void showCalendarSync(bool) override { shown.append(u"calendar"_s); }
    void showNotifications(bool) override { shown.append(u"notifications"_s); }
    void showHomeScreen(bool) override { shown.append(u"home"_s); }
    void showShiftView() override { shown.append(u"shift"_s); }
    void performLogout() override { shown.append(u"logout"_s); }
    void goBack() override {}
    void pushScreen(const QUrl &, QObject *) override {}
    // One word for each screen that was asked for, in call order. goBack and pushScreen leave no
    // entry, so the list holds the menu's own requests.
    QStringList shown;
};

TEST(SettingsRootMenu, ProfileFetchesTheProfileAfreshAndOpensWhateverCameOfIt)
{
    struct Case {
        const char *name;
        ScriptedAccountScreens::Answer answer;
        // The expected message; empty means that no alert may be offered.
        QString alert;
    };
    for (const Case &c : {Case{"loaded", ScriptedAccountScreens::Answer::loaded, {}},
             Case{"refused", ScriptedAccountScreens::Answer::refused, u"Generic error"_s},
             Case{"failed", ScriptedAccountScreens::Answer::failed, u"The network connection was lost."_s}}) {
        // Names the case in failure messages, since the three share the same lines.
        SCOPED_TRACE(c.name);
        const auto environment = std::make_shared<RecordingSettingsMenu>(nullptr);
        const auto screens = std::make_shared<ScriptedAccountScreens>();
        screens->answer = c.answer;
        environment->screens = screens;
        const auto coordinator = std::make_shared<RecordingSettingsCoordinator>();
        SettingsViewModel::Dependencies deps;
        deps.coordinator = coordinator;
        SettingsViewModel model(environment, std::move(deps));
        model.perform(SettingsViewModel::SettingsMenu::Profile);
        // Waits for the navigation as well as for the end of the work, because the profile opens
        // after the refresh has ended, whatever its result.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isBusy() && !coordinator->shown.isEmpty(); }, 5000));
        EXPECT_EQ(screens->refreshes, 1);
        EXPECT_EQ(coordinator->shown, QStringList{u"profile"_s}) << "the profile opens in every case";
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(environment->offered.empty());
        } else {
            // Fatal on purpose: front() on an empty vector is undefined, so the checks below need
            // exactly one alert.
            ASSERT_EQ(environment->offered.size(), 1u);
            EXPECT_EQ(environment->offered.front().title, u"Error"_s);
            // A refusal brings no text of its own and shows "Generic error"; an exception shows
            // its own message, here the one about the lost connection.
            EXPECT_EQ(environment->offered.front().message, c.alert);
        }
    }
}

TEST(SettingsRootMenu, RecordsItsPageViewOnceItsScreensAndTheLogOutQuestion)
{
    const auto environment = std::make_shared<RecordingSettingsMenu>(nullptr);
    const auto coordinator = std::make_shared<RecordingSettingsCoordinator>();
    SettingsViewModel::Dependencies deps;
    deps.coordinator = coordinator;
    SettingsViewModel model(environment, std::move(deps));
    model.loadViewIfNeeded();
    // Runs the screen through appearing and disappearing twice. One page view for two appearances
    // shows that the count belongs to the model's life and not to each appearance.
    for (int i = 0; i < 2; ++i) {
        model.beginAppearanceTransition(true);
        model.endAppearanceTransition();
        model.beginAppearanceTransition(false);
        model.endAppearanceTransition();
    }
    EXPECT_EQ(environment->pageViews, 1);
    // Five rows, three recorded screens: the login row adds no entry to the tracked list, and the
    // log-out row is recorded as an alert because it asks a question.
    for (const auto row : {SettingsViewModel::SettingsMenu::Preferences, SettingsViewModel::SettingsMenu::Support,
             SettingsViewModel::SettingsMenu::TermsAndPolicies, SettingsViewModel::SettingsMenu::LoginAndSecurity,
             SettingsViewModel::SettingsMenu::LogOut})
        model.perform(row);
    EXPECT_EQ(environment->tracked,
        (QStringList{u"Settings Preferences Screen"_s, u"About Screen"_s, u"Terms Of Service"_s}));
    EXPECT_EQ(environment->alerts, QStringList{u"Log Out|Log Out now?"_s});
}

TEST(PreferencesMenu, RowsThatOpenCalendarSyncOrNotificationsRecordTheirScreenFirst)
{
    const auto coordinator = std::make_shared<RecordingSettingsCoordinator>();
    // The same recorder the calendar tests use, here read for its screens and not for its alerts.
    const auto analytics = std::make_shared<RecordingSettingsAnalytics>();
    PreferencesViewModel::Dependencies deps;
    deps.coordinator = coordinator;
    deps.analytics = analytics;
    PreferencesViewModel model(std::move(deps));
    using Row = PreferencesViewModel::PreferencesMenu;
    // Five rows are performed and four open something. The stand-by row is a switch, so it neither
    // navigates nor records a screen; the home and shift rows navigate without a screen entry of
    // their own.
    for (const Row row :
        {Row::CalendarSync, Row::Notifications, Row::HomeScreen, Row::ShiftView, Row::VoluntaryStandBy})
        model.perform(row);
    EXPECT_EQ(analytics->screens, (QStringList{u"Settings Cal Sync Screen"_s, u"Settings Notifications Screen"_s}));
    EXPECT_EQ(coordinator->shown, (QStringList{u"calendar"_s, u"notifications"_s, u"home"_s, u"shift"_s}));
}

// ---------------------------------------------------------------- the Preferences list's rows

struct PreferenceRowsCase {
    const char *name;
    bool schedule;
    bool storeLogs;
    // Empty stands for a menu with no first entry, which in the last fallback leaves the home
    // screen row out.
    std::optional<QString> firstMenuTitle;
    /** Empty: nothing stored. */
    QString storedLandingPage;
    bool isPad;
    /** Each row as "<menu>=<value>"; a value starting with '#' is a string-table key. */
    QStringList expected;
};

class PreferenceRows : public testing::TestWithParam<PreferenceRowsCase> {};

TEST_P(PreferenceRows, FollowTheModulesTheStoredChoicesAndTheDevice)
{
    const PreferenceRowsCase &c = GetParam();
    const auto info = std::make_shared<FakeSettingsInfo>();
    info->schedule = c.schedule;
    info->storeLogs = c.storeLogs;
    info->firstMenuTitle = c.firstMenuTitle;
    // An empty text in the case removes the stored title instead of storing an empty one, so the
    // model sees a user who has not chosen yet.
    if (c.storedLandingPage.isEmpty())
        UserDefaults::standard().remove(u"landingPage"_s);
    else
        UserDefaults::setLandingPage(c.storedLandingPage);
    // No store and no employee cache are given, so the rows come from the facts alone and the
    // stand-by row does not appear in the expected lists.
    PreferencesViewModel::Dependencies deps;
    deps.manager = info;
    deps.isPad = c.isPad;
    PreferencesViewModel model(std::move(deps));
    QAbstractItemModelTester tester(model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The rows are read straight after this call without running the event loop, so they have to
    // be built before it returns.
    model.fetchUpdateData();
    QStringList rows;
    // Menu number and value become one text, such as "2=Library", so a failure shows the whole
    // list at a glance.
    for (const SettingsPreferenceRow &row : model.rowItems())
        rows.append(QString::number(row.menu) + u'=' + row.value);
    QStringList expected;
    // Turns the written expectation into the shown text. For "0=#OffCalSync" the sign is at index
    // 1, left(2) keeps "0=", and the rest without the '#' is looked up in the string table;
    // "2=Library" stays as written.
    for (const QString &row : c.expected) {
        const qsizetype at = row.indexOf(u'=');
        const QString value = row.mid(at + 1);
        expected.append(row.left(at + 1) + (value.startsWith(u'#') ? settingsLocalizedKey(value.mid(1)) : value));
    }
    EXPECT_EQ(rows, expected);
    UserDefaults::standard().remove(u"landingPage"_s);
}

// The calendar row 0 and the shift row 3 need the schedule, and row 3 also needs a phone. The home
// screen row takes the stored title first, then the schedule, then the store logs, then the first
// menu entry; with none of these the row is missing. In the first case both modules are on and the
// schedule wins over the store logs.
INSTANTIATE_TEST_SUITE_P(All, PreferenceRows,
    testing::Values(PreferenceRowsCase{"schedule_on_a_phone", true, true, u"Dashboard"_s, {}, false,
                        {u"0=#OffCalSync"_s, u"1="_s, u"2=#MySchedule"_s, u"3=#JobLocationShiftView"_s}},
        PreferenceRowsCase{"a_tablet_has_no_shift_view", true, false, std::nullopt, {}, true,
            {u"0=#OffCalSync"_s, u"1="_s, u"2=#MySchedule"_s}},
        PreferenceRowsCase{
            "store_logs_without_a_schedule", false, true, u"Dashboard"_s, {}, false, {u"1="_s, u"2=#DigitalTarnley"_s}},
        PreferenceRowsCase{
            "else_the_first_menu_entry", false, false, u"Dashboard"_s, {}, false, {u"1="_s, u"2=Dashboard"_s}},
        PreferenceRowsCase{"no_menu_no_home_screen", false, false, std::nullopt, {}, false, {u"1="_s}},
        PreferenceRowsCase{"a_stored_title_shows_as_stored", true, false, std::nullopt, u"Library"_s, false,
            {u"0=#OffCalSync"_s, u"1="_s, u"2=Library"_s, u"3=#JobLocationShiftView"_s}}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(SettingsRootMenu, AsksMoreStronglyWhileTaskListWritesWait)
{
    // Declared before the environment, which keeps a plain pointer to it.
    PendingTaskLists lists;
    const auto environment = std::make_shared<RecordingSettingsMenu>(&lists);
    SettingsViewModel model(environment, {});
    EXPECT_EQ(model.selectedMenuRow(), -1) << "a phone opens without a highlight";
    EXPECT_EQ(model.logoutConfirmationTitle(), u"Log Out"_s);
    EXPECT_EQ(model.logoutConfirmationMessage(), u"Log Out now?"_s);
    // Title and message are worked out when asked for, so the same model answers differently as
    // soon as the state changes.
    lists.pending = true;
    EXPECT_EQ(model.logoutConfirmationTitle(), u"Unsaved Task List Data"_s);
    EXPECT_TRUE(model.logoutConfirmationMessage().contains(u"5 days"_s));

    model.perform(SettingsViewModel::SettingsMenu::Preferences);
    // Choosing a row that opens a screen moves the highlight to it.
    EXPECT_EQ(model.selectedMenuRow(), int(SettingsViewModel::SettingsMenu::Preferences));
    // Log Out opens no screen, it asks a question, so the highlight has to stay where the user
    // still is.
    model.perform(SettingsViewModel::SettingsMenu::LogOut);
    EXPECT_EQ(model.selectedMenuRow(), int(SettingsViewModel::SettingsMenu::Preferences)) << "the question keeps it";
    // The environment returned false for the alert, so the model shows it through its own
    // presenter; both received the same question.
    EXPECT_EQ(model.alerts()->title(), u"Unsaved Task List Data"_s);
    ASSERT_EQ(environment->offered.size(), 1u) << "the window's layer is asked first";
    EXPECT_EQ(environment->offered.front().title, u"Unsaved Task List Data"_s);
    // Cancel only closes it; Log Out is the question's plain answer, not drawn as a warning.
    const QList<AlertButton> &buttons = environment->offered.front().buttons;
    // The count is checked fatally because the lines below index into the list.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0].title, u"Cancel"_s);
    EXPECT_EQ(buttons[0].style, AlertButton::Style::cancel);
    EXPECT_EQ(buttons[1].title, u"Log Out"_s);
    EXPECT_EQ(buttons[1].style, AlertButton::Style::defaultStyle);

    SettingsViewModel::Dependencies pad;
    // A tablet shows a screen beside the menu from the start, so the profile row is marked without
    // a choice by the user.
    pad.isPad = true;
    EXPECT_EQ(SettingsViewModel(std::make_shared<RecordingSettingsMenu>(nullptr), std::move(pad)).selectedMenuRow(),
        int(SettingsViewModel::SettingsMenu::Profile));
}

TEST(SupportPages, AddressesAndVersion)
{
    // The file name is added to the given path, which already ends in a slash.
    EXPECT_EQ(SupportViewModel::supportUrl(u"https://kv.example/kv/jsp/preload/iPlanex/"_s),
        QUrl(u"https://kv.example/kv/jsp/preload/iPlanex/about.html"_s));
    // A text that is no web address gives no result at all instead of a broken link.
    EXPECT_FALSE(SupportViewModel::supportUrl(u"not a server"_s));
    // Here the address has no path, so the whole path is supplied; host and port 8443 are kept.
    EXPECT_EQ(SupportViewModel::termsUrl(u"https://other.example:8443"_s),
        QUrl(u"https://other.example:8443/kv/jsp/preload/disc_001/userAgreement.html"_s));
    EXPECT_EQ(SupportViewModel::versionText(u"2.4"_s, u"311"_s), u"Version 2.4 (311)"_s);
    // A missing build number leaves the brackets empty; the text keeps its shape.
    EXPECT_EQ(SupportViewModel::versionText(u"2.4"_s, std::nullopt), u"Version 2.4 ()"_s);
}

// ---------------------------------------------------------------- location switch

class ScriptedLocationReminder final : public SettingsLocationReminderProtocol {
public:
    bool denied = false;
    // Starts and stops are counted apart, so a test sees a wrong call as well as a missing or
    // doubled one.
    int starts = 0;
    int stops = 0;
    [[nodiscard]] bool availableForUser() const override { return true; }
    [[nodiscard]] bool isAuthorizationStatusDenied() const override { return denied; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void onAuthorizationStatusChanged(QObject *context, std::function<void()> handler) override
    {
        // Held as a QPointer, which turns null when the object is destroyed. The entry stays in
        // the list, and permissionChanged skips it.
        contexts.emplace_back(context);
        handlers.push_back(std::move(handler));
    }
    // What the device does when the permission changes: every live listener hears it.
    void permissionChanged()
    {
        // The two vectors grow together, one entry each per listener, so the same index gives the
        // handler and the object it belongs to.
        for (std::size_t i = 0; i < handlers.size(); ++i)
            if (contexts[i])
                handlers[i]();
    }

private:
    std::vector<QPointer<QObject>> contexts;
    std::vector<std::function<void()>> handlers;
};

class OnePushPreference final : public PreferencesCacheLayerProtocol {
public:
    QCoro::Task<std::vector<PreferenceDTO>> getPushEmailPreferences(RefreshPolicy) override
    {
        // One push record, key 12 in group 1 and switched on. Together with the location row this
        // makes the two rows the test waits for.
        co_return std::vector<PreferenceDTO>{{u"Shift Offers"_s, 12, 1, true}};
    }
    QCoro::Task<ShowHidePreferencesDTO> getShowHidePreferences(RefreshPolicy, std::int64_t) override
    {
        co_return ShowHidePreferencesDTO{};
    }
    void purgeAll() override {}
};

// A permission changed in the device's settings while the screen is open: the location row shows the
// stored setting again, and the server's rows and the list's length stay.
TEST(LocationSwitch, APermissionChangeRefreshesTheRowWithoutAddingOne)
{
    auto info = std::make_shared<FakeSettingsInfo>();
    auto location = std::make_shared<ScriptedLocationReminder>();
    NotificationsViewModel::Dependencies deps;
    deps.preferencesService = std::make_shared<RecordingPreferencesService>();
    deps.preferencesCache = std::make_shared<OnePushPreference>();
    deps.manager = info;
    deps.locationManager = location;
    auto model = std::make_unique<NotificationsViewModel>(std::move(deps));
    model->fetchData();
    // Without the server's row the list would be shorter, so the size shows that the answer has
    // been taken in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isBusy() && model->pushRows().size() == 2; }, 5000));
    // The location row comes behind the server's rows, so last() is the location and first() is
    // key 12 in the checks that follow.
    ASSERT_TRUE(model->pushRows().last().isLocation());
    EXPECT_FALSE(model->pushRows().last().selected);

    // Changed directly in the facts and not through the switch, so the row can learn of it from
    // the permission handler alone.
    info->locationOn = true;
    location->permissionChanged();
    // Still two rows: the handler has to update the row that exists, since adding another would
    // give three. The check is fatal because the lines below read both ends of the list.
    ASSERT_EQ(model->pushRows().size(), 2);
    EXPECT_TRUE(model->pushRows().last().selected);
    EXPECT_TRUE(model->pushRows().first().selected) << "a server row keeps its own state";

    // The way back is tested as well, so a handler that could merely switch the row on would fail.
    info->locationOn = false;
    location->permissionChanged();
    EXPECT_FALSE(model->pushRows().last().selected);

    // The reminder outlives the model and still has its handler. The handler must not run after
    // this, as it would reach into a destroyed model.
    model.reset();
    location->permissionChanged(); // a closed screen hears nothing
}

// The stored setting, the permission and the switch's new value, then what must be stored,
// started, stopped and shown. The two "elsewhere" cases have a stored setting that already equals
// the new value.
struct LocationCase {
    const char *name;
    bool storedOn;
    bool denied;
    bool switchedTo;
    bool storedAfter;
    int starts, stops;
    bool alert;
};

class LocationSwitch : public testing::TestWithParam<LocationCase> {};

// The switch's own value decides (the stored setting may have changed behind the screen's back).
TEST_P(LocationSwitch, FollowsTheSwitchNotTheStoredSetting)
{
    const LocationCase &c = GetParam();
    auto info = std::make_shared<FakeSettingsInfo>();
    info->locationOn = c.storedOn;
    auto location = std::make_shared<ScriptedLocationReminder>();
    location->denied = c.denied;
    NotificationsViewModel::Dependencies deps;
    // No cache and no fetch: a location change has to work before a list has been loaded.
    deps.preferencesService = std::make_shared<RecordingPreferencesService>();
    deps.manager = info;
    deps.locationManager = location;
    const auto analytics = std::make_shared<RecordingSettingsAnalytics>();
    deps.analytics = analytics;
    NotificationsViewModel model(std::move(deps));
    // -1 is the key by which the location row is toggled, since it has no key from the server.
    model.pushToggled(-1, c.switchedTo);
    // Read from the facts and not from a row, because the setter is how the model stores the
    // choice.
    EXPECT_EQ(info->locationOn, c.storedAfter);
    EXPECT_EQ(location->starts, c.starts);
    EXPECT_EQ(location->stops, c.stops);
    EXPECT_EQ(model.alerts()->isVisible(), c.alert);
    // The alert is recorded by its keys, not its translation.
    EXPECT_EQ(analytics->alerts,
        c.alert ? QStringList{u"LocationServiceDisabledTitle|LocationServiceDisabledMsg"_s} : QStringList{});
}

// With the setting stored on and the switch turned on, reminders are started once; flipping the
// stored value instead would have turned them off. With the permission denied the setting stays
// off, nothing is started or stopped, and the alert tells the user.
INSTANTIATE_TEST_SUITE_P(All, LocationSwitch,
    testing::Values(LocationCase{"on", false, false, true, true, 1, 0, false},
        LocationCase{"on_while_stored_on_elsewhere", true, false, true, true, 1, 0, false},
        LocationCase{"off", true, false, false, false, 0, 1, false},
        LocationCase{"off_while_stored_off_elsewhere", false, false, false, false, 0, 1, false},
        LocationCase{"on_with_location_refused", false, true, true, false, 0, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- log out

class RecordingShell final : public ShellEnvironment {
public:
    std::vector<ShellSegue> segues;
    [[nodiscard]] QList<MenuEntry> menuItems() override { return {}; }
    bool performSegue(ShellSegue segue) override
    {
        // Recorded and reported as done, so the caller has no reason to look for another way out.
        segues.push_back(segue);
        return true;
    }
};

// The settings hand the log-out to the side menu's plain road, once the front that shows them is known.
TEST(SettingsLogOut, GoesByTheSideMenusPlainLogOut)
{
    RecordingShell shell;
    ShellContext context;
    // The context holds a plain pointer, so the shell is declared before the front that uses it.
    context.environment = &shell;
    RevealFrontViewController front(context, 15, QUrl());
    const auto coordinator = SettingsCoordinator::create({});
    coordinator->performLogout();
    // Without a front there is no way to the side menu, so the request ends without effect. It is
    // not kept for later either: the list compared below holds one log-out, not two.
    EXPECT_TRUE(shell.segues.empty()) << "nothing without the front that shows the module";
    // From here the coordinator can reach the shell through the front's context, which is what
    // carries the next log-out.
    coordinator->setRevealFrontViewController(&front);
    coordinator->performLogout();
    EXPECT_EQ(shell.segues, std::vector<ShellSegue>{ShellSegue::logout});
    // The coordinator goes on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace kv
