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

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cachelayers/autotradescachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/network/nonfatalreporter.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/notificationconstants.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** Counts the device-calendar syncs the list started; opens nothing. */
class CountingWeeksEnvironment final : public MyScheduleWeeksEnvironment {
public:
    void calendarSync() override { ++calendarSyncs; }
    void showDayDetails(
        MyScheduleDayRow, std::optional<MyScheduleShiftsViewModel>, std::optional<ShiftItemType>) override
    {
    }
    void showMyPay(Instant) override {}
    void showWeekDetails(QString, const SchedulesInfoModel &) override {}

    int calendarSyncs = 0;
};

/** Work weeks start on `firstWeekday` at the store (1 is Sunday), read in the store's zone at each call. */
class WeeksListSession : public FixedSession {
public:
    int firstWeekday = 2;

    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        const Calendar calendar = clientCalendar(zone);
        const Instant day = calendar.startOfDay(*date);
        const int weekday = calendar.component(CalendarComponent::weekday, day); // 1 is Sunday
        return calendar.adding(CalendarComponent::day, -((weekday - firstWeekday + 7) % 7), day);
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

class WeeksListReporter : public NonFatalReporter {
public:
    void record(const NonFatalReport &) override {}
};

/** Runs the event loop until `done` holds; false after five seconds. */
bool weeksSettle(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/**
 * The week list over the real services, cache layers and the loopback server, Ann (77) signed in.
 * The sign-in's tokens are dated by the real clock, so the weeks are those of today; the expected
 * ranges are worked out from the session's work weeks.
 */
class WeeksModelTest : public testing::Test {
protected:
    WeeksModelTest()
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
    }

    std::unique_ptr<MyScheduleWeeksModel> makeModel(UserInterfaceIdiom idiom = UserInterfaceIdiom::phone)
    {
        MyScheduleWeeksDependencies deps;
        deps.service = std::make_shared<MyScheduleService>(auth, schedule, offers, autoTrades, trades);
        deps.tradeService = trades;
        deps.builder = std::make_shared<MyScheduleSectionsBuilder>(auth);
        deps.tradesMapper = std::make_shared<ShiftTradesMapper>(auth, std::make_shared<WeeksListReporter>());
        deps.store = store;
        deps.auth = auth;
        deps.notificationCenter = &center;
        deps.idiom = idiom;
        deps.environment = environment;
        auto model = std::make_unique<MyScheduleWeeksModel>(std::move(deps));
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return model;
    }

    /** The days of the posted-shift requests, as "start..end". */
    [[nodiscard]] QStringList postedRangeList() const
    {
        QStringList out;
        for (const auto &request : harness.server.requests())
            if (request.path == u"/kv/rest/shifts/posted"_s && request.queryValue(u"employeeId") != u"0"_s)
                out.append(request.queryValue(u"start").value_or(QString()).left(10) + u".."_s
                    + request.queryValue(u"end").value_or(QString()).left(10));
        return out;
    }
    [[nodiscard]] QString postedRanges() const { return postedRangeList().join(u" | "_s); }

    /** The days of week numbers `first` to `last` as the list asks for them: "start..end". */
    [[nodiscard]] QString range(int first, int last) const
    {
        const auto interval = auth->workInterval(first, last);
        const auto day = [this](Instant date) { return dateFormatter(u"yyyy-MM-dd"_s, auth->zone).string(date); };
        return day(interval->first) + u".."_s + day(interval->second);
    }

    static QString loadedIds(const MyScheduleWeeksModel &model)
    {
        QStringList ids;
        for (const auto &week : model.weekModels())
            if (!week.isNotLoaded)
                ids.append(QString::number(week.id));
        return ids.join(u' ');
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
    std::shared_ptr<WeeksListSession> auth = std::make_shared<WeeksListSession>();
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>();
    std::shared_ptr<MyScheduleCacheLayer> schedule
        = std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session);
    std::shared_ptr<OffersCacheLayer> offers = std::make_shared<OffersCacheLayer>(harness.network, harness.session);
    std::shared_ptr<AutoTradesCacheLayer> autoTrades
        = std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session);
    std::shared_ptr<ShiftTradeService> trades = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    std::unique_ptr<QAbstractItemModelTester> tester;
    const std::shared_ptr<CountingWeeksEnvironment> environment = std::make_shared<CountingWeeksEnvironment>();
    const int &calendarSyncs = environment->calendarSyncs;
};

TEST_F(WeeksModelTest, TheFirstChunkFillsPlaceholdersAndScrollingLoadsEachNextWeekOnce)
{
    // The server places the fixture's shifts on the first six days of the range asked for, and the first
    // card starts today: weeks that start today keep those shifts in that card whatever the weekday.
    auth->firstWeekday = clientCalendar(auth->zone).component(CalendarComponent::weekday, todayAtClient(auth->zone));
    auto model = makeModel();
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(model.get(), &QAbstractItemModel::rowsInserted);

    await(model->hardReload());
    ASSERT_EQ(model->rowCount(), 22);
    EXPECT_EQ(loadedIds(*model), u"0 1 2"_s);
    EXPECT_EQ(postedRanges(), range(1, 3));
    EXPECT_FALSE(model->isLoading());
    EXPECT_FALSE(model->data(model->index(0), MyScheduleWeeksModel::NotLoadedRole).toBool());
    EXPECT_TRUE(model->data(model->index(3), MyScheduleWeeksModel::NotLoadedRole).toBool());
    EXPECT_GT(model->data(model->index(0), MyScheduleWeeksModel::ShiftCountRole).toInt(), 0);

    // The third card comes into view: the next week alone loads, and reporting it again while that
    // load runs queues nothing more.
    model->dynamicLoad(2);
    model->dynamicLoad(2);
    model->dynamicLoad(1);
    ASSERT_TRUE(weeksSettle([&] { return loadedIds(*model) == u"0 1 2 3"_s && !model->isLoading(); }));
    // Id 3 loaded: a report of 6 loads ids 4 to 7 in one job, no week skipped.
    model->dynamicLoad(6);
    ASSERT_TRUE(weeksSettle([&] { return loadedIds(*model) == u"0 1 2 3 4 5 6 7"_s && !model->isLoading(); }));
    EXPECT_EQ(postedRanges().toStdString(),
        QString(range(1, 3) + u" | "_s + range(4, 4) + u" | "_s + range(5, 8)).toStdString());

    // The last card: the load asks one week beyond the list, whose week has no row to fill.
    model->dynamicLoad(21);
    ASSERT_TRUE(weeksSettle([&] { return loadedIds(*model).endsWith(u"21"_s) && !model->isLoading(); }));
    EXPECT_EQ(model->rowCount(), 22);
    // Stopping at the bottom again asks for nothing: the week beyond the list never shows.
    const qsizetype asked = postedRangeList().size();
    model->dynamicLoad(21);
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(postedRangeList().size(), asked);

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(inserts.count(), 1) << "the 22 rows are inserted once and then change in place";
    EXPECT_EQ(calendarSyncs, 4) << "one device-calendar sync per load that filled weeks, none for a load not made";
}

TEST_F(WeeksModelTest, ATabletLoadsFourWeeksFirst)
{
    auto model = makeModel(UserInterfaceIdiom::pad);
    await(model->hardReload());
    EXPECT_EQ(loadedIds(*model), u"0 1 2 3"_s);
    EXPECT_EQ(postedRanges(), range(1, 4));
}

TEST_F(WeeksModelTest, AFailedChunkShowsTheErrorViewAndClearsItsLoadingMarksAndRetryRecovers)
{
    auto model = makeModel();
    model->setDataLoadTriggered(true);
    await(model->hardReload());
    ASSERT_EQ(loadedIds(*model), u"0 1 2"_s);

    failShifts();
    model->dynamicLoad(2);
    ASSERT_TRUE(weeksSettle([&] { return model->isErrorViewShown(); }));
    EXPECT_EQ(loadedIds(*model), QString()) << "every week is a placeholder again";
    EXPECT_FALSE(model->isDataLoadTriggered()) << "the screen loads again when next shown";
    EXPECT_FALSE(model->isLoading()) << "a failed load leaves no week marked as loading";
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_FALSE(model->data(model->index(row), MyScheduleWeeksModel::LoadingRole).toBool()) << row;

    testserver::registerScheduleRoutes(harness.server);
    model->reload();
    EXPECT_FALSE(model->isErrorViewShown());
    EXPECT_TRUE(model->isDataLoadTriggered());
    ASSERT_TRUE(weeksSettle([&] { return loadedIds(*model) == u"0 1 2"_s && !model->isLoading(); }));
    EXPECT_FALSE(model->isErrorViewShown());
}

TEST_F(WeeksModelTest, AFullReloadMakesTheLoadsOfTheOldQueueChangeNothing)
{
    auto model = makeModel();
    await(model->hardReload());
    model->dynamicLoad(2);
    model->dynamicLoad(9);
    // Replaces the queue while those loads wait or run: only the new first chunk is loaded after it.
    await(model->hardReload());
    ASSERT_TRUE(weeksSettle([&] { return !model->isLoading(); }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(loadedIds(*model), u"0 1 2"_s);
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(calendarSyncs, 2);
}

TEST_F(WeeksModelTest, AStoreSwitchReloadsFromTheTopWithTheNewStoresWeeks)
{
    auto model = makeModel();
    await(model->hardReload());
    model->setScrollToWeekId(5);
    const QString oldStore = range(1, 3);
    ASSERT_EQ(postedRanges(), oldStore);

    // The new store is in Tokyo and its work weeks start on Sunday.
    auth->zone = u"Asia/Tokyo"_s;
    auth->firstWeekday = 1;
    center.post(NotificationConstants::revealFrontDidStoreChanged);
    EXPECT_EQ(model->scrollToWeekId(), 0) << "the list jumps to the top at once";
    ASSERT_TRUE(weeksSettle([&] { return postedRangeList().size() == 2 && !model->isLoading(); }));
    EXPECT_NE(range(1, 3), oldStore);
    EXPECT_EQ(postedRangeList().last(), range(1, 3));
    const Calendar tokyo = clientCalendar(u"Asia/Tokyo"_s);
    EXPECT_EQ(model->weekModels().front().weekInfo.startDate, tokyo.startOfDay(todayAtClient(u"Asia/Tokyo"_s)));
    EXPECT_EQ(loadedIds(*model), u"0 1 2"_s);
}

TEST_F(WeeksModelTest, ASingleShiftReloadWaitsForTheQueuedLoadsAndSyncsTheCalendarAfterEach)
{
    auto model = makeModel(UserInterfaceIdiom::pad);
    std::vector<MyScheduleAction::Kind> sent;
    store->subscribe(model.get(), [&sent](const MyScheduleAction &action) { sent.push_back(action.kind); });
    await(model->hardReload());
    sent.clear();
    const qsizetype before = postedRangeList().size();

    model->dynamicLoad(9);
    const Calendar calendar = clientCalendar(auth->zone);
    const auto wednesday = calendar.adding(CalendarComponent::day, 2, auth->workInterval(2, 2)->first);
    auto shift = scheduleShift(5001, dateFormatter(u"yyyy-MM-dd"_s, auth->zone).string(*wednesday), u"09:00"_s, 240);
    await(model->reloadShift(shift));
    // The queued chunk went first; the shift's week (id 1) reloaded after it, from the server.
    const QString after = postedRangeList().mid(before).join(u" | "_s);
    EXPECT_EQ(after, QString(range(5, 11) + u" | "_s + range(2, 2)));
    ASSERT_TRUE(
        weeksSettle([&] { return !sent.empty() && sent.back() == MyScheduleAction::Kind::localActivityIndicator; }));
    EXPECT_EQ(sent.front(), MyScheduleAction::Kind::localActivityIndicator);
    EXPECT_TRUE(model->weekModels()[1].loadingDays.empty());
    // The first chunk, the scrolled chunk and the shift's week: the device calendar hears of the changed
    // shift too.
    EXPECT_EQ(calendarSyncs, 3);
}

TEST_F(WeeksModelTest, AScheduleChangePushReloadsItsLoadedWeekAloneAndSyncsTheCalendar)
{
    auto model = makeModel();
    await(model->hardReload());
    ASSERT_EQ(loadedIds(*model), u"0 1 2"_s);
    ASSERT_EQ(calendarSyncs, 1);
    const qsizetype before = postedRangeList().size();
    // The push names its moment in milliseconds: the middle of a week at noon stays in that week
    // whatever the store's offset.
    const Calendar calendar = clientCalendar(auth->zone);
    const auto pushFor = [&](int weekNumber) {
        const auto day = calendar.adding(CalendarComponent::day, 3, auth->workInterval(weekNumber, weekNumber)->first);
        const Instant noon = day->addingSeconds(12 * 3600);
        return QVariantMap{{u"action_id"_s, QString::number(noon.secondsSince1970 * 1000, 'f', 0)}};
    };
    const auto settleAll = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    // Without its moment, or for a week still a placeholder (id 5), nothing loads.
    center.post(u"KVAppDelegateDidScheduleChangedNotification"_s);
    center.post(u"KVAppDelegateDidScheduleChangedNotification"_s, nullptr, pushFor(6));
    settleAll();
    EXPECT_EQ(postedRangeList().size(), before);
    EXPECT_EQ(calendarSyncs, 1);

    // For the loaded week id 1: that week alone reloads from the server, and the calendar syncs again.
    center.post(u"KVAppDelegateDidScheduleChangedNotification"_s, nullptr, pushFor(2));
    ASSERT_TRUE(weeksSettle([&] { return postedRangeList().size() == before + 1 && !model->isLoading(); }));
    EXPECT_EQ(postedRangeList().last(), range(2, 2));
    EXPECT_EQ(loadedIds(*model), u"0 1 2"_s);
    EXPECT_TRUE(weeksSettle([&] { return calendarSyncs == 2; })) << "the changed week never reached the calendar";
}

TEST_F(WeeksModelTest, AChangedShiftDateLoadsThroughTheWeekAfterItInOneJobAndScrollsToIt)
{
    struct Case {
        UserInterfaceIdiom idiom;
        int weekNumber; // of the changed shift's date
        int loadedThrough;
    };
    // Week id 7 on a phone: weeks 1 to 9; week id 0 on a tablet: its chunk of 4 is larger than 0 + 2.
    for (const Case c : {Case{UserInterfaceIdiom::phone, 8, 9}, Case{UserInterfaceIdiom::pad, 1, 4}}) {
        SCOPED_TRACE(c.weekNumber);
        harness.server.clearRequests();
        auto model = makeModel(c.idiom);
        await(model->hardReload());
        ASSERT_EQ(postedRangeList().size(), 1);
        const Instant changed = auth->workInterval(c.weekNumber, c.weekNumber)->first.addingSeconds(2.5 * 86400);
        store->send(MyScheduleAction::shiftChanged(changed.toUDate()));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(loadedIds(*model), QString()) << "every week is a placeholder until the load ends";
        ASSERT_TRUE(weeksSettle([&] { return postedRangeList().size() == 2 && !model->isLoading(); }));
        EXPECT_EQ(postedRangeList().last(), range(1, c.loadedThrough));
        EXPECT_EQ(model->scrollToWeekId(), c.weekNumber - 1);
        QStringList through;
        for (int id = 0; id < c.loadedThrough; ++id)
            through.append(QString::number(id));
        EXPECT_EQ(loadedIds(*model), through.join(u' '));
    }
}

TEST_F(WeeksModelTest, AShiftReloadDroppedByAFullReloadStillEndsAndHidesItsIndicator)
{
    auto model = makeModel(UserInterfaceIdiom::pad);
    std::vector<bool> indicator;
    store->subscribe(model.get(), [&indicator](const MyScheduleAction &action) {
        if (action.kind == MyScheduleAction::Kind::localActivityIndicator)
            indicator.push_back(action.flag);
    });
    await(model->hardReload());

    // The shift's week waits behind a chunk; the full reload drops it with the old queue.
    model->dynamicLoad(9);
    const auto monday = auth->workInterval(2, 2)->first;
    auto shift = scheduleShift(5002, dateFormatter(u"yyyy-MM-dd"_s, auth->zone).string(monday), u"09:00"_s, 240);
    bool ended = false;
    const auto watch = [](QCoro::Task<void> reload, bool *ended) -> QCoro::Task<void> {
        co_await std::move(reload);
        *ended = true;
    };
    auto watched = watch(model->reloadShift(shift), &ended);
    await(model->hardReload());
    ASSERT_TRUE(weeksSettle([&] { return ended; })) << "whoever awaits the dropped reload waits for ever";
    EXPECT_EQ(indicator, (std::vector<bool>{true, false}));
}

TEST_F(WeeksModelTest, ATabletsLoadOfTheSelectedDaysWeekPostsItsReloadedRowForThePane)
{
    // Weeks that start today, so that the first card holds the fixture's shifts.
    auth->firstWeekday = clientCalendar(auth->zone).component(CalendarComponent::weekday, todayAtClient(auth->zone));
    for (const auto idiom : {UserInterfaceIdiom::pad, UserInterfaceIdiom::phone}) {
        SCOPED_TRACE(idiom == UserInterfaceIdiom::pad ? "tablet" : "phone");
        auto model = makeModel(idiom);
        std::vector<MyScheduleAction> updates;
        store->subscribe(model.get(), [&updates](const MyScheduleAction &action) {
            if (action.kind == MyScheduleAction::Kind::shiftUpdated)
                updates.push_back(action);
        });
        const auto settleBus = [] {
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        await(model->hardReload());
        settleBus();
        EXPECT_TRUE(updates.empty()) << "nothing was selected";

        // The user taps the first shift of the first week.
        const MyScheduleDayRow *day = nullptr;
        for (const MyScheduleDayRow &candidate : model->weekModels()[0].dayRows)
            if (!day && !candidate.shiftRows.empty())
                day = &candidate;
        ASSERT_TRUE(day);
        const MyScheduleDayRow selectedDay = *day;
        const MyScheduleShiftsViewModel row = day->shiftRows.front();
        store->send(MyScheduleAction::shiftSelected(selectedDay, row, row.shiftType));
        settleBus();

        // Later weeks load: the pane's day is not among them.
        model->dynamicLoad(2);
        ASSERT_TRUE(weeksSettle([&] { return !model->isLoading() && !model->weekModels()[3].isNotLoaded; }));
        settleBus();
        EXPECT_TRUE(updates.empty());

        await(model->hardReload());
        settleBus();
        if (idiom == UserInterfaceIdiom::phone) {
            EXPECT_TRUE(updates.empty()) << "a phone has no pane beside the list";
            continue;
        }
        ASSERT_EQ(updates.size(), 1u);
        ASSERT_TRUE(updates[0].dayRow);
        EXPECT_EQ(updates[0].dayRow->id, selectedDay.id);
        ASSERT_TRUE(updates[0].shiftRow && updates[0].shiftType);
        EXPECT_TRUE(updates[0].shiftRow->shiftType == row.shiftType);
        EXPECT_TRUE(*updates[0].shiftType == row.shiftType);

        // A failed load forgets the selection: the loads after it post nothing.
        failShifts();
        await(model->hardReload());
        ASSERT_TRUE(model->isErrorViewShown());
        testserver::registerScheduleRoutes(harness.server);
        await(model->hardReload());
        settleBus();
        EXPECT_EQ(updates.size(), 1u);
    }
}

TEST_F(WeeksModelTest, ADeepLinkedOpenShiftIsOpenedOnceAfterTheLoad)
{
    auto model = makeModel();
    std::vector<MyScheduleAction> deepLinks;
    store->subscribe(model.get(), [&deepLinks](const MyScheduleAction &action) {
        if (action.kind == MyScheduleAction::Kind::showDayDetailsFromDeepLink)
            deepLinks.push_back(action);
    });
    // Without a week there is nothing to load.
    store->send(MyScheduleAction::availablePickup(7002, std::nullopt));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(postedRanges().isEmpty());

    // A week two weeks on: the list loads through the week after it in one job.
    const auto weekTwo = auth->workInterval(3, 3)->first;
    const Instant linkedDay = weekTwo.addingSeconds(2.5 * 86400);
    serveOpenShiftOn(harness.server, 7002,
        QDate::fromString(dateFormatter(u"yyyy-MM-dd"_s, auth->zone).string(linkedDay), Qt::ISODate));
    store->send(MyScheduleAction::availablePickup(7002, linkedDay.toUDate()));
    ASSERT_TRUE(weeksSettle([&] { return !deepLinks.empty(); }));
    EXPECT_EQ(postedRanges(), range(1, 4));
    ASSERT_EQ(deepLinks.size(), 1u);
    ASSERT_TRUE(deepLinks[0].shiftType.has_value());
    EXPECT_TRUE(deepLinks[0].shiftType->isAvailable());
    EXPECT_GE(model->scrollToWeekId(), 0) << "the list scrolls to the open shift's week";

    // The id is forgotten: the next load opens nothing.
    await(model->hardReload());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(deepLinks.size(), 1u);
}

} // namespace
} // namespace kv::test
