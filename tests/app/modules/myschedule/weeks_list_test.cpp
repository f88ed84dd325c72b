// The week list on screen, offscreen, over the real services and the loopback server: the first chunk,
// scrolling to the end, the error view and Retry, a store switch and a deep-linked open shift; then the
// whole app for the pictures of the list (phone and tablet: loading, loaded, error, offline).
#include "demosignin.h"
#include "myscheduletestsupport.h"
#include "openshiftroute.h"

#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shifttradesmapper.h"
#include "myschedule/weeks/myscheduleweeksenvironment.h"
#include "myschedule/weeks/myscheduleweeksmodel.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "shell/navigation/stackviewnavigator.h"
#include "testserver/handlers.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/datecomponents.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"
#include "reachability/manualpathsource.h"
#include "reachability/reachabilitybridge.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/userinterfaceidiom.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

#include <set>
#include <stdexcept>
#include <vector>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** Work weeks start on Monday at the store, read in the store's zone at each call. */
class WeekListSession : public FixedSession {
public:
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        const Calendar calendar = clientCalendar(zone);
        const Instant day = calendar.startOfDay(*date);
        const int weekday = calendar.component(CalendarComponent::weekday, day); // 1 is Sunday
        return calendar.adding(CalendarComponent::day, -((weekday + 5) % 7), day);
    }
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        const Calendar calendar = clientCalendar(zone);
        const auto start = workWeekStart(calendar.startOfDay(todayAtClient(zone)));
        const auto from = calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, *start);
        const auto to = calendar.adding(CalendarComponent::day, endWeek * 7, *start);
        return Interval{*from, *to};
    }
};

struct OpenedDay {
    std::int64_t dayId = 0;
    std::optional<ShiftItemType::Kind> kind;
};

/** The days the list opened, with the kind of the tapped card. */
class DayOpeningWeeksEnvironment final : public MyScheduleWeeksEnvironment {
public:
    void calendarSync() override {}
    void showDayDetails(
        MyScheduleDayRow day, std::optional<MyScheduleShiftsViewModel>, std::optional<ShiftItemType> type) override
    {
        opened.push_back({day.id, type ? std::optional(type->kind()) : std::nullopt});
    }
    void showMyPay(Instant) override {}
    void showWeekDetails(QString, const SchedulesInfoModel &) override {}

    std::vector<OpenedDay> opened;
};

/** The list screen alone in a phone-sized window, Ann (77) signed in to the loopback server. */
class WeekListView : public testing::Test {
protected:
    WeekListView()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
        harness.setOnline(true);
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        auth->user = 77;
        auth->clientPermissions = {static_cast<std::int64_t>(KV_PERM::offeredShifts)};
        auth->employeePermissions = {static_cast<std::int64_t>(KV_PERM::autoTradeRules)};
        schedule->purgeAll();
        await(schedule->workQ().drained());

        MyScheduleWeeksDependencies deps;
        deps.service = std::make_shared<MyScheduleService>(auth, schedule, offers, autoTrades, trades);
        deps.tradeService = trades;
        deps.builder = std::make_shared<MyScheduleSectionsBuilder>(auth);
        deps.tradesMapper = std::make_shared<ShiftTradesMapper>(auth, nullptr);
        deps.store = store;
        deps.auth = auth;
        deps.notificationCenter = &center;
        deps.idiom = UserInterfaceIdiom::phone;
        deps.environment = environment;
        model = std::make_unique<MyScheduleWeeksModel>(std::move(deps));
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.rootContext()->setContextProperty(u"weeksUnderTest"_s, model.get());
    }

    ~WeekListView() override
    {
        if (window)
            closeWindow(window);
    }

    void show()
    {
        window = loadWindow(engine, "Kelvaro.MySchedule", QSize(390, 760),
            "MyScheduleListView { anchors.fill: parent; weeks: weeksUnderTest }");
        ASSERT_TRUE(window);
    }

    QQuickItem *item(const QString &name) const { return findItem(window.get(), name); }

    bool shows(const QString &name, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(name);
                return found && found->isVisible() && found->opacity() > 0.99 && found->height() > 0;
            },
            timeoutMs);
    }

    [[nodiscard]] QString loadedIds() const
    {
        QStringList ids;
        for (const auto &week : model->weekModels())
            if (!week.isNotLoaded)
                ids.append(QString::number(week.id));
        return ids.join(u' ');
    }

    [[nodiscard]] QStringList postedRanges() const
    {
        QStringList out;
        for (const auto &request : harness.server.requests())
            if (request.path == u"/kv/rest/shifts/posted"_s && request.queryValue(u"employeeId") != u"0"_s)
                out.append(request.queryValue(u"start").value_or(QString()).left(10) + u".."_s
                    + request.queryValue(u"end").value_or(QString()).left(10));
        return out;
    }

    /** Flicks the list up until its end shows, letting each flick end (which reports the cards shown). */
    void scrollToEnd()
    {
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        for (int i = 0; i < 60 && !list->property("atYEnd").toBool(); ++i) {
            QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -6000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 30000));
        }
        ASSERT_TRUE(list->property("atYEnd").toBool());
    }

    void failShifts()
    {
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"the schedule is down"_s);
            },
            testserver::TestServer::Access::Protected);
    }

    SessionHarness harness;
    NotificationCenter center;
    std::shared_ptr<WeekListSession> auth = std::make_shared<WeekListSession>();
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>();
    std::shared_ptr<MyScheduleCacheLayer> schedule
        = std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session);
    std::shared_ptr<OffersCacheLayer> offers = std::make_shared<OffersCacheLayer>(harness.network, harness.session);
    std::shared_ptr<AutoTradesCacheLayer> autoTrades
        = std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session);
    std::shared_ptr<ShiftTradeService> trades = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    std::unique_ptr<MyScheduleWeeksModel> model;
    const std::shared_ptr<DayOpeningWeeksEnvironment> environment = std::make_shared<DayOpeningWeeksEnvironment>();
    const std::vector<OpenedDay> &opened = environment->opened;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(WeekListView, TheFirstChunkShowsAndScrollingToTheEndLoadsEachLaterWeekOnce)
{
    show();
    // The list loads by itself when it comes on screen: three weeks on a phone, the rest placeholders.
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadedIds() == u"0 1 2"_s && !model->isLoading(); }, 30000));
    EXPECT_TRUE(shows(u"Week 0 posted schedules label"_s));
    EXPECT_EQ(postedRanges().size(), 1);
    EXPECT_TRUE(model->isDataLoadTriggered());

    scrollToEnd();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *list = item(u"myScheduleWeekList"_s);
            if (!model->isLoading() && list && list->property("atYEnd").toBool() && !loadedIds().endsWith(u"21"_s))
                scrollToEnd(); // loaded weeks grow, which moves the end further down
            return loadedIds().endsWith(u"21"_s) && !model->isLoading();
        },
        60000));
    EXPECT_EQ(loadedIds().split(u' ').size(), 22);
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_21"_s));

    // No week was asked for twice: each range starts after the one before it ends.
    const QStringList ranges = postedRanges();
    for (qsizetype i = 1; i < ranges.size(); ++i)
        EXPECT_GE(ranges[i].left(10).toStdString(), ranges[i - 1].mid(12).toStdString())
            << ranges.join(u" | "_s).toStdString();
    EXPECT_FALSE(item(u"myScheduleErrorView"_s)) << "a list that never failed never made its error view";
}

TEST_F(WeekListView, AFailedLoadShowsTheErrorViewAndRetryLoadsAgain)
{
    failShifts();
    show();
    ASSERT_TRUE(shows(u"myScheduleErrorView"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"myScheduleWeekListBranch"_s)->isVisible(); }, 30000));
    EXPECT_TRUE(shows(u"myScheduleErrorRetry"_s));
    EXPECT_FALSE(model->isDataLoadTriggered());

    testserver::registerScheduleRoutes(harness.server);
    tap(window.get(), item(u"myScheduleErrorRetry"_s));
    ASSERT_TRUE(shows(u"myScheduleWeekListBranch"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadedIds() == u"0 1 2"_s && !model->isLoading(); }, 30000));
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"myScheduleErrorView"_s)->isVisible(); }, 30000));
    EXPECT_FALSE(model->isErrorViewShown());
}

TEST_F(WeekListView, AStoreSwitchReloadsTheListInTheNewStoresZone)
{
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadedIds() == u"0 1 2"_s && !model->isLoading(); }, 30000));
    const QString tokyo = u"Asia/Tokyo"_s;
    const auto tokyoToday
        = static_cast<std::int64_t>(clientCalendar(tokyo).startOfDay(todayAtClient(tokyo)).secondsSince1970);

    auth->zone = tokyo;
    center.post(NotificationConstants::revealFrontDidStoreChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return postedRanges().size() == 2 && !model->isLoading(); }, 30000));
    // The first day on screen is today in Tokyo, and the request asked for Tokyo's days.
    EXPECT_TRUE(shows(u"myScheduleDay_%1"_s.arg(tokyoToday)));
    const auto interval = auth->workInterval(1, 3);
    EXPECT_EQ(postedRanges().last().left(10), dateFormatter(u"yyyy-MM-dd"_s, tokyo).string(interval->first));
    EXPECT_EQ(loadedIds(), u"0 1 2"_s);
}

TEST_F(WeekListView, ADeepLinkedOpenShiftScrollsToItsWeekAndItsRowOpensTheDay)
{
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadedIds() == u"0 1 2"_s && !model->isLoading(); }, 30000));
    std::vector<MyScheduleAction> deepLinks;
    store->subscribe(model.get(), [&deepLinks](const MyScheduleAction &action) {
        if (action.kind == MyScheduleAction::Kind::showDayDetailsFromDeepLink)
            deepLinks.push_back(action);
    });

    // The user is far down the list when the link arrives.
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toDouble() > 1000; }, 30000));
    // The weeks that came on screen there have loaded: the link's reload is then the only one running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }, 30000));

    const auto weekTwo = auth->workInterval(3, 3)->first;
    const Instant linkedDay = weekTwo.addingSeconds(2.5 * 86400);
    serveOpenShiftOn(harness.server, 7002,
        QDate::fromString(dateFormatter(u"yyyy-MM-dd"_s, auth->zone).string(linkedDay), Qt::ISODate));
    store->send(MyScheduleAction::availablePickup(7002, linkedDay.toUDate()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deepLinks.empty(); }, 30000));
    ASSERT_TRUE(deepLinks[0].dayRow);
    const std::int64_t dayId = deepLinks[0].dayRow->id;

    // The list has scrolled back up to the open shift's week: its card is at the top.
    const auto week = model->getWeek(deepLinks[0].dayRow->date);
    ASSERT_TRUE(week);
    const auto topRow = [&] {
        int row = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, list->width() / 2),
            Q_ARG(qreal, list->property("contentY").toDouble() + 1));
        return row;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRow() == week->id; }, 30000)) << topRow() << " vs " << week->id;
    EXPECT_EQ(model->scrollToWeekId(), -1) << "the request is cleared once served";
    const QString prefix = dateFormatter(u"EEE, MMM d"_s, auth->zone).string(deepLinks[0].dayRow->date);
    ASSERT_TRUE(shows(prefix + u" openShiftsRow"_s));
    tap(window.get(), item(prefix + u" openShiftsRow"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 30000));
    EXPECT_EQ(opened.back().dayId, dayId);
    EXPECT_EQ(opened.back().kind, ShiftItemType::Kind::available);
}

/** The demo employee's list in the whole app, for its pictures. */
class WeekListPictures : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"weeks-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    QQuickItem *item(const QString &name) const { return findItem(window, name); }

    bool shows(const QString &name, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(name);
                return found && found->isVisible() && found->opacity() > 0.99 && found->height() > 0;
            },
            timeoutMs);
    }

    static constexpr int firstWeekWait = 40000;

    void logIn()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(login);
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000));
        for (const auto &[field, text] : {std::pair(u"usernameTextField"_s, u"eric.employee"_s),
                 std::pair(u"passwordTextField"_s, u"Harbour-Demo-2"_s)}) {
            QQuickItem *input = item(field);
            ASSERT_TRUE(input);
            input->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        tap(window, item(u"loginButton"_s));
        ASSERT_TRUE(waitPastDemoStoreChooser(window, [&] {
            return graph->navigator().depth() == 1 && graph->sideMenu();
        })) << graph->alertPresenter().message().toStdString();
        RevealContainer *container = graph->sideMenu()->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 30000));
        // The stack takes no touch while it still moves from the login screen to the shell: a pull then goes
        // nowhere.
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack && QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
    }

    void picture(const QString &name) { ASSERT_TRUE(app.saveScreenshot(u"myschedule"_s, name)); }

    testserver::TestServer server;
    RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

TEST_P(WeekListPictures, LoadingLoadedErrorAndOffline)
{
    const QString layout = QString::fromLatin1(GetParam().name);
    logIn();
    ASSERT_TRUE(shows(u"myScheduleWeekList"_s));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    ASSERT_TRUE(shows(u"Week 0 scheduled hours label"_s));
    picture(u"list-loaded-"_s + layout);

    // Next week's cards: the pending release's tag, the shift at the other store, open shifts.
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    auto *weeks = qobject_cast<MyScheduleWeeksModel *>(list->property("model").value<QObject *>());
    ASSERT_TRUE(weeks);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weeks->weekModels().at(1).isNotLoaded; }, 30000));
    std::set<ShiftItemType::Kind> kinds;
    for (const MyScheduleDayRow &day : weeks->weekModels().at(1).dayRows)
        for (const MyScheduleShiftsViewModel &row : day.shiftRows)
            kinds.insert(row.shiftType.kind());
    using Kind = ShiftItemType::Kind;
    EXPECT_EQ(kinds, (std::set<Kind>{Kind::regular, Kind::scheduledInOtherStore, Kind::offered, Kind::available}));
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 1), Q_ARG(int, 1));
    list->setProperty("contentY", list->property("contentY").toDouble() + 230);
    QTest::qWait(200);
    picture(u"list-cards-"_s + layout);

    // Further down, the weeks not asked for yet show their placeholders.
    const int firstUnloaded = GetParam().idiom == UserInterfaceIdiom::pad ? 4 : 3;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, firstUnloaded), Q_ARG(int, 1));
    ASSERT_TRUE(shows(u"myScheduleWeekSkeleton_%1"_s.arg(firstUnloaded)));
    picture(u"list-loading-"_s + layout);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");

    // The network goes: the loaded weeks stay, under the offline notice.
    auto *path = new ManualPathSource;
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    ASSERT_TRUE(shows(u"noConnectionView"_s));
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    picture(u"list-offline-"_s + layout);

    // Pulling to refresh without a network fails: the loaded weeks stay, and a banner says why.
    weeks->pullToRefresh();
    ASSERT_TRUE(shows(u"myScheduleRefreshError"_s));
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    EXPECT_FALSE(weeks->isErrorViewShown());
    picture(u"list-error-"_s + layout);
}

TEST_P(WeekListPictures, APullReloadsUnderASpinnerUntilItsAnswerComes)
{
    logIn();
    // The sign-in's own loads come first: a loaded machine takes a while for the first week.
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, firstWeekWait));
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    ASSERT_TRUE(list);
    const auto restingOffset
        = [list] { return list->property("contentY").toDouble() - list->property("originY").toDouble(); };
    QObject *weeks = list->property("model").value<QObject *>();
    ASSERT_TRUE(weeks);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !weeks->property("loading").toBool() && qFuzzyIsNull(restingOffset()); }, 30000));
    // The store's banners above the list come with their own loads and move the list down: the finger goes
    // where the list is once they are in.
    ASSERT_TRUE(shows(u"zantoBanner"_s));
    ASSERT_TRUE(shows(u"broadcastMessagesBanner"_s));
    const auto listTop = [list] { return list->mapToScene({0, 0}).y(); };
    double settledTop = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const double top = listTop();
            const bool settled = qFuzzyCompare(top, settledTop);
            settledTop = top;
            return settled;
        },
        5000));

    // The reload's answers are held back until the spinner has been seen.
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/shifts/posted"_s, held.handler(),
        testserver::TestServer::Access::Protected);

    // A finger pulls the list well past the threshold and lets go.
    test::pullDown(window, list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 30000)) << "the pull reloaded nothing";

    // While the answer is out the kit's header spins over the cards, which rest below it.
    QQuickItem *pull = item(u"myScheduleWeekListPull"_s);
    ASSERT_TRUE(pull);
    QQuickItem *spinner = findItem(list, u"refreshHeader"_s);
    ASSERT_TRUE(spinner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pull->property("loading").toBool() && spinner->isVisible(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(restingOffset(), -68); }, 30000)) << restingOffset();
    const double spinnerTop = spinner->mapToItem(list, {0, 0}).y();
    EXPECT_GE(spinnerTop, 0);
    EXPECT_LE(spinnerTop + spinner->height(), 68);
    picture(u"list-reloading-"_s + QString::fromLatin1(GetParam().name));

    // The server fails the reload: the spinner goes, and the weeks loaded before stay under a banner.
    held.answerAll(testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try later"_s));
    ASSERT_TRUE(shows(u"myScheduleRefreshError"_s));
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    EXPECT_FALSE(weeks->property("errorViewShown").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spinner->isVisible(); }, 30000));
}

// The first visible item under `root` whose name ends with `suffix` (a day's items are named after it).
QQuickItem *weekListItemEndingWith(QQuickItem *root, const QString &suffix)
{
    if (!root)
        return nullptr;
    if (root->objectName().endsWith(suffix) && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = weekListItemEndingWith(child, suffix))
            return found;
    return nullptr;
}

TEST_P(WeekListPictures, TheApprovedDayOffShowsOnItsDay)
{
    logIn();
    ASSERT_TRUE(shows(u"myScheduleWeekList"_s));
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    auto *weeks = qobject_cast<MyScheduleWeeksModel *>(list->property("model").value<QObject *>());
    ASSERT_TRUE(weeks);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return weeks->weekModels().size() > 2 && !weeks->weekModels().at(2).isNotLoaded && !weeks->isLoading(); },
        20000));

    // The demo employee has the whole Friday of the third week off, and no other day.
    std::vector<MyScheduleDayRow> daysOff;
    for (const MyScheduleWeekCard &week : weeks->weekModels())
        for (const MyScheduleDayRow &day : week.dayRows)
            if (day.timeOffs)
                daysOff.push_back(day);
    ASSERT_EQ(daysOff.size(), 1u);
    const MyScheduleDayRow &friday = daysOff.front();
    ASSERT_TRUE(weeks->getWeek(friday.date));
    EXPECT_EQ(weeks->getWeek(friday.date)->id, 2);
    EXPECT_EQ(clientCalendar(friday.timeZone).component(CalendarComponent::weekday, friday.date), 6) << "a Friday";
    EXPECT_TRUE(friday.timeOffs->isFullDay);
    EXPECT_EQ(friday.timeOffs->timeOffs, QStringList{u"Approved Off"_s});

    // On the third week's card the Friday shows the time off.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 1));
    QQuickItem *label = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            label = weekListItemEndingWith(list, u" Time Off Label"_s);
            return label != nullptr;
        },
        10000));
    list->setProperty(
        "contentY", list->property("contentY").toDouble() + label->mapToItem(list, {0, 0}).y() - list->height() / 3);
    ASSERT_TRUE(shows(label->objectName()));
    const double top = label->mapToItem(list, {0, 0}).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + label->height(), list->height());
    EXPECT_EQ(label->property("text").toString(), u"Approved Off"_s);
    EXPECT_FALSE(weekListItemEndingWith(list, u" Time Off description Label"_s)) << "a whole day needs no times";
    picture(u"list-timeoff-"_s + QString::fromLatin1(GetParam().name));
}

// Retry tapped while the error view still fades in (and the list has not yet faded out) brings the
// list back loaded, not as placeholders.
TEST_P(WeekListPictures, RetryTappedWhileTheErrorViewFadesInLoadsTheList)
{
    logIn();
    // The sign-in's own loads come first: a loaded machine takes a while for the first week.
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, firstWeekWait));
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    auto *weeks = qobject_cast<MyScheduleWeeksModel *>(list->property("model").value<QObject *>());
    ASSERT_TRUE(weeks);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weeks->isLoading(); }, 30000));

    auto *path = new ManualPathSource;
    ReachabilityBridge::shared().setPathSource(std::unique_ptr<NetworkPathSource>(path));
    path->setPath({NetworkPath::Status::unsatisfied, false, false});
    // A full reload, not a pull: a failed pull keeps the loaded weeks and shows no error view.
    weeks->reload();
    QQuickItem *errorView = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            errorView = item(u"myScheduleErrorView"_s);
            return errorView && errorView->isVisible() && errorView->opacity() > 0.02;
        },
        10000));
    path->setPath({NetworkPath::Status::satisfied, false, false});
    // The tap is meant to come while the error view fades in; a starved machine may have ended the fade (its
    // clock runs on), and the list must come back loaded either way.
    if (errorView->opacity() >= 0.9)
        std::cerr << "the error view had faded in before the tap\n";
    tap(window, item(u"myScheduleErrorRetry"_s));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !weeks->isErrorViewShown(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &all = weeks->weekModels();
            return all.size() > 2 && !all[0].isNotLoaded && !all[1].isNotLoaded && !all[2].isNotLoaded
                && !weeks->isLoading();
        },
        20000))
        << "the first weeks are loaded again";
    EXPECT_TRUE(shows(u"myScheduleWeekTiles_0"_s));
    EXPECT_TRUE(shows(u"Week 0 scheduled hours label"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !errorView->isVisible(); }, 30000));
    EXPECT_TRUE(weeks->isDataLoadTriggered());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WeekListPictures, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv::test
