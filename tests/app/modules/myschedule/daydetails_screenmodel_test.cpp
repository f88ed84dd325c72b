// The day details' models over the loopback server: a card's request goes once however often it is
// pressed, its failure is shown, the screen model ends on the latest selection, clears an error once
// a load goes through, and shows where a swap the user is asked to accept overlaps the user's shifts.
#include "myscheduletestsupport.h"
#include "support/pinnedmoment.h"

#include "kvkit/mobilecore/session/sessionharness.h"

#include "myschedule/classic/classiceveryoneelseviewmodel.h"
#include "myschedule/classic/myscheduledetailsviewmodel.h"
#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"
#include "myschedule/daydetails/myscheduledetailsservice.h"
#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "myschedule/daydetails/myscheduleeveryoneelsetabsviewmodel.h"
#include "myschedule/daydetails/myshiftcards.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/daydetails/shiftoverlapsservice.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/shifttradeservice.h"
#include "shell/offers/offersservice.h"

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/myschedulecachelayer.h"
#include "mobilecore/cachelayers/offerscachelayer.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"
#include "uicomponents/lists/listviewmodel.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;
using Action = ShiftCardViewModel::Action;
constexpr int screenModelWait = 20000;

class DayDetailsModelsTest : public testing::Test {
protected:
    DayDetailsModelsTest()
    {
        testserver::registerScheduleRoutes(harness.server);
        testserver::registerOfferRoutes(harness.server);
        testserver::registerTradeRoutes(harness.server);
        testserver::registerDayDetailsRoutes(harness.server);
        testserver::registerShiftTradeWriteRoutes(harness.server);
        harness.setOnline(true);
        if (!harness.login(u"ann.ng"_s, u"Harbour-42"_s).success)
            throw std::runtime_error("the test user did not sign in");
        auth->user = 77;
        service = std::make_shared<MyScheduleDetailsService>(auth,
            MyScheduleDetailsService::Layers{
                std::make_shared<MyScheduleCacheLayer>(harness.network, harness.session),
                std::make_shared<ClientCacheLayer>(harness.network, harness.session),
                std::make_shared<EmployeeCacheLayer>(harness.network, harness.session),
                std::make_shared<OffersCacheLayer>(harness.network, harness.session),
                std::make_shared<ShiftsCacheLayer>(harness.network, harness.session),
            },
            harness.network, harness.session);
        offers = std::make_shared<OffersService>(auth, harness.session,
            std::make_shared<OffersCacheLayer>(harness.network, harness.session), harness.network);
        context = {auth, service, store, {}, true, offers};
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &pathStart) const
    {
        qsizetype n = 0;
        for (const auto &request : harness.server.requests())
            n += request.method == method && request.path.startsWith(pathStart);
        return n;
    }

    void refuse(testserver::Method method, const QString &path)
    {
        harness.server.addRoute(
            method, path,
            [](const testserver::Request &) {
                return testserver::Response::error(409, u"TRADE_CLOSED"_s, u"The trade is already closed"_s);
            },
            testserver::TestServer::Access::Protected);
    }

    [[nodiscard]] std::unique_ptr<MyScheduleDetailsNewDesignViewModel> screenModel(bool isPad = true)
    {
        MyScheduleDetailsNewDesignViewModel::Dependencies deps;
        deps.auth = auth;
        deps.service = service;
        deps.tradeService = std::make_shared<ShiftTradeService>(harness.network, harness.session);
        deps.store = store;
        deps.isPad = isPad;
        deps.offers = offers;
        deps.overlaps = std::make_shared<ShiftOverlapsService>(auth, service);
        return std::make_unique<MyScheduleDetailsNewDesignViewModel>(std::move(deps));
    }

    /** The coworkers screen of `day`, as the coordinator opens it. */
    [[nodiscard]] std::unique_ptr<MyScheduleEveryoneElseTabsViewModel> coworkersScreen(
        std::shared_ptr<const MyScheduleDayRow> day, bool isAvailable = false,
        MyScheduleEveryoneElseTabsViewModel::DayStatus status
        = MyScheduleEveryoneElseTabsViewModel::DayStatus::Scheduled)
    {
        MyScheduleEveryoneElseTabsViewModel::Dependencies deps;
        deps.auth = auth;
        deps.service = service;
        deps.isPad = true;
        return std::make_unique<MyScheduleEveryoneElseTabsViewModel>(
            std::move(deps), std::move(day), isAvailable, status);
    }

    /** A day row of 2026-03-09 with the given row of the user's schedule. */
    static std::pair<std::shared_ptr<const MyScheduleDayRow>, MyScheduleShiftsViewModel> dayWith(ShiftItemType row)
    {
        auto day = std::make_shared<MyScheduleDayRow>();
        day->date = wallClock(scheduleZone, 2026, 3, 9);
        day->timeZone = scheduleZone;
        MyScheduleShiftsViewModel shiftRow{day->date, std::move(row), nullptr, std::nullopt};
        return {day, shiftRow};
    }

    static ShiftDTOPtr ownShift(std::int64_t id, const QString &start, std::vector<ShiftTradeDTO> trades = {})
    {
        auto shift = scheduleShift(id, u"2026-03-09"_s, start, 480);
        shift->ownerID = 77;
        shift->trades = std::move(trades);
        return shift;
    }

    // The day after the fixture's day, for the device and the server alike and before the sign-in dates its
    // tokens: whenever the tests run, that day is not today and its titles carry no "Today".
    PinnedMoment moment{QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone(scheduleZone.toUtf8()))};
    SessionHarness harness;
    std::shared_ptr<FixedSession> auth = std::make_shared<FixedSession>();
    std::shared_ptr<MyScheduleStore> store = std::make_shared<MyScheduleStore>();
    std::shared_ptr<MyScheduleDetailsService> service;
    std::shared_ptr<OffersService> offers;
    ShiftCardContext context;
};

TEST_F(DayDetailsModelsTest, ACardSendsOneRequestAtATimeAndShowsItsFailure)
{
    const Instant day = wallClock(scheduleZone, 2026, 3, 9);
    std::vector<MyScheduleAction> sent;
    store->subscribe(store.get(), [&sent](const MyScheduleAction &a) { sent.push_back(a); });

    // A double tap, and Decline while Accept runs: one answer, to the shift's offer (801 offers shift 7001).
    std::unique_ptr<ShiftCardViewModel> offered(ShiftCards::offeredShift(day, ownShift(7001, u"09:00"_s), {}, context));
    QSignalSpy succeeded(offered.get(), &ShiftCardViewModel::requestSucceeded);
    offered->trigger(Action::AcceptOffer);
    EXPECT_TRUE(offered->busy());
    offered->trigger(Action::AcceptOffer);
    offered->trigger(Action::DeclineOffer);
    ASSERT_TRUE(succeeded.wait(screenModelWait)) << offered->errorText().toStdString();
    EXPECT_FALSE(offered->busy());
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/"_s), 1);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/801/accept"_s), 1);
    EXPECT_TRUE(offered->errorText().isEmpty());
    // The schedule reloads the shift.
    EXPECT_TRUE(QTest::qWaitFor([&sent] { return !sent.empty(); }, screenModelWait));
    EXPECT_EQ(sent.front().kind, MyScheduleAction::Kind::reloadShift);

    // A refused cancel: the card says why, stays as it was, and may be pressed again.
    refuse(testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s);
    std::unique_ptr<ShiftCardViewModel> released(ShiftCards::cancelRelease(
        day, ownShift(5001, u"09:00"_s, {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}}), {}, context));
    QSignalSpy failed(released.get(), &ShiftCardViewModel::errorTextChanged);
    released->trigger(Action::CancelRelease);
    released->trigger(Action::CancelRelease);
    ASSERT_TRUE(failed.wait(screenModelWait));
    EXPECT_EQ(released->errorText(), u"The trade is already closed"_s);
    EXPECT_FALSE(released->busy());
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/5001/cancel"_s), 1);
    released->clearError();
    released->trigger(Action::CancelRelease);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !released->errorText().isEmpty(); }, screenModelWait));
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/5001/cancel"_s), 2);

    // A swap request: Accept on one request and Decline on another of the same card send one request,
    // and a failed decline is shown too.
    ShiftCards::SwapRequest a{ownShift(6001, u"13:00"_s), 901, {}};
    ShiftCards::SwapRequest b{ownShift(6002, u"15:00"_s), 902, {}};
    std::unique_ptr<ShiftCardViewModel> swap(
        ShiftCards::swapAcceptor(day, ownShift(5001, u"09:00"_s), {}, {a, b}, {}, context));
    ASSERT_EQ(swap->parts().size(), 3);
    // Each request swaps the user's own shift away: the card stands for that one, not for a request's.
    ASSERT_TRUE(swap->card().underlyingShift());
    EXPECT_EQ(swap->card().underlyingShift()->shiftID, 5001);
    refuse(testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s);
    QSignalSpy swapFailed(swap.get(), &ShiftCardViewModel::errorTextChanged);
    swap->parts()[1]->trigger(Action::DeclineSwap);
    EXPECT_TRUE(swap->parts()[2]->busy());
    swap->parts()[2]->trigger(Action::AcceptSwap);
    ASSERT_TRUE(swapFailed.wait(screenModelWait));
    EXPECT_EQ(swap->errorText(), u"The trade is already closed"_s);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/shifts/swap/"_s), 0);
    EXPECT_EQ(sentTo("DELETE", u"/kv/rest/shifts/6001/cancel"_s), 1);
}

// A coworker's request is accepted through the first trade on the user's shift that started from the
// coworker's shift, by its target; a request whose trade has no target sends nothing and says nothing.
TEST_F(DayDetailsModelsTest, AnInboundSwapAcceptsTheFirstTradeFromTheCoworkersShiftAndNothingWithoutATarget)
{
    const auto asked = [](std::int64_t tradeId, bool withTarget) {
        ShiftTradeDTO trade{{}, {}, ShiftTradeType::swapAcceptor, {}};
        trade.source = tradeSource(tradeId, 83, 6001);
        if (withTarget)
            trade.target = tradeTarget(tradeId, 5001, 77, ShiftTradeTargetDTO::TradeType::swap);
        return trade;
    };
    harness.server.addRoute(
        testserver::Method::Post, u"/kv/rest/shifts/swap/{tradeId}/accept"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonObject{}); },
        testserver::TestServer::Access::Protected);
    MyShiftDayData data;
    // The day after the pinned today: a request still open.
    data.tradeShifts = {scheduleShift(6001, u"2026-03-11"_s, u"13:00"_s, 240)};
    for (const bool firstHasTarget : {true, false}) {
        SCOPED_TRACE(firstHasTarget ? "two trades from one shift" : "the first trade has no target");
        harness.server.clearRequests();
        const auto own = ownShift(5001, u"09:00"_s, {asked(901, firstHasTarget), asked(902, true)});
        const std::vector<ShiftCardViewModel *> made
            = MyShiftCards::make(ShiftItemType::regular(scheduleDayPart(1, 9), own), data, context);
        ASSERT_EQ(made.size(), 1U);
        std::unique_ptr<ShiftCardViewModel> card(made.front());
        ASSERT_EQ(card->parts().size(), 3) << "the user's shift and one request per trade";
        for (int part = 1; part <= 2; ++part) {
            card->parts()[part]->trigger(Action::AcceptSwap);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !card->busy(); }, screenModelWait));
        }
        QTest::qWait(50);
        EXPECT_EQ(sentTo("POST", u"/kv/rest/shifts/swap/902/accept"_s), 0) << "the later trade is never named";
        EXPECT_EQ(sentTo("POST", u"/kv/rest/shifts/swap/901/accept"_s), firstHasTarget ? 2 : 0);
        EXPECT_EQ(sentTo("POST", u"/kv/rest/shifts/swap/"_s), firstHasTarget ? 2 : 0);
        EXPECT_TRUE(card->errorText().isEmpty()) << card->errorText().toStdString();
    }
}

/** Writes what the cards ask of the screens, in order, into one log. */
class ScreensLog final : public MyScheduleCoordinatorProtocol {
public:
    explicit ScreensLog(QStringList &log) : m_log(log) {}
    [[nodiscard]] bool isNewDesignEnabled() const override { return true; }
    void showBroadcastMessagesView(std::vector<BroadcastMessageDTO>) override {}
    void showSelectStoreView(bool) override {}
    void dismissModal() override {}
    void dismissView(bool isPad) override { m_log << (isPad ? u"close pane"_s : u"go back"_s); }

private:
    QStringList &m_log;
};

class SpinnerLog final : public SpinnerPresenterProtocol {
public:
    explicit SpinnerLog(QStringList &log) : m_log(log) {}
    QObject *addActivityIndicator() override
    {
        m_log << u"spinner on"_s;
        return &screen;
    }
    void removeActivityIndicator(QObject *from) override
    {
        m_log << (from == &screen ? u"spinner off"_s : u"spinner off elsewhere"_s);
    }
    void removeActivityIndicator() override { m_log << u"spinner off elsewhere"_s; }

    QObject screen;

private:
    QStringList &m_log;
};

TEST_F(DayDetailsModelsTest, ACardsRequestRunsUnderTheSpinnerAndASuccessClosesTheDetailsThenReloadsTheShift)
{
    const Instant day = wallClock(scheduleZone, 2026, 3, 9);
    QStringList log;
    store->subscribe(store.get(), [&log](const MyScheduleAction &a) {
        if (a.kind == MyScheduleAction::Kind::reloadShift && a.shift)
            log << u"reload %1"_s.arg(a.shift->shiftID);
        else if (a.kind == MyScheduleAction::Kind::reloadData)
            log << (a.flag ? u"reload all, first day part"_s : u"reload all"_s);
    });
    auto spinner = std::make_shared<SpinnerLog>(log);
    // Every withdrawal goes through; the offers are the server's own.
    harness.server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonObject{}); },
        testserver::TestServer::Access::Protected);
    const auto released = [] { return ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}; };
    struct Case {
        const char *name;
        bool isPad;
        std::function<ShiftCardViewModel *(const ShiftCardContext &)> make;
        std::function<ShiftCardViewModel *(ShiftCardViewModel &)> pressed; ///< the card or part pressed
        Action action;
        QString reloaded; ///< what the schedule is asked to reload
    };
    const std::vector<Case> cases{
        {"cancel release on a phone", false,
            [&](const ShiftCardContext &c) {
                return ShiftCards::cancelRelease(day, ownShift(5001, u"09:00"_s, {released()}), {}, c);
            },
            [](ShiftCardViewModel &card) { return &card; }, Action::CancelRelease, u"reload 5001"_s},
        {"offer accepted on a tablet", true,
            [&](const ShiftCardContext &c) { return ShiftCards::offeredShift(day, ownShift(7001, u"09:00"_s), {}, c); },
            [](ShiftCardViewModel &card) { return &card; }, Action::AcceptOffer, u"reload 7001"_s},
        {"swap declined on a phone", false,
            [&](const ShiftCardContext &c) {
                return ShiftCards::swapAcceptor(
                    day, ownShift(5001, u"09:00"_s), {}, {{ownShift(6001, u"13:00"_s), 901, {}}}, {}, c);
            },
            // The user's shift, the one the request is about, reloads.
            [](ShiftCardViewModel &card) { return card.parts().at(1); }, Action::DeclineSwap, u"reload 5001"_s},
        {"swap withdrawn on a tablet", true,
            [&](const ShiftCardContext &c) {
                ShiftTradeDTO asked{{}, {}, ShiftTradeType::swapInitiator, {}};
                asked.source = tradeSource(904, 77, 5001);
                asked.target = tradeTarget(904, 6001, 83, ShiftTradeTargetDTO::TradeType::swap);
                asked.state = ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance);
                return ShiftCards::swapInitiator(day, ownShift(5001, u"09:00"_s, {asked}), {}, {}, u"Rita"_s, c);
            },
            [](ShiftCardViewModel &card) { return card.parts().at(0); }, Action::CancelSwap, u"reload 5001"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto screens = std::make_shared<ScreensLog>(log);
        ShiftCardContext withScreens = context;
        withScreens.coordinator = screens;
        withScreens.isPad = c.isPad;
        withScreens.spinner = spinner;
        std::unique_ptr<ShiftCardViewModel> card(c.make(withScreens));
        QSignalSpy succeeded(card.get(), &ShiftCardViewModel::requestSucceeded);
        c.pressed(*card)->trigger(c.action);
        EXPECT_EQ(log, QStringList{u"spinner on"_s}) << "the spinner covers the screen while the request runs";
        ASSERT_TRUE(succeeded.wait(screenModelWait)) << card->errorText().toStdString();
        // The bus delivers on the next turn of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() == 4; }, screenModelWait));
        EXPECT_EQ(log,
            (QStringList{u"spinner on"_s, u"spinner off"_s, c.isPad ? u"close pane"_s : u"go back"_s, c.reloaded}));
    }

    // A refusal takes the spinner away, then shows the kit's error alert, and nothing else: no closing,
    // no reload.
    refuse(testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s);
    log.clear();
    std::vector<Alert> alerts;
    ShiftCardContext withScreens = context;
    withScreens.coordinator = std::make_shared<ScreensLog>(log);
    withScreens.spinner = spinner;
    withScreens.showAlert = [&log, &alerts](Alert alert) {
        log << u"alert"_s;
        alerts.push_back(std::move(alert));
    };
    std::unique_ptr<ShiftCardViewModel> pending(ShiftCards::cancelPickup(day,
        ownShift(5003, u"09:00"_s, {ShiftTradeDTO{{}, {}, ShiftTradeType::pendingApproval, {}}}), {}, withScreens,
        false));
    pending->trigger(Action::CancelPickup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, screenModelWait));
    QTest::qWait(50);
    EXPECT_EQ(log, (QStringList{u"spinner on"_s, u"spinner off"_s, u"alert"_s}));
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts.front().title, u"Error"_s);
    EXPECT_EQ(alerts.front().message, u"The trade is already closed"_s);
    ASSERT_EQ(alerts.front().buttons.size(), 1);
    EXPECT_EQ(alerts.front().buttons.front().title, u"OK"_s);
    EXPECT_TRUE(pending->errorText().isEmpty()) << "told once, in the alert";
    EXPECT_FALSE(pending->busy()) << "and may be pressed again";

    // An offer withdrawn meanwhile (no active offer for shift 7999): the same, in the offers' words.
    log.clear();
    alerts.clear();
    std::unique_ptr<ShiftCardViewModel> withdrawn(
        ShiftCards::offeredShift(day, ownShift(7999, u"09:00"_s), {}, withScreens));
    withdrawn->trigger(Action::AcceptOffer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, screenModelWait));
    QTest::qWait(50);
    EXPECT_EQ(log, (QStringList{u"spinner on"_s, u"spinner off"_s, u"alert"_s}));
    EXPECT_EQ(alerts.front().title, u"Error"_s);
    EXPECT_EQ(alerts.front().message, u"The shift is no longer available."_s);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/"_s), 1) << "only the answer of the first case was sent";

    // A card dropped while its request runs takes its spinner with it.
    log.clear();
    std::unique_ptr<ShiftCardViewModel> dropped(
        ShiftCards::cancelRelease(day, ownShift(5004, u"09:00"_s, {released()}), {}, withScreens));
    dropped->trigger(Action::CancelRelease);
    dropped.reset();
    EXPECT_EQ(log, (QStringList{u"spinner on"_s, u"spinner off"_s}));
}

TEST_F(DayDetailsModelsTest, ScreenModelEndsOnTheLatestSelectionAndClearsAnErrorAfterALoadThatWorks)
{
    auto model = screenModel();
    const auto [dayA, rowA] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)));
    const auto released = ownShift(5005, u"14:00"_s,
        {ShiftTradeDTO{
            {}, {}, ShiftTradeType::release, ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup)}});
    const auto [dayB, rowB] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), released));

    // The configuration fails first: the error shows over the row's own shift, as the list showed it.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    model->select(dayA, rowA);
    model->loadViewIfNeeded();
    EXPECT_TRUE(model->loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    EXPECT_FALSE(model->errorText().isEmpty());
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(model->cards().front()->kind(), ShiftCardViewModel::Kind::Regular);

    // The configuration is back; a second selection arrives while the first one's load runs.
    testserver::registerClientRoutes(harness.server);
    model->reload();
    EXPECT_TRUE(model->loading());
    model->select(dayB, rowB);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(model->cards().front()->kind(), ShiftCardViewModel::Kind::CancelRelease);
    EXPECT_EQ(model->titleTag(), u"Released - Pending Pick up"_s) << "the tag of the release's state";
    EXPECT_TRUE(model->errorText().isEmpty())
        << "the load that went through clears the old error: " << model->errorText().toStdString();
    EXPECT_EQ(model->title(), u"Mon, Mar 9"_s);
    EXPECT_EQ(model->sectionTitle(), u"My Shift - Mon, Mar 9"_s);
}

TEST_F(DayDetailsModelsTest, AClassicColumnWhoseNewDayFailsToLoadShowsNoCardOfTheDayBefore)
{
    int alerts = 0;
    MyScheduleDetailsViewModel::Dependencies deps;
    deps.auth = auth;
    deps.service = service;
    deps.tradeService = std::make_shared<ShiftTradeService>(harness.network, harness.session);
    deps.store = store;
    deps.isPad = true;
    deps.offers = offers;
    deps.showAlert = [&alerts](const Alert &) { ++alerts; };
    MyScheduleDetailsViewModel column(std::move(deps));
    column.loadViewIfNeeded();
    // The list selects a day; its one row is a shift of the user's.
    const auto dayOf = [](int dayOfMonth, ShiftDTOPtr shift) {
        MyScheduleDayRow day;
        day.date = wallClock(scheduleZone, 2026, 3, dayOfMonth);
        day.id = static_cast<std::int64_t>(day.date.secondsSince1970);
        day.timeZone = scheduleZone;
        day.shiftRows
            = {MyScheduleShiftsViewModel{day.date, ShiftItemType::regular(scheduleDayPart(1, 6), shift), nullptr, {}}};
        return day;
    };
    const auto settled = [&column] { return !column.loading() && !column.everyoneElse()->loading(); };

    store->send(MyScheduleAction::daySelected(dayOf(9, ownShift(5001, u"09:00"_s)), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled() && !column.cards().isEmpty(); }, screenModelWait));
    ASSERT_EQ(column.cards().front()->card().shift()->shiftID, 5001);

    // The next day the list selects cannot load: its title must not stand over the day before's card.
    service->purgeAll();
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    auto next = ownShift(5005, u"14:00"_s);
    next->startDate = u"2026-03-11"_s;
    store->send(MyScheduleAction::daySelected(dayOf(11, next), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts > 0 && settled(); }, screenModelWait)) << "the failure is told";
    EXPECT_EQ(column.title(), u"Wed, Mar 11"_s);
    EXPECT_TRUE(column.cards().isEmpty());

    // The same day loads again and fails again: still nothing of the day before.
    const int told = alerts;
    column.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts > told && settled(); }, screenModelWait));
    EXPECT_TRUE(column.cards().isEmpty());
}

TEST_F(DayDetailsModelsTest, ADayPartWithoutAShiftShowsItsNameAndAsksTheServerNothing)
{
    // Were anything asked, the failing configuration would put an error over the empty day part.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    auto model = screenModel();
    const auto [day, row]
        = dayWith(ShiftItemType::empty(wallClock(scheduleZone, 2026, 3, 9, 6), scheduleDayPart(2, 6)));
    const qsizetype before = sentTo("GET", u"/kv/rest/"_s);
    model->select(day, row);
    model->loadViewIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading() && !model->cards().isEmpty(); }, screenModelWait));
    QTest::qWait(200);
    EXPECT_EQ(sentTo("GET", u"/kv/rest/"_s), before);
    EXPECT_TRUE(model->errorText().isEmpty()) << model->errorText().toStdString();
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(model->cards().front()->kind(), ShiftCardViewModel::Kind::NoShift);
    EXPECT_EQ(model->cards().front()->title(), u"Part 2"_s);
}

TEST_F(DayDetailsModelsTest, OverlapBannerForASwapTheUserIsAskedToAcceptComesFromTheServersDay)
{
    // Priya's 8:00-14:00 shift (5002 among the trade shifts) is offered for the user's evening shift,
    // and the server has the user working 9:00-17:00 that day (5001). The day before: the offer is open.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 8, 12)));
    const auto swapFor = [](ShiftDTOPtr own) {
        own->trades = {ShiftTradeDTO{tradeSource(903, 83, 5002),
            tradeTarget(903, own->shiftID, 77, ShiftTradeTargetDTO::TradeType::swap), ShiftTradeType::swapAcceptor,
            std::nullopt}};
        return own;
    };
    auto model = screenModel();
    const auto [day, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), swapFor(ownShift(5009, u"18:00"_s))));
    model->select(day, row);
    model->loadViewIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    EXPECT_TRUE(model->errorText().isEmpty()) << model->errorText().toStdString();
    EXPECT_EQ(model->overlapText(), u"This shift overlaps from 9:00 AM to 2:00 PM"_s);
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(model->cards().front()->kind(), ShiftCardViewModel::Kind::SwapAcceptor);
    EXPECT_GE(sentTo("GET", u"/kv/rest/shifts/posted"_s), 1);

    // The swap asks for that very 9:00-17:00 shift: what the user gives away does not count.
    const auto [sameDay, asked]
        = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), swapFor(ownShift(5001, u"09:00"_s))));
    model->select(sameDay, asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    EXPECT_TRUE(model->overlapText().isEmpty());

    // The day cannot be loaded: the load fails and says why.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    model->select(day, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    EXPECT_FALSE(model->errorText().isEmpty());
}

TEST_F(DayDetailsModelsTest, TheRegularCardListsThePlannedMealsOfAStoreThatPlansThem)
{
    // The store places its breaks: shift 5001 has a meal from 13:00 to 13:30 Chicago time.
    const auto rowsOf = [](const ShiftCardViewModel *card) {
        QStringList rows;
        for (const auto &item : card->secondaryRows()->items())
            rows << item.title + u": "_s + item.description;
        return rows;
    };
    auto model = screenModel();
    const auto [day, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)));
    model->select(day, row);
    model->loadViewIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_TRUE(rowsOf(model->cards().front()).isEmpty());
    EXPECT_EQ(sentTo("GET", u"/kv/rest/client/break-rule"_s), 0) << "a store without the plan loads no rules";

    auth->clientPermissions.insert(static_cast<std::int64_t>(KV_PERM::mealBreakPlans));
    model->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    ASSERT_EQ(model->cards().size(), 1);
    EXPECT_EQ(rowsOf(model->cards().front()), QStringList{u"1 Meal: 11:00 AM - 11:30 AM"_s});
    EXPECT_EQ(row.shiftType.shift()->mbpCount, std::nullopt) << "the schedule's own record is left alone";

    // The planned breaks failing to load fail the day: the card would be wrong without them.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/shift-breaks"_s,
        [](const testserver::Request &) { return testserver::Response::error(500, u"E500"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    service->purgeAll();
    model->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, screenModelWait));
    EXPECT_FALSE(model->errorText().isEmpty());
}

// The titles of a day's details follow the day, the row and the device; today is the store's today.
TEST_F(DayDetailsModelsTest, TheDaysTitlesFollowTheDayTheRowAndTheDevice)
{
    // Nothing chosen, a tablet's resting column: no title, "My Shift", and nothing is loaded.
    const auto resting = screenModel();
    EXPECT_TRUE(resting->title().isEmpty());
    EXPECT_EQ(resting->sectionTitle(), u"My Shift"_s);
    EXPECT_FALSE(resting->isScheduledInAnotherStore());
    EXPECT_FALSE(resting->isAvailable());
    const QSignalSpy loads(resting.get(), &MyScheduleDetailsNewDesignViewModel::loadingChanged);
    resting->beginAppearanceTransition(true);
    resting->endAppearanceTransition();
    resting->reload();
    EXPECT_EQ(loads.count(), 0);

    const auto part = scheduleDayPart(1, 6);
    const QDate today = testToday(QTimeZone(scheduleZone.toLatin1()));
    auto day = std::make_shared<MyScheduleDayRow>();
    day->date = wallClock(scheduleZone, today.year(), today.month(), today.day());
    day->timeZone = scheduleZone;
    const QString dayText = QLocale(QLocale::English).toString(today, u"ddd, MMM d"_s);
    const auto rowOf = [&](ShiftItemType kind) {
        return MyScheduleShiftsViewModel{day->date, std::move(kind), nullptr, std::nullopt};
    };
    const auto mine = ownShift(5001, u"09:00"_s);
    const struct {
        bool isPad;
        bool hasDay;
        ShiftItemType kind;
        QString sectionTitle;
        bool otherStore;
    } cases[] = {
        {true, true, ShiftItemType::regular(part, mine), u"My Shift - "_s + dayText, false},
        {true, true, ShiftItemType::available(part, {mine}), u"Available Shifts - "_s + dayText, false},
        {true, true, ShiftItemType::scheduledInOtherStore(part, mine), u"My Shift"_s, true},
        {true, false, ShiftItemType::regular(part, mine), u"My Shift - "_s, false},
        {false, true, ShiftItemType::available(part, {mine}), u"Available Shifts"_s, false},
        {false, true, ShiftItemType::regular(part, mine), u"My Shift"_s, false},
    };
    for (const auto &c : cases) {
        const auto model = screenModel(c.isPad);
        model->select(c.hasDay ? day : nullptr, rowOf(c.kind));
        EXPECT_EQ(model->sectionTitle(), c.sectionTitle);
        EXPECT_EQ(model->isScheduledInAnotherStore(), c.otherStore) << c.sectionTitle.toStdString();
        EXPECT_EQ(model->title(), c.hasDay ? dayText + u" - Today"_s : QString()) << "today in the store";
    }

    // Another day has no "Today".
    auto tomorrow = std::make_shared<MyScheduleDayRow>(*day);
    const QDate next = today.addDays(1);
    tomorrow->date = wallClock(scheduleZone, next.year(), next.month(), next.day());
    const auto model = screenModel(false);
    model->select(tomorrow, rowOf(ShiftItemType::regular(part, mine)));
    EXPECT_EQ(model->title(), QLocale(QLocale::English).toString(next, u"ddd, MMM d"_s));
}

TEST_F(DayDetailsModelsTest, EveryoneElseListsCoworkersWithTheContactsTheUserMaySee)
{
    const auto [day, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)));
    auto screen = coworkersScreen(day);
    EXPECT_FALSE(screen->isDataLoaded());
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    auto *tab = screen->lists();
    const QAbstractItemModelTester workingTester(tab->working(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModelTester offTester(tab->notWorking(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(screen->isDataLoaded()) << "loading";
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded(); }, screenModelWait));
    EXPECT_TRUE(tab->errorText().isEmpty()) << tab->errorText().toStdString();
    QStringList working;
    for (const auto &r : tab->working()->rows()) {
        working << r.name;
        EXPECT_TRUE(r.email.isEmpty()) << "no right to see e-mail addresses";
    }
    // The day's first shifts of the fixture, the user's own left out.
    EXPECT_EQ(working.size(), 2);
    QStringList off;
    for (const auto &r : tab->notWorking()->rows())
        off << r.name;
    EXPECT_EQ(off.size(), 2) << off.join(u", "_s).toStdString();

    // Shown again (back from a screen over it), it loads again, with the rights of the moment.
    auth->employeePermissions.insert(static_cast<std::int64_t>(KV_PERM::coworkerEmailAddresses));
    screen->beginAppearanceTransition(false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded(); }, screenModelWait));
    ASSERT_FALSE(tab->notWorking()->rows().isEmpty());
    EXPECT_TRUE(
        std::ranges::any_of(tab->notWorking()->rows(), [](const CoworkerRow &r) { return !r.email.isEmpty(); }));

    // Who is off cannot be had: who works is shown fresh, who is off stays as it was, and the lists say why.
    const QList<CoworkerRow> offBefore = tab->notWorking()->rows();
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"resting"_s); },
        testserver::TestServer::Access::Protected);
    screen->beginAppearanceTransition(false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded(); }, screenModelWait));
    EXPECT_FALSE(tab->errorText().isEmpty());
    EXPECT_EQ(tab->working()->rowCount(), 2);
    EXPECT_EQ(tab->notWorking()->rows(), offBefore) << "the Not Working list keeps its rows";
    const auto fresh = coworkersScreen(day);
    fresh->beginAppearanceTransition(true);
    fresh->endAppearanceTransition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->isDataLoaded(); }, screenModelWait));
    EXPECT_FALSE(fresh->lists()->errorText().isEmpty());
    EXPECT_EQ(fresh->lists()->working()->rowCount(), 2) << "who works is loaded before who is off";
    EXPECT_EQ(fresh->lists()->notWorking()->rowCount(), 0);

    // Another day: the lists say why, who works is that day's answer, and nobody off of the day before stays.
    tab->fetchData(u"2026-03-10"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->loading() && !tab->errorText().isEmpty(); }, screenModelWait));
    EXPECT_EQ(tab->day(), u"2026-03-10"_s);
    EXPECT_TRUE(tab->notWorking()->rows().isEmpty());
}

// The way back and the title say where the screen was opened from; the empty state is the chosen list's.
TEST_F(DayDetailsModelsTest, TheCoworkersScreenIsNamedByWhereItWasOpenedAndEmptyByItsChosenList)
{
    using Status = MyScheduleEveryoneElseTabsViewModel::DayStatus;
    const auto [day, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)));
    const struct {
        Status status;
        bool isAvailable;
        QString title;
        QString back;
    } cases[] = {
        {Status::Scheduled, false, u"Everyone else"_s, u"My Shift"_s},
        {Status::Scheduled, true, u"Everyone else"_s, u"Available Shifts"_s},
        // The day in the store's zone, whatever the device's.
        {Status::Unscheduled, true, u"Mon, Mar 9"_s, u"My Schedule"_s},
    };
    for (const auto &c : cases) {
        const auto screen = coworkersScreen(day, c.isAvailable, c.status);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->backButtonTitle(), c.back);
    }

    // Nobody is off that day: Not Working is empty while Working is not, and the other way round.
    harness.server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [](const testserver::Request &) { return testserver::Response::json(QJsonArray()); },
        testserver::TestServer::Access::Protected);
    const auto screen = coworkersScreen(day);
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded(); }, screenModelWait));
    ASSERT_GT(screen->lists()->working()->rowCount(), 0);
    EXPECT_FALSE(screen->isEmptyViewShown());
    QSignalSpy loads(screen->lists(), &MyScheduleEveryoneElseViewModel::loadingChanged);
    screen->setWorkingShiftSelectedItem(MyScheduleEveryoneElseTabsViewModel::WorkingShiftType::NotWorking);
    EXPECT_TRUE(screen->isEmptyViewShown());
    EXPECT_EQ(loads.count(), 0) << "a switch of lists loads nothing";
}

// Omar works the first schedule only: Priya's shift on the second is not his coworkers' work, and Mei, off
// that day, shares no schedule with him.
TEST_F(DayDetailsModelsTest, EveryoneElseListsOnlyTheCoworkersOfTheUsersSchedules)
{
    auth->user = 81;
    auto omars = scheduleShift(5006, u"2026-03-09"_s, u"06:00"_s, 300);
    omars->ownerID = 81;
    const auto [day, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), omars));
    auto screen = coworkersScreen(day);
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    auto *tab = screen->lists();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded() && !tab->day().isEmpty(); }, screenModelWait));
    EXPECT_TRUE(tab->errorText().isEmpty()) << tab->errorText().toStdString();
    QStringList working;
    for (const auto &r : tab->working()->rows())
        working << r.name;
    EXPECT_EQ(working, (QStringList{u"Ann Ng"_s, u"Luis Ortega"_s}));
    QStringList off;
    for (const auto &r : tab->notWorking()->rows())
        off << r.name;
    EXPECT_TRUE(off.isEmpty()) << off.join(u", "_s).toStdString();
}

// A coworker's released shift: the new design's working row tells who, when and which job, with no
// trade badge and no day part; the classic section takes the badge from the day's shifts as the schedule
// holds them (the server sends a shift without its trades).
TEST_F(DayDetailsModelsTest, ACoworkersTradeBadgeShowsInTheClassicSectionNotOnTheWorkingRow)
{
    const auto [shown, row] = dayWith(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)));
    auto day = std::make_shared<MyScheduleDayRow>(*shown);
    auto released = scheduleShift(5002, u"2026-03-09"_s, u"06:00"_s, 300);
    released->ownerID = 83;
    released->trades = {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}};
    day->dayShifts = {ownShift(5001, u"09:00"_s), released};
    auto screen = coworkersScreen(day);
    screen->beginAppearanceTransition(true);
    screen->endAppearanceTransition();
    auto *tab = screen->lists();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isDataLoaded() && !tab->day().isEmpty(); }, screenModelWait));
    ASSERT_TRUE(tab->errorText().isEmpty()) << tab->errorText().toStdString();
    const auto rows = tab->working()->rows();
    ASSERT_EQ(rows.size(), 2);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(r.status.isEmpty()) << r.status.toStdString();
        EXPECT_TRUE(r.statusImage.isEmpty());
        EXPECT_TRUE(r.dayPart.isEmpty()) << r.dayPart.toStdString();
        EXPECT_FALSE(r.detail.isEmpty()) << "the times";
    }

    // The classic section lists the coworkers of the row's day part the same way.
    ClassicEveryoneElseViewModel classic(auth, service);
    classic.fetchData(ShiftItemType::regular(scheduleDayPart(1, 6), ownShift(5001, u"09:00"_s)), day->dayShifts);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !classic.loading() && classic.working()->rowCount() > 0; }, screenModelWait));
    ASSERT_FALSE(classic.failed());
    const auto classicRows = classic.working()->rows();
    ASSERT_EQ(classicRows.size(), 1);
    EXPECT_EQ(classicRows.front().id, 5002);
    EXPECT_EQ(classicRows.front().status, u"Shift Released (Not Picked Up)"_s);
    EXPECT_EQ(classicRows.front().statusImage, u"release-template"_s);
}

} // namespace
} // namespace kv::test
