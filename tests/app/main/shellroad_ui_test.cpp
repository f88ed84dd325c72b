// The signed-in shell's own roads through the whole app against the demo store: the title's store arrow
// opens the store chooser, and the chosen store is switched to and the module in front is made again for it.
#include "demoappscreentest.h"

#include "app/support/browserlauncher.h"
#include "app/support/calendarloads.h"
#include "app/support/pageviews.h"

#include "testserver/handlers.h"
#include "testserver/routes/authdirectory.h"

#include "login/authenticationviewcontroller.h"
#include "login/storeselect/storeselectviewcontroller.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulestore.h"
#include "authorization/kvauthorization.h"
#include "services/kvwebservice.h"
#include "shell/deeplinking/approvalsdeeplinkhandler.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "shell/launch/kvappdelegate.h"
#include "shell/launch/shellservices.h"
#include "shell/prompts/kvshiftratingshelper.h"
#include "shell/registry/registry.h"
#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/util/userdefaults.h"
#include "uicore/reveal/shellenvironment.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "shell/devicelinks/devicelinks.h"
#include "uicore/training/trainingviewcontroller.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int myScheduleModule = 42;
constexpr int shellRoadContactsModule = 4;
constexpr int shellRoadClassicScheduleModule = 11;

/** The first shown item at or below `root` whose name holds `part`. */
QQuickItem *shellFirstShown(QQuickItem *root, const QString &part)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName().contains(part) && root->height() > 0)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = shellFirstShown(child, part))
            return found;
    return nullptr;
}

/** The approvals module's link handler as a test registers it: it records what it is handed. */
class RecordingApprovalsLinks final : public ApprovalsDeepLinkHandlerProtocol {
public:
    void openCreatedTimeOffRequest(std::int64_t requestId) override { opened.push_back(requestId); }
    std::vector<std::int64_t> opened;
};

class ShellRoad : public test::DemoAppScreenTest {
protected:
    void SetUp() override { startApp(u"shellroad"_s, false); }

    // What a sign-in starts by itself (the shift-rating check; the push locale only where the device's
    // locale is not the profile's, and the tests' pinned one is the demo profile's) ends before the app
    // goes, so nothing is left waiting on a reply.
    void TearDown() override
    {
        if (graph) {
            int idleChecks = 0;
            const bool settled = QTest::qWaitFor(
                [&] {
                    const auto replies = graph->network().manager->findChildren<QNetworkReply *>();
                    const bool answered = std::all_of(
                        replies.begin(), replies.end(), [](const QNetworkReply *r) { return r->isFinished(); });
                    // Seen twice in a row: the finished replies' answers have been handed on in between.
                    const bool idle = !graph->shellServices().shiftRatings().isProcessing() && answered;
                    idleChecks = idle ? idleChecks + 1 : 0;
                    return idleChecks >= 2;
                },
                20000);
            EXPECT_TRUE(settled) << "the sign-in's own calls did not end";
        }
        DemoAppScreenTest::TearDown();
    }

    // Signed in as the demo employee, My Schedule in front and the menu at rest.
    void reachMySchedule()
    {
        ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
        menu = graph->sideMenu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == myScheduleModule; }, 10000));
        container = menu->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));
        front = container->front();
        ASSERT_TRUE(front);
    }

    [[nodiscard]] StoreSelectViewController *chooser() const
    {
        QQuickItem *page = item(u"storeSelectPage"_s);
        return page ? page->property("controller").value<StoreSelectViewController *>() : nullptr;
    }

    /** The index of the first request after `from` that matches. */
    template <typename Match> [[nodiscard]] std::optional<qsizetype> requestAfter(qsizetype from, Match match) const
    {
        const auto requests = server.requests();
        for (qsizetype i = from; i < requests.size(); ++i)
            if (match(requests[i]))
                return i;
        return std::nullopt;
    }

    RevealRearViewController *menu = nullptr;
    RevealContainer *container = nullptr;
    QPointer<RevealFrontViewController> front;
};

// The demo employee works at three stores: My Schedule's own title (the landing module's, and the same when
// the side menu opens it again) names the store with the arrow beside it, in the front's place, and opens the "Select Store" sheet over the schedule (centred on a tablet, the whole
// screen on a phone). Cancel keeps the store; a chosen store is switched to, the title names it, and My
// Schedule loads its shifts again for it.
TEST_P(ShellRoad, TheTitleSwitchesTheStoreAndTheModuleReloads)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    // Back to My Schedule from another module through the side menu, as the user comes to it.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(shellRoadContactsModule));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(myScheduleModule));
    front = container->front();
    ASSERT_TRUE(front);
    ASSERT_TRUE(shows(u"myScheduleModuleScreen"_s));
    ASSERT_TRUE(front->isMoreStoresAvailable());
    ASSERT_TRUE(shows(u"navigationTitleView"_s)) << "My Schedule's own title is not placed";
    EXPECT_EQ(item(u"navigationTitleText"_s)->property("text").toString(), u"My Schedule"_s);
    EXPECT_EQ(item(u"navigationTitleStoreName"_s)->property("text").toString(), u"Kelvaro Demo Market"_s);
    EXPECT_TRUE(item(u"navigationTitleArrow"_s)->isVisible());
    EXPECT_FALSE(item(u"frontTitleView"_s)->isVisible()) << "the front's title stays beside the screen's";

    // The sheet's rows, the console's aside (a tablet with the console's right lists it first).
    const auto storeRows = [&] {
        QStringList names;
        for (int row = 0; row < 8; ++row)
            if (QQuickItem *cell = item(u"storeRow_%1"_s.arg(row)); cell && cell->isVisible())
                names << cell->property("text").toString();
        names.removeAll(u"Above Store Console"_s);
        return names;
    };
    const QStringList stores{u"Bayside Corner"_s, u"Harbour Point"_s, u"Kelvaro Demo Market"_s};
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"navigationTitleView"_s));
    ASSERT_TRUE(shows(u"selectStoreView"_s)) << "the title opens the store sheet";
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeRows() == stores; }, 10000))
        << storeRows().join(u", "_s).toStdString();
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"selectStoreCancelButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 10000)) << "Cancel leaves the sheet open";
    EXPECT_EQ(item(u"navigationTitleStoreName"_s)->property("text").toString(), u"Kelvaro Demo Market"_s);
    const qsizetype beforeSwitch = server.requests().size();

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"navigationTitleView"_s));
    ASSERT_TRUE(shows(u"selectStoreView"_s));
    QQuickItem *harbour = storeRowNamed(u"Harbour Point"_s);
    ASSERT_TRUE(harbour) << "the sheet lists the user's other stores";
    QTest::qWait(450);
    picture(u"myschedule"_s, u"store-chooser"_s);
    tapWhenDrawn(harbour);
    ASSERT_TRUE(QTest::qWaitFor([&] { return harbour->property("isSelected").toBool(); }, 5000))
        << "the tap does not move the checkmark to the store";
    EXPECT_EQ(item(u"navigationTitleStoreName"_s)->property("text").toString(), u"Kelvaro Demo Market"_s)
        << "a row's tap switched the store before Done";
    // While the switch runs neither a second switch nor the menu starts over it: Done waits and the sheet
    // stays up, modal, over the toolbar with its menu button.
    QPointer<QQuickItem> done = item(u"selectStoreDoneButton"_s);
    ASSERT_TRUE(done);
    // The sheet is the popup whose item holds the button.
    QPointer<QObject> sheet;
    for (QQuickItem *up = done; up && !sheet; up = up->parentItem())
        if (up->inherits("QQuickPopupItem"))
            sheet = up->parent();
    ASSERT_TRUE(sheet && sheet->objectName() == u"selectStoreSheet"_s);
    std::optional<bool> doneLiveWhileSwitching;
    std::optional<bool> sheetHeldWhileSwitching;
    QObject watching;
    QObject::connect(done.data(), &QQuickItem::enabledChanged, &watching, [&] {
        if (!done || done->isEnabled() || doneLiveWhileSwitching)
            return;
        doneLiveWhileSwitching = done->isEnabled();
        sheetHeldWhileSwitching = sheet && sheet->property("visible").toBool() && sheet->property("modal").toBool();
    });
    QObject::connect(container, &RevealContainer::positionChanged, &watching,
        [&] { EXPECT_FALSE(container->isAt(RevealContainer::Position::Open)) << "the menu opened over the switch"; });
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"selectStoreDoneButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 20000)) << "Done closes the sheet";

    const auto switched
        = [](const testserver::Request &r) { return r.hasHeader("Client-Id") && r.header("Client-Id") == "9200"; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestAfter(beforeSwitch, switched).has_value(); }, 20000))
        << "the session signs in to the chosen store; Cancel asked for nothing";
    // The front of the store left behind goes, with the new design's list of the Market's weeks; Harbour
    // Point's own My Schedule, of the first design, takes its place and loads that store's shifts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !front && container->front(); }, 20000))
        << "the Market's screens stay in front of Harbour Point";
    ASSERT_TRUE(doneLiveWhileSwitching.has_value()) << "the sheet never showed it was switching";
    EXPECT_FALSE(*doneLiveWhileSwitching) << "a second switch could start over the first";
    EXPECT_TRUE(*sheetHeldWhileSwitching) << "the menu button took taps while the store switched";
    RevealFrontViewController *rebuilt = container->front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt->storeName() == u"Harbour Point"_s; }, 20000));
    EXPECT_EQ(menu->selectedModuleId(), shellRoadClassicScheduleModule);
    ASSERT_TRUE(shows(u"classicScheduleList"_s)) << "Harbour Point's schedule is of the first design";
    EXPECT_FALSE(item(u"myScheduleWeekList"_s) && item(u"myScheduleWeekList"_s)->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto at = requestAfter(beforeSwitch, switched);
            return at && requestAfter(*at + 1, [](const testserver::Request &r) {
                const auto session = testserver::AuthDirectory::splitSessionUser(r.user);
                return r.path == u"/kv/rest/shifts/posted"_s && session && session->second == 9200;
            }).has_value();
        },
        20000))
        << "My Schedule loads the new store's shifts";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt->isInteractive() && !rebuilt->isRefreshing(); }, 20000));
    // The first design's schedule carries the same title, naming the new store.
    ASSERT_TRUE(shows(u"navigationTitleView"_s));
    EXPECT_EQ(item(u"navigationTitleStoreName"_s)->property("text").toString(), u"Harbour Point"_s);
    EXPECT_EQ(item(u"navigationTitleText"_s)->property("text").toString(), u"My Schedule"_s);
    picture(u"myschedule"_s, u"store-switched"_s);
}

// The store arrow of a module's front title opens the chooser: a popover under the title on a tablet, which a
// tap beside it or Escape closes as Cancel, the tap reaching nothing beneath; the whole screen on a phone,
// which Escape leaves up and its Cancel closes. While it shows the shell beneath is hidden from a screen reader.
TEST_P(ShellRoad, TheFrontTitlesStoreChooserCoversTheShellAndClosesAsCancel)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    constexpr int staffModule = 16;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(staffModule));
    QQuickItem *cover = item(u"shellCover"_s);
    ASSERT_TRUE(cover);
    const QPointer<QQuickItem> content = item(u"moduleContent"_s);
    const auto chooserGone = [&] { return QTest::qWaitFor([&] { return !item(u"storeSelectPage"_s); }, 10000); };

    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"moreStoresButton"_s));
    ASSERT_TRUE(shows(u"storeSelectPage"_s));
    EXPECT_TRUE(cover->property("covered").toBool()) << "a screen reader reads the shell under the chooser";
    QTest::qWait(450);
    picture(u"shell"_s, u"front-store-chooser"_s);
    if (GetParam().idiom == UserInterfaceIdiom::pad) {
        QQuickItem *page = item(u"storeSelectPage"_s);
        const QRectF shown(page->mapToScene({0, 0}), page->size());
        const QPointF beside(window->width() - 30, window->height() - 30);
        ASSERT_FALSE(shown.contains(beside));
        tapWhenDrawn(window->contentItem(), beside);
        ASSERT_TRUE(chooserGone()) << "a tap beside the popover leaves it up";

        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"moreStoresButton"_s));
        ASSERT_TRUE(shows(u"storeSelectPage"_s));
        QTest::qWait(450);
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(chooserGone()) << "Escape leaves the popover up";
    } else {
        QTest::qWait(450);
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_TRUE(shows(u"storeSelectPage"_s)) << "only the sheet's own buttons close it";
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"storeSelectCancelButton"_s));
        ASSERT_TRUE(chooserGone());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cover->property("covered").toBool(); }, 5000));
    EXPECT_EQ(item(u"moduleContent"_s), content.data()) << "closing the chooser switched the store";
    EXPECT_EQ(item(u"titleViewStoreNameLabel"_s)->property("text").toString(), u"Kelvaro Demo Market"_s);
}

// The server forgets the session (its tokens, the refresh token too): the next request the user's step sends
// is refused, and the app returns to the login form saying why, not as if the user had signed out.
TEST_P(ShellRoad, AServerThatForgotTheSessionSaysSoAtTheLoginForm)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    server.tokens().clear();
    testserver::AuthDirectory::ensure(server).refreshTokens().clear();

    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(shellRoadContactsModule));
    AuthenticationViewController *login = graph->login();
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && graph->navigator().depth() == 0; }, 30000))
        << "the refused session never reached the login form";
    ASSERT_TRUE(shows(u"loginSessionEndedAlert"_s, 10000)) << "the login form came up without a word";
    EXPECT_EQ(graph->alertPresenter().title(), u"Session Ended"_s);
    // Nothing of the signed-out app shows over the form: its screens' alerts went with them.
    const auto layers = window->contentItem()->childItems();
    EXPECT_EQ(std::ranges::count_if(
                  layers, [](QQuickItem *i) { return i->objectName() == u"alertView"_s && i->isVisible(); }),
        1);
    picture(u"login"_s, u"session-ended"_s);
}

// A tapped push for My Schedule while another module is in front: the menu opens My Schedule, and once
// its screen has loaded the new front hands the link on to the schedule's events, as when it was in
// front already.
TEST_P(ShellRoad, APushOpeningMyScheduleHandsItsTargetToTheNewFront)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    const auto schedule = graph->registry().resolve<MyScheduleStoreProtocol>();
    ASSERT_TRUE(schedule);
    std::vector<MyScheduleAction> pickups;
    QObject listening;
    schedule->subscribe(&listening, [&pickups](const MyScheduleAction &action) {
        if (action.kind == MyScheduleAction::Kind::availablePickup)
            pickups.push_back(action);
    });

    setMenuOpen(container, true);
    tap(u"sideMenuRow_%1"_s.arg(shellRoadContactsModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == shellRoadContactsModule; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 10000));

    graph->appDelegate().didReceiveNotificationResponse({{u"action_type"_s, u"AvailableReleaseShiftMessage"_s},
        {u"long_action_id"_s, 9503}, {u"secondary_action_id"_s, 1767225600000.0}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == myScheduleModule; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pickups.empty(); }, 10000))
        << "the link reaches My Schedule once it has loaded";
    ASSERT_EQ(pickups.size(), 1U);
    EXPECT_EQ(pickups.front().availableShiftId, std::optional<std::int64_t>(9503));
    EXPECT_EQ(pickups.front().startWeekTimestamp, std::optional<double>(1767225600000.0));
}

// Approval links go to whatever the approvals module registered as its link handler, from the front in
// the app's graph; a link of another module, or one without its request, hands it nothing.
TEST_P(ShellRoad, ApprovalLinksReachTheApprovalsModulesHandler)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    const auto recorder = std::make_shared<RecordingApprovalsLinks>();
    graph->registry().registerService<RecordingApprovalsLinks, ApprovalsDeepLinkHandlerProtocol>(
        Registry::Scope::application, [recorder](Resolver &) { return recorder; });
    ShellEnvironment *environment = front->context().environment;
    ASSERT_TRUE(environment);
    const auto link = [](AppModule module, DeepLinkingModule action, std::optional<std::int64_t> id) {
        return QVariant::fromValue(DeepLinkingTransitionCoordinator(module, action, id));
    };
    environment->handleDeepLinksForApprovals(
        front, link(AppModule::approvalsV1, DeepLinkingModule::timeOffCreated, std::int64_t(77)));
    environment->handleDeepLinksForApprovals(
        front, link(AppModule::myScheduleNewUI, DeepLinkingModule::schedulePosted, std::int64_t(78)));
    environment->handleDeepLinksForApprovals(
        front, link(AppModule::approvalsV1, DeepLinkingModule::timeOffCreated, std::nullopt));
    EXPECT_EQ(recorder->opened, std::vector<std::int64_t>{77});
}

// A tap on the front belongs to the front: where the front's item takes it (a shift card opening its
// day) and where nothing of the front takes it (a week's title), the side menu's rows lying beneath the
// front's leading part never see it, on a phone with the menu closed as on a tablet beside its rail.
TEST_P(ShellRoad, TapsOnTheFrontNeverReachTheMenuBeneath)
{
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    QQuickItem *list = nullptr;
    QQuickItem *card = nullptr;
    QQuickItem *title = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            list = item(u"myScheduleWeekList"_s);
            card = list ? shellFirstShown(list, u" shiftCard "_s) : nullptr;
            title = list ? shellFirstShown(list, u" title label"_s) : nullptr;
            return card && title && !list->property("moving").toBool();
        },
        30000))
        << "the week list shows a shift";

    // A tablet shows the day's page beside the list all along: a day is open once it has one.
    const auto dayShown = [&] {
        QQuickItem *page = item(u"dayDetailsPage"_s);
        QObject *details = page ? page->property("viewModel").value<QObject *>() : nullptr;
        return page && page->isVisible() && details && details->property("hasSelection").toBool();
    };
    const auto stays = [&] {
        // Long enough for a stray tap on a menu row to have switched the module.
        QTest::qWait(600);
        EXPECT_EQ(menu->selectedModuleId(), myScheduleModule);
        EXPECT_EQ(container->front(), front.data());
    };
    tapWhenDrawn(title, QPointF(8, title->height() / 2));
    stays();
    // Nor does a tap on the store sheet over the list reach the card beneath it.
    const QPointF cardMiddle = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"navigationTitleView"_s));
    ASSERT_TRUE(shows(u"selectStoreView"_s));
    QTest::qWait(450);
    QTest::mouseClick(window, Qt::LeftButton, {}, cardMiddle.toPoint());
    QTest::qWait(600);
    if (item(u"selectStoreCancelButton"_s) && item(u"selectStoreCancelButton"_s)->isVisible())
        tap(u"selectStoreCancelButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 10000));
    QTest::qWait(600);
    EXPECT_FALSE(dayShown()) << "the card stays shut";

    // The list may have moved behind the chooser: tap the card it shows now, once it is still.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            list = item(u"myScheduleWeekList"_s);
            card = list ? shellFirstShown(list, u" shiftCard "_s) : nullptr;
            return card && !list->property("moving").toBool();
        },
        30000))
        << "the week list still shows a shift";
    tapWhenDrawn(card, QPointF(12, card->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor(dayShown, 20000)) << "the card opens its day";
    stays();
}

// A store that signs its people out after a time without use counts a key typed on a hardware keyboard
// as use, as it counts a tap: someone typing a long note is not signed out halfway. A pointer that only
// moves over the window is no use.
TEST_P(ShellRoad, TypingOnAKeyboardKeepsTheInactivityTimerFromRunningOut)
{
    ASSERT_TRUE(signIn(u"omar.idle"_s, u"Quay-1981"_s)) << graph->alertPresenter().message().toStdString();
    const std::shared_ptr<KVAuthorization> facade = graph->olderRoads().authorization;
    ASSERT_TRUE(facade);
    ASSERT_TRUE(facade->shouldReactOnAppIdle()) << "his store signs its people out after a time without use";
    ASSERT_TRUE(QTest::qWaitFor([&] { return facade->kvAppIdleTimer() != nullptr; }, 10000));

    QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
    QTest::qWait(1600);
    EXPECT_GE(facade->idleTimeElapsed(), 1.5) << "a pointer that only moves restarts nothing";

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_LT(facade->idleTimeElapsed(), 1.0) << "a key moving the focus is use";
    QTest::qWait(1200);
    QTest::keyClick(window, 'a');
    EXPECT_LT(facade->idleTimeElapsed(), 1.0) << "a letter typed is use";
    ASSERT_TRUE(facade->kvAppIdleTimer());
    EXPECT_EQ(facade->kvAppIdleTimer()->interval(), 30 * 60 * 1000) << "his store's half hour, from the key";
}

// A master list opened from the side menu (Time Off & Requests) rests the menu as every module does. A
// tablet's list shows its detail beside itself and has no master/detail container to widen: the menu, which
// the list used to slide open again as it appeared, stays shut, the module undimmed and taking taps.
TEST_P(ShellRoad, AMasterListOpenedFromTheMenuLeavesTheMenuAtRest)
{
    constexpr int timeOffModule = 18;
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    const QString row = u"sideMenuRow_%1"_s.arg(timeOffModule);
    ASSERT_TRUE(shows(row));
    tap(row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == timeOffModule; }, 20000));
    ASSERT_TRUE(shows(u"timeOffModuleScreen"_s));
    EXPECT_FALSE(QTest::qWaitFor([&] { return container->targetPosition() == RevealContainer::Position::Open; }, 2000))
        << "the menu opened again over the list";
    EXPECT_TRUE(container->isAt(RevealContainer::Position::Resting));
    ASSERT_TRUE(container->front());
    EXPECT_FALSE(container->front()->isOverlayVisible());
    QQuickItem *overlay = item(u"disableOverlayView"_s);
    EXPECT_TRUE(!overlay || !overlay->isVisible()) << "the module stays dimmed";
}

// A store whose modules include training lists it in the menu; its row opens the training page, titled
// "Training", which asks the server for its introduction page.
TEST_P(ShellRoad, TheTrainingRowOpensTheTrainingPage)
{
    testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [directory](const testserver::Request &request) {
            QJsonObject profile = directory->storeProfile(request.user).value_or(QJsonObject());
            QJsonArray modules = profile.value(u"mobileModules"_s).toArray();
            modules.append(u"TRAINING"_s);
            profile.insert(u"mobileModules"_s, modules);
            return testserver::Response::json(profile);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(reachMySchedule());
    constexpr int trainingModule = 20;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(trainingModule));
    ASSERT_TRUE(shows(u"trainingPage"_s)) << "the training row opened an empty front";
    auto *page = item(u"trainingPage"_s)->property("controller").value<TrainingViewController *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageUrl(), QUrl(app.serverAddress() + u"/kv/jsp/preload/mlurvane/lurvane-intro-ios.html"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return container->front()->moduleHeader() == u"Training"_s; }, 10000));
    EXPECT_EQ(item(u"titleViewModuleHeaderLabel"_s)->property("text").toString(), u"Training"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShellRoad, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

constexpr int webClockModule = 22;
constexpr int laborDashboardModule = 23;
constexpr int linkedAppModule = 38;

// Bayside Corner's menu has the entries that hand off to the web clock, the labour dashboard and the
// maker's linked app: each is tapped in the side menu as the user does.
class SideMenuHandOffs : public ShellRoad {
protected:
    // The schedule the store lands on has told of its widget already.
    void SetUp() override
    {
        startApp(u"handoffs"_s, false, [](AppOptions &) { UserDefaults::setMyScheduleAnnounceWidgetViewShown(true); });
    }

    void signInAtBayside()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosingStore(u"Bayside Corner"_s));
        menu = graph->sideMenu();
        ASSERT_TRUE(menu);
        container = menu->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() > 0; }, 20000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    }

    void tapEntry(int module)
    {
        const QString row = u"sideMenuRow_%1"_s.arg(module);
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(row));
        ASSERT_TRUE(shows(row));
        tapWhenDrawn(item(row));
    }

    [[nodiscard]] bool spinnerShown() const { return activityIndicatorShown(window->contentItem()); }

    [[nodiscard]] static QString analyticsPath()
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
    }
    [[nodiscard]] static qint64 analyticsSize() { return QFileInfo(analyticsPath()).size(); }
    /** Whether the analytics log holds every text past `from` bytes, once written out. */
    [[nodiscard]] static testing::AssertionResult analyticsShow(const QList<QByteArray> &texts, qint64 from)
    {
        QByteArray written;
        const bool shown = QTest::qWaitFor(
            [&] {
                QFile log(analyticsPath());
                if (!log.open(QIODevice::ReadOnly) || !log.seek(from))
                    return false;
                written = log.readAll();
                return std::ranges::all_of(texts, [&](const QByteArray &text) { return written.contains(text); });
            },
            10000);
        return shown ? testing::AssertionSuccess() : testing::AssertionFailure() << written.toStdString();
    }

    /** The session token as the app last sent it to the server. */
    [[nodiscard]] QString sentSessionToken() const
    {
        const auto requests = server.requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (!it->header("Authorization").isEmpty())
                return QString::fromUtf8(it->header("Authorization"));
        return {};
    }

    test::BrowserLauncher browser;
};

TEST_P(SideMenuHandOffs, LaunchWebClockOpensThePageWithTheServersTokens)
{
    ASSERT_TRUE(browser.ready());
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());
    const qint64 logged = analyticsSize();
    const auto views = test::recordPageViews(graph->registry());
    const qsizetype before = server.requestCount();

    ASSERT_NO_FATAL_FAILURE(tapEntry(webClockModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() == 1; }, 20000)) << "no page opened";
    const auto request = requestAfter(before,
        [](const testserver::Request &r) { return r.method == "GET" && r.path == u"/kv/rest/new/webclock/sso"_s; });
    ASSERT_TRUE(request) << "the tokens were never asked for";

    const QUrl page = browser.opened().constFirst();
    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), QUrl(app.serverAddress() + u"/kv/webclock"_s));
    const QUrlQuery query(page);
    EXPECT_FALSE(query.queryItemValue(u"t"_s).isEmpty());
    EXPECT_FALSE(query.queryItemValue(u"rt"_s).isEmpty());
    EXPECT_NE(query.queryItemValue(u"t"_s), query.queryItemValue(u"rt"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 10000));
    EXPECT_NE(menu->selectedModuleId(), webClockModule) << "the open module stays";
    EXPECT_TRUE(analyticsShow({R"("item_name":"Launch WebClock","select_content":"SSO")"}, logged));
    EXPECT_EQ(views->pages, QStringList{u"Launch WebClock"_s});
}

TEST_P(SideMenuHandOffs, TheSpinnerStaysWhileTheServerHoldsTheTokensAndAFailureSaysSo)
{
    ASSERT_TRUE(browser.ready());
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/new/webclock/sso"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());

    ASSERT_NO_FATAL_FAILURE(tapEntry(webClockModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 20000)) << "the tokens were never asked for";
    EXPECT_TRUE(QTest::qWaitFor([&] { return spinnerShown(); }, 5000)) << "no spinner while the server holds";
    QTest::qWait(500);
    EXPECT_TRUE(spinnerShown()) << "the spinner went before the answer";
    EXPECT_TRUE(container->isBusy());
    QQuickItem *spinner = item(u"PAGE_LOAD_SPINNER"_s);
    EXPECT_TRUE(spinner && spinner->isVisible()) << "the app's spinner is not the one shown";

    held.answerAll(testserver::Response::error(500, u"DOWN"_s, u"The web clock is down."_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return graph->alertPresenter().isVisible(); }, 10000))
        << "a failed token request shows nothing";
    EXPECT_FALSE(graph->alertPresenter().message().isEmpty()) << "the error alert says nothing";
    QTest::qWait(500);
    EXPECT_TRUE(browser.opened().isEmpty()) << "a page opened without tokens";
}

TEST_P(SideMenuHandOffs, LaborDashboardOpensWithTheSessionToken)
{
    ASSERT_TRUE(browser.ready());
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());
    const qint64 logged = analyticsSize();
    const auto views = test::recordPageViews(graph->registry());
    const QString token = sentSessionToken();
    ASSERT_FALSE(token.isEmpty());

    ASSERT_NO_FATAL_FAILURE(tapEntry(laborDashboardModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() == 1; }, 20000)) << "no page opened";
    const QUrl page = browser.opened().constFirst();
    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), QUrl(app.serverAddress() + u"/kv/intra-day-dashboard.kv"_s));
    EXPECT_EQ(QUrlQuery(page).queryItemValue(u"t"_s, QUrl::FullyDecoded), token);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 10000));
    EXPECT_TRUE(analyticsShow({R"("item_name":"Labor Dashboard","select_content":"SSO")"}, logged));
    EXPECT_EQ(views->pages, QStringList{u"Labor Dashboard"_s});
}

// Without the linked app there is no store page here: the entry records its event, opens nothing and
// leaves no spinner.
TEST_P(SideMenuHandOffs, TheLinkedAppEntryOpensNothingWithoutTheApp)
{
    ASSERT_TRUE(browser.ready());
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());
    const auto views = test::recordPageViews(graph->registry());

    ASSERT_NO_FATAL_FAILURE(tapEntry(linkedAppModule));
    EXPECT_TRUE(QTest::qWaitFor([&] { return views->pages == QStringList{u"Ostrel"_s}; }, 10000))
        << views->pages.join(u", "_s).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 10000));
    QTest::qWait(500);
    EXPECT_TRUE(browser.opened().isEmpty());
}

// With several variants of the linked app on the desktop the user is asked which one to open; a cancel
// opens nothing, a choice opens that variant, and the spinner goes either way.
TEST_P(SideMenuHandOffs, SeveralLinkedAppsAskWhichToOpen)
{
    ASSERT_TRUE(browser.ready());
    browser.installApps({u"com.ostrel.qa"_s, u"com.ostrel.launcher"_s});
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());
    AlertPresenter &alerts = graph->alertPresenter();

    ASSERT_NO_FATAL_FAILURE(tapEntry(linkedAppModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000)) << "no sheet asks which app";
    EXPECT_EQ(alerts.title(), u"Which app to open?"_s);
    EXPECT_TRUE(alerts.message().isEmpty());
    EXPECT_EQ(alerts.buttonTitles(), (QStringList{u"Ostrel Production"_s, u"Ostrel QA"_s, u"Cancel"_s}));
    EXPECT_EQ(alerts.buttonStyles().constLast(), int(AlertPresenter::CancelStyle));
    tapWhenDrawn(item(u"alertButton_2"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible() && !spinnerShown() && !container->isBusy(); }, 10000))
        << "the cancelled sheet left the spinner";
    QTest::qWait(500);
    EXPECT_TRUE(browser.opened().isEmpty()) << "a cancel opened an app";

    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    ASSERT_NO_FATAL_FAILURE(tapEntry(linkedAppModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 10000));
    tapWhenDrawn(item(u"alertButton_1"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() == 1; }, 10000)) << "the chosen app never opened";
    EXPECT_EQ(browser.opened().constFirst(), QUrl(u"com.ostrel.qa://open"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 10000));
}

TEST_P(SideMenuHandOffs, TheOnlyLinkedAppOpensWithoutAsking)
{
    ASSERT_TRUE(browser.ready());
    browser.installApps({u"com.ostrel.launcher"_s});
    ASSERT_NO_FATAL_FAILURE(signInAtBayside());

    ASSERT_NO_FATAL_FAILURE(tapEntry(linkedAppModule));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() == 1; }, 10000)) << "the app never opened";
    EXPECT_EQ(browser.opened().constFirst(), QUrl(u"com.ostrel.launcher://open"_s));
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << "one app needs no question";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinnerShown() && !container->isBusy(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SideMenuHandOffs, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

// A user who keeps his shifts in the device calendar and lands elsewhere than My Schedule: the side menu,
// once shown after the sign-in, copies his shifts of the weeks ahead into the calendar.
class ShellRoadWithCalendarSync : public ShellRoad {
protected:
    static constexpr std::int64_t demoEmployeeId = 502;

    void SetUp() override
    {
        ShellRoad::SetUp();
        // Chosen in an earlier run: the defaults the app started with are its own.
        UserDefaults::setCalSyncPreferenceName(demoEmployeeId, true);
        UserDefaults::setLandingPage(u"Contacts"_s);
    }

    void TearDown() override
    {
        ShellRoad::TearDown();
        UserDefaults::standard().remove(u"landingPage"_s);
        UserDefaults::setCalSyncPreferenceName(demoEmployeeId, false);
    }

    [[nodiscard]] int calendarLoads() const { return test::calendarSyncLoads(server.requests()); }
};

TEST_P(ShellRoadWithCalendarSync, TheShownMenuCopiesTheShiftsIntoTheDeviceCalendar)
{
    constexpr int contactsModule = 4;
    ASSERT_TRUE(signIn()) << graph->alertPresenter().message().toStdString();
    menu = graph->sideMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu && menu->selectedModuleId() == contactsModule; }, 20000))
        << "the sign-in did not land on Contacts";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarLoads() >= 1; }, 20000))
        << "the side menu started no calendar sync";
    const QString calendar = graph->deviceLinks().calendarPath();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(calendar);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("BEGIN:VEVENT");
        },
        20000))
        << "no shift reached the device calendar";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShellRoadWithCalendarSync, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
