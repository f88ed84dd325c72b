#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The rounded label badge of a bar button: at most two characters ("99+" above), hidden at "0" unless told
 * otherwise, bouncing when a shown value changes. The QML button draws `frame`; `bounced` asks it to play
 * the bounce.
 */
class BadgeBarButtonItem : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString badgeValue READ badgeValue WRITE setBadgeValue NOTIFY badgeChanged)
    Q_PROPERTY(bool hasBadge READ hasBadge NOTIFY badgeChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY badgeChanged)
    Q_PROPERTY(QRectF frame READ frame NOTIFY badgeChanged)
    Q_PROPERTY(QColor badgeBGColor READ badgeBGColor WRITE setBadgeBGColor NOTIFY badgeChanged)
    Q_PROPERTY(QColor badgeTextColor READ badgeTextColor WRITE setBadgeTextColor NOTIFY badgeChanged)
    Q_PROPERTY(QFont badgeFont READ badgeFont WRITE setBadgeFont NOTIFY badgeChanged)
    Q_PROPERTY(double badgePadding READ badgePadding WRITE setBadgePadding NOTIFY badgeChanged)
    Q_PROPERTY(double badgeMinSize READ badgeMinSize WRITE setBadgeMinSize NOTIFY badgeChanged)
    Q_PROPERTY(double badgeOriginX READ badgeOriginX WRITE setBadgeOriginX NOTIFY badgeChanged)
    Q_PROPERTY(double badgeOriginY READ badgeOriginY WRITE setBadgeOriginY NOTIFY badgeChanged)
    Q_PROPERTY(bool shouldHideBadgeAtZero READ shouldHideBadgeAtZero WRITE setShouldHideBadgeAtZero NOTIFY badgeChanged)
    Q_PROPERTY(bool shouldAnimateBadge READ shouldAnimateBadge WRITE setShouldAnimateBadge NOTIFY badgeChanged)

public:
    explicit BadgeBarButtonItem(QObject *parent = nullptr);

    [[nodiscard]] QString badgeValue() const { return m_value; }
    void setBadgeValue(const QString &value);
    [[nodiscard]] bool hasBadge() const { return m_label.has_value(); }
    /** The label's text; empty without a label. */
    [[nodiscard]] QString shownText() const { return m_label ? *m_label : QString(); }
    [[nodiscard]] QRectF frame() const { return m_frame; }

    [[nodiscard]] QColor badgeBGColor() const { return m_bg; }
    void setBadgeBGColor(const QColor &value);
    [[nodiscard]] QColor badgeTextColor() const { return m_fg; }
    void setBadgeTextColor(const QColor &value);
    [[nodiscard]] QFont badgeFont() const { return m_font; }
    void setBadgeFont(const QFont &value);
    [[nodiscard]] double badgePadding() const { return m_padding; }
    void setBadgePadding(double value);
    [[nodiscard]] double badgeMinSize() const { return m_minSize; }
    void setBadgeMinSize(double value);
    [[nodiscard]] double badgeOriginX() const { return m_originX; }
    void setBadgeOriginX(double value);
    [[nodiscard]] double badgeOriginY() const { return m_originY; }
    void setBadgeOriginY(double value);
    [[nodiscard]] bool shouldHideBadgeAtZero() const { return m_hideAtZero; }
    void setShouldHideBadgeAtZero(bool value);
    [[nodiscard]] bool shouldAnimateBadge() const { return m_animate; }
    void setShouldAnimateBadge(bool value);

    /** The label's frame for a text: origin fixed, size from the text in the font plus the padding. */
    [[nodiscard]] static QRectF badgeFrame(
        const QString &text, const QFont &font, double originX, double originY, double padding, double minSize);

    void updateBadgeValueAnimated(bool animated);
    void updateBadgeFrame();
    void removeBadge();

Q_SIGNALS:
    void badgeChanged();
    /** Play the bounce (scale 1.5 to 1 in 0.2 s). */
    void bounced();
    /** Shrink the label away (0.2 s); it is gone already. */
    void removed();

private:
    QString m_value;
    std::optional<QString> m_label;
    QRectF m_frame;
    QColor m_bg = Qt::red;
    QColor m_fg = Qt::white;
    QFont m_font;
    double m_padding = 6;
    double m_minSize = 8;
    double m_originX = 7;
    double m_originY = -9;
    bool m_hideAtZero = true;
    bool m_animate = true;
};

} // namespace kv
