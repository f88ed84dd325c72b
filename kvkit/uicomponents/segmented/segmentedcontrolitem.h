#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * One segment of SegmentedControlView: the value it stands for (its identity), its title (a localisation
 * key) and an optional count badge. Two segments with the same value are the same segment.
 */
class SegmentedControlItem : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int asociatedId READ asociatedId WRITE setAsociatedId NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    /** The count of the badge; below 1 (the default) shows none. */
    Q_PROPERTY(int badge READ badge WRITE setBadge NOTIFY changed)

public:
    explicit SegmentedControlItem(QObject *parent = nullptr);
    ~SegmentedControlItem() override;

    [[nodiscard]] int asociatedId() const { return m_asociatedId; }
    void setAsociatedId(int id);
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] int badge() const { return m_badge; }
    void setBadge(int badge);

    /** The segment is raised when its value is the selection. */
    Q_INVOKABLE [[nodiscard]] bool isSelectedBy(int selection) const { return m_asociatedId == selection; }

Q_SIGNALS:
    void changed();

private:
    int m_asociatedId = 0;
    QString m_title;
    int m_badge = 0;
};

/**
 * How a count badge is drawn: hidden below 1; six points around a one-digit count and two around longer
 * ones; a circle up to 99, a capsule above; the count in the locale's digits.
 */
class BadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(double padding READ padding NOTIFY changed)
    Q_PROPERTY(bool isCircle READ isCircle NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit BadgeStyle(QObject *parent = nullptr);
    ~BadgeStyle() override;

    [[nodiscard]] static bool shown(int value) { return value >= 1; }
    [[nodiscard]] static double padding(int value) { return value < 10 ? 6 : 2; }
    [[nodiscard]] static bool isCircle(int value) { return value <= 99; }
    [[nodiscard]] static QString text(int value);

    [[nodiscard]] int value() const { return m_value; }
    void setValue(int value);
    [[nodiscard]] bool shown() const { return shown(m_value); }
    [[nodiscard]] double padding() const { return padding(m_value); }
    [[nodiscard]] bool isCircle() const { return isCircle(m_value); }
    [[nodiscard]] QString text() const { return text(m_value); }

Q_SIGNALS:
    void changed();

private:
    int m_value = 0;
};

} // namespace kv
