/*
 * Holds the stateless rules by which task list controls are shown: attachment types, range checks,
 * movement between controls, number parsing and formatting, follow-up texts and row layout. Most
 * functions branch on a control's type() and then cast to the matching class. The range checks
 * feed the borders, the red text and the follow-up subjects and comments, so a change to them
 * shows in all of those. Optional results keep "nothing to show" apart from an empty text.
 */
#include "tasklistviewhelper.h"

#include "models/tasklistentries.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"
#include "models/tasklistrows.h"

#include <QLocale>

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace kv {

using older::TaskListControlType;

namespace {

// These constants are set up during static initialisation and copied by allowedMimeTypes() on its
// first call, so that call must not come from another file's static initialiser.
const QString viewHelperPdf = QStringLiteral("application/pdf");
const QString viewHelperWord
    = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
const QString viewHelperSheet = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
const QString viewHelperSlides
    = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");

// The casts are unchecked and rely on type() naming the real class of the control. A kind without
// a numeric reading gives nullopt, as does a reading that is itself missing.
std::optional<double> viewHelperNumberValue(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return static_cast<const older::TaskListNumberControlDTO &>(control).numberValue();
    case TaskListControlType::temperature:
    case TaskListControlType::ph:
        return static_cast<const older::TaskListBaseRangeControlDTO &>(control).numberValue();
    case TaskListControlType::calculated:
        return static_cast<const older::TaskListCalculatedControlDTO &>(control).numberValue();
    default:
        return std::nullopt;
    }
}

bool viewHelperOutside(std::optional<double> value, std::optional<double> min, std::optional<double> max)
{
    // Both limits are inclusive and either may be absent. With min 2 and max 8, the readings 2 and
    // 8 are inside and 8.1 is outside; with only max 8, -50 is inside. A missing value is never
    // outside, and neither is NaN, since its comparisons are false.
    return value && ((min && *value < *min) || (max && *value > *max));
}

bool viewHelperSafetyOut(const older::TaskListBaseRangeControlDTO &control)
{
    return viewHelperOutside(control.numberValue(), control.min, control.max);
}

bool viewHelperQualityOut(const older::TaskListBaseRangeControlDTO &control)
{
    return viewHelperOutside(control.numberValue(), control.qualityMin, control.qualityMax);
}

QString viewHelperFixed(double value, int decimals)
{
    // As a single-precision float, as the reading was shown on the device that took it.
    return QString::asprintf("%.*f", decimals, double(float(value)));
}

bool viewHelperIsNaSelected(const older::TaskListTaskRowDTO &row)
{
    return row.selectedNAControl() != nullptr;
}

} // namespace

// ---------------------------------------------------------------- attachment types

const QStringList &MimeTypeHelper::allowedMimeTypes()
{
    // Built once on the first call and handed out by reference from then on.
    static const QStringList types{viewHelperPdf, QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/gif"), QStringLiteral("text/plain"), viewHelperWord, viewHelperSheet, viewHelperSlides,
        QStringLiteral("application/msword"), QStringLiteral("application/vnd.ms-excel"),
        QStringLiteral("application/vnd.ms-powerpoint"), QStringLiteral("application/x-iwork-pages-sffpages"),
        QStringLiteral("application/x-iwork-numbers-sffnumbers"), QStringLiteral("application/x-iwork-keynote-sffkey"),
        QStringLiteral("application/x-download")};
    return types;
}

bool MimeTypeHelper::isAllowedMimeType(const QString &mimeType)
{
    return allowedMimeTypes().contains(mimeType, Qt::CaseInsensitive);
}

QString MimeTypeHelper::thumbnailForMimeType(const QString &mimeType)
{
    // The icons cover more than allowedMimeTypes() does: every image/ type and the vnd.apple types
    // have one although the list may lack them. An icon therefore does not mean that the type is
    // accepted.
    if (mimeType == viewHelperPdf)
        return QStringLiteral("ios7-icon-pdf-white");
    if (mimeType.startsWith(u"image/"))
        return QStringLiteral("ios7-icon-Photo-white");
    if (mimeType == u"text/plain")
        return QStringLiteral("ios7-icon-txt-black");
    if (mimeType == viewHelperWord || mimeType == u"application/msword")
        return QStringLiteral("ios7-icon-Word-white");
    if (mimeType == viewHelperSheet || mimeType == u"application/vnd.ms-excel")
        return QStringLiteral("ios7-icon-excel-white");
    if (mimeType == viewHelperSlides || mimeType == u"application/vnd.ms-powerpoint")
        return QStringLiteral("ios7-icon-PowerPoint-white");
    if (mimeType == u"application/x-iwork-pages-sffpages" || mimeType == u"application/vnd.apple.pages")
        return QStringLiteral("ios7-icon-Paper-white");
    if (mimeType == u"application/x-iwork-numbers-sffnumbers" || mimeType == u"application/vnd.apple.numbers")
        return QStringLiteral("ios7-icon-Numbers-white");
    if (mimeType == u"application/x-iwork-keynote-sffkey" || mimeType == u"application/vnd.apple.keynote")
        return QStringLiteral("ios7-icon-Keynote-white");
    return QStringLiteral("ios7-icon-generic-white");
}

bool MimeTypeHelper::opensInApp(const QString &mimeType)
{
    // The prefix and equality tests below are case-sensitive, so the type is lowered first. The
    // allowed list still applies: image/png opens in the app, while image/tiff does not, being
    // absent from the list.
    const QString type = mimeType.toLower();
    return isAllowedMimeType(type) && (type.startsWith(u"image/") || type == u"text/plain");
}

// ---------------------------------------------------------------- the employee control

namespace {

// Reads the control's text id as a number. A missing id becomes an empty string, which fails to
// convert, so missing, non-numeric and zero ids all end as nullopt, meaning that no employee is
// chosen.
std::optional<std::uint64_t> viewHelperEmployeeId(const older::TaskListEmployeeControlDTO &control)
{
    bool isNumber = false;
    const auto id = control.employeeID().value_or(QString()).toULongLong(&isNumber);
    return isNumber && id != 0 ? std::optional(id) : std::nullopt;
}

} // namespace

std::optional<QString> TaskListViewHelper::employeeDisplayName(
    const older::TaskListEmployeeControlDTO &control, const std::vector<older::TaskListEmployeeDTO> &assignable)
{
    const auto id = viewHelperEmployeeId(control);
    if (!id)
        return std::nullopt;
    // The name in the assignable list wins over the one stored in the control. The stored name
    // serves only when the chosen employee is not in that list.
    for (const auto &employee : assignable)
        if (employee.employeeID == *id)
            return employee.fullName();
    return control.fullName();
}

// Row 0 stands for no choice, so the employee at index i sits in row i + 1: the second one in the
// list gives row 2. An employee who is not in the list also gives 0, although
// employeeDisplayName() can still return a name for that control.
int TaskListViewHelper::employeeChooserRow(
    const older::TaskListEmployeeControlDTO &control, const std::vector<older::TaskListEmployeeDTO> &assignable)
{
    const auto id = viewHelperEmployeeId(control);
    if (!id)
        return 0;
    for (std::size_t i = 0; i < assignable.size(); ++i)
        if (assignable[i].employeeID == *id)
            return int(i) + 1;
    return 0;
}

// ---------------------------------------------------------------- kinds and ranges

bool TaskListViewHelper::isNavigable(const older::TaskListControlDTO &control)
{
    // These kinds are the stops for the next and previous searches below. Any other kind, ph and
    // checkbox included, is passed over, and a search that starts from one returns null.
    switch (control.type()) {
    case TaskListControlType::date:
    case TaskListControlType::employee:
    case TaskListControlType::number:
    case TaskListControlType::singleSelect:
    case TaskListControlType::temperature:
    case TaskListControlType::text:
    case TaskListControlType::time:
        return true;
    default:
        return false;
    }
}

// For temperature and ph this checks the safety limits only; the quality limits have their own
// check in controlOutOfQualityRange(). Kinds without limits are never out of range.
bool TaskListViewHelper::controlOutOfRange(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number: {
        const auto &number = static_cast<const older::TaskListNumberControlDTO &>(control);
        return viewHelperOutside(number.numberValue(), number.min, number.max);
    }
    case TaskListControlType::temperature:
    case TaskListControlType::ph:
        return viewHelperSafetyOut(static_cast<const older::TaskListBaseRangeControlDTO &>(control));
    case TaskListControlType::time: {
        const auto &time = static_cast<const older::TaskListTimeControlDTO &>(control);
        // Hour and minute are folded into one comparable value for the reading and for both
        // limits, so times go through the same inclusive check as numbers.
        const auto value = older::TaskListTimeControlDTO::comparableTime(time.hourValue(), time.minuteValue());
        return viewHelperOutside(value,
            older::TaskListTimeControlDTO::comparableTime(time.minValue.hour, time.minValue.minute),
            older::TaskListTimeControlDTO::comparableTime(time.maxValue.hour, time.maxValue.minute));
    }
    default:
        return false;
    }
}

bool TaskListViewHelper::controlOutOfQualityRange(const older::TaskListControlDTO &control)
{
    // Only these two kinds are TaskListBaseRangeControlDTO, so the test must come before the cast.
    if (control.type() != TaskListControlType::temperature && control.type() != TaskListControlType::ph)
        return false;
    return viewHelperQualityOut(static_cast<const older::TaskListBaseRangeControlDTO &>(control));
}

TaskListBorder TaskListViewHelper::borderForControl(const older::TaskListControlDTO &control, bool browsingPast)
{
    // The order sets the priority. Browsing the past hides every range mark, and a reading outside
    // both ranges gets the safety border, not the quality one.
    if (browsingPast)
        return TaskListBorder::clear;
    if (controlOutOfRange(control))
        return TaskListBorder::safety;
    if (controlOutOfQualityRange(control))
        return TaskListBorder::quality;
    return TaskListBorder::neutral;
}

bool TaskListViewHelper::isValueTextRed(const older::TaskListControlDTO &control)
{
    // Temperature and ph readings are left out on purpose of the rule here: out of range, they
    // show through borderForControl() and not through red text.
    return (control.type() == TaskListControlType::number || control.type() == TaskListControlType::time)
        && controlOutOfRange(control);
}

// ---------------------------------------------------------------- navigation

bool TaskListViewHelper::isControlEnabledInRow(
    const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row)
{
    // Once the row has a selected na control, the na kind is the only one that stays enabled.
    return control.type() == TaskListControlType::na || !viewHelperIsNaSelected(row);
}

// Searches within one row. In a row of label, text, checkbox and number, the text leads to the
// number, and the number leads to null because nothing navigable follows. A row with a selected na
// control has no stops at all.
older::TaskListControlPtr TaskListViewHelper::nextControlFromControl(
    const older::TaskListControlPtr &control, const older::TaskListTaskRowDTO &row)
{
    if (!control || !isNavigable(*control) || viewHelperIsNaSelected(row))
        return nullptr;
    // The search compares pointers, so the caller must pass the row's own control object; another
    // object with the same content counts as not found.
    const auto at = std::find(row.controls.begin(), row.controls.end(), control);
    if (at == row.controls.end()) {
        // A control from outside this row enters it at the first navigable control.
        const auto first
            = std::find_if(row.controls.begin(), row.controls.end(), [](const auto &c) { return isNavigable(*c); });
        return first == row.controls.end() ? nullptr : *first;
    }
    const auto next = std::find_if(std::next(at), row.controls.end(), [](const auto &c) { return isNavigable(*c); });
    return next == row.controls.end() ? nullptr : *next;
}

older::TaskListControlPtr TaskListViewHelper::previousControlFromControl(
    const older::TaskListControlPtr &control, const older::TaskListTaskRowDTO &row)
{
    if (!control || !isNavigable(*control) || viewHelperIsNaSelected(row))
        return nullptr;
    // Mirrors the forward search with reverse iterators, so std::next(at) below moves towards the
    // front of the row. A control that is not in the row enters it at the last navigable one.
    const auto at = std::find(row.controls.rbegin(), row.controls.rend(), control);
    if (at == row.controls.rend()) {
        const auto last
            = std::find_if(row.controls.rbegin(), row.controls.rend(), [](const auto &c) { return isNavigable(*c); });
        return last == row.controls.rend() ? nullptr : *last;
    }
    const auto previous
        = std::find_if(std::next(at), row.controls.rend(), [](const auto &c) { return isNavigable(*c); });
    return previous == row.controls.rend() ? nullptr : *previous;
}

namespace {

// Flattens the list into its stops in row order. Rows with a selected na control contribute
// nothing, so the list-wide searches jump over them. The result is rebuilt on each call and thus
// follows the current selection.
std::vector<older::TaskListControlPtr> viewHelperNavigableControls(const TaskListDTO &taskList)
{
    std::vector<older::TaskListControlPtr> controls;
    for (const auto &row : taskList.taskRows()) {
        if (viewHelperIsNaSelected(*row))
            continue;
        for (const auto &control : row->controls)
            if (TaskListViewHelper::isNavigable(*control))
                controls.push_back(control);
    }
    return controls;
}

} // namespace

older::TaskListControlPtr TaskListViewHelper::nextControlFromControl(
    const older::TaskListControlPtr &control, const TaskListDTO &taskList)
{
    if (!control || !isNavigable(*control))
        return nullptr;
    const auto controls = viewHelperNavigableControls(taskList);
    const auto at = std::find(controls.begin(), controls.end(), control);
    // A control can be navigable and still be absent here, for example when its own row has a
    // selected na control. The search then starts at the first stop of the list, or gives null if
    // there are no stops.
    if (at == controls.end())
        return controls.empty() ? nullptr : controls.front();
    return std::next(at) == controls.end() ? nullptr : *std::next(at);
}

older::TaskListControlPtr TaskListViewHelper::previousControlFromControl(
    const older::TaskListControlPtr &control, const TaskListDTO &taskList)
{
    if (!control || !isNavigable(*control))
        return nullptr;
    const auto controls = viewHelperNavigableControls(taskList);
    const auto at = std::find(controls.begin(), controls.end(), control);
    // Absent controls lead to the last stop here, the counterpart of the forward search. The first
    // stop has no predecessor and gives null; the search does not wrap round.
    if (at == controls.end())
        return controls.empty() ? nullptr : controls.back();
    return at == controls.begin() ? nullptr : *std::prev(at);
}

// ---------------------------------------------------------------- typed values

bool TaskListViewHelper::isTemperatureStringValid(const QString &text)
{
    // Accepts text that is still being typed, so "", "-", "." and "-." all pass;
    // numberFromTypedText() rejects them itself. A minus may stand only at the start, and one
    // point is allowed.
    if (text.count(u'-') > 1 || (text.contains(u'-') && !text.startsWith(u'-')) || text.count(u'.') > 1)
        return false;
    QString digits = text;
    digits.remove(u'-').remove(u'.');
    // Only digits count towards the limit of ten: "-12345678.90" passes with its ten digits, and
    // one more digit fails.
    if (digits.size() > 10)
        return false;
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Under a locale with a decimal comma both "3,5" and "3.5" give 3.5. Grouping is not understood:
// "1.234" is 1.234 there, and "1,234" gives nullopt under a locale with a decimal point.
std::optional<double> TaskListViewHelper::numberFromTypedText(const QString &text)
{
    QString normalized = text.trimmed();
    // One rule for every locale: the locale's decimal separator and "." both mark the fraction.
    normalized.replace(QLocale().decimalPoint(), QStringLiteral("."));
    // These are the unfinished inputs that the validity check lets through but that hold no
    // number.
    if (normalized.isEmpty() || !isTemperatureStringValid(normalized) || normalized == u"-" || normalized == u"."
        || normalized == u"-.")
        return std::nullopt;
    bool ok = false;
    // The text now uses "." whatever the user's locale, so it has to be read with the C locale.
    const double value = QLocale::c().toDouble(normalized, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- texts

std::optional<QString> TaskListViewHelper::displayStringForNumber(std::optional<double> number)
{
    if (!number)
        return std::nullopt;
    // NaN gives an empty text, while a missing number gives nullopt, so callers can tell the two
    // apart.
    if (std::isnan(*number))
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(QLocale().name().toUtf8().constData());
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    auto *decimal = dynamic_cast<icu::DecimalFormat *>(format.get());
    // A failed creation leaves the pointer null, and the cast also gives null for a format of
    // another class. Either way the fallback keeps ten significant digits but ignores the locale
    // and may use an exponent.
    if (U_FAILURE(status) || !decimal)
        return QString::number(*number, 'g', 10);
    // Without grouping and with one to ten significant digits, 1234.5 shows as "1234.5", 5.0 as
    // "5" and a third as "0.3333333333"; the decimal mark follows the locale.
    decimal->setGroupingUsed(false);
    decimal->setSignificantDigitsUsed(true);
    decimal->setMinimumSignificantDigits(1);
    decimal->setMaximumSignificantDigits(10);
    icu::UnicodeString text;
    decimal->format(*number, text);
    // The ICU buffer need not end in a null character, so the length is passed with it. Both
    // character types are 16-bit UTF-16 units, and QString copies them before the buffer goes
    // away.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::optional<QString> TaskListViewHelper::displayStringForTemperature(std::optional<double> number)
{
    // Temperatures keep one decimal even when it is zero, so 4 shows as "4.0"; ph below keeps two,
    // so 7 shows as "7.00".
    return number ? std::optional(viewHelperFixed(*number, 1)) : std::nullopt;
}

std::optional<QString> TaskListViewHelper::displayStringForPh(std::optional<double> number)
{
    return number ? std::optional(viewHelperFixed(*number, 2)) : std::nullopt;
}

std::optional<QString> TaskListViewHelper::getRangeStringWithMin(std::optional<double> min, std::optional<double> max,
    TaskListControlType controlType, const std::optional<QString> &scale)
{
    // With no limit at all there is no range text, and callers pass that nullopt on instead of a
    // title without a range.
    if (!min && !max)
        return std::nullopt;
    // Formats one limit. For a temperature range of 2 to 8 with scale "C" the result is "2.0°C -
    // 8.0°C"; with only the maximum it is "≤ 8.0°C".
    const auto bound = [&](double value) -> QString {
        if (controlType == TaskListControlType::temperature)
            return viewHelperFixed(value, 1) + u'°' + scale.value_or(QString());
        if (controlType == TaskListControlType::ph)
            return viewHelperFixed(value, 2);
        return {};
    };
    if (min && max)
        return bound(*min) + QStringLiteral(" - ") + bound(*max);
    if (min)
        return QStringLiteral("≥ ") + bound(*min);
    return QStringLiteral("≤ ") + bound(*max);
}

std::optional<QString> TaskListViewHelper::getSafetyRangeStringWithControl(
    const older::TaskListBaseRangeControlDTO &control)
{
    // No scale is passed, so a temperature range reads "Safety: 2.0° - 8.0°" with a bare degree
    // sign. getAcceptableSafityRangeStringFor() gives the form with the scale.
    const auto range = getRangeStringWithMin(control.min, control.max, control.type(), std::nullopt);
    return range ? std::optional(QStringLiteral("Safety: ") + *range) : std::nullopt;
}

std::optional<QString> TaskListViewHelper::getQualityRangeStringWithControl(
    const older::TaskListBaseRangeControlDTO &control)
{
    const auto range = getRangeStringWithMin(control.qualityMin, control.qualityMax, control.type(), std::nullopt);
    return range ? std::optional(QStringLiteral("Quality: ") + *range) : std::nullopt;
}

namespace {

std::optional<QString> viewHelperScale(const older::TaskListBaseRangeControlDTO &control)
{
    // Only the temperature class has a scale, so the kind must be tested before the cast.
    if (control.type() != TaskListControlType::temperature)
        return std::nullopt;
    return static_cast<const older::TaskListTemperatureControlDTO &>(control).scale;
}

} // namespace

std::optional<QString> TaskListViewHelper::getAcceptableSafityRangeStringFor(
    const older::TaskListBaseRangeControlDTO &control)
{
    const auto range = getRangeStringWithMin(control.min, control.max, control.type(), viewHelperScale(control));
    if (!range)
        return std::nullopt;
    // Two limits are titled a range, a single one a tolerance: "Acceptable Safety Range: 2.0°C -
    // 8.0°C" against "Acceptable Safety tolerance: ≤ 8.0°C".
    const QString title = (control.min && control.max) ? QStringLiteral("Acceptable Safety Range")
                                                       : QStringLiteral("Acceptable Safety tolerance");
    return title + QStringLiteral(": ") + *range;
}

std::optional<QString> TaskListViewHelper::getAcceptableQualityRangeStringFor(
    const older::TaskListBaseRangeControlDTO &control)
{
    const auto range
        = getRangeStringWithMin(control.qualityMin, control.qualityMax, control.type(), viewHelperScale(control));
    if (!range)
        return std::nullopt;
    const QString title = (control.qualityMin && control.qualityMax) ? QStringLiteral("Acceptable Quality Range")
                                                                     : QStringLiteral("Acceptable Quality tolerance");
    return title + QStringLiteral(": ") + *range;
}

// Names only the ranges that the reading breaks. With safety 2 to 8 and quality 3 to 6, a reading
// of 7 gives the quality line alone, 9 gives both lines with safety first, and 5 gives nullopt.
std::optional<QString> TaskListViewHelper::getFullAcceptableToleranceRangeStringFor(
    const older::TaskListBaseRangeControlDTO &control)
{
    const bool safety = viewHelperSafetyOut(control);
    const bool quality = viewHelperQualityOut(control);
    if (safety && quality) {
        const auto safetyText = getAcceptableSafityRangeStringFor(control);
        const auto qualityText = getAcceptableQualityRangeStringFor(control);
        // A reading can be outside only if a limit is set, so both texts exist here; the test
        // guards the dereferences below.
        if (!safetyText || !qualityText)
            return std::nullopt;
        return *safetyText + u'\n' + *qualityText;
    }
    if (safety)
        return getAcceptableSafityRangeStringFor(control);
    if (quality)
        return getAcceptableQualityRangeStringFor(control);
    return std::nullopt;
}

QString TaskListViewHelper::getSubjectStringFor(const older::TaskListBaseRangeControlDTO &control)
{
    // Uses the same two checks as the range text above, so subject and text name the same ranges.
    // The general subject remains for a reading inside both ranges or a missing one.
    const bool safety = viewHelperSafetyOut(control);
    const bool quality = viewHelperQualityOut(control);
    if (safety && quality)
        return QStringLiteral("Task Out of Safety & Quality Tolerance");
    if (safety)
        return QStringLiteral("Task Out of Safety Tolerance");
    if (quality)
        return QStringLiteral("Task Out of Quality Tolerance");
    return QStringLiteral("Task Out of Tolerance");
}

QString TaskListViewHelper::followUpSubjectFor(const older::TaskListControlDTO &control)
{
    if (control.type() == TaskListControlType::temperature || control.type() == TaskListControlType::ph)
        return getSubjectStringFor(static_cast<const older::TaskListBaseRangeControlDTO &>(control));
    return QStringLiteral("Task Out of Tolerance");
}

QString TaskListViewHelper::taskTitleOfRow(const older::TaskListTaskRowDTO &row)
{
    // The first label decides alone: if its text is missing or empty, the row is unnamed even when
    // a later label has text.
    for (const auto &control : row.controls) {
        if (control->type() != TaskListControlType::label)
            continue;
        const auto &text = static_cast<const older::TaskListLabelControlDTO &>(*control).text;
        return text && !text->isEmpty() ? *text : QStringLiteral("Unnamed Task");
    }
    return QStringLiteral("Unnamed Task");
}

// Follows the same first-label rule as taskTitleOfRow(), and the two must change together. It
// looks at the label and not at the title, so a task whose label really reads "Unnamed Task"
// counts as named.
bool TaskListViewHelper::isUnnamed(const older::TaskListTaskRowDTO &row)
{
    const auto first = std::find_if(row.controls.begin(), row.controls.end(),
        [](const auto &control) { return control->type() == TaskListControlType::label; });
    if (first == row.controls.end())
        return true;
    const auto &text = static_cast<const older::TaskListLabelControlDTO &>(**first).text;
    return !text || text->isEmpty();
}

std::optional<QString> TaskListViewHelper::formattedRangeStringFromRangeControl(
    const older::TaskListControlDTO &control)
{
    // Temperature and ph give a text only while the reading is outside a range, whereas a number
    // gives its limits whatever the reading is.
    if (control.type() == TaskListControlType::temperature || control.type() == TaskListControlType::ph)
        return getFullAcceptableToleranceRangeStringFor(
            static_cast<const older::TaskListBaseRangeControlDTO &>(control));
    if (control.type() != TaskListControlType::number)
        return std::nullopt;
    const auto &number = static_cast<const older::TaskListNumberControlDTO &>(control);
    // With limits 1 and 5.5 this reads "Acceptable Range: 1 - 5.5"; a single limit gets its own
    // wording below.
    if (number.min && number.max)
        return QStringLiteral("Acceptable Range: ") + displayStringForNumber(number.min).value_or(QString())
            + QStringLiteral(" - ") + displayStringForNumber(number.max).value_or(QString());
    if (number.min)
        return QStringLiteral("Min Value: ") + displayStringForNumber(number.min).value_or(QString());
    if (number.max)
        return QStringLiteral("Max Value: ") + displayStringForNumber(number.max).value_or(QString());
    return std::nullopt;
}

QString TaskListViewHelper::formattedStringForTriggeredControlComment(
    const older::TaskListControlDTO &control, const QString &taskListTitle, const QString &taskTitle)
{
    QStringList lines{QStringLiteral("Task List: ") + taskListTitle, QStringLiteral("Task: ") + taskTitle};
    // A missing range becomes an empty string, which still takes its line in the joined text. When
    // both ranges are broken, this one entry holds two lines.
    const auto range = formattedRangeStringFromRangeControl(control).value_or(QString());
    switch (control.type()) {
    case TaskListControlType::temperature: {
        // A reading of 9.5 with scale "C" gives "Captured Temp: 9.5°C"; without a reading only the
        // degree sign and the scale follow the title.
        const auto &temperature = static_cast<const older::TaskListTemperatureControlDTO &>(control);
        lines << QStringLiteral("Captured Temp: ")
                + displayStringForTemperature(temperature.numberValue()).value_or(QString()) + u'°'
                + temperature.scale.value_or(QString())
              << range;
        break;
    }
    case TaskListControlType::number:
        lines << QStringLiteral("Captured Value: ")
                + displayStringForNumber(viewHelperNumberValue(control)).value_or(QString())
              << range;
        break;
    case TaskListControlType::ph:
        lines << QStringLiteral("Captured pH: ")
                + displayStringForNumber(viewHelperNumberValue(control)).value_or(QString())
              << range;
        break;
    case TaskListControlType::time:
        lines << QStringLiteral("Unknown control") << QString();
        break;
    case TaskListControlType::singleSelect: {
        const auto &select = static_cast<const older::TaskListSelectControlDTO &>(control);
        const QStringList valid = select.validOptions.value_or(QStringList());
        // "--" stands in when no valid options are set, so the line never ends in an empty list.
        lines << QStringLiteral("Captured Response: ") + select.textValue().value_or(QString())
              << QStringLiteral("Acceptable Response: ") + (valid.isEmpty() ? QStringLiteral("--") : valid.join(u", "));
        break;
    }
    case TaskListControlType::checkbox:
        lines << QStringLiteral("A checkbox on this row was selected that required additional action.");
        break;
    default:
        lines << QString() << QString();
        break;
    }
    return lines.join(u'\n');
}

// ---------------------------------------------------------------- layout

std::vector<double> TaskListViewHelper::columnPointWidthsFromWidth(double width, const std::vector<int> &percentages)
{
    // Without percentages there is a single column that takes the full width.
    if (percentages.empty())
        return {width};
    std::vector<double> widths;
    int sum = 0;
    for (const int percentage : percentages) {
        widths.push_back(percentage / 100.0 * width);
        sum += percentage;
    }
    // The share left below 100 becomes one more column: width 400 with 25 and 50 gives 100, 200
    // and a third column of 100. The result can thus be longer than the input. Shares that sum to
    // more than 100 are not scaled down.
    if (sum < 100)
        widths.push_back((100 - sum) / 100.0 * width);
    return widths;
}

QString TaskListViewHelper::displayColumnHeaderText(const TaskListDTO &list, std::uint64_t taskID, std::int64_t column)
{
    // The first label found in the column settles the text, even if that text is empty.
    const auto labelIn = [column](const older::TaskListHeaderRowDTO &row) -> std::optional<QString> {
        for (const auto &label : row.labels)
            if (label && label->columnNumber == column)
                return label->text;
        return std::nullopt;
    };
    std::optional<QString> header;
    std::optional<QString> subheader;
    // Walks down from the top and remembers the latest headings until it meets the task's row, so
    // headings below the task do not count. If no row has this task id, the last headings of the
    // list are used.
    for (const auto &row : list.rows) {
        if (!row)
            continue;
        if (row->rowType == u"taskRow") {
            if (static_cast<const older::TaskListTaskRowDTO &>(*row).taskID == taskID)
                break;
        } else if (row->rowType == u"header") {
            // A new header starts a new section, so the previous subheader must not carry over. A
            // header without a label in this column also clears the old header text.
            header = labelIn(static_cast<const older::TaskListHeaderRowDTO &>(*row));
            subheader.reset();
        } else if (row->rowType == u"subheader") {
            subheader = labelIn(static_cast<const older::TaskListHeaderRowDTO &>(*row));
        }
    }
    QStringList parts;
    for (const auto &part : {header, subheader})
        if (part && !part->isEmpty())
            parts << *part;
    // A header "Fridge" with a subheader "Morning" gives "Fridge / Morning". When both are missing
    // or empty, the result is a single space, never an empty string.
    return parts.isEmpty() ? QStringLiteral(" ") : parts.join(QStringLiteral(" / "));
}

QStringList TaskListViewHelper::indicatorImagesOfRow(const older::TaskListTaskRowDTO &row, const TaskListDTO &list)
{
    // The order in which marks are added is the order in which they are shown: follow-up, comment,
    // photo, offline. There can be four at most, which is why the table of places below ends at
    // four; a fifth mark would make its at() throw.
    QStringList marks;
    if (const auto followUp = list.followUpOfTask(row.taskID))
        marks << (followUp->status == 2 ? QStringLiteral("ios7-icon-follow-up-gray")
                                        : QStringLiteral("ios7-icon-follow-up-red"));
    // The counts are looked up by row id, unlike the follow-up, which goes by task id. A stored
    // count of zero adds no mark.
    const auto counted = [&row](const std::map<std::uint64_t, unsigned> &counts) {
        const auto found = counts.find(row.rowId);
        return found != counts.end() && found->second > 0;
    };
    if (counted(list.rowCommentCounts))
        marks << QStringLiteral("ios7-icon-comment");
    if (counted(list.rowPhotoCounts))
        marks << QStringLiteral("ios7-icon-photo");
    if (row.completedOffline)
        marks << QStringLiteral("offline-round-icon");

    // The places each count of marks takes, in the marks' order.
    static const std::array<std::vector<qsizetype>, 5> places{
        std::vector<qsizetype>{}, {1}, {3, 4}, {0, 1, 2}, {0, 1, 2, 3}};
    // Starts with empty strings in all places, and unused ones stay empty. indicatorPlaces must be
    // at least 5, because two marks go to places 3 and 4: a row with a comment and a photo fills
    // just those.
    QStringList images(indicatorPlaces);
    const auto &used = places.at(std::size_t(marks.size()));
    for (std::size_t i = 0; i < used.size(); ++i)
        images[used[i]] = marks.at(qsizetype(i));
    return images;
}

} // namespace kv
