/*
 * Works out the figures, dates and chart geometry of the reports as functions over the values
 * passed in. Optional decimals go through FigureFormatter and reportFigure to become a text with a
 * negative flag, and the row builders assemble these into table rows. FigureSelection decides,
 * through reportCategoryKeys, which members of a category are read. The date helpers find week
 * starts and keep a chosen range under one month. The chart helpers turn raw values into ranges,
 * tick steps, axis labels and the shift of an annotation box.
 */
#include "reportmath.h"

#include "foundation/dateformatter.h"
#include "foundation/localized.h"
#include "models/decimalmath.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kv::reports {

// Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7. An invalid date has Qt's day 0 and so
// reads as 1.
int storeWeekday(QDate day)
{
    // Qt counts Monday 1 … Sunday 7; the store profile Sunday 1 … Saturday 7.
    return day.dayOfWeek() % 7 + 1;
}

// Gives the latest week start that is not after today; weekStart counts as storeWeekday does. On a
// Wednesday (4), a Monday start (2) gives -2 days; a Friday start (6) gives 2, which becomes -5.
QDate reportWeekStart(QDate today, int weekStart)
{
    int offset = weekStart - storeWeekday(today);
    if (offset > 0)
        offset -= 7;
    return today.addDays(offset);
}

// Invalid or reversed dates give 0.
int wholeMonthsBetween(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    // The calendar months overcount when the last one is not full: 31 January to 1 March starts at
    // 2, but 31 March is too late, so 1 remains. Adding from the original date each time keeps a
    // short month's clamped day from carrying over.
    while (months > 0 && from.addMonths(months) > to)
        --months;
    return months;
}

// The date just edited stays and the other one gives way, first to restore the order, then to keep
// the range shorter than a whole month.
ReportRange validateReportRange(ReportRange range, bool endEdited)
{
    if (endEdited) {
        if (range.end < range.start)
            range.start = range.end;
        if (wholeMonthsBetween(range.start, range.end) >= 1) {
            range.start = range.end.addMonths(-1);
            // addMonths clamps to the month's last day, so one step may not do. For an end of 31
            // March the start falls on 28 February (in a common year), which still counts as a
            // month, and moves on to 1 March.
            while (wholeMonthsBetween(range.start, range.end) != 0)
                range.start = range.start.addDays(1);
        }
    } else {
        if (range.end < range.start)
            range.end = range.start;
        // The last day allowed is the one before the same day next month: a start of 1 March ends
        // on 31 March.
        if (wholeMonthsBetween(range.start, range.end) >= 1)
            range.end = range.start.addMonths(1).addDays(-1);
    }
    return range;
}

// Newest week first, so a row number is the count of weeks back; reportWeekRow is the inverse.
std::vector<QDate> reportWeekStarts(QDate newest)
{
    std::vector<QDate> starts;
    starts.reserve(reportWeekCount);
    for (int row = 0; row < reportWeekCount; ++row)
        starts.push_back(newest.addDays(qint64(-7) * row));
    return starts;
}

// Expects a week start from reportWeekStarts: 21 days before the newest is row 3. A day between
// two starts lands on the newer one's row, because the division truncates.
int reportWeekRow(QDate shown, QDate newest)
{
    return int(shown.daysTo(newest) / 7);
}

// Any segment other than 0 and 1 means hours.
FigureSelection figureSelection(int segment)
{
    switch (segment) {
    case 0:
        return FigureSelection::laborPercent;
    case 1:
        return FigureSelection::laborCost;
    default:
        return FigureSelection::hours;
    }
}

namespace {

/** The sign a currency is written with where it is the local one ("$" for "USD"); the code when none. */
QString reportCurrencySign(const QString &code)
{
    // Built once, on first use, because it walks all of Qt's locales. Where several share a
    // currency, try_emplace keeps the sign of the first one met.
    static const std::map<QString, QString> signs = [] {
        std::map<QString, QString> found;
        for (const QLocale &locale :
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            found.try_emplace(
                locale.currencySymbol(QLocale::CurrencyIsoCode), locale.currencySymbol(QLocale::CurrencySymbol));
        return found;
    }();
    const auto sign = signs.find(code);
    // The no-break space keeps a bare code and its number on one line.
    return sign == signs.end() || sign->second.isEmpty() ? code + u'\u00A0' : sign->second;
}

} // namespace

FigureFormatter::FigureFormatter(const QLocale &locale, QString currencyCode)
    : m_locale(locale)
    , m_currency(std::move(currencyCode))
    , m_percent(NumberFormatter::withStyle(NumberFormatter::Style::percent, locale.name()))
{
    m_percent.setFractionDigits(2);
    // The locale's own currency format when the store uses the locale's currency; else the currency's
    // sign before the number.
    m_localCurrency = m_locale.currencySymbol(QLocale::CurrencyIsoCode) == m_currency;
    // Depends on m_localCurrency, so it has to be set after it.
    m_symbol = m_localCurrency ? m_locale.currencySymbol(QLocale::CurrencySymbol) : reportCurrencySign(m_currency);
}

QString FigureFormatter::text(const Decimal &value, FigureFormat format) const
{
    const double number = older::decimalToDouble(value);
    switch (format) {
    // For a currency that is not the locale's own, -12.5 is put together as minus sign, symbol,
    // then 12.50 with the locale's separators.
    case FigureFormat::currency:
        // A minus sign, as the other figures have, rather than the accounting brackets of some locales.
        if (!m_localCurrency)
            return (number < 0 ? m_locale.negativeSign() : QString()) + m_symbol
                + m_locale.toString(std::abs(number), 'f', 2);
        if (number < 0)
            return m_locale.negativeSign() + m_locale.toCurrencyString(-number, m_symbol, 2);
        return m_locale.toCurrencyString(number, m_symbol, 2);
    case FigureFormat::hours:
        return m_locale.toString(number, 'f', 2);
    case FigureFormat::percent:
        return m_percent.string(number);
    }
    return {};
}

// A missing value gives an empty text, so it can be told apart from a real zero.
QString FigureFormatter::text(const std::optional<Decimal> &value, FigureFormat format) const
{
    return value ? text(*value, format) : QString();
}

namespace {

// The flag lets the caller mark negative figures without parsing the text; a missing value is
// never negative.
FigureText reportFigure(const std::optional<Decimal> &value, FigureFormat format, const FigureFormatter &formatter)
{
    return {formatter.text(value, format), value && value->isNegative()};
}

// Unknown on either side means an unknown difference, not the other value. The order of the
// arguments decides the sign.
std::optional<Decimal> reportDifference(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    if (!a || !b)
        return std::nullopt;
    return older::decimalDifference(*a, *b);
}

// Pointers to members, so that one piece of row code can read whichever figure the selection asks
// for.
struct ReportCategoryKeys {
    std::optional<Decimal> older::LaborCategory::*scheduled;
    std::optional<Decimal> older::LaborCategory::*actual;
    std::optional<Decimal> older::LaborCategory::*variance;
    FigureFormat format;
};

ReportCategoryKeys reportCategoryKeys(FigureSelection selection)
{
    using C = older::LaborCategory;
    switch (selection) {
    case FigureSelection::laborPercent:
        return {&C::scheduledLaborPercent, &C::actualLaborPercent, &C::variance, FigureFormat::percent};
    case FigureSelection::laborCost:
        return {&C::scheduledPay, &C::actualPay, &C::variancePay, FigureFormat::currency};
    case FigureSelection::hours:
        break;
    }
    return {&C::scheduledHours, &C::actualHours, &C::varianceHours, FigureFormat::hours};
}

} // namespace

// Takes the week's own salesDiff instead of calculating it, and leaves the title empty.
FigureRowTexts salesSummary(const older::MetricsParser &week, const FigureFormatter &formatter)
{
    return {{}, reportFigure(week.projectedSales, FigureFormat::currency, formatter),
        reportFigure(week.actualSales, FigureFormat::currency, formatter),
        reportFigure(week.salesDiff, FigureFormat::currency, formatter)};
}

// Unlike the other rows, this one shows zeros for missing figures, also for a null week. The
// scheduled column carries last year's sales. If one side is missing the variance reads zero too:
// sales of 500 without a last year show 500, 0 and 0.
FigureRowTexts actualAgainstLastYear(const older::MetricsParser *week, const FigureFormatter &formatter)
{
    const Decimal zero(0, 0);
    const std::optional<Decimal> actual = week ? week->actualSales : std::nullopt;
    const std::optional<Decimal> lastYear = week ? week->lastYearSales : std::nullopt;
    FigureRowTexts row;
    row.actual = {formatter.text(actual.value_or(zero), FigureFormat::currency), false};
    row.scheduled = {formatter.text(lastYear.value_or(zero), FigureFormat::currency), false};
    const std::optional<Decimal> variance = reportDifference(actual, lastYear);
    row.variance
        = {formatter.text(variance.value_or(zero), FigureFormat::currency), variance && variance->isNegative()};
    return row;
}

// The rows come in the order hours, pay, percent, with the currency code as the pay row's title.
// The variance is worked out here from the two figures, so it is empty when either is.
std::vector<FigureRowTexts> laborSummary(const older::MetricsParser &week, const FigureFormatter &formatter,
    const QString &hoursTitle, const QString &percentTitle)
{
    const auto row = [&](QString title, const std::optional<Decimal> &scheduled, const std::optional<Decimal> &actual,
                         FigureFormat format) {
        return FigureRowTexts{std::move(title), reportFigure(scheduled, format, formatter),
            reportFigure(actual, format, formatter),
            reportFigure(reportDifference(scheduled, actual), format, formatter)};
    };
    return {row(hoursTitle, week.scheduledHours, week.actualHours, FigureFormat::hours),
        row(formatter.currencyCode(), week.scheduledPay, week.actualPay, FigureFormat::currency),
        row(percentTitle, week.scheduledLaborPercent, week.actualLaborPercent, FigureFormat::percent)};
}

FigureRowTexts categoryRow(
    const older::LaborCategory &category, FigureSelection selection, const FigureFormatter &formatter)
{
    const ReportCategoryKeys keys = reportCategoryKeys(selection);
    return {category.name, reportFigure(category.*keys.scheduled, keys.format, formatter),
        reportFigure(category.*keys.actual, keys.format, formatter),
        reportFigure(category.*keys.variance, keys.format, formatter)};
}

// Stands in for the total row of a day that has no categories. Its variances take scheduled first
// and actual second, as laborSummary does.
older::LaborCategory dayTotalCategory(const older::ReportsChartData &day)
{
    older::LaborCategory total;
    total.name = localized("Total");
    total.scheduledHours = day.scheduledHours;
    total.actualHours = day.actualHours;
    total.scheduledPay = day.scheduledPay;
    total.actualPay = day.actualPay;
    total.scheduledLaborPercent = day.scheduledLaborPercent;
    total.actualLaborPercent = day.actualLaborPercent;
    total.variance = reportDifference(day.scheduledLaborPercent, day.actualLaborPercent);
    total.varianceHours = reportDifference(day.scheduledHours, day.actualHours);
    total.variancePay = reportDifference(day.scheduledPay, day.actualPay);
    return total;
}

// One row of the week's table: the week's figure, then one cell for each key in the order given.
// Categories are matched between week and day by position, not by name. An index past the week's
// categories gives an empty row.
DetailRowTexts detailRow(const older::MetricsParser &week, const std::map<QString, older::ReportsChartData> &days,
    const std::vector<QString> &keys, std::size_t index, DetailRowType type, FigureSelection selection,
    const FigureFormatter &formatter, const QString &suffix)
{
    DetailRowTexts row;
    if (index >= week.laborCats.size())
        return row;
    const ReportCategoryKeys categoryKeys = reportCategoryKeys(selection);
    const auto member = type == DetailRowType::scheduled ? categoryKeys.scheduled
        : type == DetailRowType::actual                  ? categoryKeys.actual
                                                         : categoryKeys.variance;
    // Only variance rows keep the negative flag; scheduled and actual figures drop it.
    const bool colours = type == DetailRowType::variance;
    const auto figure = [&](const std::optional<Decimal> &value) {
        FigureText text = reportFigure(value, categoryKeys.format, formatter);
        text.negative = colours && text.negative;
        return text;
    };
    const older::LaborCategory &category = week.laborCats[index];
    row.title = category.name + u' ' + suffix;
    row.total = figure(category.*member);
    const bool totalRow = index + 1 == week.laborCats.size();
    for (const QString &key : keys) {
        const auto day = days.find(key);
        if (day == days.end()) {
            // An empty cell rather than none, so that later days stay under their own columns.
            row.days.push_back({});
            continue;
        }
        // A day's list ends with its own total row: the week's total takes it, the categories those before.
        const std::vector<older::LaborCategory> &cats = day->second.laborCats;
        if (totalRow)
            row.days.push_back(figure((cats.empty() ? dayTotalCategory(day->second) : cats.back()).*member));
        else if (index + 1 < cats.size())
            row.days.push_back(figure(cats[index].*member));
        else
            row.days.push_back({});
    }
    return row;
}

// Keys that do not parse as dates go last, and the stable sort leaves them in the map's order.
std::vector<QString> orderedDayKeys(const std::map<QString, older::ReportsChartData> &days)
{
    std::vector<std::pair<QDate, QString>> dated;
    dated.reserve(days.size());
    for (const auto &[key, day] : days)
        dated.emplace_back(QDate::fromString(key, u"yyyy.MM.dd"_s), key);
    std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) {
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first < b.first;
    });
    std::vector<QString> keys;
    keys.reserve(dated.size());
    for (auto &entry : dated)
        keys.push_back(std::move(entry.second));
    return keys;
}

// The skeleton names just the fields wanted; their order and punctuation come from the locale.
QString reportDayText(QDate day, const QLocale &locale, const QString &skeleton)
{
    DateFormatter::Options options;
    options.locale = locale.name();
    return DateFormatter::withSkeleton(skeleton, options).string(day);
}

QString updatedDateText(Instant date, const QLocale &locale)
{
    DateFormatter::Options options;
    options.locale = locale.name();
    // In a skeleton, j asks for the hour in the locale's preferred cycle, 12 or 24 hours.
    return DateFormatter::withSkeleton(u"MMMdyyyyjjmm"_s, options).string(date);
}

// Anything that vanishes at seven decimals counts as no figure: 0.00000005 scales to 0.5 and
// truncates to 0.
bool chartFigurePresent(double value)
{
    return std::isfinite(value) && std::trunc(value * 10'000'000.0) != 0;
}

// The lower bound is the smallest positive figure, so zeros do not pull it down: 0, 120 and 300
// give 120 and 300. Without a usable figure both bounds are 0.
std::pair<double, double> chartBounds(const std::vector<double> &values)
{
    double min = std::numeric_limits<float>::max();
    // This is the smallest positive normal float, not the most negative one. If no value exceeds
    // it, chartFigurePresent rejects it below and the upper bound becomes 0.
    double max = std::numeric_limits<float>::min();
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        if (std::trunc(value * 10'000'000.0) >= 1)
            min = std::min(min, value);
        max = std::max(max, value);
    }
    const double upper = chartFigurePresent(max) ? max : 0;
    double lower = min > 0 && min < std::numeric_limits<float>::max() ? min : 0;
    lower = std::min(lower, upper);
    return {lower, upper};
}

// Scales the length around an unmoved middle: 100 to 200 with factor 1.2 starts at 90 and is 120
// long. Equal bounds give a length of 0.
PlotRange widenedRange(double min, double max, double factor)
{
    const double length = (max - min) * factor;
    const double middle = (min + max) / 2;
    return {middle - length / 2, length};
}

PlotRange percentRange(const std::vector<double> &fractions)
{
    constexpr double defaultLength = 0.5;
    double largest = 0;
    for (const double value : fractions)
        if (std::isfinite(value))
            largest = std::max(largest, value);
    if (largest <= defaultLength)
        return {0, defaultLength};
    // Adds a fifth of headroom and rounds up to the next tenth: 0.62 gives 0.744 and so 0.8. The
    // small subtraction keeps floating-point noise just above a whole tenth from adding another
    // step.
    return {0, std::ceil(largest * 1.2 * 10 - 1e-9) / 10};
}

// NaN gives an empty text. Values under 1000, negative ones included, are rounded to whole
// numbers; 1500 reads 1.5k, 2000 reads 2k and 1000000 reads 1M.
QString axisValueText(double value)
{
    if (std::isnan(value))
        return {};
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto shortest = [&plain](double number) {
        // At most one fraction digit, without a trailing zero.
        QString text = plain.toString(number, 'f', 1);
        if (text.endsWith(u".0"_s))
            text.chop(2);
        return text;
    };
    if (value < 1000)
        return plain.toString(std::nearbyint(value), 'f', 0);
    const auto thousands = double(float(value / 1000));
    if (thousands < 1000)
        return shortest(thousands) + u"k"_s;
    return shortest(double(float(value / 1'000'000))) + u"M"_s;
}

// Halves the count and doubles the step until the ticks fit: 31 days with at most 7 go 31, 15, 7,
// with a step of 4. A negative day count gives no ticks; most must not be negative, or the loop
// would not end.
DayTicks dayTicks(int days, int most)
{
    DayTicks ticks{1, std::max(days, 0)};
    while (ticks.count > most) {
        ticks.count /= 2;
        ticks.step *= 2;
    }
    return ticks;
}

// Labels the four inner lines that cut the range into fifths, leaving both ends bare. A range from
// 0 to 0.5 with scale 100 gives 10, 20, 30 and 40.
QStringList valueAxisLabels(const PlotRange &range, double scale)
{
    QStringList labels;
    for (int j = 1; j <= 4; ++j)
        labels.append(axisValueText(scale * (range.location + j * range.length / 5)));
    return labels;
}

BoxDisplacement annotationDisplacement(
    double ax, double ay, double w, double h, double mx, double my, double ox, double oy)
{
    const double left = std::ceil(ax - w / 2);
    const double right = std::ceil(ax + w / 2);
    const double half = oy + h / 2;
    const double top = std::ceil(half + h / 2 + ay);
    BoxDisplacement out;
    // The left edge is checked first. With ax 10 and w 40 the box would begin at -10, so it shifts
    // by 10; past mx it shifts back by the excess, and otherwise ox applies.
    out.dx = left < 0 ? -left : right > mx ? mx - right : ox;
    // The offset is the gap oy plus half the height; when the box would pass my, the same distance
    // is used on the other side.
    out.dy = top > my ? -half : half;
    return out;
}

} // namespace kv::reports
