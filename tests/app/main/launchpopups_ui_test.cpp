// The launch pop-ups through the whole app: the demo employee signs in, the landing module shows the
// terms, the manager's message and the corrected punch from the loopback server over itself, and once
// they are got through the module is usable and does not show them again.
#include "login/authenticationviewcontroller.h"
#include "main/appgraph.h"
#include "shell/navigation/stackviewnavigator.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/modules/kvmoduleviewcontroller.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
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

using Step = PopUpViewController::Step;

constexpr int landingModule = 42;
constexpr int contactsModule = 4;

class LaunchPopUpsInTheApp : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(
            server, u"popups-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom, [](AppOptions &options) {
                options.launchPopUps = true;
                options.webContent = false;
            }));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    [[nodiscard]] QQuickItem *item(const QString &objectName) const { return test::findItem(window, objectName); }

    [[nodiscard]] bool shows(const QString &objectName, int timeoutMs = 20000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->opacity() > 0.99 && found->height() > 0;
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        // A button that has just come up is laid out in the next frame: tap where it is drawn.
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->update();
        frame.wait(2000);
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

    void picture(const QString &name)
    {
        ASSERT_TRUE(app.saveScreenshot(u"uicore"_s, name + u'-' + QString::fromLatin1(GetParam().name)));
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // The demo employee works at two stores: his first sign-in asks which one, his home store marked.
    [[nodiscard]] bool signIn()
    {
        AuthenticationViewController *login = graph->login();
        if (!login || !QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 10000))
            return false;
        if (!shows(u"usernameTextField"_s))
            return false;
        type(u"usernameTextField"_s, u"eric.employee"_s);
        type(u"passwordTextField"_s, u"Harbour-Demo-2"_s);
        tap(u"loginButton"_s);
        QElapsedTimer sinceTap;
        return QTest::qWaitFor(
            [&] {
                if (graph->navigator().depth() == 1 && graph->sideMenu())
                    return true;
                QQuickItem *done = item(u"storeSelectDoneButton"_s);
                if (done && done->isVisible() && done->isEnabled() && done->opacity() > 0.99
                    && (!sinceTap.isValid() || sinceTap.hasExpired(3000))) {
                    test::tap(window, done);
                    sinceTap.start();
                }
                return false;
            },
            60000);
    }

    // The module controller of the screen in the front.
    [[nodiscard]] KVModuleViewController *moduleController() const
    {
        QQuickItem *content = item(u"moduleContent"_s);
        auto *screen = content ? content->property("item").value<QQuickItem *>() : nullptr;
        return screen ? screen->property("moduleController").value<KVModuleViewController *>() : nullptr;
    }

    void setMenuOpen(RevealContainer *container, bool open)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isMoving(); }, 5000));
        const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
        if (container->isAt(target))
            return;
        tap(u"MagicMenuButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(target); }, 5000));
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

TEST_P(LaunchPopUpsInTheApp, ShowOverTheLandingModuleOnceAndLeaveItUsable)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == landingModule; }, 10000));

    // Terms first, whatever order the checks answered in; the page area says it is loading.
    ASSERT_TRUE(shows(u"termsPage"_s)) << "the sequence comes up over the landing module";
    KVModuleViewController *landing = moduleController();
    ASSERT_TRUE(landing);
    PopUpViewController *popUps = landing->popUpViewController();
    ASSERT_TRUE(popUps);
    EXPECT_EQ(popUps->steps(), (std::vector<Step>{Step::TermsAndConditions, Step::Preloads, Step::PunchEdits}));
    EXPECT_TRUE(PopUpViewController::showing());
    EXPECT_EQ(popUps->pageState(), PopUpViewController::PageState::Loading);
    EXPECT_TRUE(item(u"termsWebContentState"_s)->isVisible());
    EXPECT_FALSE(menu->revealViewController()->front()->isSwipeToRightEnabled());
    picture(u"popup-over-module-terms"_s);
    const QPointer<QQuickItem> detailsBefore = item(u"dayDetailsPage"_s);

    tap(u"acceptButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::Preloads; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/preload/accept"_s), 1);
    ASSERT_TRUE(shows(u"preloadCard"_s));
    EXPECT_EQ(item(u"preloadCardTitle"_s)->property("text").toString(), u"Welcome to the demo store"_s)
        << "one message: the card names it";
    picture(u"popup-over-module-message-card"_s);

    tap(u"viewMessageButton"_s);
    ASSERT_TRUE(shows(u"preloadMessagePage"_s));
    EXPECT_EQ(popUps->pageUrl().path(), u"/kv/jsp/preload/demo/welcome.html"_s);
    popUps->pageFinished(); // no browser runs offscreen: the page reports itself loaded
    ASSERT_TRUE(shows(u"preloadDoneButton"_s)) << "the last message offers Done";
    tap(u"preloadDoneButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::PunchEdits; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/preload/employee/viewed/7710"_s), 1);

    // The store keeps the older punch record: the native list, with the one corrected punch.
    ASSERT_TRUE(shows(u"punchEditsPage"_s));
    ASSERT_TRUE(shows(u"acknowledgeButton"_s));
    picture(u"popup-over-module-punch-edits"_s);
    const QPointer<PopUpViewController> shown(popUps);
    tap(u"acknowledgeButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return landing->popUpViewController() == nullptr; }, 20000))
        << "the last answer ends the sequence";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull() && !PopUpViewController::showing(); }, 10000));
    EXPECT_FALSE(item(u"popUpPresentation"_s)->isVisible());
    EXPECT_TRUE(menu->revealViewController()->front()->isSwipeToRightEnabled());
    EXPECT_EQ(item(u"dayDetailsPage"_s), detailsBefore.data()) << "no tap on the sequence reached the module below it";
    picture(u"popup-over-module-done"_s);

    // The module is usable: away through the menu and back, and nothing asks again.
    const int checks = requestsTo(u"/kv/rest/new/userprofile/preload/hasaccept"_s);
    RevealContainer *container = menu->revealViewController();
    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(contactsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == contactsModule; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));
    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(landingModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == landingModule; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return moduleController() != nullptr; }, 10000));
    // A screen opened from the menu decides at its first appearance, without asking the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));
    EXPECT_EQ(moduleController()->popUpViewController(), nullptr);
    EXPECT_FALSE(moduleController()->isPreloadShowed()) << "opened from the menu, not as the landing module";
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/preload/hasaccept"_s), checks);
}

// Nothing under the pop-ups takes a touch: taps through the terms on a menu entry (the tablet's icon
// rail shows it; on a phone it lies behind the front), on the menu button and on the store arrow leave
// the terms up and unanswered, open no module and no menu; the terms' own buttons still work.
TEST_P(LaunchPopUpsInTheApp, TapsThroughThePopUpsReachNothingBelow)
{
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == landingModule; }, 10000));
    ASSERT_TRUE(shows(u"termsPage"_s));
    KVModuleViewController *landing = moduleController();
    ASSERT_TRUE(landing);
    PopUpViewController *popUps = landing->popUpViewController();
    ASSERT_TRUE(popUps);
    RevealContainer *container = menu->revealViewController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));
    const QPointer<RevealFrontViewController> front = container->front();

    QQuickItem *row = item(u"sideMenuRow_%1"_s.arg(contactsModule));
    ASSERT_TRUE(row);
    // Where the icon rail shows the entry's icon (the front hides it on phones).
    test::tap(window, row, QPointF(20, row->height() / 2));
    tap(u"MagicMenuButton"_s);
    tap(u"moreStoresButton"_s);
    const bool somethingMoved = QTest::qWaitFor(
        [&] {
            return menu->selectedModuleId() != landingModule || !container->isAt(RevealContainer::Position::Resting)
                || container->front() != front.data() || graph->navigator().depth() != 1;
        },
        3000);
    EXPECT_FALSE(somethingMoved) << "a tap under the pop-ups reached the menu, the toolbar or the title";
    EXPECT_EQ(landing->popUpViewController(), popUps);
    EXPECT_EQ(popUps->currentStep(), Step::TermsAndConditions);
    EXPECT_TRUE(shows(u"termsPage"_s));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/preload/accept"_s), 0) << "nothing answered the terms";

    tap(u"acceptButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::Preloads; }, 20000));
    EXPECT_EQ(requestsTo(u"/kv/rest/new/userprofile/preload/accept"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LaunchPopUpsInTheApp, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
