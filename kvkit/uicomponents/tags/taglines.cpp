#include "uicomponents/tags/taglines.h"

#include "uicomponents/tags/tagflow.h"

#include <QFontMetricsF>

namespace kv {

double widthOfString(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

TagLines::TagLines(QObject *parent) : QObject(parent)
{
}

TagLines::~TagLines() = default;

int TagLines::indexAt(int line, int position) const
{
    int index = 0;
    for (int i = 0; i < line && i < m_counts.size(); ++i)
        index += m_counts.at(i);
    return index + position;
}

void TagLines::componentComplete()
{
    QList<double> widths;
    widths.reserve(m_names.size());
    for (const QString &name : std::as_const(m_names))
        widths.append(widthOfString(name, m_font));
    m_counts = tagCountsByRow(widths, m_padding, m_spacing, m_parentWidth);
    Q_EMIT elementsCountByRowChanged();
}

} // namespace kv
