#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * A progress ring: the track, the completed arc from the top clockwise, and a checkmark in the middle once
 * complete. Without a progress only a light grey track is drawn. Callers give it its size.
 */
class CircleProgressBarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY appearanceChanged)
    Q_PROPERTY(bool hasProgress READ hasProgress WRITE setHasProgress NOTIFY appearanceChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor completedColor READ completedColor WRITE setCompletedColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor incompletedColor READ incompletedColor WRITE setIncompletedColor NOTIFY appearanceChanged)

public:
    explicit CircleProgressBarView(QQuickItem *parent = nullptr);
    ~CircleProgressBarView() override;

    /** The share of the ring the arc covers, 0 to 1; none when there is no progress. */
    [[nodiscard]] static std::optional<double> arcFraction(std::optional<double> progress);
    [[nodiscard]] static bool showsCheckmark(std::optional<double> progress);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] bool hasProgress() const { return m_hasProgress; }
    void setHasProgress(bool has);
    [[nodiscard]] double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    [[nodiscard]] QColor completedColor() const { return m_completedColor; }
    void setCompletedColor(const QColor &color);
    [[nodiscard]] QColor incompletedColor() const { return m_incompletedColor; }
    void setIncompletedColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void appearanceChanged();

private:
    [[nodiscard]] std::optional<double> currentProgress() const;
    void changed();

    double m_progress = 0;
    bool m_hasProgress = true;
    double m_lineWidth = 4;
    QColor m_completedColor;
    QColor m_incompletedColor;
};

} // namespace kv
