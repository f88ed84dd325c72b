/*
 * Turns the controls of a task row into display lines and carries the user's input back into them.
 * Rows are looked up by id in the model whenever they are needed, so the open row, the row menu
 * and the employee chooser are held as ids, with 0 for none. Input methods check the row, the
 * control and the locks, alter the shared control in place and end in afterChange. There the
 * completion is worked out again, the write goes out without being waited for, and a value that
 * calls for one opens a follow-up form. Signals from the follow-ups, the thermometer and the row's
 * items lead back to a refresh of the row or of the live reading.
 */
#include "tasklisttaskrowcontroller.h"

#include "tasklistcontroltexts.h"
#include "tasklistdto.h"
#include "tasklistfollowupscontroller.h"
#include "tasklistmodel.h"
#include "tasklistsenvironment.h"

#include "followuptexts.h"
#include "tasklistslog.h"
#include "tasklistviewhelper.h"

#include "foundation/deviceenvironment.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/jsonvalue.h"
#include "models/tasklistentries.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"
#include "shell/style/kvglobalproperties.h"
#include "shell/thermometers/kvbletempfacade.h"

#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>

#include <algorithm>

namespace kv {

using older::TaskListControlType;

namespace {

void logTaskRowWriteKept()
{
    qCDebug(lcTaskLists) << "a task-row write waits in the offline queue";
}

// Nobody waits for a write: the synchronizer keeps what the server did not take and sends it later.
QCoro::Task<void> taskRowSendControl(QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId,
    std::int64_t taskId, older::TaskListControlPtr control, std::optional<QDateTime> completionDate)
{
    // The list can be edited with no synchronizer at hand; the change then stays in the model and
    // nothing is sent.
    if (!synchronizer)
        co_return;
    // The callers drop the returned task, so an exception that left this coroutine would reach
    // nobody. It ends here as a log line. The parameters are taken by value because the coroutine
    // outlives the call that started it.
    try {
        auto write = synchronizer->update(taskListId, taskId, std::move(control), completionDate);
        co_await std::move(write);
    } catch (...) {
        logTaskRowWriteKept();
    }
}

// Comments are addressed by the row's id, while taskRowSendControl addresses a control by the
// task's id. The two ids must not be swapped.
QCoro::Task<void> taskRowSendComment(
    QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId, std::int64_t rowId, TaskListComment comment)
{
    if (!synchronizer)
        co_return;
    try {
        auto write = synchronizer->addTaskRowComments(taskListId, rowId, {std::move(comment)});
        co_await std::move(write);
    } catch (...) {
        logTaskRowWriteKept();
    }
}

// The date and time controls hold a wall-clock day and time as the device reads them.
QDateTime taskRowOnDevice(const QDateTime &at)
{
    // An empty or unknown zone id gives an invalid QTimeZone, and the system's local time is used
    // instead. With a zone two hours ahead of UTC, 23:30 UTC becomes 01:30 of the next day, so the
    // date can change as well as the hour.
    const QTimeZone zone(DeviceEnvironment::current()->timeZoneId.toUtf8());
    return zone.isValid() ? at.toTimeZone(zone) : at.toLocalTime();
}

} // namespace

// Wires up the signals that bring changes back to the row. The follow-ups controller is used
// without a null check and must be there; the notification center may be missing, and then nothing
// here follows the probe.
TaskListTaskRowController::TaskListTaskRowController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    connect(m_deps.followUps, &TaskListFollowUpsController::followUpRaised, this,
        &TaskListTaskRowController::followUpRaisedOnRow);
    connect(m_deps.followUps, &TaskListFollowUpsController::noActionTaken, this,
        &TaskListTaskRowController::noActionOnTriggeredEdit);
    connect(m_deps.followUps, &TaskListFollowUpsController::formOpenChanged, this,
        &TaskListTaskRowController::followUpChanged);
    // The items controller gets the same synchronizer callable and environment as this one. It is
    // a child of this object, so Qt deletes it together with its parent.
    TaskListRowItemsController::Dependencies itemDeps;
    itemDeps.synchronizer = m_deps.synchronizer;
    itemDeps.environment = m_deps.environment;
    m_rowItems = new TaskListRowItemsController(std::move(itemDeps), this);
    connect(m_rowItems, &TaskListRowItemsController::rowChanged, this, &TaskListTaskRowController::rowItemsChanged);
    // The editor's marks (follow-up, comments, photos, offline) follow every change of a row.
    connect(this, &TaskListTaskRowController::rowChanged, this, [this] {
        // A change in any row lands here, also one sent with row id 0, so the marks are refreshed
        // without comparing ids. With no editor open there is nothing to refresh.
        if (m_rowId != 0)
            Q_EMIT editorChanged();
    });
    // The three connection names pass true, which also rebuilds the control lines; the temperature
    // name passes false and touches the reading alone, since readings can come far more often than
    // connections change.
    if (m_deps.center) {
        // The probe's buttons follow its connection; the live banner follows its readings.
        for (const auto *name : {"THERM_CONN", "THERMO_SDK_CONN", "THERM_DISCONN"})
            m_deps.center->observe(
                QString::fromLatin1(name), this, [this](const Notification &) { onThermometer(true); });
        m_deps.center->observe(QStringLiteral("THERM_TEMPERATURE_DID_CHANGE"), this,
            [this](const Notification &) { onThermometer(false); });
    }
}

TaskListTaskRowController::~TaskListTaskRowController() = default;

void TaskListTaskRowController::setTaskList(std::uint64_t taskListId, const QString &title)
{
    // The new id must be in place before updateLiveReading runs below, because the row lookup goes
    // through m_taskListId.
    m_taskListId = taskListId;
    m_taskListTitle = title;
    // Row 0 with index -1 matches no control, so a probe error from the previous list cannot show
    // up on a row of the new one.
    m_probeError = {0, -1};
    if (m_rowId != 0) {
        m_rowId = 0;
        m_controls.setItems({});
        Q_EMIT editorChanged();
    }
    updateLiveReading();
}

// Only the row's id is kept across a load. If the loaded list still has that row, its lines are
// rebuilt from the new data; if not, the editor closes, and rebuildControls then leaves no lines.
// The editorClosed signal belongs to close() and is not sent here.
void TaskListTaskRowController::taskListLoaded()
{
    if (m_rowId != 0 && !rowWithId(qint64(m_rowId))) {
        m_rowId = 0;
        Q_EMIT editorChanged();
    }
    rebuildControls();
    updateLiveReading();
}

// While the follow-up form is open the editor may neither close nor move to another row. Close,
// previous, next and showInputRow ask this first.
bool TaskListTaskRowController::holdsList() const
{
    return m_deps.followUps->formOpen();
}

// Narrower than holdsList: the form must be open and also have been triggered by a value, not
// opened from the row menu. The form is only looked at once formOpen has said yes.
bool TaskListTaskRowController::followUpPromptShown() const
{
    return m_deps.followUps->formOpen() && m_deps.followUps->form()->formTriggered();
}

// List id 0 means that no list is set. Nothing is cached, so after a reload the callers get
// whatever the model holds now, and they must be ready for null.
std::shared_ptr<TaskListDTO> TaskListTaskRowController::currentList() const
{
    return m_taskListId ? m_deps.model->taskListForID(m_taskListId) : nullptr;
}

// Ids of 0 and below give null. That lets callers pass m_rowId or another stored id without first
// checking whether anything is open, and it keeps a negative number from turning into a huge
// unsigned id.
std::shared_ptr<older::TaskListTaskRowDTO> TaskListTaskRowController::rowWithId(qint64 rowId) const
{
    const auto list = currentList();
    return list && rowId > 0 ? list->taskRowWithID(std::uint64_t(rowId)) : nullptr;
}

// A previous date in the model means that a past day is on view. The input methods refuse to
// change anything then, and controlRowFor draws the lines as disabled.
bool TaskListTaskRowController::browsingPast() const
{
    return m_deps.model->previousDate().has_value();
}

// Asked for anew at each write and not stored. Null comes back both when no callable was given and
// when the callable has nothing to offer; the two send coroutines accept it.
TaskListSynchronizer *TaskListTaskRowController::synchronizer() const
{
    return m_deps.synchronizer ? m_deps.synchronizer() : nullptr;
}

KVBLETempFacade *TaskListTaskRowController::thermometers() const
{
    return m_deps.environment->thermometers();
}

// Says whether temperature lines offer the probe: it needs a thermometer facade, today's list, an
// environment that uses thermometers and a connected device. It does not ask whether the device is
// ready to measure; readProbe finds that out and marks an error.
bool TaskListTaskRowController::probeShown() const
{
    auto *probes = thermometers();
    return probes && !browsingPast() && m_deps.environment->usesThermometers() && probes->deviceConnected();
}

// An unknown id leaves the editor on the row it shows. The id is stored before the rebuild,
// because rebuildControls and updateLiveReading both find their row through m_rowId, and
// editorChanged goes out last, when all of it fits together.
void TaskListTaskRowController::openRow(qint64 rowId)
{
    const auto row = rowWithId(rowId);
    if (!row)
        return;
    m_rowId = row->rowId;
    m_editorTitle = TaskListViewHelper::taskTitleOfRow(*row);
    rebuildControls();
    updateLiveReading();
    Q_EMIT editorChanged();
}

QString TaskListTaskRowController::pageText() const
{
    const auto list = currentList();
    if (!list || m_rowId == 0)
        return {};
    const auto rows = list->taskRows();
    const auto at = std::find_if(rows.begin(), rows.end(), [this](const auto &row) { return row->rowId == m_rowId; });
    if (at == rows.end())
        return {};
    // The position counts from 1: the row at offset 2 of 12 reads "3 of 12". An id no longer in
    // the list has already returned an empty text.
    return localized("%1 of %2").arg(int(at - rows.begin()) + 1).arg(rows.size());
}

QString TaskListTaskRowController::editorDay() const
{
    if (m_rowId == 0)
        return {};
    // The past day on view or, without one, the present moment. The day is then written in the
    // store's time zone, not the device's, so near midnight the two may name different days.
    const auto day = m_deps.model->previousDate().value_or(
        Instant::fromUDate(double(m_deps.environment->now().toMSecsSinceEpoch())));
    return KVDateTimeFormatter::initWeekdayMonthDayTimeZone(m_deps.model->storeTimeZoneName()).stringFromDate(day);
}

// Finds the open row by id and moves by step in list order, without wrapping round. In a list of
// 5, step 1 from offset 4 gives 5 and step -1 from offset 0 gives -1, and both return null.
// inputRow relies on that null to end its loop.
std::shared_ptr<older::TaskListTaskRowDTO> TaskListTaskRowController::neighbourRow(int step) const
{
    const auto list = currentList();
    if (!list || m_rowId == 0)
        return nullptr;
    const auto rows = list->taskRows();
    const auto at = std::find_if(rows.begin(), rows.end(), [this](const auto &row) { return row->rowId == m_rowId; });
    if (at == rows.end())
        return nullptr;
    const auto position = (at - rows.begin()) + step;
    if (position < 0 || position >= std::ptrdiff_t(rows.size()))
        return nullptr;
    return rows[std::size_t(position)];
}

// Follow-ups are looked up by the task's id, whereas the comment and photo counts below are keyed
// by the row's id.
bool TaskListTaskRowController::editorHasFollowUp() const
{
    const auto list = currentList();
    const auto row = rowWithId(qint64(m_rowId));
    return list && row && list->followUpOfTask(row->taskID).has_value();
}

// A row without a follow-up answers false, the same as one whose follow-up is still open;
// editorHasFollowUp tells the two apart.
bool TaskListTaskRowController::editorFollowUpComplete() const
{
    const auto list = currentList();
    const auto row = rowWithId(qint64(m_rowId));
    const auto mark = list && row ? list->followUpOfTask(row->taskID) : std::nullopt;
    return mark && mark->status == 2;
}

// Uses find and not the index operator, which would add a zero entry for each row asked about.
// Without a list the iterator is an empty one, so the list has to be tested before the iterators
// are compared.
bool TaskListTaskRowController::editorHasComments() const
{
    const auto list = currentList();
    const auto found = list ? list->rowCommentCounts.find(m_rowId) : decltype(list->rowCommentCounts.end()){};
    return list && found != list->rowCommentCounts.end() && found->second > 0;
}

bool TaskListTaskRowController::editorHasPhotos() const
{
    const auto list = currentList();
    const auto found = list ? list->rowPhotoCounts.find(m_rowId) : decltype(list->rowPhotoCounts.end()){};
    return list && found != list->rowPhotoCounts.end() && found->second > 0;
}

bool TaskListTaskRowController::editorCompletedOffline() const
{
    const auto row = rowWithId(qint64(m_rowId));
    return row && row->completedOffline;
}

void TaskListTaskRowController::showPreviousRow()
{
    // Like Back, a prompt or a follow-up form keeps the editor on its row.
    if (const auto row = neighbourRow(-1); row && !holdsList())
        openRow(qint64(row->rowId));
}

void TaskListTaskRowController::showNextRow()
{
    if (const auto row = neighbourRow(1); row && !holdsList())
        openRow(qint64(row->rowId));
}

// Lists the positions, within the row, of the controls that are typed into and currently open. The
// check goes through controlRowFor, so a past day or a locked row gives an empty list. The values
// are indexes into row.controls, as commitText expects them.
QList<int> TaskListTaskRowController::inputsOf(const older::TaskListTaskRowDTO &row) const
{
    QList<int> inputs;
    for (std::size_t i = 0; i < row.controls.size(); ++i) {
        const TaskListControlType kind = row.controls[i]->type();
        const bool typed = kind == TaskListControlType::number || kind == TaskListControlType::temperature
            || kind == TaskListControlType::ph || kind == TaskListControlType::text;
        if (typed && controlRowFor(*row.controls[i], row, int(i)).enabled)
            inputs << int(i);
    }
    return inputs;
}

QList<int> TaskListTaskRowController::editorInputs() const
{
    const auto row = rowWithId(qint64(m_rowId));
    return row ? inputsOf(*row) : QList<int>();
}

// Walks outwards from the open row until a row has an open input, passing over those with none.
// From offset 3 with direction 1 it tries offsets 4, 5 and so on. Past either end neighbourRow
// gives null, which stops the loop and is returned. Direction 0 counts as forwards.
std::shared_ptr<older::TaskListTaskRowDTO> TaskListTaskRowController::inputRow(int direction) const
{
    const int step = direction < 0 ? -1 : 1;
    for (int distance = step;; distance += step) {
        const auto row = neighbourRow(distance);
        if (!row || !inputsOf(*row).isEmpty())
            return row;
    }
}

bool TaskListTaskRowController::hasInputRow(int direction) const
{
    return inputRow(direction) != nullptr;
}

// Returns whether the editor really moved, which it does not when no further row takes input or
// when the follow-up form holds it.
bool TaskListTaskRowController::showInputRow(int direction)
{
    const auto row = inputRow(direction);
    if (!row || holdsList())
        return false;
    openRow(qint64(row->rowId));
    return true;
}

// Returns true only if an editor was open and has now closed. The live reading is refreshed after
// the id is cleared, so that it no longer counts the row just left.
bool TaskListTaskRowController::close()
{
    if (holdsList())
        return false;
    if (m_rowId == 0)
        return false;
    m_rowId = 0;
    m_controls.setItems({});
    updateLiveReading();
    Q_EMIT editorChanged();
    Q_EMIT editorClosed();
    return true;
}

// Builds the lines again from the model's controls. With no row open, or one that has left the
// list, the lines become empty. Whatever alters a control must come through here, as the lines are
// copies and do not follow the control by themselves.
void TaskListTaskRowController::rebuildControls()
{
    QList<TaskListControlRow> rows;
    if (const auto row = rowWithId(qint64(m_rowId))) {
        // Labels too: each under its column's heading, the first one also names the row above.
        for (std::size_t i = 0; i < row->controls.size(); ++i)
            rows << controlRowFor(*row->controls[i], *row, int(i));
    }
    m_controls.setItems(rows);
}

// Makes one display line from a control without changing it. The common fields are filled first
// and the later blocks overwrite them by kind, so their order matters: the attachment block, for
// example, narrows the enabled flag worked out earlier. The casts depend on type() naming the
// control's real class.
TaskListControlRow TaskListTaskRowController::controlRowFor(
    const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row, int index) const
{
    const bool past = browsingPast();
    TaskListControlRow line;
    line.index = index;
    line.kind = int(control.type());
    // A control is named by its column's heading; one without a heading by its kind, so it still has a name.
    const auto list = currentList();
    const QString heading
        = list ? TaskListViewHelper::displayColumnHeaderText(*list, row.taskID, control.columnNumber) : QString();
    line.title = heading.trimmed().isEmpty() ? TaskListControlTexts::title(control) : heading;
    line.valueText = TaskListControlTexts::valueText(control);
    if (control.type() == TaskListControlType::label)
        line.valueText = static_cast<const older::TaskListLabelControlDTO &>(control).text.value_or(QString());
    if (control.type() == TaskListControlType::temperature) {
        // The field holds the number alone, as it is typed; the unit goes with the title.
        const auto &temperature = static_cast<const older::TaskListTemperatureControlDTO &>(control);
        line.valueText = TaskListViewHelper::displayStringForTemperature(temperature.numberValue()).value_or(QString());
        if (temperature.scale)
            line.title += QStringLiteral(" (°") + *temperature.scale + u')';
    }
    line.rangeText = TaskListControlTexts::rangeText(control).value_or(QString());
    // The past-day flag is passed along, so the helper that picks the border knows whether the
    // list is today's or an earlier one.
    line.border = int(TaskListViewHelper::borderForControl(control, past));
    line.redText = TaskListViewHelper::isValueTextRed(control);
    // The starting rule for all kinds: open only on today's list and only if the row permits it.
    // The not-applicable box replaces it below, and an attachment adds a condition of its own.
    line.enabled = !past && TaskListViewHelper::isControlEnabledInRow(control, row);
    static const KVGlobalProperties style;
    // The box itself, labels and calculated values take no input, so their titles stay as they are.
    const bool locks = control.type() != TaskListControlType::na && control.type() != TaskListControlType::label
        && control.type() != TaskListControlType::calculated;
    line.titleColor = row.selectedNAControl() && locks ? style.veryLightTextColor() : style.blueTextColor();
    if (control.type() == TaskListControlType::temperature) {
        line.probe = probeShown();
        line.bluetooth = static_cast<const older::TaskListTemperatureControlDTO &>(control).sensed() == u"BLUETOOTH";
        // The error takes the place of the number in this line alone; the control keeps its value.
        // Row and index must both match, so a second temperature in the same row is unaffected.
        if (m_probeError == std::pair(row.rowId, index)) {
            line.valueText = localized("Error");
            line.redText = true;
        }
    }
    switch (control.type()) {
    case TaskListControlType::checkbox:
        line.checked = static_cast<const older::TaskListCheckboxControlDTO &>(control).boolValue();
        line.editable = true;
        break;
    case TaskListControlType::na:
        line.checked = static_cast<const older::TaskListNAControlDTO &>(control).boolValue();
        // The box stays open in a row it has locked, otherwise it could not be unticked again.
        // Only a past day closes it, in step with what toggle accepts.
        line.editable = !past;
        line.enabled = !past;
        break;
    case TaskListControlType::singleSelect:
        line.options = static_cast<const older::TaskListSelectControlDTO &>(control).options;
        line.editable = true;
        break;
    case TaskListControlType::label:
        line.valueText = static_cast<const older::TaskListLabelControlDTO &>(control).text.value_or(QString());
        break;
    case TaskListControlType::number:
    case TaskListControlType::temperature:
    case TaskListControlType::ph:
    case TaskListControlType::text:
    case TaskListControlType::date:
    case TaskListControlType::time:
    case TaskListControlType::signature:
        line.editable = true;
        break;
    default:
        break;
    }
    if (control.type() == TaskListControlType::employee) {
        const auto &employee = static_cast<const older::TaskListEmployeeControlDTO &>(control);
        const auto assignable = m_deps.model->assignableEmployees();
        const auto name = TaskListViewHelper::employeeDisplayName(employee, assignable);
        line.valueText = name.value_or(QString());
        // For an employee line, checked means that the helper found a name to show; without one
        // the text is empty.
        line.checked = name.has_value();
        line.editable = true;
    }
    if (control.type() == TaskListControlType::attachment) {
        const auto &attachment = static_cast<const older::TaskListAttachmentControlDTO &>(control);
        line.valueText = attachment.filename.value_or(QString());
        line.rangeText = attachment.mediaType.value_or(QString());
        line.editable = true;
        // An attachment control that holds nothing cannot be opened, so its line is disabled even
        // in an open row. openAttachment applies the same test.
        line.enabled = line.enabled && !attachment.isEmpty();
    }
    if (control.type() == TaskListControlType::signature) {
        const auto &signature = static_cast<const older::TaskListSignatureControlDTO &>(control);
        // For a signature line, checked means signed. Unsigned, the text is the prompt instead:
        // "Initial" if the control's value flag is set, otherwise "Sign". The same flag decides in
        // step whether initials or the full name are written.
        line.checked = signature.textValue().has_value();
        if (!line.checked)
            line.valueText = signature.value ? localized("Initial") : localized("Sign");
    }
    return line;
}

// Stores typed text or a typed number. True means the input stands, also when it equals the stored
// value, in which case nothing is written. False means it was refused: a wrong row or index, a
// locked control, a kind that is not typed into, or text that is no number.
bool TaskListTaskRowController::commitText(qint64 rowId, int index, const QString &text)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size())
        return false;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row) || browsingPast())
        return false;
    switch (control->type()) {
    case TaskListControlType::text: {
        // Free texts stop at 1000 characters.
        const QString kept = text.left(1000);
        auto &textControl = static_cast<older::TaskListTextControlDTO &>(*control);
        // A missing text and an empty one count as equal here, so leaving an untouched field does
        // not cause a write.
        if (textControl.textValue().value_or(QString()) == kept)
            return true;
        textControl.setTextValue(kept.isEmpty() ? std::nullopt : std::optional(kept));
        break;
    }
    case TaskListControlType::number:
    case TaskListControlType::temperature:
    case TaskListControlType::ph: {
        // Stays empty for a blank field, and an empty value clears the control. A blank input is
        // therefore a valid entry and not an error.
        std::optional<double> value;
        QString typed = text.trimmed();
        // The copy with a point as its decimal sign serves only the check below. The number itself
        // is read from the text as typed, so "3,5" goes to the parser with its comma.
        typed.replace(QLocale().decimalPoint(), QStringLiteral("."));
        // What may stand while typing but is no number yet (a lone minus sign or decimal point) leaves no value.
        const bool noDigit = std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
        if (!typed.isEmpty() && !(noDigit && TaskListViewHelper::isTemperatureStringValid(typed))) {
            value = TaskListViewHelper::numberFromTypedText(text);
            if (!value) {
                Q_EMIT alertRequested(localized("Please enter a valid number."));
                // The control was not touched, so the rebuild puts its stored value back into the
                // lines in place of the rejected text.
                rebuildControls();
                Q_EMIT rowChanged(qint64(m_taskListId), qint64(row->rowId));
                return false;
            }
        }
        if (control->type() == TaskListControlType::number) {
            auto &number = static_cast<older::TaskListNumberControlDTO &>(*control);
            if (number.numberValue() == value)
                return true;
            number.setNumberValue(value);
        } else {
            auto &ranged = static_cast<older::TaskListBaseRangeControlDTO &>(*control);
            // An equal number returns before the source is set. Confirming a probe's reading
            // unchanged therefore keeps it marked BLUETOOTH, and only a different number turns it
            // to MANUAL.
            if (ranged.numberValue() == value)
                return true;
            ranged.setNumberValue(value);
            if (control->type() == TaskListControlType::temperature)
                static_cast<older::TaskListTemperatureControlDTO &>(*control).setSensed(QStringLiteral("MANUAL"));
        }
        break;
    }
    default:
        return false;
    }
    afterChange(row, std::size_t(index));
    return true;
}

void TaskListTaskRowController::toggle(qint64 rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    // The not-applicable box is handled without asking isControlEnabledInRow, since it must answer
    // in a locked row too. Checkboxes do ask; other kinds change nothing.
    if (control->type() == TaskListControlType::na) {
        auto &na = static_cast<older::TaskListNAControlDTO &>(*control);
        na.setBoolValue(!na.boolValue());
    } else if (control->type() == TaskListControlType::checkbox
        && TaskListViewHelper::isControlEnabledInRow(*control, *row)) {
        auto &box = static_cast<older::TaskListCheckboxControlDTO &>(*control);
        box.setBoolValue(!box.boolValue());
    } else {
        return;
    }
    afterChange(row, std::size_t(index));
}

void TaskListTaskRowController::choose(qint64 rowId, int index, const QString &option)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::singleSelect
        || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &select = static_cast<older::TaskListSelectControlDTO &>(*control);
    // An option the control does not offer is dropped, so a stale choice from a view cannot get
    // into the list.
    if (!select.options.contains(option))
        return;
    // The chosen option tapped again takes the choice back.
    select.setTextValue(select.textValue() == option ? std::nullopt : std::optional(option));
    afterChange(row, std::size_t(index));
}

// Performs one tap on a date, time or signature. For dates and times only the sign of direction
// counts: 1 and 7 both move one day or five minutes, and 0 moves nothing once a value is set. A
// signature ignores it. Other kinds return without a change.
void TaskListTaskRowController::step(qint64 rowId, int index, int direction, bool saveDefaultDate)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    const QDateTime now = taskRowOnDevice(m_deps.environment->now());
    bool save = true;
    switch (control->type()) {
    case TaskListControlType::date: {
        // An empty date starts at today; the phone saves that default at once, the grid with the next change.
        auto &date = static_cast<older::TaskListDateControlDTO &>(*control);
        QDate day = now.date();
        // Worked out before the date is filled in below, because afterwards isComplete would no
        // longer tell a fresh default from a date that was already there.
        save = saveDefaultDate || date.isComplete();
        if (date.isComplete())
            day = QDate(int(*date.yearValue()), int(*date.monthValue()) + 1, int(*date.dayValue()))
                      .addDays(std::clamp(direction, -1, 1));
        // Stored parts can form a day that does not exist, such as 30 February; today replaces it.
        // Stored months count from 0 and those of QDate from 1: 31 January is held as month 0, one
        // step gives 1 February, and that is written back as month 1.
        if (!day.isValid())
            day = now.date();
        date.setYearValue(day.year());
        date.setMonthValue(day.month() - 1);
        date.setDayValue(day.day());
        break;
    }
    case TaskListControlType::time: {
        // An empty time starts at now, rounded down to five minutes; steps are five minutes.
        auto &time = static_cast<older::TaskListTimeControlDTO &>(*control);
        int minutes = 0;
        if (time.hourValue() && time.minuteValue()) {
            minutes = int(*time.hourValue()) * 60 + int(*time.minuteValue()) + 5 * std::clamp(direction, -1, 1);
        } else {
            // The whole-number division drops the rest: at 14:38, 38 / 5 * 5 is 35, so the time
            // starts at 14:35. The direction plays no part in this first step.
            minutes = now.time().hour() * 60 + now.time().minute() / 5 * 5;
        }
        // Wraps round midnight in both directions. In C++ the remainder of a negative number is
        // negative, so 1440 is added before the second remainder: 00:00 less five minutes is -5,
        // then 1435, which is 23:55. Going up, 23:55 gives 1440 and so 00:00.
        minutes = ((minutes % 1440) + 1440) % 1440;
        time.setTimeValue(minutes / 60, minutes % 60);
        break;
    }
    case TaskListControlType::signature: {
        // Signing takes the signed-in user's name (or initials); signing again clears it.
        auto &signature = static_cast<older::TaskListSignatureControlDTO &>(*control);
        if (signature.textValue()) {
            signature.setTextValue(std::nullopt);
        } else {
            const QString name = m_deps.environment->userFullName();
            // Takes the first character of each word of the name as a capital. Skipping empty
            // parts means that double spaces leave no empty word, on which front() could not be
            // called.
            QString initials;
            for (const QString &part : name.split(u' ', Qt::SkipEmptyParts))
                initials += part.front().toUpper();
            const QString signedText = signature.value ? initials : name;
            // With no name to sign with, the control stays unsigned and afterChange is not
            // reached, so nothing is sent.
            if (signedText.isEmpty())
                return;
            signature.setTextValue(signedText);
        }
        break;
    }
    default:
        return;
    }
    // With save false, which only a fresh default date can bring about, the control is changed in
    // the list but not sent yet.
    afterChange(row, std::size_t(index), save);
}

// The day a date picker starts from, at midnight. An id that cannot be read, a wrong control, or
// an incomplete or impossible date all give the device's today, so the caller gets a usable day in
// each case.
QDateTime TaskListTaskRowController::controlDate(const QString &rowId, int index) const
{
    const QDate today = taskRowOnDevice(m_deps.environment->now()).date();
    const auto id = qmlid::parse(rowId);
    const auto row = id ? rowWithId(*id) : nullptr;
    if (!row || index < 0 || std::size_t(index) >= row->controls.size()
        || row->controls[std::size_t(index)]->type() != TaskListControlType::date)
        return QDateTime(today, QTime(0, 0));
    const auto &date = static_cast<const older::TaskListDateControlDTO &>(*row->controls[std::size_t(index)]);
    QDate day;
    if (date.isComplete())
        day = QDate(int(*date.yearValue()), int(*date.monthValue()) + 1, int(*date.dayValue()));
    return QDateTime(day.isValid() ? day : today, QTime(0, 0));
}

// Writes the picked day unless the control already holds it, which spares a needless write and a
// second follow-up form for the same value.
void TaskListTaskRowController::pickDate(qint64 rowId, int index, const QDate &day)
{
    const auto row = rowWithId(rowId);
    if (!row || !day.isValid() || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::date || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &date = static_cast<older::TaskListDateControlDTO &>(*control);
    // Months travel from 0.
    if (date.isComplete() && int(*date.yearValue()) == day.year() && int(*date.monthValue()) == day.month() - 1
        && int(*date.dayValue()) == day.day())
        return;
    date.setYearValue(day.year());
    date.setMonthValue(day.month() - 1);
    date.setDayValue(day.day());
    afterChange(row, std::size_t(index));
}

// The stored hour and minute set on today's date in the device's zone. pickTime converts what it
// receives to that same zone, so a time handed back unchanged is recognized as equal. Without a
// stored time it gives now, rounded down as in step, but leaves the control empty.
QDateTime TaskListTaskRowController::controlTime(const QString &rowId, int index) const
{
    const QDateTime now = taskRowOnDevice(m_deps.environment->now());
    const auto id = qmlid::parse(rowId);
    const auto row = id ? rowWithId(*id) : nullptr;
    if (row && index >= 0 && std::size_t(index) < row->controls.size()
        && row->controls[std::size_t(index)]->type() == TaskListControlType::time) {
        const auto &time = static_cast<const older::TaskListTimeControlDTO &>(*row->controls[std::size_t(index)]);
        if (time.hourValue() && time.minuteValue())
            return QDateTime(now.date(), QTime(int(*time.hourValue()), int(*time.minuteValue())), now.timeZone());
    }
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute() / 5 * 5), now.timeZone());
}

void TaskListTaskRowController::pickTime(const QString &rowId, int index, const QDateTime &picked)
{
    const auto id = qmlid::parse(rowId);
    const auto row = id ? rowWithId(*id) : nullptr;
    if (!row || !picked.isValid() || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::time || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &time = static_cast<older::TaskListTimeControlDTO &>(*control);
    // The picked moment may come in another zone, so it is brought to the device's before hour and
    // minute are taken. Its date is ignored, and the minutes are kept exactly, not rounded to
    // five.
    const QTime local = taskRowOnDevice(picked).time();
    if (time.hourValue() && time.minuteValue() && int(*time.hourValue()) == local.hour()
        && int(*time.minuteValue()) == local.minute())
        return;
    time.setTimeValue(local.hour(), local.minute());
    afterChange(row, std::size_t(index));
}

void TaskListTaskRowController::clear(qint64 rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    if (control->type() == TaskListControlType::date) {
        auto &date = static_cast<older::TaskListDateControlDTO &>(*control);
        // A date counts as empty only if all three parts are missing; a half-filled one is still
        // cleared and sent. Clearing an empty control does nothing.
        if (!date.yearValue() && !date.monthValue() && !date.dayValue())
            return;
        date.setYearValue(std::nullopt);
        date.setMonthValue(std::nullopt);
        date.setDayValue(std::nullopt);
    } else if (control->type() == TaskListControlType::time) {
        auto &time = static_cast<older::TaskListTimeControlDTO &>(*control);
        if (!time.hourValue() && !time.minuteValue())
            return;
        time.setTimeValue(std::nullopt, std::nullopt);
    } else {
        return;
    }
    afterChange(row, std::size_t(index));
}

// Only remembers which control the chooser is for. The row and index are checked again on picking,
// as the list may have been reloaded in between.
void TaskListTaskRowController::openEmployeeChooser(qint64 rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto &control = *row->controls[std::size_t(index)];
    if (control.type() != TaskListControlType::employee || !TaskListViewHelper::isControlEnabledInRow(control, *row))
        return;
    m_employeeChooser = {row->rowId, index};
    Q_EMIT employeeChooserChanged();
}

void TaskListTaskRowController::closeEmployeeChooser()
{
    if (m_employeeChooser.first == 0)
        return;
    m_employeeChooser = {0, -1};
    Q_EMIT employeeChooserChanged();
}

// The target is copied out first, because closing the chooser resets it to row 0 and index -1. The
// chooser closes even if the choice is then refused.
void TaskListTaskRowController::pickEmployee(int choice)
{
    const auto [rowId, index] = m_employeeChooser;
    closeEmployeeChooser();
    chooseEmployeeIn(rowWithId(qint64(rowId)), index, choice);
}

QStringList TaskListTaskRowController::employeeChoices() const
{
    // Entry 0 is the heading and means no employee, so the people start at 1. employeeChoice and
    // chooseEmployeeIn count the same way and must change together with this list.
    QStringList choices{localized("Employee")};
    if (m_employeeChooser.first != 0)
        for (const auto &employee : m_deps.model->assignableEmployees())
            choices << employee.fullName();
    return choices;
}

int TaskListTaskRowController::employeeChoice() const
{
    const auto row = rowWithId(qint64(m_employeeChooser.first));
    if (!row || m_employeeChooser.second < 0 || std::size_t(m_employeeChooser.second) >= row->controls.size())
        return 0;
    const auto &control = *row->controls[std::size_t(m_employeeChooser.second)];
    if (control.type() != TaskListControlType::employee)
        return 0;
    return TaskListViewHelper::employeeChooserRow(
        static_cast<const older::TaskListEmployeeControlDTO &>(control), m_deps.model->assignableEmployees());
}

void TaskListTaskRowController::chooseEmployeeIn(
    const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int choice)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::employee || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &employee = static_cast<older::TaskListEmployeeControlDTO &>(*control);
    const auto assignable = m_deps.model->assignableEmployees();
    // The upper bound takes in the size itself because of the leading entry: with 3 people,
    // choices 0 to 3 are valid and 3 is assignable[2]. Picking the current choice again writes
    // nothing.
    if (choice < 0 || std::size_t(choice) > assignable.size()
        || choice == TaskListViewHelper::employeeChooserRow(employee, assignable))
        return;
    if (choice == 0) {
        employee.setEmployeeID(std::nullopt);
        employee.firstName.reset();
        employee.lastName.reset();
    } else {
        const auto &chosen = assignable[std::size_t(choice) - 1];
        employee.setEmployeeID(QString::number(chosen.employeeID));
        employee.firstName = chosen.firstName;
        employee.lastName = chosen.lastName;
    }
    afterChange(row, std::size_t(index));
}

// The common end of an input, called after the control has been altered. The order is:
// recalculate, update completion, send, then deal with a follow-up, and last rebuild the lines and
// announce the row. With save false it stops before the sending, and no follow-up is raised
// either. The index must have been checked by the caller.
void TaskListTaskRowController::afterChange(
    const std::shared_ptr<older::TaskListTaskRowDTO> &row, std::size_t index, bool save)
{
    const auto list = currentList();
    if (!list || !row)
        return;
    // The control has a new value, so its probe error is over. Errors on other controls stay.
    if (m_probeError.first == row->rowId && m_probeError.second == int(index))
        m_probeError = {0, -1};
    const auto control = row->controls[index];
    // Calculated values come first, so that the completion check, the write and the rebuilt lines
    // work with a list whose results already match the new input.
    TaskListModel::computeCalculatedControlsInTaskList(*list);
    // Completion moments are stamped only while online; a row completed offline carries none.
    const bool reachable = m_deps.environment->isReachable();
    if (const auto entry = m_deps.model->taskListsEntryForID(m_taskListId))
        m_deps.model->updateTaskListEntry(*entry, reachable);
    // Asked after the entry has been updated. The offline mark is only changed while offline:
    // completing the row sets it and undoing that clears it. Online, the mark is left as it was.
    const TaskRowCompletion completion = list->completion(row->rowId);
    if (completion.status == TaskRowStatus::complete && !reachable)
        row->completedOffline = true;
    else if (completion.status != TaskRowStatus::complete && !reachable)
        row->completedOffline = false;
    if (completion.status == TaskRowStatus::complete)
        m_deps.environment->trackEvent(QStringLiteral("Task Lists"), QStringLiteral("Complete Task Row"),
            reachable ? QStringLiteral("Complete Task Row Online") : QStringLiteral("Complete Task Row Offline"));
    if (!save) {
        rebuildControls();
        Q_EMIT rowChanged(qint64(m_taskListId), qint64(row->rowId));
        return;
    }

    // Sent in UTC, and left empty for a row that has no completion moment, such as one completed
    // offline.
    std::optional<QDateTime> completionDate;
    if (row->completionDate)
        completionDate = QDateTime::fromMSecsSinceEpoch(qint64(row->completionDate->toUDate()), QTimeZone::utc());
    // The returned task is dropped on purpose; the coroutine runs on by itself. controlWritten
    // therefore means that the write was handed over, not that the server has taken it.
    taskRowSendControl(synchronizer(), std::int64_t(m_taskListId), std::int64_t(row->taskID), control, completionDate);
    Q_EMIT controlWritten(qint64(m_taskListId), qint64(row->taskID));

    const bool callsForFollowUp = TaskListControlTexts::callsForFollowUp(*control);
    if (callsForFollowUp && list->followUpOfTask(row->taskID)) {
        // The row's follow-up opens for editing, the value's comment added to its comments; the follow-up
        // changes only if the form saves.
        const QString triggered = TaskListViewHelper::formattedStringForTriggeredControlComment(
            *control, m_taskListTitle, TaskListViewHelper::taskTitleOfRow(*row));
        if (m_deps.followUps->editWithComment(m_taskListId, row->taskID, triggered))
            m_triggeredEdit = {row->rowId, triggered};
    } else if (callsForFollowUp) {
        // The follow-up form opens at once on the follow-up the value calls for, ready to save; its Cancel asks
        // whether to take no action instead.
        const QString triggered = TaskListViewHelper::formattedStringForTriggeredControlComment(
            *control, m_taskListTitle, TaskListViewHelper::taskTitleOfRow(*row));
        m_deps.model->setFollowUpLabel(
            std::int64_t(m_taskListId), std::int64_t(row->taskID), TaskListViewHelper::taskTitleOfRow(*row));
        // Remembered before the form opens, so that the row and its text are already there when
        // noActionTaken arrives. The editing case above remembers them only if the form did open.
        m_triggeredEdit = {row->rowId, triggered};
        m_deps.followUps->openTriggeredCreation(triggeredFollowUp(*row, *control, triggered));
    }
    rebuildControls();
    Q_EMIT rowChanged(qint64(m_taskListId), qint64(row->rowId));
}

// Fills in a follow-up for the form without storing it anywhere. The text about the value becomes
// its first comment, dated with the follow-up's own moment and owned by its creator. The comment
// is also put in addedCommentList, so both lists start out the same.
TaskListFollowUp TaskListTaskRowController::triggeredFollowUp(
    const older::TaskListTaskRowDTO &row, const older::TaskListControlDTO &control, const QString &comment) const
{
    TaskListFollowUp followUp
        = m_deps.model->followUpRaisedBy(m_deps.environment->userId(), m_deps.environment->now().toUTC());
    followUp.taskListID = std::int64_t(m_taskListId);
    followUp.taskID = std::int64_t(row.taskID);
    followUp.subject = TaskListViewHelper::followUpSubjectFor(control);
    followUp.templateName = m_taskListTitle;
    older::ToDoCommentDTO generated;
    generated.text = comment;
    generated.ownerId = followUp.createdBy;
    generated.ownerName = m_deps.environment->userFullName();
    generated.createDate = Instant::fromUDate(double(followUp.userDate->toMSecsSinceEpoch()));
    followUp.comments = std::vector<older::ToDoCommentDTO>{generated};
    followUp.addedCommentList = followUp.comments;
    return followUp;
}

void TaskListTaskRowController::noActionOnTriggeredEdit(qint64 taskListId, qint64 taskId)
{
    // Taken and cleared in one step, so one decision writes at most one comment. The row and task
    // are compared with the signal's afterwards, as the user may have gone to another list
    // meanwhile; a mismatch writes nothing.
    const auto [rowId, triggered] = std::exchange(m_triggeredEdit, {});
    const auto row = rowWithId(qint64(rowId));
    if (!row || qint64(m_taskListId) != taskListId || qint64(row->taskID) != taskId)
        return;
    writeNoActionComment(*row, triggered);
    Q_EMIT rowChanged(qint64(m_taskListId), qint64(row->rowId));
}

void TaskListTaskRowController::writeNoActionComment(const older::TaskListTaskRowDTO &row, const QString &triggered)
{
    const QString user = m_deps.environment->userFullName();
    TaskListComment comment;
    comment.text = localized("No corrective action was taken by %1 for the task below:").arg(user) + u'\n' + triggered;
    comment.createDate = m_deps.environment->now().toUTC();
    // The count goes up at once so that the editor's comment mark appears without waiting for the
    // server. A row without an entry starts from 0 and becomes 1.
    if (const auto list = currentList())
        list->rowCommentCounts[row.rowId] += 1;
    taskRowSendComment(synchronizer(), std::int64_t(m_taskListId), std::int64_t(row.rowId), std::move(comment));
}

// Works on the list named by the signal, which need not be the one on view. The signal names a
// task and not a row, so rowChanged goes out with row id 0.
void TaskListTaskRowController::followUpRaisedOnRow(qint64 taskListId, qint64 taskId)
{
    if (const auto list = m_deps.model->taskListForID(std::uint64_t(taskListId)))
        list->setFollowUpOfTask(std::uint64_t(taskId), TaskRowFollowUpMark{0, 0});
    if (m_deps.center)
        m_deps.center->post(QStringLiteral("TaskListModelCreateFollowUpNotification"), this,
            QVariantMap{{QStringLiteral("taskListsEntryId"), taskListId}, {QStringLiteral("taskID"), taskId}});
    Q_EMIT rowChanged(taskListId, 0);
}

// Takes the probe's current temperature into a temperature control, in the control's own scale.
// False means that nothing was written. If the probe is missing or not ready, the line also shows
// an error until this control changes or another list is set.
bool TaskListTaskRowController::readProbe(qint64 rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return false;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::temperature
        || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return false;
    auto *probes = thermometers();
    if (!probes || !probes->isReady()) {
        m_probeError = {row->rowId, index};
        rebuildControls();
        Q_EMIT rowChanged(qint64(m_taskListId), qint64(row->rowId));
        return false;
    }
    auto &temperature = static_cast<older::TaskListTemperatureControlDTO &>(*control);
    temperature.setNumberValue(probes->currentTemperatureWithScale(temperature.scale.value_or(QString())));
    // The source is set before afterChange, since that is where the control is sent.
    temperature.setSensed(QStringLiteral("BLUETOOTH"));
    afterChange(row, std::size_t(index));
    probes->stayAwake();
    return true;
}

void TaskListTaskRowController::onThermometer(bool connectionChanged)
{
    updateLiveReading();
    if (connectionChanged)
        rebuildControls();
}

// Gives the text of the live banner, or an empty one when there is nothing to show: no ready and
// connected probe, a past day, or no temperature control among the given rows. No rows at all also
// gives an empty text.
QString TaskListTaskRowController::liveReadingFor(
    KVBLETempFacade *probes, const std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> &rows, bool past)
{
    if (!probes || !probes->deviceConnected() || !probes->isReady() || past)
        return {};
    const bool hasTemperature = std::any_of(rows.begin(), rows.end(), [](const auto &row) {
        return std::any_of(row->controls.begin(), row->controls.end(),
            [](const auto &control) { return control->type() == TaskListControlType::temperature; });
    });
    if (!hasTemperature)
        return {};
    const QString scale = probes->scale();
    // One decimal in the probe's own scale, which may differ from a control's: 71.96 in scale F
    // reads 72.0, then the degree sign and F.
    return QString::number(probes->currentTemperatureWithScale(scale), 'f', 1) + QChar(0x00BA) + u' ' + scale;
}

void TaskListTaskRowController::updateLiveReading()
{
    // The tablet's grid shows the reading over the whole list; the phone's over the editor's row.
    std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> shown;
    // With isPad set no row is passed on, so the reading kept here stays empty. Otherwise it
    // follows the open row and is empty while no editor is open.
    if (const auto row = m_deps.isPad ? nullptr : rowWithId(qint64(m_rowId)))
        shown.push_back(row);
    const QString reading = liveReadingFor(thermometers(), shown, browsingPast());
    // Notifications can repeat the same temperature; the signal is only sent if the shown text
    // differs.
    if (reading == m_liveReading)
        return;
    m_liveReading = reading;
    Q_EMIT liveReadingChanged();
}

void TaskListTaskRowController::openRowMenu(qint64 rowId)
{
    const auto row = rowWithId(rowId);
    if (!row)
        return;
    m_rowMenuRowId = row->rowId;
    Q_EMIT rowMenuChanged();
}

void TaskListTaskRowController::closeRowMenu()
{
    if (m_rowMenuRowId == 0)
        return;
    m_rowMenuRowId = 0;
    Q_EMIT rowMenuChanged();
}

void TaskListTaskRowController::chooseRowMenu(RowMenuChoice choice)
{
    // The row is fetched before the menu closes, because closing sets the stored id to 0. The menu
    // closes even if the row has gone from the list.
    const auto row = rowWithId(qint64(m_rowMenuRowId));
    closeRowMenu();
    if (!row)
        return;
    if (choice == RowMenuChoice::TaskItems) {
        openRowItems(qint64(row->rowId));
        return;
    }
    // A past day's list takes no new follow-up; one the row already has may still be edited.
    const auto list = currentList();
    if (browsingPast() && list && !list->followUpOfTask(row->taskID)) {
        Q_EMIT alertRequested(
            localized("Follow Up") + u'\n' + localized("A follow up cannot be created on a previous day's task list."));
        return;
    }
    m_deps.followUps->openForRow({std::int64_t(m_taskListId), std::int64_t(row->taskID), m_taskListTitle,
        TaskListViewHelper::taskTitleOfRow(*row)});
}

void TaskListTaskRowController::openRowItems(qint64 rowId)
{
    const auto row = rowWithId(rowId);
    if (!row)
        return;
    // Items changed during this run take precedence over those in the row's JSON, which still
    // holds the state it was loaded with. The key has both ids, so rows of different lists stay
    // apart.
    const auto kept = m_keptRowItems.find({m_taskListId, row->rowId});
    TaskListRowItemsController::RowItems items;
    if (kept != m_keptRowItems.end()) {
        items = kept->second;
    } else {
        QJsonObject json = QJsonDocument::fromJson(older::JSONValue(row->originalJSON).toJSON()).object();
        // The row's JSON may be the row itself or an object that wraps it under "taskRow";
        // readRowItems is given the inner one in both cases.
        if (json.value(QStringLiteral("taskRow")).isObject())
            json = json.value(QStringLiteral("taskRow")).toObject();
        // A writer the comment names nowhere is looked up among the store's people.
        const followUpTexts::People people{
            m_deps.model.get(), m_deps.environment->userId(), m_deps.environment->userFullName()};
        items = TaskListRowItemsController::readRowItems(
            json, [&people](std::int64_t id) { return people.nameOf(id, QString()); });
    }
    m_deps.environment->trackScreen(QStringLiteral("Task List Row Task Items Screen"));
    m_rowItems->openRow(m_taskListId, row->rowId, TaskListViewHelper::taskTitleOfRow(*row), std::move(items));
}

void TaskListTaskRowController::rowItemsChanged(
    std::uint64_t taskListId, std::uint64_t rowId, const TaskListRowItemsController::RowItems &items)
{
    // Keeps the items for the next openRowItems and sets the counts to their exact sizes, so
    // removals lower them too. The list may no longer be in the model; the items are kept all the
    // same.
    m_keptRowItems[{taskListId, rowId}] = items;
    if (const auto list = m_deps.model->taskListForID(taskListId)) {
        list->rowCommentCounts[rowId] = unsigned(items.comments.size());
        list->rowPhotoCounts[rowId] = unsigned(items.photos.size());
    }
    Q_EMIT rowChanged(qint64(taskListId), qint64(rowId));
}

} // namespace kv
