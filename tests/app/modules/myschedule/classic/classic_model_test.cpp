/*
 * Drives the classic list's view model over real services and cache layers against a loopback
 * server, with a fixed session and an environment that records where the user is sent. The fixture
 * signs in, empties the schedule cache and listens on the store. A test builds its model with
 * makeModel, triggers work through fetchData, a store action or a notification, and then runs the
 * event loop in classicSettle until the expected state appears, because answers arrive
 * asynchronously. What a phone does is read from the environment's records, what a tablet does
 * from the day selections heard on the store.
 */
#include "myscheduletestsupport.h"

#include "myschedule/classic/classicscheduleenvironment.h"
#include "myschedule/classic/myscheduleviewmodel.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myscheduleservice.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "myschedule/shifttradesmapper.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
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
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

/** The store's work weeks start on Mondays, counted from today at the store. */
class ClassicListSession : public FixedSession {
public:
    // Gives midnight of the Monday on or before the date, in the store's zone; no date gives no
    // week.
    std::optional<Instant> workWeekStart(std::optional<Instant> date) override
    {
        if (!date)
            return std::nullopt;
        const Calendar calendar = clientCalendar(zone);
        const Instant day = calendar.startOfDay(*date);
        const int weekday = calendar.component(CalendarComponent::weekday, day); // 1 is Sunday
        // Turns the weekday into days since Monday: Monday is 2 and gives 7 % 7 = 0, Saturday is 7
        // and gives 5, Sunday is 1 and gives 6, so a Sunday belongs to the week that began six
        // days earlier.
        return calendar.adding(CalendarComponent::day, -((weekday + 5) % 7), day);
    }
    std::optional<Interval> workInterval(int startWeek, int endWeek) override
    {
        // Week 1 is the week holding today, and the end is the Monday after the last week: weeks 1
        // to 22 add 0 and 154 days to this week's Monday.
        const Calendar calendar = clientCalendar(zone);
        const auto start = workWeekStart(todayAtClient(zone));
        const auto from = calendar.adding(CalendarComponent::day, (startWeek - 1) * 7, *start);
        const auto to = calendar.adding(CalendarComponent::day, endWeek * 7, *start);
        return Interval{*from, *to};
    }
};

/** Where the classic list sent the user, and what it showed and started. */
class RecordingClassicScheduleEnvironment final : public ClassicScheduleEnvironment {
public:
    // Counts the call and drops the exception; the tests check that a failure was shown, not its
    // text.
    void showFailure(const std::exception_ptr &) override { ++failuresShown; }
    void calendarSync() override { ++calendarSyncs; }
    void showDayDetailsPhone(MyScheduleDayRow day, MyScheduleShiftsViewModel row) override
    {
        // Keeps its own copies of the day and the row, so they can still be compared after the
        // model has rebuilt its sections.
        opened.emplace_back(std::move(day), std::move(row));
    }
    void loadDayDetailsPad() override {}
    // Keeps the title alone; the schedules' details passed along are not recorded.
    void showWeekDetails(QString title, std::optional<SchedulesInfoModel>) override { weekDetails.append(title); }
    void showMyPay(Instant) override {}

    std::vector<std::pair<MyScheduleDayRow, MyScheduleShiftsViewModel>> opened;
    QStringList weekDetails;
    int failuresShown = 0;
    int calendarSyncs = 0;
};

// Swallows the reports: the trades mapper takes a reporter, but no test here looks at what it is
// told.
class ClassicListReporter : public NonFatalReporter {
public:
    void record(const NonFatalReport &) override {}
};

/** Runs the event loop until `done` holds; false after twenty seconds. */
bool classicSettle(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before any event is handled, so a state that already holds returns
    // true at once. A caller waiting for a change must therefore ask for something that isn't true
    // yet.
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        // Handling events here, instead of sleeping, lets replies, queued signals and store
        // actions reach the model on this thread. The 20 milliseconds bound one round, so the
        // deadline is looked at regularly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/** The classic list over the real services and the loopback server, Ann (77) signed in. */
class ClassicListTest : public testing::Test {
protected:
    ClassicListTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
        harness.setOnline(true);
        // Thrown because ASSERT macros can't be used in a constructor; the test fails without
        // running its body.
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        auth->user = 77;
        // Leftover cached schedules could otherwise answer a load. The purge is queued work, so
        // the next line waits for the queue to drain before a test can start loading.
        schedule->purgeAll();
        await(schedule->workQ().drained());
        // Hears every action on the store, those a test sends itself as well as those of the
        // model, which is why daySelections filters by kind.
        store->subscribe(&context, [this](const MyScheduleAction &action) { heard.push_back(action); });
    }

    // Wires a model to the fixture's shared services, store and environment. The idiom decides how
    // a tapped day is handled: a phone opens the chooser, a tablet announces the day on the store.
    std::unique_ptr<MyScheduleViewModel> makeModel(UserInterfaceIdiom idiom = UserInterfaceIdiom::phone)
    {
        ClassicScheduleDependencies deps;
        deps.service = std::make_shared<MyScheduleService>(auth, schedule, offers, autoTrades, trades);
        deps.tradeService = trades;
        deps.builder = std::make_shared<MyScheduleSectionsBuilder>(auth);
        deps.tradesMapper = std::make_shared<ShiftTradesMapper>(auth, std::make_shared<ClassicListReporter>());
        deps.store = store;
        deps.auth = auth;
        // Passed as a plain pointer: the fixture keeps the center, and the model is a local of the
        // test body and is gone before it.
        deps.notificationCenter = &center;
        deps.idiom = idiom;
        deps.environment = environment;
        auto model = std::make_unique<MyScheduleViewModel>(std::move(deps));
        // Watches the list model during every later change and aborts the run as soon as its
        // signals and its contents disagree, for example on a row count changed without notice.
        tester = std::make_unique<QAbstractItemModelTester>(
            model->sectionsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return model;
    }

    // Both halves are needed: before the first load the model is idle without sections, and during
    // a reload it can still show the old sections while busy.
    static bool loaded(const MyScheduleViewModel &model) { return model.hasSections() && !model.isLoading(); }

    [[nodiscard]] std::vector<MyScheduleAction> daySelections() const
    {
        std::vector<MyScheduleAction> out;
        for (const auto &action : heard)
            if (action.kind == MyScheduleAction::Kind::daySelected)
                out.push_back(action);
        return out;
    }

    /** The posted-shift answers take a while, so that a second load can be asked for during the first. */
    void slowShifts()
    {
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
            [](const testserver::Request &) {
                // Holds each answer back for 400 milliseconds, long enough for two fetchData calls
                // made back to back to overlap.
                QThread::msleep(400);
                return testserver::Response::json(QJsonArray{});
            },
            testserver::TestServer::Access::Protected);
    }

    void failTrades()
    {
        // Breaks the trades request alone; the other routes go on answering, so a load fails
        // through one of its parts.
        harness.server.addRoute(
            testserver::Method::Get, u"/kv/rest/trades/sources"_s,
            [](const testserver::Request &) {
                return testserver::Response::error(500, u"DOWN"_s, u"trades are down"_s);
            },
            testserver::TestServer::Access::Protected);
    }

    // Stays first among the members: the cache layers and the trade service below are built from
    // its network and session and are destroyed before it.
    SessionHarness harness;
    NotificationCenter center;
    QObject context;
    std::shared_ptr<ClassicListSession> auth = std::make_shared<ClassicListSession>();
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>();
    std::shared_ptr<MyScheduleCacheLayer> schedule
        = std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session);
    std::shared_ptr<OffersCacheLayer> offers = std::make_shared<OffersCacheLayer>(harness.network, harness.session);
    std::shared_ptr<AutoTradesCacheLayer> autoTrades
        = std::make_shared<AutoTradesCacheLayer>(harness.network, harness.session);
    std::shared_ptr<ShiftTradeService> trades = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::vector<MyScheduleAction> heard;
    const std::shared_ptr<RecordingClassicScheduleEnvironment> environment
        = std::make_shared<RecordingClassicScheduleEnvironment>();
    // This and the three names below refer to fields of the environment, so they show its current
    // state. They stay valid because the environment is declared before them and its pointer is
    // const.
    const std::vector<std::pair<MyScheduleDayRow, MyScheduleShiftsViewModel>> &opened = environment->opened;
    const QStringList &weekDetails = environment->weekDetails;
    const int &failuresShown = environment->failuresShown;
    const int &calendarSyncs = environment->calendarSyncs;
};

TEST_F(ClassicListTest, LoadsTwentyTwoWeeksAndAPhoneTapOffersTheDaysRows)
{
    auto model = makeModel();
    QSignalSpy loading(model.get(), &MyScheduleViewModel::loadingChanged);
    model->fetchData(true, true);
    // Checked before the event loop runs: fetchData has to mark the model busy within the call
    // itself.
    EXPECT_TRUE(model->isLoading());
    ASSERT_TRUE(classicSettle([&] { return loaded(*model); }));
    ASSERT_EQ(model->sections().size(), 22u);
    ASSERT_EQ(model->sectionsModel()->rowCount(), 22);
    // The section ids count from 0, so 22 weeks end at 21.
    EXPECT_EQ(model->sections().front().weekInfo.id, 0);
    EXPECT_EQ(model->sections().back().weekInfo.id, 21);
    EXPECT_EQ(loading.count(), 2) << "busy once, idle once";
    EXPECT_EQ(failuresShown, 0);
    EXPECT_EQ(calendarSyncs, 1);
    EXPECT_TRUE(model->lastUpdatedDate().has_value());

    // A phone: the tap opens the chooser of the day's rows; nothing goes on the bus.
    const MyScheduleDayRow &day = model->sections().at(1).dayRows.front();
    model->selectDay(day.id);
    EXPECT_TRUE(model->isShowedShiftDialogForPhone());
    EXPECT_EQ(model->chooserTitles().size(), qsizetype(day.shiftRows.size()));
    EXPECT_TRUE(daySelections().empty());
    // The day's rows come from the server's data and may be empty; there is then nothing to
    // choose.
    if (!day.shiftRows.empty()) {
        model->chooseShift(0);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front().first.id, day.id);
        // Choosing a row also closes the chooser.
        EXPECT_FALSE(model->isShowedShiftDialogForPhone());
    }

    // A week header clears the selection and opens the week's details.
    model->openWeekDetails(1);
    EXPECT_EQ(weekDetails, QStringList{model->sections().at(1).intervalTitle});
    EXPECT_FALSE(model->selectedDay());

    // A segment chosen on the details side marks nothing on a phone.
    store->send(MyScheduleAction::shiftsSegmentSelected(5));
    // Waits until the action has gone round the store; checked straight after the send, the empty
    // segment below would prove nothing.
    ASSERT_TRUE(classicSettle(
        [&] { return !heard.empty() && heard.back().kind == MyScheduleAction::Kind::shiftsSegmentSelected; }));
    EXPECT_EQ(model->selectedShiftsSegmentId(), QString());
}

// Two loads overlap on the slowed route. Only the answer to the latest request may be published,
// and the busy state has to span both loads without a gap.
TEST_F(ClassicListTest, AReloadDuringALoadDropsTheOlderAnswerAndStaysBusyUntilTheLastEnds)
{
    slowShifts();
    auto model = makeModel();
    QSignalSpy loading(model.get(), &MyScheduleViewModel::loadingChanged);
    QSignalSpy published(model.get(), &MyScheduleViewModel::sectionsChanged);
    model->fetchData(true, true);
    model->fetchData(true, true);
    ASSERT_TRUE(classicSettle([&] { return loaded(*model); }));
    EXPECT_EQ(published.count(), 1) << "the first load's answer was older than what was asked: dropped";
    // Each change of the busy state counts once, so loads that switched it separately would give
    // four.
    EXPECT_EQ(loading.count(), 2) << "busy from the first load until the last one ended";
    // The calendar copy follows a published load, so the dropped answer must not start one.
    EXPECT_EQ(calendarSyncs, 1);
}

TEST_F(ClassicListTest, AFailedReloadKeepsTheSectionsAndSaysWhy)
{
    auto model = makeModel();
    model->fetchData(true, true);
    ASSERT_TRUE(classicSettle([&] { return loaded(*model); }));
    const QString firstWeek = model->sections().front().intervalTitle;

    // Broken only after a successful load, so there are sections that the failed one could wrongly
    // clear.
    failTrades();
    // Created after the first load, so it counts what the reload publishes and nothing earlier.
    QSignalSpy published(model.get(), &MyScheduleViewModel::sectionsChanged);
    model->fetchData(true, true);
    // Waits for the failure as well as for the idle state, as the two need not come in the same
    // turn of the event loop.
    ASSERT_TRUE(classicSettle([&] { return !model->isLoading() && failuresShown == 1; }));
    EXPECT_EQ(published.count(), 0);
    ASSERT_EQ(model->sections().size(), 22u);
    EXPECT_EQ(model->sections().front().intervalTitle, firstWeek);
    EXPECT_EQ(calendarSyncs, 1) << "no calendar copy after a failed load";
}

// The day selections heard add up through the test: one from the load, the second from the tap,
// the third from the reload, the fourth from the store switch and the fifth from the schedule
// notification. Each wait names the next count, so an extra or missing selection breaks a later
// step.
TEST_F(ClassicListTest, ATabletFollowsReloadsStoreSwitchesAndScheduleChanges)
{
    auto model = makeModel(UserInterfaceIdiom::pad);
    model->fetchData(true, true);
    // The selection travels over the store, so it may be heard after the sections are already
    // there.
    ASSERT_TRUE(classicSettle([&] { return loaded(*model) && !daySelections().empty(); }));
    // The first day of the first week is selected and the details told to open its first day part.
    const MyScheduleDayRow first = model->sections().front().dayRows.front();
    ASSERT_TRUE(model->selectedDay());
    EXPECT_EQ(model->selectedDay()->id, first.id);
    EXPECT_TRUE(daySelections().back().flag);

    // A tapped day goes on the bus; a reload of the details' choice selects the rebuilt day again.
    const MyScheduleDayRow later = model->sections().at(2).dayRows.at(1);
    // The day was copied from the sections, not referenced, because the reloads below rebuild them
    // and its id is still needed.
    model->selectDay(later.id);
    EXPECT_FALSE(model->isShowedShiftDialogForPhone());
    ASSERT_TRUE(classicSettle([&] { return daySelections().size() == 2; }));
    EXPECT_EQ(daySelections().back().dayRow->id, later.id);
    store->send(MyScheduleAction::reloadData(false));
    ASSERT_TRUE(classicSettle([&] { return daySelections().size() == 3 && !model->isLoading(); }));
    EXPECT_EQ(daySelections().back().dayRow->id, later.id);
    // The flag is false here, in contrast to the first load: the reload keeps the chosen day and
    // doesn't ask the details to start from the first day part.
    EXPECT_FALSE(daySelections().back().flag);

    // The segment the details chose marks the row.
    store->send(MyScheduleAction::shiftsSegmentSelected(41));
    ASSERT_TRUE(classicSettle([&] { return model->selectedShiftsSegmentId() == u"41"_s; }));

    // A store switch and a changed schedule reload from the first day.
    center.post(NotificationConstants::revealFrontDidStoreChanged);
    // After the switch the selection falls back from the later day to the first one, with the flag
    // set again.
    ASSERT_TRUE(classicSettle([&] { return daySelections().size() == 4 && !model->isLoading(); }));
    EXPECT_EQ(daySelections().back().dayRow->id, first.id);
    EXPECT_TRUE(daySelections().back().flag);
    center.post(u"KVAppDelegateDidScheduleChangedNotification"_s);
    ASSERT_TRUE(classicSettle([&] { return daySelections().size() == 5 && !model->isLoading(); }));
    EXPECT_EQ(daySelections().back().dayRow->id, first.id);
}

TEST_F(ClassicListTest, AChangedShiftScrollsToItsWeekOnceLoaded)
{
    auto model = makeModel();
    const Calendar calendar = clientCalendar(auth->zone);
    // A shift in the afternoon of the last day of the third week, as the server times it.
    const Instant monday = *auth->workWeekStart(todayAtClient(auth->zone));
    // The third week covers days 14 to 20 after this Monday, so 20 is its Sunday, the last day
    // that still belongs to it.
    const Instant sunday = *calendar.adding(CalendarComponent::day, 20, monday);
    // Fifteen hours after midnight is 15:00, or an hour off on a Sunday when the clocks change;
    // either way it stays within the day.
    const Instant afternoon = sunday.addingSeconds(15 * 3600);
    // Before any load: the date waits for the first one.
    store->send(MyScheduleAction::shiftChanged(afternoon.toUDate()));
    ASSERT_TRUE(classicSettle([&] { return model->shiftDateForScroll().has_value(); }));
    // The event alone must not start a load: the date is just kept until one is asked for.
    EXPECT_FALSE(model->isLoading());
    model->fetchData(true, true);
    ASSERT_TRUE(classicSettle([&] { return loaded(*model); }));
    EXPECT_EQ(model->scrollToSectionId(), 2) << "the week holding the shift's day, its last day included";
    // The date is used up by the load, so a later load doesn't scroll again on its account.
    EXPECT_FALSE(model->shiftDateForScroll());

    // With the list shown, the event empties it at once and loads again.
    model->setScrollToSectionId(-1);
    // The section id was put back to -1 just before, so the 2 expected at the end can only come
    // from this second event.
    store->send(MyScheduleAction::shiftChanged(afternoon.toUDate()));
    // The emptied list has to be seen first: loaded would hold at once on the old sections, and
    // the test would end before the new load.
    ASSERT_TRUE(classicSettle([&] { return !model->hasSections(); }));
    ASSERT_TRUE(classicSettle([&] { return loaded(*model); }));
    EXPECT_EQ(model->scrollToSectionId(), 2);
}

} // namespace
} // namespace kv::test
