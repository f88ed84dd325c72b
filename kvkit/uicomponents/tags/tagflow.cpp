#include "uicomponents/tags/tagflow.h"

#include <algorithm>

namespace kv {

TagFlow tagFlow(const QList<QSizeF> &childSizes, std::optional<double> availableWidth, double horizontalSpacing,
    double verticalSpacing)
{
    TagFlow flow;
    const double width = availableWidth.value_or(0);
    double lineHeight = 0;
    for (const QSizeF &size : childSizes)
        lineHeight = std::max(lineHeight, size.height());

    double x = 0;
    double y = 0;
    bool lineEmpty = true;
    for (const QSizeF &size : childSizes) {
        if (!lineEmpty && x + size.width() > width) {
            x = 0;
            y += lineHeight + verticalSpacing;
            lineEmpty = true;
        }
        flow.origins.append(QPointF(x, y));
        x += size.width() + horizontalSpacing;
        lineEmpty = false;
    }
    flow.size = QSizeF(width, childSizes.isEmpty() ? 0 : y + lineHeight);
    return flow;
}

QList<int> tagCountsByRow(const QList<double> &textWidths, double padding, double spacing, double parentWidth)
{
    QList<int> counts;
    double lineWidth = 0;
    for (const double textWidth : textWidths) {
        const double extent = textWidth + 2 * padding + spacing;
        lineWidth += extent;
        if (!counts.isEmpty() && lineWidth <= parentWidth) {
            ++counts.last();
        } else {
            counts.append(1);
            lineWidth = extent;
        }
    }
    return counts;
}

} // namespace kv
