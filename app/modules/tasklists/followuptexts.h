#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace kv {

class TaskListModel;

/** The texts the follow-up list, its detail and its form show alike. */
namespace followUpTexts {

/** "Today", "Tomorrow", "Yesterday" or the date (with its year outside the current one), " @ " and the time. */
[[nodiscard]] QString dueText(const std::optional<QDateTime> &due, const QDateTime &now, const QTimeZone &zone);
/** The date (with its year outside the current one), " @ " and the time; empty without a date. */
[[nodiscard]] QString dateAndTime(const std::optional<QDateTime> &moment, const QDateTime &now, const QTimeZone &zone);
/** "Not Started", "In Progress", or "Complete @ <time>". */
[[nodiscard]] QString statusText(unsigned status, const std::optional<QDateTime> &completeDate, const QTimeZone &zone);
/** Work due at or before `now` counts as overdue, unless it is complete. */
[[nodiscard]] bool isOverdue(unsigned status, const std::optional<QDateTime> &due, const QDateTime &now);

/** Who an employee id names: the signed-in user, an assignable employee, or `unknown`. */
struct People {
    const TaskListModel *model = nullptr;
    std::int64_t userId = 0;
    QString userFullName;

    [[nodiscard]] QString nameOf(std::int64_t employeeId, const QString &unknown) const;
    /** The same, with the names the follow-up stored for that person before `unknown`. */
    [[nodiscard]] QString nameOf(std::int64_t employeeId, const std::optional<QString> &firstName,
        const std::optional<QString> &lastName, const QString &unknown) const;
};

} // namespace followUpTexts

} // namespace kv
