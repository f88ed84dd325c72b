#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * What a task list's summary shows: its name and due line, its not-completed and completed counts (or that
 * it has no required tasks), its completion chart and whether it holds comments. The list of task lists
 * draws its entries from the same texts (`TaskListSummaryTexts`). Default-made, it is the empty summary shown
 * before a list loads.
 */
struct TaskListSummary {
    Q_GADGET
    QML_VALUE_TYPE(taskListSummary)
    Q_PROPERTY(bool loaded MEMBER loaded CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString dueDay MEMBER dueDay CONSTANT)
    Q_PROPERTY(QString dueTimes MEMBER dueTimes CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(int notCompleted MEMBER notCompleted CONSTANT)
    Q_PROPERTY(int completed MEMBER completed CONSTANT)
    Q_PROPERTY(QString completedText MEMBER completedText CONSTANT)
    Q_PROPERTY(bool noRequiredTasks READ noRequiredTasks CONSTANT)
    Q_PROPERTY(bool chartEnabled READ chartEnabled CONSTANT)
    Q_PROPERTY(double progress READ progress CONSTANT)
    Q_PROPERTY(bool hasComments MEMBER hasComments CONSTANT)

public:
    bool loaded = false;
    QString name;
    /** The day in front of the times, in bold; empty for a week's list. */
    QString dueDay;
    /** "from - to"; empty when the list has no due times. */
    QString dueTimes;
    bool overdue = false;
    int notCompleted = 0;
    int completed = 0;
    /** "Completed", and the completion's moment after " - " once the list has one. */
    QString completedText;
    bool hasComments = false;

    /** Loaded, with neither a completed nor a not-completed required task. */
    [[nodiscard]] bool noRequiredTasks() const { return loaded && notCompleted == 0 && completed == 0; }
    [[nodiscard]] bool chartEnabled() const { return notCompleted + completed > 0; }
    /** The completed share, 0 to 1. */
    [[nodiscard]] double progress() const;
    /** The counts on one line, as the list of task lists shows them. */
    [[nodiscard]] QString countsText() const;
    bool operator==(const TaskListSummary &) const = default;
};

} // namespace kv
