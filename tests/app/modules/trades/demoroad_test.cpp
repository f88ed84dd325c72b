// The employee's trade road in the running app against the demo store, phone and tablet: from a shift
// of the week list into the day, its release sent from the release screen and its pick-up from the
// reason screen, and the list, reloaded from the demo server, shows each pending. Pictures in
// screenshots/trades/.

#include "app/modules/myschedule/demosignin.h"
#include "app/modules/myschedule/myscheduletestsupport.h"
#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include "login/authenticationviewcontroller.h"
#include "main/appgraph.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/classic/myscheduleviewmodel.h"
#include "myschedule/myscheduleaction.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/weeks/myscheduleweeksmodel.h"
#include "shell/navigation/stackviewnavigator.h"
#include "trades/releaseshiftviewmodel.h"
#include "trades/shiftrelease.h"
#include "trades/swapviewmodels.h"
#include "trades/tradecardviewmodels.h"
#include "trades/tradeflowmodel.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "testserver/handlers.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int roadScheduleModule = 42;
// Next week's Friday shift of the demo employee, and a coworker's shift that day, released for pick-up.
constexpr std::int64_t roadEricsFriday = 880111;
constexpr std::int64_t roadReleasedFriday = 880115;

/** Where a shift stands in the week list: its day and the row that lists it. */
struct RoadListing {
    MyScheduleDayRow day;
    MyScheduleShiftsViewModel row;
    ShiftDTOPtr shift;
};

class DemoTradeRoad : public testing::TestWithParam<ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        if (withDemoStore())
            testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"trades-road-"_s + layout(), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    [[nodiscard]] virtual bool withDemoStore() const { return true; }

    [[nodiscard]] QString layout() const { return QString::fromLatin1(GetParam().name); }
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(window, name); }

    [[nodiscard]] bool shows(const QString &name, int timeoutMs = 15000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(name);
                return found && found->isVisible() && found->height() > 0;
            },
            timeoutMs);
    }

    void tapOn(const QString &name)
    {
        ASSERT_TRUE(shows(name)) << name.toStdString();
        // A control that has just come up is laid out in the next frame: tap where it is drawn.
        test::nextFrame(window);
        tap(window, item(name));
    }

    void picture(const QString &name)
    {
        QTest::qWait(200);
        ASSERT_TRUE(app.saveScreenshot(u"trades"_s, u"road-"_s + name + u'-' + layout()));
    }

    void signIn(const QString &user = u"eric.employee"_s, const QString &password = u"Harbour-Demo-2"_s,
        int scheduleModule = roadScheduleModule)
    {
        AppGraph *graph = app.graph();
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 10000));
        for (const auto &[field, text] :
            {std::pair(u"usernameTextField"_s, user), std::pair(u"passwordTextField"_s, password)}) {
            ASSERT_TRUE(shows(field));
            item(field)->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        tapOn(u"loginButton"_s);
        ASSERT_TRUE(
            waitPastDemoStoreChooser(window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == scheduleModule; }, 10000));
        ASSERT_TRUE(shows(u"myScheduleContainer"_s));
        coordinator = qobject_cast<MyScheduleCoordinator *>(
            item(u"myScheduleContainer"_s)->property("coordinator").value<QObject *>());
        ASSERT_TRUE(coordinator);
    }

    /** The list's listing of `shiftId` once its week has loaded; none when the list does not show it. */
    [[nodiscard]] std::optional<RoadListing> listing(std::int64_t shiftId) const
    {
        for (const MyScheduleWeekCard &week : coordinator->weeksModel()->weekModels())
            for (const MyScheduleDayRow &day : week.dayRows)
                for (const MyScheduleShiftsViewModel &row : day.shiftRows) {
                    std::vector<ShiftDTOPtr> shifts = row.shiftType.shifts();
                    if (const ShiftDTOPtr single = row.shiftType.shift())
                        shifts.push_back(single);
                    for (const ShiftDTOPtr &shift : shifts)
                        if (shift && shift->shiftID == shiftId)
                            return RoadListing{day, row, shift};
                }
        return std::nullopt;
    }

    /** The trade state the list shows `shiftId` with, waited for until it is `state`. */
    [[nodiscard]] bool listedWith(std::int64_t shiftId, ShiftTradeState::Kind state) const
    {
        return QTest::qWaitFor(
            [&] {
                const auto found = listing(shiftId);
                const auto trade = found ? found->shift->trade() : std::nullopt;
                return trade && trade->state && trade->state->kind == state;
            },
            30000);
    }

    /** Opens the day of `shiftId` on its row, as a tap on the list's card does. */
    void openDay(std::int64_t shiftId)
    {
        std::optional<RoadListing> found;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (found = listing(shiftId)).has_value(); }, 30000))
            << "the list shows " << shiftId;
        coordinator->showDayDetails(std::make_shared<const MyScheduleDayRow>(found->day), found->row);
        ASSERT_TRUE(shows(u"dayDetailsPage"_s));
        ASSERT_TRUE(shows(u"shiftDetailsCard"_s));
        // The pushed screen takes taps once its stack has settled and its cards are laid out.
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 5000));
        QTest::qWait(600);
    }

    [[nodiscard]] TradeFlowModel *presentedModel() const
    {
        return qobject_cast<TradeFlowModel *>(
            coordinator->presentedProperties().value(u"viewModel"_s).value<QObject *>());
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &path) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            n += request.method == method && request.path == path;
        return n;
    }

    /** Brings the list's week of `shiftId` into view for a picture. */
    void showWeekOf(std::int64_t shiftId)
    {
        if (!isPad() && item(u"dayDetailsPage"_s)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 10000));
        }
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        const auto found = listing(shiftId);
        ASSERT_TRUE(found);
        const auto week = coordinator->weeksModel()->getWeek(found->day.date);
        // The shifts are on the week's Friday: its end in view.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, week ? week->id : 1), Q_ARG(int, 2));
        ASSERT_TRUE(shows(u"myScheduleWeekTiles_%1"_s.arg(week ? week->id : 1)));
    }

    testserver::TestServer server;
    RunningApp app;
    QQuickWindow *window = nullptr;
    MyScheduleCoordinator *coordinator = nullptr;
};

TEST_P(DemoTradeRoad, AReleaseAndAPickUpSentShowPendingOnTheList)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(coordinator->weeksModel());

    // Release: from the shift's card into the release screen, confirmed in its alert.
    openDay(roadEricsFriday);
    ASSERT_FALSE(HasFatalFailure());
    tapOn(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release)));
    ASSERT_TRUE(shows(u"releaseShiftView"_s));
    TradeFlowModel *release = presentedModel();
    ASSERT_TRUE(release);
    picture(u"release"_s);
    // "Other" asks for its comment in a sheet; cancelled, the reason chosen before comes back.
    const auto reason = [&] { return release->property("reason").toInt(); };
    const auto sheetClosed = [&] {
        QQuickItem *field = item(u"reasonSheetTextField"_s);
        return !field || !field->isVisible();
    };
    const int other = int(MyScheduleReleaseShiftViewModel::Reason::Other);
    const auto chooseOther = [&] {
        tapOn(u"releaseReasonPicker"_s);
        tapOn(u"releaseReasonChoice%1"_s.arg(other));
        ASSERT_TRUE(shows(u"reasonSheetTextField"_s, 5000)) << "the comment sheet opens";
    };
    ASSERT_EQ(reason(), int(MyScheduleReleaseShiftViewModel::Reason::Personal));
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item(u"reasonSheetDone"_s)->isEnabled()) << "no Done without a comment";
    tapOn(u"reasonSheetCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), int(MyScheduleReleaseShiftViewModel::Reason::Personal));
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"reasonSheetTextField"_s)->hasActiveFocus(); }, 5000))
        << "the comment takes the keyboard as its sheet shows";
    for (const QChar c : u"Moving house"_s)
        QTest::keyClick(window, c.toLatin1());
    picture(u"release-other-reason"_s);
    tapOn(u"reasonSheetDone"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), other);
    // Chosen again, "Other" opens on the comment given; cancelled then, it stays "Other" with that comment.
    chooseOther();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item(u"reasonSheetTextField"_s)->property("text").toString(), u"Moving house"_s);
    tapOn(u"reasonSheetCancel"_s);
    ASSERT_TRUE(QTest::qWaitFor(sheetClosed, 5000));
    EXPECT_EQ(reason(), other) << "the reason chosen before was \"Other\" itself";
    tapOn(u"releaseShiftButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->alerts()->isVisible(); }, 5000));
    const qsizetype confirm = release->alerts()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    tapOn(u"alertButton_%1"_s.arg(confirm));
    const QString releasePath = u"/kv/rest/shifts/%1/release"_s.arg(roadEricsFriday);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", releasePath) == 1; }, 15000));
    for (const auto &request : server.requests())
        if (request.path == releasePath)
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value(u"reason"_s).toString(), u"Moving house"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the flow closes";
    EXPECT_TRUE(listedWith(roadEricsFriday, ShiftTradeState::Kind::releasedPendingPickup))
        << "the list, reloaded, shows the release waiting for a pick-up";
    showWeekOf(roadEricsFriday);
    picture(u"list-released"_s);

    // Pick-up: the released shift's reason screen names the shift, and Done sends it.
    openDay(roadReleasedFriday);
    ASSERT_FALSE(HasFatalFailure());
    picture(u"pickup-day"_s);
    tapOn(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::PickUp)));
    ASSERT_TRUE(shows(u"pickupShiftReasonView"_s));
    auto *pickup = qobject_cast<MySchedulePickupViewModel *>(presentedModel());
    ASSERT_TRUE(pickup);
    ASSERT_TRUE(shows(u"pickupShiftCard"_s));
    EXPECT_TRUE(pickup->dateText().startsWith(u"Fri, "_s)) << pickup->dateText().toStdString();
    EXPECT_EQ(pickup->timeInterval(), u"3:00 PM - 8:00 PM"_s);
    EXPECT_EQ(item(u"tradeShiftTime"_s)->property("text").toString(), pickup->timeInterval())
        << "the screen shows the shift's times";
    QQuickItem *field = item(u"pickupReasonField"_s);
    ASSERT_TRUE(field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000)) << "the keyboard opens with the screen";
    for (const QChar c : u"Happy to help"_s)
        QTest::keyClick(window, c.toLatin1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickup->canSend(); }, 5000));
    picture(u"pickup"_s);
    tapOn(u"pickupDone"_s);
    const QString pickupPath = u"/kv/rest/shifts/%1/pickup"_s.arg(roadReleasedFriday);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", pickupPath) == 1; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000));
    EXPECT_TRUE(listedWith(roadReleasedFriday, ShiftTradeState::Kind::pickedUpPendingApproval))
        << "the list, reloaded, shows the pick-up waiting for approval";
    showWeekOf(roadReleasedFriday);
    picture(u"list-pickedup"_s);
    EXPECT_FALSE(app.graph()->alertPresenter().isVisible()) << app.graph()->alertPresenter().message().toStdString();
}

TEST_P(DemoTradeRoad, AReleaseIsSentUnderTheSpinnerAndARefusalLeavesTheScreenAsItWas)
{
    // The server holds its answer to the release until the test gives it: a refusal.
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Post, u"/kv/rest/shifts/{shiftId}/release"_s, held.handler(),
        testserver::TestServer::Access::Protected);
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    openDay(roadEricsFriday);
    ASSERT_FALSE(HasFatalFailure());
    tapOn(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release)));
    ASSERT_TRUE(shows(u"releaseShiftView"_s));
    auto *release = qobject_cast<MyScheduleReleaseShiftViewModel *>(presentedModel());
    ASSERT_TRUE(release);
    const auto spinnerGone = [&] {
        QQuickItem *spinner = item(u"releaseLoadingSpinner"_s);
        return !spinner || !spinner->isVisible();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !release->isLoading() && spinnerGone(); }, 15000)) << "priced";
    tapOn(u"releaseReasonPicker"_s);
    tapOn(u"releaseReasonChoice%1"_s.arg(int(MyScheduleReleaseShiftViewModel::Reason::Sick)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->reason() == MyScheduleReleaseShiftViewModel::Reason::Sick; }));
    tapOn(u"releaseShiftButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->alerts()->isVisible(); }, 5000));
    const qsizetype confirm = release->alerts()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    tapOn(u"alertButton_%1"_s.arg(confirm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() == 1; }, 15000));
    EXPECT_TRUE(shows(u"releaseLoadingSpinner"_s, 5000)) << "the spinner covers the release while it is sent";
    picture(u"release-sending"_s);

    held.answerAll(testserver::Response::error(409, u"ALREADY_TRADED"_s, u"This shift is already released"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !release->isBusy(); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor(spinnerGone, 5000)) << "the spinner goes with the answer";
    EXPECT_TRUE(release->hasError());
    EXPECT_FALSE(coordinator->presentedPage().isEmpty()) << "the release screen stays";
    EXPECT_EQ(presentedModel(), release);
    EXPECT_EQ(release->reason(), MyScheduleReleaseShiftViewModel::Reason::Sick) << "the choices stay";
}

TEST_P(DemoTradeRoad, ASwapsCandidatesShowTheirJobAndPlaceUnderASummaryOfTheUsersShiftAndTheRequestGoes)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    openDay(roadEricsFriday);
    ASSERT_FALSE(HasFatalFailure());
    tapOn(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Swap)));
    ASSERT_TRUE(shows(u"swapShiftView"_s));
    auto *list = qobject_cast<MyScheduleSwapWithViewModel *>(presentedModel());
    ASSERT_TRUE(list);
    // The load's spinner: up while the user's shift is priced and the candidates come.
    std::optional<bool> spinnerWhileBusy;
    const auto spinnerNow = [&] {
        if (list->isBusy() && !spinnerWhileBusy)
            spinnerWhileBusy = item(u"swapCandidatesSpinner"_s)->isVisible();
    };
    spinnerNow();
    QObject::connect(list, &TradeFlowModel::busyChanged, list, spinnerNow);
    ASSERT_TRUE(shows(u"swapCandidateCard0"_s));
    EXPECT_EQ(spinnerWhileBusy, std::optional(true));
    EXPECT_FALSE(item(u"swapCandidatesSpinner"_s)->isVisible());
    const auto text = [&](const QString &name, const char *property) {
        QQuickItem *found = item(name);
        return found ? found->property(property).toString() : QString();
    };
    // Each card names the job and its place; the summary adds the day and times. The demo store shows no
    // shift costs: no card carries an estimate.
    EXPECT_EQ(text(u"swapMyShiftCard"_s, "jobText"), u"Cashier \u2022 Front Registers"_s);
    EXPECT_EQ(text(u"swapCandidateCard0"_s, "jobText"), u"Cashier \u2022 Front Registers"_s);
    EXPECT_FALSE(text(u"swapCandidateCard0"_s, "dateText").isEmpty()) << "the coworker's name";
    for (const QString &card : {u"swapMyShiftCard"_s, u"swapCandidateCard0"_s})
        EXPECT_EQ(text(card, "earnings"), QString()) << card.toStdString();
    const QString summary = list->myShiftStickyHeaderDescription();
    EXPECT_TRUE(summary.startsWith(text(u"swapMyShiftCard"_s, "dateText") + u" \u00B7 "_s)) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(u" \u00B7 Cashier \u00B7 Front Registers"_s)) << summary.toStdString();
    picture(u"swap-candidates"_s);

    // Scrolled 300 points away from the user's card, its summary stays on top; back up, it goes.
    EXPECT_FALSE(item(u"swapStickyHeader"_s)->isVisible());
    QQuickItem *scroll = item(u"swapCandidatesScroll"_s);
    ASSERT_TRUE(scroll);
    const QPointF centre = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
    quint64 stamp = 5000;
    const auto turn = [&](int notches) {
        QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(stamp += 300);
        QCoreApplication::sendEvent(window, &wheel);
    };
    for (int i = 0; i < 20 && scroll->property("contentY").toReal() < 300; ++i) {
        turn(-1);
        QTest::qWait(100);
    }
    ASSERT_GE(scroll->property("contentY").toReal(), 300);
    ASSERT_TRUE(shows(u"swapStickyHeader"_s, 5000));
    EXPECT_EQ(text(u"swapStickyHeaderText"_s, "text"), list->myShiftStickyHeaderDescription());
    picture(u"swap-candidates-scrolled"_s);
    for (int i = 0; i < 40 && scroll->property("contentY").toReal() > 0; ++i) {
        turn(1);
        QTest::qWait(100);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"swapStickyHeader"_s)->isVisible(); }, 5000));

    // The first candidate's Swap opens its request; the spinner is up while it goes.
    tapOn(u"swapCandidate0"_s);
    ASSERT_TRUE(shows(u"swapShiftReasonView"_s));
    auto *reason = qobject_cast<MyScheduleSwapWithReasonViewModel *>(presentedModel());
    ASSERT_TRUE(reason);
    const qint64 theirs = list->possibleSwaps().front()->shiftID;
    std::optional<bool> spinnerWhileSending;
    QObject::connect(reason, &TradeFlowModel::busyChanged, reason, [&] {
        if (reason->isBusy() && !spinnerWhileSending)
            spinnerWhileSending = item(u"swapReasonSpinner"_s)->isVisible();
    });
    tapOn(u"swapShiftsButton"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reason->alerts()->isVisible(); }, 5000));
    const qsizetype confirm = reason->alerts()->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    tapOn(u"alertButton_%1"_s.arg(confirm));
    const QString swapPath = u"/kv/rest/shifts/%1/swap"_s.arg(roadEricsFriday);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", swapPath) == 1; }, 15000));
    for (const auto &request : server.requests())
        if (request.path == swapPath) {
            EXPECT_EQ(request.queryValue(u"reason"), std::optional(u"Personal"_s));
            EXPECT_EQ(request.queryValue(u"swapShiftId"), std::optional(QString::number(theirs)));
        }
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the flow closes";
    EXPECT_EQ(spinnerWhileSending, std::optional(true));
    // A phone leaves the day the swap started from with the flow; a tablet keeps it beside the list.
    if (isPad())
        EXPECT_TRUE(shows(u"dayDetailsPage"_s, 2000));
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 10000));
    EXPECT_TRUE(listedWith(roadEricsFriday, ShiftTradeState::Kind::swappedPendingAcceptance))
        << "the list, reloaded, shows the swap waiting for the coworker";
    EXPECT_FALSE(app.graph()->alertPresenter().isVisible()) << app.graph()->alertPresenter().message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, DemoTradeRoad, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

/**
 * A store on the classic schedule: the day's Release opens the classic release screen (the day is opened
 * as the list opens it), which sends the release and closes.
 */
class ClassicTradeRoad : public DemoTradeRoad {
protected:
    [[nodiscard]] bool withDemoStore() const override { return false; }
};

TEST_P(ClassicTradeRoad, TheDaysReleaseGoesThroughTheClassicReleaseScreen)
{
    constexpr int classicScheduleModule = 11;
    signIn(u"omar.idle"_s, u"Quay-1981"_s, classicScheduleModule);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(coordinator->isNewDesignEnabled());
    // A tablet's list selects its day again each time it publishes (from the cache, then from the server, then
    // as the store's message arrives), which replaces a day opened from outside the list: wait until it is quiet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const MyScheduleViewModel *list = coordinator->classicListModel();
            return list && list->hasSections() && !list->isLoading() && (!isPad() || !list->selectedDayId().isEmpty());
        },
        20000));
    if (isPad()) {
        QSignalSpy published(coordinator->classicListModel(), &MyScheduleViewModel::sectionsChanged);
        for (int quiet = 0; quiet < 10 && published.wait(2000); ++quiet)
            published.clear();
    }

    // Omar's early shift of the fixtures, two days ahead.
    const QString zone = u"America/Chicago"_s;
    const QDate date = kv::test::testToday(QTimeZone(zone.toUtf8())).addDays(2);
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = 5006;
    shift->ownerID = 81;
    shift->startDate = date.toString(Qt::ISODate);
    shift->startTime = u"06:00"_s;
    shift->duration = 300;
    shift->jobID = 7;
    shift->roleID = 3;
    shift->locationID = 11;
    shift->dayPartID = 1;
    shift->clientID = 4021;
    auto day = std::make_shared<MyScheduleDayRow>();
    day->date = wallClock(zone, date.year(), date.month(), date.day());
    day->timeZone = zone;
    auto part = std::make_shared<DayPartDTO>();
    part->dayPartID = 1;
    part->name = u"Morning"_s;
    part->startTimeHour = 5;
    const QString release = u"classicCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release));
    const MyScheduleShiftsViewModel row{day->date, ShiftItemType::regular(part, shift), nullptr, std::nullopt};
    day->shiftRows.push_back(row);
    if (isPad()) {
        // The tablet's column follows the day the list selects.
        coordinator->loadDayDetailsViewPad();
        coordinator->store()->send(MyScheduleAction::daySelected(*day, true));
    } else {
        coordinator->showDayDetails(day, row);
    }
    ASSERT_TRUE(shows(u"classicDayDetailsPage"_s));
    ASSERT_TRUE(shows(u"classicShiftCard"_s));
    QTest::qWait(600);
    tapOn(release);
    ASSERT_TRUE(shows(u"classicReleaseShiftView"_s)) << "the classic release is its own screen";
    EXPECT_FALSE(item(u"shiftReleaseModal"_s));
    auto *model = qobject_cast<MyScheduleReleaseShiftViewModel *>(presentedModel());
    ASSERT_TRUE(model);
    // Two days ahead: the bar names the day and below it the day part, without "Today".
    EXPECT_EQ(item(u"sheetNavigationTitle"_s)->property("text").toString(), model->navigationTitle());
    EXPECT_FALSE(model->navigationTitle().contains(u"Today"_s));
    EXPECT_FALSE(model->dayPartName().isEmpty());
    EXPECT_EQ(item(u"tradeNavigationSubtitle"_s)->property("text").toString(), model->dayPartName());
    picture(u"classic-release"_s);

    // The reason page keeps its choice to itself until Done: Cancel leaves the reason as it was.
    const auto reasonRowText = [&] { return item(u"classicReleaseReasonRow"_s)->property("text").toString(); };
    EXPECT_TRUE(reasonRowText().endsWith(u"Personal"_s)) << reasonRowText().toStdString();
    tapOn(u"classicReleaseReasonRow"_s);
    tapOn(u"classicReason5"_s);
    ASSERT_TRUE(shows(u"classicReleaseCommentField"_s));
    EXPECT_TRUE(item(u"classicReleaseCommentField"_s)->hasActiveFocus()) << "the comment takes the keyboard";
    for (const QChar c : u"Moving house"_s)
        QTest::keyClick(window, c.toLatin1());
    picture(u"classic-release-reason"_s);
    tapOn(u"classicReleaseClose"_s);
    ASSERT_TRUE(shows(u"classicReleaseReasonRow"_s));
    EXPECT_EQ(model->reason(), MyScheduleReleaseShiftViewModel::Reason::Personal);
    EXPECT_TRUE(model->otherReasonText().isEmpty());
    tapOn(u"classicReleaseReasonRow"_s);
    tapOn(u"classicReason1"_s);
    tapOn(u"classicReleaseConfirm"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->reason() == MyScheduleReleaseShiftViewModel::Reason::Sick; }, 5000));
    ASSERT_TRUE(shows(u"classicReleaseReasonRow"_s));
    EXPECT_TRUE(reasonRowText().endsWith(u"Sick"_s)) << reasonRowText().toStdString();

    // The store does not release parts of shifts: no entire/partial control, only the entire release.
    EXPECT_FALSE(model->isPartialReleaseAllowed());
    EXPECT_FALSE(item(u"classicReleaseMode"_s)->isVisible());

    // "Confirm" asks with the release named in the title; Cancel sends nothing, Ok sends it.
    const auto answer = [&](const QString &button) {
        tapOn(u"classicReleaseConfirm"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->alerts()->isVisible(); }, 5000));
        EXPECT_TRUE(model->alerts()->title().startsWith(u"Once released, another employee will need to pick up"_s))
            << model->alerts()->title().toStdString();
        EXPECT_EQ(model->alerts()->buttonTitles(), (QStringList{u"Cancel"_s, u"Ok"_s}));
        const qsizetype index = model->alerts()->buttonTitles().indexOf(button);
        ASSERT_GE(index, 0);
        QTest::qWait(300);
        tapOn(u"alertButton_%1"_s.arg(index));
    };
    answer(u"Cancel"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->alerts()->isVisible(); }, 5000));
    EXPECT_EQ(sentTo("POST", u"/kv/rest/shifts/5006/release"_s), 0);
    answer(u"Ok"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", u"/kv/rest/shifts/5006/release"_s) == 1; }, 15000));
    for (const auto &request : server.requests())
        if (request.path == u"/kv/rest/shifts/5006/release"_s)
            EXPECT_EQ(QJsonDocument::fromJson(request.body).object().value(u"reason"_s).toString(), u"Sick"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 15000)) << "the flow closes";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClassicTradeRoad, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
