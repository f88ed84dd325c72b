/*
 * Stores a segment's identity, title and badge count, and separately a badge value with its
 * localised text; setters stay silent when the value is unchanged.
 */
#include "uicomponents/segmented/segmentedcontrolitem.h"

#include <QLocale>

namespace kv {

SegmentedControlItem::SegmentedControlItem(QObject *parent) : QObject(parent)
{
}

SegmentedControlItem::~SegmentedControlItem() = default;

void SegmentedControlItem::setAsociatedId(int id)
{
    if (m_asociatedId == id)
        return;
    m_asociatedId = id;
    Q_EMIT changed();
}

void SegmentedControlItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void SegmentedControlItem::setBadge(int badge)
{
    if (m_badge == badge)
        return;
    m_badge = badge;
    Q_EMIT changed();
}

BadgeStyle::BadgeStyle(QObject *parent) : QObject(parent)
{
}

BadgeStyle::~BadgeStyle() = default;

QString BadgeStyle::text(int value)
{
    // Values below 1 are formatted too; hiding them is left to shown().
    return QLocale::system().toString(value);
}

void BadgeStyle::setValue(int value)
{
    if (m_value == value)
        return;
    m_value = value;
    // Everything derived from the value is read again: going from 9 to 10 changes the padding from
    // 6 to 2 while isCircle stays true.
    Q_EMIT changed();
}

} // namespace kv
