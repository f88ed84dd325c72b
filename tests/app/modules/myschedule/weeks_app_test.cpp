// The week list in the whole app against the demo store, phone and tablet: with the user's calendar sync
// on, a load of the list syncs the device calendar again; a week's posted tile opens its schedules'
// posting states.
#include "app/main/demoappscreentest.h"
#include "app/support/calendarloads.h"

#include "myschedule/daydetails/shiftcardviewmodels.h"
#include "myschedule/myschedulecoordinator.h"
#include "shell/devicelinks/devicelinks.h"
#include "shell/launch/kvappdelegate.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "uicomponents/scrolling/scrollstatusmonitor.h"

#include <QAccessible>
#include <QDate>
#include <algorithm>
#include <optional>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWheelEvent>

namespace kv::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int scheduleModule = 42;
constexpr int settingsModule = 15;

class WeekListInTheApp : public DemoAppScreenTest {
protected:
    /** A stack of the window (the app's, a module's or the tablet's detail column) still slides a screen. */
    [[nodiscard]] static bool stackMoving(QQuickItem *at)
    {
        const auto children = at->childItems();
        return std::ranges::any_of(children, [](QQuickItem *child) {
            const QString name = child->objectName();
            return ((name == u"rootStack"_s || name == u"settingsPrimaryStack"_s || name == u"navigationStack"_s)
                       && child->property("busy").toBool())
                || stackMoving(child);
        });
    }

    /** The first shift card of the list on screen. */
    [[nodiscard]] static QQuickItem *shownCard(QQuickItem *root)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName().contains(u" shiftCard "_s) && root->height() > 0)
            return root;
        const auto children = root->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = shownCard(child))
                return found;
        return nullptr;
    }

    /** The items under root on screen whose names end with suffix, in drawing order. */
    static void shownEndingWith(QQuickItem *root, const QString &suffix, QList<QQuickItem *> &out)
    {
        if (!root || !root->isVisible())
            return;
        if (root->objectName().endsWith(suffix) && root->height() > 0)
            out.append(root);
        const auto children = root->childItems();
        for (QQuickItem *child : children)
            shownEndingWith(child, suffix, out);
    }
    [[nodiscard]] static QList<QQuickItem *> shownEndingWith(QQuickItem *root, const QString &suffix)
    {
        QList<QQuickItem *> out;
        shownEndingWith(root, suffix, out);
        return out;
    }

    /** Taps the named item once it shows and whatever slides in has settled. */
    void tapSettled(const QString &name)
    {
        ASSERT_TRUE(shows(name)) << name.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 20000));
        QTest::qWait(350);
        tap(name);
    }

    /**
     * Drags the week list until the named item is wholly in its view: towards the item once it is made, before
     * that on to later rows and, from either end, back. For a while rather than a number of drags: a card the
     * list's reload brings in after an action may come only once the drags have passed its day.
     */
    void scrollToShow(const QString &name)
    {
        QQuickItem *list = item(u"myScheduleWeekList"_s);
        ASSERT_TRUE(list);
        const auto placeOf = [&]() -> std::optional<QRectF> {
            QQuickItem *target = item(name);
            if (!target || !target->isVisible() || target->height() <= 0)
                return std::nullopt;
            return target->mapRectToItem(list, QRectF(0, 0, target->width(), target->height()));
        };
        const auto inView = [&] {
            const auto at = placeOf();
            return at && at->top() >= 0 && at->bottom() <= list->height();
        };
        bool onToLater = true; // while the item is not made
        QElapsedTimer searching;
        searching.start();
        while (!inView() && searching.elapsed() < 60000) {
            bool later = onToLater;
            if (const auto at = placeOf()) {
                later = at->top() >= 0;
            } else if (list->property(onToLater ? "atYEnd" : "atYBeginning").toBool()) {
                onToLater = !onToLater;
                later = onToLater;
            }
            // A slow drag of a third of the list: no fling after it.
            const qreal third = list->height() / 3;
            const QPoint from = list->mapToScene(QPointF(list->width() / 2, later ? third * 2 : third)).toPoint();
            const QPoint to = from + QPoint(0, int(later ? -third : third));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from + (to - from) * step / 10, 30);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to, 400);
            (void)QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 3000);
        }
        ASSERT_TRUE(inView()) << name.toStdString() << " never came into view " << list->property("contentY").toDouble()
                              << (item(name) ? " made" : " not made");
        QTest::qWait(300);
    }

    /** The cards the day's details show. */
    [[nodiscard]] QList<QQuickItem *> detailsCards() const
    {
        QList<QQuickItem *> out;
        for (QQuickItem *card : shownEndingWith(item(u"dayDetailsPage"_s), u"shiftDetailsCard"_s))
            if (card->objectName() == u"shiftDetailsCard"_s)
                out.append(card);
        return out;
    }

    [[nodiscard]] static QString cardTime(QQuickItem *card)
    {
        QQuickItem *time = findItem(card, u"shiftDetailsCardTime"_s);
        return time ? time->property("text").toString() : QString();
    }

    [[nodiscard]] int calendarLoads() const { return test::calendarSyncLoads(server.requests()); }
};

TEST_P(WeekListInTheApp, WithCalendarSyncOnTheListsLoadSyncsTheShiftsAgain)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-calendar"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(shows(u"myScheduleWeekList"_s));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    EXPECT_EQ(calendarLoads(), 0) << "calendar sync is off";

    // The user switches calendar sync on in Settings; the shifts are written to the calendar.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(settingsModule));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"settingsRowPreferences"_s));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"preferenceRow0"_s));
    ASSERT_TRUE(shows(u"calendarSyncView"_s));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"calendarSyncSwitch"_s));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"settingsBackButton"_s));
    const QString calendar = graph->deviceLinks().calendarPath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(calendar);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("BEGIN:VEVENT");
        },
        30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendarLoads() >= 1; }, 10000));
    QTest::qWait(500);
    const int before = calendarLoads();

    // Back in My Schedule the list loads, and the calendar is synced with what it loaded.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendarLoads() > before; }, 20000))
        << "the list's load left the device calendar as it was";
}

TEST_P(WeekListInTheApp, APostedTileOpensThePostingStatesOfItsWeeksSchedules)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-posted"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    const QString posted = item(u"Week 0 posted schedules label"_s)->property("text").toString();
    const QString heading = item(u"Week 0 title label"_s)->property("text").toString();
    ASSERT_FALSE(posted.isEmpty());
    const QStringList counts = posted.split(u'/');
    ASSERT_EQ(counts.size(), 2);

    ASSERT_NO_FATAL_FAILURE(tapSettled(u"myScheduleWeekPosted_0"_s));
    ASSERT_TRUE(shows(u"classicWeekDetailsPage"_s)) << "the posted tile opened nothing";
    // Under the week's own heading, the counts the tile showed.
    const QString summary = item(u"classicWeekDetailsSummary"_s)->property("text").toString();
    EXPECT_TRUE(summary.startsWith(heading + u", "_s)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(counts[0] + u' ') && summary.contains(u' ' + counts[1] + u' '))
        << summary.toStdString();
    picture(u"myschedule"_s, u"weeks-posted"_s);

    // A shift of the list opens its day again, in the tablet's column or pushed on a phone.
    if (GetParam().idiom == UserInterfaceIdiom::phone) {
        ASSERT_NO_FATAL_FAILURE(tapSettled(u"classicWeekDetailsBack"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *page = item(u"classicWeekDetailsPage"_s);
                return !page || !page->isVisible();
            },
            20000))
            << "Back left the week's details on screen";
    }
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shownCard(window->contentItem())) != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 20000));
    QTest::qWait(350);
    tapWhenDrawn(card);
    EXPECT_TRUE(shows(u"dayDetailsPage"_s)) << "the day's details did not come back";
}

// The week's heading is small regular text like the tiles' captions; on a shift card the time sits right on
// the job line, with no gap between them.
TEST_P(WeekListInTheApp, AWeeksHeadingIsRegularTextAndAShiftCardsTimeSitsOnItsJobLine)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-cardtexts"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));

    const QFont heading = item(u"Week 0 title label"_s)->property("font").value<QFont>();
    EXPECT_EQ(heading.weight(), QFont::Normal);
    EXPECT_EQ(heading.pixelSize(), 12);
    EXPECT_EQ(heading.letterSpacing(), 0.0);

    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shownCard(window->contentItem())) != nullptr; }, 20000));
    const QString id = card->objectName().section(u" shiftCard "_s, 1);
    const QString prefix = card->objectName().section(u" shiftCard "_s, 0, 0);
    QQuickItem *time = nullptr;
    QQuickItem *job = nullptr;
    for (QQuickItem *text : shownEndingWith(card, u' ' + id)) {
        if (text->objectName() == prefix + u" timeLabel "_s + id)
            time = text;
        else if (text->objectName() == prefix + u" shiftInfoLabel "_s + id)
            job = text;
    }
    ASSERT_TRUE(time && job) << card->objectName().toStdString();
    const qreal timeBottom = time->mapToItem(card, QPointF(0, time->height())).y();
    const qreal jobTop = job->mapToItem(card, QPointF(0, 0)).y();
    EXPECT_DOUBLE_EQ(jobTop, timeBottom) << "a gap between the time and the job line";
}

// Today is told by its circle alone, its number drawn like every other day's; a day's open shifts are
// counted in the day's own text colour and weight.
TEST_P(WeekListInTheApp, TodaysNumberLooksLikeAnyDaysAndOpenShiftsAreCountedInTheDaysText)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-daytitles"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    ASSERT_TRUE(list);
    const auto colour = [](QQuickItem *text) { return text->property("color").value<QColor>(); };
    const auto weight = [](QQuickItem *text) { return text->property("font").value<QFont>().weight(); };

    // Every day's number on screen, today's among them, in one colour and weight.
    const QList<QQuickItem *> numbers = shownEndingWith(list, u" dayNumberLabel"_s);
    ASSERT_GE(numbers.size(), 2);
    for (QQuickItem *number : numbers) {
        EXPECT_EQ(colour(number), colour(numbers.front())) << number->objectName().toStdString();
        EXPECT_EQ(weight(number), QFont::Normal) << number->objectName().toStdString();
    }
    const QList<QQuickItem *> counts = shownEndingWith(list, u" availableShiftsLabel"_s);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(colour(counts.front()), colour(numbers.front()));
    EXPECT_EQ(weight(counts.front()), QFont::Normal);

    picture(u"myschedule"_s, u"weeks-daytitles"_s);
}

// The user opens a notification of a coworker's released shift: after sign-in the list loads that
// shift's week and the shift's day opens by itself, pushed on a phone, in the details column on a tablet.
TEST_P(WeekListInTheApp, AReleasedShiftsNotificationOpensItsDay)
{
    // A coworker's Friday shift of the second week is released to the store.
    const QDate day = testserver::demoShiftDay(11);
    const qint64 shiftId = testserver::demoShiftId(11, 5);
    const QVariantMap push{{u"action_type"_s, u"AvailableReleaseShiftMessage"_s},
        {u"long_action_id"_s, double(shiftId)},
        {u"secondary_action_id"_s, QString::number(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch())}};
    ASSERT_NO_FATAL_FAILURE(startApp(
        u"weeks-pushpickup"_s, false, [push](AppOptions &options) { options.launch.remoteNotification = push; }));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(shows(u"myScheduleWeekList"_s, 40000));
    ASSERT_TRUE(shows(u"dayDetailsPage"_s, 40000)) << "the released shift's day did not open";
    const QString title = QLocale::c().toString(day, u"ddd, MMM d"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *shown = item(u"dayDetailsTitle"_s);
            return shown && shown->property("text").toString().startsWith(title);
        },
        20000))
        << item(u"dayDetailsTitle"_s)->property("text").toString().toStdString() << " vs " << title.toStdString();
    picture(u"myschedule"_s, u"weeks-pushpickup"_s);
}

// On a tablet the user has a shift's day beside the list when a notification's reload of the list fails: the
// list shows its error view, and the details column no longer shows a day of the list that is gone.
TEST_P(WeekListInTheApp, AListThatFailsToLoadLeavesTheTabletsDetailsColumnWithNoDay)
{
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a phone has no details column";
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-errorpane"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shownCard(window->contentItem())) != nullptr; }, 20000));
    QTest::qWait(350);
    tapWhenDrawn(card);
    const auto showsADay = [&] {
        QQuickItem *section = item(u"dayDetailsSectionTitle"_s);
        return section && section->isVisible();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem *title = item(u"dayDetailsTitle"_s);
            return title && !title->property("text").toString().isEmpty() && showsADay();
        },
        20000))
        << "the tapped shift's day is beside the list";

    // The server fails the schedule from now on; the user opens a notification of a released shift.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shifts/posted"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(500, u"SERVER_ERROR"_s, u"The schedule is not available"_s);
        },
        testserver::TestServer::Access::Protected);
    const QDate day = testserver::demoShiftDay(11);
    graph->appDelegate().didReceiveNotificationResponse({{u"action_type"_s, u"AvailableReleaseShiftMessage"_s},
        {u"long_action_id"_s, double(testserver::demoShiftId(11, 5))},
        {u"secondary_action_id"_s, QString::number(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch())}});
    ASSERT_TRUE(shows(u"myScheduleErrorView"_s, 30000)) << "the failed reload shows the list's error view";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return item(u"dayDetailsTitle"_s)->property("text").toString().isEmpty(); }, 10000))
        << item(u"dayDetailsTitle"_s)->property("text").toString().toStdString();
    EXPECT_FALSE(showsADay()) << "the column still shows the day";
    picture(u"myschedule"_s, u"weeks-errorpane"_s);
}

// Coworkers have released shifts of the second-week Saturday in two day parts. Its open-shift row opens all of them; once the user
// has asked for the first, its card opens that pick-up alone, not the day part's other open shift beside it.
TEST_P(WeekListInTheApp, ADaysOpenShiftsOpenTogetherAndAPickedUpOnesCardOpensItAlone)
{
    const QDate day = testserver::demoShiftDay(12);
    const qint64 morning = testserver::demoShiftId(12, 3);
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-openshifts"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));

    const QString openRow = QLocale::c().toString(day, u"ddd, MMM d"_s) + u" openShiftsRow"_s;
    ASSERT_NO_FATAL_FAILURE(scrollToShow(openRow));
    // The day's only row is offered the first row's height; the Friday's, under a shift card, keeps its own.
    EXPECT_GE(item(openRow)->height(), 44);
    QQuickItem *friday = item(QLocale::c().toString(day.addDays(-1), u"ddd, MMM d"_s) + u" openShiftsRow"_s);
    ASSERT_TRUE(friday);
    EXPECT_LT(friday->height(), 44);
    // The count line is named like the day's shift cards, by month and day, and read out with that prefix.
    const QString cardPrefix = QLocale::c().toString(day, u"MMM, d"_s);
    EXPECT_TRUE(item(cardPrefix + u" availableShiftsLabel"_s)) << cardPrefix.toStdString();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(item(openRow));
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Description), cardPrefix);
    tapWhenDrawn(item(openRow));
    ASSERT_TRUE(shows(u"dayDetailsPage"_s));
    QList<QQuickItem *> cards;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cards = detailsCards()).size() == 3; }, 20000))
        << "the day's three open shifts, of both day parts: " << cards.size();
    EXPECT_TRUE(std::ranges::any_of(cards, [](QQuickItem *card) { return cardTime(card).startsWith(u"12:00 PM"_s); }));
    picture(u"myschedule"_s, u"weeks-openshifts"_s);

    // The user asks for the morning's first open shift.
    const auto first = std::ranges::find_if(cards, [](QQuickItem *c) { return cardTime(c).startsWith(u"7:00 AM"_s); });
    ASSERT_NE(first, cards.end());
    QQuickItem *pickUp = findItem(*first, u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::PickUp)));
    ASSERT_TRUE(pickUp);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 20000));
    tapWhenDrawn(pickUp);
    ASSERT_TRUE(shows(u"pickupShiftReasonView"_s));
    ASSERT_NO_FATAL_FAILURE(type(u"pickupReasonField"_s, u"Happy to help"_s));
    tapSettled(u"pickupDone"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(u"/kv/rest/shifts/%1/pickup"_s.arg(morning)) == 1; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"pickupShiftReasonView"_s); }, 15000)) << "the flow closes";

    // Back on the list, the asked-for shift has a card of its own; it opens that pick-up alone.
    const QString card = QLocale::c().toString(day, u"MMM, d"_s) + u" shiftCard "_s + QString::number(morning);
    if (GetParam().idiom != UserInterfaceIdiom::pad)
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item(u"dayDetailsPage"_s); }, 15000));
    ASSERT_NO_FATAL_FAILURE(scrollToShow(card));
    tapWhenDrawn(item(card));
    const QString cancel = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::CancelPickup));
    const QString pickUpName = u"shiftCardAction%1"_s.arg(int(ShiftCardViewModel::Action::PickUp));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            cards = detailsCards();
            return cards.size() == 1 && findItem(cards.front(), cancel) && !findItem(cards.front(), pickUpName);
        },
        20000))
        << "the card opens its own pick-up, with nothing else: " << cards.size() << " cards";
    EXPECT_TRUE(cardTime(cards.front()).startsWith(u"7:00 AM"_s)) << cardTime(cards.front()).toStdString();
    picture(u"myschedule"_s, u"weeks-pickedupcard"_s);
}

// A shift card's job line follows the user's shift view: job and location until the user picks another, then
// the two parts the chosen view names, joined with a middle dot.
TEST_P(WeekListInTheApp, AShiftCardsJobLineFollowsTheChosenShiftView)
{
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a tablet's settings offer no shift view";
    const QStringList jobs{u"Shift Lead"_s, u"Cashier"_s, u"Stock Associate"_s, u"Barista"_s};
    const QStringList schedules{u"Front of Store"_s, u"Caf\u00e9"_s, u"Stockroom"_s};
    const auto shownJobLine = [&]() -> QStringList {
        QQuickItem *card = nullptr;
        if (!QTest::qWaitFor([&] { return (card = shownCard(window->contentItem())) != nullptr; }, 20000))
            return {u"no card shown"_s};
        const QString name = card->objectName().replace(u" shiftCard "_s, u" shiftInfoLabel "_s);
        QQuickItem *line = findItem(card, name);
        return line ? line->property("text").toString().split(u" \u00B7 "_s) : QStringList{u"no job line"_s};
    };
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-shiftview"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    const QStringList jobAndLocation = shownJobLine();
    ASSERT_EQ(jobAndLocation.size(), 2) << jobAndLocation.join(u'|').toStdString();
    EXPECT_TRUE(jobs.contains(jobAndLocation[0])) << jobAndLocation[0].toStdString();

    // The user picks "Schedule & Job" in Settings and comes back to the list.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(settingsModule));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"settingsRowPreferences"_s));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"preferenceRow3"_s));
    ASSERT_TRUE(shows(u"settingsShiftView"_s));
    ASSERT_NO_FATAL_FAILURE(tapSettled(u"shiftViewRow1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    const QStringList scheduleAndJob = shownJobLine();
    ASSERT_EQ(scheduleAndJob.size(), 2) << scheduleAndJob.join(u'|').toStdString();
    EXPECT_TRUE(schedules.contains(scheduleAndJob[0])) << scheduleAndJob[0].toStdString();
    EXPECT_EQ(scheduleAndJob[1], jobAndLocation[0]) << "the same card names its schedule, then its job";
}

// The user closed a trade flow before its request was answered: the success that comes in later leaves the
// phone on the day the user looks at.
TEST_P(WeekListInTheApp, AFlowsSuccessAfterTheFlowClosedLeavesThePhonesDayOpen)
{
    if (GetParam().idiom == UserInterfaceIdiom::pad)
        GTEST_SKIP() << "a tablet's day is in its column, never pushed";
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-latesuccess"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shownCard(window->contentItem())) != nullptr; }, 20000));
    QTest::qWait(350);
    tapWhenDrawn(card);
    ASSERT_TRUE(shows(u"dayDetailsPage"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stackMoving(window->contentItem()); }, 20000));
    auto *coordinator = qobject_cast<MyScheduleCoordinator *>(
        item(u"myScheduleContainer"_s)->property("coordinator").value<QObject *>());
    ASSERT_TRUE(coordinator);
    ASSERT_TRUE(coordinator->presentedPage().isEmpty());

    coordinator->dismissFlowAfterSuccess();
    QTest::qWait(1000);
    EXPECT_TRUE(item(u"dayDetailsPage"_s)) << "the day's details were closed";
}

// The list asks for later weeks once the user stops scrolling: each turn of the wheel is a gesture that
// starts and stops, and the weeks it brought into view load after it stopped.
TEST_P(WeekListInTheApp, TurningTheWheelLoadsTheLaterWeeksOnceScrollingStops)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"weeks-wheel"_s, false));
    ASSERT_TRUE(signIn());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(scheduleModule));
    ASSERT_TRUE(shows(u"myScheduleWeekTiles_0"_s, 40000));
    QQuickItem *list = item(u"myScheduleWeekList"_s);
    ASSERT_TRUE(list);
    auto *monitor = list->findChild<ScrollStatusMonitor *>(u"myScheduleWeekListScrollMonitor"_s);
    ASSERT_TRUE(monitor) << "nothing watches whether the user scrolls the list";
    const auto weekLoads = [&] {
        int loads = 0;
        for (const auto &request : server.requests())
            if (request.path == u"/kv/rest/shifts/posted"_s)
                ++loads;
        return loads;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return weekLoads() >= 1; }, 20000));
    QTest::qWait(500);

    // Each flip of the monitor, with the week loads asked for by then.
    std::vector<std::pair<bool, int>> flips;
    QObject watching;
    QObject::connect(monitor, &ScrollStatusMonitor::isScrollingChanged, &watching,
        [&] { flips.emplace_back(monitor->isScrolling(), weekLoads()); });

    // A notch at a time, each at its own moment as a real wheel's are, until the ninth week is made; the
    // user lets the list rest between turns.
    const int before = weekLoads();
    const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    quint64 stamp = 5000;
    for (int notch = 0; notch < 80 && !item(u"myScheduleWeekTiles_8"_s); ++notch) {
        QWheelEvent wheel(centre, window->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        wheel.setTimestamp(stamp += 400);
        QCoreApplication::sendEvent(window, &wheel);
        (void)QTest::qWaitFor([&] { return monitor->isScrolling(); }, 1000);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !list->property("moving").toBool() && !monitor->isScrolling(); }, 5000));
        (void)window->grabWindow();
    }
    ASSERT_TRUE(item(u"myScheduleWeekTiles_8"_s)) << "the wheel never brought the ninth week in";
    ASSERT_GE(flips.size(), 2u) << "the monitor never saw the wheel scroll";
    EXPECT_TRUE(flips.front().first);
    EXPECT_FALSE(flips.back().first);
    EXPECT_GT(weekLoads(), before) << "the weeks the wheel brought in were never asked for";
}

INSTANTIATE_TEST_SUITE_P(Layouts, WeekListInTheApp, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
