// The report's arithmetic: the current week by the store's first weekday, the range rule of the phone's
// picker, the week picker's 52 rows, the figure texts and colours of the tables (with the detail's guard
// against missing days), and the chart's bounds, scales, ticks, axis labels and detail-box placement.
#include "reports/reportmath.h"
#include "reports/reportsenvironment.h"
#include "reports/reportsrangepickercontroller.h"
#include "reports/reportsviewmodel.h"
#include "reports/reportsweekpickercontroller.h"

#include "models/decimalmath.h"
#include "support/scopeddevicezone.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv::reports {
namespace {

/** A store whose week starts on Sunday, at the moment the test names. */
class ReportMathEnvironment final : public ReportsEnvironment {
public:
    explicit ReportMathEnvironment(Instant at) : m_at(at) {}
    [[nodiscard]] std::int64_t clientId() override { return 4021; }
    [[nodiscard]] QString currencyCode() override { return u"USD"_s; }
    [[nodiscard]] int weekStart() override { return 1; }
    [[nodiscard]] Instant now() override { return m_at; }
    void logViewed() override {}
    void trackScreen(const QString &) override {}
    void trackEvent(const QString &, const QString &, const QString &) override {}

private:
    Instant m_at;
};

Decimal reportMathDecimal(const char *text)
{
    return *Decimal::fromString(QString::fromLatin1(text));
}

FigureFormatter reportMathFormatter()
{
    return {QLocale(QLocale::English, QLocale::UnitedStates), u"USD"_s};
}

TEST(ReportWeek, StartsOnTheStoresWeekdayAtOrBeforeToday)
{
    // 2026-12-16 is a Wednesday (store weekday 4), 2026-12-20 a Sunday (1).
    struct Case {
        QDate today;
        int weekStart;
        QDate start;
    };
    const Case cases[] = {
        {QDate(2026, 12, 16), 4, QDate(2026, 12, 16)}, // the week starts today
        {QDate(2026, 12, 16), 1, QDate(2026, 12, 13)}, // Sunday start, three days back
        {QDate(2026, 12, 20), 2, QDate(2026, 12, 14)}, // Monday start on a Sunday: six days back
        {QDate(2026, 12, 16), 5, QDate(2026, 12, 10)}, // Thursday start lies ahead: last week's Thursday
        {QDate(2026, 12, 19), 7, QDate(2026, 12, 19)}, // Saturday start on a Saturday
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportWeekStart(c.today, c.weekStart), c.start) << c.today.toString().toStdString() << c.weekStart;
}

TEST(ReportWeek, IsTheWeekOfTheDevicesOwnCalendarDay)
{
    // Late on Saturday on a device in New York: already Sunday, a new Sunday-started week, in Tokyo.
    const test::ScopedDeviceZone newYork(u"America/New_York"_s);
    const QDateTime late(QDate(2026, 12, 26), QTime(23, 30), QTimeZone::systemTimeZone());
    ASSERT_NE(late.toTimeZone(QTimeZone("Asia/Tokyo")).date(), late.date());
    ReportsViewModel::Dependencies deps;
    deps.environment
        = std::make_shared<ReportMathEnvironment>(Instant::fromSecondsSince1970(double(late.toSecsSinceEpoch())));
    const ReportsViewModel model(std::move(deps));
    EXPECT_EQ(model.startDate(), QDate(2026, 12, 20));
    EXPECT_EQ(model.endDate(), QDate(2026, 12, 26));
}

TEST(ReportRangeRule, StaysUnderAMonthAnchoredAtTheEditedEnd)
{
    struct Case {
        ReportRange edited;
        bool endEdited;
        ReportRange expected;
    };
    const Case cases[] = {
        // The end moved to 15 April from a 1 March start: the start follows to 16 March.
        {{QDate(2026, 3, 1), QDate(2026, 4, 15)}, true, {QDate(2026, 3, 16), QDate(2026, 4, 15)}},
        // The start moved to 20 February with the end on 31 March: the end comes back to 19 March.
        {{QDate(2026, 2, 20), QDate(2026, 3, 31)}, false, {QDate(2026, 2, 20), QDate(2026, 3, 19)}},
        // The end set before the start: a one-day range at the new end.
        {{QDate(2026, 3, 10), QDate(2026, 3, 4)}, true, {QDate(2026, 3, 4), QDate(2026, 3, 4)}},
        // The start set after the end: the end jumps to it.
        {{QDate(2026, 3, 20), QDate(2026, 3, 14)}, false, {QDate(2026, 3, 20), QDate(2026, 3, 20)}},
        // Under a month stays as it is.
        {{QDate(2026, 3, 1), QDate(2026, 3, 31)}, true, {QDate(2026, 3, 1), QDate(2026, 3, 31)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(validateReportRange(c.edited, c.endEdited), c.expected)
            << c.edited.start.toString().toStdString() << " " << c.edited.end.toString().toStdString();
}

TEST(ReportWeekPicker, OffersFiftyTwoWeeksAndFindsTheShownOne)
{
    const QDate newest(2026, 12, 13);
    const std::vector<QDate> starts = reportWeekStarts(newest);
    ASSERT_EQ(starts.size(), std::size_t(52));
    EXPECT_EQ(starts.front(), newest);
    EXPECT_EQ(starts[4], QDate(2026, 11, 15));
    EXPECT_EQ(starts.back(), newest.addDays(-357));
    EXPECT_EQ(reportWeekRow(QDate(2026, 11, 15), newest), 4) << "a report four weeks back checks row 4";
    EXPECT_EQ(reportWeekRow(newest, newest), 0);
}

TEST(ReportPickers, ChooseTheReportsWeekAndDraftItsRangeWithoutTheScreen)
{
    // A Wednesday in a store whose weeks start on Sunday: the current week is 13 to 19 December.
    const QDateTime wednesday(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::systemTimeZone());
    ReportsViewModel::Dependencies deps;
    deps.environment
        = std::make_shared<ReportMathEnvironment>(Instant::fromSecondsSince1970(double(wednesday.toSecsSinceEpoch())));
    deps.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ReportsViewModel model(std::move(deps));
    ReportsWeekPickerController &weeks = *model.weekPicker();
    ReportsRangePickerController &range = *model.rangePicker();
    const auto shown = [&] { return ReportRange{model.startDate(), model.endDate()}; };

    EXPECT_EQ(weeks.weekRows().size(), 52);
    EXPECT_EQ(weeks.selectedWeekRow(), 0);
    EXPECT_EQ(range.draft(), (ReportRange{QDate(2026, 12, 13), QDate(2026, 12, 19)}));

    weeks.chooseWeek(2);
    EXPECT_EQ(shown(), (ReportRange{QDate(2026, 11, 29), QDate(2026, 12, 5)}));
    EXPECT_EQ(weeks.selectedWeekRow(), 2) << "the picker checks the week the report now shows";
    for (const int outside : {-1, 52}) {
        weeks.chooseWeek(outside);
        EXPECT_EQ(shown().start, QDate(2026, 11, 29)) << outside;
    }

    // The draft opens on the week shown; an edit stays a draft (under a month) until Done.
    range.beginRange();
    EXPECT_EQ(range.draft(), shown());
    range.editDraft(true, QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
    EXPECT_EQ(range.draft(), (ReportRange{QDate(2026, 12, 11), QDate(2027, 1, 10)}));
    EXPECT_EQ(shown().start, QDate(2026, 11, 29));
    range.editDraft(false, QDateTime());
    EXPECT_EQ(range.draft().start, QDate(2026, 12, 11)) << "no day picked leaves the draft";
    range.applyRange();
    EXPECT_EQ(shown(), (ReportRange{QDate(2026, 12, 11), QDate(2027, 1, 10)}));

    // Cancel then open again: the draft is the range shown, not the abandoned edit.
    range.draftCurrentWeek();
    range.beginRange();
    EXPECT_EQ(range.draft(), shown());
    range.draftCurrentWeek();
    range.applyRange();
    EXPECT_EQ(shown(), (ReportRange{QDate(2026, 12, 13), QDate(2026, 12, 19)}));
    EXPECT_EQ(weeks.selectedWeekRow(), 0);
}

TEST(ReportFigures, LaborSummaryVariancesAndColours)
{
    older::MetricsParser week;
    week.scheduledHours = reportMathDecimal("120.5");
    week.actualHours = reportMathDecimal("130");
    week.scheduledPay = reportMathDecimal("130");
    week.actualPay = reportMathDecimal("130");
    week.scheduledLaborPercent = reportMathDecimal("0.2534");
    week.actualLaborPercent = reportMathDecimal("0.2201");
    const auto rows = laborSummary(week, reportMathFormatter(), u"Hours"_s, u"Labor %"_s);
    ASSERT_EQ(rows.size(), std::size_t(3));
    EXPECT_EQ(rows[0].variance, (FigureText{u"-9.50"_s, true})) << "more hours worked than scheduled: red";
    EXPECT_EQ(rows[1].title, u"USD"_s);
    EXPECT_EQ(rows[1].variance, (FigureText{u"$0.00"_s, false})) << "no difference: green";
    EXPECT_EQ(rows[2].scheduled.text, u"25.34%"_s);
    EXPECT_EQ(rows[2].actual.text, u"22.01%"_s);
    EXPECT_EQ(rows[2].variance, (FigureText{u"3.33%"_s, false}));
}

// A percentage is written as the device's locale writes one: its decimal sign, and its space before the sign where
// it keeps one.
TEST(ReportFigures, PercentagesInTheLocalesOwnForm)
{
    const Decimal fraction = reportMathDecimal("0.2534");
    EXPECT_EQ(FigureFormatter(QLocale(QLocale::English, QLocale::UnitedStates), u"USD"_s)
                  .text(fraction, FigureFormat::percent),
        u"25.34%"_s);
    EXPECT_EQ(
        FigureFormatter(QLocale(QLocale::German, QLocale::Germany), u"EUR"_s).text(fraction, FigureFormat::percent),
        u"25,34\u00A0%"_s);
    EXPECT_EQ(FigureFormatter(QLocale(QLocale::English, QLocale::UnitedStates), u"USD"_s)
                  .text(reportMathDecimal("-0.0177"), FigureFormat::percent),
        u"-1.77%"_s);
}

TEST(ReportFigures, ActualSalesAgainstLastYear)
{
    older::MetricsParser week;
    week.actualSales = reportMathDecimal("10000");
    week.lastYearSales = reportMathDecimal("12000");
    const FigureRowTexts row = actualAgainstLastYear(&week, reportMathFormatter());
    EXPECT_EQ(row.actual.text, u"$10,000.00"_s);
    EXPECT_EQ(row.scheduled.text, u"$12,000.00"_s);
    EXPECT_EQ(row.variance, (FigureText{u"-$2,000.00"_s, true}));

    // Without last year's figure (or without the totals) every figure reads 0.
    week.lastYearSales.reset();
    EXPECT_EQ(actualAgainstLastYear(&week, reportMathFormatter()).variance, (FigureText{u"$0.00"_s, false}));
    const FigureRowTexts none = actualAgainstLastYear(nullptr, reportMathFormatter());
    EXPECT_EQ(none.actual.text, u"$0.00"_s);
    EXPECT_EQ(none.scheduled.text, u"$0.00"_s);
}

TEST(ReportFigures, CategoryRowBySelectionAndMissingFigures)
{
    older::LaborCategory category;
    category.name = u"Kitchen"_s;
    category.scheduledPay = reportMathDecimal("150");
    category.actualPay = reportMathDecimal("200.5");
    category.variancePay = reportMathDecimal("-50.5");
    category.scheduledHours = reportMathDecimal("1.5");
    const FigureFormatter format = reportMathFormatter();
    const FigureRowTexts pay = categoryRow(category, FigureSelection::laborCost, format);
    EXPECT_EQ(pay.title, u"Kitchen"_s);
    EXPECT_EQ(pay.actual.text, u"$200.50"_s);
    EXPECT_EQ(pay.variance, (FigureText{u"-$50.50"_s, true}));
    const FigureRowTexts hours = categoryRow(category, figureSelection(2), format);
    EXPECT_EQ(hours.scheduled.text, u"1.50"_s);
    EXPECT_EQ(hours.actual.text, QString()) << "a missing figure leaves its cell empty";
    EXPECT_FALSE(hours.variance.negative) << "a missing variance is not drawn red";
    EXPECT_EQ(figureSelection(7), FigureSelection::hours);
}

TEST(ReportFigures, DetailRowGuardsShortDaysAndColoursEachVariance)
{
    older::MetricsParser week;
    older::LaborCategory kitchen;
    kitchen.name = u"Kitchen"_s;
    kitchen.varianceHours = reportMathDecimal("-2");
    older::LaborCategory total;
    total.name = u"Total"_s;
    total.varianceHours = reportMathDecimal("1");
    week.laborCats = {kitchen, total};

    std::map<QString, older::ReportsChartData> days;
    older::ReportsChartData first;
    older::LaborCategory dayKitchen;
    dayKitchen.varianceHours = reportMathDecimal("-0.5");
    first.laborCats = {dayKitchen, total};
    days[u"2026.12.14"_s] = first;
    // The second day was answered without its categories, but with its own figures.
    older::ReportsChartData second;
    second.scheduledHours = reportMathDecimal("8");
    second.actualHours = reportMathDecimal("7.25");
    days[u"2026.12.15"_s] = second;
    // The third day lists fewer categories than the week: only its own total.
    older::ReportsChartData third;
    older::LaborCategory thirdTotal;
    thirdTotal.varianceHours = reportMathDecimal("-3");
    third.laborCats = {thirdTotal};
    days[u"2026.12.16"_s] = third;
    const std::vector<QString> keys = orderedDayKeys(days);
    ASSERT_EQ(keys, (std::vector<QString>{u"2026.12.14"_s, u"2026.12.15"_s, u"2026.12.16"_s}));

    const FigureFormatter format = reportMathFormatter();
    const DetailRowTexts kitchenRow
        = detailRow(week, days, keys, 0, DetailRowType::variance, FigureSelection::hours, format, u"Variance"_s);
    EXPECT_EQ(kitchenRow.title, u"Kitchen Variance"_s);
    EXPECT_EQ(kitchenRow.total, (FigureText{u"-2.00"_s, true}));
    ASSERT_EQ(kitchenRow.days.size(), std::size_t(3)) << "three days give three cells, not seven read past the end";
    EXPECT_EQ(kitchenRow.days[0], (FigureText{u"-0.50"_s, true}));
    EXPECT_EQ(kitchenRow.days[1], FigureText{}) << "a day without categories has no kitchen figure";
    EXPECT_EQ(kitchenRow.days[2], FigureText{}) << "a short day's total is not taken for the kitchen";

    const DetailRowTexts totalRow
        = detailRow(week, days, keys, 1, DetailRowType::variance, FigureSelection::hours, format, u"Variance"_s);
    EXPECT_EQ(totalRow.days[0], (FigureText{u"1.00"_s, false}));
    EXPECT_EQ(totalRow.days[1], (FigureText{u"0.75"_s, false})) << "the day's own figures fill its total";
    EXPECT_EQ(totalRow.days[2], (FigureText{u"-3.00"_s, true})) << "the week's total takes the day's last row";

    // Scheduled rows are never coloured; a category past the week's list gives an empty row.
    const DetailRowTexts scheduled
        = detailRow(week, days, keys, 0, DetailRowType::scheduled, FigureSelection::hours, format, u"Scheduled"_s);
    EXPECT_FALSE(scheduled.total.negative);
    EXPECT_TRUE(detailRow(week, days, keys, 5, DetailRowType::actual, FigureSelection::hours, format, {}).days.empty());
}

TEST(ReportUpdatedDate, HoursAndMinutesWithoutSecondsInEveryLocale)
{
    // 14 Dec 2026 09:07:45 on the device's clock.
    const QDateTime at(QDate(2026, 12, 14), QTime(9, 7, 45));
    const Instant instant = Instant::fromSecondsSince1970(double(at.toSecsSinceEpoch()));
    for (const QLocale &locale :
        {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        const QString text = updatedDateText(instant, locale);
        EXPECT_TRUE(text.contains(u"07"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"45"_s)) << locale.name().toStdString() << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(u"2026"_s)) << text.toStdString();
    }
}

// The range picker writes its days in full, the rest of the report short, each in the locale's own order; a
// day is the same day whatever the device's zone.
TEST(ReportDayText, EachSkeletonInTheLocalesOrder)
{
    const QDate day(2027, 3, 1);
    struct Case {
        QLocale locale;
        const char16_t *skeleton;
        QString text;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const Case &c : {Case{us, reportRangeDaySkeleton, u"03/01/2027"_s}, Case{us, reportDaySkeleton, u"3/1/27"_s},
             Case{uk, reportRangeDaySkeleton, u"01/03/2027"_s}, Case{de, reportDaySkeleton, u"1.3.27"_s}}) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(reportDayText(day, c.locale, QString::fromUtf16(c.skeleton)), c.text);
    }
    EXPECT_EQ(reportDayText({}, us, QString::fromUtf16(reportDaySkeleton)), QString());
}

TEST(ReportDays, OrderedByDateNotByText)
{
    std::map<QString, older::ReportsChartData> days;
    days[u"2027.01.02"_s] = {};
    days[u"2026.12.31"_s] = {};
    days[u"not a day"_s] = {};
    days[u"2026-12-30"_s] = {}; // no date in "yyyy.MM.dd": after the dated ones
    EXPECT_EQ(orderedDayKeys(days),
        (std::vector<QString>{u"2026.12.31"_s, u"2027.01.02"_s, u"2026-12-30"_s, u"not a day"_s}));
}

TEST(ReportChart, AxisLabels)
{
    struct Case {
        double value;
        const char16_t *text;
    };
    const Case cases[] = {
        {0, u"0"},
        {355, u"355"},
        {-250, u"-250"},
        {999.4, u"999"},
        {1000, u"1k"},
        {50000, u"50k"},
        {1260, u"1.3k"},
        {999949, u"999.9k"},
        {1000000, u"1M"},
        {2500000, u"2.5M"},
        {4000000, u"4M"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(axisValueText(c.value), QString::fromUtf16(c.text)) << c.value;
    EXPECT_TRUE(axisValueText(std::nan("")).isEmpty());
}

TEST(ReportChart, DayTicksHalveAboveEighteen)
{
    EXPECT_EQ(dayTicks(7), (DayTicks{1, 7}));
    EXPECT_EQ(dayTicks(18), (DayTicks{1, 18}));
    EXPECT_EQ(dayTicks(31), (DayTicks{2, 15}));
    EXPECT_EQ(dayTicks(40), (DayTicks{4, 10}));
    EXPECT_EQ(dayTicks(0), (DayTicks{1, 0}));
}

TEST(ReportChart, MoneyScaleWidenedAndLabelled)
{
    // One day with projected sales 1000 and scheduled pay 250 (the other figures 0).
    const auto [min, max] = chartBounds({250, 0, 1000, 0});
    EXPECT_DOUBLE_EQ(min, 250);
    EXPECT_DOUBLE_EQ(max, 1000);
    const PlotRange range = widenedRange(min, max);
    EXPECT_DOUBLE_EQ(range.location, 175);
    EXPECT_DOUBLE_EQ(range.length, 900);
    EXPECT_EQ(valueAxisLabels(range), (QStringList{u"355"_s, u"535"_s, u"715"_s, u"895"_s}));
    EXPECT_EQ(valueAxisLabels({0, 250000}), (QStringList{u"50k"_s, u"100k"_s, u"150k"_s, u"200k"_s}));
    EXPECT_EQ(valueAxisLabels({0, 5000000}), (QStringList{u"1M"_s, u"2M"_s, u"3M"_s, u"4M"_s}));
    EXPECT_DOUBLE_EQ(range.normalised(175), 0);
    EXPECT_DOUBLE_EQ(range.normalised(1075), 1);

    // All figures 0: no spread, nothing to plot; a negative figure never becomes the minimum.
    EXPECT_EQ(chartBounds({0, 0, 0}), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(chartBounds({-40, 300}), (std::pair<double, double>{300, 300}));
    EXPECT_FALSE(chartFigurePresent(0.00000001));
    EXPECT_TRUE(chartFigurePresent(-0.5));
}

TEST(ReportChart, PercentScaleGrowsWithTheData)
{
    EXPECT_EQ(percentRange({0.22, 0.31}), (PlotRange{0, 0.5})) << "everyday figures keep 0 to 50 %";
    const PlotRange high = percentRange({0.25, 0.62});
    EXPECT_DOUBLE_EQ(high.location, 0);
    EXPECT_NEAR(high.length, 0.8, 1e-9) << "62 % widened by 1.2 is 74.4 %, shown up to 80 %";
    EXPECT_LE(high.normalised(0.62), 1.0) << "the highest bar fits";
    EXPECT_EQ(valueAxisLabels(high, 100), (QStringList{u"16"_s, u"32"_s, u"48"_s, u"64"_s}));
}

TEST(ReportChart, DetailBoxStaysInsideThePlot)
{
    // A box 100 × 40 over a plot 600 × 300 (y upwards), a line point's offset (0, 17).
    struct Case {
        double ax, ay;
        BoxDisplacement expected;
    };
    const Case cases[] = {
        {300, 100, {0, 37}}, // room everywhere: centred above
        {590, 100, {-40, 37}}, // near the right edge: its right side meets the plot's
        {20, 100, {30, 37}}, // near the left edge: pushed right
        {300, 280, {0, -37}}, // near the top: below the point
    };
    for (const Case &c : cases)
        EXPECT_EQ(annotationDisplacement(c.ax, c.ay, 100, 40, 600, 300, 0, 17), c.expected) << c.ax << "," << c.ay;
}

} // namespace
} // namespace kv::reports
