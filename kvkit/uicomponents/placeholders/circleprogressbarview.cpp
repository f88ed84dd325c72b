/*
 * Paints a ring in layers: the full track, then the completed arc over it, then the checkmark. Two
 * static rules turn the optional progress into the arc's share and the checkmark, and paint() asks
 * both on each pass. The setters store their value and go through one routine that announces the
 * change and schedules the next paint.
 */
#include "uicomponents/placeholders/circleprogressbarview.h"

#include "uicomponents/theme/color.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv {

CircleProgressBarView::CircleProgressBarView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_completedColor(Color::completeColor())
    , m_incompletedColor(Color::lightGrayBackgroundColor())
{
    setAntialiasing(true);
}

CircleProgressBarView::~CircleProgressBarView() = default;

std::optional<double> CircleProgressBarView::arcFraction(std::optional<double> progress)
{
    if (!progress)
        return std::nullopt;
    // Progress past the end still draws one full turn: 1.3 gives 1, and -0.2 gives 0.
    return std::clamp(*progress, 0.0, 1.0);
}

bool CircleProgressBarView::showsCheckmark(std::optional<double> progress)
{
    return progress && *progress >= 1;
}

std::optional<double> CircleProgressBarView::currentProgress() const
{
    // The stored number survives while the flag is off, so turning the flag on again brings the
    // same arc back.
    return m_hasProgress ? std::optional<double>(m_progress) : std::nullopt;
}

void CircleProgressBarView::paint(QPainter *painter)
{
    // A pen is centred on its path, so half the line falls outside the ring. Taking one line width
    // off keeps the stroke inside the item: 40 wide with a line of 4 gives a side of 36 placed at
    // 2.
    const double side = std::min(width(), height()) - m_lineWidth;
    if (side <= 0)
        return;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::Antialiasing);

    const std::optional<double> progress = currentProgress();
    painter->setPen(QPen(progress ? m_incompletedColor : Color::lightGrayBackgroundColor(), m_lineWidth, Qt::SolidLine,
        Qt::FlatCap, Qt::MiterJoin));
    painter->drawEllipse(ring);

    // Zero is skipped because a round cap would leave a dot at the top. A quarter gives a span of
    // -1440, which ends at 3 o'clock.
    if (const std::optional<double> fraction = arcFraction(progress); fraction && *fraction > 0) {
        painter->setPen(QPen(m_completedColor, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree: start at the top, go
        // clockwise.
        painter->drawArc(ring, 90 * 16, -int(*fraction * 360 * 16));
    }

    if (showsCheckmark(progress)) {
        // The kit's checkmark glyph, drawn at 40% of the ring.
        const double glyph = side * 0.4;
        const QPointF origin(width() / 2 - glyph / 2, height() / 2 - glyph / 2);
        // The points below lie on a grid of 24 units. For a ring of 36 the glyph is 14.4 and a
        // unit 0.6, so the pen would be 1.32 wide and is raised to 1.5.
        const double unit = glyph / 24;
        QPainterPath check;
        check.moveTo(origin + QPointF(5, 12.5) * unit);
        check.lineTo(origin + QPointF(9.5, 17) * unit);
        check.lineTo(origin + QPointF(19, 7.5) * unit);
        painter->setPen(QPen(m_completedColor, std::max(1.5, unit * 2.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(check);
    }
}

void CircleProgressBarView::changed()
{
    Q_EMIT appearanceChanged();
    update();
}

void CircleProgressBarView::setProgress(double progress)
{
    m_progress = progress;
    changed();
}

void CircleProgressBarView::setHasProgress(bool has)
{
    m_hasProgress = has;
    changed();
}

void CircleProgressBarView::setLineWidth(double width)
{
    m_lineWidth = width;
    changed();
}

void CircleProgressBarView::setCompletedColor(const QColor &color)
{
    m_completedColor = color;
    changed();
}

void CircleProgressBarView::setIncompletedColor(const QColor &color)
{
    m_incompletedColor = color;
    changed();
}

} // namespace kv
