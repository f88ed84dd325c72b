#pragma once

#include "todorows.h"

#include "foundation/instant.h"
#include "models/todoitem.h"

#include <QList>

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kv::todos {

/** The list's three sections, in the order the list shows them. */
enum class ToDoSection : int { today = 0, thisWorkWeek = 1, later = 2 };

/** The list's filters, in the order the chooser offers them. */
enum class ToDoFilter : int { showAll = 0, overdue = 1, notStarted = 2, inProgress = 3, highPriority = 4 };

/** At most this many to-dos are shown under "Later". */
inline constexpr int laterSectionCap = 25;
/** The longest subject a to-do takes. */
inline constexpr qsizetype subjectLimit = 50;

/**
 * The days of the store's work week that follow today: 0 to 6. Both are weekdays numbered 1 Sunday to
 * 7 Saturday; `weekStart` is the store's first day of the week.
 */
[[nodiscard]] int remainingDaysInThisWeek(int todayWeekday, int weekStart);

/** The weekday (1 Sunday to 7 Saturday) of a day. */
[[nodiscard]] int weekdayOf(QDate day);

/** The calendar day of a moment in the store's zone. */
[[nodiscard]] QDate storeDay(Instant moment, const QTimeZone &zone);

/** Whether a to-do passes the filter, judged at `timeNow`. */
[[nodiscard]] bool passesFilter(const older::ToDoItemDTO &toDo, ToDoFilter filter, Instant timeNow);

/**
 * The section of a to-do due on `dueDay` as seen on `today`; none when it is not shown at all: due
 * beyond the work week and more than one calendar month ahead (a due day exactly one month ahead, on
 * the same day of the month, is still shown). The cap of "Later" is the caller's.
 */
[[nodiscard]] std::optional<ToDoSection> sectionForDueDay(QDate today, QDate dueDay, int remainingDays);

/** The list's sections: each list in its order, filtered, grouped, "Later" capped. */
struct ToDoSections {
    std::array<std::vector<older::ToDoItemDTO>, 3> sections;
};

/**
 * Sorts the to-dos (open before complete, then due date, then subject) and groups them by due day in
 * the store's zone, as seen at `timeNow`: overdue and complete ones due today or earlier stay in Today.
 */
[[nodiscard]] ToDoSections buildSections(std::vector<older::ToDoItemDTO> toDos, Instant timeNow,
    const QTimeZone &storeZone, int remainingDays, ToDoFilter filter);

/** What an edit of the subject field leaves: the field's text and the to-do's subject. */
struct SubjectEdit {
    /** The field's text after the change. */
    QString text;
    /** The text trimmed of spaces and tabs at both ends: the to-do's subject. */
    QString subject;
    /** False when the change went past the limit and the form applied it, cut to the limit. */
    bool acceptedAsTyped = true;
};

/**
 * The subject field's rule: a change that keeps the text within the limit is taken as typed; a longer
 * one is applied by the form (the range replaced, then the text cut to its first 50 characters).
 */
[[nodiscard]] SubjectEdit editSubject(
    const QString &old, qsizetype start, qsizetype length, const QString &replacement);

/** The subject trimmed of blanks (spaces and tabs) at both ends. */
[[nodiscard]] QString trimmedSubject(const QString &text);

/** The alert units, in the order `reminderUnit` counts them. */
enum class AlertUnit : int { minutes = 0, hours = 1, days = 2, weeks = 3 };

/** The numbers the alert picker offers for a unit: 0 to 59 minutes, 1 to 23 hours, 1 to 28 days, 1 to 4 weeks. */
[[nodiscard]] std::vector<int> alertNumbers(AlertUnit unit);

/** The alert picker's selection: a unit and the row of its number. */
struct AlertChoice {
    AlertUnit unit = AlertUnit::minutes;
    int row = 10;
};

/** The stored reminder value of a picker choice: the number shown (the row for minutes, the row plus 1 else). */
[[nodiscard]] std::uint64_t reminderValueOf(AlertChoice choice);
/** The picker's choice of a stored reminder. */
[[nodiscard]] AlertChoice alertChoiceOf(std::int64_t reminderUnit, std::uint64_t reminderValue);
/** The alert's text: "None Listed" without an alert, else "1 minute before", "2 hours before" and so on. */
[[nodiscard]] QString alertText(bool reminder, AlertChoice choice);
/** How long before the due time an alert fires; none for a unit out of range. */
[[nodiscard]] double alertLeadSeconds(std::int64_t reminderUnit, std::uint64_t reminderValue);

/** The store's zone by its name; the device's zone for a name it does not know. */
[[nodiscard]] QTimeZone toDoStoreZone(const QString &name);

/**
 * A due time as the list, the detail and the form write it: "Today", "Tomorrow", "Yesterday" or the day
 * (with its year when another year's), then " @ " and the time, in the store's zone.
 */
[[nodiscard]] QString toDoDueText(Instant due, Instant now, const QTimeZone &storeZone);

/** "Not Started", "In Progress" or "Complete". */
[[nodiscard]] QString toDoStatusTitle(std::uint64_t status);
/** How a row and the detail show a to-do's status: a complete one with its completion time in the store's zone. */
struct ToDoStatusLook {
    QString text;
    QString color;
};
[[nodiscard]] ToDoStatusLook toDoStatusLook(const older::ToDoItemDTO &toDo, const QTimeZone &storeZone);
/** Past its due time (at it too) and not complete. */
[[nodiscard]] bool toDoIsOverdue(const older::ToDoItemDTO &toDo, Instant now);
/** "High", "Low" or "Normal" (0, 1, anything else). */
[[nodiscard]] QString toDoPriorityTitle(std::int64_t priority);

/**
 * The rows of a to-do's comments, in their order, their times in the store's zone. A comment is signed by
 * its nickname, else its owner's name, else the full name `contactName` finds for its owner's id.
 */
[[nodiscard]] QList<ToDoCommentRow> toDoCommentRows(const std::optional<std::vector<older::ToDoCommentDTO>> &comments,
    const QTimeZone &storeZone, const std::function<QString(std::int64_t ownerId)> &contactName = {});

} // namespace kv::todos
