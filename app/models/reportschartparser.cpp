/*
 * Builds the chart's days from XML element events. A "rawAggDataBean" start opens the day and
 * fills its figures from attributes, nested "laborCatData" elements add category rows, and the
 * day's end element adds the total and files the day under its date text. What is open at the
 * time, a category, only a day or nothing, decides where an element's text goes.
 */
#include "models/reportschartparser.h"

#include "foundation/localized.h"
#include "models/decimalmath.h"

namespace kv::older {

namespace {

std::optional<Decimal> chartDifference(const std::optional<Decimal> &a, const std::optional<Decimal> &b)
{
    // One missing side gives none, so a gap is not mistaken for a difference of 0.
    return a && b ? decimalDifference(*a, *b) : std::nullopt;
}

// The day's percentage as a fraction; a day without the sales it is a share of gives 0.
std::optional<Decimal> chartShare(const std::optional<Decimal> &percent, const std::optional<Decimal> &sales)
{
    // Sales of zero are tested first and give 0 even when the percentage is missing. Sales that
    // are missing do not count as zero: the percentage is still scaled, so 25 becomes 0.25.
    if (sales && sales->isZero())
        return Decimal(0, 0);
    return percent ? decimalScaled(*percent, -2) : std::nullopt;
}

} // namespace

ReportsChartParser ReportsChartParser::initWithData(QByteArrayView data)
{
    ReportsChartParser parser;
    parser.parse(data);
    return parser;
}

void ReportsChartParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"laborCatData") {
        // A category outside a day has nowhere to go and is left out.
        if (m_point)
            m_point->currCat.emplace();
        return;
    }
    if (name != u"rawAggDataBean")
        return;
    const auto figure = [&](const char16_t *attribute) {
        return reportDecimal(attributeValue(attributes, QString::fromUtf16(attribute)));
    };
    ReportsChartData &point = m_point.emplace();
    point.actualHours = hoursFromMinutes(figure(u"actualMinutes"));
    point.scheduledHours = hoursFromMinutes(figure(u"scheduledMinutes"));
    point.actualPay = figure(u"actualPay");
    point.scheduledPay = figure(u"scheduledPay");
    point.actualSales = figure(u"sales");
    point.projectedSales = figure(u"projectedSales");
    // The directions differ: sales are actual minus projected, while pay and hours are scheduled
    // minus actual. A positive figure therefore means more sales than projected, but less pay or
    // fewer hours than scheduled.
    point.salesDiff = chartDifference(point.actualSales, point.projectedSales);
    point.payVariance = chartDifference(point.scheduledPay, point.actualPay);
    point.hoursVariance = chartDifference(point.scheduledHours, point.actualHours);
    // The scheduled percentage is a share of projected sales and the actual one of actual sales,
    // so both sales figures must be set before these two lines.
    point.scheduledLaborPercent = chartShare(figure(u"scheduledLaborPercent"), point.projectedSales);
    point.actualLaborPercent = chartShare(figure(u"actualLaborPercent"), point.actualSales);
    m_day = attributeValue(attributes, QStringLiteral("date")).value_or(QString()).trimmed();
}

void ReportsChartParser::didEndElement(const QString &name)
{
    if (!m_point)
        return;
    // While a category is open, each end element belongs to it. The return below keeps a child
    // named "date" from changing the day.
    if (m_point->currCat) {
        if (name == u"laborCatData") {
            deriveLaborCategory(*m_point->currCat);
            m_point->laborCats.push_back(std::move(*m_point->currCat));
            m_point->currCat.reset();
        } else {
            readLaborCategoryElement(*m_point->currCat, name, currentStringValue);
        }
        return;
    }
    if (name == u"date") {
        // The element's text replaces the day taken from the attribute.
        m_day = currentStringValue.value_or(QString()).trimmed();
    } else if (name == u"rawAggDataBean") {
        // The day's own total closes its categories.
        LaborCategory total;
        total.name = localized("Total");
        total.scheduledHours = m_point->scheduledHours;
        total.actualHours = m_point->actualHours;
        total.scheduledPay = m_point->scheduledPay;
        total.actualPay = m_point->actualPay;
        total.scheduledLaborPercent = m_point->scheduledLaborPercent;
        total.actualLaborPercent = m_point->actualLaborPercent;
        // Both sides are already fractions: 0.25 scheduled and 0.30 actual give -0.05.
        total.variance = chartDifference(total.scheduledLaborPercent, total.actualLaborPercent);
        total.varianceHours = m_point->hoursVariance;
        total.variancePay = m_point->payVariance;
        // The total must be added before the day is moved into the map. A later day with the same
        // text replaces the earlier one.
        m_point->laborCats.push_back(std::move(total));
        // A point without its day cannot be placed on the chart.
        if (!m_day.isEmpty())
            dataPoints.insert_or_assign(m_day, std::move(*m_point));
        m_point.reset();
        m_day.clear();
    }
}

void ReportsChartParser::discardParsedContent()
{
    dataPoints.clear();
    m_point.reset();
    m_day.clear();
}

} // namespace kv::older
