#pragma once

#include "foundation/instant.h"
#include "models/todoitem.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace kv::todos {

/**
 * A to-do's recurrence rule as the editor changes it: daily, weekly, monthly or yearly, how often, on
 * which days, and when the series ends. It travels inside the to-do under "recur" as an object with one
 * key naming the kind ("daily", "weekly", "monthlyDay", "monthlyWeek", "yearlyDay", "yearlyWeek").
 */
struct ToDoRecurrence {
    enum Kind : int { daily = 0, weekly = 1, monthly = 2, yearly = 3 };

    int recurringType = daily;
    /** Every n days (1 to 99), weeks (1 to 5), months (1 to 99) or years (1 to 9). */
    int interval = 1;
    /** Daily: every weekday; monthly and yearly: a weekday of a week of the month. */
    bool byWeek = false;
    /** Weekly: the chosen weekdays, 1 Sunday to 7 Saturday, ascending. */
    std::vector<int> days;
    /** Monthly and yearly: the day of the month (1 to 28), or with byWeek the weekday (1 to 7). */
    int day = 0;
    /** With byWeek: the week of the month, 1 to 4, 5 the last. */
    int week = 0;
    /** Yearly: 0 January to 11 December. */
    int month = 0;
    /** The series ends on endDate instead of after a number of to-dos. */
    bool afterDate = false;
    std::optional<Instant> endDate;
    /** To-dos in the series, 1 to 99. */
    int occurrences = 1;

    /** A new rule of the kind with its defaults. */
    [[nodiscard]] static ToDoRecurrence defaults(int kind);
    /** The rule of a to-do's "recur" object; daily defaults for an object of no known kind. */
    [[nodiscard]] static ToDoRecurrence fromDTO(const older::ToDoItemRecurringDTO &dto);
    /** The key naming the kind ("monthlyWeek" and so on). */
    [[nodiscard]] QString kindKey() const;
    /** The rule's settings under its key, as the server reads them. */
    [[nodiscard]] older::JSONObject settings() const;
    [[nodiscard]] older::ToDoItemRecurringDTO toDTO() const;

    bool operator==(const ToDoRecurrence &) const = default;
};

/** The name tables the editor and the summary show (Sunday and January first). */
struct ToDoNameTables {
    QStringList weekdays;
    QStringList weekdaysLong;
    QStringList months;
    QStringList daysOfMonth;
    QStringList weeksOfMonth;

    [[nodiscard]] static ToDoNameTables shared();
};

/** The interval row's text: every week, month or year, or every n of them. */
[[nodiscard]] QString repeatLabelText(const ToDoRecurrence &rule);

/** The one-line description of a rule the form and the detail show; the end date is a store day. */
[[nodiscard]] QString recurrenceSummary(const ToDoRecurrence &rule, const QTimeZone &storeZone);
/** What the editor's repeat-value row reads ("Every 3 days", "2nd Monday of March"). */
[[nodiscard]] QString repeatValueText(const ToDoRecurrence &rule);
/** What the editor's end row reads. */
[[nodiscard]] QString endValueText(const ToDoRecurrence &rule, const QTimeZone &storeZone);

/** The editor's rows for a rule's kind. */
enum class RecurrenceRow : int {
    type = 0,
    repeatLabel = 1,
    repeatControl = 2,
    weeklyDays = 3,
    repeatValue = 4,
    endControl = 5,
    endValue = 6,
    removeAll = 7,
};
[[nodiscard]] std::vector<RecurrenceRow> recurrenceRows(int kind);

/** How many choices the interval picker offers for a kind: 99 days and months, 5 weeks, 9 years. */
[[nodiscard]] int intervalChoices(int kind);

/**
 * A tap on a weekday button (1 Sunday to 7 Saturday): selects an unselected day, unselects a selected
 * one unless it is the only one. The days stay ascending.
 */
void toggleWeekday(ToDoRecurrence &rule, int weekday);
/** The repeat segments: 1 every weekday or by week of the month, 0 every n days or by day of the month. */
void setRepeatByWeek(ToDoRecurrence &rule, bool byWeek);
/** The end segments: on a date (one year after `today` at noon, store day) or after a number of to-dos. */
void setEndsOnDate(ToDoRecurrence &rule, bool onDate, Instant oneYearAhead);

} // namespace kv::todos
