// The real app offscreen against the demo store, on a phone and a tablet: the demo employee opens Settings
// from the side menu and goes through the root menu, Preferences, the home screen choice, calendar sync
// (which writes the shifts' calendar file), the notification preferences, support and terms; then logs
// out through the confirmation to the login screen, and the next sign-in opens the chosen home screen.
#include "app/main/demoappscreentest.h"
#include "app/modules/myschedule/demosignin.h"
#include "testserver/handlers.h"

#include "settings/settingschoicerow.h"

#include "shell/devicelinks/devicelinks.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "testserver/handlers.h"
#include "testserver/routes/preferencebook.h"

#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainkeys.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_WebPagePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_SettingsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The browser engine wants shared GL contexts set before the application object exists, which the shared
// test main makes (the app's own main sets the same).
const bool browserEngineReady = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int settingsModule = 15;
constexpr int contactsModule = 4;

class SettingsScreens : public test::DemoAppScreenTest {
protected:
    /** The shown item of that name: a screen under another on its stack may hold a hidden one. */
    [[nodiscard]] QQuickItem *shown(const QString &objectName) const
    {
        QQuickItem *found = nullptr;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                if (found || !child->isVisible())
                    continue;
                if (child->objectName() == objectName) {
                    found = child;
                    return;
                }
                visit(child);
            }
        };
        visit(window->contentItem());
        return found;
    }

    /** A stack of the module (the root menu's, or the tablet's detail column) still slides a screen. */
    [[nodiscard]] bool stackMoving() const
    {
        bool moving = false;
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                const QString name = child->objectName();
                if ((name == u"settingsPrimaryStack"_s || name == u"navigationStack"_s)
                    && child->property("busy").toBool())
                    moving = true;
                visit(child);
            }
        };
        visit(window->contentItem());
        return moving;
    }

    [[nodiscard]] bool appears(const QString &objectName) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = shown(objectName);
                return found && found->height() > 0 && found->opacity() > 0.99;
            },
            20000);
    }

    void tapShown(const QString &objectName)
    {
        ASSERT_TRUE(appears(objectName)) << objectName.toStdString();
        // Whatever slides in, in either column, settles before the tap, and the user waits out the app's
        // activity indicator, which takes every touch while it shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !activityIndicatorShown(window->contentItem()); }, 20000));
        QTest::qWait(350);
        QQuickItem *target = shown(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        test::tap(window, target);
    }

    void back()
    {
        ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsBackButton"_s));
        QTest::qWait(400);
    }

    void snap(const QString &name)
    {
        QTest::qWait(500);
        picture(u"settings"_s, name);
    }

    void openSettings()
    {
        RevealRearViewController *menu = graph->sideMenu();
        ASSERT_TRUE(menu);
        RevealContainer *container = menu->revealViewController();
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(settingsModule))) << "Settings is in the side menu";
        tap(u"sideMenuRow_%1"_s.arg(settingsModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == settingsModule; }, 10000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(appears(u"settingsView"_s));
    }

    /** The row of a choice list whose title reads `title`. */
    [[nodiscard]] QString choiceRow(const QString &prefix, const QString &title) const
    {
        for (int i = 0; i < 30; ++i) {
            QQuickItem *row = shown(prefix + QString::number(i));
            if (row && row->property("row").value<SettingsChoiceRow>().title == title)
                return prefix + QString::number(i);
        }
        return {};
    }

    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }
};

TEST_P(SettingsScreens, EveryEntryOpensAndLogOutReturnsToTheLoginScreen)
{
    UserDefaults::standard().remove(u"landingPage"_s);
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_TRUE(appears(u"settingsRowLogOut"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *title = item(u"titleViewModuleHeaderLabel"_s);
            return title && title->property("text").toString() == u"Settings"_s;
        },
        5000))
        << "the front's bar names the module";
    snap(u"root-menu"_s);

    // Preferences with their values and the stand-by switch the store offers.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferencesView"_s));
    ASSERT_TRUE(appears(u"voluntaryStandBySwitch"_s));
    snap(u"preferences"_s);
    {
        // A menu row's white starts 16 points in: the list's grey shows at its leading edge.
        QQuickItem *row = shown(u"preferenceRow2"_s);
        ASSERT_TRUE(row);
        const QPointF origin = row->mapToScene(QPointF(0, 0));
        const QImage image = window->grabWindow();
        const qreal scale = image.width() / qreal(window->width());
        const auto at = [&](qreal x, qreal y) { return image.pixelColor(QPointF(x, y).toPoint() * scale); };
        const qreal top = origin.y() + 3;
        EXPECT_NE(at(origin.x() + 8, top), QColor(Qt::white)) << "leading edge";
        EXPECT_EQ(at(origin.x() + 24, top), QColor(Qt::white));
        EXPECT_EQ(at(origin.x() + row->width() / 2, top), QColor(Qt::white));
    }

    // Home screen: Contacts from now on.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow2"_s));
    ASSERT_TRUE(appears(u"homeScreenView"_s));
    ASSERT_TRUE(appears(u"homeScreenRow0"_s));
    const QString contacts = choiceRow(u"homeScreenRow"_s, u"Contacts"_s);
    ASSERT_FALSE(contacts.isEmpty());
    EXPECT_TRUE(test::findItem(window, u"homeScreenScrollIndicator"_s)) << "the list shows where it is scrolled";
    {
        QQuickItem *divider = shown(u"homeScreenRowDivider0"_s);
        ASSERT_TRUE(divider);
        EXPECT_DOUBLE_EQ(divider->x(), 0) << "a choice's divider runs under the row's whole width";
    }
    ASSERT_NO_FATAL_FAILURE(tapShown(contacts));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserDefaults::getLandingPage() == u"Contacts"_s; }, 5000));
    snap(u"home-screen"_s);
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *row = shown(u"preferenceRow2"_s);
            return row && row->property("value").toString() == u"Contacts"_s;
        },
        5000))
        << "the Preferences list shows the new home screen";

    // Calendar sync on: leaving the screen writes the shifts into the calendar file.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow0"_s));
    ASSERT_TRUE(appears(u"calendarSyncView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"calendarSyncSwitch"_s));
    ASSERT_TRUE(appears(u"calendarReminderSection"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"reminderRow3"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserDefaults::notifyBeforeSeconds() == 1800; }, 5000));
    snap(u"calendar-sync"_s);
    ASSERT_NO_FATAL_FAILURE(back());
    const QString calendar = graph->deviceLinks().calendarPath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(calendar);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("BEGIN:VEVENT");
        },
        30000))
        << calendar.toStdString();

    // Notifications: a push switch sent to the server.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow1"_s));
    ASSERT_TRUE(appears(u"notificationsView"_s));
    ASSERT_TRUE(appears(u"pushSwitch12"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"pushSwitch12"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/preferences/push"_s) == 1; }, 10000));
    snap(u"notifications"_s);
    ASSERT_NO_FATAL_FAILURE(back());
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(back());
    }

    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowSupport"_s));
    ASSERT_TRUE(appears(u"supportVersion"_s));
    snap(u"support"_s);
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(back());
    }
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowTermsAndPolicies"_s));
    ASSERT_TRUE(appears(u"supportView"_s));
    snap(u"terms"_s);
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(back());
    }

    // Log out: asked first, then back at the login screen with the session gone.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowLogOut"_s));
    ASSERT_TRUE(appears(u"logoutConfirmation"_s));
    snap(u"logout-confirmation"_s);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"alertButton_1"_s));
    AuthenticationViewController *login = graph->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->busy(); }, 30000));
    ASSERT_TRUE(shows(u"usernameTextField"_s));
    EXPECT_FALSE(graph->keychain()->getString(KeychainKeys::authToken).has_value()) << "the session is cleared";
    EXPECT_EQ(requestsTo(u"/kv/rest/auth/logout/"_s), 1);
    snap(u"logged-out"_s);

    // The next sign-in (the user name is remembered) opens the chosen home screen.
    type(u"passwordTextField"_s, u"Harbour-Demo-2"_s);
    tap(u"loginButton"_s);
    EXPECT_TRUE(test::waitPastDemoStoreChooser(window, [&] {
        const RevealRearViewController *menu = graph->sideMenu();
        return menu && menu->selectedModuleId() == contactsModule;
    }));
    UserDefaults::standard().remove(u"landingPage"_s);
    // The landing module's loads end before the app does.
    RevealFrontViewController *front = moduleController() ? moduleController()->revealFrontViewController() : nullptr;
    EXPECT_TRUE(!front || QTest::qWaitFor([&] { return !front->isRefreshing(); }, 20000));
    QTest::qWait(3000);
}

// Profile fetches the profile, and Preferences reads the stand-by value, under the app's activity indicator,
// which takes the window's touches meanwhile: a tap on another entry opens nothing. A stand-by value the server
// cannot give leaves its switch out and says so; the other preferences show.
TEST_P(SettingsScreens, TheProfileAndTheStandByValueLoadUnderTheAppsIndicator)
{
    UserDefaults::standard().remove(u"landingPage"_s);
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-indicator"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const auto indicatorShown = [this] { return activityIndicatorShown(window->contentItem()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 20000));

    const QString profilePath = u"/kv/rest/new/userprofile/profile"_s;
    testserver::HeldAnswers profile;
    server.addAsyncRoute(
        testserver::Method::Get, profilePath, profile.handler(), testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowProfile"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile.count() > 0; }, 20000)) << "Profile fetched nothing";
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the fetch runs under the app's indicator";
    snap(u"profile-fetching"_s);
    QQuickItem *preferences = shown(u"settingsRowPreferences"_s);
    ASSERT_TRUE(preferences);
    tapWhenDrawn(preferences);
    QTest::qWait(600);
    EXPECT_FALSE(shown(u"preferencesView"_s)) << "a tap under the indicator opened another entry";
    profile.answerAll(testserver::Response::fixture(u"userprofile/profile.json"_s));
    server.addRoute(
        testserver::Method::Get, profilePath,
        [](const testserver::Request &) { return testserver::Response::fixture(u"userprofile/profile.json"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(appears(u"profileView"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000)) << "the indicator goes with the answer";
    EXPECT_FALSE(shown(u"preferencesView"_s)) << "only the profile opened";
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(back());
    }

    testserver::HeldAnswers standby;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/voluntary-standby-list"_s, standby.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferencesView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return standby.count() > 0; }, 20000)) << "the stand-by value was not asked";
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the stand-by value is read under the app's indicator";
    EXPECT_TRUE(shown(u"preferenceRow1"_s)) << "the rows that need no answer show meanwhile";
    standby.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The stand-by list is down."_s));
    ASSERT_TRUE(appears(u"alertMessage"_s)) << "the failure is told";
    EXPECT_EQ(shown(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000));
    snap(u"standby-refused"_s);
    EXPECT_FALSE(shown(u"voluntaryStandBySwitch"_s)) << "a value the server could not give offers no switch";
    EXPECT_TRUE(shown(u"preferenceRow1"_s)) << "the other preferences stay";
    ASSERT_NO_FATAL_FAILURE(tapShown(u"alertButton_0"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"alertMessage"_s) == nullptr; }, 5000));
}

// Turning calendar sync on brings the reminder section in with an animation, and turning it off again takes it
// away the same way; neither happens in a single frame.
TEST_P(SettingsScreens, TheReminderSectionComesAndGoesWithTheSwitch)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-reminder-section"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferencesView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow0"_s));
    ASSERT_TRUE(appears(u"calendarSyncView"_s));
    const QPointer<QQuickItem> section = item(u"calendarReminderSection"_s);
    ASSERT_TRUE(section);
    EXPECT_FALSE(section->isVisible()) << "hidden while the switch is off";

    std::vector<qreal> seen;
    const QMetaObject::Connection frames = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (section)
            seen.push_back(section->opacity());
    });
    const auto midway = [&] { return std::ranges::any_of(seen, [](qreal o) { return o > 0.05 && o < 0.95; }); };
    ASSERT_NO_FATAL_FAILURE(tapShown(u"calendarSyncSwitch"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return section && section->isVisible() && section->opacity() == 1.0; }, 5000));
    EXPECT_TRUE(midway()) << "the section came in within one frame";
    seen.clear();
    ASSERT_NO_FATAL_FAILURE(tapShown(u"calendarSyncSwitch"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return section && !section->isVisible(); }, 5000));
    EXPECT_TRUE(midway()) << "the section went within one frame";
    QObject::disconnect(frames);
}

// On a phone the user picks the shift rows' layout from Preferences; the list then names the chosen layout.
TEST_P(SettingsScreens, TheShiftViewChoiceShowsInPreferences)
{
    if (isPad())
        GTEST_SKIP() << "the Shift View row exists only on a phone";
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-shift-view"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferenceRow3"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow3"_s));
    ASSERT_TRUE(appears(u"settingsShiftView"_s));
    const QString chosen = choiceRow(u"shiftViewRow"_s, u"Schedule & Location"_s);
    ASSERT_EQ(chosen, u"shiftViewRow2"_s) << "the layouts in their order";
    EXPECT_TRUE(shown(u"shiftViewRow0"_s)->property("row").value<SettingsChoiceRow>().selected)
        << "nothing stored: the first is marked";
    ASSERT_NO_FATAL_FAILURE(tapShown(chosen));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shown(chosen) && shown(chosen)->property("row").value<SettingsChoiceRow>().selected; }, 5000));
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_TRUE(appears(u"preferencesView"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawsText(shown(u"preferenceRow3"_s), u"Schedule & Location"_s); }, 5000))
        << "the list names the chosen layout";
}

// On a tablet the user may leave Calendar Sync by another entry of the root menu, which replaces the column:
// switched on, the schedule is written into the calendar file all the same.
TEST_P(SettingsScreens, LeavingCalendarSyncByAnotherEntryStartsTheSync)
{
    if (!isPad())
        GTEST_SKIP() << "a phone leaves the screen by its back button, which the walk above takes";
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-calendar-leave"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferencesView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow0"_s));
    ASSERT_TRUE(appears(u"calendarSyncView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"calendarSyncSwitch"_s));
    ASSERT_TRUE(appears(u"calendarReminderSection"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowSupport"_s));
    ASSERT_TRUE(appears(u"supportView"_s));
    const QString calendar = graph->deviceLinks().calendarPath();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(calendar);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("BEGIN:VEVENT");
        },
        30000))
        << "no sync started on leaving";
}

// The profile editor comes up modal, in the app window's sheet over the whole module (the menu too, on a
// tablet), and its Cancel takes the sheet away, back to the profile.
TEST_P(SettingsScreens, TheProfileEditorIsModalOverTheModule)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-profile-modal"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowProfile"_s));
    }
    ASSERT_TRUE(appears(u"profileView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"profileEditButton"_s));
    ASSERT_TRUE(appears(u"editProfileView"_s));
    EXPECT_TRUE(graph->navigator().sheetPresented()) << "the editor is not presented";
    EXPECT_TRUE(test::findItem(item(u"sheetContent"_s), u"editProfileView"_s)) << "the editor is not in the sheet";
    snap(u"profile-editor-modal"_s);

    ASSERT_NO_FATAL_FAILURE(tapShown(u"editProfileCancel"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(u"editProfileView"_s); }, 5000));
    EXPECT_TRUE(appears(u"profileView"_s)) << "the profile stays under it";

    // The login-details editor too, with the security-question chooser pushed inside its sheet.
    if (!isPad()) {
        ASSERT_NO_FATAL_FAILURE(back());
    }
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowLoginAndSecurity"_s));
    ASSERT_TRUE(appears(u"loginDetailsView"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"loginDetailsEditButton"_s));
    ASSERT_TRUE(appears(u"editLoginDetailsView"_s));
    EXPECT_TRUE(graph->navigator().sheetPresented());
    snap(u"login-editor-modal"_s);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"securityQuestionRow_1"_s));
    ASSERT_TRUE(appears(u"selectSecurityQuestionView"_s));
    EXPECT_TRUE(test::findItem(item(u"sheetContent"_s), u"selectSecurityQuestionView"_s)) << "not inside the sheet";
    ASSERT_NO_FATAL_FAILURE(tapShown(u"securityQuestionChoice_0"_s));
    ASSERT_TRUE(appears(u"editLoginDetailsView"_s)) << "the choice goes back to the editor";
    EXPECT_TRUE(graph->navigator().sheetPresented()) << "still in its sheet";
    ASSERT_NO_FATAL_FAILURE(tapShown(u"editLoginCancel"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !graph->navigator().sheetPresented(); }, 5000));
    EXPECT_TRUE(appears(u"loginDetailsView"_s));
}

// A user who signed in through the company's identity provider logs out of the settings by the plain road too:
// the server hears the session end, and the login screen comes back. (The flag stands for that sign-in, which
// needs the identity provider's pages.)
TEST_P(SettingsScreens, ASingleSignOnUserLogsOutByThePlainRoad)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-sso-logout"_s, false));
    ASSERT_TRUE(signIn());
    UserDefaults::setIsSSOUser(true);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowLogOut"_s));
    ASSERT_TRUE(appears(u"logoutConfirmation"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"alertButton_1"_s));
    AuthenticationViewController *login = graph->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->busy(); }, 30000));
    EXPECT_EQ(requestsTo(u"/kv/rest/auth/logout/"_s), 1) << "the plain log-out tells the server";
    EXPECT_FALSE(graph->keychain()->getString(KeychainKeys::authToken).has_value());
    UserDefaults::standard().remove(u"IsSSOUser"_s);
}

// The notification preferences load, and each change is sent, under the app's activity indicator, which goes
// with the server's answer; the switches keep their look meanwhile.
TEST_P(SettingsScreens, NotificationPreferencesLoadAndSaveUnderTheAppsActivityIndicator)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-notifications-busy"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"voluntaryStandBySwitch"_s));
    const auto indicatorShown = [this] { return activityIndicatorShown(window->contentItem()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000));

    // The server holds its answers until the indicator has been seen.
    testserver::HeldAnswers load;
    testserver::HeldAnswers save;
    server.addAsyncRoute(
        testserver::Method::Get, u"/kv/rest/preferences"_s, load.handler(), testserver::TestServer::Access::Protected);
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/preferences/push"_s, save.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"preferenceRow1"_s));
    ASSERT_TRUE(appears(u"notificationsView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return load.count() > 0; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the load runs under the app's activity indicator";
    load.answerAll(testserver::Response::json(testserver::PreferenceBook::ensure(server).records(u"eric.employee"_s)));
    ASSERT_TRUE(appears(u"pushSwitch12"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000)) << "and goes with the lists";
    EXPECT_TRUE(item(u"notificationsScrollIndicator"_s)) << "the list shows where it is scrolled";

    ASSERT_NO_FATAL_FAILURE(tapShown(u"pushSwitch12"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return save.count() > 0; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(indicatorShown, 5000)) << "the change runs under it";
    for (const QString &name : {u"pushSwitch12"_s, u"pushSwitch2"_s}) {
        QQuickItem *toggle = shown(name);
        ASSERT_TRUE(toggle) << name.toStdString();
        EXPECT_TRUE(toggle->isEnabled()) << name.toStdString() << ": the switches are not greyed";
    }
    snap(u"notifications-saving"_s);
    save.answerAll(testserver::Response::empty(200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicatorShown(); }, 10000)) << "and goes with the answer";
    QQuickItem *changed = shown(u"pushSwitch12"_s);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->property("checked").toBool());
}

// With the browser on, the support and terms screens show the server's pages under their bars.
// The settings carry the kit's store-aware title in the toolbar's centre, in place of the front's: "Settings"
// over the store, with the arrow for a user of several stores. Through its "Select Store" sheet the user
// switches to another store, and the title then names that store; the entries keep their own bars.
TEST_P(SettingsScreens, TheTitleNamesTheStoreAndSwitchesIt)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-title"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_TRUE(appears(u"navigationTitleView"_s)) << "the screen's own title is not placed";
    EXPECT_EQ(shown(u"navigationTitleText"_s)->property("text").toString(), u"Settings"_s);
    EXPECT_EQ(shown(u"navigationTitleStoreName"_s)->property("text").toString(), u"Kelvaro Demo Market"_s);
    EXPECT_TRUE(shown(u"navigationTitleArrow"_s)) << "the demo employee works at several stores";
    EXPECT_FALSE(shown(u"titleViewStoreNameLabel"_s)) << "the front's title stays beside the screen's";

    // An entry's screen keeps its own bar (its title and the way back) under the store-aware title.
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowPreferences"_s));
    ASSERT_TRUE(appears(u"preferencesView"_s));
    EXPECT_TRUE(appears(u"settingsTitleBar"_s));
    EXPECT_TRUE(shown(u"navigationTitleView"_s));
    if (!isPad())
        ASSERT_NO_FATAL_FAILURE(back());

    ASSERT_NO_FATAL_FAILURE(tapShown(u"navigationTitleView"_s));
    ASSERT_TRUE(shows(u"selectStoreView"_s)) << "the title opens the store sheet";
    QQuickItem *harbour = storeRowNamed(u"Harbour Point"_s);
    ASSERT_TRUE(harbour) << "the sheet lists the user's other stores";
    QTest::qWait(450);
    tapWhenDrawn(harbour);
    ASSERT_NO_FATAL_FAILURE(tapShown(u"selectStoreDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 20000)) << "Done closes the sheet";

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *name = shown(u"navigationTitleStoreName"_s);
            return name && name->property("text").toString() == u"Harbour Point"_s;
        },
        30000))
        << "the title still names the store left behind";
}

TEST_P(SettingsScreens, SupportAndTermsShowTheServersPages)
{
    UserDefaults::standard().remove(u"landingPage"_s);
    ASSERT_NO_FATAL_FAILURE(
        startApp(u"settings-pages"_s, false, [](AppOptions &options) { options.webContent = true; }));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    for (const QString &row : {u"settingsRowSupport"_s, u"settingsRowTermsAndPolicies"_s}) {
        ASSERT_NO_FATAL_FAILURE(tapShown(row));
        ASSERT_TRUE(appears(u"supportWebPage"_s)) << row.toStdString();
        const QUrl url = item(u"supportWebPage"_s)->property("url").toUrl();
        EXPECT_EQ(url.host(), u"127.0.0.1"_s) << url.toString().toStdString();
        snap(row == u"settingsRowSupport"_s ? u"support-page"_s : u"terms-page"_s);
        if (!isPad()) {
            ASSERT_NO_FATAL_FAILURE(back());
        }
    }
}

// The server answers both pages with 404: each screen shows its own failure text in the alert over no page;
// OK closes it, and nothing loads again.
TEST_P(SettingsScreens, APageTheServerRefusesShowsItsOwnErrorOverNoPage)
{
    UserDefaults::standard().remove(u"landingPage"_s);
    ASSERT_NO_FATAL_FAILURE(
        startApp(u"settings-missing-pages"_s, false, [](AppOptions &options) { options.webContent = true; }));
    const QString supportPath = u"/kv/jsp/preload/iPlanex/about.html"_s;
    const QString termsPath = u"/kv/jsp/preload/disc_001/userAgreement.html"_s;
    for (const QString &path : {supportPath, termsPath}) {
        server.addRoute(testserver::Method::Get, path, [](const testserver::Request &) {
            return testserver::Response::html("<html><body style=\"background: #c00\"><h1>404 Not Found</h1>"
                                              "</body></html>",
                404);
        });
    }
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());

    const struct {
        QString row;
        QString path;
        QString message;
        QString picture;
    } pages[] = {
        {u"settingsRowSupport"_s, supportPath, u"Error connecting to support"_s, u"support-refused"_s},
        {u"settingsRowTermsAndPolicies"_s, termsPath, u"Error connecting to terms of service"_s, u"terms-refused"_s},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.row.toStdString());
        ASSERT_NO_FATAL_FAILURE(tapShown(page.row));
        ASSERT_TRUE(appears(u"alertMessage"_s));
        EXPECT_EQ(shown(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
        EXPECT_EQ(shown(u"alertMessage"_s)->property("text").toString(), page.message);
        EXPECT_EQ(shown(u"supportWebPage"_s), nullptr) << "the server's error page is not drawn under the alert";
        EXPECT_FALSE(graph->alertPresenter().isVisible()) << "one alert, the page's own";
        snap(page.picture);

        ASSERT_NO_FATAL_FAILURE(tapShown(u"alertButton_0"_s));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"alertMessage"_s) == nullptr; }, 5000));
        QTest::qWait(1500);
        EXPECT_EQ(shown(u"alertMessage"_s), nullptr) << "no alert comes back";
        EXPECT_EQ(shown(u"supportWebPage"_s), nullptr) << "nor the page after the alert";
        EXPECT_EQ(requestsTo(page.path), 1) << "nothing reloads after OK";
        EXPECT_TRUE(shown(u"supportView"_s)) << "the screen stays";
        if (!isPad()) {
            ASSERT_NO_FATAL_FAILURE(back());
        }
    }
}

// Logged out, the user mistypes the password: the login screen's own alert is the only one, and the app
// stays at the form (the menu of the session that ended must neither alert nor log out again).
TEST_P(SettingsScreens, AWrongPasswordAfterLogOutShowsOnlyTheLoginsAlert)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"settings-relogin"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(tapShown(u"settingsRowLogOut"_s));
    ASSERT_TRUE(appears(u"logoutConfirmation"_s));
    ASSERT_NO_FATAL_FAILURE(tapShown(u"alertButton_1"_s));
    AuthenticationViewController *login = graph->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->busy(); }, 30000));
    ASSERT_TRUE(shows(u"passwordTextField"_s));
    const int logoutsBefore = requestsTo(u"/kv/rest/auth/logout/"_s);

    AlertPresenter &alerts = graph->alertPresenter();
    QStringList shown;
    QObject::connect(&alerts, &AlertPresenter::currentChanged, window, [&] {
        if (alerts.isVisible())
            shown << alerts.title() + u" / "_s + alerts.message();
    });
    type(u"passwordTextField"_s, u"not-his-password"_s);
    tap(u"loginButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 20000));
    // Each alert is closed as the user does, until none comes up behind the last.
    for (int closed = 0; closed < 4 && QTest::qWaitFor([&] { return alerts.isVisible(); }, 1500); ++closed) {
        ASSERT_TRUE(appears(u"alertButton_0"_s));
        tap(u"alertButton_0"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible() || shown.size() > closed + 1; }, 5000));
    }
    EXPECT_EQ(shown.join(u" | "_s).toStdString(), " / Invalid username or password");
    EXPECT_EQ(requestsTo(u"/kv/rest/auth/logout/"_s), logoutsBefore) << "no second logout";
    EXPECT_TRUE(login->formVisible());
    EXPECT_EQ(graph->navigator().depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SettingsScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
