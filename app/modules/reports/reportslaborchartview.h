#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "reportschart.h"
#endif

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

class ReportsViewModel;

/**
 * The report's labour chart: the labour percentages as paired bars, sales and labour cost as lines on the
 * money scale (left axis), hours as lines on the hours scale (right), the percentage scale further right,
 * the days along the bottom. A tap on a point or a bar opens that day's detail box over it; the same tap
 * again, or a tap elsewhere in the plot, closes it. With the focus, the arrow keys walk the points (left and
 * right the days, up and down the series of a day) and Escape closes the box.
 */
class ReportsLaborChartView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("reportsviewmodel.h")

    Q_PROPERTY(kv::ReportsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString selectedDetail READ selectedDetail NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedSeries READ selectedSeries NOTIFY selectionChanged)

public:
    explicit ReportsLaborChartView(QQuickItem *parent = nullptr);
    ~ReportsLaborChartView() override;

    [[nodiscard]] ReportsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(ReportsViewModel *viewModel);

    /** The detail text of the box shown; empty without one. */
    [[nodiscard]] QString selectedDetail() const;
    /** The series whose point or bar opened the box; empty without one. */
    [[nodiscard]] QString selectedSeries() const;

    /** The series' colour, for the legend beside the chart. */
    Q_INVOKABLE QColor seriesColor(int series) const;

    /** Where a series' point of a day is drawn (a bar: the middle of its top); none for a gap or hidden series. */
    [[nodiscard]] std::optional<QPointF> pointPosition(reports::ChartSeries series, int day) const;
    /** The plot area within the item. */
    [[nodiscard]] QRectF plotArea() const;
    /** A tap at a point of the item, as a touch makes it. */
    Q_INVOKABLE void tapAt(qreal x, qreal y);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void viewModelChanged();
    void selectionChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Selection {
        reports::ChartSeries series;
        int day = 0;
    };
    [[nodiscard]] double dayX(int day) const;
    [[nodiscard]] std::optional<Selection> hit(QPointF point) const;
    void select(reports::ChartSeries series, int day);
    /** Shows the box of that point, whatever was shown. */
    void show(reports::ChartSeries series, int day);
    /** The next point a key leads to: `days` days on, or `series` series on within the day. */
    [[nodiscard]] std::optional<Selection> stepped(int days, int series) const;
    void clearSelection();
    void redraw();
    void paintAxes(QPainter *painter, const reports::LaborChart &chart) const;
    void paintSeries(QPainter *painter, const reports::LaborChart &chart) const;
    void paintDetail(QPainter *painter) const;

    QPointer<ReportsViewModel> m_viewModel;
    std::optional<Selection> m_selected;
};

} // namespace kv
