#pragma once

#include "foundation/qmlid.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <algorithm>

namespace kv {

/** A line of the list of task lists: a section title ("Today", "This Week", ...) or one task list. */
struct TaskListEntryRow {
    Q_GADGET
    QML_VALUE_TYPE(taskListEntryRow)
    Q_PROPERTY(QString taskListId READ taskListIdText CONSTANT)
    Q_PROPERTY(bool isSection MEMBER isSection CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString styledTitle MEMBER styledTitle CONSTANT)
    Q_PROPERTY(QString activeTime MEMBER activeTime CONSTANT)
    Q_PROPERTY(QString dueDay MEMBER dueDay CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(QString countsText MEMBER countsText CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(bool hasCountedRows MEMBER hasCountedRows CONSTANT)
    Q_PROPERTY(int followUps MEMBER followUps CONSTANT)
    Q_PROPERTY(int comments MEMBER comments CONSTANT)
    Q_PROPERTY(int photos MEMBER photos CONSTANT)
    Q_PROPERTY(bool covered MEMBER covered CONSTANT)
    Q_PROPERTY(QString assignedInitial MEMBER assignedInitial CONSTANT)
    Q_PROPERTY(int offlineRows MEMBER offlineRows CONSTANT)

public:
    /** Section rows carry their section's position instead. */
    qint64 taskListId = 0;
    bool isSection = false;
    QString title;
    /** A section's title in the header font and its colour, escaped, for the shared date header. */
    QString styledTitle;
    /** A section's active time beside its title; empty when it has none. */
    QString activeTime;
    /** The day in front of the due times; empty for a week's list. */
    QString dueDay;
    QString dueText;
    bool overdue = false;
    QString countsText;
    double progress = 0;
    bool hasCountedRows = false;
    int followUps = 0;
    int comments = 0;
    int photos = 0;
    /** Offline, and the list itself was never loaded: it cannot be opened. */
    bool covered = false;
    /** The user's first initial when a row's employee control names the user; empty otherwise. */
    QString assignedInitial;
    /** Rows completed while offline: the list's own count once it is on the device, else the server's. */
    int offlineRows = 0;

    [[nodiscard]] QString taskListIdText() const { return qmlid::text(taskListId); }
    [[nodiscard]] QString diffIdentifier() const
    {
        return (isSection ? QStringLiteral("s") : QStringLiteral("e")) + QString::number(taskListId);
    }
    bool operator==(const TaskListEntryRow &) const = default;
};

/** One line of a task list on a phone: a heading, an instruction or a task row with its summary. */
struct TaskListRowSummary {
    Q_GADGET
    QML_VALUE_TYPE(taskListRowSummary)
    Q_PROPERTY(QString rowId READ rowIdText CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool outOfRange MEMBER outOfRange CONSTANT)
    Q_PROPERTY(bool hasFollowUp MEMBER hasFollowUp CONSTANT)
    Q_PROPERTY(bool unnamed MEMBER unnamed CONSTANT)
    Q_PROPERTY(QStringList indicators MEMBER indicators CONSTANT)

public:
    qint64 rowId = 0;
    /** "header", "subheader", "instruction" or "taskRow". */
    QString kind;
    QString title;
    /** The row's values, joined. */
    QString summary;
    /** "Complete", "Incomplete" or "Optional" for task rows. */
    QString status;
    bool outOfRange = false;
    bool hasFollowUp = false;
    /** A task row without a first label text, titled "Unnamed Task". */
    bool unnamed = false;
    /** The images of the row's marks in their five places; empty where a place is hidden. */
    QStringList indicators;

    [[nodiscard]] QString rowIdText() const { return qmlid::text(rowId); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(rowId); }
    bool operator==(const TaskListRowSummary &) const = default;
};

/** One control of the row editor. */
struct TaskListControlRow {
    Q_GADGET
    QML_VALUE_TYPE(taskListControlRow)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QString rangeText MEMBER rangeText CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(int border MEMBER border CONSTANT)
    Q_PROPERTY(bool redText MEMBER redText CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool editable MEMBER editable CONSTANT)
    Q_PROPERTY(bool probe MEMBER probe CONSTANT)
    Q_PROPERTY(bool bluetooth MEMBER bluetooth CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)

public:
    /** The control's place in its row. */
    int index = 0;
    /** The control kind's code. */
    int kind = 0;
    QString title;
    QString valueText;
    QString rangeText;
    bool checked = false;
    QStringList options;
    /** TaskListBorder as a number. */
    int border = 0;
    bool redText = false;
    /** Off while the row's not-applicable box is ticked or a past day is browsed. */
    bool enabled = true;
    /** A kind the phone edits in place (number, temperature, pH, text, check box, not applicable, choice). */
    bool editable = false;
    /** A temperature whose probe button shows: today's list, a connected probe and a store that uses them. */
    bool probe = false;
    /** The value came from a probe. */
    bool bluetooth = false;
    /** The title's colour: very light while the row's not-applicable box is ticked, blue otherwise. */
    QColor titleColor;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const TaskListControlRow &) const = default;
};

/** One column of a task row in the tablet's grid: the control sitting in it, if any, and its width. */
struct TaskListGridCell {
    Q_GADGET
    QML_VALUE_TYPE(taskListGridCell)
    Q_PROPERTY(int column MEMBER column CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(kv::TaskListControlRow control MEMBER control CONSTANT)
    Q_PROPERTY(bool empty MEMBER empty CONSTANT)
    Q_PROPERTY(bool probe MEMBER probe CONSTANT)
    Q_PROPERTY(bool bluetooth MEMBER bluetooth CONSTANT)

public:
    /** 1-based. */
    int column = 0;
    double width = 0;
    TaskListControlRow control;
    /** No control in this column. */
    bool empty = true;
    /** A temperature whose probe button shows: today's list, a connected probe and a store that uses them. */
    bool probe = false;
    /** The value came from a probe. */
    bool bluetooth = false;

    bool operator==(const TaskListGridCell &) const = default;
};

/** One line of the tablet's grid: a heading with its column labels, an instruction, or a task row. */
struct TaskListGridRow {
    Q_GADGET
    QML_VALUE_TYPE(taskListGridRow)
    Q_PROPERTY(QString rowId READ rowIdText CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(QVariantList cells READ cellList CONSTANT)
    /** A heading with at least one column label. */
    Q_PROPERTY(bool hasLabels READ hasLabels CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(bool hasFollowUp MEMBER hasFollowUp CONSTANT)
    Q_PROPERTY(bool completedOffline MEMBER completedOffline CONSTANT)
    Q_PROPERTY(int comments MEMBER comments CONSTANT)
    Q_PROPERTY(int photos MEMBER photos CONSTANT)
    Q_PROPERTY(QStringList indicators MEMBER indicators CONSTANT)

public:
    qint64 rowId = 0;
    QString kind;
    /** The heading or the instruction. */
    QString title;
    /** From the grid's cached geometry. */
    double height = 0;
    /** The columns of a task row, or the labels of a heading (as label controls). */
    QList<TaskListGridCell> cells;
    QString status;
    double progress = 0;
    bool hasFollowUp = false;
    bool completedOffline = false;
    int comments = 0;
    int photos = 0;
    /** The images of the row's marks in their five places; empty where a place is hidden. */
    QStringList indicators;

    [[nodiscard]] QString rowIdText() const { return qmlid::text(rowId); }
    [[nodiscard]] QVariantList cellList() const
    {
        QVariantList list;
        list.reserve(cells.size());
        for (const auto &cell : cells)
            list << QVariant::fromValue(cell);
        return list;
    }
    [[nodiscard]] bool hasLabels() const
    {
        return std::any_of(cells.begin(), cells.end(), [](const TaskListGridCell &cell) { return !cell.empty; });
    }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(rowId); }
    bool operator==(const TaskListGridRow &) const = default;
};

} // namespace kv
