// The real app offscreen against the demo store, on a phone and a tablet: the demo manager opens Reports
// from the side menu and reads a week of labour and sales with last year's sales over real HTTP (on a
// tablet also its labour chart and its seven-day detail), switches the category figures, changes the range
// (the phone's range picker, the tablet's week picker) and sees a failed reload in the error bar; then opens
// the Dashboard, reads its cards and opens a module from one. Pictures of each.
#include "app/main/demoappscreentest.h"
#include "app/support/heldroute.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/kvdatetimeformatter.h"
#include "reports/dashboardviewmodel.h"
#include "reports/reportslaborchartview.h"
#include "reports/reportsviewmodel.h"
#include "uicore/modules/kvmoduleviewcontroller.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicomponents/theme/color.h"
#include "testserver/routes/authdirectory.h"
#include "shell/registry/registry.h"
#include "support/pinnedmoment.h"
#include "support/testenv.h"
#include "support/warningrecorder.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "kvkit/uicomponents/quickscene.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTime>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ReportsPlugin)

using namespace Qt::StringLiterals;

namespace kv {
namespace {

constexpr int reportsScreenModule = 12;
constexpr int dashboardScreenModule = 5;

class ReportsScreens : public test::DemoAppScreenTest {
protected:
    /** Whether an item of that name is there and visible now: the tablet's chart is made only while it shows. */
    [[nodiscard]] bool isShown(const QString &objectName) const
    {
        QQuickItem *found = item(objectName);
        return found && found->isVisible();
    }

    void snap(const QString &name)
    {
        QTest::qWait(600);
        picture(u"reports"_s, name);
    }

    [[nodiscard]] int requestsContaining(const QString &part) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path.contains(part) ? 1 : 0;
        return count;
    }

    [[nodiscard]] QString requestedRange(const QString &report) const
    {
        QString last;
        for (const auto &request : server.requests())
            if (request.path.contains(u"/"_s + report + u"/"_s))
                last = request.path.section(u'/', -3, -2);
        return last;
    }

    void signInAsManager()
    {
        ASSERT_NO_FATAL_FAILURE(startApp(u"reports"_s, false));
        ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    }

    /** The tablet's page: 0 the charts, 1 the tables. */
    void showPage(int page)
    {
        QQuickItem *selector = item(u"reportsPageSelector"_s);
        ASSERT_TRUE(selector);
        QQuickItem *segment = test::findItem(selector, u"segment_"_s + QString::number(page));
        ASSERT_TRUE(segment);
        test::tap(window, segment);
    }

    /** A finger pulls the report well down from its top and lets go. */
    void pullDown()
    {
        QQuickItem *scroll = item(u"reportsScroll"_s);
        ASSERT_TRUE(scroll);
        scroll->setProperty("contentY", 0);
        QTest::qWait(200);
        test::pullDown(window, scroll, 30);
    }

    /** Chooses a day on the range picker's month calendar as a finger does: the month, the day, Done. */
    void pickDay(QDate shown, QDate day)
    {
        ASSERT_TRUE(shows(u"reportsRangeDatePicker"_s));
        for (int months = (day.year() - shown.year()) * 12 + day.month() - shown.month(); months != 0;
             months += months < 0 ? 1 : -1) {
            ASSERT_NO_FATAL_FAILURE(tapWhenShown(months < 0 ? u"datePickerPreviousMonth"_s : u"datePickerNextMonth"_s));
        }
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"datePickerDay_"_s + QString::number(day.day())));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"datePickerDoneButton"_s));
    }

    /** Scrolls the report so the item's top shows under the range bar. */
    void scrollTo(QQuickItem *target)
    {
        QQuickItem *scroll = item(u"reportsScroll"_s);
        ASSERT_TRUE(scroll);
        auto *content = scroll->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(content);
        scroll->setProperty("contentY", std::max(0.0, target->mapToItem(content, QPointF(0, 0)).y() - 16));
        QTest::qWait(200);
    }

    /** How many pixels of the window within the item's rectangle pass the test. */
    [[nodiscard]] int pixelsWhere(
        QQuickItem *within, const QRectF &rect, const std::function<bool(const QColor &)> &test) const
    {
        const QImage image = window->grabWindow();
        const qreal scale = image.width() / qreal(window->width());
        const QRect area = QRectF(within->mapToScene(rect.topLeft()) * scale, rect.size() * scale).toRect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }

    /** The events the app's analytics wrote so far. */
    [[nodiscard]] static QByteArray recordedAnalytics()
    {
        QFile log(
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"analytics.jsonl"_s));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

TEST_P(ReportsScreens, WeekReportTablesPickersAndFailure)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsModuleScreen"_s));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    if (pad) {
        // A tablet opens on the charts; the tables are the second page.
        ASSERT_TRUE(shows(u"reportsLaborChart"_s, 30000));
        EXPECT_FALSE(item(u"reportsCategories"_s)->isVisible());
        ASSERT_NO_FATAL_FAILURE(showPage(1));
    }
    // Three categories and the total row.
    ASSERT_TRUE(shows(u"reportsCategoryRow_3"_s, 30000));
    auto *model = qobject_cast<ReportsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    QAbstractItemModelTester categoriesTester(
        model->categoryRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester detailTester(model->detailRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_GE(requestsContaining(u"/labor_detail/"_s), 1);
    EXPECT_EQ(requestsContaining(u"/labor_detail_by_day/"_s) > 0, pad) << "only the tablet loads the days";
    EXPECT_EQ(model->endDate(), model->startDate().addDays(6));
    EXPECT_EQ(model->startDate().dayOfWeek(), 7) << "the demo store's week starts on Sunday";
    EXPECT_EQ(requestedRange(u"labor_detail"_s),
        model->startDate().toString(u"M.d.yyyy"_s) + u"/"_s + model->endDate().toString(u"M.d.yyyy"_s));

    const auto category = model->categoryModel().items();
    ASSERT_EQ(category.size(), 4);
    EXPECT_EQ(category[0].title, u"Kitchen"_s);
    EXPECT_TRUE(category[3].isTotal);
    EXPECT_TRUE(category[0].scheduled.endsWith(u'%')) << "labour percentage first";
    EXPECT_FALSE(item(u"reportsActualSalesRow"_s)->property("second").toString().isEmpty())
        << "last year's sales shown";
    EXPECT_FALSE(model->showsLoadError());
    // The opening is recorded as the report's screen.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            const QByteArray events = recordedAnalytics();
            return events.contains("\"view_item\"") && events.contains("\"Proforma Screen\"");
        },
        5000));
    // The category table is its header and a row per category, 22 points each on a phone and 33 on a tablet.
    const auto tableHeight = [&](const QString &header, const QString &row, int rows) {
        qreal height = item(header)->height();
        for (int i = 0; i < rows; ++i)
            height += item(row + QString::number(i))->height();
        return height;
    };
    EXPECT_EQ(tableHeight(u"reportsCategoryHeader"_s, u"reportsCategoryRow_"_s, 4), (4 + 1) * (pad ? 33 : 22));
    if (pad) {
        ASSERT_TRUE(shows(u"reportsDetailRow_11"_s));
        EXPECT_EQ(tableHeight(u"reportsDetailHeader"_s, u"reportsDetailRow_"_s, 12), (12 + 1) * 33);
        const auto detail = model->detailModel().items();
        ASSERT_EQ(detail.size(), 12);
        EXPECT_EQ(detail[9].days.size(), 7);
        for (const int row : {0, 4, 9})
            for (int day = 0; day < 7; ++day)
                EXPECT_FALSE(detail[row].days[day].isEmpty()) << "row " << row << " day " << day;
        EXPECT_FALSE(isShown(u"reportsLaborChart"_s)) << "the chart is on the other page";
    }
    snap(u"report-table"_s);

    // The labour cost by category; the choice is kept for the store.
    QQuickItem *selector = item(u"reportsFigureSelector"_s);
    ASSERT_TRUE(selector);
    QQuickItem *costSegment = test::findItem(selector, u"segment_1"_s);
    ASSERT_TRUE(costSegment);
    test::tap(window, costSegment);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->selection() == 1; }, 5000));
    EXPECT_TRUE(model->categoryModel().items().value(0).scheduled.startsWith(u'$'));
    snap(u"report-labor-cost"_s);

    const int weekLoads = requestsContaining(u"/labor_detail/"_s);
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsDateButton"_s));
    if (pad) {
        // A popover under the range button; a tap beside it leaves it open, Cancel closes it and loads nothing.
        ASSERT_TRUE(shows(u"reportsWeekCheck_0"_s));
        QQuickItem *picker = item(u"reportsWeekPicker"_s);
        QQuickItem *dateButton = item(u"reportsDateButton"_s);
        const QRectF pickerFrame(picker->mapToScene(QPointF(0, 0)), picker->size());
        const QRectF buttonFrame(dateButton->mapToScene(QPointF(0, 0)), dateButton->size());
        EXPECT_GE(pickerFrame.top(), buttonFrame.bottom()) << "below the button";
        EXPECT_LE(pickerFrame.top() - buttonFrame.bottom(), 16) << "right under it";
        EXPECT_TRUE(pickerFrame.left() < buttonFrame.center().x() && buttonFrame.center().x() < pickerFrame.right());
        EXPECT_EQ(pickerFrame.size(), QSizeF(320, std::min(600.0, window->height() - pickerFrame.top() - 8)));
        QQuickItem *arrow = item(u"reportsWeekPickerArrow"_s);
        EXPECT_TRUE(arrow);
        if (arrow)
            EXPECT_NEAR(
                arrow->mapToScene(QPointF(arrow->width() / 2, arrow->height() / 2)).x(), buttonFrame.center().x(), 1)
                << "its arrow points up at the button";
        snap(u"report-week-picker"_s);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, window->height() - 20));
        QTest::qWait(500);
        ASSERT_TRUE(isShown(u"reportsWeekPicker"_s)) << "a tap beside the picker does not close it";
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsWeekCancel"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isShown(u"reportsWeekPicker"_s); }, 5000));
        QTest::qWait(300);
        EXPECT_EQ(requestsContaining(u"/labor_detail/"_s), weekLoads);
        // The week before the current one.
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsDateButton"_s));
        ASSERT_TRUE(shows(u"reportsWeekCheck_0"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsWeekRow_1"_s));
        ASSERT_TRUE(shows(u"reportsWeekCheck_1"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsWeekDone"_s));
        const QDate previous = model->currentWeekStart().addDays(-7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->startDate() == previous; }, 5000));
    } else {
        ASSERT_TRUE(shows(u"reportsRangeStart"_s));
        snap(u"report-range-picker"_s);
        // Cancel loads nothing; Done on a changed range loads it.
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeCancel"_s));
        QTest::qWait(500);
        EXPECT_EQ(requestsContaining(u"/labor_detail/"_s), weekLoads);
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsDateButton"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeStart"_s));
        ASSERT_NO_FATAL_FAILURE(pickDay(model->startDate(), model->startDate().addDays(-10)));
        // The rows write their days in full, in the device's (American) order.
        EXPECT_EQ(item(u"reportsRangeStartValue"_s)->property("text").toString(),
            model->startDate().addDays(-10).toString(u"MM/dd/yyyy"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeDone"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->endDate().daysTo(model->startDate()) == -16; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsContaining(u"/labor_detail/"_s) > weekLoads; }, 10000));
    EXPECT_EQ(requestedRange(u"labor_detail"_s),
        model->startDate().toString(u"M.d.yyyy"_s) + u"/"_s + model->endDate().toString(u"M.d.yyyy"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    snap(u"report-other-range"_s);

    // The next load waits under the front's spinner, its touches off, and then fails: the tables keep their
    // figures and the load-data banner dates the last good load (a tablet's the earlier of its two, in its
    // front), while the refresh control shows the latest load (a tablet's days, which came in).
    const auto cache = graph->registry().resolveOptional<KVDataCache>();
    ASSERT_TRUE(cache);
    const std::optional<Instant> lastGoodWeek = cache->lastRefresh(DataCacheKey::laborDetail);
    ASSERT_TRUE(lastGoodWeek);
    testserver::HeldAnswers held;
    server.addAsyncRoute(testserver::Method::Get, u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s,
        held.handler(), testserver::TestServer::Access::Protected);
    QSignalSpy finished(model, &ReportsViewModel::loadFinished);
    ASSERT_NO_FATAL_FAILURE(pullDown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.count() > 0; }, 20000)) << "the pull reloaded nothing";
    EXPECT_TRUE(shows(u"frontSpinner"_s, 5000)) << "the front's spinner covers the load";
    EXPECT_FALSE(item(u"moduleContent"_s)->isEnabled()) << "touches wait while it loads";
    QTest::qWait(300);
    picture(u"reports"_s, u"report-reloading"_s);
    held.answerAll(testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try again later"_s));
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    const QString banner = pad ? u"loadDataErrorBanner"_s : u"reportsLoadDataErrorBanner"_s;
    ASSERT_TRUE(shows(banner));
    const QString lastUpdated = QCoreApplication::translate("Localizable", "Last Updated") + u' '
        + KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3().stringFromDate(*lastGoodWeek);
    EXPECT_TRUE(drawsText(item(banner), lastUpdated)) << lastUpdated.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isShown(u"frontSpinner"_s); }, 5000));
    // The data cache tells the server's refusal; once it is answered the report takes touches again.
    AlertPresenter &alerts = graph->alertPresenter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"alertButton_0"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isVisible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item(u"moduleContent"_s)->isEnabled(); }, 5000));
    EXPECT_EQ(model->categoryModel().items().size(), 4) << "the last figures stay";
    const std::optional<Instant> updated
        = cache->lastRefresh(pad ? DataCacheKey::laborDetailByDay : DataCacheKey::laborDetail);
    ASSERT_TRUE(updated);
    EXPECT_EQ(model->lastUpdated(), QDateTime::fromMSecsSinceEpoch(qint64(updated->secondsSince1970 * 1000)));
    if (pad)
        EXPECT_GT(updated->secondsSince1970, lastGoodWeek->secondsSince1970);
    snap(u"report-load-error"_s);
}

TEST_P(ReportsScreens, ChartsPageDrawsTheDaysAndOpensADayDetail)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsSalesSummaryRow"_s, 30000));
    auto *model = qobject_cast<ReportsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        // A phone has the tables only.
        EXPECT_FALSE(item(u"reportsPageSelector"_s)->isVisible());
        EXPECT_FALSE(isShown(u"reportsLaborChart"_s));
        EXPECT_TRUE(item(u"reportsCategories"_s)->isVisible());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->hasChart(); }, 30000));
    auto *chart = qobject_cast<ReportsLaborChartView *>(item(u"reportsLaborChart"_s));
    ASSERT_TRUE(chart);
    const reports::LaborChart &drawn = model->laborChart();
    ASSERT_EQ(drawn.dayCount(), 7);
    EXPECT_EQ(drawn.dates.front(), model->startDate());
    EXPECT_EQ(drawn.moneyLabels.size(), 4);
    EXPECT_EQ(model->chartLegend().value(2), u"Projected Sales (USD)"_s);
    ASSERT_NO_FATAL_FAILURE(scrollTo(item(u"reportsChart"_s)));
    snap(u"report-charts"_s);

    // A tap on the first day's projected sales opens its detail; the same tap closes it.
    const auto point = chart->pointPosition(reports::ChartSeries::projectedSales, 0);
    ASSERT_TRUE(point);
    test::tap(window, chart, *point);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart->selectedDetail().isEmpty(); }, 5000));
    // A line drawn later over the same spot may take the tap: the day is what counts.
    EXPECT_FALSE(chart->selectedSeries().isEmpty());
    EXPECT_TRUE(chart->selectedDetail().startsWith(reports::chartDateText(drawn.dates.front(), QLocale())))
        << chart->selectedDetail().toStdString();
    EXPECT_TRUE(chart->selectedDetail().contains(u"Projected Sales:"_s));
    EXPECT_TRUE(chart->selectedDetail().contains(u"Scheduled Hours:"_s));
    snap(u"report-chart-detail"_s);
    test::tap(window, chart, *point);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->selectedDetail().isEmpty(); }, 5000));

    // The last day's scheduled labour bar; the box stays inside the plot on the right.
    const auto bar = chart->pointPosition(reports::ChartSeries::scheduledLaborPercent, 6);
    ASSERT_TRUE(bar);
    test::tap(window, chart, *bar + QPointF(0, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->selectedSeries() == u"Scheduled Labor Percent"_s; }, 5000));
    snap(u"report-chart-bar"_s);

    // The tap gave the chart the keys: Escape closes the box, the arrows walk the days and a day's series.
    ASSERT_TRUE(chart->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(chart->selectedDetail().isEmpty());
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_TRUE(chart->selectedDetail().startsWith(reports::chartDateText(drawn.dates.front(), QLocale())));
    EXPECT_EQ(chart->selectedSeries(), u"Projected Sales"_s) << "the lines come before the bars";
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_TRUE(chart->selectedDetail().startsWith(reports::chartDateText(drawn.dates.at(1), QLocale())));
    EXPECT_EQ(chart->selectedSeries(), u"Projected Sales"_s) << "the same series on the next day";
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_NE(chart->selectedSeries(), u"Projected Sales"_s);
    EXPECT_TRUE(chart->selectedDetail().startsWith(reports::chartDateText(drawn.dates.at(1), QLocale())));
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(chart->selectedSeries(), u"Projected Sales"_s);
    QTest::keyClick(window, Qt::Key_Left);
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_TRUE(chart->selectedDetail().startsWith(reports::chartDateText(drawn.dates.front(), QLocale())))
        << "no day before the first";
    snap(u"report-chart-keys"_s);

    // Switching the hours off hides them at once and stays off for the store.
    QQuickItem *hours = item(u"reportsChartSwitchHours"_s);
    ASSERT_TRUE(hours);
    ASSERT_NO_FATAL_FAILURE(scrollTo(item(u"reportsChartSwitches"_s)));
    test::tap(window, hours);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->showsLaborHours(); }, 5000));
    EXPECT_FALSE(chart->pointPosition(reports::ChartSeries::scheduledLaborHours, 0));
    EXPECT_FALSE(chart->selectedDetail().contains(u"Scheduled Hours:"_s));
    ASSERT_NO_FATAL_FAILURE(scrollTo(item(u"reportsChart"_s)));
    // Only the plots go: the hours scale right of the plot keeps its labels, in the hours' green.
    QTest::qWait(300);
    const QRectF plot = chart->plotArea();
    const QRectF hoursLabels(plot.right() + 2, plot.top(), 34, plot.height());
    // The hours' green (161/191/58), blended with the white under the glyphs' edges.
    const auto hoursGreen = [](const QColor &c) { return c.green() - c.blue() > 60 && c.green() >= c.red(); };
    EXPECT_GT(pixelsWhere(chart, hoursLabels, hoursGreen), 10) << "the hours scale lost its labels";
    snap(u"report-chart-hours-off"_s);

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *again = qobject_cast<ReportsViewModel *>(moduleController());
            return again && again != model;
        },
        10000));
    auto *reopened = qobject_cast<ReportsViewModel *>(moduleController());
    EXPECT_FALSE(reopened->showsLaborHours()) << "kept for the store";
    EXPECT_TRUE(reopened->showsLaborCurrency());
    reopened->setShowsLaborHours(true);
}

// A tablet pages by a sideways swipe as by its selector: to the left the tables, back to the right the charts. A
// phone, which has the tables alone, keeps them.
TEST_P(ReportsScreens, TabletPagesByASidewaysSwipe)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsSalesSummaryRow"_s, 30000));
    QQuickItem *scroll = item(u"reportsScroll"_s);
    ASSERT_TRUE(scroll);
    const auto swipe = [&](int dx) {
        QTest::qWait(300);
        // Over the sales table, clear of the chart, which takes its own touches.
        QQuickItem *table = item(u"reportsSalesSummaryRow"_s);
        const QPoint start = table->mapToScene({table->width() / 2, table->height() / 2}).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start, 16);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(dx * step / 20, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, 0), 16);
    };
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        // A phone has its tables alone: a swipe leaves them.
        swipe(-300);
        QTest::qWait(300);
        EXPECT_TRUE(item(u"reportsCategories"_s)->isVisible());
        EXPECT_FALSE(isShown(u"reportsLaborChart"_s));
        return;
    }
    ASSERT_FALSE(item(u"reportsCategories"_s)->isVisible()) << "the charts first";
    swipe(-300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"reportsCategories"_s)->isVisible(); }, 5000));
    EXPECT_FALSE(isShown(u"reportsLaborChart"_s));
    swipe(300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isShown(u"reportsLaborChart"_s); }, 5000));
    EXPECT_FALSE(item(u"reportsCategories"_s)->isVisible());
}

// The tablet's page selector shows the page on screen also when a swipe, not a tap, turned it after a tap.
TEST_P(ReportsScreens, TabletSelectorFollowsASwipeAfterATap)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsSalesSummaryRow"_s, 30000));
    QQuickItem *selector = item(u"reportsPageSelector"_s);
    ASSERT_TRUE(selector);
    if (GetParam().idiom != UserInterfaceIdiom::pad) {
        EXPECT_FALSE(selector->isVisible()) << "a phone has its tables alone";
        return;
    }
    const auto raised = [&](int page) {
        QQuickItem *card = test::findItem(selector, u"raisedSegment_"_s + QString::number(page));
        return card && card->isVisible();
    };
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"reportsCategories"_s)->isVisible(); }, 5000));
    EXPECT_TRUE(raised(1));

    QTest::qWait(300);
    QQuickItem *table = item(u"reportsSalesSummaryRow"_s);
    const QPoint start = table->mapToScene({table->width() / 2, table->height() / 2}).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start, 16);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, start + QPoint(300 * step / 20, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(300, 0), 16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isShown(u"reportsLaborChart"_s); }, 5000));
    EXPECT_TRUE(raised(0)) << "the selector shows the charts the swipe brought back";
    EXPECT_FALSE(raised(1));
}

TEST_P(ReportsScreens, TabletRecordsAFailedLoadWithNothingRecentToShow)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    // The days fail on the very first load: nothing recent to show.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/data/client/{client}/labor_detail_by_day/{start}/{end}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try again later"_s);
        },
        testserver::TestServer::Access::Protected);
    // The side menu stays open under the data cache's alert until it is answered.
    RevealContainer *container = graph->sideMenu()->revealViewController();
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, true));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"sideMenuRow_%1"_s.arg(reportsScreenModule)));
    ASSERT_TRUE(shows(u"reportsSalesSummaryRow"_s, 30000));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    if (pad) {
        AlertPresenter &alerts = graph->alertPresenter();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isVisible(); }, 20000));
        alerts.trigger(0);
    }
    ASSERT_NO_FATAL_FAILURE(setMenuOpen(container, false));
    ASSERT_TRUE(shows(u"loadDataErrorBanner"_s, 10000) || !pad);
    const bool recorded = QTest::qWaitFor([] { return recordedAnalytics().contains("Problem Loading"); }, 5000);
    if (pad) {
        EXPECT_TRUE(recorded);
        EXPECT_TRUE(recordedAnalytics().contains("Data Stale"));
        EXPECT_TRUE(item(u"reportsChartEmpty"_s)->isVisible()) << "no days to chart";
        snap(u"report-charts-failed"_s);
    } else {
        EXPECT_FALSE(recorded) << "a phone loads no days";
        QQuickItem *banner = item(u"reportsLoadDataErrorBanner"_s);
        ASSERT_TRUE(banner);
        EXPECT_FALSE(banner->isVisible());
    }
}

TEST_P(ReportsScreens, DashboardCardsOpenTheirModules)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
    ASSERT_TRUE(shows(u"dashboardModuleScreen"_s));
    ASSERT_TRUE(shows(u"dashboardCard_1"_s, 30000));
    auto *model = qobject_cast<DashboardViewModel *>(moduleController());
    ASSERT_TRUE(model);
    QAbstractItemModelTester tester(model->cards(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_GE(requestsTo(u"/kv/rest/qtl/dashboard"_s), 1);

    // The demo manager has task lists, to-dos, follow-ups, store logs, messages and events: their cards, in order.
    QList<int> types;
    for (const DashboardCardRow &card : model->cardModel().items())
        types.append(card.type);
    EXPECT_EQ(types, (QList<int>{1, 3, 4, 6, 7, 2}));
    // Each card counts what its module shows the manager now: none of her to-dos is due today, one follow-up
    // is overdue since yesterday and one falls due at 3 PM, the three daily task lists are all open, three
    // events lie in the coming week and one message of her inbox is unread.
    const auto detail
        = [&](int type) { return item(u"dashboardCardDetail_%1"_s.arg(type))->property("text").toString(); };
    const QTime storeTime = test::testNow().toTimeZone(QTimeZone("America/New_York")).time();
    const bool pastThree = storeTime >= QTime(15, 0);
    // The daily lists are due by 11:59 PM.
    const bool listsOverdue = storeTime >= QTime(23, 59);
    EXPECT_EQ(detail(3), u"No ToDos Due Today"_s);
    EXPECT_EQ(detail(4), pastThree ? u"2 overdue!"_s : u"1 overdue!, 1 to complete"_s);
    EXPECT_EQ(detail(2), u"3 events this week"_s);
    EXPECT_EQ(detail(7), u"1 unread messages"_s);
    const DashboardCardRow taskLists = model->cardModel().items().value(0);
    EXPECT_TRUE(taskLists.showsMetrics);
    const QStringList listCounts = listsOverdue ? QStringList{u"3"_s, u"0"_s, u"3"_s} : QStringList{u"3"_s, u"0"_s};
    EXPECT_EQ(taskLists.metricCounts, listCounts) << "not completed, completed";
    snap(u"dashboard"_s);

    tap(u"dashboardCard_3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == 19; }, 10000))
        << "the to-do card opens the to-dos";
}

// The front spins, and takes no touch, while the counters are on their way; once they are in, the task-list
// card's overdue line is light but for its count of overdue lists, drawn red.
TEST_P(ReportsScreens, TheFrontSpinsWhileTheCountersLoadAndOnlyTheOverdueCountIsRed)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"reports"_s, false));
    const auto held = test::holdAnswers(server, testserver::Method::Get, u"/kv/rest/qtl/dashboard"_s);
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
    ASSERT_TRUE(shows(u"dashboardModuleScreen"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->count() > 0; }, 20000));
    auto *model = qobject_cast<DashboardViewModel *>(moduleController());
    ASSERT_TRUE(model);
    RevealFrontViewController *front = model->revealFrontViewController();
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->isRefreshing());
    EXPECT_FALSE(front->isInteractive());
    EXPECT_TRUE(shows(u"frontSpinner"_s));
    snap(u"dashboard-loading"_s);
    held->answerAll(testserver::Response::json(QJsonObject{
        {u"TaskListComplete"_s, 1}, {u"TaskListIncomplete"_s, 1}, {u"TaskListOverdue"_s, 2}, {u"TodoOverdue"_s, 2}}));
    ASSERT_TRUE(shows(u"dashboardCard_1"_s, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !front->isRefreshing(); }, 10000));
    EXPECT_TRUE(front->isInteractive());
    EXPECT_FALSE(isShown(u"frontSpinner"_s));

    EXPECT_EQ(item(u"dashboardCardDetail_3"_s)->property("text").toString(), u"2 overdue!"_s);
    QQuickItem *line = item(u"dashboardMetricDescription_2"_s);
    ASSERT_TRUE(line);
    const QString drawn = line->property("text").toString();
    const QString red = Color::redTextColor().name(QColor::HexRgb);
    const QString light = Color::lightTextColor().name(QColor::HexRgb);
    EXPECT_TRUE(drawn.contains(u"color:%1;\">2 overdue</span>"_s.arg(red))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(u"color:%1;\"> task lists</span>"_s.arg(light))) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains(u"color:%1;\"> task lists"_s.arg(red))) << "the rest of the line is light";
    snap(u"dashboard-overdue-lists"_s);
}

// A store without task lists has neither the task-list nor the follow-up card: whether a tablet's cards fit in
// one centred column is measured on the cards it shows, each at its own height, as the window grows shorter.
TEST_P(ReportsScreens, DashboardColumnsFollowTheCardsShown)
{
    ASSERT_NO_FATAL_FAILURE(startApp(u"reports-dashboard-columns"_s, false));
    testserver::AuthDirectory *directory = &testserver::AuthDirectory::ensure(server);
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/client/info"_s,
        [directory](const testserver::Request &request) {
            QJsonObject profile = directory->storeProfile(request.user).value_or(QJsonObject());
            QJsonArray modules = profile.value(u"mobileModules"_s).toArray();
            for (qsizetype i = modules.size() - 1; i >= 0; --i)
                if (modules.at(i).toString() == u"TASK_LIST"_s)
                    modules.removeAt(i);
            profile.insert(u"mobileModules"_s, modules);
            return testserver::Response::json(profile);
        },
        testserver::TestServer::Access::Protected);
    ASSERT_TRUE(signIn(u"maria.manager"_s, u"Harbour-Demo-1"_s));
    const test::WarningRecorder warnings;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
    ASSERT_TRUE(shows(u"dashboardCard_2"_s, 30000));
    EXPECT_FALSE(test::WarningRecorder::text().contains(u"Cannot stack"_s))
        << test::WarningRecorder::text().toStdString();
    EXPECT_FALSE(item(u"dashboardCard_1"_s));
    EXPECT_FALSE(item(u"dashboardCard_4"_s));
    QQuickItem *scroll = item(u"dashboardScroll"_s);
    ASSERT_TRUE(scroll);
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    const QSize original = window->size();
    const int chrome = window->height() - int(scroll->height());

    // The four cards left need 4 × (64 + 20) = 336 points in one column.
    struct Case {
        int visibleHeight;
        bool twoColumns;
    };
    for (const Case &c : {Case{380, false}, Case{336, true}, Case{600, false}}) {
        SCOPED_TRACE(c.visibleHeight);
        window->resize(original.width(), chrome + c.visibleHeight);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qRound(scroll->height()) == c.visibleHeight; }, 5000));
        QTest::qWait(200);
        const qreal width = scroll->width();
        QList<QRectF> frames;
        qreal lowest = 0;
        for (const int type : {3, 6, 7, 2}) {
            QQuickItem *card = item(u"dashboardCard_"_s + QString::number(type));
            ASSERT_TRUE(card);
            frames.append(QRectF(card->mapToItem(scroll, QPointF(0, 0)), card->size()));
            lowest = std::max(lowest, card->y() + card->height());
        }
        // The cards scroll down to the lowest one and the grid's top and bottom margins under it.
        EXPECT_NEAR(scroll->property("contentHeight").toReal(), lowest + 20, 0.5);
        for (const QRectF &frame : frames)
            EXPECT_EQ(frame.height(), 64);
        if (!pad) {
            for (const QRectF &frame : frames) {
                EXPECT_NEAR(frame.x(), 10, 0.5) << "a phone has one column";
                EXPECT_NEAR(frame.width(), width - 20, 0.5);
            }
        } else if (!c.twoColumns) {
            for (const QRectF &frame : frames) {
                EXPECT_NEAR(frame.x(), width * 0.25 + 10, 0.5) << "one centred column, half the width";
                EXPECT_NEAR(frame.width(), width * 0.5 - 20, 0.5);
            }
        }
        if (!pad || !c.twoColumns) {
            // One column holds the cards in their order, 10 points apart.
            for (int i = 0; i < frames.size(); ++i)
                EXPECT_NEAR(frames[i].y() - frames[0].y(), 74 * i, 0.5) << i;
        } else {
            // Cards alternate left and right, each column 10 points between its cards.
            for (int i = 0; i < frames.size(); ++i) {
                EXPECT_NEAR(frames[i].x(), i % 2 == 0 ? 10 : width * 0.5 + 5, 0.5) << i;
                EXPECT_NEAR(frames[i].width(), width * 0.5 - 15, 0.5);
            }
            EXPECT_NEAR(frames[0].y(), frames[1].y(), 0.5);
            EXPECT_NEAR(frames[2].y() - frames[0].y(), 74, 0.5);
        }
        if (c.visibleHeight == 380)
            snap(u"dashboard-without-task-lists"_s);
    }
    window->resize(original);
}

TEST_P(ReportsScreens, DashboardReappearingRebuildsOnlyFromFreshCounters)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
    ASSERT_TRUE(shows(u"dashboardCard_7"_s, 30000));
    auto *model = qobject_cast<DashboardViewModel *>(moduleController());
    ASSERT_TRUE(model);
    const auto cache = graph->registry().resolveOptional<KVDataCache>();
    ASSERT_TRUE(cache);
    const auto messagesBadge = [&] {
        for (const DashboardCardRow &card : model->cardModel().items())
            if (card.type == 7)
                return card.badge;
        return QString();
    };
    ASSERT_EQ(messagesBadge(), u"1"_s);
    int unread = 1;
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/qtl/dashboard"_s,
        [&unread](const testserver::Request &) {
            return testserver::Response::json(QJsonObject{{u"MessagesUnread"_s, unread}, {u"CalendarEvents"_s, 2}});
        },
        testserver::TestServer::Access::Protected);
    // Another load brings new counters into the cache while the screen is away.
    const auto loadElsewhere = [&](int count) {
        unread = count;
        const KVDataCacheLoadResult result
            = QCoro::waitFor(cache->qtlDataCache().dashboardLoadWithRefresh(KVDataCacheRefreshPolicy::always));
        ASSERT_EQ(result.response, KVDataCacheLoadResponse::loaded);
    };
    const auto reappear = [&] {
        model->beginAppearanceTransition(false);
        model->endAppearanceTransition();
        model->beginAppearanceTransition(true);
        model->endAppearanceTransition();
    };

    ASSERT_NO_FATAL_FAILURE(loadElsewhere(11));
    reappear();
    EXPECT_EQ(messagesBadge(), u"11"_s) << "counters under a second old are shown";

    ASSERT_NO_FATAL_FAILURE(loadElsewhere(12));
    QTest::qWait(1200);
    reappear();
    EXPECT_EQ(messagesBadge(), u"11"_s) << "older counters wait for a pull";
}

// Reports and the dashboard are pulled as the older lists are: an arrow turns in the gap above the content over
// the last load's date, a finger that lifts 60 points down loads again and 59 points asks for nothing; no
// spinning "Loading" header holds the content down while the reload runs.
TEST_P(ReportsScreens, ReportsAndDashboardReloadFromASixtyPointPull)
{
    struct Screen {
        int module;
        QString loadedItem;
        QString scroll;
        QString loadPath;
    };
    const QList<Screen> screens{
        {reportsScreenModule, u"reportsSalesSummaryRow"_s, u"reportsScroll"_s, u"/labor_detail/"_s},
        {dashboardScreenModule, u"dashboardCard_1"_s, u"dashboardScroll"_s, u"/kv/rest/qtl/dashboard"_s},
    };
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.scroll.toStdString());
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(screen.module));
        ASSERT_TRUE(shows(screen.loadedItem, 30000));
        auto *controller = qobject_cast<KVModuleViewController *>(moduleController());
        ASSERT_TRUE(controller);
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->lastUpdated().isValid(); }, 20000));
        QQuickItem *scroll = item(screen.scroll);
        ASSERT_TRUE(scroll);
        ASSERT_TRUE(test::restsAtTop(scroll));
        QTest::qWait(300);
        const auto loads = [&] {
            int count = 0;
            for (const auto &request : server.requests())
                count += request.path.contains(screen.loadPath) ? 1 : 0;
            return count;
        };
        const int before = loads();
        const auto arrowTurn = [&] { return test::refreshArrowTurn(scroll); };
        const auto updatedLine = [&] { return test::refreshUpdatedLine(scroll); };

        ASSERT_TRUE(test::pullDownBy(window, scroll, 59, [&] {
            EXPECT_NEAR(arrowTurn(), 180.0 * 43 / 44, 1e-6);
            EXPECT_TRUE(updatedLine().startsWith(u"Updated "_s)) << updatedLine().toStdString();
            EXPECT_EQ(test::findItem(scroll, u"refreshHeader"_s), nullptr) << "no kit header in the gap";
        }));
        ASSERT_TRUE(test::restsAtTop(scroll));
        QTest::qWait(300);
        EXPECT_EQ(loads(), before) << "59 points ask for nothing";

        QSignalSpy finished(controller, SIGNAL(loadFinished()));
        ASSERT_TRUE(test::pullDownBy(window, scroll, 60, [&] { EXPECT_NEAR(arrowTurn(), 180.0, 1e-6); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loads() > before; }, 20000));
        // The content goes back to its top at once: nothing of the older pull stays open while it reloads.
        EXPECT_TRUE(test::restsAtTop(scroll, 2000));
        ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000));
    }
}

// A manager of two stores switches the store from the report's title: the side menu makes the report anew for
// the new store. A tablet goes on with the week chosen in its week picker and asks the server for that week of
// the new store; a phone starts the new store at its current week.
TEST_P(ReportsScreens, AStoreSwitchKeepsATabletsChosenWeekAndTakesAPhoneBackToTheCurrentWeek)
{
    // Noon of the run's day: the current week cannot turn while the test runs.
    test::PinnedMoment moment(QTime(12, 0));
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsModuleScreen"_s));
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;
    auto *model = qobject_cast<ReportsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsContaining(u"/labor_detail/"_s) > 0; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 20000));
    const QDate currentWeek = model->currentWeekStart();
    // The demo store's week starts on Sunday.
    EXPECT_EQ(currentWeek, test::testToday().addDays(-(test::testToday().dayOfWeek() % 7)));

    // An earlier range, chosen by taps.
    ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsDateButton"_s));
    if (pad) {
        ASSERT_TRUE(shows(u"reportsWeekCheck_0"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsWeekRow_2"_s));
        ASSERT_TRUE(shows(u"reportsWeekCheck_2"_s));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsWeekDone"_s));
    } else {
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeStart"_s));
        ASSERT_NO_FATAL_FAILURE(pickDay(model->startDate(), model->startDate().addDays(-14)));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeDone"_s));
    }
    const QDate chosen = currentWeek.addDays(-14);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->startDate() == chosen; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 20000));
    const QString chosenTitle = model->rangeTitle();

    const qsizetype before = server.requests().size();
    ASSERT_NO_FATAL_FAILURE(switchStoreFromTitle(u"Kelvaro Demo Outlet"_s));
    auto *after = qobject_cast<ReportsViewModel *>(moduleController());
    ASSERT_TRUE(after);
    ASSERT_NE(after, model) << "the side menu makes the report anew for the new store";
    const QDate expected = pad ? chosen : currentWeek;
    EXPECT_EQ(after->startDate(), expected);
    EXPECT_EQ(after->endDate(), expected.addDays(6));
    EXPECT_EQ(after->currentWeekStart(), currentWeek);
    const QString shownTitle = item(u"reportsDateButton"_s)->property("text").toString();
    EXPECT_EQ(shownTitle, after->rangeTitle());
    EXPECT_EQ(shownTitle == chosenTitle, pad) << shownTitle.toStdString();
    // The new store's figures of that week are asked of the server.
    const QString range = expected.toString(u"M.d.yyyy"_s) + u"/"_s + expected.addDays(6).toString(u"M.d.yyyy"_s);
    const auto askedForNewStore = [&](const QString &report) {
        const auto requests = server.requests();
        for (qsizetype i = before; i < requests.size(); ++i)
            if (requests[i].path.contains(u"/9300/"_s + report + u"/"_s + range + u"/"_s))
                return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedForNewStore(u"labor_detail"_s); }, 20000)) << range.toStdString();
    if (pad) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return askedForNewStore(u"labor_detail_by_day"_s); }, 20000));
        EXPECT_TRUE(after->weekPicker()) << "the week picker follows the week shown";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !after->loadRequest()->isBusy(); }, 20000));
    snap(u"report-after-store-switch"_s);

    // Only that one screen goes on with the week: the report opened again starts at the current week.
    if (pad) {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(dashboardScreenModule));
        ASSERT_TRUE(shows(u"dashboardModuleScreen"_s));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
        ASSERT_TRUE(shows(u"reportsModuleScreen"_s));
        auto *again = qobject_cast<ReportsViewModel *>(moduleController());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->startDate(), currentWeek);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ReportsScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
