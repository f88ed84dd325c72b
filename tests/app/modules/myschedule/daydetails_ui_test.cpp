// The day details of the new design in the running app against the demo store: the list opens a day
// through the coordinator, the cards of each kind show, the coworkers open from the banner, and an action pressed twice
// sends one request. Phone and tablet, with pictures of each card kind.
#include "demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "shell/navigation/stackviewnavigator.h"
#include "myschedule/daydetails/myscheduledetailsnewdesignviewmodel.h"
#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "myschedule/daydetails/myscheduleeveryoneelsetabsviewmodel.h"
#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myschedulecontainerviewmodel.h"
#include "myschedule/myschedulecoordinator.h"
#include "myschedule/myschedulerows.h"
#include "myschedule/myschedulestore.h"
#include "myschedule/weeks/myscheduleweeksmodel.h"
#include "myscheduletestsupport.h"

#include "testserver/handlers.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/uifont.h"
#include "uicore/presenters/spinnerpresenter.h"
#include "uicore/reveal/revealrearviewcontroller.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int detailsModule = 42;
const QString demoZone = u"America/New_York"_s;
constexpr qint64 eric = 502;

/** A shift of the demo store as its server describes it (ids 880000 + day * 10 + slot). */
ShiftDTOPtr demoStoreShift(int day, int slot, qint64 owner, const QString &start, int minutes)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = 880000 + day * 10 + slot;
    shift->ownerID = owner;
    shift->startDate = testserver::demoShiftDay(day).toString(Qt::ISODate);
    shift->startTime = start;
    shift->duration = minutes;
    shift->jobID = 12;
    shift->roleID = 3;
    shift->locationID = 11;
    shift->dayPartID = 1;
    shift->clientID = 9100;
    shift->house = owner == 0;
    shift->totalCost = std::int64_t{minutes / 60} * 1625;
    return shift;
}

/** The first visible item whose name ends with `suffix`, under `root`. */
QQuickItem *shownEndingWith(QQuickItem *root, const QString &suffix)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName().endsWith(suffix) && root->height() > 0)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = shownEndingWith(child, suffix))
            return found;
    return nullptr;
}

/** Whether `root` or an item under it reads `text`. */
bool holdsText(QQuickItem *root, const QString &text)
{
    if (root->property("text").toString().contains(text))
        return true;
    const auto children = root->childItems();
    return std::ranges::any_of(children, [&text](QQuickItem *child) { return holdsText(child, text); });
}

/** The visible items under `root` (itself included) that `pick` picks. */
int countShown(QQuickItem *root, const std::function<bool(QQuickItem *)> &pick)
{
    if (!root || !root->isVisible())
        return 0;
    int n = pick(root) ? 1 : 0;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        n += countShown(child, pick);
    return n;
}

/** Whether the app's activity indicator covers a screen of the window. */
bool spinnerShown(const QQuickWindow *window)
{
    return countShown(window->contentItem(), [](QQuickItem *at) {
        return qobject_cast<ActivityIndicatorView *>(at) != nullptr;
    }) > 0;
}

/** The top of `item` in the window. */
qreal topOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(0, 0)).y();
}

class DayDetailsScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.start(server, u"details-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override
    {
        app.stop();
        // The loads the teardown let go of wake their awaiters through posted events: they end here, not
        // with the process.
        QCoreApplication::sendPostedEvents();
    }

    [[nodiscard]] QQuickItem *item(const QString &objectName) const { return test::findItem(window, objectName); }

    [[nodiscard]] bool shows(const QString &objectName, int timeoutMs = 30000) const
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

    void picture(const QString &name)
    {
        // Let the cards settle before the picture.
        QTest::qWait(150);
        ASSERT_TRUE(app.saveScreenshot(u"myschedule"_s, u"details-"_s + name + u'-' + layout()));
    }

    [[nodiscard]] QString layout() const { return QString::fromLatin1(GetParam().name); }
    [[nodiscard]] bool isPad() const { return GetParam().idiom == UserInterfaceIdiom::pad; }

    void signIn()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 30000));
        ASSERT_TRUE(shows(u"usernameTextField"_s));
        for (const auto &[field, text] : {std::pair(u"usernameTextField"_s, u"eric.employee"_s),
                 std::pair(u"passwordTextField"_s, u"Harbour-Demo-2"_s)}) {
            item(field)->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        tap(u"loginButton"_s);
        ASSERT_TRUE(test::waitPastDemoStoreChooser(
            window, [&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == detailsModule; }, 30000));
        ASSERT_TRUE(shows(u"myScheduleContainer"_s));
        coordinator = qobject_cast<MyScheduleCoordinator *>(
            item(u"myScheduleContainer"_s)->property("coordinator").value<QObject *>());
        ASSERT_TRUE(coordinator);
    }

    /** Opens the day of `shift` with its row, as the list does, and waits for the row's load. */
    MyScheduleDetailsNewDesignViewModel *open(ShiftItemType row)
    {
        if (!isPad() && item(u"dayDetailsPage"_s)) {
            coordinator->dismissView(false);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 30000));
        }
        // The rows below carry trades the demo store does not hold: no reload of the list may follow them,
        // since a tablet's column then shows the list's own row of the day.
        MyScheduleWeeksModel *weeks = coordinator->weeksModel();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !weeks || !weeks->isLoading(); }, 30000));
        const ShiftDTOPtr first = row.shift() ? row.shift() : row.shifts().front();
        auto day = std::make_shared<MyScheduleDayRow>();
        const QDate date = QDate::fromString(first->startDate, Qt::ISODate);
        day->date = test::wallClock(demoZone, date.year(), date.month(), date.day());
        day->id = static_cast<std::int64_t>(day->date.secondsSince1970);
        day->timeZone = demoZone;
        MyScheduleShiftsViewModel shiftRow{day->date, std::move(row), nullptr, std::nullopt};
        coordinator->showDayDetails(day, shiftRow);
        EXPECT_TRUE(shows(u"dayDetailsPage"_s));
        auto *model = qobject_cast<MyScheduleDetailsNewDesignViewModel *>(
            item(u"dayDetailsPage"_s)->property("viewModel").value<QObject *>());
        EXPECT_TRUE(model);
        if (!model)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->hasSelection() && !model->loading(); }, 30000));
        EXPECT_TRUE(model->errorText().isEmpty()) << model->errorText().toStdString();
        // The pushed screen takes taps once its stack has settled.
        QQuickItem *stack = item(u"rootStack"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 30000));
        QTest::qWait(400);
        return model;
    }

    /** Eric's first shift of the loaded weeks still ahead with nothing traded; 0 when there is none. */
    [[nodiscard]] std::int64_t firstOwnShiftAhead() const
    {
        MyScheduleWeeksModel *weeks = coordinator->weeksModel();
        if (!weeks
            || !QTest::qWaitFor(
                [&] { return !weeks->weekModels().empty() && !weeks->weekModels()[0].isNotLoaded; }, 30000))
            return 0;
        const Instant now = Instant::now();
        for (const MyScheduleWeekCard &week : weeks->weekModels())
            for (const MyScheduleDayRow &day : week.dayRows)
                for (const MyScheduleShiftsViewModel &row : day.shiftRows) {
                    const ShiftDTOPtr shift = row.shiftType.shift();
                    const auto start = row.shiftType.startDate(demoZone);
                    if (row.shiftType.kind() == ShiftItemType::Kind::regular && shift->ownerID == eric
                        && shift->trades.empty() && !shift->scheduledInOtherStore && start && now < *start)
                        return shift->shiftID;
                }
        return 0;
    }

    /** A finger draws the week list up until the shift's card is on screen, then taps it; the day opens. */
    void tapListCard(std::int64_t shiftId)
    {
        const QString cardSuffix = u" shiftCard %1"_s.arg(shiftId);
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 30000));
        for (int drag = 0; drag < 12; ++drag) {
            if (QQuickItem *card = shownEndingWith(window->contentItem(), cardSuffix)) {
                const QPointF middle = card->mapToItem(list, QPointF(card->width() / 2, card->height() / 2));
                if (middle.y() > 40 && middle.y() < list->height() - 40)
                    break;
            }
            ASSERT_TRUE(test::dragUp(window, list, 300));
        }
        QQuickItem *card = shownEndingWith(window->contentItem(), cardSuffix);
        ASSERT_TRUE(card) << "the list shows the card of " << shiftId;
        test::tap(window, card);
        ASSERT_TRUE(shows(u"dayDetailsPage"_s));
        // The app's stack and the module's (where a phone pushes the day) have come to rest.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 30000));
        QTest::qWait(400);
    }

    /** Signs in, opens the user's first shift ahead from the list and taps its day's "Show me". */
    void openCoworkersOfTheFirstShiftAhead()
    {
        signIn();
        ASSERT_FALSE(HasFatalFailure());
        const std::int64_t shiftId = firstOwnShiftAhead();
        ASSERT_NE(shiftId, 0);
        ASSERT_NO_FATAL_FAILURE(tapListCard(shiftId));
        // The shown day's banner opens its coworkers: a phone keeps the tablet's column hidden under the list.
        QQuickItem *showMe = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (showMe = shownEndingWith(window->contentItem(), u"everyoneElseBannerShowMe"_s)) != nullptr; },
            30000));
        test::tap(window, showMe);
    }

    [[nodiscard]] static bool stackMoving(QQuickItem *at)
    {
        const auto children = at->childItems();
        return std::ranges::any_of(children, [](QQuickItem *child) {
            const QString name = child->objectName();
            return ((name == u"rootStack"_s || name == u"navigationStack"_s) && child->property("busy").toBool())
                || stackMoving(child);
        });
    }

    [[nodiscard]] qsizetype sentTo(const QByteArray &method, const QString &path) const
    {
        qsizetype n = 0;
        for (const auto &request : server.requests())
            n += request.method == method && request.path == path;
        return n;
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
    MyScheduleCoordinator *coordinator = nullptr;
};

TEST_P(DayDetailsScreen, ShowsEachCardKindItsCoworkersAndSendsEachActionOnce)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    using Type = ShiftTradeType;
    const auto morning = test::scheduleDayPart(1, 6);

    // An own shift: Swap and Release open the trade flows. Next week's Monday, never today: the demo store's
    // manager adds shifts to today's roster, which would join that day's coworkers.
    const auto monday = demoStoreShift(7, 1, eric, u"09:00"_s, 480);
    auto *model = open(ShiftItemType::regular(morning, monday));
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsCard"_s));
    EXPECT_TRUE(item(u"dayDetailsTitle"_s)->property("text").toString().startsWith(u"Mon, "_s));
    picture(u"regular"_s);
    tap(u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !coordinator->presentedPage().isEmpty(); }, 30000))
        << "Release opened no flow";
    coordinator->dismissModal();

    // The banner under the card opens who works that day, on a screen of its own.
    ASSERT_TRUE(shows(u"everyoneElseBannerShowMe"_s));
    tap(u"everyoneElseBannerShowMe"_s);
    ASSERT_TRUE(shows(u"everyoneElseTabsView"_s));
    auto *coworkers = qobject_cast<MyScheduleEveryoneElseTabsViewModel *>(
        item(u"everyoneElseTabsView"_s)->property("viewModel").value<QObject *>());
    ASSERT_TRUE(coworkers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coworkers->isDataLoaded(); }, 30000));
    EXPECT_TRUE(coworkers->lists()->errorText().isEmpty()) << coworkers->lists()->errorText().toStdString();
    EXPECT_EQ(coworkers->title(), u"Everyone else"_s);
    // Who works that Monday and who is off; the store's hidden peer is kept from Eric by the server.
    const auto namesOf = [](const CoworkerRowsModel *rows) {
        QStringList names;
        for (const auto &row : rows->rows())
            names << row.name;
        return names;
    };
    EXPECT_EQ(namesOf(coworkers->lists()->working()), (QStringList{u"Priya Nair"_s, u"Jonas Becker"_s}));
    EXPECT_EQ(namesOf(coworkers->lists()->notWorking()),
        (QStringList{u"Aisha Okafor"_s, u"Lena Hoffmann"_s, u"Maria Alvarez"_s, u"Sam Whitfield"_s}));
    EXPECT_FALSE(coworkers->lists()->working()->rows().front().phone.isEmpty()) << "Eric may see phones";
    ASSERT_TRUE(shows(u"dayDetailsWorking0"_s));
    EXPECT_FALSE(item(u"dayDetailsNotWorking0"_s)->isVisible()) << "one list at a time";
    picture(u"everyoneelse"_s);
    tap(u"segment_1"_s);
    ASSERT_TRUE(shows(u"dayDetailsNotWorking0"_s));
    EXPECT_FALSE(item(u"dayDetailsWorking0"_s)->isVisible());
    picture(u"everyoneelse-notworking"_s);
    // Back leads to the day's details it was opened from.
    ASSERT_TRUE(shows(u"everyoneElseBack"_s));
    EXPECT_EQ(item(u"everyoneElseBack"_s)->property("text").toString(), u"My Shift"_s);
    tap(u"everyoneElseBack"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"everyoneElseTabsView"_s); }, 30000));
    ASSERT_TRUE(shows(u"shiftDetailsCard"_s));

    // Two coworkers ask to swap; their requests, each titled by who asks, stand under the day of the
    // shift each offers, earliest first.
    // They are the demo store's own requests: its trade answers name these shifts.
    const auto theirs = demoStoreShift(17, 2, 504, u"07:00"_s, 480);
    const auto later = demoStoreShift(19, 2, 504, u"12:00"_s, 420);
    const auto earlier = demoStoreShift(8, 2, 503, u"14:00"_s, 420);
    auto asked = demoStoreShift(7, 1, eric, u"09:00"_s, 480);
    asked->trades = {ShiftTradeDTO{test::tradeSource(9504, 504, later->shiftID),
                         test::tradeTarget(9504, asked->shiftID, eric, ShiftTradeTargetDTO::TradeType::swap),
                         Type::swapAcceptor, {}},
        ShiftTradeDTO{test::tradeSource(9505, 503, earlier->shiftID),
            test::tradeTarget(9505, asked->shiftID, eric, ShiftTradeTargetDTO::TradeType::swap), Type::swapAcceptor,
            {}}};
    model = open(ShiftItemType::regular(morning, asked));
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsSwapCard"_s));
    ASSERT_EQ(model->cards().size(), 1);
    const auto requests = model->cards().front()->parts();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1]->card().shift()->shiftID, earlier->shiftID);
    EXPECT_EQ(requests[1]->title(), u"Priya Nair"_s);
    EXPECT_EQ(requests[2]->title(), u"Jonas Becker"_s);
    EXPECT_NE(requests[1]->sectionTitle(), requests[2]->sectionTitle()) << "headed by the day of the shift it offers";
    EXPECT_FALSE(requests[2]->sectionTitle().isEmpty());
    // The line above them names nobody, in the regular weight; a single coworker's name is in medium.
    EXPECT_EQ(item(u"shiftDetailsSwappingWith"_s)->property("text").toString(), u"You Have Several Requests"_s);
    EXPECT_EQ(item(u"shiftDetailsSwappingWith"_s)->property("font").value<QFont>().weight(),
        UIFont::font(UIFont::Size::body1, UIFont::CustomWeight::regular).weight());
    picture(u"swapacceptor"_s);

    // Eric's own swap of his third-week Monday.
    auto offering = demoStoreShift(14, 1, eric, u"09:00"_s, 480);
    offering->trades = {ShiftTradeDTO{test::tradeSource(9502, eric, offering->shiftID),
        test::tradeTarget(9502, theirs->shiftID, 504, ShiftTradeTargetDTO::TradeType::swap), Type::swapInitiator,
        ShiftTradeState::of(ShiftTradeState::Kind::swappedPendingAcceptance)}};
    model = open(ShiftItemType::regular(morning, offering));
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"shiftDetailsSwapCard"_s));
    EXPECT_TRUE(model->overlapText().isEmpty());
    EXPECT_TRUE(item(u"shiftDetailsSwappingWith"_s)->property("text").toString().startsWith(u"Swapping with "_s));
    EXPECT_EQ(item(u"shiftDetailsSwappingWith"_s)->property("font").value<QFont>().weight(),
        UIFont::font(UIFont::Size::body1, UIFont::CustomWeight::medium).weight());
    picture(u"swapinitiator"_s);

    // Open shifts of a day part, one of them picked up and waiting.
    auto waiting = demoStoreShift(1, 3, 0, u"17:00"_s, 240);
    waiting->trades = {ShiftTradeDTO{test::tradeSource(9506, 505, waiting->shiftID), {}, Type::pendingApproval, {}}};
    model = open(ShiftItemType::available(morning, {demoStoreShift(6, 3, 0, u"08:00"_s, 300), waiting}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->cards().size(), 2);
    // The one waiting comes first, tagged, and both fold until tapped.
    const ShiftCardViewModel *pending = model->cards().at(0);
    const ShiftCardViewModel *takeable = model->cards().at(1);
    EXPECT_EQ(pending->kind(), ShiftCardViewModel::Kind::CancelPickup);
    EXPECT_EQ(pending->statusText(), u"Picked up - Pending Approval"_s);
    ASSERT_EQ(pending->buttons().size(), 1);
    EXPECT_EQ(pending->buttons().front().title, u"Cancel Pick up"_s);
    EXPECT_EQ(takeable->kind(), ShiftCardViewModel::Kind::Pickup);
    for (const ShiftCardViewModel *card : {pending, takeable})
        EXPECT_TRUE(card->collapsible() && !card->expanded());
    // The waiting one is headed by its tag with the chevron beside it, above the shift's header; the
    // open one has neither tag nor tag row.
    {
        ASSERT_TRUE(shows(u"shiftDetailsCardTagRow"_s));
        QQuickItem *tagRow = item(u"shiftDetailsCardTagRow"_s);
        QQuickItem *pendingCard = tagRow->parentItem();
        while (pendingCard && pendingCard->objectName() != u"shiftDetailsCard"_s)
            pendingCard = pendingCard->parentItem();
        ASSERT_TRUE(pendingCard);
        QQuickItem *time = test::findItem(pendingCard, u"shiftDetailsCardTime"_s);
        ASSERT_TRUE(time);
        EXPECT_LT(topOf(tagRow) + tagRow->height(), topOf(time) + 1) << "the tag row comes first";
        EXPECT_TRUE(holdsText(tagRow, u"Picked up - Pending Approval"_s));
        EXPECT_TRUE(test::findItem(tagRow, u"shiftDetailsCardTagChevron"_s)->isVisible());
        EXPECT_FALSE(test::findItem(pendingCard, u"shiftDetailsCardChevron"_s)->isVisible()) << "one chevron";
        EXPECT_EQ(countShown(window->contentItem(),
                      [](QQuickItem *at) { return at->objectName() == u"shiftDetailsCardTagRow"_s; }),
            1)
            << "the open shift's card has no tag";
    }
    picture(u"pickup"_s);

    // The kept part of a partly released shift, and a shift in another store.
    auto partly = demoStoreShift(2, 1, eric, u"12:00"_s, 360);
    partly->trades = {ShiftTradeDTO{test::tradeSource(9504, eric, partly->shiftID, 120), {}, Type::partialRelease,
        ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup)}};
    model = open(ShiftItemType::remainder(morning, partly));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->cards().size(), 1);
    // The note of what the released part waits for sits in the accent panel under the card.
    ASSERT_TRUE(shows(u"shiftDetailsCardPanel"_s));
    EXPECT_TRUE(
        item(u"shiftDetailsCardPanelText"_s)->property("text").toString().startsWith(u"The released portion"_s));
    EXPECT_FALSE(item(u"shiftDetailsCardNote"_s)->isVisible());
    picture(u"remainder"_s);
    auto elsewhere = demoStoreShift(3, 4, eric, u"18:00"_s, 240);
    elsewhere->clientID = 9200;
    elsewhere->scheduledInOtherStore = true;
    model = open(ShiftItemType::scheduledInOtherStore(morning, elsewhere));
    ASSERT_TRUE(model);
    EXPECT_FALSE(item(u"everyoneElseBanner"_s)->isVisible()) << "no coworkers of another store";
    picture(u"otherstore"_s);

    // An offer before approval: Accept pressed twice, then Decline, sends one answer, to the shift's offer.
    // Next week's Tuesday: the demo offers no shift of a day gone by, and this one is ahead on every day.
    auto offered = demoStoreShift(8, 3, 0, u"17:00"_s, 240);
    offered->offered = true;
    model = open(ShiftItemType::offered(morning, offered));
    ASSERT_TRUE(model);
    picture(u"offered"_s);
    const QString accept = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::AcceptOffer));
    const QString decline = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::DeclineOffer));
    ASSERT_TRUE(shows(accept));
    // A double tap and a quick Decline: the taps that follow at once land on what the first one left.
    tap(accept);
    test::tapAtOnce(window, item(accept));
    test::tapAtOnce(window, item(decline));
    const QString acceptPath = u"/kv/rest/offers/8803/accept"_s; // the demo's third open shift's offer
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", acceptPath) == 1; }, 30000));
    // On a phone the screen goes back to the list; on a tablet the column shows the day again.
    if (!isPad()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 30000));
    }
    QTest::qWait(300);
    EXPECT_EQ(sentTo("POST", acceptPath), 1);
    EXPECT_EQ(sentTo("POST", u"/kv/rest/offers/8803/reject"_s), 0);

    // The user's released shift: its card carries no tag of its own (the title tag tells the state), and
    // Cancel Release pressed twice sends one request, under the app's activity indicator while it runs.
    auto released = demoStoreShift(9, 1, eric, u"12:00"_s, 360);
    released->trades = {ShiftTradeDTO{{}, {}, Type::release, {}}};
    model = open(ShiftItemType::regular(morning, released));
    ASSERT_TRUE(model);
    picture(u"cancelrelease"_s);
    EXPECT_FALSE(test::findItem(item(u"shiftDetailsCard"_s), u"shiftDetailsCardTagRow"_s)->isVisible());
    const QString cancel = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::CancelRelease));
    ASSERT_TRUE(shows(cancel));
    const QString cancelPath = u"/kv/rest/shifts/%1/cancel"_s.arg(released->shiftID);
    // Refused: the kit's error alert over the screen says why; OK leaves the card as it was.
    server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"TRADE_CLOSED"_s, u"The trade is already closed"_s);
        },
        testserver::TestServer::Access::Protected);
    tap(cancel);
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"The trade is already closed"_s);
    EXPECT_FALSE(spinnerShown(window));
    EXPECT_FALSE(item(u"dayDetailsError"_s) && item(u"dayDetailsError"_s)->isVisible()) << "told once";
    picture(u"cancelrelease-refused"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shows(u"alertTitle"_s, 0); }, 30000));
    EXPECT_TRUE(item(u"dayDetailsPage"_s)) << "the day stays";
    EXPECT_EQ(sentTo("DELETE", cancelPath), 1);
    server.clearRequests();
    server.addAsyncRoute(testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        testserver::delayed(std::chrono::milliseconds(1500),
            [](const testserver::Request &) { return testserver::Response::json(QJsonObject{}); }),
        testserver::TestServer::Access::Protected);
    const QSignalSpy weeksLoading(coordinator->weeksModel(), &MyScheduleWeeksModel::loadingChanged);
    EXPECT_FALSE(spinnerShown(window));
    tap(cancel);
    test::tapAtOnce(window, item(cancel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("DELETE", cancelPath) == 1; }, 30000));
    EXPECT_TRUE(spinnerShown(window)) << "the request runs under the activity indicator";
    EXPECT_TRUE(item(u"dayDetailsPage"_s)) << "the day stays while the request runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spinnerShown(window); }, 30000));
    // Done: a phone goes back to the list; a tablet keeps the day in its column.
    if (!isPad()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 30000));
    } else {
        EXPECT_TRUE(item(u"dayDetailsPage"_s));
    }
    QTest::qWait(300);
    EXPECT_EQ(sentTo("DELETE", cancelPath), 1);
    EXPECT_FALSE(graph->alertPresenter().isVisible()) << graph->alertPresenter().message().toStdString();
    // The list reloads the shift's week.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !weeksLoading.isEmpty() && !coordinator->weeksModel()->isLoading(); }, 30000));

    // "Switch Stores" on the shift in another store leaves the day on a phone (a tablet keeps its column)
    // and asks the store switcher on the schedule's bus, whose "Select Store" sheet lists the user's stores;
    // its Cancel closes it.
    model = open(ShiftItemType::scheduledInOtherStore(morning, elsewhere));
    ASSERT_TRUE(model);
    const QString switchStores = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::SwitchStores));
    ASSERT_TRUE(shows(switchStores));
    EXPECT_EQ(item(switchStores)->property("text").toString(), u"Switch Stores"_s);
    EXPECT_FALSE(shows(u"selectStoreView"_s, 0));
    // The day has come to rest: a stack in motion takes no tap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 30000));
    tap(switchStores);
    ASSERT_TRUE(shows(u"selectStoreView"_s)) << "the store switcher's sheet opens";
    EXPECT_TRUE(shows(u"storeRow_0"_s)) << "it lists the user's stores";
    if (!isPad())
        EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 30000)) << "a phone leaves the day";
    else
        EXPECT_TRUE(item(u"dayDetailsPage"_s)) << "a tablet keeps the day in its column";
    QTest::qWait(300);
    tap(u"selectStoreCancelButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item(u"selectStoreView"_s); }, 10000)) << "Cancel closes the sheet";
}

// A card's refused action reads as the kit's alert, titled "Error" with the server's words and one OK;
// OK takes it away and leaves the cards as they were. A day part's open shifts stand 5 points apart.
TEST_P(DayDetailsScreen, ARefusedWithdrawalShowsTheErrorAlertAndOkLeavesTheCards)
{
    server.addRoute(
        testserver::Method::Delete, u"/kv/rest/shifts/{shiftId}/cancel"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"TRADE_CLOSED"_s, u"The trade is already closed"_s);
        },
        testserver::TestServer::Access::Protected);
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    const auto morning = test::scheduleDayPart(1, 6);
    // A card's header: the job large over the times and the place, each a size smaller while folded.
    const auto headerSizes = [&](const QString &slot) {
        QList<int> sizes;
        for (const QString &line : {u"shiftDetailsCardJob"_s, u"shiftDetailsCardTime"_s})
            sizes << test::findItem(item(slot), line)->property("font").value<QFont>().pixelSize();
        return sizes;
    };

    auto *model = open(ShiftItemType::regular(morning, demoStoreShift(7, 1, eric, u"09:00"_s, 480)));
    ASSERT_TRUE(model);
    ASSERT_TRUE(shows(u"dayDetailsCardSlot0"_s));
    EXPECT_EQ(headerSizes(u"dayDetailsCardSlot0"_s), (QList<int>{20, 16}));

    model = open(ShiftItemType::available(
        morning, {demoStoreShift(6, 3, 0, u"08:00"_s, 300), demoStoreShift(6, 4, 0, u"13:00"_s, 240)}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->cards().size(), 2);
    QQuickItem *first = item(u"dayDetailsCardSlot0"_s);
    QQuickItem *second = item(u"dayDetailsCardSlot1"_s);
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(second->y() - (first->y() + first->height()), 5.0);
    EXPECT_EQ(headerSizes(u"dayDetailsCardSlot0"_s), (QList<int>{16, 14})) << "a folded pick-up card";

    auto released = demoStoreShift(9, 1, eric, u"12:00"_s, 360);
    released->trades = {ShiftTradeDTO{{}, {}, ShiftTradeType::release, {}}};
    model = open(ShiftItemType::regular(morning, released));
    ASSERT_TRUE(model);
    const QString cancel = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::CancelRelease));
    ASSERT_TRUE(shows(cancel));
    const QList<ShiftCardViewModel *> cards = model->cards();
    // A phone's module stack has come to rest with the day pushed on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 30000));
    tap(cancel);
    // What the user sees: the kit's error alert over the screen, the server's words and one OK.
    ASSERT_TRUE(shows(u"alertTitle"_s));
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"The trade is already closed"_s);
    picture(u"error"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shows(u"alertTitle"_s, 0); }, 30000));
    EXPECT_TRUE(model->errorText().isEmpty());
    EXPECT_EQ(model->cards(), cards) << "dismissing the alert leaves the cards";
    EXPECT_TRUE(shows(cancel));
}

TEST_P(DayDetailsScreen, AReleaseSentFromTheDayShowsTheShiftReleasedInTheDay)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t shiftId = firstOwnShiftAhead();
    ASSERT_NE(shiftId, 0);
    ASSERT_NO_FATAL_FAILURE(tapListCard(shiftId));
    const QString release = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::Release));
    const QString cancel = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::CancelRelease));
    ASSERT_TRUE(shows(release));
    MyScheduleWeeksModel *weeks = coordinator->weeksModel();
    QQuickItem *stack = item(u"rootStack"_s);

    // The release, sent from its screen and confirmed in its alert.
    tap(release);
    ASSERT_TRUE(shows(u"releaseShiftView"_s));
    QTest::qWait(400);
    tap(u"releaseShiftButton"_s);
    AlertPresenter *alerts = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *flow
                = qobject_cast<QObject *>(coordinator->presentedProperties().value(u"viewModel"_s).value<QObject *>());
            alerts = flow ? flow->property("alerts").value<AlertPresenter *>() : nullptr;
            return alerts && alerts->isVisible();
        },
        10000));
    const qsizetype confirm = alerts->buttonTitles().indexOf(u"Confirm"_s);
    ASSERT_GE(confirm, 0);
    QTest::qWait(300);
    tap(u"alertButton_%1"_s.arg(confirm));
    const QString releasePath = u"/kv/rest/shifts/%1/release"_s.arg(shiftId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("POST", releasePath) == 1; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->presentedPage().isEmpty(); }, 30000)) << "the flow closes";

    if (!isPad()) {
        // The phone goes back to the list; the shift's card opens the day again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !weeks->isLoading(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack || !stack->property("busy").toBool(); }, 30000));
        QTest::qWait(400);
        ASSERT_NO_FATAL_FAILURE(tapListCard(shiftId));
    }
    // The day beside the list (tablet) or opened again (phone) shows the shift released, withdrawable.
    EXPECT_TRUE(shows(cancel)) << "the day still offers to release the shift";
    EXPECT_FALSE(item(release) && item(release)->isVisible());
    picture(u"released"_s);
}

TEST_P(DayDetailsScreen, AFailedEveryoneElseLoadSaysSoAndRetryLoadsTheDay)
{
    // The store's list of who is off that day cannot be had, until the test lets it through.
    bool failing = true;
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/non-working/{start}/{end}"_s,
        [&failing](const testserver::Request &) {
            if (failing)
                return testserver::Response::error(503, u"DOWN"_s, u"The schedule is resting"_s);
            return testserver::Response::json(QJsonArray{501});
        },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openCoworkersOfTheFirstShiftAhead());
    // What the user sees: a screen under another keeps hidden copies of these.
    const auto seen = [&](const QString &name) {
        QQuickItem *found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = shownEndingWith(window->contentItem(), name)) != nullptr; }, 20000);
        return found;
    };
    ASSERT_TRUE(seen(u"dayDetailsEveryoneElse"_s));
    ASSERT_TRUE(seen(u"dayDetailsEveryoneElseError"_s)) << "the failure is drawn as a day nobody works";
    EXPECT_FALSE(seen(u"dayDetailsEveryoneElseErrorText"_s)->property("text").toString().isEmpty());
    EXPECT_FALSE(shownEndingWith(window->contentItem(), u"dayDetailsNobodyWorks"_s));
    picture(u"everyoneelse-error"_s);

    failing = false;
    tap(u"dayDetailsEveryoneElseRetry"_s);
    tap(u"segment_1"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *error = item(u"dayDetailsEveryoneElseError"_s);
            QQuickItem *off = item(u"dayDetailsNotWorking0"_s);
            return error && !error->isVisible() && off && off->isVisible() && holdsText(off, u"Maria Alvarez"_s);
        },
        30000))
        << "Retry loads the day again";
    EXPECT_EQ(item(u"dayDetailsNotWorkingChevron0"_s)->width(), 16.0) << "someone off has the smaller chevron";
}

// A coworker's working row holds three lines, as the user reads them: the name, the shift's times and its
// job; no day part beside the name and no trade line under the job.
TEST_P(DayDetailsScreen, ACoworkersWorkingRowShowsTheNameTheTimesAndTheJobOnly)
{
    ASSERT_NO_FATAL_FAILURE(openCoworkersOfTheFirstShiftAhead());
    ASSERT_TRUE(shows(u"everyoneElseTabsView"_s));
    auto *coworkers = qobject_cast<MyScheduleEveryoneElseTabsViewModel *>(
        item(u"everyoneElseTabsView"_s)->property("viewModel").value<QObject *>());
    ASSERT_TRUE(coworkers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coworkers->isDataLoaded(); }, 30000));
    ASSERT_TRUE(shows(u"dayDetailsWorking0"_s)) << "someone works the day";
    const CoworkerRow first = coworkers->lists()->working()->rows().front();
    QStringList lines;
    countShown(item(u"dayDetailsWorking0"_s), [&lines](QQuickItem *at) {
        if (at->inherits("QQuickText") && !at->property("text").toString().isEmpty())
            lines << at->property("text").toString();
        return false;
    });
    EXPECT_EQ(lines, (QStringList{first.name, first.detail, first.job}));
    // Unfolded, the contact actions follow the three lines; the lines stay as they were.
    tap(u"dayDetailsWorking0"_s);
    ASSERT_TRUE(shows(u"dayDetailsWorkingActions0"_s));
    EXPECT_GT(topOf(item(u"dayDetailsWorkingActions0"_s)), topOf(item(u"dayDetailsWorking0"_s)));
    picture(u"everyoneelse-row"_s);
}

// The day's own load fails: the kit's error alert over the screen, titled "Error", with the server's
// words and one OK; OK takes it away and leaves the day with the row's own shift as the list showed it.
TEST_P(DayDetailsScreen, AFailedDayLoadShowsTheErrorAlertAndOkLeavesTheDay)
{
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t shiftId = firstOwnShiftAhead();
    ASSERT_NE(shiftId, 0);
    // The list is in; from now on the store's setup is refused, and the day needs it.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/schedule-config"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(409, u"SETUP_CHANGING"_s, u"The schedule is resting"_s);
        },
        testserver::TestServer::Access::Protected);
    server.clearRequests();
    ASSERT_NO_FATAL_FAILURE(tapListCard(shiftId));
    ASSERT_TRUE(shows(u"alertTitle"_s)) << "the day asked " << sentTo("GET", u"/kv/rest/client/schedule-config"_s);
    EXPECT_EQ(item(u"alertTitle"_s)->property("text").toString(), u"Error"_s);
    EXPECT_EQ(item(u"alertMessage"_s)->property("text").toString(), u"The schedule is resting"_s);
    EXPECT_TRUE(shows(u"alertButton_0"_s, 0));
    EXPECT_EQ(item(u"alertButton_0"_s)->property("text").toString(), u"OK"_s);
    EXPECT_FALSE(item(u"alertButton_1"_s) && item(u"alertButton_1"_s)->isVisible()) << "one button";
    EXPECT_FALSE(shownEndingWith(window->contentItem(), u"dayDetailsError"_s)) << "told once, in the alert";
    picture(u"load-error"_s);
    tap(u"alertButton_0"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shows(u"alertTitle"_s, 0); }, 30000));
    EXPECT_TRUE(item(u"dayDetailsPage"_s)) << "the day stays";
    EXPECT_TRUE(shownEndingWith(window->contentItem(), u"shiftDetailsCard"_s)) << "the row's own shift stays";
    EXPECT_FALSE(graph->alertPresenter().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DayDetailsScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
