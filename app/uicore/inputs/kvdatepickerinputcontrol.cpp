/*
 * Passes the screen's settings on to the wheel model, which holds the value, mode, minute step and
 * countdown, while the control itself keeps just the two bound texts and the tag. Changes come
 * back through the signals connected in the constructor.
 */
#include "uicore/inputs/kvdatepickerinputcontrol.h"

#include "foundation/clock.h"

namespace kv {

KVDatePickerInputControl::KVDatePickerInputControl(QObject *parent) : KVInputControl(parent)
{
    setInputKind(InputKind::DatePicker);
    connect(&m_picker, &DateWheelModel::wheelsChanged, this, &KVDatePickerInputControl::dateControlChanged);
    // The tag is read when the wheel turns, not when the connection is made, so a later setTag()
    // takes effect.
    connect(&m_picker, &DateWheelModel::valueTurned, this, [this] { Q_EMIT valueChanged(m_tag); });
}

KVDatePickerInputControl::~KVDatePickerInputControl() = default;

void KVDatePickerInputControl::setDate(const QDateTime &date)
{
    m_picker.setDate(date);
}

void KVDatePickerInputControl::setDatePickerMode(DateWheelModel::Mode mode)
{
    m_picker.setMode(mode);
}

void KVDatePickerInputControl::setMinuteInterval(int minutes)
{
    m_picker.setMinuteInterval(minutes);
}

void KVDatePickerInputControl::setCountDownDuration(double seconds)
{
    m_picker.setCountDownDuration(seconds);
}

void KVDatePickerInputControl::setMinimumDate(const QString &text)
{
    m_minimumText = text;
    // "today" is resolved once, in this call: the bound stays at that moment and does not move on
    // with the clock.
    m_picker.setMinimumDate(parseDateBound(text, clockNowOnDevice()));
}

void KVDatePickerInputControl::setMaximumDate(const QString &text)
{
    m_maximumText = text;
    m_picker.setMaximumDate(parseDateBound(text, clockNowOnDevice()));
}

void KVDatePickerInputControl::setTag(int tag)
{
    if (m_tag == tag)
        return;
    m_tag = tag;
    Q_EMIT dateControlChanged();
}

} // namespace kv
