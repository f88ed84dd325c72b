/*
 * Runs an input view through open, closing and closed with two flags, and works out its sizes from
 * the kind, the tablet flag and the accessory height. resignFirstResponder() starts the closing
 * and the view must end it with hideFinished(); until then becomeFirstResponder() refuses.
 */
#include "uicore/inputs/kvinputcontrol.h"

using namespace Qt::StringLiterals;

namespace kv {

KVInputControl::KVInputControl(QObject *parent) : QObject(parent)
{
}

double KVInputControl::inputHeightFor(InputKind kind, bool isPad)
{
    switch (kind) {
    case InputKind::DatePicker:
    case InputKind::Picker:
        return 216;
    case InputKind::CalendarPicker:
        return isPad ? 309 : 420;
    }
    return 216;
}

double KVInputControl::controlHeightFor(double inputHeight, std::optional<double> accessory, bool popover)
{
    if (popover)
        return 0;
    // Wheels with a 44 high accessory take 216 + 1 + 44 = 261.
    return inputHeight + 1 + accessory.value_or(0);
}

QSizeF KVInputControl::popoverSizeFor(double inputHeight, std::optional<double> accessory)
{
    // Asks for the slide-up height (popover false), as the popover case would give 0: bare wheels
    // make 216 + 1 + 21 = 238.
    return {popoverWidth, controlHeightFor(inputHeight, accessory, false) + 21};
}

std::optional<QDateTime> KVInputControl::parseDateBound(const QString &text, const QDateTime &now)
{
    if (text.compare(u"today"_s, Qt::CaseInsensitive) == 0)
        return now;
    // A day the calendar lacks, such as 30 February, is invalid as well and gives no bound.
    const QDate day = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!day.isValid())
        return std::nullopt;
    // The first moment of the day, which is later than 00:00 where a clock change skips midnight.
    return day.startOfDay();
}

void KVInputControl::setInputKind(InputKind value)
{
    m_kind = value;
    Q_EMIT controlChanged();
}

void KVInputControl::setIsPad(bool value)
{
    m_isPad = value;
    Q_EMIT controlChanged();
}

void KVInputControl::setDisplayAsPopover(bool value)
{
    m_popover = value;
    Q_EMIT controlChanged();
}

void KVInputControl::setAccessoryHeight(double value)
{
    m_accessory = value > 0 ? std::optional<double>(value) : std::nullopt;
    Q_EMIT controlChanged();
}

void KVInputControl::setText(const QString &value)
{
    m_text = value;
    Q_EMIT controlChanged();
}

void KVInputControl::buttonPressed()
{
    // A closing control already has m_open false, so a tap then goes to becomeFirstResponder() and
    // is refused there.
    if (m_open)
        resignFirstResponder();
    else
        becomeFirstResponder();
}

bool KVInputControl::becomeFirstResponder()
{
    if (m_resigning)
        return false;
    // Set before the signals, so that their handlers already read the control as open.
    m_open = true;
    Q_EMIT controlChanged();
    Q_EMIT willBecomeFirstResponder(controlHeight(), static_cast<double>(slideDuration));
    return true;
}

bool KVInputControl::resignFirstResponder()
{
    m_resigning = true;
    m_open = false;
    Q_EMIT controlChanged();
    Q_EMIT willResignFirstResponder(static_cast<double>(slideDuration));
    return true;
}

void KVInputControl::hideFinished()
{
    // A repeated report, or one that comes when nothing is closing, changes nothing.
    if (!m_resigning)
        return;
    m_resigning = false;
    Q_EMIT controlChanged();
}

} // namespace kv
