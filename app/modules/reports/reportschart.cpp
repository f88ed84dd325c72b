/*
 * Turns the figures of single days into chart content that is ready to draw: places on a scale,
 * axis labels and the detail of one day. laborChart orders the day keys once and fills its per-day
 * lists in that order, so an index means the same day in keys, dates and values. It collects the
 * figures first to fix the three scales, and only then places each series on its own scale.
 * chartDayDetail works on the day's figures themselves, so its text does not depend on the scales.
 * Both use the same test for a figure that is too small to count.
 */
#include "reportschart.h"

#include "foundation/localized.h"
#include "models/decimalmath.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv::reports {

namespace {

/** A day's figure as a plain number; none when missing. */
std::optional<double> reportsChartNumber(const std::optional<Decimal> &value)
{
    // A number that is not finite counts as missing too, since it would otherwise spoil the bounds
    // of a whole scale and could not be placed on it.
    if (!value)
        return std::nullopt;
    const double number = older::decimalToDouble(*value);
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

/** The scale a series is drawn on. */
const PlotRange &reportsChartScale(const LaborChart &chart, ChartSeries series)
{
    switch (series) {
    case ChartSeries::scheduledLaborPercent:
    case ChartSeries::actualLaborPercent:
        return chart.percent;
    case ChartSeries::scheduledLaborHours:
    case ChartSeries::actualLaborHours:
        return chart.hours;
    // Sales and labour cost share the money scale, so their lines can be compared with each other
    // by height.
    default:
        return chart.money;
    }
}

} // namespace

QString chartSeriesIdentifier(ChartSeries series)
{
    // The names are not passed through localized(), so they stay the same in every language.
    switch (series) {
    case ChartSeries::scheduledLaborPercent:
        return u"Scheduled Labor Percent"_s;
    case ChartSeries::actualLaborPercent:
        return u"Actual Labor Percent"_s;
    case ChartSeries::projectedSales:
        return u"Projected Sales"_s;
    case ChartSeries::actualSales:
        return u"Actual Sales"_s;
    case ChartSeries::scheduledLaborCurrency:
        return u"Scheduled Labor Currency"_s;
    case ChartSeries::actualLaborCurrency:
        return u"Actual Labor Currency"_s;
    case ChartSeries::scheduledLaborHours:
        return u"Scheduled Labor Hours"_s;
    case ChartSeries::actualLaborHours:
        return u"Actual Labor Hours"_s;
    }
    return {};
}

bool chartSeriesIsBar(ChartSeries series)
{
    return series == ChartSeries::scheduledLaborPercent || series == ChartSeries::actualLaborPercent;
}

bool ChartVisibility::shows(ChartSeries series) const
{
    switch (series) {
    case ChartSeries::scheduledLaborPercent:
    case ChartSeries::actualLaborPercent:
        return laborPercent;
    case ChartSeries::scheduledLaborCurrency:
    case ChartSeries::actualLaborCurrency:
        return laborCurrency;
    case ChartSeries::scheduledLaborHours:
    case ChartSeries::actualLaborHours:
        return laborHours;
    default:
        return true;
    }
}

std::optional<double> chartFigure(const older::ReportsChartData &day, ChartSeries series)
{
    // The pointer picks the field without copying it. It stays null for a value outside the
    // enumerators, which then reads as a missing figure.
    const std::optional<Decimal> *figure = nullptr;
    switch (series) {
    case ChartSeries::scheduledLaborPercent:
        figure = &day.scheduledLaborPercent;
        break;
    case ChartSeries::actualLaborPercent:
        figure = &day.actualLaborPercent;
        break;
    case ChartSeries::projectedSales:
        figure = &day.projectedSales;
        break;
    case ChartSeries::actualSales:
        figure = &day.actualSales;
        break;
    case ChartSeries::scheduledLaborCurrency:
        figure = &day.scheduledPay;
        break;
    case ChartSeries::actualLaborCurrency:
        figure = &day.actualPay;
        break;
    case ChartSeries::scheduledLaborHours:
        figure = &day.scheduledHours;
        break;
    case ChartSeries::actualLaborHours:
        figure = &day.actualHours;
        break;
    }
    // A figure of exactly 0 is a gap as well: the series breaks at that day and does not drop to
    // the axis.
    const auto number = figure ? reportsChartNumber(*figure) : std::nullopt;
    return number && chartFigurePresent(*number) ? number : std::nullopt;
}

std::optional<double> LaborChart::value(ChartSeries series, int day) const
{
    // The enumerator's own number is the index, here and where laborChart fills the lists. A day
    // out of range gives none, and so does each day of a chart that is not plotted, because its
    // lists stay empty.
    const auto &list = values[std::size_t(series)];
    if (day < 0 || std::size_t(day) >= list.size())
        return std::nullopt;
    return list[std::size_t(day)];
}

QString chartDateText(QDate date, const QLocale &locale)
{
    return reportDayText(date, locale, QString::fromUtf16(reportDaySkeleton));
}

LaborChart laborChart(const std::map<QString, older::ReportsChartData> &days, const QLocale &locale)
{
    LaborChart chart;
    chart.keys = orderedDayKeys(days);
    std::vector<double> money;
    std::vector<double> hours;
    std::vector<double> percents;
    for (const QString &key : chart.keys) {
        const older::ReportsChartData &day = days.at(key);
        // A key that is no date gives an invalid date but still takes its place, so dates and keys
        // match index for index.
        chart.dates.push_back(QDate::fromString(key, u"yyyy.MM.dd"_s));
        // The scales are measured over all the figures, whichever series are switched on, so
        // hiding a pair does not move the others.
        for (const auto &figure : {day.scheduledPay, day.actualPay, day.projectedSales, day.actualSales})
            if (const auto number = reportsChartNumber(figure))
                money.push_back(*number);
        for (const auto &figure : {day.scheduledHours, day.actualHours})
            if (const auto number = reportsChartNumber(figure))
                hours.push_back(*number);
        for (const auto &figure : {day.scheduledLaborPercent, day.actualLaborPercent})
            if (const auto number = reportsChartNumber(figure))
                percents.push_back(*number);
    }
    const auto [moneyMin, moneyMax] = chartBounds(money);
    const auto [hoursMin, hoursMax] = chartBounds(hours);
    // A single money figure, or several equal ones, gives equal bounds and therefore no plot. Keys
    // and dates are already filled at this point, so dayCount() still counts the days while the
    // scales, labels and values stay empty.
    chart.plotted = !chart.keys.empty() && moneyMin != moneyMax;
    if (!chart.plotted)
        return chart;

    // Money from 100 to 200 has its middle at 150 and a length of 100 × 1.2 = 120, so the scale
    // runs from 90 to 210. The figure 100 then sits at 10 / 120, about 0.08, clear of the axis.
    chart.money = widenedRange(moneyMin, moneyMax);
    chart.hours = widenedRange(hoursMin, hoursMax);
    chart.percent = percentRange(percents);
    chart.ticks = dayTicks(chart.dayCount());
    for (int i = 1; i <= chart.ticks.count; ++i) {
        // With a step of 2 the ticks mark the indexes 1, 3, 5 and so on. A day without a valid
        // date gets an empty label, because labels are looked up by tick number.
        const std::size_t day = std::size_t(chart.ticks.step * i - 1);
        const QDate date = day < chart.dates.size() ? chart.dates[day] : QDate();
        chart.dayLabels.append(date.isValid() ? chartDateText(date, locale) : QString());
    }
    chart.moneyLabels = valueAxisLabels(chart.money);
    chart.hoursLabels = valueAxisLabels(chart.hours);
    // The percentages are held as fractions, hence the 100: on the scale from 0 to 0.5 the labels
    // stand for 10, 20, 30 and 40.
    chart.percentLabels = valueAxisLabels(chart.percent, 100);
    // This needs the scales set above. A gap is stored as an empty entry, so the position in a
    // list remains the day's index.
    for (const ChartSeries series : allChartSeries) {
        auto &list = chart.values[std::size_t(series)];
        const PlotRange &scale = reportsChartScale(chart, series);
        for (const QString &key : chart.keys) {
            const auto figure = chartFigure(days.at(key), series);
            list.push_back(figure ? std::optional<double>(scale.normalised(*figure)) : std::nullopt);
        }
    }
    return chart;
}

QString ChartDayDetail::text() const
{
    QString out = date + u"\n\n"_s;
    for (const ChartDetailLine &line : lines) {
        out += line.label + u' ' + line.value + u'\n';
        if (line.gapAfter)
            out += u'\n';
    }
    return out;
}

ChartDayDetail chartDayDetail(const older::ReportsChartData &day, QDate date, const FigureFormatter &formatter,
    const QLocale &locale, ChartVisibility visibility)
{
    ChartDayDetail detail;
    detail.date = chartDateText(date, locale);
    // A pair: the scheduled figure always, the actual one when the day has it; a gap closes the pair.
    const auto pair = [&](const char *scheduledKey, const std::optional<Decimal> &scheduled, const char *actualKey,
                          const std::optional<Decimal> &actual, FigureFormat format) {
        const auto actualNumber = reportsChartNumber(actual);
        const bool hasActual = actualNumber && chartFigurePresent(*actualNumber);
        // The scheduled line carries the gap itself when no actual line follows. Projected sales
        // of 900 without actual ones make one line with a gap; with actual sales of 850 there are
        // two lines and the gap moves to the second.
        detail.lines.push_back({localized(scheduledKey), formatter.text(scheduled, format), !hasActual});
        if (hasActual)
            detail.lines.push_back({localized(actualKey), formatter.text(actual, format), true});
    };
    pair("ProjectedSalesLabel", day.projectedSales, "Actual Sales:", day.actualSales, FigureFormat::currency);
    if (visibility.laborCurrency)
        pair("ScheduledLaborLabel", day.scheduledPay, "Actual Labor:", day.actualPay, FigureFormat::currency);
    if (visibility.laborHours)
        pair("ScheduledHoursLabel", day.scheduledHours, "Actual Hours", day.actualHours, FigureFormat::hours);
    if (visibility.laborPercent)
        pair("ScheduledLaborPercentLabel", day.scheduledLaborPercent, "ActualLaborPercent", day.actualLaborPercent,
            FigureFormat::percent);
    return detail;
}

} // namespace kv::reports
