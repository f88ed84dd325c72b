#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimeZone>
#include <QVariantList>
#include <qqmlregistration.h>

#include <optional>
#include <vector>

namespace kv {

/**
 * A date or a time on wheels, as the kit's wheel pickers show one value: the time of day (hour, minute),
 * a date (month, day, year), a day and its time, or a countdown (hours, minutes). The wheels rest on the
 * value; a turn by the user writes it, held inside the earliest and latest moments when they are set, and
 * announces it (valueTurned), so a screen hears every change while the wheels are shown. Setting the
 * value or a bound from outside moves the wheels without announcing.
 *
 * Minutes step by the minute interval; one outside 1 to 30, or that does not divide an hour evenly, is one
 * minute. Days, hours and minutes are read in the wheel's time zone, the device's unless set.
 */
class DateWheelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY wheelsChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY wheelsChanged)
    Q_PROPERTY(QDateTime minimumDate READ minimumDateValue WRITE setMinimumDateValue NOTIFY wheelsChanged)
    Q_PROPERTY(QDateTime maximumDate READ maximumDateValue WRITE setMaximumDateValue NOTIFY wheelsChanged)
    Q_PROPERTY(int minuteInterval READ minuteInterval WRITE setMinuteInterval NOTIFY wheelsChanged)
    Q_PROPERTY(double countDownDuration READ countDownDuration WRITE setCountDownDuration NOTIFY wheelsChanged)
    /** One entry a wheel: {name, options, selectedRow}, in the order they stand from the left. */
    Q_PROPERTY(QVariantList wheels READ wheels NOTIFY wheelsChanged)

public:
    /** The platform's modes, by their numbers: 0, the unset value, is the time of day. */
    enum class Mode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };
    Q_ENUM(Mode)

    /** How far a wheel of days or years reaches either side of the value when no bound is set. */
    static constexpr int openDaysEachSide = 365;
    static constexpr int openYearsEachSide = 100;

    explicit DateWheelModel(QObject *parent = nullptr);
    ~DateWheelModel() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    [[nodiscard]] std::optional<QDateTime> minimumDate() const { return m_minimum; }
    void setMinimumDate(std::optional<QDateTime> bound);
    [[nodiscard]] std::optional<QDateTime> maximumDate() const { return m_maximum; }
    void setMaximumDate(std::optional<QDateTime> bound);
    // For QML: an invalid moment is no bound.
    [[nodiscard]] QDateTime minimumDateValue() const { return m_minimum.value_or(QDateTime()); }
    void setMinimumDateValue(const QDateTime &bound);
    [[nodiscard]] QDateTime maximumDateValue() const { return m_maximum.value_or(QDateTime()); }
    void setMaximumDateValue(const QDateTime &bound);
    [[nodiscard]] int minuteInterval() const { return m_minuteInterval; }
    /** Keeps what it is given; the wheels step by effectiveMinuteInterval(). */
    void setMinuteInterval(int minutes);
    [[nodiscard]] int effectiveMinuteInterval() const;
    /** Seconds; the countdown's wheels show it in whole steps of the interval, at least one step. */
    [[nodiscard]] double countDownDuration() const { return m_countDown; }
    void setCountDownDuration(double seconds);
    [[nodiscard]] QTimeZone timeZone() const { return m_zone; }
    void setTimeZone(const QTimeZone &zone);

    [[nodiscard]] QVariantList wheels() const;
    [[nodiscard]] int wheelCount() const;
    [[nodiscard]] QStringList options(int wheel) const;
    [[nodiscard]] int selectedRow(int wheel) const;

    /** The user turned a wheel to a row. */
    Q_INVOKABLE void turnWheelTo(int wheel, int row);

Q_SIGNALS:
    void wheelsChanged();
    /** A turn by the user changed the date or the countdown. */
    void valueTurned();

private:
    enum class Kind { Hour, Minute, Month, Day, Year, DayOfRange, CountHours, CountMinutes };
    struct Wheel {
        Kind kind;
        QString name;
        QStringList options;
        int selectedRow = 0;
    };

    [[nodiscard]] std::vector<Wheel> makeWheels() const;
    [[nodiscard]] QDateTime local() const;
    [[nodiscard]] QDate firstDayOfRange() const;
    [[nodiscard]] std::pair<int, int> yearRange() const;
    [[nodiscard]] QDateTime clamped(const QDateTime &value) const;

    Mode m_mode = Mode::Time;
    QDateTime m_date;
    std::optional<QDateTime> m_minimum;
    std::optional<QDateTime> m_maximum;
    int m_minuteInterval = 1;
    double m_countDown = 0;
    QTimeZone m_zone;
};

} // namespace kv
