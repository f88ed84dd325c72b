#pragma once

// The labour chart's content without drawing: which series it plots, their values on the shared 0..1
// scale, the value and day axes' labels, and the detail text of a tapped day.

#include "reportmath.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace kv::reports {

/** The chart's series in drawing order: the bars first, so the lines draw over them. */
enum class ChartSeries {
    scheduledLaborPercent,
    actualLaborPercent,
    projectedSales,
    actualSales,
    scheduledLaborCurrency,
    actualLaborCurrency,
    scheduledLaborHours,
    actualLaborHours,
};
inline constexpr std::size_t chartSeriesCount = 8;
inline constexpr std::array<ChartSeries, chartSeriesCount> allChartSeries{ChartSeries::scheduledLaborPercent,
    ChartSeries::actualLaborPercent, ChartSeries::projectedSales, ChartSeries::actualSales,
    ChartSeries::scheduledLaborCurrency, ChartSeries::actualLaborCurrency, ChartSeries::scheduledLaborHours,
    ChartSeries::actualLaborHours};

/** The series' fixed name ("Scheduled Labor Percent", …), by which a tap names it. */
[[nodiscard]] QString chartSeriesIdentifier(ChartSeries series);
[[nodiscard]] bool chartSeriesIsBar(ChartSeries series);

/** Which pairs of series show: labour cost, hours, labour percentage (the sales always show). */
struct ChartVisibility {
    bool laborCurrency = true;
    bool laborHours = true;
    bool laborPercent = true;
    [[nodiscard]] bool shows(ChartSeries series) const;
    bool operator==(const ChartVisibility &) const = default;
};

/** A day's figure of a series; none when the day lacks it or it is too small to count. */
[[nodiscard]] std::optional<double> chartFigure(const older::ReportsChartData &day, ChartSeries series);

/** The chart of a range of days, ready to draw. */
struct LaborChart {
    /** Days exist and the money figures spread: the series are plotted and the value axes labelled. */
    bool plotted = false;
    /** The days in date order. */
    std::vector<QString> keys;
    std::vector<QDate> dates;
    PlotRange money;
    PlotRange hours;
    PlotRange percent;
    DayTicks ticks;
    /** The day axis' labels, one per tick: tick i (from 1) marks day step × i − 1. */
    QStringList dayLabels;
    QStringList moneyLabels;
    QStringList hoursLabels;
    QStringList percentLabels;
    /** Per series (in `allChartSeries` order) and day: the value on the 0..1 scale, none for a gap. */
    std::array<std::vector<std::optional<double>>, chartSeriesCount> values;

    [[nodiscard]] int dayCount() const { return int(keys.size()); }
    [[nodiscard]] std::optional<double> value(ChartSeries series, int day) const;
};

/**
 * The chart of the days: money (sales and labour cost), hours and the labour percentage each on a scale
 * of its own, the money and hours scales from their smallest positive to their largest figure widened by
 * 1.2, the percentage from 0 to 50 % or, when a day's percentage is higher, far enough to hold it. Without
 * days or without a spread in the money figures nothing is plotted.
 */
[[nodiscard]] LaborChart laborChart(const std::map<QString, older::ReportsChartData> &days, const QLocale &locale);

/** One line of a day's detail: a label and its figure; a gap follows the last line of each group. */
struct ChartDetailLine {
    QString label;
    QString value;
    bool gapAfter = false;
    bool operator==(const ChartDetailLine &) const = default;
};

struct ChartDayDetail {
    QString date;
    std::vector<ChartDetailLine> lines;
    /** The whole text, a line each and an empty line after each group. */
    [[nodiscard]] QString text() const;
};

/**
 * The detail of a tapped day: its date, the projected and (when present) actual sales, then for each
 * shown pair the scheduled figure and, when present, the actual one.
 */
[[nodiscard]] ChartDayDetail chartDayDetail(const older::ReportsChartData &day, QDate date,
    const FigureFormatter &formatter, const QLocale &locale, ChartVisibility visibility);

/** The chart's short date ("M/d/yy" in the device's order). */
[[nodiscard]] QString chartDateText(QDate date, const QLocale &locale);

} // namespace kv::reports
