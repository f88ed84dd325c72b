/*
 * Drives the screen of one open task list. open() stores the list's id, points the row editor at
 * it and asks the model to load; taskListLoaded() and rowChanged() then rebuild the phone's lines
 * and the tablet's grid from what the model holds. The list itself is not kept here: it is fetched
 * through currentList() when needed, so it can be null while an id is set. An id of 0 means that
 * no list is open. Since both item lists are made anew on each rebuild, the keyboard's place and
 * the linked row are remembered by id and not by position.
 */
#include "tasklistdetailcontroller.h"

#include "tasklistcontroltexts.h"
#include "tasklistdto.h"
#include "tasklistmodel.h"
#include "tasklistrowitemscontroller.h"
#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "tasklistsummarytexts.h"
#include "tasklisttaskrowcontroller.h"
#include "tasklistviewhelper.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "foundation/qmlid.h"
#include "models/tasklistentries.h"
#include "models/tasklistinputcontrols.h"
#include "shell/thermometers/kvbletempfacade.h"

#include "mobilecore/util/notificationcenter.h"

#include <QJsonObject>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

// The body reads m_deps because deps has been moved from. The model, environment and row
// controller must be set by then, as the signals of the last are connected here.
TaskListDetailController::TaskListDetailController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    TaskListCommentsController::Dependencies commentDeps;
    commentDeps.synchronizer = m_deps.synchronizer;
    commentDeps.environment = m_deps.environment;
    m_listComments = new TaskListCommentsController(std::move(commentDeps), this);
    // The full set of comments is kept per list id, and openListComments() prefers it to the
    // comments stored in the list. The count is also written to the list, because
    // detailHasComments() reads it there. If the model no longer holds that list, only the kept
    // set changes.
    connect(m_listComments, &TaskListCommentsController::listCommented, this,
        [this](std::uint64_t taskListId, const std::vector<TaskListCommentsController::Comment> &all) {
            m_keptListComments[taskListId] = all;
            if (const auto list = m_deps.model->taskListForID(taskListId))
                list->commentCount = unsigned(all.size());
            Q_EMIT listEdited();
            Q_EMIT detailChanged();
        });
    // The row id is dropped because a change to one row rebuilds the whole list.
    connect(m_deps.rows, &TaskListTaskRowController::rowChanged, this,
        [this](qint64 taskListId, qint64) { rowChanged(taskListId); });
    connect(m_deps.rows, &TaskListTaskRowController::editorClosed, this, &TaskListDetailController::rebuildRows);
    if (m_deps.center) {
        // A probe that connects or disconnects also changes what grid cells show, so these pass
        // true and the grid is rebuilt. A new temperature passes false and touches only the live
        // reading, which spares a grid rebuild for each measurement.
        for (const auto *name : {"THERM_CONN", "THERMO_SDK_CONN", "THERM_DISCONN"})
            m_deps.center->observe(
                QString::fromLatin1(name), this, [this](const Notification &) { onThermometer(true); });
        m_deps.center->observe(QStringLiteral("THERM_TEMPERATURE_DID_CHANGE"), this,
            [this](const Notification &) { onThermometer(false); });
    }
}

TaskListDetailController::~TaskListDetailController() = default;

// Null both when nothing is open and when the model does not hold the open list, so callers test
// the result before using it.
std::shared_ptr<TaskListDTO> TaskListDetailController::currentList() const
{
    return m_taskListId ? m_deps.model->taskListForID(m_taskListId) : nullptr;
}

// The model has a previous date only while a day other than the current one is shown.
bool TaskListDetailController::browsingPast() const
{
    return m_deps.model->previousDate().has_value();
}

// The id is set and the row controller is pointed at the list before the rebuilds, since
// rebuildRows() looks the list up by id and rebuildGrid() gets its cells from that controller. A
// list the model already holds therefore fills both at once. The load is requested last, when all
// the state its answer relies on is in place.
void TaskListDetailController::open(std::uint64_t taskListId, const QString &title)
{
    m_taskListId = taskListId;
    // A link from an earlier list is dropped here, so showLinkedRow() has to come after open() to
    // have an effect.
    if (std::exchange(m_linkedRowId, 0) != 0)
        Q_EMIT linkedRowChanged();
    m_detailTitle = title;
    // Stays true until taskListLoaded() gets an answer that carries this list's id; until then
    // detailSummary() is empty and showsProblemLoading() is false.
    m_detailLoading = true;
    m_deps.environment->trackScreen(QStringLiteral("QTL Task List Edit Screen"));
    m_deps.rows->setTaskList(taskListId, title);
    rebuildRows();
    rebuildGrid();
    // Probes are read into today's lists only.
    if (!browsingPast() && m_deps.environment->usesThermometers())
        if (auto *probes = m_deps.environment->thermometers())
            probes->startScanning();
    Q_EMIT detailChanged();
    m_deps.model->loadTaskListData(m_deps.model->previousDate(), taskListId, true);
}

// A refusal changes nothing, so the caller can simply stay on the page. It also returns false when
// no list is open.
bool TaskListDetailController::close()
{
    if (m_taskListId == 0 || m_deps.rows->holdsList())
        return false;
    // Cleared before the calls below, so that anything they trigger here, such as rebuildRows() on
    // editorClosed, finds no open list.
    m_taskListId = 0;
    m_gridFocusCell.clear();
    m_deps.rows->setTaskList(0, QString());
    m_rows.setItems({});
    m_grid.setItems({});
    if (m_deps.environment->usesThermometers())
        if (auto *probes = m_deps.environment->thermometers())
            probes->disconnectDevices();
    // With the id at 0 there is no current list, so this empties the reading and tells the page if
    // one was showing.
    updateLiveReading();
    Q_EMIT detailChanged();
    Q_EMIT closed();
    return true;
}

// Unlike open(), this leaves m_detailLoading alone, so the summary stays up while the list is read
// again.
void TaskListDetailController::reload()
{
    if (m_taskListId == 0)
        return;
    // A pull reads the list whatever the path says; a refused read keeps the rows and says why.
    m_deps.model->loadTaskListData(m_deps.model->previousDate(), m_taskListId, false);
}

QDateTime TaskListDetailController::lastUpdated() const
{
    const auto loaded = m_deps.model->dataLoadDate();
    // The load instant is in milliseconds since the epoch and is handed out in UTC. Before the
    // first load the result is an invalid QDateTime.
    return loaded ? QDateTime::fromMSecsSinceEpoch(qint64(loaded->toUDate()), QTimeZone::utc()) : QDateTime();
}

bool TaskListDetailController::showsProblemLoading() const
{
    return detailOpen() && !m_detailLoading && m_deps.model->isDataStale(QStringLiteral("TaskList"), m_taskListId);
}

void TaskListDetailController::taskListLoaded(const QVariantMap &info)
{
    if (m_taskListId == 0)
        return;
    // Any task-list refresh (the list's own load, or the reload after the offline queue was replayed)
    // reads the list afresh: the open rows and the editor show what the cache now holds.
    if (info.value(QStringLiteral("taskListID")).toULongLong() == m_taskListId) {
        // Only the open list's own answer ends the loading state. An answer for another list, or
        // one without an id (which reads as 0), skips this block but still refreshes everything
        // below.
        m_detailLoading = false;
        // A failed load is reported only when there is no copy to show; with a copy in the model
        // the rows simply stay.
        if (!currentList() && !info.value(QStringLiteral("success")).toBool())
            Q_EMIT alertRequested(localized("Due to connectivity issues, we are unable to load the selected task "
                                            "list. Please try again once you're online."));
    }
    // The row controller goes first because rebuildGrid() takes its cells from controlRowFor().
    m_deps.rows->taskListLoaded();
    // The open list's entry counts what its rows hold now; rows completed offline get no completion moment.
    if (const auto entry = m_deps.model->taskListsEntryForID(m_taskListId); entry && currentList()) {
        m_deps.model->updateTaskListEntry(*entry, m_deps.environment->isReachable());
        Q_EMIT listEdited();
    }
    rebuildRows();
    rebuildGrid();
    updateLiveReading();
    Q_EMIT detailChanged();
}

void TaskListDetailController::rowChanged(qint64 taskListId)
{
    // Changes to a list other than the open one are ignored, and so is a change that arrives after
    // close().
    if (taskListId != qint64(m_taskListId) || m_taskListId == 0)
        return;
    rebuildRows();
    rebuildGrid();
    Q_EMIT listEdited();
    Q_EMIT detailChanged();
}

void TaskListDetailController::openTaskRow(qint64 rowId)
{
    m_deps.rows->openRow(rowId);
}

void TaskListDetailController::openTaskRowMenu(qint64 rowId)
{
    m_deps.rows->openRowMenu(rowId);
}

// The row type string decides which class a row is cast to, so the two must agree. Row kinds not
// named here, "hidden" among them, get no line. With no current list the model is emptied.
void TaskListDetailController::rebuildRows()
{
    QList<TaskListRowSummary> rows;
    if (const auto list = currentList()) {
        for (const auto &row : list->rows) {
            TaskListRowSummary summary;
            summary.rowId = qint64(row->rowId);
            summary.kind = row->rowType;
            if (row->rowType == u"header" || row->rowType == u"subheader") {
                // A heading without text opens its section without a band over it.
                summary.title = static_cast<const older::TaskListHeaderRowDTO &>(*row).heading.value_or(QString());
                if (summary.title.isEmpty())
                    continue;
            } else if (row->rowType == u"instruction" || row->rowType == u"spacer") {
                // A spacer is drawn as an instruction line, blank when it has no text.
                summary.kind = QStringLiteral("instruction");
                summary.title = static_cast<const older::TaskListInstructionRowDTO &>(*row).text.value_or(QString());
            } else if (row->rowType == u"taskRow") {
                const auto &task = static_cast<const older::TaskListTaskRowDTO &>(*row);
                summary.title = TaskListViewHelper::taskTitleOfRow(task);
                QStringList values;
                for (const auto &control : task.controls) {
                    const QString text = TaskListControlTexts::valueText(*control);
                    if (!text.isEmpty())
                        values << text;
                    // The flag builds up over all controls: one value outside either range marks
                    // the whole row. The check stands outside the text test, so a control that
                    // shows no text counts too.
                    summary.outOfRange = summary.outOfRange || TaskListViewHelper::controlOutOfRange(*control)
                        || TaskListViewHelper::controlOutOfQualityRange(*control);
                }
                summary.summary = values.join(u" · ");
                // Completion is looked up by rowId, but the follow-up on the next line by taskID;
                // the two ids are not interchangeable.
                summary.status = TaskListControlTexts::statusText(list->completion(task.rowId).status);
                summary.hasFollowUp = list->followUpOfTask(task.taskID).has_value();
                summary.unnamed = TaskListViewHelper::isUnnamed(task);
                summary.indicators = TaskListViewHelper::indicatorImagesOfRow(task, *list);
            } else {
                continue;
            }
            rows << summary;
        }
    }
    m_rows.setItems(rows);
}

void TaskListDetailController::setGridWidth(double width)
{
    // A width of zero or less is ignored and the last usable one kept, so a page that briefly has
    // no size does not empty the grid.
    if (width <= 0 || !m_deps.isPad)
        return;
    m_gridWidth = width;
    rebuildGrid();
}

namespace {

/** A grid cell the keyboard stops at: one that takes input now (not a label nor a calculated value). */
bool takesKeyboard(const TaskListGridCell &cell)
{
    // The cell carries the control's kind as an int, hence the cast. A cell without a control
    // still has a default kind, which is why both filters test cell.empty as well.
    const auto kind = older::TaskListControlType(cell.control.kind);
    return !cell.empty && cell.control.enabled && kind != older::TaskListControlType::label
        && kind != older::TaskListControlType::calculated;
}

/** A typed field (number, temperature, pH, text) that takes a value now: the field bar goes through these. */
bool isTypedField(const TaskListGridCell &cell)
{
    const auto kind = older::TaskListControlType(cell.control.kind);
    return !cell.empty && cell.control.enabled
        && (kind == older::TaskListControlType::number || kind == older::TaskListControlType::temperature
            || kind == older::TaskListControlType::ph || kind == older::TaskListControlType::text);
}

// The page reads this text as gridFocusCell, and noteGridFocus() compares against it, so the
// format has to stay the same for both. Row 12 with control 3 gives "12 3".
QString gridCellName(qint64 rowId, int index)
{
    return qmlid::text(rowId) + u' ' + QString::number(index);
}

} // namespace

bool TaskListDetailController::moveGridFocus(const QString &rowId, int index, bool forward)
{
    const auto id = qmlid::parse(rowId);
    // An id that does not parse counts as having no neighbour.
    return id && moveGridFocus(*id, index, forward);
}

bool TaskListDetailController::moveGridFocus(qint64 rowId, int index, bool forward)
{
    const auto next = gridNeighbour(rowId, index, forward, takesKeyboard);
    if (!next)
        return false;
    moveGridFocusTo(*next);
    return true;
}

// Flattens the grid into one list of places and steps one forward or back from the given cell.
// With a number, a label and a text field in a row, moving forward from the number under
// takesKeyboard lands on the text field, since the label was never added.
std::optional<TaskListDetailController::GridPlace> TaskListDetailController::gridNeighbour(
    qint64 rowId, int index, bool forward, bool (*stops)(const TaskListGridCell &)) const
{
    // The task rows' cells in reading order: the given one, and those it stops at around it.
    std::vector<GridPlace> places;
    // Kept as an index and not as a pointer or iterator, because places can reallocate while it
    // grows.
    std::optional<std::size_t> given;
    const auto &rows = m_grid.items();
    for (int r = 0; r < int(rows.size()); ++r) {
        const TaskListGridRow &row = rows.at(r);
        if (row.kind != u"taskRow")
            continue;
        for (const TaskListGridCell &cell : row.cells) {
            // Empty cells are ruled out because the control index they hold is only a default and
            // could match by chance.
            const bool isGiven = row.rowId == rowId && !cell.empty && cell.control.index == index;
            if (isGiven)
                given = places.size();
            // The given cell is added even when the filter would reject it, so one can move away
            // from a cell that has just been disabled or is not a typed field.
            if (isGiven || stops(cell))
                places.push_back({r, row.rowId, cell.control.index});
        }
    }
    // The cell is no longer in the grid, for example because its row went away in a rebuild.
    if (!given)
        return std::nullopt;
    // Adding one to the index, instead of taking one from the size, keeps the unsigned arithmetic
    // from wrapping. With three places and the given one at 2, the test is 3 < 3, so there is no
    // next place.
    if (forward && *given + 1 < places.size())
        return places[*given + 1];
    if (!forward && *given > 0)
        return places[*given - 1];
    return std::nullopt;
}

void TaskListDetailController::moveGridFocusTo(const GridPlace &place)
{
    // The name is stored and announced before gridFocusMoved, so whoever scrolls to the row
    // already sees the new gridFocusCell. place.row is a position in the grid, while place.rowId
    // is the row's id.
    m_gridFocusCell = gridCellName(place.rowId, place.index);
    Q_EMIT gridFocusChanged();
    Q_EMIT gridFocusMoved(place.row);
}

bool TaskListDetailController::moveTypedFocus(const QString &rowId, int index, bool forward)
{
    const auto id = qmlid::parse(rowId);
    const auto next = id ? gridNeighbour(*id, index, forward, isTypedField) : std::nullopt;
    if (!next)
        return false;
    moveGridFocusTo(*next);
    return true;
}

// Runs the same search as moveTypedFocus() without moving, so what it says matches what a move
// would do as long as the grid stays the same.
bool TaskListDetailController::hasTypedField(const QString &rowId, int index, bool forward) const
{
    const auto id = qmlid::parse(rowId);
    return id && gridNeighbour(*id, index, forward, isTypedField).has_value();
}

void TaskListDetailController::leaveGridFocus()
{
    if (m_gridFocusCell.isEmpty())
        return;
    m_gridFocusCell.clear();
    Q_EMIT gridFocusChanged();
}

void TaskListDetailController::noteGridFocus(const QString &rowId, int index)
{
    const auto id = qmlid::parse(rowId);
    // A cell that reports the focus moveGridFocusTo() has just given it matches the stored name,
    // so no second signal goes out.
    if (!id || gridCellName(*id, index) == m_gridFocusCell)
        return;
    m_gridFocusCell = gridCellName(*id, index);
    Q_EMIT gridFocusChanged();
}

void TaskListDetailController::refocusGridLater()
{
    // A zero timer fires from the event loop, after the current call has returned. With this
    // object as its context, it is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, &TaskListDetailController::gridRefocusDue);
}

void TaskListDetailController::rebuildGrid()
{
    const auto list = m_deps.isPad ? currentList() : nullptr;
    // The grid needs a tablet, a list and a known width. open() may run before the page reports
    // its width; setGridWidth() then fills the grid.
    if (!list || m_gridWidth <= 0) {
        m_grid.setItems({});
        return;
    }
    // Same widths keep every measured height: only new rows are measured.
    m_layout.setGeometry(list->columnWidths, m_gridWidth);
    const auto &widths = m_layout.widths();
    // Takes the larger of the two counts so that no declared column is left out. With a column
    // count of 5 and 3 widths, a task row gets five cells, the last two with width 0.
    const int columns = std::max<int>(list->columnCount, int(widths.size()));
    QList<TaskListGridRow> rows;
    rows.reserve(qsizetype(list->rows.size()));
    for (const auto &row : list->rows) {
        // Hidden rows are dropped, so a row's position in the grid can differ from its position in
        // list->rows.
        if (row->rowType == u"hidden")
            continue;
        TaskListGridRow line;
        line.rowId = qint64(row->rowId);
        line.kind = row->rowType;
        line.height = m_layout.heightOf(*row);
        if (row->rowType == u"header" || row->rowType == u"subheader") {
            const auto &header = static_cast<const older::TaskListHeaderRowDTO &>(*row);
            line.title = header.heading.value_or(QString());
            // Labels of columns beyond the grid's widths are not shown.
            for (std::size_t c = 0; c < widths.size(); ++c) {
                TaskListGridCell cell;
                cell.column = int(c + 1);
                cell.width = widths[c];
                // Label columns count from 1, as cell.column does. The loop runs to the end, so of
                // several labels for one column the last with text is shown.
                for (const auto &label : header.labels) {
                    if (label && label->columnNumber == cell.column && label->text && !label->text->isEmpty()) {
                        cell.empty = false;
                        cell.control.kind = int(older::TaskListControlType::label);
                        cell.control.valueText = *label->text;
                    }
                }
                line.cells << cell;
            }
        } else if (row->rowType == u"taskRow") {
            const auto &task = static_cast<const older::TaskListTaskRowDTO &>(*row);
            for (int c = 1; c <= columns; ++c) {
                TaskListGridCell cell;
                cell.column = c;
                // Columns the widths do not reach collapse.
                cell.width = std::size_t(c - 1) < widths.size() ? widths[std::size_t(c - 1)] : 0;
                for (std::size_t i = 0; i < task.controls.size(); ++i) {
                    const auto &control = *task.controls[i];
                    // The first control found for a column takes the cell, and the break ends the
                    // search.
                    if (control.columnNumber != c)
                        continue;
                    cell.empty = false;
                    // The index handed over is the control's place in task.controls, not its
                    // column: a first control that sits in column 3 is passed as 0.
                    cell.control = m_deps.rows->controlRowFor(control, task, int(i));
                    cell.probe = cell.control.probe;
                    cell.bluetooth = cell.control.bluetooth;
                    break;
                }
                line.cells << cell;
            }
            const TaskRowCompletion completion = list->completion(task.rowId);
            line.status = TaskListControlTexts::statusText(completion.status);
            const auto counted = completion.completedCount + completion.notCompletedCount;
            // Three completed and one not completed give 0.75. A row where nothing counts gets 0,
            // which avoids dividing zero by zero.
            line.progress = counted > 0 ? double(completion.completedCount) / double(counted) : 0;
            line.hasFollowUp = list->followUpOfTask(task.taskID).has_value();
            line.completedOffline = task.completedOffline;
            // Looked up with find() because operator[] would add an entry for each row without
            // comments; a missing entry means 0. The photo counts work the same way.
            const auto comments = list->rowCommentCounts.find(task.rowId);
            line.comments = comments == list->rowCommentCounts.end() ? 0 : int(comments->second);
            const auto photos = list->rowPhotoCounts.find(task.rowId);
            line.photos = photos == list->rowPhotoCounts.end() ? 0 : int(photos->second);
            line.indicators = TaskListViewHelper::indicatorImagesOfRow(task, *list);
        } else {
            line.title = static_cast<const older::TaskListInstructionRowDTO &>(*row).text.value_or(QString());
        }
        rows << line;
    }
    m_grid.setItems(rows);
}

void TaskListDetailController::onThermometer(bool connectionChanged)
{
    updateLiveReading();
    if (connectionChanged)
        rebuildGrid();
}

void TaskListDetailController::updateLiveReading()
{
    // The tablet's grid shows the reading over the whole list; the phone's editor over its own row.
    const auto list = m_deps.isPad ? currentList() : nullptr;
    const QString reading = list ? TaskListTaskRowController::liveReadingFor(
                                m_deps.environment->thermometers(), list->taskRows(), browsingPast())
                                 : QString();
    // Thermometer messages can repeat the same reading, so the page is told only when the text
    // changes.
    if (reading == m_liveReading)
        return;
    m_liveReading = reading;
    Q_EMIT liveReadingChanged();
}

void TaskListDetailController::showLinkedRow(std::uint64_t rowId)
{
    // The row's id is stored and not its place, since a rebuild can shift places;
    // linkedGridIndex() finds the place on each read.
    m_linkedRowId = rowId;
    Q_EMIT linkedRowChanged();
}

int TaskListDetailController::linkedGridIndex() const
{
    if (m_linkedRowId == 0)
        return -1;
    const auto &rows = m_grid.items();
    // Only task rows can match, and the result counts headings and instructions too: a heading
    // followed by the linked row gives 1.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).kind == u"taskRow" && rows.at(i).rowId == qint64(m_linkedRowId))
            return int(i);
    return -1;
}

QString TaskListDetailController::detailDate() const
{
    const auto day = m_deps.model->previousDate().value_or(Instant::now());
    // Formatted in the store's time zone, so near midnight the day shown is the store's and not
    // the device's.
    return KVDateTimeFormatter::initWeekdayMonthDayTimeZone(m_deps.model->storeTimeZoneName()).stringFromDate(day);
}

TaskListSummary TaskListDetailController::detailSummary() const
{
    const auto entry = m_taskListId ? m_deps.model->taskListsEntryForID(m_taskListId) : nullptr;
    // An entry alone is not enough: the summary also waits for the load to end and for the list
    // itself to be there.
    if (m_detailLoading || !entry || !currentList())
        return {};
    TaskListSummary summary = TaskListSummaryTexts(m_deps.model->storeTimeZoneName()).summaryOf(*entry, *m_deps.model);
    // Replaces whatever summaryOf() set with the open list's own count, which follows comments
    // added here.
    summary.hasComments = detailHasComments();
    return summary;
}

bool TaskListDetailController::detailHasComments() const
{
    const auto list = currentList();
    return list && list->commentCount > 0;
}

void TaskListDetailController::openListMenu()
{
    if (m_taskListId == 0 || m_listMenuOpen)
        return;
    m_listMenuOpen = true;
    Q_EMIT listMenuChanged();
}

void TaskListDetailController::closeListMenu()
{
    // Clears the flag and tests its old value in one step, so closing a menu that is not open
    // sends no signal.
    if (!std::exchange(m_listMenuOpen, false))
        return;
    Q_EMIT listMenuChanged();
}

void TaskListDetailController::openListComments()
{
    // The menu closes even when there turns out to be no list to show comments for.
    closeListMenu();
    const auto list = currentList();
    if (!list)
        return;
    std::vector<TaskListCommentsController::Comment> comments;
    // Comments added here win over those in the list. They are copied, so the move into openList()
    // below does not empty the kept set.
    if (const auto kept = m_keptListComments.find(m_taskListId); kept != m_keptListComments.end())
        comments = kept->second;
    else {
        const followUpTexts::People people{
            m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
        // The list's comments are wrapped under a "comments" key so that the reader for a row's
        // items can be reused; only the comments of its result are taken. The callback turns a
        // person's id into a name.
        comments = TaskListRowItemsController::readRowItems(
            QJsonObject{{QStringLiteral("comments"), list->comments}}, [&people](std::int64_t id) {
                return people.nameOf(id, QString());
            }).comments;
    }
    m_deps.environment->trackScreen(QStringLiteral("Task List Comment Screen"));
    m_listComments->openList(m_taskListId, m_detailTitle, std::move(comments));
}

// ---------------------------------------------------------------- ids as the pages hand them back

void TaskListDetailController::openTaskRow(const QString &rowId)
{
    // The pages pass ids as text; one that does not parse is ignored and nothing opens.
    if (const auto id = qmlid::parse(rowId))
        openTaskRow(*id);
}

void TaskListDetailController::openTaskRowMenu(const QString &rowId)
{
    if (const auto id = qmlid::parse(rowId))
        openTaskRowMenu(*id);
}

} // namespace kv
