/*
 * Draws the labour chart from the view model's prepared values and turns taps and arrow keys into
 * the selection of one point, a series on a day. Painting, hit testing, key steps and the detail
 * box all take a point's place from pointPosition, so a hidden series or a gap is neither drawn
 * nor selectable. The selection is the item's own state; changing it emits selectionChanged and
 * asks for a repaint. New figures clear it, while a switched pair clears it only when the selected
 * series is no longer shown.
 */
#include "reportslaborchartview.h"

#include <QKeyEvent>

#include "reportsviewmodel.h"

#include "foundation/localized.h"
#include "uicomponents/theme/fontfaces.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include <cmath>
#include <string_view>
#include <tuple>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

using reports::ChartSeries;

// The plot area's margins: the money labels on the left, the hours and percentage labels on the right,
// the dates below.
constexpr double laborChartLeft = 58;
constexpr double laborChartTop = 14;
constexpr double laborChartRight = 104;
constexpr double laborChartBottom = 30;
// The marker's size: paintSeries halves it and takes off 1, which gives a radius of 6.
constexpr double laborChartSymbol = 14;
// The greatest distance from a line's point at which a tap still counts for it.
constexpr double laborChartTouch = 7;
// A day's two bars are 20 wide and their middles lie 11 to either side of the day's place, so they
// cover −21 to −1 and 1 to 21 and leave a gap of 2 between them.
constexpr double laborChartBarWidth = 20;
constexpr double laborChartBarShift = 11;

QFont laborChartFont(const char16_t *face, double points)
{
    // Without the named face the system font stands in, with a weight to match. The string view
    // makes the comparison go by the characters; two plain pointers would compare addresses.
    if (auto font = FontFaces::font(QString::fromUtf16(face), points))
        return *font;
    return FontFaces::systemFont(points, face == std::u16string_view(u"OpenSans-Bold") ? 700 : 600);
}

const QColor &laborChartAxisText()
{
    static const QColor colour(102, 102, 102);
    return colour;
}

const QColor &laborChartHoursText()
{
    static const QColor colour(161, 191, 58);
    return colour;
}

const QColor &laborChartPercentText()
{
    static const QColor colour(204, 0, 51);
    return colour;
}

/** The frame of a chart that has the keys: the brand's blue. */
QColor laborChartFocusColour()
{
    return {13, 163, 209};
}

// Tells the actual figures' markers from the planned ones: diamonds for actual, circles for
// projected and scheduled. The bars have no markers, so they are not asked about here.
bool laborChartDiamond(ChartSeries series)
{
    return series == ChartSeries::actualSales || series == ChartSeries::actualLaborCurrency
        || series == ChartSeries::actualLaborHours;
}

} // namespace

ReportsLaborChartView::ReportsLaborChartView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::white);
    // A Qt Quick item receives neither mouse buttons nor touches until it asks for them, so the
    // tap handlers depend on these two calls.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setActiveFocusOnTab(true);
}

ReportsLaborChartView::~ReportsLaborChartView() = default;

void ReportsLaborChartView::setViewModel(ReportsViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // Drops all connections from the old model to this item, the lambda below included, since it
    // was connected with this item as its context.
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    if (m_viewModel) {
        // Every redraw closes the detail box; a switched series keeps it, with its text redone.
        connect(m_viewModel, &ReportsViewModel::figuresChanged, this, &ReportsLaborChartView::redraw);
        // The signal goes out even when the selection stays, because the detail text lists only
        // the pairs that are switched on.
        connect(m_viewModel, &ReportsViewModel::chartVisibilityChanged, this, [this] {
            if (m_selected && !m_viewModel->chartVisibility().shows(m_selected->series))
                clearSelection();
            Q_EMIT selectionChanged();
            update();
        });
    }
    Q_EMIT viewModelChanged();
    redraw();
}

void ReportsLaborChartView::redraw()
{
    // clearSelection asks for a repaint only when something was selected, so new figures need the
    // update of their own.
    clearSelection();
    update();
}

QColor ReportsLaborChartView::seriesColor(int series) const
{
    switch (ChartSeries(series)) {
    case ChartSeries::scheduledLaborPercent:
        return {205, 0, 51};
    case ChartSeries::actualLaborPercent:
        return {136, 0, 34};
    case ChartSeries::projectedSales:
        return {255, 153, 51};
    case ChartSeries::actualSales:
        return {183, 93, 2};
    case ChartSeries::scheduledLaborCurrency:
        return {0, 153, 204};
    case ChartSeries::actualLaborCurrency:
        return {0, 83, 124};
    case ChartSeries::scheduledLaborHours:
        return {161, 191, 58};
    case ChartSeries::actualLaborHours:
        return {89, 110, 16};
    }
    return Qt::black;
}

QRectF ReportsLaborChartView::plotArea() const
{
    // The size is held at 0 for an item narrower than 58 + 104 = 162 or lower than 14 + 30 = 44,
    // where the margins leave no room.
    return {laborChartLeft, laborChartTop, std::max(0.0, width() - laborChartLeft - laborChartRight),
        std::max(0.0, height() - laborChartTop - laborChartBottom)};
}

// With 7 days on a plot 800 wide the steps are 100 wide: day 0 lies 100 from the left edge and day
// 6 lies 700 from it. Without a model the divisor is 1, so there is no division by zero.
double ReportsLaborChartView::dayX(int day) const
{
    const int days = m_viewModel ? m_viewModel->laborChart().dayCount() : 0;
    const QRectF plot = plotArea();
    // Day i sits at i + 1 of days + 1 equal steps, so neither end day touches an axis.
    return plot.left() + plot.width() * (day + 1) / (days + 1);
}

// The place of a figure in item coordinates: the point itself for a line, the middle of the top
// edge for a bar. None means that there is nothing to draw or select, because the series is
// hidden, the chart is not plotted, the day is out of range or it has no figure.
std::optional<QPointF> ReportsLaborChartView::pointPosition(ChartSeries series, int day) const
{
    if (!m_viewModel || !m_viewModel->chartVisibility().shows(series))
        return std::nullopt;
    const reports::LaborChart &chart = m_viewModel->laborChart();
    const auto value = chart.plotted ? chart.value(series, day) : std::nullopt;
    if (!value)
        return std::nullopt;
    const QRectF plot = plotArea();
    double x = dayX(day);
    if (series == ChartSeries::scheduledLaborPercent)
        x -= laborChartBarShift;
    else if (series == ChartSeries::actualLaborPercent)
        x += laborChartBarShift;
    // Item coordinates grow downwards, so the value is taken off the bottom edge: 0.25 on a plot
    // 200 high lies 50 above it.
    return QPointF(x, plot.bottom() - *value * plot.height());
}

std::optional<ReportsLaborChartView::Selection> ReportsLaborChartView::hit(QPointF point) const
{
    if (!m_viewModel)
        return std::nullopt;
    const int days = m_viewModel->laborChart().dayCount();
    // The lines draw over the bars, so their points are tried first, the last drawn first.
    for (auto it = reports::allChartSeries.rbegin(); it != reports::allChartSeries.rend(); ++it) {
        const ChartSeries series = *it;
        for (int day = 0; day < days; ++day) {
            const auto at = pointPosition(series, day);
            if (!at)
                continue;
            // A bar is hit anywhere on its area, a line only near one of its points and not on the
            // stretch between two. The first match wins, not the nearest.
            if (reports::chartSeriesIsBar(series)) {
                const QRectF bar(at->x() - laborChartBarWidth / 2, at->y(), laborChartBarWidth,
                    std::max(0.0, plotArea().bottom() - at->y()));
                if (bar.contains(point))
                    return Selection{series, day};
            } else if (QLineF(*at, point).length() <= laborChartTouch) {
                return Selection{series, day};
            }
        }
    }
    return std::nullopt;
}

void ReportsLaborChartView::tapAt(qreal x, qreal y)
{
    const QPointF point(x, y);
    // The hit is tried before the plot area is checked, since a point near the edge can be reached
    // from just outside. A tap that misses inside the plot closes the box; one in the margins
    // leaves it open.
    if (const auto found = hit(point)) {
        select(found->series, found->day);
        return;
    }
    if (plotArea().contains(point))
        clearSelection();
}

// The choice by tap, which toggles: a second tap on the selected point only closes its box. show()
// sets the point without toggling.
void ReportsLaborChartView::select(ChartSeries series, int day)
{
    if (m_selected) {
        // This has to be worked out before clearSelection, which empties m_selected.
        const bool same = m_selected->series == series && m_selected->day == day;
        clearSelection();
        if (same)
            return;
    }
    if (!pointPosition(series, day))
        return;
    m_selected = Selection{series, day};
    Q_EMIT selectionChanged();
    update();
}

// Emits nothing when there is no selection, so it can be called at any time without false change
// signals.
void ReportsLaborChartView::clearSelection()
{
    if (!m_selected)
        return;
    m_selected.reset();
    Q_EMIT selectionChanged();
    update();
}

QString ReportsLaborChartView::selectedDetail() const
{
    if (!m_selected || !m_viewModel)
        return {};
    const auto detail = m_viewModel->chartDayDetail(m_selected->day);
    return detail ? detail->text() : QString();
}

QString ReportsLaborChartView::selectedSeries() const
{
    return m_selected ? reports::chartSeriesIdentifier(m_selected->series) : QString();
}

// The choice by key. A point that cannot be placed leaves the present selection as it is, whereas
// select() has closed it by then.
void ReportsLaborChartView::show(ChartSeries series, int day)
{
    if (!pointPosition(series, day))
        return;
    m_selected = Selection{series, day};
    Q_EMIT selectionChanged();
    update();
}

// Finds the next point for a key without selecting it. Callers pass 1 or −1 for one argument and 0
// for the other; the day loop needs a step other than 0 to come to an end.
std::optional<ReportsLaborChartView::Selection> ReportsLaborChartView::stepped(int days, int series) const
{
    if (!m_viewModel)
        return std::nullopt;
    const int dayCount = m_viewModel->laborChart().dayCount();
    const auto count = int(reports::allChartSeries.size());
    // The lines first, as they draw over the bars.
    const auto firstOfDay = [&](int day) -> std::optional<Selection> {
        for (int i = 0; i < count; ++i) {
            // The shift by 2 tries the indexes 2 to 7, the six lines from projected sales on, and
            // then 0 and 1, the two bars.
            const ChartSeries candidate = reports::allChartSeries[std::size_t((i + 2) % count)];
            if (pointPosition(candidate, day))
                return Selection{candidate, day};
        }
        return std::nullopt;
    };
    // Up and down stay on the selected day and need a selection to start from.
    if (series != 0) {
        if (!m_selected)
            return std::nullopt;
        const int at = int(m_selected->series);
        for (int i = 1; i < count; ++i) {
            // The remainder of a negative number is negative in C++, hence the added count: from
            // series 0 with a step of −1 it is (−1 + 8) % 8 = 7, so the steps wrap round. The loop
            // ends before it comes back to the starting series.
            const auto candidate = ChartSeries(((at + series * i) % count + count) % count);
            if (pointPosition(candidate, m_selected->day))
                return Selection{candidate, m_selected->day};
        }
        return std::nullopt;
    }
    // Without a selection the search starts just outside the days, so the first step right tries
    // day 0 and the first step left tries the last day.
    int day = m_selected ? m_selected->day : (days > 0 ? -1 : dayCount);
    // Days without a visible point are passed over. Unlike the series, the days do not wrap: past
    // either end there is no next point. The selected series is kept where the day has it,
    // otherwise the day's first point is taken.
    for (day += days; day >= 0 && day < dayCount; day += days) {
        if (m_selected && pointPosition(m_selected->series, day))
            return Selection{m_selected->series, day};
        if (const auto first = firstOfDay(day))
            return first;
    }
    return std::nullopt;
}

void ReportsLaborChartView::keyPressEvent(QKeyEvent *event)
{
    std::optional<Selection> next;
    switch (event->key()) {
    case Qt::Key_Left:
        next = stepped(-1, 0);
        break;
    case Qt::Key_Right:
        next = stepped(1, 0);
        break;
    case Qt::Key_Up:
        next = stepped(0, -1);
        break;
    case Qt::Key_Down:
        next = stepped(0, 1);
        break;
    case Qt::Key_Escape:
        // With nothing to close, Escape is left to the parent items.
        if (!m_selected) {
            event->ignore();
            return;
        }
        clearSelection();
        event->accept();
        return;
    default:
        QQuickPaintedItem::keyPressEvent(event);
        return;
    }
    // An arrow key is accepted even when there is no further point, so at the last day it does not
    // travel on to a parent.
    if (next)
        show(next->series, next->day);
    event->accept();
}

void ReportsLaborChartView::focusInEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusInEvent(event);
    // The frame in paint() depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void ReportsLaborChartView::focusOutEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusOutEvent(event);
    update();
}

void ReportsLaborChartView::mousePressEvent(QMouseEvent *event)
{
    // A tap gives the chart the keys too.
    forceActiveFocus(Qt::MouseFocusReason);
    // Qt sends the release only to an item that accepted the press, and the tap is handled on
    // release.
    event->accept();
}

void ReportsLaborChartView::mouseReleaseEvent(QMouseEvent *event)
{
    tapAt(event->position().x(), event->position().y());
    event->accept();
}

void ReportsLaborChartView::touchEvent(QTouchEvent *event)
{
    // Only the end of a touch counts as a tap, at its first point; a cancelled touch does nothing.
    if (event->type() == QEvent::TouchEnd && !event->points().isEmpty()) {
        const QPointF at = event->points().constFirst().position();
        tapAt(at.x(), at.y());
    }
    // Accepting each touch event, the begin included, keeps the later ones coming and stops Qt
    // from making mouse events out of them. Those would tap a second time and close the box just
    // opened.
    event->accept();
}

// Paints from back to front: axes, series, detail box and focus frame. Without a model only the
// white fill shows; a chart that is not plotted still gets its frame and axis titles.
void ReportsLaborChartView::paint(QPainter *painter)
{
    if (!m_viewModel)
        return;
    const reports::LaborChart &chart = m_viewModel->laborChart();
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintAxes(painter, chart);
    if (chart.plotted) {
        paintSeries(painter, chart);
        paintDetail(painter);
    }
    if (hasActiveFocus()) {
        painter->setPen(QPen(laborChartFocusColour(), 2));
        painter->setBrush(Qt::NoBrush);
        // The pen is 2 wide and straddles its line, so moving the frame in by 1 keeps the whole
        // stroke inside the item.
        painter->drawRect(QRectF(boundingRect()).adjusted(1, 1, -1, -1));
    }
}

void ReportsLaborChartView::paintAxes(QPainter *painter, const reports::LaborChart &chart) const
{
    const QRectF plot = plotArea();
    const QColor axisLine(209, 209, 209);
    const QColor gridLine(232, 232, 232);
    const QFont labelFont = laborChartFont(u"OpenSans-SemiBold", 10);
    painter->setFont(labelFont);
    const QFontMetricsF metrics(labelFont);

    // The grid goes first, so the darker frame lines drawn next cover its ends.
    painter->setPen(QPen(gridLine, 1));
    if (chart.plotted) {
        for (int i = 1; i <= chart.ticks.count; ++i) {
            const double x = dayX(chart.ticks.step * i - 1);
            painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (int j = 1; j <= 4; ++j) {
            const double y = plot.bottom() - plot.height() * j / 5;
            painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    painter->setPen(QPen(axisLine, 1));
    painter->drawLine(plot.bottomLeft(), plot.bottomRight());
    painter->drawLine(plot.topLeft(), plot.topRight());
    painter->drawLine(plot.topLeft(), plot.bottomLeft());
    painter->drawLine(plot.topRight(), plot.bottomRight());

    // The axes' titles, turned along them.
    const auto verticalTitle = [&](double x, const QString &title, const QColor &colour) {
        painter->save();
        painter->setPen(colour);
        painter->translate(x, plot.center().y());
        painter->rotate(-90);
        const double w = metrics.horizontalAdvance(title);
        painter->drawText(QPointF(-w / 2, 0), title);
        painter->restore();
    };
    verticalTitle(12, m_viewModel->currencyCode(), laborChartAxisText());
    verticalTitle(plot.right() + 50, localized("Hours"), laborChartHoursText());
    verticalTitle(plot.right() + 98, localized("LaborPercent"), laborChartPercentText());

    if (!chart.plotted)
        return;
    const auto valueLabels = [&](const QStringList &labels, const QColor &colour, bool left, double offset) {
        painter->setPen(colour);
        for (int j = 1; j <= labels.size(); ++j) {
            // The same fifths as the grid lines. Text is drawn from its baseline, so about half
            // the ascent is added to centre it on its line.
            const double y = plot.bottom() - plot.height() * j / 5 + metrics.ascent() / 2 - 1;
            const QString &text = labels[j - 1];
            const double w = metrics.horizontalAdvance(text);
            // Labels on the left end at the offset from the plot, so they are aligned right; those
            // on the right begin at it.
            painter->drawText(QPointF(left ? plot.left() - offset - w : plot.right() + offset, y), text);
        }
    };
    // A switched-off pair hides its plots only: its scale stays labelled.
    valueLabels(chart.moneyLabels, laborChartAxisText(), true, 7);
    valueLabels(chart.hoursLabels, laborChartHoursText(), false, 6);
    valueLabels(chart.percentLabels, laborChartPercentText(), false, 58);

    painter->setPen(laborChartAxisText());
    for (int i = 1; i <= chart.ticks.count && i <= chart.dayLabels.size(); ++i) {
        const QString &text = chart.dayLabels[i - 1];
        const double w = metrics.horizontalAdvance(text);
        painter->drawText(QPointF(dayX(chart.ticks.step * i - 1) - w / 2, plot.bottom() + 8 + metrics.ascent()), text);
    }
}

void ReportsLaborChartView::paintSeries(QPainter *painter, const reports::LaborChart &chart) const
{
    // The bars come first in allChartSeries, so the lines cover them.
    const QRectF plot = plotArea();
    const int days = chart.dayCount();
    for (const ChartSeries series : reports::allChartSeries) {
        const QColor colour = seriesColor(int(series));
        if (reports::chartSeriesIsBar(series)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            for (int day = 0; day < days; ++day)
                if (const auto at = pointPosition(series, day))
                    painter->drawRect(QRectF(at->x() - laborChartBarWidth / 2, at->y(), laborChartBarWidth,
                        std::max(0.0, plot.bottom() - at->y())));
            continue;
        }
        // pointPosition gives none for a hidden series anyway; leaving here spares the two passes
        // over its days.
        if (!m_viewModel->chartVisibility().shows(series))
            continue;
        // A day without the figure breaks the line.
        painter->setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        std::optional<QPointF> previous;
        for (int day = 0; day < days; ++day) {
            const auto at = pointPosition(series, day);
            if (at && previous)
                painter->drawLine(*previous, *at);
            // A gap is taken over as well. With figures on days 0, 1 and 3 only the stretch from 0
            // to 1 is drawn, and day 3 stands as a marker alone.
            previous = at;
        }
        // The markers need a second pass: filled white, they cover the ends of the line stretches,
        // while their outline keeps the series' pen.
        painter->setBrush(Qt::white);
        for (int day = 0; day < days; ++day) {
            const auto at = pointPosition(series, day);
            if (!at)
                continue;
            const double r = laborChartSymbol / 2 - 1;
            if (laborChartDiamond(series)) {
                QPainterPath diamond;
                diamond.moveTo(at->x(), at->y() - r);
                diamond.lineTo(at->x() + r, at->y());
                diamond.lineTo(at->x(), at->y() + r);
                diamond.lineTo(at->x() - r, at->y());
                diamond.closeSubpath();
                painter->drawPath(diamond);
            } else {
                painter->drawEllipse(*at, r, r);
            }
        }
    }
}

void ReportsLaborChartView::paintDetail(QPainter *painter) const
{
    if (!m_selected)
        return;
    const auto anchor = pointPosition(m_selected->series, m_selected->day);
    const auto detail = m_viewModel->chartDayDetail(m_selected->day);
    // The selection may have no visible point or detail at the time of painting; then no box is
    // drawn.
    if (!anchor || !detail)
        return;
    const QFont bold = laborChartFont(u"OpenSans-Bold", 10);
    const QFont medium = laborChartFont(u"OpenSans-SemiBold", 10);
    const QFontMetricsF boldMetrics(bold);
    const QFontMetricsF mediumMetrics(medium);
    const double line = boldMetrics.lineSpacing();
    constexpr double pad = 8;
    double w = boldMetrics.horizontalAdvance(detail->date);
    // The date and the empty line below it. A pair of sales lines adds 1 + 2, and the gap after
    // the last group is taken off again, which makes 2 + 3 − 1 = 4 rows.
    double rows = 2;
    for (const reports::ChartDetailLine &entry : detail->lines) {
        // The widest row sets the width. A row mixes two fonts, so its label and value are
        // measured apart, as they are drawn below.
        w = std::max(
            w, mediumMetrics.horizontalAdvance(entry.label + u' ') + boldMetrics.horizontalAdvance(entry.value));
        rows += entry.gapAfter ? 2 : 1;
    }
    rows -= 1; // no gap after the last group
    w += 2 * pad;
    const double h = rows * line + 2 * pad;

    // The plot's own frame, y growing upwards, as the placement rule reads it.
    const QRectF plot = plotArea();
    const double ax = anchor->x() - plot.left();
    const double ay = plot.bottom() - anchor->y();
    // The box stands 17 above a line's point. For a bar it is 11 and moves a further 11 sideways,
    // away from the day's other bar.
    double ox = 0;
    double oy = 17;
    if (m_selected->series == ChartSeries::scheduledLaborPercent)
        std::tie(ox, oy) = std::pair{-laborChartBarShift, 11.0};
    else if (m_selected->series == ChartSeries::actualLaborPercent)
        std::tie(ox, oy) = std::pair{laborChartBarShift, 11.0};
    const reports::BoxDisplacement moved
        = reports::annotationDisplacement(ax, ay, w, h, plot.width(), plot.height(), ox, oy);
    // The displacement runs from the point to the box's middle with y upwards, so its vertical
    // part is subtracted here.
    const QPointF centre(anchor->x() + moved.dx, anchor->y() - moved.dy);
    const QRectF box(centre.x() - w / 2, centre.y() - h / 2, w, h);

    painter->setPen(QPen(QColor(153, 153, 153, 178), 1));
    // An alpha of 178 out of 255 is about 70 %, so the plot shows faintly through the box.
    painter->setBrush(QColor(255, 255, 255, 178));
    painter->drawRect(box);
    double y = box.top() + pad + boldMetrics.ascent();
    painter->setFont(bold);
    painter->setPen(QColor(34, 34, 34));
    painter->drawText(QPointF(box.left() + pad, y), detail->date);
    // Two lines on, past the empty row counted above. These steps must match the row count, or the
    // text would leave the box.
    y += 2 * line;
    for (const reports::ChartDetailLine &entry : detail->lines) {
        const QString label = entry.label + u' ';
        painter->setFont(medium);
        painter->setPen(laborChartAxisText());
        painter->drawText(QPointF(box.left() + pad, y), label);
        painter->setFont(bold);
        painter->setPen(QColor(34, 34, 34));
        painter->drawText(QPointF(box.left() + pad + mediumMetrics.horizontalAdvance(label), y), entry.value);
        y += entry.gapAfter ? 2 * line : line;
    }
}

} // namespace kv
