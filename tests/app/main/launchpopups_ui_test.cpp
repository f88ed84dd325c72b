// The launch pop-ups through the whole app: the demo employee signs in, the landing module shows the
// terms, the manager's message and the corrected punch from the loopback server over itself, and once
// they are got through the module is usable and does not show them again.
#include "demoappscreentest.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "testserver/handlers.h"
#include "testserver/routes/olderroad.h"
#include "testserver/serverclock.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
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

// The browser engine wants shared GL contexts set before the application object exists, which the shared
// test main makes (the app's own main sets the same).
const bool browserEngineReady = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int landingModule = 42;
constexpr int contactsModule = 4;

class LaunchPopUpsInTheApp : public test::DemoAppScreenTest {
protected:
    void SetUp() override { startApp(u"popups"_s, true); }

    void picture(const QString &name) { DemoAppScreenTest::picture(u"uicore"_s, name); }

    /** Accepts the terms and reads the one message by taps, up to the punch-edit list. */
    void tapThroughToThePunchEdits(PopUpViewController *popUps)
    {
        ASSERT_TRUE(shows(u"termsPage"_s));
        tap(u"acceptButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::Preloads; }, 20000));
        ASSERT_TRUE(shows(u"viewMessageButton"_s));
        tap(u"viewMessageButton"_s);
        ASSERT_TRUE(shows(u"preloadMessagePage"_s));
        popUps->pageFinished(); // no browser runs offscreen: the page reports itself loaded
        ASSERT_TRUE(shows(u"preloadDoneButton"_s));
        tap(u"preloadDoneButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::PunchEdits; }, 20000));
        ASSERT_TRUE(shows(u"punchEditsPage"_s));
    }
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

// The corrected punch reads its day as the device writes a weekday and a date, its times in the device's
// time form and its pay with cents; while the acknowledgement is on its way the list shows the spinner and
// takes no second answer.
TEST_P(LaunchPopUpsInTheApp, ThePunchEditListWritesTheDevicesFormsAndHoldsTouchesWhileItsAnswerIsSent)
{
    testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/new/userpunch/punchedit"_s,
        testserver::delayed(std::chrono::milliseconds(2000),
            [directory](const testserver::Request &request) {
                if (auto refused = testserver::unlessWithout(request, "Version"))
                    return *refused;
                if (auto refused = testserver::unlessHeader(request, "Content-Type", "application/json"))
                    return *refused;
                if (auto refused = testserver::unlessUsersPod(*directory, request))
                    return *refused;
                return testserver::Response::empty(200);
            }),
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == landingModule; }, 10000));
    ASSERT_TRUE(shows(u"termsPage"_s));
    KVModuleViewController *landing = moduleController();
    ASSERT_TRUE(landing);
    PopUpViewController *popUps = landing->popUpViewController();
    ASSERT_TRUE(popUps);
    ASSERT_NO_FATAL_FAILURE(tapThroughToThePunchEdits(popUps));

    ASSERT_TRUE(shows(u"punchEditCard0"_s));
    QQuickItem *card = item(u"punchEditCard0"_s);
    const QDate worked = testserver::serverToday().addDays(-1);
    const QString day = QLocale(QLocale::English, QLocale::UnitedStates).toString(worked, u"ddd, MMM d"_s);
    EXPECT_EQ(item(u"punchEditDate"_s)->property("text").toString(), day) << "no year";
    for (const QString &text : {u"2:00 PM"_s, u"10:47 PM"_s, u"10:00 PM"_s, u"$144.87"_s, u"$132.00"_s})
        EXPECT_TRUE(drawsText(card, text)) << text.toStdString();
    EXPECT_FALSE(shows(u"punchEditsBusyCover"_s, 0));
    picture(u"popup-punch-edits-forms"_s);

    const QString answers = u"/kv/rest/new/userpunch/punchedit"_s;
    tap(u"acknowledgeButton"_s);
    QTest::qWait(300);
    tap(u"acknowledgeButton"_s);
    QTest::qWait(300);
    EXPECT_EQ(requestsTo(answers), 1) << "a second tap sends no second answer";
    EXPECT_EQ(popUps->currentStep(), Step::PunchEdits);
    EXPECT_TRUE(shows(u"punchEditsBusyCover"_s, 1000)) << "the answer is sent under a cover";
    QQuickItem *spinner = item(u"punchEditsSpinner"_s);
    EXPECT_TRUE(spinner && spinner->isVisible() && spinner->property("running").toBool());
    picture(u"popup-punch-edits-sending"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return landing->popUpViewController() == nullptr; }, 20000))
        << "the answer ends the sequence";
    EXPECT_EQ(requestsTo(answers), 1);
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
    tap(u"navigationTitleView"_s);
    const bool somethingMoved = QTest::qWaitFor(
        [&] {
            return menu->selectedModuleId() != landingModule || !container->isAt(RevealContainer::Position::Resting)
                || container->front() != front.data() || graph->navigator().depth() != 1
                || item(u"selectStoreView"_s) != nullptr;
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

// Takes what the app hands to the desktop to open outside, so the test sees it instead of a browser starting.
class OutsideLinks : public QObject {
    Q_OBJECT

public:
    OutsideLinks()
    {
        for (const QString &scheme : {u"http"_s, u"https"_s})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OutsideLinks() override
    {
        for (const QString &scheme : {u"http"_s, u"https"_s})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    OutsideLinks(const OutsideLinks &) = delete;
    OutsideLinks &operator=(const OutsideLinks &) = delete;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// The same sequence with the browser engine drawing the server's pages.
class LaunchPopUpPagesInTheApp : public test::DemoAppScreenTest {
protected:
    void SetUp() override
    {
        startApp(u"popup-pages"_s, true, [](AppOptions &options) { options.webContent = true; });
    }
};

// The manager's message closes itself from its own script: the message ends as read and the sequence goes
// on to the punch edits; the close address is neither loaded nor opened outside the app.
TEST_P(LaunchPopUpPagesInTheApp, AMessageThatClosesItselfFromItsScriptEndsAsRead)
{
    server.addRoute(testserver::Method::Get, u"/kv/jsp/preload/demo/welcome.html"_s, [](const testserver::Request &) {
        return testserver::Response::html(
            "<html><head><title>Welcome</title></head><body><h2>Welcome!</h2><p>Read and close.</p>"
            "<script>setTimeout(function() { location.href = '/kv/jsp/preload/demo/CLOSE_WINDOW?read=1'; }, 800);"
            "</script></body></html>");
    });
    OutsideLinks outside;
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    RevealRearViewController *menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == landingModule; }, 10000));
    ASSERT_TRUE(shows(u"termsPage"_s));
    KVModuleViewController *landing = moduleController();
    ASSERT_TRUE(landing);
    PopUpViewController *popUps = landing->popUpViewController();
    ASSERT_TRUE(popUps);
    QQuickItem *accept = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (accept = item(u"acceptButton"_s)) && accept->isEnabled() && accept->isVisible(); }, 30000))
        << "the terms page loads";
    tap(u"acceptButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::Preloads; }, 20000));
    ASSERT_TRUE(shows(u"viewMessageButton"_s));
    tap(u"viewMessageButton"_s);
    ASSERT_TRUE(shows(u"preloadMessagePage"_s));

    EXPECT_TRUE(QTest::qWaitFor([&] { return popUps->currentStep() == Step::PunchEdits; }, 30000))
        << "the page's close ends the message";
    EXPECT_EQ(requestsTo(u"/kv/jsp/preload/demo/welcome.html"_s), 1);
    EXPECT_EQ(requestsTo(u"/kv/rest/preload/employee/viewed/7710"_s), 1) << "the message is marked read";
    EXPECT_EQ(requestsTo(u"/kv/jsp/preload/demo/CLOSE_WINDOW"_s), 0);
    EXPECT_TRUE(outside.opened.isEmpty()) << outside.opened.value(0).toString().toStdString();
    EXPECT_TRUE(shows(u"punchEditsPage"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LaunchPopUpPagesInTheApp, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

INSTANTIATE_TEST_SUITE_P(
    Layouts, LaunchPopUpsInTheApp, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv

#include "launchpopups_ui_test.moc"
