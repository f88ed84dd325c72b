// The week list in the whole app against the demo store, phone and tablet: with the user's calendar sync
// on, a load of the list syncs the device calendar again; a week's posted tile opens its schedules'
// posting states.
#include "app/main/demoappscreentest.h"

#include "shell/devicelinks/devicelinks.h"
#include "shell/launch/kvappdelegate.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"

#include <QDate>
#include <algorithm>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QDateTime>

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

    /** The schedule loads of the device calendar's sync so far: the user's shifts of months ahead. */
    [[nodiscard]] int calendarLoads() const
    {
        int loads = 0;
        for (const auto &request : server.requests()) {
            if (request.path != u"/kv/rest/shifts/posted"_s)
                continue;
            const QDate start
                = QDate::fromString(request.queryValue(u"start").value_or(QString()).left(10), Qt::ISODate);
            const QDate end = QDate::fromString(request.queryValue(u"end").value_or(QString()).left(10), Qt::ISODate);
            // The list asks for a few weeks at a time; the sync for its 22.
            loads += start.isValid() && end.isValid() && start.daysTo(end) > 70 ? 1 : 0;
        }
        return loads;
    }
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
        QQuickItem *tabs = item(u"dayDetailsTabs"_s);
        return tabs && tabs->isVisible();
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

INSTANTIATE_TEST_SUITE_P(Layouts, WeekListInTheApp, testing::Values(phoneLayout, tabletLayout), screenLayoutName);

} // namespace
} // namespace kv::test
