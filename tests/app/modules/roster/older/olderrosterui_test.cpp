// Drives the real app offscreen against the demo store: the demo manager signs in to the store that keeps
// the older roster, opens it from the side menu and finds the day with its note. On a phone the list opens
// its notes and an employee's shifts and contacts, steps to the next day and back through the date
// chooser, and filters by a day part; on a tablet the time-line chart shows the day with the current-time
// line, opens an employee's detail and the day's notes, and filters. Pictures of each.
#include "app/modules/myschedule/demosignin.h"
#include "main/appgraph.h"

#include "login/authenticationviewcontroller.h"
#include "roster/older/olderrosterchartviewcontroller.h"
#include "roster/older/olderrosterdetailcontroller.h"
#include "roster/older/olderrosterfiltercontroller.h"
#include "roster/older/olderrosterlistviewcontroller.h"
#include "roster/older/olderrosterrows.h"
#include "roster/older/rosterdatamanager.h"
#include "shell/navigation/stackviewnavigator.h"

#include "testserver/routes/demoroutes.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/images/cachedasyncimageloader.h"
#include "uicomponents/scrolling/kvrefreshviewmodel.h"
#include "mobilecore/util/notificationcenter.h"
#include "uicore/reveal/revealcontainer.h"
#include "uicore/reveal/revealrearviewcontroller.h"
#include "uicore/reveal/shellnotifications.h"

#include "app/support/runningapp.h"
#include "kvkit/uicomponents/quickscene.h"
#include "support/screenlayouts.h"
#include "support/testenv.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStandardPaths>
#include <QTimeZone>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderRosterPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int olderRosterModule = 14;
const QString olderRosterStore = u"Kelvaro Demo Outlet"_s;

class OlderRosterScreen : public testing::TestWithParam<test::ScreenLayout> {
protected:
    void SetUp() override
    {
        testserver::registerDefaultRoutes(server);
        testserver::registerDemoRoutes(server);
        ASSERT_TRUE(server.listen());
        // A folder of its own per test: a store chosen at one sign-in is not asked for again.
        const QString test
            = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()).section(u'/', 0, 0);
        ASSERT_TRUE(app.start(
            server, u"olderroster-"_s + test + u"-"_s + QString::fromLatin1(GetParam().name), GetParam().idiom));
        ASSERT_TRUE(app.loaded());
        graph = app.graph();
        window = app.window();
    }

    void TearDown() override { app.stop(); }

    /** The shown item of that name (a screen on its way out may hold a hidden one of the same name). */
    QQuickItem *item(const QString &objectName) const
    {
        QQuickItem *hidden = nullptr;
        std::function<QQuickItem *(QQuickItem *)> visit = [&](QQuickItem *at) -> QQuickItem * {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName() == objectName) {
                    if (child->isVisible())
                        return child;
                    if (!hidden)
                        hidden = child;
                }
                if (QQuickItem *found = visit(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem *shown = visit(window->contentItem());
        return shown ? shown : hidden;
    }

    bool shows(const QString &objectName, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return found && found->isVisible() && found->height() > 0;
            },
            timeoutMs);
    }

    bool gone(const QString &objectName, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor(
            [&] {
                QQuickItem *found = item(objectName);
                return !found || !found->isVisible();
            },
            timeoutMs);
    }

    void tap(const QString &objectName)
    {
        QQuickItem *target = item(objectName);
        ASSERT_TRUE(target) << objectName.toStdString();
        // A control that has just come up is laid out in the next frame: tap where it is drawn.
        test::nextFrame(window);
        test::tap(window, target);
    }

    void type(const QString &fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        field->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void picture(const QString &name)
    {
        QTest::qWait(500); // animations settle
        ASSERT_TRUE(app.saveScreenshot(u"roster/older"_s, name + u"-"_s + QString::fromLatin1(GetParam().name)));
    }

    void setMenuOpen(RevealContainer *container, bool open)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !container->isMoving(); }, 5000));
        const auto target = open ? RevealContainer::Position::Open : RevealContainer::Position::Resting;
        if (container->isAt(target))
            return;
        ASSERT_TRUE(shows(u"MagicMenuButton"_s));
        tap(u"MagicMenuButton"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(target); }, 20000));
    }

    /** Picks the store of the older roster in the sign-in's store chooser, then Done. */
    bool chooseOlderRosterStore()
    {
        if (!shows(u"storeSelectPage"_s, 30000))
            return false;
        for (int i = 0; i < 4; ++i) {
            QQuickItem *cell = item(u"storeCell_%1"_s.arg(i));
            if (cell && cell->property("modelData").toString() == olderRosterStore) {
                test::tap(window, cell);
                break;
            }
        }
        QQuickItem *done = item(u"storeSelectDoneButton"_s);
        if (!done || !QTest::qWaitFor([&] { return done->isEnabled() && done->opacity() > 0.99; }, 5000))
            return false;
        test::tap(window, done);
        return true;
    }

    void openOlderRoster()
    {
        AuthenticationViewController *login = graph->login();
        ASSERT_TRUE(login);
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->formVisible() && !login->splashVisible(); }, 5000));
        ASSERT_TRUE(shows(u"usernameTextField"_s));
        type(u"usernameTextField"_s, u"maria.manager"_s);
        type(u"passwordTextField"_s, u"Harbour-Demo-1"_s);
        tap(u"loginButton"_s);
        ASSERT_TRUE(chooseOlderRosterStore()) << "the demo manager works at two stores";
        AlertPresenter &alerts = graph->alertPresenter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return graph->navigator().depth() == 1 && graph->sideMenu(); }, 60000))
            << alerts.title().toStdString() << " / " << alerts.message().toStdString();
        RevealRearViewController *menu = graph->sideMenu();
        RevealContainer *container = menu->revealViewController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return container->isAt(RevealContainer::Position::Resting); }, 8000));
        QQuickItem *stack = item(u"rootStack"_s);
        ASSERT_TRUE(stack);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 30000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
        ASSERT_TRUE(shows(u"sideMenuRow_%1"_s.arg(olderRosterModule)));
        EXPECT_FALSE(item(u"sideMenuRow_24"_s)) << "the store keeps the older roster only";
        tap(u"sideMenuRow_%1"_s.arg(olderRosterModule));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->selectedModuleId() == olderRosterModule; }, 5000));
        ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
        ASSERT_TRUE(shows(u"olderRosterModuleScreen"_s));
        ASSERT_TRUE(ctl());
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctl()->loaded() && !ctl()->loadRequest()->isBusy(); }, 30000));
    }

    /**
     * Steps a day at a time, as the manager taps the header's arrows, until the roster shows `day`: it opens on
     * the device's day, and the demo store keeps its note on the store's, a day off when the device stands far.
     */
    void stepTo(const QDate &day)
    {
        OlderRosterDay *controller = ctl();
        for (int step = 0; step < 2 && controller->rosterDate() != day; ++step) {
            const QDate from = controller->rosterDate();
            const bool back = day < from;
            tap(back ? u"olderRosterPreviousDayButton"_s : u"olderRosterNextDayButton"_s);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return controller->rosterDate() == from.addDays(back ? -1 : 1)
                        && !controller->loadRequest()->isBusy();
                },
                20000));
        }
        ASSERT_EQ(controller->rosterDate(), day);
        // The day's notes follow its roster: their rows come in after the roster's load has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->manager().dayNotes(day).has_value(); }, 20000));
        QTest::qWait(400);
    }

    OlderRosterDay *ctl() const
    {
        QQuickItem *screen = item(u"olderRosterModuleScreen"_s);
        return screen ? screen->property("controller").value<OlderRosterDay *>() : nullptr;
    }

    /** The phone's list the screen holds; none on a tablet. */
    OlderRosterListViewController *listCtl() const
    {
        QQuickItem *screen = item(u"olderRosterModuleScreen"_s);
        return screen ? screen->property("listController").value<OlderRosterListViewController *>() : nullptr;
    }

    /** The tablet's chart the screen holds; none on a phone. */
    OlderRosterChartViewController *chartCtl() const
    {
        QQuickItem *screen = item(u"olderRosterModuleScreen"_s);
        return screen ? screen->property("chartController").value<OlderRosterChartViewController *>() : nullptr;
    }

    /** A finger drags the phone's list up by most of its height and lets go, as one scrolls down. */
    void dragListUp()
    {
        QQuickItem *list = item(u"olderRosterList"_s);
        ASSERT_TRUE(list);
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 40)).toPoint();
        const int distance = int(list->height()) - 120;
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(0, step * distance / 20), 16);
        // Still before letting go: no fling carries the list on.
        QTest::mouseMove(window, from - QPoint(0, distance), 200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, distance), 16);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("moving").toBool(); }, 5000));
    }

    /** A finger goes down on the item's middle, moves by `by` in steps, holds still and lets go. */
    void drag(const QString &objectName, QPoint by)
    {
        QQuickItem *on = item(objectName);
        ASSERT_TRUE(on) << objectName.toStdString();
        const QPoint from = on->mapToScene(QPointF(on->width() / 2, on->height() / 3)).toPoint();
        QTest::mouseMove(window, from, 16);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + by * step / 20, 16);
        QTest::mouseMove(window, from + by, 100);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 16);
    }

    [[nodiscard]] int requestsTo(const QString &prefix) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path.startsWith(prefix) ? 1 : 0;
        return count;
    }
    [[nodiscard]] int rosterRequests() const { return requestsTo(u"/kv/rest/shift/roster/"_s); }
    [[nodiscard]] int scheduleRequests() const { return requestsTo(u"/kv/rest/shift/emp4/"_s); }

    /** The finger pulls the day's list (a phone) or chart (a tablet) down past its top and lets go. */
    void pullDown()
    {
        const QString list = ctl()->isPad() ? u"olderRosterChartRows"_s : u"olderRosterList"_s;
        ASSERT_TRUE(shows(list));
        QMetaObject::invokeMethod(item(list), "positionViewAtBeginning");
        ASSERT_NO_FATAL_FAILURE(drag(list, QPoint(0, 400)));
    }

    /** What the app's event log holds once the app has written it out. */
    [[nodiscard]] static bool eventLogShows(const QByteArray &text)
    {
        const QString path
            = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s);
        return QTest::qWaitFor(
            [&] {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains(text);
            },
            10000);
    }

    /** The keys of the list's rows of a kind. */
    QStringList keys(int kind) const
    {
        QStringList out;
        if (!listCtl())
            return out;
        for (const OlderRosterRow &row : listCtl()->rowModel().items())
            if (row.kind == kind)
                out << row.key;
        return out;
    }

    QStringList titles(int kind) const
    {
        QStringList out;
        if (!listCtl())
            return out;
        for (const OlderRosterRow &row : listCtl()->rowModel().items())
            if (row.kind == kind)
                out << row.title;
        return out;
    }

    testserver::TestServer server;
    test::RunningApp app;
    AppGraph *graph = nullptr;
    QQuickWindow *window = nullptr;
};

TEST_P(OlderRosterScreen, TheDayWithItsNoteFromTheSideMenu)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    // The phone holds the list's rows only, the tablet the chart's only.
    QAbstractItemModel *rows = controller->isPad() ? chartCtl()->chartRows() : listCtl()->rows();
    QAbstractItemModelTester rowsTester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    if (!controller->isPad())
        EXPECT_EQ(titles(OlderRosterRowKind::DayPart), (QStringList{u"MORNING"_s, u"MIDDAY"_s, u"EVENING"_s}));
    EXPECT_FALSE(controller->showsLoadError());
    EXPECT_TRUE(controller->dateTitle().startsWith(u"Today"_s)) << controller->dateTitle().toStdString();
    const QDate storeToday = kv::test::testToday();
    ASSERT_NO_FATAL_FAILURE(stepTo(storeToday));
    EXPECT_TRUE(controller->hasNotes()) << "the demo keeps a note for the store's today";
    EXPECT_TRUE(eventLogShows("\"Roster Screen\"")) << "the screen is recorded as it opens";

    if (!controller->isPad()) {
        // A day away and back first, whatever day the roster opened on: the rows shift under the header as its
        // day comes back, and its tap still keeps the focus when the notes open.
        ASSERT_NO_FATAL_FAILURE(stepTo(storeToday.addDays(1)));
        ASSERT_NO_FATAL_FAILURE(stepTo(storeToday));
        // The notes open under their header.
        ASSERT_TRUE(shows(u"olderRosterDayNotesHeader"_s));
        EXPECT_TRUE(gone(u"olderRosterDayNoteMessage"_s, 1000)) << "closed at first";
        // The header's arrow rests at pi degrees while closed and turns a quarter as the notes open.
        ASSERT_TRUE(item(u"olderRosterDayNotesArrow"_s));
        EXPECT_NEAR(item(u"olderRosterDayNotesArrow"_s)->rotation(), 0.05483113556160754 * 180 / M_PI, 1e-4);
        tap(u"olderRosterDayNotesHeader"_s);
        ASSERT_TRUE(shows(u"olderRosterDayNoteMessage"_s));
        EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"olderRosterDayNotesArrow"_s)->rotation() == 90; }, 3000));
        // The header keeps the focus of its tap: Space closes the notes and opens them again.
        QTest::qWait(400);
        QTest::keyClick(window, Qt::Key_Space);
        EXPECT_TRUE(gone(u"olderRosterDayNoteMessage"_s, 3000)) << "closed by Space";
        QTest::qWait(400);
        QTest::keyClick(window, Qt::Key_Space);
        ASSERT_TRUE(shows(u"olderRosterDayNoteMessage"_s));
        EXPECT_TRUE(item(u"olderRosterDayNoteMessage"_s)->property("text").toString().startsWith(u"Inventory count"_s));
        ASSERT_NO_FATAL_FAILURE(picture(u"list-notes"_s));

        // An employee's row opens into all of her shifts of the day, then her contacts.
        const QString ann = u"part:11/schedule:Front/shift:7701"_s;
        tap(u"olderRosterRow "_s + ann);
        ASSERT_TRUE(shows(u"olderRosterContactRow"_s));
        EXPECT_EQ(keys(OlderRosterRowKind::ExpandedShift), (QStringList{ann + u"/own:7701"_s, ann + u"/own:7705"_s}));
        const auto contact = std::ranges::find_if(listCtl()->rowModel().items(),
            [](const OlderRosterRow &r) { return r.kind == OlderRosterRowKind::Contact; });
        ASSERT_NE(contact, listCtl()->rowModel().items().end());
        EXPECT_TRUE(contact->canCall && contact->canEmail && contact->canMessage);
        ASSERT_NO_FATAL_FAILURE(picture(u"list-expanded"_s));
        // An open shift does not open, and the row open before stays open.
        const QString open = u"olderRosterRow part:12/schedule:Front/shift:7704"_s;
        ASSERT_TRUE(item(open));
        QMetaObject::invokeMethod(item(u"olderRosterList"_s), "positionViewAtEnd");
        ASSERT_TRUE(shows(open));
        QTest::qWait(300);
        tap(open);
        QTest::qWait(500);
        EXPECT_EQ(keys(OlderRosterRowKind::Contact).size(), 1);
        EXPECT_EQ(keys(OlderRosterRowKind::ExpandedShift).size(), 2);

        // The next day from the server, and back to the device's today through the date chooser's Today.
        tap(u"olderRosterNextDayButton"_s);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return controller->rosterDate() == storeToday.addDays(1) && !controller->loadRequest()->isBusy(); },
            20000));
        EXPECT_FALSE(controller->hasNotes()) << "the note is today's only";
        tap(u"olderRosterCalendarButton"_s);
        ASSERT_TRUE(shows(u"datePickerTodayButton"_s));
        EXPECT_TRUE(eventLogShows("\"Date Picker Screen\""));
        tap(u"datePickerTodayButton"_s);
        tap(u"datePickerDoneButton"_s);
        const QDate deviceToday = kv::test::testToday(QTimeZone::systemTimeZone());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return controller->rosterDate() == deviceToday && !controller->loadRequest()->isBusy(); }, 20000));
        ASSERT_NO_FATAL_FAILURE(stepTo(storeToday));
        EXPECT_TRUE(controller->hasNotes());
    } else {
        ASSERT_TRUE(shows(u"olderRosterChart"_s));
        ASSERT_TRUE(shows(u"olderRosterChartRow schedule:Front/shift:7701"_s));
        // The bar's text leads with its job part in bold, the times after it regular.
        QQuickItem *barText = nullptr;
        for (QQuickItem *child : item(u"olderRosterChartRow schedule:Front/shift:7701"_s)->childItems())
            if (child->objectName() == u"olderRosterChartBarText"_s)
                barText = child;
        ASSERT_TRUE(barText);
        const QString markup = barText->property("text").toString();
        EXPECT_TRUE(markup.startsWith(u"<b>"_s) && markup.contains(u"</b>, "_s)) << markup.toStdString();
        EXPECT_FALSE(barText->property("font").value<QFont>().bold()) << "the times are regular";
        // 0:30 to 23:45 and two hours: 26 on most days, an hour less or more on the days the clocks change. The
        // chart reads its times on the device's clock.
        const QTimeZone zone = QTimeZone::systemTimeZone();
        const QDate day = controller->rosterDate();
        const qint64 dayHours
            = QDateTime(day, QTime(0, 0), zone).secsTo(QDateTime(day.addDays(1), QTime(0, 0), zone)) / 3600;
        const int axisHours = int(26 + dayHours - 24);
        EXPECT_EQ(chartCtl()->axisHours(), axisHours);
        EXPECT_TRUE(chartCtl()->chartTitle().endsWith(u" - Morning, Midday, Evening, Overnight"_s))
            << chartCtl()->chartTitle().toStdString();
        // The red line runs while the day's shifts do.
        const QDateTime now = kv::test::testNow();
        const bool running = now >= QDateTime(day, QTime(0, 30), zone) && now <= QDateTime(day, QTime(23, 45), zone);
        EXPECT_EQ(chartCtl()->nowMinutes() >= 0, running) << chartCtl()->nowMinutes();
        EXPECT_EQ(chartCtl()->hourLabels().size(), axisHours + 1) << "one label more than hours";
        if (running) {
            EXPECT_TRUE(shows(u"olderRosterCurrentTimeLine"_s));
        }
        ASSERT_NO_FATAL_FAILURE(picture(u"chart"_s));

        // The notes button opens the day's notes.
        ASSERT_TRUE(shows(u"olderRosterNotesButton"_s));
        tap(u"olderRosterNotesButton"_s);
        ASSERT_TRUE(shows(u"olderRosterPadNoteMessage"_s));
        ASSERT_NO_FATAL_FAILURE(picture(u"chart-notes"_s));
        tap(u"olderRosterNotesDoneButton"_s);
        ASSERT_TRUE(gone(u"olderRosterNotesPage"_s));

        // Rows of the second schedule are shaded, and their content darker still while their detail is shut;
        // the first schedule's rows are clear.
        const auto colourOf = [&](const QString &row, const QString &layer) {
            QQuickItem *found = kv::test::findItem(item(row), layer);
            return found ? found->property("color").value<QColor>() : QColor();
        };
        const QString ann = u"olderRosterChartRow schedule:Front/shift:7701"_s;
        const QString bo = u"olderRosterChartRow schedule:Kitchen/shift:7703"_s;
        ASSERT_TRUE(shows(bo));
        EXPECT_NEAR(colourOf(bo, u"olderRosterChartRowBackground"_s).alphaF(), 0.025, 0.004);
        EXPECT_NEAR(colourOf(bo, u"olderRosterChartRowTint"_s).alphaF(), 0.06, 0.004);
        EXPECT_EQ(colourOf(bo, u"olderRosterChartRowTint"_s).rgb() & 0xFFFFFF, 0u) << "black";
        EXPECT_EQ(colourOf(ann, u"olderRosterChartRowBackground"_s).alpha(), 0);
        EXPECT_EQ(colourOf(ann, u"olderRosterChartRowTint"_s).alpha(), 0);

        // A row opens its employee's detail and turns active.
        tap(u"olderRosterChartRow schedule:Front/shift:7701"_s);
        ASSERT_TRUE(shows(u"olderRosterDetailPage"_s));
        EXPECT_EQ(colourOf(ann, u"olderRosterChartRowTint"_s), QColor(u"#CDEBF6"_s));
        EXPECT_EQ(controller->detail()->detail().name, u"Ann Lee"_s);
        EXPECT_TRUE(controller->detail()->detail().canCall);
        EXPECT_EQ(controller->detail()->detail().hours, u"5.5 hours"_s);
        const auto active = std::ranges::find_if(
            chartCtl()->chartRowModel().items(), [](const OlderRosterChartRow &r) { return r.active; });
        ASSERT_NE(active, chartCtl()->chartRowModel().items().end());
        EXPECT_EQ(active->key, u"schedule:Front/shift:7701"_s);
        ASSERT_NO_FATAL_FAILURE(picture(u"detail"_s));
        // A tap beside the sheet closes it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(8, window->height() - 8));
        ASSERT_TRUE(gone(u"olderRosterDetailPage"_s));
        EXPECT_FALSE(controller->detail()->detailShown());
    }
}

// The phone shows the day as a list and the tablet as a chart: each screen holds and builds only its own rows,
// through the next day as well.
TEST_P(OlderRosterScreen, ThePhoneHoldsTheListAndTheTabletTheChart)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    const QMetaObject *held = controller->metaObject();
    const QDate today = controller->rosterDate();
    tap(u"olderRosterNextDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->rosterDate() == today.addDays(1) && !controller->loadRequest()->isBusy(); }, 20000));
    tap(u"olderRosterPreviousDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->rosterDate() == today && !controller->loadRequest()->isBusy(); }, 20000));
    if (!controller->isPad()) {
        ASSERT_EQ(listCtl(), controller);
        EXPECT_EQ(chartCtl(), nullptr);
        EXPECT_EQ(held->indexOfProperty("chartRows"), -1) << "the phone keeps no chart";
        EXPECT_EQ(held->indexOfProperty("axisHours"), -1);
        EXPECT_FALSE(titles(OlderRosterRowKind::Employee).isEmpty());
        EXPECT_FALSE(item(u"olderRosterChart"_s)) << "no chart is made on a phone";
        EXPECT_TRUE(shows(u"olderRosterRow part:11/schedule:Front/shift:7701"_s));
    } else {
        ASSERT_EQ(chartCtl(), controller);
        EXPECT_EQ(listCtl(), nullptr);
        EXPECT_EQ(held->indexOfProperty("rows"), -1) << "the tablet keeps no list";
        EXPECT_FALSE(chartCtl()->chartRowModel().items().isEmpty());
        ASSERT_TRUE(item(u"olderRosterList"_s));
        EXPECT_EQ(item(u"olderRosterList"_s)->property("count").toInt(), 0) << "no list rows on a tablet";
        EXPECT_TRUE(shows(u"olderRosterChartRow schedule:Front/shift:7701"_s));
    }
}

// The server goes down and the manager steps to the next day: the day says its roster could not be loaded,
// never that it has no shifts.
// Bo Park's contact names a photo, Ann Lee's none: his shows on his row and in his detail, hers is the
// placeholder.
TEST_P(OlderRosterScreen, AnEmployeesPhotoShowsOnTheRowAndInTheDetail)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    const auto photoIn = [&](const QString &holder) -> QQuickItem * {
        QQuickItem *at = item(holder);
        return at ? test::findItem(at, u"olderRosterPhoto"_s) : nullptr;
    };
    const auto loaded = [](QQuickItem *photo) {
        return photo && photo->isVisible()
            && photo->property("phase").toInt() == int(CachedAsyncImageLoader::Phase::Success);
    };
    if (!controller->isPad()) {
        const QString bo = u"olderRosterRow part:11/schedule:Kitchen/shift:7703"_s;
        const QString ann = u"olderRosterRow part:11/schedule:Front/shift:7701"_s;
        ASSERT_TRUE(shows(bo) && shows(ann));
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded(photoIn(bo)); }, 20000)) << "his photo on his row";
        EXPECT_FALSE(loaded(photoIn(ann))) << "no photo: the placeholder";
    } else {
        const QString bo = u"olderRosterChartRow schedule:Kitchen/shift:7703"_s;
        ASSERT_TRUE(shows(bo));
        tap(bo);
        ASSERT_TRUE(shows(u"olderRosterDetailPage"_s));
        EXPECT_EQ(controller->detail()->detail().name, u"Bo Park"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded(photoIn(u"olderRosterDetailPage"_s)); }, 20000))
            << "his photo in his detail";
    }
    ASSERT_NO_FATAL_FAILURE(picture(u"photo"_s));
}

// A tablet's chart turns a day like a page: a swipe to the left shows the next day, one to the right the
// day before; pulled down, it loads its day again from the server.
TEST_P(OlderRosterScreen, TheChartSwipesBetweenDaysAndAPullReloads)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    if (!controller->isPad())
        GTEST_SKIP() << "a phone steps between days by its arrows";
    const QDate today = controller->rosterDate();
    const auto settledOn = [&](QDate day) {
        return QTest::qWaitFor(
            [&] { return controller->rosterDate() == day && !controller->loadRequest()->isBusy(); }, 20000);
    };
    ASSERT_TRUE(shows(u"olderRosterChartRows"_s));
    ASSERT_NO_FATAL_FAILURE(drag(u"olderRosterChartRows"_s, QPoint(-300, 10)));
    EXPECT_TRUE(settledOn(today.addDays(1))) << "the next day";
    ASSERT_NO_FATAL_FAILURE(drag(u"olderRosterChartRows"_s, QPoint(300, -10)));
    EXPECT_TRUE(settledOn(today)) << "back to today";
    ASSERT_TRUE(shows(u"olderRosterChartRow schedule:Front/shift:7701"_s));

    const int before = rosterRequests();
    const int schedules = scheduleRequests();
    ASSERT_NO_FATAL_FAILURE(pullDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rosterRequests() > before; }, 10000)) << "the day from the server";
    EXPECT_TRUE(settledOn(today));
    EXPECT_EQ(scheduleRequests(), schedules) << "the store's day parts are held: the schedule is not asked";
    EXPECT_FALSE(controller->detail()->detailShown()) << "a drag is no tap";
}

// The user's schedule, which brings the store's day parts, failed when the roster opened: a pull asks for
// it again before the day.
TEST_P(OlderRosterScreen, APullAsksAgainForTheScheduleThatBringsTheDayParts)
{
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/emp4/{start}/{end}/"_s,
        [](const testserver::Request &) { return testserver::Response::error(503, u"DOWN"_s, u"Down"_s); },
        testserver::TestServer::Access::Protected);
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    const int schedules = scheduleRequests();
    const int rosters = rosterRequests();
    ASSERT_NO_FATAL_FAILURE(pullDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheduleRequests() > schedules && rosterRequests() > rosters; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->loadRequest()->isBusy(); }, 20000));
}

// The shell tells the screen that the store changed: the user's schedule, whose day parts belong to the store,
// is asked of the server again although the one held is fresh, and so is the day.
TEST_P(OlderRosterScreen, AStoreSwitchAsksTheServerForTheSchedule)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctl()->loadRequest()->isBusy(); }, 20000));
    const int schedules = scheduleRequests();
    const int rosters = rosterRequests();
    ASSERT_GE(schedules, 1);
    NotificationCenter::defaultCenter().post(ShellNotifications::revealFrontDidStoreChanged());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheduleRequests() > schedules && rosterRequests() > rosters; }, 15000))
        << "schedule " << scheduleRequests() - schedules << ", day " << rosterRequests() - rosters;
    // The shell makes the module's front anew for the other store.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ctl() && !ctl()->loadRequest()->isBusy(); }, 20000));
}

// The date chooser's Done shows the chosen day: a phone's from the cache while it is fresh, a tablet's always
// from the server.
TEST_P(OlderRosterScreen, TheDateChooserAsksTheServerOnATabletOnly)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    const QDate shown = controller->rosterDate();
    const int before = rosterRequests();
    tap(u"olderRosterCalendarButton"_s);
    ASSERT_TRUE(shows(u"datePickerTodayButton"_s));
    tap(u"datePickerTodayButton"_s);
    tap(u"datePickerDoneButton"_s);
    ASSERT_TRUE(gone(u"olderRosterDatePicker"_s));
    const int expected = controller->isPad() ? 1 : 0;
    if (expected > 0)
        EXPECT_TRUE(QTest::qWaitFor([&] { return rosterRequests() > before; }, 10000));
    else
        QTest::qWait(1500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->loadRequest()->isBusy(); }, 20000));
    EXPECT_EQ(rosterRequests() - before, expected);
    EXPECT_EQ(controller->rosterDate(), shown);
}

// The day is pulled as the older lists are: in the gap above it an arrow over when the store's roster last came;
// a finger that lifts 59 points down asks for nothing, 60 points load the day again, and the gap then tells the
// time of the new load.
TEST_P(OlderRosterScreen, APullShowsWhenTheRosterLastCame)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    const QString name = controller->isPad() ? u"olderRosterChartRows"_s : u"olderRosterList"_s;
    ASSERT_TRUE(shows(name));
    QQuickItem *flickable = item(name);
    QQuickItem *text = test::findItem(flickable, u"refreshControlUpdated"_s);
    ASSERT_TRUE(text) << "the day's own pull-to-refresh";
    const QDateTime first = controller->lastRefresh();
    ASSERT_TRUE(first.isValid());
    const auto updated
        = [](const QDateTime &date) -> QString { return u"Updated "_s + KVRefreshViewModel::formatLastUpdated(date); };
    EXPECT_EQ(text->property("text").toString(), updated(first));
    EXPECT_EQ(test::findItem(flickable, u"refreshHeader"_s), nullptr) << "not the kit's spinning header";

    QMetaObject::invokeMethod(flickable, "positionViewAtBeginning");
    ASSERT_TRUE(test::restsAtTop(flickable));
    const int before = rosterRequests();
    QTest::qWait(1100); // the next load comes at a later second
    ASSERT_TRUE(test::pullDownBy(window, flickable, 59, [&] { EXPECT_TRUE(text->isVisible()); }));
    ASSERT_TRUE(test::restsAtTop(flickable));
    QTest::qWait(300);
    EXPECT_EQ(rosterRequests(), before) << "59 points ask for nothing";
    ASSERT_TRUE(test::pullDownBy(window, flickable, 60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rosterRequests() > before; }, 10000)) << "the day from the server";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !controller->loadRequest()->isBusy() && controller->lastRefresh() > first; }, 20000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return text->property("text").toString() == updated(controller->lastRefresh()); }, 5000));
}

TEST_P(OlderRosterScreen, AnOpenedRowAtTheBottomBringsItsContactsIntoViewAndANewDayStartsAtItsTop)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    if (controller->isPad())
        GTEST_SKIP() << "a tablet shows the day as a chart, whose rows open a detail";
    QQuickItem *list = item(u"olderRosterList"_s);
    ASSERT_TRUE(list);
    for (int i = 0; i < 6 && !list->property("atYEnd").toBool(); ++i)
        ASSERT_NO_FATAL_FAILURE(dragListUp());
    ASSERT_TRUE(list->property("atYEnd").toBool());
    const auto &rows = listCtl()->rowModel().items();
    const auto last = std::find_if(rows.rbegin(), rows.rend(),
        [](const OlderRosterRow &r) { return r.kind == OlderRosterRowKind::Employee && r.expandable; });
    ASSERT_NE(last, rows.rend());
    const QString name = u"olderRosterRow "_s + last->key;
    ASSERT_TRUE(shows(name));
    tap(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"olderRosterContactRow"_s) != nullptr; }, 5000));
    const auto contactInView = [&] {
        QQuickItem *contact = item(u"olderRosterContactRow"_s);
        if (!contact || !contact->isVisible() || list->property("moving").toBool())
            return false;
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        const QRectF row = contact->mapRectToScene(QRectF(0, 0, contact->width(), contact->height()));
        return shown.contains(row);
    };
    EXPECT_TRUE(QTest::qWaitFor(contactInView, 5000)) << "the contacts slide up into view";
    ASSERT_NO_FATAL_FAILURE(picture(u"list-lastrow-open"_s));

    const QDate today = controller->rosterDate();
    tap(u"olderRosterNextDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->rosterDate() == today.addDays(1) && !controller->loadRequest()->isBusy(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("atYBeginning").toBool(); }, 5000))
        << "the next day is shown from its top";
}

TEST_P(OlderRosterScreen, ADayThatCannotBeLoadedIsNeverReadAsOneWithoutShifts)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/shift/roster/{date}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"DOWN"_s, u"The server is down"_s);
        },
        testserver::TestServer::Access::Protected);
    const QDate today = controller->rosterDate();
    ASSERT_TRUE(shows(u"olderRosterNextDayButton"_s));
    tap(u"olderRosterNextDayButton"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->rosterDate() == today.addDays(1) && !controller->loadRequest()->isBusy(); }, 30000));
    EXPECT_EQ(controller->emptyText(), u"The roster of this day could not be loaded."_s);
    // The banner tells when the day's roster last came, on the device's clock.
    ASSERT_TRUE(shows(u"olderRosterErrorBar"_s));
    const std::optional<Instant> loaded = controller->manager().dataLoadDate();
    ASSERT_TRUE(loaded);
    const QDateTime at
        = QDateTime::fromMSecsSinceEpoch(qint64(loaded->secondsSince1970 * 1000), QTimeZone::utc()).toLocalTime();
    const QString text = controller->loadErrorText();
    EXPECT_TRUE(text.startsWith(u"Last Updated "_s + at.toString(u"M/d/yy, "_s))) << text.toStdString();
    const int hour = at.time().hour() % 12 == 0 ? 12 : at.time().hour() % 12;
    EXPECT_TRUE(text.contains(u", %1:%2"_s.arg(hour).arg(at.time().minute(), 2, 10, QLatin1Char('0'))))
        << text.toStdString();
    if (controller->isPad()) {
        ASSERT_TRUE(shows(u"olderRosterChartEmpty"_s));
        EXPECT_EQ(item(u"olderRosterChartEmpty"_s)->property("text").toString(), controller->emptyText());
    } else {
        EXPECT_EQ(titles(OlderRosterRowKind::NoShifts), QStringList{controller->emptyText()});
        ASSERT_TRUE(shows(u"olderRosterNoShifts"_s));
    }
    ASSERT_NO_FATAL_FAILURE(picture(u"serverdown"_s));
}

TEST_P(OlderRosterScreen, TheFilterKeepsOneDayPart)
{
    ASSERT_NO_FATAL_FAILURE(openOlderRoster());
    OlderRosterDay *controller = ctl();
    tap(u"olderRosterFilterButton"_s);
    ASSERT_TRUE(shows(u"olderRosterFilterPage"_s));
    ASSERT_TRUE(shows(u"olderRosterFilterDayPart Evening"_s));
    EXPECT_EQ(controller->filter()->filterDayPartIndex(), 0) << "every day part at first";
    const qsizetype schedules = controller->filter()->filterRoles().size();
    ASSERT_GE(schedules, 2);
    EXPECT_EQ(controller->filter()->filterRolesOn(), QList<bool>(schedules, true)) << "every schedule at first";
    // The store's day parts and schedules: fewer than ten fit a tablet's filter of (n + 3) x 44 + 112 points
    // without scrolling, and a phone's screen too.
    const qsizetype choices = controller->filter()->filterDayParts().size() - 1 + schedules;
    ASSERT_LT(choices, 10);
    if (controller->isPad()) {
        EXPECT_EQ(item(u"olderRosterFilterPage"_s)->width(), 320);
        EXPECT_EQ(item(u"olderRosterFilterPage"_s)->height(), double((choices + 3) * 44 + 112));
        // A tap beside the tablet's filter leaves it open: only Cancel or Done end it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(8, window->height() - 8));
        QTest::qWait(300);
        EXPECT_TRUE(controller->filter()->filterShown());
        EXPECT_TRUE(shows(u"olderRosterFilterPage"_s));
    }
    ASSERT_TRUE(item(u"olderRosterFilterRows"_s));
    EXPECT_FALSE(item(u"olderRosterFilterRows"_s)->property("interactive").toBool()) << "all rows fit";
    EXPECT_TRUE(eventLogShows("\"Roster Configurations Screen\""));
    tap(u"olderRosterFilterDayPart Evening"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->filter()->filterDayPartIndex() == 3; }, 5000));
    // By keyboard: back to the day part above, chosen by Space, then Evening again by its tap.
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->filter()->filterDayPartIndex() == 2; }, 2000)) << "Midday";
    tap(u"olderRosterFilterDayPart Evening"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->filter()->filterDayPartIndex() == 3; }, 5000));
    // The last schedule switched on stays on.
    const QStringList roles = controller->filter()->filterRoles();
    const auto toggle = [&](int row) {
        const QString name = u"olderRosterFilterRole "_s + roles[row];
        ASSERT_TRUE(shows(name));
        tap(name);
        QTest::qWait(100);
    };
    for (int row = 0; row < schedules; ++row)
        ASSERT_NO_FATAL_FAILURE(toggle(row));
    QList<bool> lastOn(schedules, false);
    lastOn.back() = true;
    EXPECT_EQ(controller->filter()->filterRolesOn(), lastOn);
    for (int row = 0; row < schedules - 1; ++row)
        ASSERT_NO_FATAL_FAILURE(toggle(row));
    EXPECT_EQ(controller->filter()->filterRolesOn(), QList<bool>(schedules, true));
    ASSERT_NO_FATAL_FAILURE(picture(u"filter"_s));
    tap(u"olderRosterFilterDoneButton"_s);
    ASSERT_TRUE(gone(u"olderRosterFilterPage"_s))
        << "shown " << controller->filter()->filterShown() << " stored: "
        << controller->manager().storedDayPartIds().value_or(QStringList{u"none"_s}).join(u',').toStdString();
    const auto chartShifts = [&] {
        QStringList shown;
        for (const OlderRosterChartRow &row : chartCtl()->chartRowModel().items())
            if (!row.header)
                shown << row.key;
        return shown;
    };
    const QStringList eveningShifts{u"schedule:Front/shift:7705"_s, u"schedule:Kitchen/shift:7706"_s};
    if (controller->isPad()) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !controller->loadRequest()->isBusy() && chartShifts() == eveningShifts; }, 20000))
            << chartShifts().join(u", "_s).toStdString();
        EXPECT_TRUE(chartCtl()->chartTitle().endsWith(u" - Evening"_s)) << chartCtl()->chartTitle().toStdString();
    } else {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !controller->loadRequest()->isBusy()
                    && titles(OlderRosterRowKind::DayPart) == QStringList{u"EVENING"_s};
            },
            20000))
            << titles(OlderRosterRowKind::DayPart).join(u", "_s).toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(picture(u"filtered"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OlderRosterScreen, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
