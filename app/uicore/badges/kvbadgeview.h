#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * A round count badge drawn by itself, placed on its parent item (the host) by one of seven placements.
 * A count of 0 draws nothing unless `displayIfZero`; counts above the maximum read "<max>+".
 */
class KVBadgeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qint64 badgeValue READ badgeValue WRITE setBadgeValue NOTIFY badgeChanged)
    Q_PROPERTY(qint64 maxAllowedBadgeValue READ maxAllowedBadgeValue WRITE setMaxAllowedBadgeValue NOTIFY badgeChanged)
    Q_PROPERTY(bool displayIfZero READ displayIfZero WRITE setDisplayIfZero NOTIFY badgeChanged)
    Q_PROPERTY(int position READ badgePosition WRITE setBadgePosition NOTIFY badgeChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY badgeChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor WRITE setBadgeColor NOTIFY badgeChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY badgeChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY badgeChanged)
    Q_PROPERTY(double outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY badgeChanged)
    Q_PROPERTY(double minDiameter READ minDiameter WRITE setMinDiameter NOTIFY badgeChanged)
    Q_PROPERTY(double horizontalOffset READ horizontalOffset WRITE setHorizontalOffset NOTIFY badgeChanged)
    Q_PROPERTY(double verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY badgeChanged)
    Q_PROPERTY(QString text READ text NOTIFY badgeChanged)

public:
    static constexpr int tag = 9876;
    static constexpr int automaticPosition = 6;

    explicit KVBadgeView(QQuickItem *parent = nullptr);

    /** "%ld", or "<max>+" above the maximum. */
    [[nodiscard]] static QString badgeText(qint64 value, qint64 maxAllowed);
    /** Text size + (2 x outline + 7), at least the minimum diameter high and never narrower than high. */
    [[nodiscard]] static QSizeF badgeSize(
        const QString &text, const QFont &font, double outlineWidth, double minDiameter);
    /** The badge's centre in the host for a fixed placement (0 to 5); none for any other value. */
    [[nodiscard]] static std::optional<QPointF> placementCentre(
        int position, QSizeF host, double minDiameter, double horizontalOffset, double verticalOffset);
    /**
     * The fixed placement the automatic one picks: the point right of the host by half the badge width and
     * above it by half the badge height, taken in window coordinates and brought into the host's, against
     * the screen's size.
     */
    [[nodiscard]] static int automaticPlacement(
        QRectF hostFrame, QPointF hostOriginInWindow, QSizeF badge, QSizeF screen);

    [[nodiscard]] qint64 badgeValue() const { return m_value; }
    void setBadgeValue(qint64 value);
    [[nodiscard]] qint64 maxAllowedBadgeValue() const { return m_max; }
    void setMaxAllowedBadgeValue(qint64 value);
    [[nodiscard]] bool displayIfZero() const { return m_displayIfZero; }
    void setDisplayIfZero(bool value);
    [[nodiscard]] int badgePosition() const { return m_position; }
    void setBadgePosition(int value);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &value);
    [[nodiscard]] QColor badgeColor() const { return m_badgeColor; }
    void setBadgeColor(const QColor &value);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &value);
    [[nodiscard]] QColor outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const QColor &value);
    [[nodiscard]] double outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(double value);
    [[nodiscard]] double minDiameter() const { return m_minDiameter; }
    void setMinDiameter(double value);
    [[nodiscard]] double horizontalOffset() const { return m_horizontalOffset; }
    void setHorizontalOffset(double value);
    [[nodiscard]] double verticalOffset() const { return m_verticalOffset; }
    void setVerticalOffset(double value);
    [[nodiscard]] QString text() const { return badgeText(m_value, m_max); }

    /** Whether anything is drawn. */
    [[nodiscard]] bool isDrawn() const { return m_value != 0 || m_displayIfZero; }
    /** How many redraws were asked for. */
    [[nodiscard]] int redrawCount() const { return m_redraws; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void badgeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void recomputeSize();
    void recomputePlacement();
    void redraw();
    void hostResized();

    qint64 m_value = 0;
    qint64 m_max = 10000;
    bool m_displayIfZero = false;
    int m_position = automaticPosition;
    QFont m_font;
    QColor m_badgeColor = Qt::red;
    QColor m_textColor = Qt::white;
    QColor m_outlineColor = Qt::white;
    double m_outlineWidth = 1.0;
    double m_minDiameter = 15.0;
    double m_horizontalOffset = 0;
    double m_verticalOffset = 0;
    int m_redraws = 0;
    QMetaObject::Connection m_hostWidth;
    QMetaObject::Connection m_hostHeight;
};

} // namespace kv
