/*
 * Each function here switches on control.type() and static_casts the control to the class that
 * goes with that type, then reads its fields. No state is kept, so a call depends only on its
 * argument and on the localized texts. The casts are unchecked, so a control's type() must match
 * its real class. Kinds that a switch does not handle give empty text, nullopt or false, which
 * callers take as nothing to show or nothing to follow up.
 */
#include "tasklistcontroltexts.h"

#include "tasklistviewhelper.h"

#include "foundation/localized.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"

namespace kv::TaskListControlTexts {

using older::TaskListControlType;

QString statusText(TaskRowStatus status)
{
    // There is no default label, so a compiler that checks enum switches can point out a status
    // added later. Optional leaves by break and shares the last return with a value outside the
    // enum.
    switch (status) {
    case TaskRowStatus::complete:
        return QStringLiteral("Complete");
    case TaskRowStatus::incomplete:
        return QStringLiteral("Incomplete");
    case TaskRowStatus::optional:
        break;
    }
    return QStringLiteral("Optional");
}

// Empty text has a meaning for callers: TaskListDetailController::rebuildRows() leaves such a
// control out of the row's joined summary. Checkbox, NA, label and attachment controls land in the
// default branch and so add nothing there.
QString valueText(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return TaskListViewHelper::displayStringForNumber(
            static_cast<const older::TaskListNumberControlDTO &>(control).numberValue())
            .value_or(QString());
    case TaskListControlType::temperature: {
        const auto &temperature = static_cast<const older::TaskListTemperatureControlDTO &>(control);
        const auto text = TaskListViewHelper::displayStringForTemperature(temperature.numberValue());
        // The degree sign and scale are added only when the number itself gives text, so an unset
        // temperature does not show a lone "°F". A value of 41 with scale F reads "41°F"; without
        // a scale it ends at the degree sign.
        return text ? *text + u'°' + temperature.scale.value_or(QString()) : QString();
    }
    case TaskListControlType::ph:
        return TaskListViewHelper::displayStringForPh(
            static_cast<const older::TaskListPhControlDTO &>(control).numberValue())
            .value_or(QString());
    case TaskListControlType::calculated:
        return const_cast<older::TaskListCalculatedControlDTO &>(
            static_cast<const older::TaskListCalculatedControlDTO &>(control))
            .displayString();
    case TaskListControlType::text:
        return static_cast<const older::TaskListTextControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::singleSelect:
        return static_cast<const older::TaskListSelectControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::signature:
        return static_cast<const older::TaskListSignatureControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::employee:
        return static_cast<const older::TaskListEmployeeControlDTO &>(control).fullName();
    case TaskListControlType::time: {
        const auto &time = static_cast<const older::TaskListTimeControlDTO &>(control);
        // Both halves must be set before they are dereferenced below, so a half-entered time shows
        // as empty.
        if (!time.hourValue() || !time.minuteValue())
            return {};
        // Each part is padded to two digits with zeros: hour 7 and minute 5 give "07:05".
        return QStringLiteral("%1:%2")
            .arg(int(*time.hourValue()), 2, 10, QLatin1Char('0'))
            .arg(int(*time.minuteValue()), 2, 10, QLatin1Char('0'));
    }
    case TaskListControlType::date: {
        const auto &date = static_cast<const older::TaskListDateControlDTO &>(control);
        // This check comes before month, day and year are dereferenced; a partly filled date shows
        // as empty.
        if (!date.isComplete())
            return {};
        // The control counts months from 0.
        return QStringLiteral("%1/%2/%3")
            .arg(int(*date.monthValue()) + 1)
            .arg(int(*date.dayValue()))
            .arg(int(*date.yearValue()));
    }
    default:
        return {};
    }
}

QString title(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return localized("Number");
    case TaskListControlType::temperature:
        return localized("Temperature");
    case TaskListControlType::ph:
        return localized("pH");
    case TaskListControlType::calculated:
        return localized("Calculated");
    case TaskListControlType::checkbox:
        return localized("Done");
    case TaskListControlType::na: {
        const auto &na = static_cast<const older::TaskListNAControlDTO &>(control);
        // The fallback applies only when no text is set; a text that is set but empty is returned
        // as it is.
        return na.text.value_or(localized("N/A"));
    }
    case TaskListControlType::text:
        return localized("Text");
    case TaskListControlType::singleSelect:
        return localized("Choice");
    case TaskListControlType::time:
        return localized("Time");
    case TaskListControlType::date:
        return localized("Date");
    case TaskListControlType::employee:
        return localized("Employee");
    case TaskListControlType::signature:
        return localized("Signature");
    case TaskListControlType::attachment:
        return localized("Attachment");
    // A label gets no title: it leaves the switch for the empty string below.
    case TaskListControlType::label:
        break;
    }
    return {};
}

std::optional<QString> rangeText(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::temperature:
    case TaskListControlType::ph: {
        const auto &ranged = static_cast<const older::TaskListBaseRangeControlDTO &>(control);
        const auto safety = TaskListViewHelper::getSafetyRangeStringWithControl(ranged);
        const auto quality = TaskListViewHelper::getQualityRangeStringWithControl(ranged);
        if (safety && quality)
            return *safety + QStringLiteral(" | ") + *quality;
        // Reached with at most one of the two present. If safety is missing the result is quality,
        // which may itself be nullopt, so a control without ranges gives none.
        return safety ? safety : quality;
    }
    case TaskListControlType::number: {
        const auto &number = static_cast<const older::TaskListNumberControlDTO &>(control);
        // Without this check a number with no bounds would read "… - …".
        if (!number.min && !number.max)
            return std::nullopt;
        // A missing bound becomes an ellipsis, so a minimum of 5 without a maximum reads "5 - …".
        return TaskListViewHelper::displayStringForNumber(number.min).value_or(QStringLiteral("…"))
            + QStringLiteral(" - ")
            + TaskListViewHelper::displayStringForNumber(number.max).value_or(QStringLiteral("…"));
    }
    default:
        return std::nullopt;
    }
}

// This returns a flag stored on the control and does not compare the value with its ranges, so it
// is only as current as whatever last set the flag. Temperature and pH share one cast because the
// flag sits in their common range base.
bool callsForFollowUp(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return static_cast<const older::TaskListNumberControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::temperature:
    case TaskListControlType::ph:
        return static_cast<const older::TaskListBaseRangeControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::checkbox:
        return static_cast<const older::TaskListCheckboxControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::singleSelect:
        return static_cast<const older::TaskListSelectControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::time:
        return static_cast<const older::TaskListTimeControlDTO &>(control).shouldTrigerFollowUp;
    default:
        return false;
    }
}

} // namespace kv::TaskListControlTexts
