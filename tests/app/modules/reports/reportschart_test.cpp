// The labour chart's content: which days plot, the scales and axis labels drawn from the day figures, the
// gaps of missing figures, the percentage scale growing past 50 %, and the detail text of a tapped day.
#include "reports/reportschart.h"

#include "foundation/localized.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::reports {
namespace {

// Fixes American English, so the expected dates, separators and dollar texts don't depend on the
// locale of the machine running the tests. The static object outlives each call, which keeps the
// returned reference valid.
const QLocale &reportsChartLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

std::optional<Decimal> reportsChartDecimal(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

/** A day with the figures the chart reads; an empty text leaves that figure out. */
older::ReportsChartData reportsChartDay(const char *projected, const char *actual, const char *scheduledPay,
    const char *actualPay, const char *scheduledHours = "", const char *actualHours = "",
    const char *scheduledPercent = "", const char *actualPercent = "")
{
    // An empty text becomes a missing figure, while "0" becomes a present figure of zero; the
    // tests need both. The first character is read without a null check, so pass "" and not a null
    // pointer.
    const auto figure = [](const char *text) { return *text ? reportsChartDecimal(text) : std::nullopt; };
    older::ReportsChartData day;
    day.projectedSales = figure(projected);
    day.actualSales = figure(actual);
    day.scheduledPay = figure(scheduledPay);
    day.actualPay = figure(actualPay);
    day.scheduledHours = figure(scheduledHours);
    day.actualHours = figure(actualHours);
    day.scheduledLaborPercent = figure(scheduledPercent);
    day.actualLaborPercent = figure(actualPercent);
    return day;
}

TEST(ReportsLaborChart, OneDayScalesAndLabelsItsMoneyFromTheFigures)
{
    // Sales of 1000 and pay of 250 are the only money figures above zero, so they alone set the
    // money scale checked below.
    const std::map<QString, older::ReportsChartData> days{
        {u"2026.12.14"_s, reportsChartDay("1000", "0", "250", "0", "40", "36", "0.25", "0")}};
    const LaborChart chart = laborChart(days, reportsChartLocale());
    ASSERT_TRUE(chart.plotted);
    // The spread is 1000 - 250 = 750, and a tenth of it, 75, is added at each end: the scale runs
    // from 175 to 1075, a length of 900. Had the zero figures counted, the lowest value would have
    // been 0.
    EXPECT_DOUBLE_EQ(chart.money.location, 175);
    EXPECT_DOUBLE_EQ(chart.money.length, 900);
    // The labels sit on the inner fifths of the scale: 900 / 5 = 180, so 175 + 180 = 355, then
    // 535, 715 and 895. Neither end is labelled.
    EXPECT_EQ(chart.moneyLabels, (QStringList{u"355"_s, u"535"_s, u"715"_s, u"895"_s}));
    // The same fifths on a percentage scale of 0 to 50.
    EXPECT_EQ(chart.percentLabels, (QStringList{u"10"_s, u"20"_s, u"30"_s, u"40"_s}));
    EXPECT_EQ(chart.dayLabels, QStringList{u"12/14/26"_s});
    // A two-digit year in every locale's order, whatever the locale's own short form holds.
    EXPECT_EQ(
        laborChart(days, QLocale(QLocale::English, QLocale::UnitedKingdom)).dayLabels, QStringList{u"14/12/26"_s});

    // Every value lies on the shared 0..1 scale; a figure of 0 leaves a gap, not a point on the axis.
    EXPECT_DOUBLE_EQ(*chart.value(ChartSeries::projectedSales, 0), (1000.0 - 175) / 900);
    EXPECT_DOUBLE_EQ(*chart.value(ChartSeries::scheduledLaborCurrency, 0), (250.0 - 175) / 900);
    // 0.25 on a scale that is 0.5 long lies halfway up.
    EXPECT_DOUBLE_EQ(*chart.value(ChartSeries::scheduledLaborPercent, 0), 0.5);
    for (const ChartSeries series :
        {ChartSeries::actualSales, ChartSeries::actualLaborCurrency, ChartSeries::actualLaborPercent})
        EXPECT_FALSE(chart.value(series, 0)) << chartSeriesIdentifier(series).toStdString();
    EXPECT_FALSE(chart.value(ChartSeries::projectedSales, 1)) << "no second day";
}

TEST(ReportsLaborChart, NothingPlotsWithoutDaysOrWithoutASpreadOfMoney)
{
    const std::map<QString, older::ReportsChartData> none;
    EXPECT_FALSE(laborChart(none, reportsChartLocale()).plotted);

    // Only the scheduled hours are above zero, so there is no money to span a scale.
    const std::map<QString, older::ReportsChartData> zeros{{u"2026.12.14"_s, reportsChartDay("0", "0", "0", "0", "8")},
        {u"2026.12.15"_s, reportsChartDay("0", "0", "0", "0", "6")}};
    const LaborChart flat = laborChart(zeros, reportsChartLocale());
    EXPECT_FALSE(flat.plotted);
    // The days are still counted although nothing is plotted, so a day count above zero doesn't
    // mean there is a chart.
    EXPECT_EQ(flat.dayCount(), 2);
    EXPECT_TRUE(flat.moneyLabels.isEmpty());
    EXPECT_TRUE(flat.dayLabels.isEmpty());
    // Hours of 8 are present, yet an unplotted chart gives no value for them either.
    EXPECT_FALSE(flat.value(ChartSeries::scheduledLaborHours, 0));
}

TEST(ReportsLaborChart, DaysInDateOrderWithTicksHalvedForALongRange)
{
    std::map<QString, older::ReportsChartData> days;
    // The year-first, zero-padded keys sort as text in date order, also across the month's end.
    // Sales climb from 1000 to 1300 in steps of 10.
    for (int i = 0; i < 31; ++i)
        days[QDate(2026, 11, 20).addDays(i).toString(u"yyyy.MM.dd"_s)]
            = reportsChartDay(QByteArray::number(1000 + i * 10).constData(), "", "300", "");
    const LaborChart chart = laborChart(days, reportsChartLocale());
    ASSERT_TRUE(chart.plotted);
    EXPECT_EQ(chart.dates.front(), QDate(2026, 11, 20));
    EXPECT_EQ(chart.dates.back(), QDate(2026, 12, 20));
    // Every second day of the 31 gets a tick, 15 in all.
    EXPECT_EQ(chart.ticks, (DayTicks{2, 15}));
    ASSERT_EQ(chart.dayLabels.size(), 15);
    EXPECT_EQ(chart.dayLabels.front(), u"11/21/26"_s) << "the first tick marks the second day";
    // Fourteen steps of two days after 11/21 end on 12/19, so the last day, 12/20, has no label of
    // its own.
    EXPECT_EQ(chart.dayLabels.back(), u"12/19/26"_s);
    // Rising sales draw a rising line.
    EXPECT_LT(*chart.value(ChartSeries::projectedSales, 0), *chart.value(ChartSeries::projectedSales, 30));
}

TEST(ReportsLaborChart, PercentBarsAboveHalfStayOnTheScale)
{
    const std::map<QString, older::ReportsChartData> days{
        {u"2026.12.14"_s, reportsChartDay("400", "380", "250", "300", "", "", "0.625", "0.79")}};
    const LaborChart chart = laborChart(days, reportsChartLocale());
    ASSERT_TRUE(chart.plotted);
    // 0.79 would overshoot a scale of 0.5, so the length has to grow to at least the highest
    // percentage. The test sets a lower bound and leaves the exact length open.
    EXPECT_GE(chart.percent.length, 0.79);
    EXPECT_LE(*chart.value(ChartSeries::actualLaborPercent, 0), 1.0) << "the bar's top is inside the plot";
    EXPECT_EQ(chart.percentLabels.size(), 4);
}

TEST(ReportsLaborChart, DayDetailListsEachShownPairWithGapsBetweenGroups)
{
    const FigureFormatter format{reportsChartLocale(), u"USD"_s};
    const older::ReportsChartData day = reportsChartDay("1200", "1150.5", "300", "0", "40", "38.5", "0.25", "0.2");
    const ChartDayDetail all = chartDayDetail(day, QDate(2026, 12, 14), format, reportsChartLocale(), {});
    EXPECT_EQ(all.date, u"12/14/26"_s);
    // The flag ending each line is true on the last line shown of its group, where a gap follows.
    // Sales, pay, hours and percentages are the four groups.
    EXPECT_EQ(all.lines,
        (std::vector<ChartDetailLine>{{localized("ProjectedSalesLabel"), u"$1,200.00"_s, false},
            {localized("Actual Sales:"), u"$1,150.50"_s, true}, {localized("ScheduledLaborLabel"), u"$300.00"_s, true},
            {localized("ScheduledHoursLabel"), u"40.00"_s, false}, {localized("Actual Hours"), u"38.50"_s, true},
            {localized("ScheduledLaborPercentLabel"), u"25.00%"_s, false},
            {localized("ActualLaborPercent"), u"20.00%"_s, true}}))
        << "an actual pay of 0 has no line; the scheduled one closes its group";

    // Hidden pairs leave the detail; without actual sales the projected line closes the sales.
    const older::ReportsChartData planned = reportsChartDay("1200", "0", "300", "280");
    // Pay has figures here, so its absence from the lines comes from the visibility flags and not
    // from missing data. Sales stay with all three flags off.
    const ChartDayDetail salesOnly = chartDayDetail(
        planned, QDate(2026, 12, 15), format, reportsChartLocale(), ChartVisibility{false, false, false});
    EXPECT_EQ(
        salesOnly.lines, (std::vector<ChartDetailLine>{{localized("ProjectedSalesLabel"), u"$1,200.00"_s, true}}));
    // The closing flag shows up in the text as the blank line after the amount, even when no
    // further group follows.
    EXPECT_EQ(salesOnly.text(), u"12/15/26\n\n"_s + localized("ProjectedSalesLabel") + u" $1,200.00\n\n"_s);
}

} // namespace
} // namespace kv::reports
