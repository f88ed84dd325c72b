// The launch pop-ups through the whole app: the demo employee signs in, the landing module shows the
// terms, the manager's message and the corrected punch from the loopback server over itself, and once
// they are got through the module is usable and does not show them again.
#include "demoappscreentest.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/launchpopups/popupviewcontroller.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"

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

constexpr int landingModule = 42;
constexpr int contactsModule = 4;

class LaunchPopUpsInTheApp : public test::DemoAppScreenTest {
protected:
    void SetUp() override { startApp(u"popups"_s, true); }

    void picture(const QString &name) { DemoAppScreenTest::picture(u"uicore"_s, name); }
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
