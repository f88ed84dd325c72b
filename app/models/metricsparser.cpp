/*
 * Reads a labor report from XML and derives its variances and labor percents. The report's own
 * figures come from the attributes of one element, while each category row is filled from its
 * child elements and moved to the list when it closes. Once parsing is done, computeVariances
 * converts the rows' percents to fractions, adds up their pay and appends a total row. The percent
 * fields therefore hold the figures as read before that step and fractions after it.
 */
#include "models/metricsparser.h"

#include "foundation/localized.h"
#include "models/decimalmath.h"

namespace kv::older {

namespace {

std::optional<Decimal> metricsPercentAsFraction(const std::optional<Decimal> &percent)
{
    // Moves the decimal point two places, so 25 becomes 0.25 without passing through a double.
    return percent ? decimalScaled(*percent, -2) : std::nullopt;
}

// Pay over sales in double precision, kept to the six decimals of its printed form; zero sales give 0.
std::optional<Decimal> metricsPayShare(double pay, const std::optional<Decimal> &sales)
{
    // Missing sales are treated like zero sales, and both are caught before the division.
    if (!sales || sales->isZero())
        return Decimal::fromString(u"0.0");
    return decimalFromFixedDouble(pay / decimalToDouble(*sales));
}

} // namespace

std::optional<Decimal> reportDecimal(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Blanks around the figure are trimmed before parsing; a text that is no decimal gives none,
    // like an absent one.
    return Decimal::fromString(text->trimmed());
}

std::optional<Decimal> hoursFromMinutes(const std::optional<Decimal> &minutes)
{
    // 90 minutes become 1.5 hours; absent minutes stay absent instead of becoming 0.
    return minutes ? decimalQuotient(*minutes, Decimal(60, 0)) : std::nullopt;
}

MetricsParser::MetricsParser() = default;

MetricsParser MetricsParser::initWithData(QByteArrayView data)
{
    MetricsParser parser;
    parser.parse(data);
    // Has to follow parse, since it works on the finished rows and does nothing after a read
    // error.
    parser.computeVariances();
    return parser;
}

void MetricsParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"laborReportBean") {
        const auto figure = [&](const char16_t *attribute) {
            return reportDecimal(attributeValue(attributes, QString::fromUtf16(attribute)));
        };
        actualHours = hoursFromMinutes(figure(u"actualMinutes"));
        actualPay = figure(u"actualPay");
        scheduledHours = hoursFromMinutes(figure(u"scheduledMinutes"));
        scheduledPay = figure(u"scheduledPay");
        // Pay and hours put the scheduled figure first, but the sales difference below puts the
        // actual one first.
        payVariance = decimalDifference(scheduledPay, actualPay);
        hoursVariance = decimalDifference(scheduledHours, actualHours);
        actualSales = figure(u"sales");
        projectedSales = figure(u"projectedSales");
        salesDiff = decimalDifference(actualSales, projectedSales);
        // Both percents are provisional: after a successful read, computeVariances replaces them
        // with shares worked out from the rows' pay.
        actualLaborPercent = figure(u"actualLaborPercent");
        scheduledLaborPercent = figure(u"scheduledLaborPercent");
        lastYearSales = figure(u"lastYearSales");
    } else if (name == u"laborCatData") {
        isCat = true;
        currCat.emplace();
    }
}

void MetricsParser::didEndElement(const QString &name)
{
    if (name == u"laborCatData") {
        if (currCat)
            laborCats.push_back(std::move(*currCat));
        currCat.reset();
        isCat = false;
        return;
    }
    // Elements outside a category row are ignored, so a same-named element elsewhere cannot change
    // a row.
    if (!isCat || !currCat)
        return;
    readLaborCategoryElement(*currCat, name, currentStringValue);
}

void readLaborCategoryElement(LaborCategory &category, const QString &name, const std::optional<QString> &text)
{
    // Parsed before the name is known; the category name uses the untouched text instead. An
    // unknown element changes nothing.
    const std::optional<Decimal> value = reportDecimal(text);
    if (name == u"laborCategoryName")
        category.name = text.value_or(QString());
    else if (name == u"scheduledMinutes")
        category.scheduledHours = hoursFromMinutes(value);
    else if (name == u"actualMinutes")
        category.actualHours = hoursFromMinutes(value);
    else if (name == u"scheduledPay")
        category.scheduledPay = value;
    else if (name == u"actualPay")
        category.actualPay = value;
    else if (name == u"scheduledLaborPercent")
        category.scheduledLaborPercent = value;
    else if (name == u"actualLaborPercent")
        category.actualLaborPercent = value;
}

void deriveLaborCategory(LaborCategory &category)
{
    // Must run only once for a category, because the fraction replaces the percent in the same
    // field: a second run would turn 0.25 into 0.0025. The variance is taken after both
    // conversions and so is a fraction too.
    category.scheduledLaborPercent = metricsPercentAsFraction(category.scheduledLaborPercent);
    category.actualLaborPercent = metricsPercentAsFraction(category.actualLaborPercent);
    category.variance = decimalDifference(category.scheduledLaborPercent, category.actualLaborPercent);
    category.varianceHours = decimalDifference(category.scheduledHours, category.actualHours);
    category.variancePay = decimalDifference(category.scheduledPay, category.actualPay);
}

QStringList MetricsParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void MetricsParser::discardParsedContent()
{
    actualSales.reset();
    projectedSales.reset();
    lastYearSales.reset();
    salesDiff.reset();
    actualHours.reset();
    scheduledHours.reset();
    actualPay.reset();
    scheduledPay.reset();
    payVariance.reset();
    hoursVariance.reset();
    actualLaborPercent.reset();
    scheduledLaborPercent.reset();
    laborCats.clear();
    currCat.reset();
    isCat = false;
}

void MetricsParser::computeVariances()
{
    // Keeps a second call from scaling the percents again and appending another total. After a
    // read error no total row is added.
    if (m_derived || readError())
        return;
    m_derived = true;
    double scheduledPayTotal = 0;
    double actualPayTotal = 0;
    for (LaborCategory &row : laborCats) {
        deriveLaborCategory(row);
        // The totals are running sums in double precision; a row without a pay adds nothing.
        if (row.scheduledPay)
            scheduledPayTotal += decimalToDouble(*row.scheduledPay);
        if (row.actualPay)
            actualPayTotal += decimalToDouble(*row.actualPay);
    }

    LaborCategory total;
    total.name = localized("Total");
    // Scheduled pay is set against projected sales and actual pay against actual sales. Rows with
    // scheduled pay of 100 and 150 and projected sales of 1000 give 0.25.
    scheduledLaborPercent = metricsPayShare(scheduledPayTotal, projectedSales);
    actualLaborPercent = metricsPayShare(actualPayTotal, actualSales);
    total.scheduledLaborPercent = scheduledLaborPercent;
    total.actualLaborPercent = actualLaborPercent;
    total.variance = decimalDifference(scheduledLaborPercent, actualLaborPercent);
    // Hours and pay of the total are the report's own figures, not sums of the rows; only the
    // percents rest on the row sums.
    total.scheduledHours = scheduledHours;
    total.actualHours = actualHours;
    total.scheduledPay = scheduledPay;
    total.actualPay = actualPay;
    total.varianceHours = decimalDifference(scheduledHours, actualHours);
    total.variancePay = decimalDifference(scheduledPay, actualPay);
    // Appended after the loop, so the total is neither scaled nor counted in the sums, and it is
    // the last row.
    laborCats.push_back(std::move(total));
}

} // namespace kv::older
