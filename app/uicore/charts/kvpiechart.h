#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * A ring in two arcs: the completed share in `completeColor` from 3 o'clock clockwise, the rest in
 * `incompleteColor`, and a check mark in the middle once the share is whole. A disabled chart (its own
 * `enabled`, which stands in for the item's: a disabled page around the chart leaves its colours alone)
 * draws one ring in `disabledColor`. Animated, the completed arc grows first and the rest
 * follows, over `animationDuration` seconds for the whole ring.
 */
class KVPieChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY chartChanged)
    Q_PROPERTY(bool redrawOnChange READ redrawOnChange WRITE setRedrawOnChange NOTIFY chartChanged)
    Q_PROPERTY(bool animated READ isAnimated WRITE setAnimated NOTIFY chartChanged)
    Q_PROPERTY(bool showCheckmark READ showCheckmark WRITE setShowCheckmark NOTIFY chartChanged)
    Q_PROPERTY(bool enabled READ isChartEnabled WRITE setChartEnabled NOTIFY chartChanged)
    Q_PROPERTY(double arcWidth READ arcWidth WRITE setArcWidth NOTIFY chartChanged)
    Q_PROPERTY(QColor completeColor READ completeColor WRITE setCompleteColor NOTIFY chartChanged)
    Q_PROPERTY(QColor incompleteColor READ incompleteColor WRITE setIncompleteColor NOTIFY chartChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor NOTIFY chartChanged)
    Q_PROPERTY(double percentComplete READ percentComplete WRITE setPercentComplete NOTIFY chartChanged)

public:
    /** One arc, in radians from 3 o'clock, clockwise. */
    struct Arc {
        double start = 0;
        double end = 0;
        QColor color;
        friend bool operator==(const Arc &, const Arc &) = default;
    };
    /** What one drawing pass puts on screen. */
    struct Drawing {
        double radius = 0;
        std::optional<Arc> complete;
        std::optional<Arc> incomplete;
        bool checkmark = false;
    };

    explicit KVPieChart(QQuickItem *parent = nullptr);
    ~KVPieChart() override;

    [[nodiscard]] double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds);
    [[nodiscard]] bool redrawOnChange() const { return m_redrawOnChange; }
    void setRedrawOnChange(bool redraw);
    [[nodiscard]] bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated);
    [[nodiscard]] bool showCheckmark() const { return m_showCheckmark; }
    void setShowCheckmark(bool show);
    /** The chart's `enabled`; the item itself stays as its parents make it. */
    [[nodiscard]] bool isChartEnabled() const { return m_enabled; }
    void setChartEnabled(bool enabled);
    [[nodiscard]] double arcWidth() const { return m_arcWidth; }
    void setArcWidth(double width);
    [[nodiscard]] QColor completeColor() const { return m_completeColor; }
    void setCompleteColor(const QColor &color);
    [[nodiscard]] QColor incompleteColor() const { return m_incompleteColor; }
    void setIncompleteColor(const QColor &color);
    [[nodiscard]] QColor disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QColor &color);
    [[nodiscard]] double percentComplete() const { return m_percentComplete; }
    void setPercentComplete(double share);

    /** The drawing of the current values at the item's size, as the next paint makes it. */
    [[nodiscard]] Drawing drawing() const;
    /** Whether a drawing pass is due (set by changes while redrawOnChange holds). */
    [[nodiscard]] bool needsDisplay() const { return m_needsDisplay; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void chartChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void changed(bool redraws);
    void startAnimation();

    double m_animationDuration = 0.5;
    bool m_redrawOnChange = true;
    bool m_animated = false;
    bool m_showCheckmark = true;
    bool m_enabled = true;
    double m_arcWidth = 3;
    QColor m_completeColor;
    QColor m_incompleteColor;
    QColor m_disabledColor;
    double m_percentComplete = 0;
    bool m_needsDisplay = false;
    /** What the last pass drew; kept until the next one, whatever changes meanwhile. */
    Drawing m_drawn;
    bool m_drawnOnce = false;
    QVariantAnimation m_progress; ///< 0..1 of the whole ring while animated
};

} // namespace kv
