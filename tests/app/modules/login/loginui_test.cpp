// Drives the real app offscreen: the login screen against the loopback demo store, the error alert of a
// wrong password, and the side menu the server's modules produce, on a phone and on a tablet.
#include "app/modules/myschedule/demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "mobilecore/network/guardedtransfer.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/sidemenumodel.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

class LoginScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, tag() + u"-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom,
            [this](AppOptions &options) {
                options.transferLimits = limits;
                options.webContent = webContent;
            }));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    // The app's folders: a test that must start with nothing remembered names its own.
    [[nodiscard]] virtual QString tag() const { return u"login"_s; }

    QQuickItem *item(const QString &objectName) const { return test::findItem(window, objectName); }

    bool waitForItem(const QString &objectName, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible();
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        test::tap(window, target);
    }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    // The form as it first shows, the demo manager's name and password typed, Log In tapped.
    void signInAsTheManager(AuthenticationViewController **shown = nullptr)
    {
        AuthenticationViewController *controller = graph->login();
        ASSERT_TRUE(controller);
        if (shown)
            *shown = controller;
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->formVisible() && !controller->splashVisible(); }, 5000));
        ASSERT_TRUE(waitForItem(u"usernameTextField"_s));
        type(u"usernameTextField"_s, u"maria.manager"_s);
        type(u"passwordTextField"_s, u"Harbour-Demo-1"_s);
        tap(u"loginButton"_s);
    }

    // The login pictures sit at the top of the screenshots folder, beside the other modules' folders.
    void screenshot(const QString &name) { ASSERT_TRUE(app.saveScreenshot(QString(), name)); }

    testserver::TestServer server;
    std::optional<TransferLimits> limits;
    // Off: the login's web pages show without a browser engine (their logic is their controllers').
    bool webContent = true;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

// The manager of the demo store: the server enables these modules, and the new schedule design.
const QList<int> managerMenu = {
    5, // Dashboard
    42, // My Schedule (new design)
    18, // Time Off & Requests
    2, // My Availability
    4, // Contacts
    9, // Messages
    24, // Roster (the newer roster list)
    44, // Approvals (the newer inbox)
    6, // Store logs
    17, // Task lists
    19, // To-do
    12, // Reports
    8, // Library
    7, // Events
    15, // Settings, always
};

TEST_P(LoginScreen, WrongPasswordAlertsThenLoginOpensTheServersModules)
{
    const QString layout = QString::fromLatin1(GetParam().name);
    AuthenticationViewController *controller = graph->login();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->formVisible() && !controller->splashVisible(); }, 5000));
    ASSERT_TRUE(waitForItem(u"usernameTextField"_s));
    ASSERT_TRUE(item(u"passwordTextField"_s));
    ASSERT_TRUE(item(u"loginButton"_s));
    screenshot(u"login-"_s + layout);

    type(u"usernameTextField"_s, u"maria.manager"_s);
    type(u"passwordTextField"_s, u"not-her-password"_s);
    tap(u"loginButton"_s);

    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
    EXPECT_EQ(alerts.title(), QString());
    EXPECT_EQ(alerts.message(), u"Invalid username or password"_s);
    EXPECT_EQ(alerts.buttonTitles(), QStringList{u"OK"_s});
    {
        // It came through the app's one alert routine, which records every error alert.
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        QByteArray recorded;
        const bool written = QTest::qWaitFor(
            [&] {
                QFile log(path);
                recorded = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
                return recorded.contains("\"error_alert\"");
            },
            5000);
        EXPECT_TRUE(written) << path.toStdString();
        EXPECT_FALSE(recorded.contains("not-her-password")) << "no secret reaches the event log";
    }
    ASSERT_TRUE(waitForItem(u"alertMessage"_s));
    EXPECT_TRUE(item(u"loginScreenAuthErrorModal"_s)) << "the failure alert carries the login screen's identifier";
    screenshot(u"login-error-"_s + layout);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible(); }, 5000));
    EXPECT_EQ(graph->navigator().depth(), 0);
    EXPECT_TRUE(controller->formVisible());

    // Return in the user name moves on to the password; Return there logs in.
    item(u"usernameTextField"_s)->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(item(u"passwordTextField"_s)->hasActiveFocus());
    type(u"passwordTextField"_s, u"Harbour-Demo-1"_s);
    QTest::keyClick(window, Qt::Key_Return);
    // The demo manager works at two stores: her first sign-in asks which one, her home store marked.
    ASSERT_TRUE(test::waitPastDemoStoreChooser(
        window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }, 30000))
        << "alert: " << alerts.title().toStdString() << " / " << alerts.message().toStdString();
    ASSERT_TRUE(waitForItem(u"revealShell"_s));
    EXPECT_FALSE(alerts.isVisible()) << alerts.message().toStdString();

    RevealRearViewController *menu = graph->sideMenu();
    QList<int> listed;
    for (int row = 0; row < menu->model()->rowCount(); ++row)
        listed << menu->model()->data(menu->model()->index(row), SideMenuModel::ModuleIdRole).toInt();
    EXPECT_EQ(listed, managerMenu);
    // The landing module (My Schedule) opens on the next turn after the menu first appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == 42; }, 5000)) << menu->selectedModuleId();

    ASSERT_TRUE(waitForItem(u"MagicMenuButton"_s));
    // The shell slides in over the login screen; touches count once it has arrived.
    QQuickItem *stack = item(u"rootStack"_s);
    ASSERT_TRUE(stack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
    RevealContainer *container = menu->revealViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 20000))
        << "moving " << container->isMoving() << " position " << int(container->position()) << " target "
        << int(container->targetPosition()) << " offset " << container->frontOffset();
    tap(u"MagicMenuButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Open); }, 20000))
        << "moving " << container->isMoving() << " position " << int(container->position()) << " target "
        << int(container->targetPosition()) << " offset " << container->frontOffset();
    EXPECT_EQ(container->frontOffset(), 260);
    for (int module : managerMenu)
        EXPECT_TRUE(item(u"sideMenuRow_%1"_s.arg(module))) << module;
    screenshot(u"sidemenu-"_s + layout);
}

class FirstLoginScreen : public LoginScreen {
protected:
    [[nodiscard]] QString tag() const override { return u"login-first"_s; }
};

// The chooser after a login: on a tablet a small sheet of 44 points a store and two rows more, on a phone
// the whole screen; a search Cancel shows only while searching (the demo's stores are too few to search).
TEST_P(FirstLoginScreen, TheStoreChooserAfterLoginIsSizedByItsStores)
{
    ASSERT_NO_FATAL_FAILURE(signInAsTheManager());
    ASSERT_TRUE(waitForItem(u"storeSelectPage"_s, 30000));
    QQuickItem *table = item(u"selectStoreTable"_s);
    ASSERT_TRUE(table);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->property("count").toInt() > 0; }, 5000));
    const int stores = table->property("count").toInt();
    QObject *sheet = window->findChild<QObject *>(u"sheet"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, 5000));
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_EQ(sheet->property("width").toReal(), 320);
        EXPECT_EQ(sheet->property("height").toReal(), (stores + 2) * 44);
    } else {
        EXPECT_EQ(sheet->property("width").toReal(), window->width());
        EXPECT_EQ(sheet->property("height").toReal(), window->height());
    }
    screenshot(u"login-store-chooser-"_s + QString::fromLatin1(GetParam().name));
    // Only a store (or Cancel) ends the choice: neither Escape nor, on a tablet, a tap beside the sheet does.
    QTest::keyClick(window, Qt::Key_Escape);
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        test::tap(window, window->contentItem(), QPointF(20, window->height() - 20));
    QTest::qWait(300);
    EXPECT_TRUE(sheet->property("opened").toBool()) << "the store chooser went without a store";
    QQuickItem *cancelSearch = item(u"storeSearchCancelButton"_s);
    EXPECT_TRUE(!cancelSearch || !cancelSearch->isVisible());

    // The chooser's screen view reaches the event log; its own viewed event, logged in the same turn, goes
    // through the event catalogue, whose logger keeps page views out of it.
    const QString path
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
    QByteArray recorded;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile log(path);
            recorded = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
            return recorded.contains("\"Store Switch Screen\"");
        },
        10000))
        << recorded.toStdString();
    EXPECT_FALSE(recorded.contains("select_store")) << recorded.toStdString();
}

// A store that asks its people to set up their account on their first login: the setup form opens over the
// login screen, with the session's token, instead of the shell; its Cancel logs out, spinner and server
// sign-out included, and brings the form back.
class StartUpFormLoginScreen : public LoginScreen {
protected:
    StartUpFormLoginScreen() { webContent = false; }
    [[nodiscard]] QString tag() const override { return u"login-startup"_s; }
    [[nodiscard]] int signOuts() const
    {
        int count = 0;
        for (const testserver::Request &request : server.requests())
            count += request.path.startsWith(u"/kv/rest/auth/logout"_s) ? 1 : 0;
        return count;
    }
};

TEST_P(StartUpFormLoginScreen, TheSetupFormOpensInsteadOfTheShellAndItsCancelLogsOut)
{
    AuthenticationViewController *controller = graph->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->formVisible() && !controller->splashVisible(); }, 5000));
    ASSERT_TRUE(waitForItem(u"usernameTextField"_s));
    type(u"usernameTextField"_s, u"fay.firstday"_s);
    type(u"passwordTextField"_s, u"Slip-2027"_s);
    tap(u"loginButton"_s);
    ASSERT_TRUE(waitForItem(u"firstLoginPage"_s, 30000)) << graph->alertPresenter().message().toStdString();
    EXPECT_EQ(graph->navigator().depth(), 0) << "no shell behind the setup form";
    EXPECT_FALSE(controller->formVisible());
    QQuickItem *unavailable = item(u"firstLoginUnavailable"_s);
    EXPECT_TRUE(unavailable && !unavailable->isVisible()) << "the form has the session's token";
    screenshot(u"login-startup-form-"_s + QString::fromLatin1(GetParam().name));

    ASSERT_TRUE(waitForItem(u"firstLoginCancelButton"_s));
    tap(u"firstLoginCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->formVisible() && !controller->busy() && !item(u"firstLoginPage"_s); }, 15000));
    EXPECT_EQ(graph->navigator().depth(), 0);
    EXPECT_EQ(signOuts(), 1) << "the cancelled setup signs out at the server";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StartUpFormLoginScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

// A server failing the login itself: the session gives the failure its login title and message.
TEST_P(LoginScreen, AServerErrorAtLoginShowsTheLoginTitleAndMessage)
{
    server.addRoute(testserver::Method::Post, u"/kv/rest/auth/v1"_s,
        [](const testserver::Request &) { return testserver::Response(500, QByteArray(), "application/json"); });
    ASSERT_NO_FATAL_FAILURE(signInAsTheManager());
    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
    EXPECT_EQ(alerts.title(), u"Authentication Failure"_s);
    EXPECT_EQ(alerts.message(), u"Try to Log in again."_s);
    EXPECT_EQ(graph->navigator().depth(), 0);
}

// A server that takes the login and never answers: the call ends at the time-out and the login screen
// says so, with the form back for another try.
class SilentServerLoginScreen : public LoginScreen {
protected:
    SilentServerLoginScreen() { limits = TransferLimits{std::chrono::milliseconds(800), qint64(1) << 20}; }
};

TEST_P(SilentServerLoginScreen, ALoginThatIsNeverAnsweredEndsInTheTimeOutAlert)
{
    auto held = std::make_shared<std::vector<testserver::Responder>>();
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/auth/v1"_s,
        [held](const testserver::Request &, testserver::Responder responder) { held->push_back(responder); });
    AuthenticationViewController *controller = nullptr;
    ASSERT_NO_FATAL_FAILURE(signInAsTheManager(&controller));

    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 15000));
    EXPECT_FALSE(held->empty()) << "the login reached the server";
    EXPECT_EQ(alerts.title(), u"Loading Error"_s);
    EXPECT_EQ(alerts.message(), u"The server did not answer in time. Check your connection and try again."_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->formVisible() && !controller->busy(); }, 5000));
    EXPECT_EQ(graph->navigator().depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phone, SilentServerLoginScreen,
    testing::Values(test::ScreenLayout{"phoneSilent", UserInterfaceIdiom::phone}), test::screenLayoutName);

INSTANTIATE_TEST_SUITE_P(
    Layouts, LoginScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);
INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstLoginScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
