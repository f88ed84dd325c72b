/*
 * Turns calls that carry a text row id into calls of the same-named numeric overloads. Each method
 * parses the id and, if that succeeds, forwards it with the remaining arguments, so this layer
 * keeps no state of its own. An id that does not parse ends the call: the void methods do nothing
 * and the bool ones return false.
 */
#include "tasklisttaskrowcontroller.h"

#include "foundation/qmlid.h"

// The pages hand row ids back as text; each overload reads the id and goes on as the numeric one does.

namespace kv {

void TaskListTaskRowController::openRow(const QString &rowId)
{
    // The parsed id selects the numeric overload; passing rowId on would call this method again
    // without end.
    if (const auto id = qmlid::parse(rowId))
        openRow(*id);
}

bool TaskListTaskRowController::commitText(const QString &rowId, int index, const QString &text)
{
    const auto id = qmlid::parse(rowId);
    // The id is dereferenced only after a successful parse, so false means an unreadable id or a
    // refusal by the numeric overload.
    return id && commitText(*id, index, text);
}

void TaskListTaskRowController::toggle(const QString &rowId, int index)
{
    if (const auto id = qmlid::parse(rowId))
        toggle(*id, index);
}

void TaskListTaskRowController::choose(const QString &rowId, int index, const QString &option)
{
    if (const auto id = qmlid::parse(rowId))
        choose(*id, index, option);
}

void TaskListTaskRowController::step(const QString &rowId, int index, int direction, bool saveDefaultDate)
{
    if (const auto id = qmlid::parse(rowId))
        step(*id, index, direction, saveDefaultDate);
}

void TaskListTaskRowController::pickDate(const QString &rowId, int index, const QDateTime &picked)
{
    // Only the calendar day goes on: picks at 00:10 and 23:30 of one day forward the same value.
    if (const auto id = qmlid::parse(rowId))
        pickDate(*id, index, picked.date());
}

void TaskListTaskRowController::clear(const QString &rowId, int index)
{
    if (const auto id = qmlid::parse(rowId))
        clear(*id, index);
}

void TaskListTaskRowController::openAttachment(const QString &rowId, int index)
{
    if (const auto id = qmlid::parse(rowId))
        openAttachment(*id, index);
}

bool TaskListTaskRowController::readProbe(const QString &rowId, int index)
{
    const auto id = qmlid::parse(rowId);
    return id && readProbe(*id, index);
}

void TaskListTaskRowController::openEmployeeChooser(const QString &rowId, int index)
{
    if (const auto id = qmlid::parse(rowId))
        openEmployeeChooser(*id, index);
}

void TaskListTaskRowController::openRowMenu(const QString &rowId)
{
    if (const auto id = qmlid::parse(rowId))
        openRowMenu(*id);
}

void TaskListTaskRowController::openRowItems(const QString &rowId)
{
    if (const auto id = qmlid::parse(rowId))
        openRowItems(*id);
}

} // namespace kv
