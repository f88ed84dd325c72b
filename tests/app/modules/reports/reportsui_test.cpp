// The real app offscreen against the demo store, on a phone and a tablet: the demo manager opens Reports
// from the side menu and reads a week of labour and sales with last year's sales over real HTTP (on a
// tablet also its seven-day detail), switches the category figures, changes the range (the phone's
// range picker, the tablet's week picker) and sees a failed reload in the error bar; then opens the
// Dashboard, reads its cards and opens a module from one. Pictures of each.
#include "app/main/demoappscreentest.h"

#include "reports/dashboardviewmodel.h"
#include "reports/reportsviewmodel.h"

#include <QAbstractItemModelTester>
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
    void tapWhenShown(const QString &objectName)
    {
        ASSERT_TRUE(shows(objectName)) << objectName.toStdString();
        QTest::qWait(450);
        tap(objectName);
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
};

TEST_P(ReportsScreens, WeekReportTablesPickersAndFailure)
{
    ASSERT_NO_FATAL_FAILURE(signInAsManager());
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(reportsScreenModule));
    ASSERT_TRUE(shows(u"reportsModuleScreen"_s));
    // Three categories and the total row.
    ASSERT_TRUE(shows(u"reportsCategoryRow_3"_s, 30000));
    auto *model = qobject_cast<ReportsViewModel *>(moduleController());
    ASSERT_TRUE(model);
    QAbstractItemModelTester categoriesTester(
        model->categoryRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester detailTester(model->detailRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const bool pad = GetParam().idiom == UserInterfaceIdiom::pad;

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
    if (pad) {
        ASSERT_TRUE(shows(u"reportsDetailRow_11"_s));
        const auto detail = model->detailModel().items();
        ASSERT_EQ(detail.size(), 12);
        EXPECT_EQ(detail[9].days.size(), 7);
        EXPECT_FALSE(detail[9].days[0].isEmpty()) << "the total row of each day is filled";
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
        // The week before the current one.
        ASSERT_TRUE(shows(u"reportsWeekCheck_0"_s));
        snap(u"report-week-picker"_s);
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
        model->editDraft(false, model->startDate().addDays(-10));
        EXPECT_EQ(item(u"reportsRangeStartValue"_s)->property("text").toString(),
            QLocale().toString(model->startDate().addDays(-10), QLocale().dateFormat(QLocale::ShortFormat)));
        ASSERT_NO_FATAL_FAILURE(tapWhenShown(u"reportsRangeDone"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->endDate().daysTo(model->startDate()) == -16; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsContaining(u"/labor_detail/"_s) > weekLoads; }, 10000));
    EXPECT_EQ(requestedRange(u"labor_detail"_s),
        model->startDate().toString(u"M.d.yyyy"_s) + u"/"_s + model->endDate().toString(u"M.d.yyyy"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->loadRequest()->isBusy(); }, 10000));
    snap(u"report-other-range"_s);

    // The server fails the next load: the tables keep their figures and the error bar opens.
    server.addRoute(
        testserver::Method::Get, u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s,
        [](const testserver::Request &) {
            return testserver::Response::error(503, u"UNAVAILABLE"_s, u"Try again later"_s);
        },
        testserver::TestServer::Access::Protected);
    QSignalSpy finished(model, &ReportsViewModel::loadFinished);
    model->load(1);
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_TRUE(shows(u"reportsErrorBar"_s));
    EXPECT_EQ(model->categoryModel().items().size(), 4) << "the last figures stay";
    snap(u"report-load-error"_s);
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
    EXPECT_EQ(item(u"dashboardCardDetail_3"_s)->property("text").toString(), u"2 overdue!, 3 to complete"_s);
    EXPECT_TRUE(model->cardModel().items().value(0).showsMetrics);
    snap(u"dashboard"_s);

    tap(u"dashboardCard_3"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->sideMenu()->selectedModuleId() == 19; }, 10000))
        << "the to-do card opens the to-dos";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ReportsScreens, testing::Values(test::phoneLayout, test::tabletLayout), test::screenLayoutName);

} // namespace
} // namespace kv
