#pragma once

// The report's arithmetic without screens: the week and range rules, the week picker's rows, the figure
// texts of the tables and the chart's scales, ticks, labels and detail-box placement.

#include "dto/account/decimal.h"
#include "foundation/instant.h"
#include "foundation/numberformatter.h"
#include "models/metricsparser.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kv::reports {

/** The weekday as the store profile counts it: 1 Sunday … 7 Saturday. */
[[nodiscard]] int storeWeekday(QDate day);

/**
 * The first day of the week that holds `today`, for a store whose week starts on `weekStart` (1 Sunday …
 * 7 Saturday, 0 without a store profile): today plus (weekStart − today's weekday) days, less seven when
 * that lies ahead. The week's last day is six days later.
 */
[[nodiscard]] QDate reportWeekStart(QDate today, int weekStart);

struct ReportRange {
    QDate start;
    QDate end;
    bool operator==(const ReportRange &) const = default;
};

/** Whole calendar months from `from` to `to` (0 when `to` is less than a month on, or before). */
[[nodiscard]] int wholeMonthsBetween(QDate from, QDate to);

/**
 * The range after one end was edited: an end before the start pulls the other end to it, and a range of
 * a month or more is cut to a month less a day, anchored at the edited end.
 */
[[nodiscard]] ReportRange validateReportRange(ReportRange range, bool endEdited);

/** The week picker offers this many weeks: the newest and the 51 before it. */
inline constexpr int reportWeekCount = 52;

/** The first days of the weeks offered, newest first: row i starts i × 7 days before `newest`. */
[[nodiscard]] std::vector<QDate> reportWeekStarts(QDate newest);
/** The row of the week starting on `shown`: whole days from it to `newest`, over 7. */
[[nodiscard]] int reportWeekRow(QDate shown, QDate newest);

/** Which figures the category tables show: labour percentage, labour cost or hours. */
enum class FigureSelection { laborPercent = 0, laborCost = 1, hours = 2 };
[[nodiscard]] FigureSelection figureSelection(int segment);

/** How a figure is written. */
enum class FigureFormat { currency, hours, percent };

/** Formats the report's figures in the device's locale with the store's currency, two fraction digits. */
class FigureFormatter {
public:
    FigureFormatter(const QLocale &locale, QString currencyCode);

    /** A fraction as a percentage (0.2534 gives 25.34 % in the locale's form). */
    [[nodiscard]] QString text(const Decimal &value, FigureFormat format) const;
    /** Empty for a missing figure. */
    [[nodiscard]] QString text(const std::optional<Decimal> &value, FigureFormat format) const;
    [[nodiscard]] const QString &currencyCode() const { return m_currency; }

private:
    QLocale m_locale;
    QString m_currency;
    QString m_symbol;
    bool m_localCurrency = false;
    /** The locale's own percent form ("25.34%", "25,34 %"). */
    NumberFormatter m_percent;
};

/** One figure as a cell shows it: its text, and for variances whether it is drawn red. */
struct FigureText {
    QString text;
    bool negative = false;
    bool operator==(const FigureText &) const = default;
};

/** A row of three figures: scheduled, actual and the variance (scheduled minus actual). */
struct FigureRowTexts {
    QString title;
    FigureText scheduled;
    FigureText actual;
    FigureText variance;
    bool operator==(const FigureRowTexts &) const = default;
};

/** The sales summary: projected, actual and their difference. */
[[nodiscard]] FigureRowTexts salesSummary(const older::MetricsParser &week, const FigureFormatter &formatter);
/** Actual sales against last year's (a missing figure reads 0), variance actual minus last year. */
[[nodiscard]] FigureRowTexts actualAgainstLastYear(const older::MetricsParser *week, const FigureFormatter &formatter);
/** The three labour summary rows: hours, the currency's labour cost and the labour percentage. */
[[nodiscard]] std::vector<FigureRowTexts> laborSummary(const older::MetricsParser &week,
    const FigureFormatter &formatter, const QString &hoursTitle, const QString &percentTitle);
/** A category's row for the selection (the category's name as title). */
[[nodiscard]] FigureRowTexts categoryRow(
    const older::LaborCategory &category, FigureSelection selection, const FigureFormatter &formatter);

/** Which figure of a category a detail row shows. */
enum class DetailRowType { scheduled = 0, actual = 1, variance = 2 };

/** One row of the seven-day detail: the title, the week's total and one figure per day. */
struct DetailRowTexts {
    QString title;
    FigureText total;
    std::vector<FigureText> days;
    bool operator==(const DetailRowTexts &) const = default;
};

/**
 * The detail row of category `index` for the days `keys` (in date order). The days are matched to the
 * week by the category's position, the week's total row to the day's own (its last); a day that is
 * missing, or whose list is shorter, shows an empty cell instead of reading past its end or taking its
 * total for a category, and only as many day cells as days are given. A day answered without categories
 * still fills the total row, from its own figures.
 */
[[nodiscard]] DetailRowTexts detailRow(const older::MetricsParser &week,
    const std::map<QString, older::ReportsChartData> &days, const std::vector<QString> &keys, std::size_t index,
    DetailRowType type, FigureSelection selection, const FigureFormatter &formatter, const QString &suffix);

/**
 * A day's total row from the day's own figures, for a day answered without its categories: the day's
 * hours, pay and labour percentages and their variances (scheduled minus actual).
 */
[[nodiscard]] older::LaborCategory dayTotalCategory(const older::ReportsChartData &day);

/** The day keys ("yyyy.MM.dd") in date order; a key that is no date goes last, in text order. */
[[nodiscard]] std::vector<QString> orderedDayKeys(const std::map<QString, older::ReportsChartData> &days);

/** The skeletons of the report's days: the range picker's rows, and every other day the report writes. */
inline constexpr auto reportRangeDaySkeleton = u"MMddyyyy";
inline constexpr auto reportDaySkeleton = u"Mdyy";

/** A calendar day in the locale's pattern for the skeleton ("3/1/27" for "Mdyy" in American English). */
[[nodiscard]] QString reportDayText(QDate day, const QLocale &locale, const QString &skeleton);

/**
 * A last-load date as the error bars write it: month, day, year, hours and minutes in the locale's own
 * order and clock, never seconds (whatever the locale's short form holds), in the device's zone.
 */
[[nodiscard]] QString updatedDateText(Instant date, const QLocale &locale);

// ---- the chart

/** A scale of the chart: values from location over length. */
struct PlotRange {
    double location = 0;
    double length = 0;
    bool operator==(const PlotRange &) const = default;
    /** The value's place on the scale, 0 at the location and 1 at its end. */
    [[nodiscard]] double normalised(double value) const { return length == 0 ? 0 : (value - location) / length; }
};

/** A figure counts as present when its magnitude is at least 10^-7. */
[[nodiscard]] bool chartFigurePresent(double value);

/**
 * The bounds of one scale over its figures: the largest present one (0 when none) and the smallest positive
 * one (0 when none), the lower never above the upper.
 */
[[nodiscard]] std::pair<double, double> chartBounds(const std::vector<double> &values);

/** The range from min to max widened by `factor` about its middle. */
[[nodiscard]] PlotRange widenedRange(double min, double max, double factor = 1.2);

/**
 * The percentage scale: 0 to 50 % while every fraction fits, else from 0 to the largest fraction widened by
 * 1.2 and rounded up to a whole ten per cent, so no bar is cut off.
 */
[[nodiscard]] PlotRange percentRange(const std::vector<double> &fractions);

/** An axis number: whole below 1000, else thousands "k" or millions "M" with at most one fraction digit. */
[[nodiscard]] QString axisValueText(double value);

/** The day axis' ticks: every `step`-th day, `count` of them; the step doubles while more than `most` would show. */
struct DayTicks {
    int step = 1;
    int count = 0;
    bool operator==(const DayTicks &) const = default;
};
[[nodiscard]] DayTicks dayTicks(int days, int most = 18);

/** The four value-axis labels at a fifth, two, three and four fifths of the range. */
[[nodiscard]] QStringList valueAxisLabels(const PlotRange &range, double scale = 1);

/**
 * Where a detail box of size w × h goes for a point at (ax, ay) of a plot area whose upper right corner is
 * (mx, my), y growing upwards: centred over the point with the offset (ox, oy), pushed inside on the left
 * and the right, and below the point when it would leave the top.
 */
struct BoxDisplacement {
    double dx = 0;
    double dy = 0;
    bool operator==(const BoxDisplacement &) const = default;
};
[[nodiscard]] BoxDisplacement annotationDisplacement(
    double ax, double ay, double w, double h, double mx, double my, double ox, double oy);

} // namespace kv::reports
