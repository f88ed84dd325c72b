/*
 * Reads, sets and displays the task-list controls that hold a value. A constructor fixes a
 * control's type, JSON names and value object, and the setters reach that object through valueAs
 * with the same type, so the two must change together. Setters overwrite the value and set dirty
 * even when nothing differs, while reading a dictionary runs the base first and then takes the
 * control's extra keys. Check boxes and selects also recompute a follow-up flag at each set. The
 * calculated control keeps a double and, when a formula supplied one, an exact decimal text that
 * displayString prefers.
 */
#include "models/tasklistinputcontrols.h"

#include "models/kvdto.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kv::older {

namespace {

// Makes a new object per call, so no two controls share a value; the text, employee, signature and
// select controls hold this type.
std::unique_ptr<TaskListValueDTO> inputControlTextValue()
{
    return std::make_unique<TaskListTextValueDTO>();
}

std::unique_ptr<TaskListValueDTO> inputControlBooleanValue()
{
    return std::make_unique<TaskListBooleanValueDTO>();
}

} // namespace

TaskListDateControlDTO::TaskListDateControlDTO()
    : TaskListValueControlDTO(TaskListControlType::date, QStringLiteral("date"), QStringLiteral("value"),
        std::make_unique<TaskListDateValueDTO>())
{
}

// The parts are set one by one, so the date may be half filled between calls; none clears a part.
void TaskListDateControlDTO::setYearValue(std::optional<double> year)
{
    valueAs<TaskListDateValueDTO>().year = year;
    dirty = true;
}

void TaskListDateControlDTO::setMonthValue(std::optional<double> month)
{
    valueAs<TaskListDateValueDTO>().month = month;
    dirty = true;
}

void TaskListDateControlDTO::setDayValue(std::optional<double> day)
{
    valueAs<TaskListDateValueDTO>().day = day;
    dirty = true;
}

TaskListNAControlDTO::TaskListNAControlDTO()
    : TaskListValueControlDTO(
        TaskListControlType::na, QStringLiteral("na"), QStringLiteral("value"), inputControlBooleanValue())
{
}

void TaskListNAControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    text = KVDTO::processString(dictionary.find(QStringLiteral("text")));
}

// Afterwards the box holds a definite true or false, whereas boolValue() also reads an absent
// value as false.
void TaskListNAControlDTO::setBoolValue(bool value)
{
    valueAs<TaskListBooleanValueDTO>().value = value;
    dirty = true;
}

TaskListTextControlDTO::TaskListTextControlDTO()
    : TaskListValueControlDTO(
        TaskListControlType::text, QStringLiteral("text"), QStringLiteral("value"), inputControlTextValue())
{
}

void TaskListTextControlDTO::setTextValue(std::optional<QString> text)
{
    valueAs<TaskListTextValueDTO>().text = std::move(text);
    dirty = true;
}

TaskListEmployeeControlDTO::TaskListEmployeeControlDTO()
    : TaskListValueControlDTO(
        TaskListControlType::employee, QStringLiteral("employee"), QStringLiteral("value"), inputControlTextValue())
{
}

void TaskListEmployeeControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    firstName = KVDTO::processString(dictionary.find(QStringLiteral("firstName")));
    lastName = KVDTO::processString(dictionary.find(QStringLiteral("lastName")));
}

// Stores the id only: firstName and lastName keep their contents, so a caller that picks another
// person must set them too.
void TaskListEmployeeControlDTO::setEmployeeID(std::optional<QString> employeeID)
{
    valueAs<TaskListTextValueDTO>().text = std::move(employeeID);
    dirty = true;
}

QString TaskListEmployeeControlDTO::fullName() const
{
    QStringList names;
    for (const auto &name : {firstName, lastName})
        if (name && !name->isEmpty())
            names.append(*name);
    return names.join(QLatin1Char(' '));
}

// The value object sits under "text", unlike in the sibling controls, because "value" is taken by
// the initials switch.
TaskListSignatureControlDTO::TaskListSignatureControlDTO()
    : TaskListValueControlDTO(
        TaskListControlType::signature, QStringLiteral("signature"), QStringLiteral("text"), inputControlTextValue())
{
}

void TaskListSignatureControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    value = KVDTO::processBool(dictionary.find(QStringLiteral("value")), false);
}

void TaskListSignatureControlDTO::setTextValue(std::optional<QString> text)
{
    valueAs<TaskListTextValueDTO>().text = std::move(text);
    dirty = true;
}

TaskListCheckboxControlDTO::TaskListCheckboxControlDTO()
    : TaskListValueControlDTO(
        TaskListControlType::checkbox, QStringLiteral("checkbox"), QStringLiteral("value"), inputControlBooleanValue())
{
}

void TaskListCheckboxControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    triggerFollowUp = KVDTO::processBool(dictionary.find(QStringLiteral("triggerFollowUp")), false);
    // Without the key, ticked is the valid state, so unticking is what calls for a follow-up.
    validValue = KVDTO::processBool(dictionary.find(QStringLiteral("validValue")), true);
    // Reading raises no follow-up, whatever state came in; the flag is raised by setBoolValue.
    shouldTrigerFollowUp = false;
}

void TaskListCheckboxControlDTO::setBoolValue(bool value)
{
    valueAs<TaskListBooleanValueDTO>().value = value;
    dirty = true;
    // Going back to the valid state withdraws the call: with triggerFollowUp on and validValue
    // true, setting false raises the flag and setting true lowers it again.
    shouldTrigerFollowUp = triggerFollowUp && value != validValue;
}

TaskListSelectControlDTO::TaskListSelectControlDTO()
    : TaskListValueControlDTO(TaskListControlType::singleSelect, QStringLiteral("singleSelect"),
        QStringLiteral("value"), inputControlTextValue())
{
}

void TaskListSelectControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    // Elements that are not strings are dropped, so positions count the kept texts: ["A", 3, "B"]
    // becomes A and B, with B at index 1.
    const auto texts = [](const JSONArray &array) {
        QStringList out;
        for (const JSONValue &element : array)
            if (element.isString())
                out.append(element.toString());
        return out;
    };
    options = texts(KVDTO::processArray(dictionary.find(QStringLiteral("options"))).value_or(JSONArray()));
    // Cleared first, so that a second read from a dictionary without the key does not keep the
    // former list.
    validOptions.reset();
    if (const auto valid = KVDTO::processArray(dictionary.find(QStringLiteral("validOptions"))))
        validOptions = texts(*valid);
    triggerFollowUp = KVDTO::processBool(dictionary.find(QStringLiteral("triggerFollowUp")), false);
    displayType = KVDTO::processUnsignedInteger(dictionary.find(QStringLiteral("displayType")), 0);
    shouldTrigerFollowUp = false;
}

void TaskListSelectControlDTO::setTextValue(std::optional<QString> text)
{
    // Copied rather than moved, because the test below still reads text.
    valueAs<TaskListTextValueDTO>().text = text;
    dirty = true;
    // With valid options ["Yes"], "No" raises the flag and "Yes" lowers it. An absent or empty
    // valid list restricts nothing, and clearing the choice lowers the flag.
    shouldTrigerFollowUp = triggerFollowUp && text && !text->isEmpty() && validOptions && !validOptions->isEmpty()
        && !validOptions->contains(*text);
}

std::optional<qsizetype> TaskListSelectControlDTO::selectedOptionIndex() const
{
    const std::optional<QString> chosen = textValue();
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The comparison is case-sensitive, and of two equal options the first one is reported.
    const qsizetype index = options.indexOf(*chosen);
    return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
}

TaskListCalculatedControlDTO::TaskListCalculatedControlDTO()
    : TaskListValueControlDTO(TaskListControlType::calculated, QStringLiteral("calculated"), QStringLiteral("value"),
        std::make_unique<TaskListNumberValueDTO>())
{
}

void TaskListCalculatedControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    // Exact digits of an earlier result must not outlive the number just read, or displayString
    // would show them instead.
    m_decimal.reset();
    equation = KVDTO::processString(dictionary.find(QStringLiteral("equation")));
    precision = KVDTO::processUnsignedInteger(dictionary.find(QStringLiteral("precision")), 4);
}

void TaskListCalculatedControlDTO::setNumberValue(std::optional<double> value)
{
    valueAs<TaskListNumberValueDTO>().number = value;
    m_decimal.reset();
    dirty = true;
}

void TaskListCalculatedControlDTO::setDecimalValue(const QString &exact, double nearest)
{
    // Must come before the assignment below, since setNumberValue drops the exact text.
    setNumberValue(nearest);
    m_decimal = exact;
}

namespace {

/**
 * Plain decimal text ("-2.675") rounded to `digits` fraction digits, halves away from zero, in the
 * locale's marks; none for text of another form.
 */
std::optional<QString> calculatedRoundedDecimal(const QString &plain, int digits, const QLocale &locale)
{
    const bool negative = plain.startsWith(u'-');
    const QString unsigned_ = negative ? plain.mid(1) : plain;
    const qsizetype point = unsigned_.indexOf(u'.');
    QString whole = point < 0 ? unsigned_ : unsigned_.left(point);
    const QString fraction = point < 0 ? QString() : unsigned_.mid(point + 1);
    const auto isDigits = [](const QString &text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Needs a digit before the point, so ".5" is refused, as are "+1" and "1e5"; "5." passes with
    // an empty fraction.
    if (whole.isEmpty() || !isDigits(whole) || !isDigits(fraction))
        return std::nullopt;
    // Whole and fraction become one digit string without the point, padded with zeros: "2.5" at 4
    // digits gives "25000".
    QString kept = whole + fraction.left(digits).leftJustified(digits, u'0');
    // The first dropped digit alone decides, so 2.675 at 2 digits becomes 2.68 and 2.6749 stays
    // 2.67. The size test keeps at() in range.
    if (fraction.size() > digits && fraction.at(digits) >= u'5') {
        qsizetype i = kept.size() - 1;
        for (; i >= 0 && kept.at(i) == u'9'; --i)
            kept[i] = u'0';
        // Every digit was a 9 and is now 0, so the carry needs a new leading place: 9.96 at 1
        // digit goes from "99" to "00" to "100", shown as 10.0.
        if (i < 0)
            kept.prepend(u'1');
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    // Counted from the right, because a carry may have made the whole part longer.
    whole = kept.left(kept.size() - digits);
    const QString shownFraction = kept.right(digits);
    // Tested after rounding, so that -0.004 at 2 digits shows as 0.00 without a sign.
    const bool zero = std::all_of(kept.begin(), kept.end(), [](QChar c) { return c == u'0'; });
    QString text = (negative && !zero) ? locale.negativeSign() : QString();
    text += whole;
    if (digits > 0)
        text += locale.decimalPoint() + shownFraction;
    return text;
}

} // namespace

QString TaskListCalculatedControlDTO::displayString()
{
    // A reference into the value object, so the reset below clears the stored number itself; that
    // is why this method is not const.
    std::optional<double> &number = valueAs<TaskListNumberValueDTO>().number;
    QLocale locale;
    if (m_decimal && number) {
        // The result's own digits: a double would round 2.675 down and drop digits past the 17th.
        if (const auto text = calculatedRoundedDecimal(*m_decimal, int(std::min<std::uint64_t>(precision, 38)), locale))
            return *text;
    }
    if (number && !std::isfinite(*number))
        number.reset();
    // More digits than a double holds add nothing. The device's decimal mark, never a grouping mark.
    const int digits = int(std::min<std::uint64_t>(precision, 17));
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // An absent number shows as zero with all its fraction digits, such as 0.00 at precision 2.
    return locale.toString(number.value_or(0), 'f', digits);
}

} // namespace kv::older
