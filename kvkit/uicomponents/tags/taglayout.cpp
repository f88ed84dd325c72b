#include "uicomponents/tags/taglayout.h"

#include "uicomponents/tags/tagflow.h"

namespace kv {

TagLayout::TagLayout(QQuickItem *parent) : QQuickItem(parent)
{
}

TagLayout::~TagLayout() = default;

void TagLayout::setHorizaontalSpacing(double spacing)
{
    if (m_horizontalSpacing == spacing)
        return;
    m_horizontalSpacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void TagLayout::setVerticalSpacing(double spacing)
{
    if (m_verticalSpacing == spacing)
        return;
    m_verticalSpacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void TagLayout::watchChild(QQuickItem *child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void TagLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        watchChild(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void TagLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void TagLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void TagLayout::updatePolish()
{
    QList<QQuickItem *> shown;
    QList<QSizeF> sizes;
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children) {
        // A Repeater that makes the tags sits among them but is no tag.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        shown.append(child);
        sizes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));
    }
    const TagFlow flow = tagFlow(sizes, width(), m_horizontalSpacing, m_verticalSpacing);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        shown.at(i)->setPosition(flow.origins.at(i));
        shown.at(i)->setSize(sizes.at(i));
    }
    setImplicitHeight(flow.size.height());
}

} // namespace kv
