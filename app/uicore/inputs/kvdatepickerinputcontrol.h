#pragma once

#include "uicore/inputs/kvinputcontrol.h"

#include "uicomponents/pickers/datewheelmodel.h"

#include <QDateTime>
#include <QString>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * An input control whose view is the kit's date wheels. What the screen sets is kept and applied to the
 * wheels at once: the mode (the time of day unless set), the value, the minute step, the countdown and the
 * earliest and latest moments, given as "today" (in any letter case: now) or a "yyyy-MM-dd" day; any other
 * text leaves that end open. Each turn of a wheel reaches the screen as valueChanged with the control's tag.
 */
class KVDatePickerInputControl : public KVInputControl {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::DateWheelModel *datePicker READ datePicker CONSTANT)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateControlChanged)
    Q_PROPERTY(
        kv::DateWheelModel::Mode datePickerMode READ datePickerMode WRITE setDatePickerMode NOTIFY dateControlChanged)
    Q_PROPERTY(int minuteInterval READ minuteInterval WRITE setMinuteInterval NOTIFY dateControlChanged)
    Q_PROPERTY(double countDownDuration READ countDownDuration WRITE setCountDownDuration NOTIFY dateControlChanged)
    /** The text as the screen gave it; the bound it makes is minimumDateBound(). */
    Q_PROPERTY(QString minimumDate READ minimumDateText WRITE setMinimumDate NOTIFY dateControlChanged)
    Q_PROPERTY(QString maximumDate READ maximumDateText WRITE setMaximumDate NOTIFY dateControlChanged)
    Q_PROPERTY(int tag READ tag WRITE setTag NOTIFY dateControlChanged)

public:
    explicit KVDatePickerInputControl(QObject *parent = nullptr);
    ~KVDatePickerInputControl() override;

    [[nodiscard]] DateWheelModel *datePicker() { return &m_picker; }
    [[nodiscard]] QDateTime date() const { return m_picker.date(); }
    void setDate(const QDateTime &date);
    [[nodiscard]] DateWheelModel::Mode datePickerMode() const { return m_picker.mode(); }
    void setDatePickerMode(DateWheelModel::Mode mode);
    [[nodiscard]] int minuteInterval() const { return m_picker.minuteInterval(); }
    void setMinuteInterval(int minutes);
    [[nodiscard]] double countDownDuration() const { return m_picker.countDownDuration(); }
    void setCountDownDuration(double seconds);
    [[nodiscard]] QTimeZone timeZone() const { return m_picker.timeZone(); }
    void setTimeZone(const QTimeZone &zone) { m_picker.setTimeZone(zone); }
    [[nodiscard]] QString minimumDateText() const { return m_minimumText; }
    void setMinimumDate(const QString &text);
    [[nodiscard]] QString maximumDateText() const { return m_maximumText; }
    void setMaximumDate(const QString &text);
    /** The wheels' bounds as they hold them. */
    [[nodiscard]] std::optional<QDateTime> minimumDateBound() const { return m_picker.minimumDate(); }
    [[nodiscard]] std::optional<QDateTime> maximumDateBound() const { return m_picker.maximumDate(); }
    [[nodiscard]] int tag() const { return m_tag; }
    void setTag(int tag);

Q_SIGNALS:
    void dateControlChanged();
    /** The user turned a wheel; the sender's tag tells the screen which control it was. */
    void valueChanged(int tag);

private:
    DateWheelModel m_picker;
    QString m_minimumText;
    QString m_maximumText;
    int m_tag = 0;
};

} // namespace kv
