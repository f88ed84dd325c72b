#pragma once

#include "dto/account/decimal.h"
#include "models/envelope.h"

#include <optional>
#include <vector>

namespace kv::older {

/**
 * One labour category of the report (or the closing "Total" row). Percentages are fractions once the
 * variances are derived (0.25 for 25 per cent). A figure the answer lacks or writes as no number is
 * none, and so is every figure derived from it.
 */
struct LaborCategory {
    QString name;
    std::optional<Decimal> scheduledHours;
    std::optional<Decimal> actualHours;
    std::optional<Decimal> scheduledPay;
    std::optional<Decimal> actualPay;
    std::optional<Decimal> scheduledLaborPercent;
    std::optional<Decimal> actualLaborPercent;
    std::optional<Decimal> variance;
    std::optional<Decimal> varianceHours;
    std::optional<Decimal> variancePay;
};

/**
 * The manager's labour report of a date range: the range's figures from the "laborReportBean" element
 * and one row per "laborCatData" element, then the variances and a closing "Total" row whose
 * percentages are the range's pay over its sales. Exact decimals throughout.
 */
class MetricsParser : public Envelope {
public:
    MetricsParser();

    /** Reads the answer and derives the variances; check readError() for an unreadable answer. */
    [[nodiscard]] static MetricsParser initWithData(QByteArrayView data);

    /** Derives the variances and appends the Total row; does nothing after a failed read or a second time. */
    void computeVariances();

    std::optional<Decimal> actualSales;
    std::optional<Decimal> projectedSales;
    std::optional<Decimal> lastYearSales;
    std::optional<Decimal> salesDiff;
    std::optional<Decimal> actualHours;
    std::optional<Decimal> scheduledHours;
    std::optional<Decimal> actualPay;
    std::optional<Decimal> scheduledPay;
    std::optional<Decimal> payVariance;
    std::optional<Decimal> hoursVariance;
    std::optional<Decimal> actualLaborPercent;
    std::optional<Decimal> scheduledLaborPercent;
    std::vector<LaborCategory> laborCats;
    /** The category being read; none outside a category element. */
    std::optional<LaborCategory> currCat;
    bool isCat = false;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    void discardParsedContent() override;
    [[nodiscard]] QStringList acceptedRootElements() const override;

private:
    bool m_derived = false;
};

/**
 * One day of the daily labour chart: the same figures as the report, for that day, and its labour
 * categories ended by the day's own "Total" row.
 */
struct ReportsChartData {
    std::optional<Decimal> actualSales;
    std::optional<Decimal> lastYearSales;
    std::optional<Decimal> projectedSales;
    std::optional<Decimal> salesDiff;
    std::optional<Decimal> scheduledLaborPercent;
    std::optional<Decimal> actualLaborPercent;
    std::optional<Decimal> actualHours;
    std::optional<Decimal> scheduledHours;
    std::optional<Decimal> actualPay;
    std::optional<Decimal> scheduledPay;
    std::optional<Decimal> payVariance;
    std::optional<Decimal> hoursVariance;
    std::optional<LaborCategory> currCat;
    std::vector<LaborCategory> laborCats;
};

/** Reads one child element of a "laborCatData" into the category; elements it does not know change nothing. */
void readLaborCategoryElement(LaborCategory &category, const QString &name, const std::optional<QString> &text);
/** The category's server percentages as fractions, and its three variances (scheduled minus actual). */
void deriveLaborCategory(LaborCategory &category);

/** A report figure: a plain decimal text with "." as separator; none for anything else. */
[[nodiscard]] std::optional<Decimal> reportDecimal(const std::optional<QString> &text);
/** Minutes as hours (÷ 60), exactly where the division ends, else to 18 significant digits. */
[[nodiscard]] std::optional<Decimal> hoursFromMinutes(const std::optional<Decimal> &minutes);

} // namespace kv::older
