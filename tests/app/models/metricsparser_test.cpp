/*
 * Checks the decimal arithmetic behind labor reports and the two parsers that build on it. Minutes
 * become hours by division by 60, percents become shares by a shift of two places, and variances
 * are scheduled minus actual. Both parsers close a list of categories with a Total row that is
 * computed, not read. Figures are optional throughout: one that is missing or unreadable stays
 * none and makes what depends on it none, instead of counting as zero.
 */
#include "foundation/localized.h"
#include "models/decimalmath.h"
#include "models/metricsparser.h"
#include "models/reportschartparser.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// The result is dereferenced unchecked, so the text has to be a valid decimal.
Decimal dec(const char16_t *text)
{
    return *Decimal::fromString(QStringView(text));
}

// Compares by value and prints the text form on failure.
QString text(const std::optional<Decimal> &d)
{
    // An empty optional prints as "none", so a missing figure shows up as a failed comparison and
    // is never dereferenced.
    return d ? d->toString() : u"none"_s;
}

TEST(DecimalMath, SumsDifferencesAndQuotientsAreExactOrRoundedAt18Digits)
{
    struct Case {
        const char *name;
        std::optional<Decimal> result;
        const char16_t *expected;
    };
    // The limit is 18 significant digits, not 18 places: 100 / 60 has one digit before the point
    // and 17 after it, the last rounded up to 7, while -1 / 3 has all 18 after it. The scale of -2
    // moves the point two places, 25 to 0.25.
    for (const Case &c : {
             Case{"sum of unlike scales", decimalSum(dec(u"0.1"), dec(u"0.2")), u"0.3"},
             Case{"difference below zero", decimalDifference(dec(u"0.25"), dec(u"0.3")), u"-0.05"},
             Case{"difference across magnitudes", decimalDifference(dec(u"1000000"), dec(u"0.000001")),
                 u"999999.999999"},
             Case{"quotient that ends", decimalQuotient(dec(u"90"), dec(u"60")), u"1.5"},
             Case{"quotient that does not end", decimalQuotient(dec(u"100"), dec(u"60")), u"1.66666666666666667"},
             Case{"negative quotient", decimalQuotient(dec(u"-1"), dec(u"3")), u"-0.333333333333333333"},
             Case{"scaled", decimalScaled(dec(u"25"), -2), u"0.25"},
             Case{"fixed double", decimalFromFixedDouble(0.25), u"0.25"},
             Case{"fixed double keeps six decimals", decimalFromFixedDouble(1.0 / 3.0), u"0.333333"},
         })
        EXPECT_EQ(text(c.result), QString::fromUtf16(c.expected)) << c.name;

    // Failure is an empty result, not an exception, so callers must look before they use a
    // quotient.
    EXPECT_FALSE(decimalQuotient(dec(u"1"), dec(u"0"))) << "division by zero";
    EXPECT_FALSE(decimalFromFixedDouble(std::nan(""))) << "not a number";
    EXPECT_FALSE(decimalDifference(std::optional<Decimal>(dec(u"1")), std::nullopt)) << "a missing operand";
}

TEST(MetricsParser, TheReportFixtureGivesItsFiguresVariancesAndTotalRow)
{
    const MetricsParser report
        = MetricsParser::initWithData(test::readSourceFile(u"testserver/fixtures/reports/labor-report.xml"_s));
    ASSERT_FALSE(report.readError());
    EXPECT_TRUE(report.success);
    EXPECT_EQ(text(report.actualHours), u"90");
    EXPECT_EQ(text(report.scheduledHours), u"100");
    // Scheduled minus actual: 100 - 90 = 10, so hours saved are positive. Pay is 250 - 300.5 =
    // -50.5, an overspend. The sales difference runs the other way, actual minus projected: 1202 -
    // 1000 = 202.
    EXPECT_EQ(text(report.hoursVariance), u"10");
    EXPECT_EQ(text(report.payVariance), u"-50.5");
    EXPECT_EQ(text(report.salesDiff), u"202");
    EXPECT_EQ(text(report.lastYearSales), u"980.25");

    // Two categories from the fixture and the Total row, which is appended last.
    ASSERT_EQ(report.laborCats.size(), 3u);
    const LaborCategory &kitchen = report.laborCats[0];
    EXPECT_EQ(kitchen.name, u"Kitchen");
    EXPECT_EQ(text(kitchen.scheduledHours), u"1.5") << "90 minutes, exactly";
    EXPECT_EQ(text(kitchen.actualHours), u"1.66666666666666667");
    EXPECT_EQ(text(kitchen.scheduledLaborPercent), u"0.25");
    EXPECT_EQ(text(kitchen.actualLaborPercent), u"0.3");
    // 0.25 - 0.3, taken between shares, not percents.
    EXPECT_EQ(text(kitchen.variance), u"-0.05");
    EXPECT_EQ(text(kitchen.variancePay), u"-50.5");
    EXPECT_EQ(text(report.laborCats[1].actualLaborPercent), u"0.0832");

    // The Total row: pay of the rows over the range's sales; hours and pay of the report itself.
    const LaborCategory &total = report.laborCats.back();
    EXPECT_EQ(total.name, localized("Total"));
    EXPECT_EQ(text(total.scheduledLaborPercent), u"0.25") << "250 over 1000";
    EXPECT_EQ(text(report.scheduledLaborPercent), u"0.25");
    EXPECT_EQ(text(total.actualLaborPercent), u"0.25") << "300.5 over 1202";
    // Equal shares give a plain "0"; the scale of the operands does not show in the text.
    EXPECT_EQ(text(total.variance), u"0");
    EXPECT_EQ(text(total.scheduledHours), u"100");
    EXPECT_EQ(text(total.variancePay), u"-50.5");
}

TEST(MetricsParser, EdgeAnswersDeriveWithoutDividingByZeroOrInventingFigures)
{
    // No categories and no projected sales: only the Total row, both shares zero.
    MetricsParser empty = MetricsParser::initWithData(
        R"(<envelope><laborReportBean actualMinutes="60" scheduledMinutes="60" projectedSales="0"/></envelope>)");
    ASSERT_EQ(empty.laborCats.size(), 1u);
    // decimalQuotient gives nothing for a zero divisor, but the Total row shows a share of 0 in
    // that case.
    EXPECT_EQ(text(empty.laborCats[0].scheduledLaborPercent), u"0");
    EXPECT_EQ(text(empty.laborCats[0].actualLaborPercent), u"0") << "no sales at all";
    // Parsing has already derived the figures. A second call must not append another Total row.
    empty.computeVariances();
    EXPECT_EQ(empty.laborCats.size(), 1u) << "derived once";

    // A figure that is no number stays none, and so does what is derived from it.
    const MetricsParser odd = MetricsParser::initWithData(
        "<envelope><laborCatData><laborCategoryName>Bar</laborCategoryName><scheduledPay>1,5</scheduledPay>"
        "<actualPay>2</actualPay><scheduledLaborPercent>abc</scheduledLaborPercent>"
        "<actualLaborPercent>5</actualLaborPercent></laborCatData></envelope>");
    ASSERT_EQ(odd.laborCats.size(), 2u);
    // "1,5" has a comma and is no decimal. The actual pay of 2 then has no partner, so the pay
    // variance is none too, not -2. The readable 5 percent still becomes 0.05 on its own.
    EXPECT_FALSE(odd.laborCats[0].scheduledPay);
    EXPECT_FALSE(odd.laborCats[0].variancePay);
    EXPECT_FALSE(odd.laborCats[0].variance);
    EXPECT_EQ(text(odd.laborCats[0].actualLaborPercent), u"0.05");

    // An unreadable answer keeps nothing and derives nothing.
    const MetricsParser broken = MetricsParser::initWithData("<envelope><laborCatData><laborCategoryName>Bar");
    // The input ends inside a category. Neither the half-read row nor a Total row may appear, so
    // an empty list goes with the read error.
    EXPECT_TRUE(broken.readError());
    EXPECT_TRUE(broken.laborCats.empty());
}

TEST(ReportsChartParser, EachDayKeepsItsCategoriesAndEndsWithItsOwnTotal)
{
    // The date that becomes the key of a day stands last in its bean, after the categories, so a
    // day can be filed only once its bean has been read to the end.
    const ReportsChartParser parser = ReportsChartParser::initWithData(
        R"(<envelope><success>true</success>
        <rawAggDataBean actualMinutes="600" scheduledMinutes="540" actualPay="150" scheduledPay="140" sales="500"
            projectedSales="560" actualLaborPercent="30" scheduledLaborPercent="25">
          <laborCatData><laborCategoryName>Kitchen</laborCategoryName><scheduledMinutes>300</scheduledMinutes>
            <actualMinutes>330</actualMinutes><scheduledPay>80</scheduledPay><actualPay>90</actualPay>
            <scheduledLaborPercent>14.28</scheduledLaborPercent><actualLaborPercent>18</actualLaborPercent>
            <lastYearSales>480</lastYearSales></laborCatData>
          <laborCatData><laborCategoryName>Counter</laborCategoryName><scheduledMinutes>240</scheduledMinutes>
            <actualMinutes>270</actualMinutes><scheduledPay>60</scheduledPay><actualPay>60</actualPay>
            <scheduledLaborPercent>10.72</scheduledLaborPercent><actualLaborPercent>12</actualLaborPercent>
          </laborCatData>
          <date>2026.12.14</date></rawAggDataBean>
        <rawAggDataBean actualMinutes="60" scheduledMinutes="90" sales="0" projectedSales="100"
            actualLaborPercent="12" scheduledLaborPercent="10"><date>2026.12.15</date></rawAggDataBean>
        </envelope>)");
    ASSERT_FALSE(parser.readError());
    ASSERT_EQ(parser.dataPoints.size(), 2u);

    const ReportsChartData &first = parser.dataPoints.at(u"2026.12.14"_s);
    ASSERT_EQ(first.laborCats.size(), 3u);
    EXPECT_EQ(first.laborCats[0].name, u"Kitchen"_s);
    // 330 minutes / 60 = 5.5 hours. The share variance is 0.1428 - 0.18 = -0.0372, and the hours
    // variance is 5 - 5.5 = -0.5.
    EXPECT_EQ(text(first.laborCats[0].actualHours), u"5.5");
    EXPECT_EQ(text(first.laborCats[0].scheduledLaborPercent), u"0.1428");
    EXPECT_EQ(text(first.laborCats[0].variance), u"-0.0372");
    EXPECT_EQ(text(first.laborCats[0].varianceHours), u"-0.5");
    // 60 - 60: equal pay is a variance of 0, which is different from the missing variance of the
    // second day.
    EXPECT_EQ(text(first.laborCats[1].variancePay), u"0");
    EXPECT_FALSE(first.currCat) << "nothing left half read";
    const LaborCategory &total = first.laborCats[2];
    EXPECT_EQ(total.name, localized("Total"));
    // Hours come from the bean's own attributes: 540 / 60 = 9 scheduled against 600 / 60 = 10
    // actual, hence the variance of -1 below.
    EXPECT_EQ(text(total.scheduledHours), u"9");
    EXPECT_EQ(text(total.actualPay), u"150");
    EXPECT_EQ(text(total.variance), u"-0.05") << "the day's own shares";
    EXPECT_EQ(text(total.varianceHours), u"-1");

    // A day without categories still ends with its total; no sales make its actual share 0.
    const ReportsChartData &second = parser.dataPoints.at(u"2026.12.15"_s);
    ASSERT_EQ(second.laborCats.size(), 1u);
    // The bean says 12 percent, but its sales are 0, so that figure gives way to 0. Projected
    // sales are 100, so the scheduled 10 percent stands and becomes 0.1.
    EXPECT_EQ(text(second.laborCats[0].actualLaborPercent), u"0");
    EXPECT_EQ(text(second.laborCats[0].scheduledLaborPercent), u"0.1");
    EXPECT_EQ(text(second.laborCats[0].varianceHours), u"0.5");
    EXPECT_FALSE(second.laborCats[0].variancePay) << "no pay given, no variance invented";
}

} // namespace
