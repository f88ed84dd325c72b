/*
 * Draws a ring chart as a painted Qt Quick item. The setters store a new value and go on to
 * changed(), which emits chartChanged and, for a value that shows, marks a drawing pass as due and
 * asks for a repaint. paint() takes a new snapshot from drawing() only when a pass is due, and
 * otherwise strokes the last one again. The animation alters no value: its ticks only repaint, and
 * paint() cuts the arcs at its progress.
 */
#include "uicore/charts/kvpiechart.h"

#include "uicomponents/theme/color.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv {

namespace {
constexpr double pieChartFullTurn = 2 * std::numbers::pi;
}

KVPieChart::KVPieChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_completeColor(Color::brandColor())
    , m_incompleteColor(Color::orangeBackgroundColor())
    , m_disabledColor(Color::lightGrayBackgroundColor())
{
    setAntialiasing(true);
    m_progress.setStartValue(0.0);
    m_progress.setEndValue(1.0);
    connect(&m_progress, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

KVPieChart::~KVPieChart() = default;

// The signal goes out before the check, so bindings follow a value even while redrawOnChange holds
// the picture back.
void KVPieChart::changed(bool redraws)
{
    Q_EMIT chartChanged();
    if (!redraws || !m_redrawOnChange)
        return;
    m_needsDisplay = true;
    if (m_animated)
        startAnimation();
    update();
}

void KVPieChart::setAnimationDuration(double seconds)
{
    if (qFuzzyCompare(m_animationDuration, seconds))
        return;
    m_animationDuration = seconds;
    changed(false);
}

// Turning this on draws nothing by itself: a value changed while it was off shows at the next
// pass, which a later visible change or a resize brings.
void KVPieChart::setRedrawOnChange(bool redraw)
{
    if (m_redrawOnChange == redraw)
        return;
    m_redrawOnChange = redraw;
    changed(false);
}

void KVPieChart::setAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    changed(true);
}

void KVPieChart::setShowCheckmark(bool show)
{
    if (m_showCheckmark == show)
        return;
    m_showCheckmark = show;
    changed(true);
}

void KVPieChart::setChartEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed(true);
}

void KVPieChart::setArcWidth(double width)
{
    if (qFuzzyCompare(m_arcWidth, width))
        return;
    m_arcWidth = width;
    changed(true);
}

void KVPieChart::setCompleteColor(const QColor &color)
{
    if (m_completeColor == color)
        return;
    m_completeColor = color;
    changed(true);
}

void KVPieChart::setIncompleteColor(const QColor &color)
{
    if (m_incompleteColor == color)
        return;
    m_incompleteColor = color;
    changed(true);
}

void KVPieChart::setDisabledColor(const QColor &color)
{
    if (m_disabledColor == color)
        return;
    m_disabledColor = color;
    changed(true);
}

void KVPieChart::setPercentComplete(double share)
{
    // Exact, unlike the comparison for arcWidth: a fuzzy one would drop a step from
    // 0.9999999999999 to 1.0, and the check mark needs exactly 1.0.
    if (m_percentComplete == share)
        return;
    m_percentComplete = share;
    changed(true);
}

// A share of 0.25 gives a completed arc from 0 to about 1.571 and the rest from there to 6.283. At
// 0 or 1 only one arc is set, and it covers the whole ring.
KVPieChart::Drawing KVPieChart::drawing() const
{
    Drawing d;
    const bool on = m_enabled;
    const QColor ring = on ? m_completeColor : m_disabledColor;
    const double share = on ? m_percentComplete : 1.0;
    // Half the stroke lies outside the radius, so it is taken off: width 40 with arc width 3 gives
    // 20 - 2 = 18, and the outer edge at 19.5 stays inside the item.
    d.radius = width() * 0.5 - std::ceil(m_arcWidth * 0.5);
    double split = 0;
    if (share > 0) {
        split = pieChartFullTurn * share;
        d.complete = Arc{0, split, ring};
    }
    if (share < 1)
        d.incomplete = Arc{split, pieChartFullTurn, m_incompleteColor};
    d.checkmark = m_showCheckmark && m_percentComplete == 1.0 && on;
    return d;
}

void KVPieChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    m_needsDisplay = true; // a new size is a new drawing pass
}

// start() does nothing on a running animation, so stop() comes first and the ring grows from zero
// again. 0.5 seconds become 500 ms.
void KVPieChart::startAnimation()
{
    m_progress.stop();
    m_progress.setDuration(static_cast<int>(std::lround(m_animationDuration * 1000)));
    m_progress.start();
}

void KVPieChart::paint(QPainter *painter)
{
    // Between passes the last drawing stays, also when redrawOnChange is off and a value changed.
    if (m_needsDisplay || !m_drawnOnce)
        m_drawn = drawing();
    m_needsDisplay = false;
    m_drawnOnce = true;
    const Drawing &d = m_drawn;
    if (d.radius <= 0)
        return;
    const QPointF centre(width() * 0.5, height() * 0.5);
    const QRectF circle(centre.x() - d.radius, centre.y() - d.radius, 2 * d.radius, 2 * d.radius);
    const bool animating = m_animated && m_progress.state() == QAbstractAnimation::Running;
    // The limit runs over the whole ring: at progress 0.5 it is half a turn, so a share of 0.25
    // shows its full arc plus a quarter turn of the rest.
    const double drawnUpTo = animating ? m_progress.currentValue().toDouble() * pieChartFullTurn : pieChartFullTurn;
    auto stroke = [&](const Arc &arc) {
        const double end = std::min(arc.end, drawnUpTo);
        // An arc the animation has not reached yet ends at or before its start and is skipped.
        if (end <= arc.start || !arc.color.isValid() || arc.color.alpha() == 0)
            return;
        QPainterPath path;
        // Clockwise on screen: QPainter's angles turn the other way.
        path.arcMoveTo(circle, -qRadiansToDegrees(arc.start));
        // The third argument is a sweep, not an end angle: a quarter from the start is 0 and -90
        // degrees.
        path.arcTo(circle, -qRadiansToDegrees(arc.start), -qRadiansToDegrees(end - arc.start));
        // Flat caps end each arc exactly at its angle; longer caps would run into the neighbouring
        // colour.
        painter->setPen(QPen(arc.color, m_arcWidth, Qt::SolidLine, Qt::FlatCap));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    };
    painter->setRenderHint(QPainter::Antialiasing);
    if (d.complete)
        stroke(*d.complete);
    if (d.incomplete)
        stroke(*d.incomplete);
    if (d.checkmark) {
        const double w = width();
        const double h = height();
        painter->setPen(QPen(m_completeColor, 1));
        const QPointF mark[] = {{w / 3, h * 0.5}, {w * 0.42, h * 0.6}, {w * 0.63, h * 0.38}};
        painter->drawPolyline(mark, 3);
    }
}

} // namespace kv
