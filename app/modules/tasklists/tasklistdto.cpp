/*
 * Turns the cached JSON of a task list into row and control objects and answers questions about
 * them. The raw JSON is read twice: once through the row builder, then again directly for what
 * depends on a row's place or raw fields, such as spreadsheet names and photo counts. The row
 * queries go through `taskRows`, which hands out shared pointers, so a change made through them is
 * a change to the list itself. Completion is pushed, not derived on reading: `completion` knows
 * only what `calculateCompletion` last stored for a row.
 */
#include "tasklistdto.h"

#include "models/jsonvalue.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistrangecontrols.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kv {

namespace {

// The row builder takes the older JSON type, so the rows go through compact text and are parsed
// again. An exception on the way gives an empty array: the list then opens without rows instead of
// failing.
older::JSONArray taskListDtoRowsArray(const QJsonArray &rows)
{
    try {
        return older::JSONValue::fromJSON(QJsonDocument(rows).toJson(QJsonDocument::Compact)).toArray();
    } catch (...) {
        return {};
    }
}

// A missing key or a value that is no array counts as 0, because `toArray` then gives an empty
// array.
unsigned taskListDtoCount(const QJsonObject &object, const QString &key)
{
    return unsigned(object.value(key).toArray().size());
}

} // namespace

// A bare array leaves `list` empty, so name, comments, widths and follow-ups all read as absent.
// Null comes back only for JSON that is neither array nor object; an object without "rows" gives a
// list with no rows.
std::shared_ptr<TaskListDTO> TaskListDTO::fromCachedJSON(std::uint64_t taskListId, const QJsonValue &json)
{
    QJsonArray rows;
    QJsonObject list;
    if (json.isArray()) {
        rows = json.toArray();
    } else if (json.isObject()) {
        list = json.toObject();
        rows = list.value(QStringLiteral("rows")).toArray();
    } else {
        return nullptr;
    }
    auto taskList = std::make_shared<TaskListDTO>();
    taskList->taskListId = taskListId;
    if (list.value(QStringLiteral("name")).isString())
        taskList->name = list.value(QStringLiteral("name")).toString();
    taskList->rows = older::TaskListRowDTO::buildTaskListRowsWithArray(taskListDtoRowsArray(rows), taskListId);
    taskList->comments = list.value(QStringLiteral("comments")).toArray();
    taskList->commentCount = unsigned(taskList->comments.size());
    for (const QJsonValue &width : list.value(QStringLiteral("columnWidths")).toArray()) {
        // A share outside 0-100 is no share the grid can draw.
        const auto percent = width.toInteger(-1);
        // Text and fractions come out of `toInteger` as -1 and are dropped here too. A dropped
        // width leaves no gap: 30, 150, 20 becomes 30, 20.
        if (percent >= 0 && percent <= 100)
            taskList->columnWidths.push_back(int(percent));
    }
    // 26 is the last column `variableName` has a letter for. A count of 30 becomes 26; -3 becomes
    // 0 and is then derived below like a missing one.
    taskList->columnCount = std::clamp(int(list.value(QStringLiteral("columnCount")).toInteger(0)), 0, 26);
    // Controls in columns 1, 3 and 5 give 5 columns; a list whose task rows hold no controls stays
    // at 0.
    if (taskList->columnCount == 0) {
        std::int64_t highest = 0;
        for (const auto &row : taskList->taskRows())
            for (const auto &control : row->controls)
                highest = std::max(highest, control->columnNumber);
        taskList->columnCount = int(std::clamp<std::int64_t>(highest, 0, 26));
    }

    // Spreadsheet names count every row the list sends, shown or not.
    std::map<std::uint64_t, std::size_t> positions;
    // The position comes from the raw index, so rows that are skipped still use up a number. With
    // a header at index 0 and task row 7 at index 1, row 7 has position 2 and its number control
    // in column 3 is named "C2".
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        // A row is an object with one key, its kind, around its fields. The check also makes
        // `row.begin()` valid below.
        if (row.size() != 1)
            continue;
        const QJsonObject own = row.begin().value().toObject();
        const auto id = own.value(QStringLiteral("id")).toInteger(-1);
        // `emplace` keeps the first position when an id comes twice.
        if (id >= 0)
            positions.emplace(std::uint64_t(id), std::size_t(i + 1));
        if (row.begin().key() == u"taskRow" && id >= 0) {
            taskList->rowCommentCounts[std::uint64_t(id)] = taskListDtoCount(own, QStringLiteral("comments"));
            taskList->rowPhotoCounts[std::uint64_t(id)] = taskListDtoCount(own, QStringLiteral("photos"));
        }
    }
    for (const auto &row : taskList->taskRows()) {
        const auto position = positions.find(row->rowId);
        if (position == positions.end())
            continue;
        for (const older::TaskListControlPtr &control : row->controls) {
            // Past column 26 there is no name, and the empty string put in its place makes
            // `variableControls` pass the control over.
            if (control->type() == older::TaskListControlType::number
                || control->type() == older::TaskListControlType::calculated)
                control->variableName = variableName(control->columnNumber, position->second).value_or(QString());
        }
    }

    for (const QJsonValue &value : list.value(QStringLiteral("taskMeta")).toArray()) {
        const QJsonObject meta = value.toObject();
        const auto taskID = meta.value(QStringLiteral("id")).toInteger(-1);
        const auto followUpID = meta.value(QStringLiteral("followupId")).toInteger(0);
        // Only a positive follow-up id makes a mark, so a task without one gets no entry and
        // `followUpOfTask` answers none.
        if (taskID < 0 || followUpID <= 0)
            continue;
        const QString status = meta.value(QStringLiteral("followupStatus")).toString();
        // Any status text other than the two known ones, a missing one included, counts as 0.
        const unsigned statusIndex = status == u"Complete" ? 2U : (status == u"InProgress" ? 1U : 0U);
        taskList->m_followUps[std::uint64_t(taskID)] = {std::uint64_t(followUpID), statusIndex};
    }
    return taskList;
}

// Column 3 at position 12 is "C12". The range check has to come before the letter lookup, which is
// not checked itself.
std::optional<QString> TaskListDTO::variableName(std::int64_t columnNumber, std::size_t rowPosition)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (columnNumber < 1 || columnNumber > letters.size() || rowPosition == 0)
        return std::nullopt;
    return letters.at(columnNumber - 1) + QString::number(rowPosition);
}

// Builds a new vector on each call. The cast is unchecked and relies on "taskRow" rows being task
// row objects.
std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> TaskListDTO::taskRows() const
{
    std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> result;
    for (const auto &row : rows)
        if (row->rowType == u"taskRow")
            result.push_back(std::static_pointer_cast<older::TaskListTaskRowDTO>(row));
    return result;
}

std::shared_ptr<older::TaskListTaskRowDTO> TaskListDTO::taskRowWithID(std::uint64_t rowId) const
{
    for (const auto &row : taskRows())
        if (row->rowId == rowId)
            return row;
    return nullptr;
}

std::vector<std::shared_ptr<older::TaskListCalculatedControlDTO>> TaskListDTO::calculatedControls() const
{
    std::vector<std::shared_ptr<older::TaskListCalculatedControlDTO>> result;
    for (const auto &row : taskRows())
        for (const auto &control : row->controls)
            if (control->type() == older::TaskListControlType::calculated)
                result.push_back(std::static_pointer_cast<older::TaskListCalculatedControlDTO>(control));
    return result;
}

// Unnamed controls are left out, since they would all share the empty key.
QHash<QString, TLDecimal> TaskListDTO::variableControls() const
{
    QHash<QString, TLDecimal> variables;
    for (const auto &row : taskRows()) {
        for (const auto &control : row->controls) {
            if (control->type() != older::TaskListControlType::number || control->variableName.isEmpty())
                continue;
            const auto value = std::static_pointer_cast<older::TaskListNumberControlDTO>(control)->numberValue();
            variables.insert(control->variableName, value ? TLDecimal::fromDouble(*value) : TLDecimal());
        }
    }
    return variables;
}

// With three required controls, one of them complete, a row counts 1 and 2 and is incomplete; a
// selected not-applicable control turns that into 3 and 0, complete. A row without required
// controls stays optional even then.
TaskRowCompletion TaskListDTO::calculateCompletion(older::TaskListTaskRowDTO &row, bool changeDate, Instant now)
{
    TaskRowCompletion completion;
    bool completeDirty = false;
    for (const auto &control : row.controls) {
        if (control->optional)
            continue;
        if (control->isComplete()) {
            ++completion.completedCount;
            completeDirty = completeDirty || control->dirty;
        } else {
            ++completion.notCompletedCount;
        }
    }
    const older::TaskListControlPtr na = row.selectedNAControl();
    if (completion.completedCount == 0 && completion.notCompletedCount == 0) {
        completion.status = TaskRowStatus::optional;
    } else if (completion.notCompletedCount == 0) {
        completion.status = TaskRowStatus::complete;
    } else if (na) {
        completion.status = TaskRowStatus::complete;
        completion.completedCount += completion.notCompletedCount;
        completion.notCompletedCount = 0;
    } else {
        completion.status = TaskRowStatus::incomplete;
    }
    // An incomplete row loses its date whatever `changeDate` says. Otherwise the date moves only
    // for something touched, so recomputing an unchanged row keeps the old one.
    if (completion.status == TaskRowStatus::incomplete)
        row.completionDate.reset();
    else if (changeDate && ((na && na->dirty) || (completion.status == TaskRowStatus::complete && completeDirty)))
        row.completionDate = now;
    m_completions[row.rowId] = completion;
    return completion;
}

// A row never computed reads as optional with zero counts, just like one without required
// controls.
TaskRowCompletion TaskListDTO::completion(std::uint64_t rowId) const
{
    const auto found = m_completions.find(rowId);
    return found == m_completions.end() ? TaskRowCompletion{} : found->second;
}

std::optional<TaskRowFollowUpMark> TaskListDTO::followUpOfTask(std::uint64_t taskID) const
{
    const auto found = m_followUps.find(taskID);
    if (found == m_followUps.end())
        return std::nullopt;
    return found->second;
}

void TaskListDTO::setFollowUpOfTask(std::uint64_t taskID, std::optional<TaskRowFollowUpMark> mark)
{
    if (mark)
        m_followUps[taskID] = *mark;
    else
        m_followUps.erase(taskID);
}

// Ids are compared as decimal text. User 0 matches nothing, not even a control whose id reads "0".
bool TaskListDTO::hasEmployeeControlAssignedTo(std::int64_t userId) const
{
    if (userId == 0)
        return false;
    const QString user = QString::number(userId);
    for (const auto &row : taskRows())
        for (const auto &control : row->controls)
            if (control->type() == older::TaskListControlType::employee
                && static_cast<const older::TaskListEmployeeControlDTO &>(*control).employeeID() == user)
                return true;
    return false;
}

} // namespace kv
