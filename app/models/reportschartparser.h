#pragma once

#include "models/metricsparser.h"

#include <QString>

#include <map>

namespace kv::older {

/**
 * The daily labour chart of a date range: one point per "rawAggDataBean" element, with the report's
 * figures read from its attributes (minutes as hours), keyed by the day's text (its "date" element, or
 * its "date" attribute). The day's labour percentages are fractions, 0 on a day without the sales they
 * are shares of.
 */
class ReportsChartParser : public Envelope {
public:
    [[nodiscard]] static ReportsChartParser initWithData(QByteArrayView data);

    std::map<QString, ReportsChartData> dataPoints;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    void discardParsedContent() override;

private:
    std::optional<ReportsChartData> m_point;
    QString m_day;
};

} // namespace kv::older
