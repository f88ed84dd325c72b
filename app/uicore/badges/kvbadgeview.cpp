/*
 * Paints a count badge and keeps its size and position in step with its host item. Setters store a
 * value, recompute the geometry it affects and ask for a redraw; the static helpers do the
 * arithmetic without touching the item. Size has to be settled before placement, because the item
 * is positioned by its centre and the automatic placement reads its width and height. A badge that
 * is not drawn is collapsed to zero size when its count or zero setting changes.
 */
#include "uicore/badges/kvbadgeview.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

KVBadgeView::KVBadgeView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    m_font = QFont(u"Open Sans"_s);
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Medium);
    // The corners outside the ellipse are not painted, so the item has to stay transparent there.
    setOpaquePainting(false);
    // The initial count of 0 is not displayed, so the badge starts without any extent.
    setWidth(0);
    setHeight(0);
}

QString KVBadgeView::badgeText(qint64 value, qint64 maxAllowed)
{
    // The maximum itself is still written out: with 10000, a count of 10000 reads "10000" and
    // 10001 reads "10000+".
    if (value > maxAllowed)
        return QString::number(maxAllowed) + u'+';
    return QString::number(value);
}

QSizeF KVBadgeView::badgeSize(const QString &text, const QFont &font, double outlineWidth, double minDiameter)
{
    const QFontMetricsF metrics(font);
    // An outline of 1 gives a padding of 9. A text 7 wide and 14 high then yields 23 by 23, a
    // circle, while one 30 wide yields 39 by 23, an ellipse.
    const double padding = 2 * outlineWidth + 7;
    const double height = std::max(metrics.height() + padding, minDiameter);
    const double width = std::max(metrics.horizontalAdvance(text) + padding, height);
    return {width, height};
}

std::optional<QPointF> KVBadgeView::placementCentre(
    int position, QSizeF host, double minDiameter, double horizontalOffset, double verticalOffset)
{
    const double w = host.width();
    const double h = host.height();
    // 0 and 1 are the middle of the left and right sides, 2 and 3 the top corners, 4 and 5 the
    // bottom corners. Placement 1 ignores the horizontal offset and moves out by the minimum
    // diameter instead: a host of 40 by 20 with diameter 15 and no vertical offset gives (55, 10).
    switch (position) {
    case 0:
        return QPointF(horizontalOffset, h / 2 + verticalOffset);
    case 1:
        return QPointF(w + minDiameter, h / 2 + verticalOffset);
    case 2:
        return QPointF(horizontalOffset, verticalOffset);
    case 3:
        return QPointF(w + horizontalOffset, verticalOffset);
    case 4:
        return QPointF(horizontalOffset, h + verticalOffset);
    case 5:
        return QPointF(w + horizontalOffset, h + verticalOffset);
    default:
        return std::nullopt;
    }
}

int KVBadgeView::automaticPlacement(QRectF hostFrame, QPointF hostOriginInWindow, QSizeF badge, QSizeF screen)
{
    // For a host 60 wide at (300, 20), in a parent at the window's origin, and a badge of 23 by
    // 23, the point is (371.5, -11.5), or (71.5, -31.5) seen from the host. On a screen of 360 by
    // 640 neither limit is passed, so the answer is 5.
    const QPointF inWindow(hostFrame.x() + hostFrame.width() + badge.width() / 2, -badge.height() / 2);
    const QPointF inHost = inWindow - hostOriginInWindow;
    if (inHost.x() > screen.width())
        return inHost.y() < screen.height() ? 4 : 2;
    return inHost.y() < screen.height() ? 5 : 3;
}

void KVBadgeView::recomputeSize()
{
    const QSizeF size = badgeSize(text(), m_font, m_outlineWidth, m_minDiameter);
    setSize(size);
}

void KVBadgeView::recomputePlacement()
{
    QQuickItem *host = parentItem();
    if (!host)
        return;
    const QSizeF hostSize(host->width(), host->height());
    int position = m_position;
    // The automatic value has to be resolved to a fixed placement first, since placementCentre
    // gives no centre for it.
    if (position == automaticPosition) {
        const QPointF origin = host->mapToScene(QPointF(0, 0));
        // The window's size stands for the screen; the primary screen is used only when there is
        // no window or its size is empty.
        QSizeF screen = window() ? QSizeF(window()->size()) : QSizeF();
        if (screen.isEmpty() && QGuiApplication::primaryScreen())
            screen = QGuiApplication::primaryScreen()->size();
        position = automaticPlacement(QRectF(host->position(), hostSize), origin, QSizeF(width(), height()), screen);
    }
    const std::optional<QPointF> centre
        = placementCentre(position, hostSize, m_minDiameter, m_horizontalOffset, m_verticalOffset);
    // An unknown placement leaves the badge where it is.
    if (!centre)
        return;
    // The centre becomes a top-left corner using the current size, so a stale size would shift the
    // badge.
    setX(centre->x() - width() / 2);
    setY(centre->y() - height() / 2);
}

void KVBadgeView::redraw()
{
    // Counts requests, not paints: update() only schedules one, and Qt may merge several into a
    // single paint.
    ++m_redraws;
    update();
    Q_EMIT badgeChanged();
}

void KVBadgeView::setBadgeValue(qint64 value)
{
    if (m_value == value)
        return;
    m_value = value;
    // Tested after the new count is stored, so a change from 5 to 0 collapses the badge and one
    // from 0 to 5 measures and places it.
    if (isDrawn()) {
        recomputeSize();
        recomputePlacement();
    } else {
        setSize(QSizeF(0, 0));
    }
    redraw();
}

void KVBadgeView::setMaxAllowedBadgeValue(qint64 value)
{
    m_max = value;
    Q_EMIT badgeChanged();
}

void KVBadgeView::setDisplayIfZero(bool value)
{
    if (m_displayIfZero == value)
        return;
    m_displayIfZero = value;
    // Only a count of 0 depends on this flag; any other count is drawn either way and keeps its
    // geometry.
    if (m_value == 0) {
        if (!value) {
            setSize(QSizeF(0, 0));
        } else {
            recomputeSize();
            if (m_position == automaticPosition)
                recomputePlacement();
        }
    }
    redraw();
}

void KVBadgeView::setBadgePosition(int value)
{
    if (m_position == value)
        return;
    m_position = value;
    recomputePlacement();
    redraw();
}

void KVBadgeView::setFont(const QFont &value)
{
    if (m_font == value)
        return;
    m_font = value;
    // A hidden badge must keep its zero size; it is measured with the new font once a count makes
    // it visible.
    if (isDrawn())
        recomputeSize();
    if (m_position == automaticPosition)
        recomputePlacement();
    redraw();
}

void KVBadgeView::setBadgeColor(const QColor &value)
{
    if (m_badgeColor == value)
        return;
    m_badgeColor = value;
    redraw();
}

void KVBadgeView::setTextColor(const QColor &value)
{
    if (m_textColor == value)
        return;
    m_textColor = value;
    redraw();
}

void KVBadgeView::setOutlineColor(const QColor &value)
{
    if (m_outlineColor == value)
        return;
    m_outlineColor = value;
    redraw();
}

void KVBadgeView::setOutlineWidth(double value)
{
    if (m_outlineWidth == value)
        return;
    m_outlineWidth = value;
    if (m_position == automaticPosition)
        recomputePlacement();
    redraw();
}

void KVBadgeView::setMinDiameter(double value)
{
    if (m_minDiameter == value)
        return;
    m_minDiameter = value;
    if (m_position == automaticPosition)
        recomputePlacement();
    redraw();
}

void KVBadgeView::setHorizontalOffset(double value)
{
    m_horizontalOffset = value;
    Q_EMIT badgeChanged();
}

void KVBadgeView::setVerticalOffset(double value)
{
    m_verticalOffset = value;
    Q_EMIT badgeChanged();
}

void KVBadgeView::hostResized()
{
    if (isDrawn())
        recomputePlacement();
}

void KVBadgeView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        // The old host is let go first, otherwise its resizes would keep moving a badge that now
        // belongs to another item.
        disconnect(m_hostWidth);
        disconnect(m_hostHeight);
        // The item is null when the badge is taken out of its parent; recomputePlacement then
        // finds no host and stops.
        if (value.item) {
            m_hostWidth = connect(value.item, &QQuickItem::widthChanged, this, &KVBadgeView::hostResized);
            m_hostHeight = connect(value.item, &QQuickItem::heightChanged, this, &KVBadgeView::hostResized);
        }
        hostResized();
    }
}

void KVBadgeView::paint(QPainter *painter)
{
    if (!isDrawn())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF rect(0, 0, width(), height());
    painter->setBrush(m_outlineColor);
    painter->drawEllipse(rect.adjusted(1, 1, -1, -1));
    // The fill lies inside the outline ellipse by the outline width, leaving a ring that wide. At
    // 23 by 23 and width 1, the ellipses measure 21 and 19 across.
    const double inset = m_outlineWidth + 1;
    painter->setBrush(m_badgeColor);
    painter->drawEllipse(rect.adjusted(inset, inset, -inset, -inset));
    painter->setFont(m_font);
    // Text is drawn with the pen, which was switched off for the ellipses.
    painter->setPen(m_textColor);
    const double textHeight = QFontMetricsF(m_font).height();
    const QRectF band(0, (rect.height() - textHeight) / 2, rect.width(), textHeight);
    painter->drawText(band, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace kv
