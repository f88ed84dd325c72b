// Drives the real app offscreen against the demo store: the demo employee logs in, opens My Schedule
// from the side menu and gets the container screen with its banners and bell; the bell opens the
// store's messages, and closing them clears the unread banner. Phone and tablet, with pictures.
#include "demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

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

constexpr int myScheduleModule = 42;
constexpr int contactsModule = 4;

/** The app's analytics log as written out so far; the cases of one run share it. */
QByteArray analyticsLog()
{
    QFile log(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

class MyScheduleScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"schedule-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    QQuickItem *item(const QString &objectName) const { return test::findItem(window, objectName); }

    bool shows(const QString &objectName, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->height() > 0;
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
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void picture(const QString &name) { ASSERT_TRUE(app.saveScreenshot(u"myschedule"_s, name)); }

    void setMenuOpen(RevealContainer *container, bool open)
    {
        // The button is ignored while the front moves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isMoving(); }, 30000));
        const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
        if (container->isAt(target))
            return;
        ASSERT_TRUE(shows(u"MagicMenuButton"_s));
        tap(u"MagicMenuButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(target); }, 30000))
            << "moving " << container->isMoving() << " position " << int(container->position()) << " target "
            << int(container->targetPosition()) << " offset " << container->frontOffset();
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

TEST_P(MyScheduleScreen, OpensFromTheSideMenuWithItsBannersAndTheStoresMessages)
{
    const QString layout = QString::fromLatin1(GetParam().name);
    AuthenticationViewController *login = graph->login();
    ASSERT_TRUE(login);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000));
    ASSERT_TRUE(shows(u"usernameTextField"_s));
    type(u"usernameTextField"_s, u"eric.employee"_s);
    type(u"passwordTextField"_s, u"Harbour-Demo-2"_s);
    tap(u"loginButton"_s);
    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(
        test::waitPastDemoStoreChooser(window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }))
        << alerts.title().toStdString() << " / " << alerts.message().toStdString();
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == myScheduleModule; }, 30000));
    QQuickItem *stack = item(u"rootStack"_s);
    ASSERT_TRUE(stack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
    RevealContainer *container = menu->revealViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 30000));

    // Away to another module and back, through the menu.
    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(contactsModule));
    ASSERT_TRUE(shows(u"contactsModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == contactsModule; }, 30000));
    // The contacts screen has taken the stack and the front has come to rest before the menu opens again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool() && !container->isMoving(); }, 30000));
    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(myScheduleModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == myScheduleModule; }, 30000));
    setMenuOpen(container, false);

    ASSERT_TRUE(shows(u"myScheduleContainer"_s));
    ASSERT_TRUE(shows(u"myScheduleContent"_s));
    // The demo store offers its pay card and has one message the employee has not seen.
    EXPECT_TRUE(shows(u"zantoBanner"_s));
    ASSERT_TRUE(shows(u"broadcastMessagesBanner"_s));
    // The unread banner slides in: its slot grows to the banner's 64 points rather than taking them at once.
    QQuickItem *slot = item(u"broadcastMessagesBannerSlot"_s);
    ASSERT_TRUE(slot) << "the unread banner has no slot of its own";
    bool sliding = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sliding = sliding || (slot->height() > 0 && slot->height() < 64);
            return slot->height() == 64;
        },
        8000))
        << slot->height();
    EXPECT_TRUE(sliding) << "the banner came without its animation";
    EXPECT_TRUE(shows(u"broadcastMessagesBell"_s));
    EXPECT_FALSE(item(u"noConnectionView"_s)) << "online, the offline notice is not made";
    EXPECT_EQ(graph->sideMenu()->revealViewController()->front()->moduleHeader(), u"My Schedule"_s);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        EXPECT_TRUE(shows(u"myScheduleSplit"_s));
        EXPECT_TRUE(shows(u"dayDetailsPage"_s));
    }
    EXPECT_TRUE(shows(u"myScheduleWeekList"_s));
    picture(u"container-"_s + layout);

    const qsizetype logged = analyticsLog().size();
    tap(u"broadcastMessagesBell"_s);
    ASSERT_TRUE(shows(u"broadcastMessageList"_s));
    EXPECT_EQ(item(u"broadcastMessageListBar"_s)->property("title").toString(), u"Broadcast Messages"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return analyticsLog().mid(logged).contains(R"("item_category":"Schedule Broadcast Screen")"); }, 10000))
        << "each showing of the list is a screen view";
    picture(u"messages-"_s + layout);
    tap(u"broadcastMessageListClose"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"broadcastMessageList"_s); }, 30000));
    // Seeing the list recorded the newest message as seen, so its banner has gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Made only while it applies, the banner goes with its messages.
            return !item(u"broadcastMessagesBanner"_s);
        },
        8000));
    EXPECT_TRUE(item(u"broadcastMessagesBell"_s)->isVisible()) << "the messages are still there";
    EXPECT_FALSE(alerts.isVisible()) << alerts.message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MyScheduleScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
