#pragma once

#include "tasklistdto.h"

#include <QString>

#include <optional>

namespace kv {

namespace older {
class TaskListControlDTO;
} // namespace older

/** What the row editor, the phone's row summaries and the tablet's grid cells say of a control and a row. */
namespace TaskListControlTexts {

/** "Complete", "Incomplete" or "Optional". */
[[nodiscard]] QString statusText(TaskRowStatus status);
/** The value as the row summary and the editor show it; empty while none is set. */
[[nodiscard]] QString valueText(const older::TaskListControlDTO &control);
/** The control's kind as its title reads ("Number", "Temperature", ...; an NA control's own text). */
[[nodiscard]] QString title(const older::TaskListControlDTO &control);
/** The ranges of a ranged control ("safety | quality"), or of a number's bounds; none for other kinds. */
[[nodiscard]] std::optional<QString> rangeText(const older::TaskListControlDTO &control);
/** The control's value calls for a follow-up. */
[[nodiscard]] bool callsForFollowUp(const older::TaskListControlDTO &control);

} // namespace TaskListControlTexts

} // namespace kv
