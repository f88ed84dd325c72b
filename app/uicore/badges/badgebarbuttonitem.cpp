/*
 * Holds the state of a text badge and tells the view when to redraw or animate. A new value is
 * shortened, then either removes the label or creates and updates it, and each label update
 * measures the frame again. The optional label is the single sign that a badge exists: without it,
 * updates and frame changes do nothing.
 */
#include "uicore/badges/badgebarbuttonitem.h"

#include <QFontMetricsF>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

BadgeBarButtonItem::BadgeBarButtonItem(QObject *parent) : QObject(parent)
{
    m_font.setPixelSize(12);
}

QRectF BadgeBarButtonItem::badgeFrame(
    const QString &text, const QFont &font, double originX, double originY, double padding, double minSize)
{
    // The text height, or the minimum if larger, is also the least width, so short texts get a
    // square. With padding 6, a text 9 wide and 14 high gives 20 by 20; one 22 wide gives 28 by
    // 20.
    const QFontMetricsF metrics(font);
    const double height = std::max(metrics.height(), minSize);
    const double width = std::max(metrics.horizontalAdvance(text), height);
    return {originX, originY, width + padding, height + padding};
}

void BadgeBarButtonItem::setBadgeValue(const QString &value)
{
    // Length decides here, not the number: "99" stays, while "100" or any other text of three or
    // more characters becomes "99+".
    m_value = value.size() < 3 ? value : u"99+"_s;
    if (value.isEmpty() || (value == u"0"_s && m_hideAtZero)) {
        removeBadge();
        Q_EMIT badgeChanged();
        return;
    }
    if (!m_label) {
        // A new label starts empty and is filled without animation, so a first appearance does not
        // bounce.
        m_label = QString();
        updateBadgeValueAnimated(false);
    } else {
        updateBadgeValueAnimated(true);
    }
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::updateBadgeValueAnimated(bool animated)
{
    if (!m_label)
        return;
    // Compared before the label is overwritten; afterwards the two texts would always match and
    // nothing would bounce.
    if (animated && m_animate && *m_label != m_value)
        Q_EMIT bounced();
    m_label = m_value;
    updateBadgeFrame();
}

void BadgeBarButtonItem::updateBadgeFrame()
{
    if (!m_label)
        return;
    m_frame = badgeFrame(*m_label, m_font, m_originX, m_originY, m_padding, m_minSize);
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::removeBadge()
{
    if (!m_label)
        return;
    // Cleared before the signal, so handlers already see no badge; the frame keeps its last value.
    m_label.reset();
    Q_EMIT removed();
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeBGColor(const QColor &value)
{
    m_bg = value;
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeTextColor(const QColor &value)
{
    m_fg = value;
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeFont(const QFont &value)
{
    m_font = value;
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgePadding(double value)
{
    m_padding = value;
    updateBadgeFrame();
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeMinSize(double value)
{
    m_minSize = value;
    updateBadgeFrame();
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeOriginX(double value)
{
    m_originX = value;
    updateBadgeFrame();
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setBadgeOriginY(double value)
{
    m_originY = value;
    updateBadgeFrame();
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setShouldHideBadgeAtZero(bool value)
{
    m_hideAtZero = value;
    Q_EMIT badgeChanged();
}

void BadgeBarButtonItem::setShouldAnimateBadge(bool value)
{
    m_animate = value;
    Q_EMIT badgeChanged();
}

} // namespace kv
