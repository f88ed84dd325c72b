#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

/**
 * The pull-to-refresh control of the older lists: it follows the top of the pulled content, turns its
 * arrow between 16 and 60 points of pull, and asks for a reload when the finger lifts past 60 points.
 * It has no refreshing state: the owner reloads and then sets the update date.
 */
class KVRefreshControl : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double arrowRotation READ arrowRotation NOTIFY pullChanged)
    Q_PROPERTY(double controlY READ controlY NOTIFY pullChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY pullChanged)
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY updatedChanged)
    /** Invalid: no update to show. */
    Q_PROPERTY(QDateTime updatedDate READ updatedDate WRITE setUpdatedDateValue NOTIFY updatedChanged)

public:
    static constexpr double triggerDistance = 60;
    static constexpr double arrowStart = 16;

    /**
     * `formatDate` writes the update date; by default the short date and time of the device's locale, with
     * relative day names.
     */
    explicit KVRefreshControl(std::function<QString(const QDateTime &)> formatDate = {}, QObject *parent = nullptr);

    /** The arrow's turn in radians for a pull (negative while pulled down): none to 16, a half turn at 60. */
    [[nodiscard]] static double arrowRotationFor(double pull);
    /** A colour from a 24-bit RGB value; higher bits are ignored. */
    [[nodiscard]] static QColor colorWithRGBHex(quint32 hex);

    /** The first layout in a scroll view: its content inset at the top (the negated content offset). */
    Q_INVOKABLE void layoutInParent(double contentOffsetY);
    /** Moving into another parent: the inset is taken again at the next layout. */
    Q_INVOKABLE void movedToParent();
    Q_INVOKABLE void didScrollToPosition(double contentOffsetY);
    Q_INVOKABLE void didEndDrag();
    void setUpdatedDate(std::optional<QDateTime> date);
    [[nodiscard]] QDateTime updatedDate() const { return m_updatedDate.value_or(QDateTime()); }
    /** An invalid date is no date. */
    void setUpdatedDateValue(const QDateTime &date);

    [[nodiscard]] double arrowRotation() const { return m_rotation; }
    [[nodiscard]] double controlY() const { return m_controlY; }
    [[nodiscard]] bool isVisible() const { return m_haveOffset; }
    [[nodiscard]] QString updatedText() const { return m_updatedText; }

Q_SIGNALS:
    void pullChanged();
    void updatedChanged();
    /** The pull reached the trigger when the finger lifted: reload. */
    void valueChanged();

private:
    std::function<QString(const QDateTime &)> m_formatDate;
    double m_yPosition = 0;
    double m_parentViewOffset = 0;
    bool m_haveOffset = false;
    double m_rotation = 0;
    double m_controlY = 0;
    QString m_updatedText = QStringLiteral(" ");
    std::optional<QDateTime> m_updatedDate;
};

} // namespace kv
