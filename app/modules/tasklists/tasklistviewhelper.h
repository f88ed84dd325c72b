#pragma once

#include "models/tasklistcontrol.h"
#include "models/tasklistentries.h"
#include "tasklistdto.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv {

namespace older {
class TaskListBaseRangeControlDTO;
class TaskListEmployeeControlDTO;
class TaskListEmployeeDTO;
class TaskListTaskRowDTO;
} // namespace older

/** Which attachment types a task list accepts, and the icon each shows. */
class MimeTypeHelper {
public:
    [[nodiscard]] static const QStringList &allowedMimeTypes();
    /** Compared ignoring case. */
    [[nodiscard]] static bool isAllowedMimeType(const QString &mimeType);
    /** The icon's name; case matters. */
    [[nodiscard]] static QString thumbnailForMimeType(const QString &mimeType);
    /** An allowed type the app shows itself (pictures and plain text); the others go to the device's apps. */
    [[nodiscard]] static bool opensInApp(const QString &mimeType);
};

/** The colour a value box's border takes. */
enum class TaskListBorder { clear, neutral, quality, safety };

/**
 * The row logic and display texts the task-list screens share: range checks with their borders, moving
 * between editable controls, the not-applicable rule, typed temperatures, the follow-up subject and the
 * range texts, number texts on ICU, column widths and attachment types. Holds no state between calls.
 */
class TaskListViewHelper {
public:
    // ---- control kinds

    /** Date, employee, number, select, temperature, text and time; never pH. */
    [[nodiscard]] static bool isNavigable(const older::TaskListControlDTO &control);

    // ---- range checks

    [[nodiscard]] static bool controlOutOfRange(const older::TaskListControlDTO &control);
    [[nodiscard]] static bool controlOutOfQualityRange(const older::TaskListControlDTO &control);
    /** The border of a row cell's value box; clear while a past day is browsed. */
    [[nodiscard]] static TaskListBorder borderForControl(const older::TaskListControlDTO &control, bool browsingPast);
    /** Whether a value shows in red: only number and time controls out of range. */
    [[nodiscard]] static bool isValueTextRed(const older::TaskListControlDTO &control);

    // ---- moving between editable controls

    [[nodiscard]] static older::TaskListControlPtr nextControlFromControl(
        const older::TaskListControlPtr &control, const older::TaskListTaskRowDTO &row);
    [[nodiscard]] static older::TaskListControlPtr previousControlFromControl(
        const older::TaskListControlPtr &control, const older::TaskListTaskRowDTO &row);
    [[nodiscard]] static older::TaskListControlPtr nextControlFromControl(
        const older::TaskListControlPtr &control, const TaskListDTO &taskList);
    [[nodiscard]] static older::TaskListControlPtr previousControlFromControl(
        const older::TaskListControlPtr &control, const TaskListDTO &taskList);
    /** A row with a ticked not-applicable box takes no input. */
    [[nodiscard]] static bool isControlEnabledInRow(
        const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row);

    // ---- typed values

    /** At most one "-" (first), one ".", and 10 digits; the empty text is valid. */
    [[nodiscard]] static bool isTemperatureStringValid(const QString &text);
    /** A typed number read with "." or the locale's separator; none for anything else. */
    [[nodiscard]] static std::optional<double> numberFromTypedText(const QString &text);

    // ---- texts

    /** 1 to 10 significant digits, no grouping, through ICU in the current locale; empty for NaN. */
    [[nodiscard]] static std::optional<QString> displayStringForNumber(std::optional<double> number);
    [[nodiscard]] static std::optional<QString> displayStringForTemperature(std::optional<double> number);
    [[nodiscard]] static std::optional<QString> displayStringForPh(std::optional<double> number);
    [[nodiscard]] static std::optional<QString> getRangeStringWithMin(std::optional<double> min,
        std::optional<double> max, older::TaskListControlType controlType, const std::optional<QString> &scale);
    [[nodiscard]] static std::optional<QString> getSafetyRangeStringWithControl(
        const older::TaskListBaseRangeControlDTO &control);
    [[nodiscard]] static std::optional<QString> getQualityRangeStringWithControl(
        const older::TaskListBaseRangeControlDTO &control);
    [[nodiscard]] static std::optional<QString> getAcceptableSafityRangeStringFor(
        const older::TaskListBaseRangeControlDTO &control);
    [[nodiscard]] static std::optional<QString> getAcceptableQualityRangeStringFor(
        const older::TaskListBaseRangeControlDTO &control);
    [[nodiscard]] static std::optional<QString> getFullAcceptableToleranceRangeStringFor(
        const older::TaskListBaseRangeControlDTO &control);
    [[nodiscard]] static QString getSubjectStringFor(const older::TaskListBaseRangeControlDTO &control);
    /** The follow-up subject of any control that called for one. */
    [[nodiscard]] static QString followUpSubjectFor(const older::TaskListControlDTO &control);
    /** The text of the row's first label; "Unnamed Task" without one. */
    [[nodiscard]] static QString taskTitleOfRow(const older::TaskListTaskRowDTO &row);
    /** The row has no first label text, so it is titled "Unnamed Task". */
    [[nodiscard]] static bool isUnnamed(const older::TaskListTaskRowDTO &row);
    /** The comment lines that say what was captured and what is acceptable. */
    [[nodiscard]] static QString formattedStringForTriggeredControlComment(
        const older::TaskListControlDTO &control, const QString &taskListTitle, const QString &taskTitle);
    [[nodiscard]] static std::optional<QString> formattedRangeStringFromRangeControl(
        const older::TaskListControlDTO &control);

    // ---- the employee control

    /**
     * The employee control's text: the assignable employee's name when its id (a non-zero number) is one of
     * theirs, else the name the control holds; none without an employee.
     */
    [[nodiscard]] static std::optional<QString> employeeDisplayName(
        const older::TaskListEmployeeControlDTO &control, const std::vector<older::TaskListEmployeeDTO> &assignable);
    /** The chooser's row of the control's employee: 0 for none or one not assignable, else 1 + the employee's place. */
    [[nodiscard]] static int employeeChooserRow(
        const older::TaskListEmployeeControlDTO &control, const std::vector<older::TaskListEmployeeDTO> &assignable);

    // ---- layout

    /** Each percentage of the width; the rest of 100 % as one more column; none: one full column. */
    [[nodiscard]] static std::vector<double> columnPointWidthsFromWidth(
        double width, const std::vector<int> &percentages);

    /**
     * The heading of a task row's column: the labels in that column (1-based) of the last header and of the
     * last subheader above the row (a header forgets the subheader before it), joined by " / "; a single
     * space when there is neither.
     */
    [[nodiscard]] static QString displayColumnHeaderText(
        const TaskListDTO &list, std::uint64_t taskID, std::int64_t column);

    /** The five places a task row's marks are laid out in. */
    static constexpr qsizetype indicatorPlaces = 5;
    /**
     * The images of a task row's marks in their five places (empty where a place stays hidden): its
     * follow-up (grey once complete, red before), its comments, its photos and its offline completion, in
     * this order, placed by how many there are (one in the middle place, two in the last two places, three
     * or four from the first place).
     */
    [[nodiscard]] static QStringList indicatorImagesOfRow(
        const older::TaskListTaskRowDTO &row, const TaskListDTO &list);
};

} // namespace kv
