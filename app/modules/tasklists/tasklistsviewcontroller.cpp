#include "tasklistsviewcontroller.h"

#include "tasklistdto.h"
#include "tasklistsenvironment.h"
#include "tasklistmodel.h"
#include "tasklistslog.h"
#include "tasklistsummarytexts.h"
#include "tasklisttemporaryfiles.h"
#include "tasklistviewhelper.h"

#include "datacache/kvdatamanager.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "models/jsonvalue.h"
#include "models/tasklistentries.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"
#include "offline/tasklistitems.h"
#include "offline/tasklistsynchronizer.h"
#include "offline/tasklistsynchronizeradapter.h"
#include "shell/thermometers/kvbletempfacade.h"

#include "mobilecore/util/notificationcenter.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace kv {

using older::TaskListControlType;

namespace {

void logTaskListsWriteKept()
{
    qCDebug(lcTaskLists) << "a task-list write waits in the offline queue";
}

// Nobody waits for a write: the synchronizer keeps what the server did not take and sends it later.
QCoro::Task<void> taskListsSendControl(QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId,
    std::int64_t taskId, older::TaskListControlPtr control, std::optional<QDateTime> completionDate)
{
    if (!synchronizer)
        co_return;
    try {
        auto write = synchronizer->update(taskListId, taskId, std::move(control), completionDate);
        co_await std::move(write);
    } catch (...) {
        logTaskListsWriteKept();
    }
}

QCoro::Task<void> taskListsSendComment(
    QPointer<TaskListSynchronizer> synchronizer, std::int64_t taskListId, std::int64_t rowId, TaskListComment comment)
{
    if (!synchronizer)
        co_return;
    try {
        auto write = synchronizer->addTaskRowComments(taskListId, rowId, {std::move(comment)});
        co_await std::move(write);
    } catch (...) {
        logTaskListsWriteKept();
    }
}

QCoro::Task<void> taskListsSendFollowUp(QPointer<TaskListSynchronizer> synchronizer,
    std::shared_ptr<TaskListFollowUp> followUp, QPointer<TaskListModel> model)
{
    if (!synchronizer)
        co_return;
    try {
        auto write = synchronizer->create(followUp);
        // The follow-up list shows it under its server id from now on.
        if (co_await std::move(write) && model && followUp->followUpID != 0)
            model->followUpCreated(*followUp);
    } catch (...) {
        logTaskListsWriteKept();
    }
}

QString taskListsStatusText(TaskRowStatus status)
{
    switch (status) {
    case TaskRowStatus::complete:
        return QStringLiteral("Complete");
    case TaskRowStatus::incomplete:
        return QStringLiteral("Incomplete");
    case TaskRowStatus::optional:
        break;
    }
    return QStringLiteral("Optional");
}

/** The value of a control as the row summary and the editor show it. */
QString taskListsValueText(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return TaskListViewHelper::displayStringForNumber(
            static_cast<const older::TaskListNumberControlDTO &>(control).numberValue())
            .value_or(QString());
    case TaskListControlType::temperature: {
        const auto &temperature = static_cast<const older::TaskListTemperatureControlDTO &>(control);
        const auto text = TaskListViewHelper::displayStringForTemperature(temperature.numberValue());
        return text ? *text + u'°' + temperature.scale.value_or(QString()) : QString();
    }
    case TaskListControlType::ph:
        return TaskListViewHelper::displayStringForPh(
            static_cast<const older::TaskListPhControlDTO &>(control).numberValue())
            .value_or(QString());
    case TaskListControlType::calculated:
        return const_cast<older::TaskListCalculatedControlDTO &>(
            static_cast<const older::TaskListCalculatedControlDTO &>(control))
            .displayString();
    case TaskListControlType::text:
        return static_cast<const older::TaskListTextControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::singleSelect:
        return static_cast<const older::TaskListSelectControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::signature:
        return static_cast<const older::TaskListSignatureControlDTO &>(control).textValue().value_or(QString());
    case TaskListControlType::employee:
        return static_cast<const older::TaskListEmployeeControlDTO &>(control).fullName();
    case TaskListControlType::time: {
        const auto &time = static_cast<const older::TaskListTimeControlDTO &>(control);
        if (!time.hourValue() || !time.minuteValue())
            return {};
        return QStringLiteral("%1:%2")
            .arg(int(*time.hourValue()), 2, 10, QLatin1Char('0'))
            .arg(int(*time.minuteValue()), 2, 10, QLatin1Char('0'));
    }
    case TaskListControlType::date: {
        const auto &date = static_cast<const older::TaskListDateControlDTO &>(control);
        if (!date.isComplete())
            return {};
        // The control counts months from 0.
        return QStringLiteral("%1/%2/%3")
            .arg(int(*date.monthValue()) + 1)
            .arg(int(*date.dayValue()))
            .arg(int(*date.yearValue()));
    }
    default:
        return {};
    }
}

QString taskListsControlTitle(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return localized("Number");
    case TaskListControlType::temperature:
        return localized("Temperature");
    case TaskListControlType::ph:
        return localized("pH");
    case TaskListControlType::calculated:
        return localized("Calculated");
    case TaskListControlType::checkbox:
        return localized("Done");
    case TaskListControlType::na: {
        const auto &na = static_cast<const older::TaskListNAControlDTO &>(control);
        return na.text.value_or(localized("N/A"));
    }
    case TaskListControlType::text:
        return localized("Text");
    case TaskListControlType::singleSelect:
        return localized("Choice");
    case TaskListControlType::time:
        return localized("Time");
    case TaskListControlType::date:
        return localized("Date");
    case TaskListControlType::employee:
        return localized("Employee");
    case TaskListControlType::signature:
        return localized("Signature");
    case TaskListControlType::attachment:
        return localized("Attachment");
    case TaskListControlType::label:
        break;
    }
    return {};
}

std::optional<QString> taskListsRangeText(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::temperature:
    case TaskListControlType::ph: {
        const auto &ranged = static_cast<const older::TaskListBaseRangeControlDTO &>(control);
        const auto safety = TaskListViewHelper::getSafetyRangeStringWithControl(ranged);
        const auto quality = TaskListViewHelper::getQualityRangeStringWithControl(ranged);
        if (safety && quality)
            return *safety + QStringLiteral(" | ") + *quality;
        return safety ? safety : quality;
    }
    case TaskListControlType::number: {
        const auto &number = static_cast<const older::TaskListNumberControlDTO &>(control);
        if (!number.min && !number.max)
            return std::nullopt;
        return TaskListViewHelper::displayStringForNumber(number.min).value_or(QStringLiteral("…"))
            + QStringLiteral(" - ")
            + TaskListViewHelper::displayStringForNumber(number.max).value_or(QStringLiteral("…"));
    }
    default:
        return std::nullopt;
    }
}

bool taskListsCallsForFollowUp(const older::TaskListControlDTO &control)
{
    switch (control.type()) {
    case TaskListControlType::number:
        return static_cast<const older::TaskListNumberControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::temperature:
    case TaskListControlType::ph:
        return static_cast<const older::TaskListBaseRangeControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::checkbox:
        return static_cast<const older::TaskListCheckboxControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::singleSelect:
        return static_cast<const older::TaskListSelectControlDTO &>(control).shouldTrigerFollowUp;
    case TaskListControlType::time:
        return static_cast<const older::TaskListTimeControlDTO &>(control).shouldTrigerFollowUp;
    default:
        return false;
    }
}

} // namespace

TaskListsViewController::TaskListsViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent), m_deps(std::move(deps))
{
    connect(m_deps.model.get(), &TaskListModel::loadDataFinished, this, &TaskListsViewController::onLoad);
    // The banner follows the writes waiting in the offline queue.
    connect(m_deps.model.get(), &TaskListModel::noNetworkBannerChanged, this,
        &TaskListsViewController::updateOfflineBanner);
    updateOfflineBanner();
    TaskListFollowUpsController::Dependencies followUpDeps;
    followUpDeps.model = m_deps.model;
    followUpDeps.synchronizer = [this] { return synchronizer(); };
    followUpDeps.environment = m_deps.environment;
    m_followUps = new TaskListFollowUpsController(std::move(followUpDeps), this);
    connect(
        m_followUps, &TaskListFollowUpsController::followUpRaised, this, &TaskListsViewController::followUpRaisedOnRow);
    connect(m_followUps, &TaskListFollowUpsController::noActionTaken, this,
        &TaskListsViewController::noActionOnTriggeredEdit);
    connect(m_followUps, &TaskListFollowUpsController::linkedFollowUpMissing, this,
        &TaskListsViewController::followUpLinkMissing);
    TaskListRowItemsController::Dependencies itemDeps;
    itemDeps.synchronizer = [this] { return synchronizer(); };
    itemDeps.environment = m_deps.environment;
    m_rowItems = new TaskListRowItemsController(std::move(itemDeps), this);
    connect(m_rowItems, &TaskListRowItemsController::rowChanged, this,
        [this](std::uint64_t taskListId, std::uint64_t rowId, const TaskListRowItemsController::RowItems &items) {
            m_keptRowItems[{taskListId, rowId}] = items;
            if (const auto list = m_deps.model->taskListForID(taskListId)) {
                list->rowCommentCounts[rowId] = unsigned(items.comments.size());
                list->rowPhotoCounts[rowId] = unsigned(items.photos.size());
            }
            rebuildGrid();
            rebuildRows();
            updateOfflineBanner();
        });
    TaskListCommentsController::Dependencies commentDeps;
    commentDeps.synchronizer = [this] { return synchronizer(); };
    commentDeps.environment = m_deps.environment;
    m_listComments = new TaskListCommentsController(std::move(commentDeps), this);
    connect(m_listComments, &TaskListCommentsController::listCommented, this,
        [this](std::uint64_t taskListId, const std::vector<TaskListCommentsController::Comment> &all) {
            m_keptListComments[taskListId] = all;
            if (const auto list = m_deps.model->taskListForID(taskListId))
                list->commentCount = unsigned(all.size());
            updateOfflineBanner();
            Q_EMIT detailChanged();
        });
    if (m_deps.center) {
        // The probe's buttons follow its connection; the live banner follows its readings.
        for (const auto *name : {"THERM_CONN", "THERMO_SDK_CONN", "THERM_DISCONN"})
            m_deps.center->observe(
                QString::fromLatin1(name), this, [this](const Notification &) { onThermometer(true); });
        m_deps.center->observe(QStringLiteral("THERM_TEMPERATURE_DID_CHANGE"), this,
            [this](const Notification &) { onThermometer(false); });
        // One step per created or deleted follow-up, whoever made the change.
        m_deps.center->observe(QStringLiteral("TaskListModelCreateFollowUpNotification"), this,
            [this](const Notification &) { setFollowUpBadge(m_followUpBadge + 1); });
        m_deps.center->observe(QStringLiteral("TaskListModelDeleteFollowUpNotification"), this,
            [this](const Notification &) { setFollowUpBadge(m_followUpBadge - 1); });
    }
}

void TaskListsViewController::setSegment(int segment)
{
    segment = segment == 1 ? 1 : 0;
    if (segment == m_segment)
        return;
    m_segment = segment;
    Q_EMIT segmentChanged();
    // The follow-ups load when they are first shown, and again on each visit.
    if (m_segment == 1)
        m_followUps->reload();
}

TaskListsViewController::~TaskListsViewController()
{
    // The module closes: what its screens left in the temporary folder goes, but for the photos whose
    // uploads still wait in the offline queue. Without the queue to ask, nothing is removed.
    const auto *sync = synchronizer();
    const auto queued = sync ? sync->queuedFileNames() : std::nullopt;
    if (queued)
        TaskListTemporaryFiles::clean(older::TaskListAttachmentControlDTO::temporaryDirectoryForTaskList(), *queued);
}

void TaskListsViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Task List"));
    // A link that arrives while the module is open is handed to the front.
    watchFront();
    connect(
        this, &KVModuleViewController::revealFrontViewControllerChanged, this, &TaskListsViewController::watchFront);
    rebuildLists();
    reload();
}

void TaskListsViewController::refreshControlAction()
{
    reload();
}

void TaskListsViewController::reload()
{
    // A refresh stays on the day being browsed.
    m_deps.model->loadTaskListData(m_deps.model->previousDate(), 0, true);
}

bool TaskListsViewController::openDayPicker()
{
    // A past day is read from the server: writes still waiting would not be in it.
    if (m_offlineBanner) {
        setAlert(localized("Connection Required") + u'\n'
            + localized("Connectivity is required to view previous Task Lists"));
        return false;
    }
    return true;
}

QDate TaskListsViewController::storeToday() const
{
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(m_deps.model->storeTimeZoneName().toUtf8())).date();
}

QDateTime TaskListsViewController::pickerDate() const
{
    const QTimeZone zone(m_deps.model->storeTimeZoneName().toUtf8());
    const auto day = m_deps.model->previousDate();
    const QDate shown = day ? QDateTime::fromMSecsSinceEpoch(qint64(day->toUDate()), zone).date() : storeToday();
    return QDateTime(shown, QTime(0, 0));
}

QDateTime TaskListsViewController::pickerEarliest() const
{
    return QDateTime(storeToday().addYears(-1), QTime(0, 0));
}

QDateTime TaskListsViewController::pickerLatest() const
{
    return QDateTime(storeToday(), QTime(0, 0));
}

void TaskListsViewController::pickDay(const QDateTime &picked)
{
    // The picker hands back the day's midnight on the device: its calendar day is the store day meant.
    const QDate day = picked.date();
    const QDate today = storeToday();
    if (!day.isValid() || day > today || day < today.addYears(-1))
        return;
    std::optional<Instant> date;
    if (day != today)
        date = Instant::fromUDate(double(
            QDateTime(day, QTime(0, 0), QTimeZone(m_deps.model->storeTimeZoneName().toUtf8())).toMSecsSinceEpoch()));
    if (m_deps.environment->usesThermometers())
        if (auto *probes = thermometers())
            probes->disconnectDevices();
    m_loaded = false;
    Q_EMIT listsChanged();
    m_deps.model->loadTaskListData(date, 0, false);
}

TaskListSynchronizer *TaskListsViewController::synchronizer() const
{
    if (!m_deps.dataManager)
        return nullptr;
    auto *adapter = dynamic_cast<TaskListSynchronizerAdapter *>(
        m_deps.dataManager->syncronizerForModule(TaskListModel::taskListModule));
    return adapter ? adapter->synchronizer() : nullptr;
}

void TaskListsViewController::updateOfflineBanner()
{
    const bool show = m_deps.dataManager && m_deps.dataManager->showNoNetworkConnectionBanner();
    if (show == m_offlineBanner)
        return;
    m_offlineBanner = show;
    Q_EMIT offlineBannerChanged();
}

void TaskListsViewController::onLoad(const QVariantMap &info)
{
    updateOfflineBanner();
    if (info.value(QStringLiteral("subModule")).toString() != u"TaskList")
        return;
    m_loaded = true;
    const bool succeeded = info.value(QStringLiteral("success")).toBool();
    const std::uint64_t loadedList = info.value(QStringLiteral("taskListID")).toULongLong();
    if (const QVariant error = info.value(QStringLiteral("error")); !succeeded && error.isValid() && !error.isNull())
        loadFailedForLink(loadedList);
    if (loadedList == 0)
        setFollowUpBadge(m_deps.model->listsFollowUpCount());
    rebuildLists();
    if (loadedList == 0 && succeeded)
        followPendingLink();
    if (m_taskListId == 0)
        return;
    // Any task-list refresh (the list's own load, or the reload after the offline queue was replayed)
    // reads the list afresh: the open rows and the editor show what the cache now holds.
    if (info.value(QStringLiteral("taskListID")).toULongLong() == m_taskListId) {
        m_detailLoading = false;
        if (!currentList() && !info.value(QStringLiteral("success")).toBool())
            setAlert(localized("Due to connectivity issues, we are unable to load the selected task list. Please "
                               "try again once you're online."));
    }
    if (m_rowId != 0 && !currentRow()) {
        m_rowId = 0;
        Q_EMIT editorChanged();
    }
    // The open list's entry counts what its rows hold now; rows completed offline get no completion moment.
    if (const auto entry = m_deps.model->taskListsEntryForID(m_taskListId); entry && currentList()) {
        m_deps.model->updateTaskListEntry(*entry, m_deps.environment->isReachable());
        rebuildLists();
    }
    rebuildRows();
    rebuildControls();
    rebuildGrid();
    updateLiveReading();
    Q_EMIT detailChanged();
    if (succeeded && m_listLink && loadedList == m_taskListId)
        followLinkIntoList();
}

bool TaskListsViewController::showsProblemLoading() const
{
    return m_loaded && m_deps.model->isDataStale(QStringLiteral("TaskLists"));
}

void TaskListsViewController::rebuildLists()
{
    QList<TaskListEntryRow> rows;
    const bool browsingPast = m_deps.model->previousDate().has_value();
    const QStringList types{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};
    const QStringList titles{browsingPast ? m_deps.model->pastDayTitle() : localized("Today"),
        browsingPast ? localized("Week") : localized("This Week"), localized("This Month")};
    const QStringList empties{localized("No task lists for today"), localized("No task lists this week"),
        localized("No task lists this month")};
    const bool reachable = m_deps.environment->isReachable();
    const TaskListSummaryTexts texts(m_deps.model->storeTimeZoneName());
    for (qsizetype s = 0; s < types.size(); ++s) {
        TaskListEntryRow section;
        section.isSection = true;
        section.taskListId = s;
        section.title = titles.at(s).toUpper();
        const auto entries = m_deps.model->taskListsForSectionType(types.at(s));
        section.dueText = entries.empty() ? empties.at(s) : QString();
        rows << section;
        for (const auto &entry : entries) {
            const TaskListSummary summary = texts.summaryOf(*entry, *m_deps.model);
            TaskListEntryRow row;
            row.taskListId = qint64(entry->taskListID);
            row.title = summary.name;
            row.dueDay = summary.dueDay;
            row.dueText = summary.dueTimes;
            row.overdue = summary.overdue;
            row.countsText = summary.countsText();
            row.hasCountedRows = summary.chartEnabled();
            row.progress = summary.progress();
            row.followUps = int(entry->followupCount);
            row.comments = int(entry->commentCount);
            row.photos = int(entry->attachmentCount);
            row.covered = !reachable && !m_deps.model->isTaskListCached(entry->taskListID);
            rows << row;
        }
    }
    m_lists.setItems(rows);
    Q_EMIT listsChanged();
}

std::shared_ptr<TaskListDTO> TaskListsViewController::currentList() const
{
    return m_taskListId ? m_deps.model->taskListForID(m_taskListId) : nullptr;
}

std::shared_ptr<older::TaskListTaskRowDTO> TaskListsViewController::currentRow() const
{
    const auto list = currentList();
    return list && m_rowId ? list->taskRowWithID(m_rowId) : nullptr;
}

void TaskListsViewController::openTaskList(double taskListId)
{
    const auto id = std::uint64_t(taskListId);
    const auto entry = m_deps.model->taskListsEntryForID(id);
    if (!entry)
        return;
    const bool reachable = m_deps.environment->isReachable();
    if (!reachable && !m_deps.model->isTaskListCached(id)) {
        setAlert(localized("Due to connectivity issues, we are unable to load the selected task list. Please try "
                           "again once you're online."));
        return;
    }
    m_taskListId = id;
    if (std::exchange(m_linkedRowId, 0) != 0)
        Q_EMIT linkedRowChanged();
    m_detailTitle = entry->name.value_or(QString());
    m_detailLoading = true;
    m_probeError = {0, -1};
    rebuildRows();
    rebuildGrid();
    // Probes are read into today's lists only.
    if (!browsingPast() && m_deps.environment->usesThermometers())
        if (auto *probes = thermometers())
            probes->startScanning();
    Q_EMIT detailChanged();
    m_deps.model->loadTaskListData(m_deps.model->previousDate(), id, true);
}

void TaskListsViewController::rebuildRows()
{
    QList<TaskListRowSummary> rows;
    const auto list = currentList();
    if (list) {
        for (const auto &row : list->rows) {
            TaskListRowSummary summary;
            summary.rowId = qint64(row->rowId);
            summary.kind = row->rowType;
            if (row->rowType == u"header" || row->rowType == u"subheader") {
                summary.title = static_cast<const older::TaskListHeaderRowDTO &>(*row).heading.value_or(QString());
            } else if (row->rowType == u"instruction") {
                summary.title = static_cast<const older::TaskListInstructionRowDTO &>(*row).text.value_or(QString());
            } else if (row->rowType == u"taskRow") {
                const auto &task = static_cast<const older::TaskListTaskRowDTO &>(*row);
                summary.title = TaskListViewHelper::taskTitleOfRow(task);
                QStringList values;
                for (const auto &control : task.controls) {
                    const QString text = taskListsValueText(*control);
                    if (!text.isEmpty())
                        values << text;
                    summary.outOfRange = summary.outOfRange || TaskListViewHelper::controlOutOfRange(*control)
                        || TaskListViewHelper::controlOutOfQualityRange(*control);
                }
                summary.summary = values.join(u" · ");
                summary.status = taskListsStatusText(list->completion(task.rowId).status);
                summary.hasFollowUp = list->followUpOfTask(task.taskID).has_value();
            } else {
                continue;
            }
            rows << summary;
        }
    }
    m_rows.setItems(rows);
}

void TaskListsViewController::openTaskRow(double rowId)
{
    const auto list = currentList();
    if (!list || !list->taskRowWithID(std::uint64_t(rowId)))
        return;
    m_rowId = std::uint64_t(rowId);
    m_editorTitle = TaskListViewHelper::taskTitleOfRow(*currentRow());
    rebuildControls();
    updateLiveReading();
    Q_EMIT editorChanged();
}

void TaskListsViewController::rebuildControls()
{
    QList<TaskListControlRow> rows;
    if (const auto row = currentRow()) {
        for (std::size_t i = 0; i < row->controls.size(); ++i) {
            if (row->controls[i]->type() != TaskListControlType::label)
                rows << controlRowFor(*row->controls[i], *row, int(i));
        }
    }
    m_controls.setItems(rows);
}

TaskListControlRow TaskListsViewController::controlRowFor(
    const older::TaskListControlDTO &control, const older::TaskListTaskRowDTO &row, int index) const
{
    const bool past = browsingPast();
    TaskListControlRow line;
    line.index = index;
    line.kind = int(control.type());
    line.title = taskListsControlTitle(control);
    line.valueText = taskListsValueText(control);
    if (control.type() == TaskListControlType::temperature) {
        // The field holds the number alone, as it is typed; the unit goes with the title.
        const auto &temperature = static_cast<const older::TaskListTemperatureControlDTO &>(control);
        line.valueText = TaskListViewHelper::displayStringForTemperature(temperature.numberValue()).value_or(QString());
        if (temperature.scale)
            line.title += QStringLiteral(" (°") + *temperature.scale + u')';
    }
    line.rangeText = taskListsRangeText(control).value_or(QString());
    line.border = int(TaskListViewHelper::borderForControl(control, past));
    line.redText = TaskListViewHelper::isValueTextRed(control);
    line.enabled = !past && TaskListViewHelper::isControlEnabledInRow(control, row);
    if (control.type() == TaskListControlType::temperature) {
        line.probe = probeShown();
        line.bluetooth = static_cast<const older::TaskListTemperatureControlDTO &>(control).sensed() == u"BLUETOOTH";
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
        line.checked = name.has_value();
        line.editable = true;
    }
    if (control.type() == TaskListControlType::attachment) {
        const auto &attachment = static_cast<const older::TaskListAttachmentControlDTO &>(control);
        line.valueText = attachment.filename.value_or(QString());
        line.rangeText = attachment.mediaType.value_or(QString());
        line.editable = true;
        line.enabled = line.enabled && !attachment.isEmpty();
    }
    if (control.type() == TaskListControlType::signature) {
        const auto &signature = static_cast<const older::TaskListSignatureControlDTO &>(control);
        line.checked = signature.textValue().has_value();
        if (!line.checked)
            line.valueText = signature.value ? localized("Initial") : localized("Sign");
    }
    return line;
}

bool TaskListsViewController::goBack()
{
    if (m_followUpShown || m_followUps->formOpen())
        return false;
    if (m_rowItems->isOpen()) {
        m_rowItems->cancel();
        return true;
    }
    if (m_rowId != 0) {
        m_rowId = 0;
        m_controls.setItems({});
        updateLiveReading();
        Q_EMIT editorChanged();
        rebuildRows();
        return true;
    }
    if (m_taskListId != 0) {
        m_taskListId = 0;
        // Closed before it loaded: a link into it is over.
        m_listLink.reset();
        m_rows.setItems({});
        m_grid.setItems({});
        if (m_deps.environment->usesThermometers())
            if (auto *probes = thermometers())
                probes->disconnectDevices();
        updateLiveReading();
        Q_EMIT detailChanged();
        rebuildLists();
        return true;
    }
    return false;
}

bool TaskListsViewController::commitText(int index, const QString &text)
{
    return commitTextIn(currentRow(), index, text);
}

void TaskListsViewController::stepControl(int index, int direction)
{
    stepIn(currentRow(), index, direction);
}

void TaskListsViewController::stepCell(double rowId, int index, int direction)
{
    stepIn(rowWithId(rowId), index, direction);
}

void TaskListsViewController::clearControl(int index)
{
    clearIn(currentRow(), index);
}

void TaskListsViewController::clearCell(double rowId, int index)
{
    clearIn(rowWithId(rowId), index);
}

void TaskListsViewController::stepIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int direction)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    switch (control->type()) {
    case TaskListControlType::date: {
        // An empty date starts at today, and that default is saved like any other change.
        auto &date = static_cast<older::TaskListDateControlDTO &>(*control);
        QDate day = QDate::currentDate();
        if (date.isComplete())
            day = QDate(int(*date.yearValue()), int(*date.monthValue()) + 1, int(*date.dayValue()))
                      .addDays(std::clamp(direction, -1, 1));
        if (!day.isValid())
            day = QDate::currentDate();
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
            const QTime now = QTime::currentTime();
            minutes = now.hour() * 60 + now.minute() / 5 * 5;
        }
        minutes = ((minutes % 1440) + 1440) % 1440;
        time.setHourValue(minutes / 60);
        time.setMinuteValue(minutes % 60);
        break;
    }
    case TaskListControlType::signature: {
        // Signing takes the signed-in user's name (or initials); signing again clears it.
        auto &signature = static_cast<older::TaskListSignatureControlDTO &>(*control);
        if (signature.textValue()) {
            signature.setTextValue(std::nullopt);
        } else {
            const QString name = m_deps.environment->userFullName();
            QString initials;
            for (const QString &part : name.split(u' ', Qt::SkipEmptyParts))
                initials += part.front().toUpper();
            const QString signedText = signature.value ? initials : name;
            if (signedText.isEmpty())
                return;
            signature.setTextValue(signedText);
        }
        break;
    }
    default:
        return;
    }
    afterChange(row, std::size_t(index));
}

void TaskListsViewController::clearIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || browsingPast())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    if (control->type() == TaskListControlType::date) {
        auto &date = static_cast<older::TaskListDateControlDTO &>(*control);
        if (!date.yearValue() && !date.monthValue() && !date.dayValue())
            return;
        date.setYearValue(std::nullopt);
        date.setMonthValue(std::nullopt);
        date.setDayValue(std::nullopt);
    } else if (control->type() == TaskListControlType::time) {
        auto &time = static_cast<older::TaskListTimeControlDTO &>(*control);
        if (!time.hourValue() && !time.minuteValue())
            return;
        time.setHourValue(std::nullopt);
        time.setMinuteValue(std::nullopt);
    } else {
        return;
    }
    afterChange(row, std::size_t(index));
}

bool TaskListsViewController::commitCell(double rowId, int index, const QString &text)
{
    return commitTextIn(rowWithId(rowId), index, text);
}

void TaskListsViewController::toggleCell(double rowId, int index)
{
    toggleIn(rowWithId(rowId), index);
}

void TaskListsViewController::chooseCell(double rowId, int index, const QString &option)
{
    chooseIn(rowWithId(rowId), index, option);
}

std::shared_ptr<older::TaskListTaskRowDTO> TaskListsViewController::rowWithId(double rowId) const
{
    const auto list = currentList();
    return list && rowId > 0 ? list->taskRowWithID(std::uint64_t(rowId)) : nullptr;
}

bool TaskListsViewController::commitTextIn(
    const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, const QString &text)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size())
        return false;
    const auto control = row->controls[std::size_t(index)];
    if (!TaskListViewHelper::isControlEnabledInRow(*control, *row) || m_deps.model->previousDate())
        return false;
    switch (control->type()) {
    case TaskListControlType::text: {
        // Free texts stop at 1000 characters.
        const QString kept = text.left(1000);
        auto &textControl = static_cast<older::TaskListTextControlDTO &>(*control);
        if (textControl.textValue().value_or(QString()) == kept)
            return true;
        textControl.setTextValue(kept.isEmpty() ? std::nullopt : std::optional(kept));
        break;
    }
    case TaskListControlType::number:
    case TaskListControlType::temperature:
    case TaskListControlType::ph: {
        std::optional<double> value;
        if (!text.trimmed().isEmpty()) {
            value = TaskListViewHelper::numberFromTypedText(text);
            if (!value) {
                setAlert(localized("Please enter a valid number."));
                rebuildControls();
                rebuildGrid();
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

void TaskListsViewController::toggleControl(int index)
{
    toggleIn(currentRow(), index);
}

void TaskListsViewController::toggleIn(const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || m_deps.model->previousDate())
        return;
    const auto control = row->controls[std::size_t(index)];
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

void TaskListsViewController::chooseOption(int index, const QString &option)
{
    chooseIn(currentRow(), index, option);
}

void TaskListsViewController::openEmployeeChooser(double rowId, int index)
{
    const auto row = rowWithId(rowId);
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || m_deps.model->previousDate())
        return;
    const auto &control = *row->controls[std::size_t(index)];
    if (control.type() != TaskListControlType::employee || !TaskListViewHelper::isControlEnabledInRow(control, *row))
        return;
    m_employeeChooser = {row->rowId, index};
    Q_EMIT employeeChooserChanged();
}

void TaskListsViewController::closeEmployeeChooser()
{
    if (m_employeeChooser.first == 0)
        return;
    m_employeeChooser = {0, -1};
    Q_EMIT employeeChooserChanged();
}

void TaskListsViewController::pickEmployee(int choice)
{
    const auto [rowId, index] = m_employeeChooser;
    closeEmployeeChooser();
    chooseEmployeeIn(rowWithId(double(rowId)), index, choice);
}

QStringList TaskListsViewController::employeeChoices() const
{
    QStringList choices{localized("Employee")};
    if (m_employeeChooser.first != 0)
        for (const auto &employee : m_deps.model->assignableEmployees())
            choices << employee.fullName();
    return choices;
}

int TaskListsViewController::employeeChoice() const
{
    const auto row = rowWithId(double(m_employeeChooser.first));
    if (!row || m_employeeChooser.second < 0 || std::size_t(m_employeeChooser.second) >= row->controls.size())
        return 0;
    const auto &control = *row->controls[std::size_t(m_employeeChooser.second)];
    if (control.type() != TaskListControlType::employee)
        return 0;
    return TaskListViewHelper::employeeChooserRow(
        static_cast<const older::TaskListEmployeeControlDTO &>(control), m_deps.model->assignableEmployees());
}

void TaskListsViewController::chooseEmployeeIn(
    const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, int choice)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || m_deps.model->previousDate())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::employee || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &employee = static_cast<older::TaskListEmployeeControlDTO &>(*control);
    const auto assignable = m_deps.model->assignableEmployees();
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

void TaskListsViewController::chooseIn(
    const std::shared_ptr<older::TaskListTaskRowDTO> &row, int index, const QString &option)
{
    if (!row || index < 0 || std::size_t(index) >= row->controls.size() || m_deps.model->previousDate())
        return;
    const auto control = row->controls[std::size_t(index)];
    if (control->type() != TaskListControlType::singleSelect
        || !TaskListViewHelper::isControlEnabledInRow(*control, *row))
        return;
    auto &select = static_cast<older::TaskListSelectControlDTO &>(*control);
    if (!select.options.contains(option) || select.textValue() == option)
        return;
    select.setTextValue(option);
    afterChange(row, std::size_t(index));
}

void TaskListsViewController::afterChange(const std::shared_ptr<older::TaskListTaskRowDTO> &row, std::size_t index)
{
    const auto list = currentList();
    if (!list || !row)
        return;
    if (m_probeError.first == row->rowId && m_probeError.second == int(index))
        m_probeError = {0, -1};
    const auto control = row->controls[index];
    TaskListModel::computeCalculatedControlsInTaskList(*list);
    // Completion moments are stamped only while online; a row completed offline carries none.
    const bool reachable = m_deps.environment->isReachable();
    if (const auto entry = m_deps.model->taskListsEntryForID(m_taskListId))
        m_deps.model->updateTaskListEntry(*entry, reachable);
    const TaskRowCompletion completion = list->completion(row->rowId);
    if (completion.status == TaskRowStatus::complete && !reachable)
        row->completedOffline = true;
    else if (completion.status != TaskRowStatus::complete && !reachable)
        row->completedOffline = false;

    std::optional<QDateTime> completionDate;
    if (row->completionDate)
        completionDate = QDateTime::fromMSecsSinceEpoch(qint64(row->completionDate->toUDate()), QTimeZone::utc());
    taskListsSendControl(
        synchronizer(), std::int64_t(m_taskListId), std::int64_t(row->taskID), control, completionDate);
    Q_EMIT controlWritten(qint64(m_taskListId), qint64(row->taskID));

    if (taskListsCallsForFollowUp(*control) && list->followUpOfTask(row->taskID)) {
        // The row's follow-up opens for editing, the value's comment added to its comments; the follow-up
        // changes only if the form saves.
        const QString triggered = TaskListViewHelper::formattedStringForTriggeredControlComment(
            *control, m_detailTitle, TaskListViewHelper::taskTitleOfRow(*row));
        if (m_followUps->editWithComment(m_taskListId, row->taskID, triggered))
            m_triggeredEdit = {row->rowId, triggered};
    } else if (taskListsCallsForFollowUp(*control)) {
        m_followUpShown = true;
        m_followUpControl = index;
        m_followUpRowId = row->rowId;
        m_followUpSubject = TaskListViewHelper::followUpSubjectFor(*control);
        m_followUpText = TaskListViewHelper::formattedStringForTriggeredControlComment(
            *control, m_detailTitle, TaskListViewHelper::taskTitleOfRow(*row));
        Q_EMIT followUpChanged();
    }
    rebuildControls();
    rebuildRows();
    rebuildGrid();
    rebuildLists();
    updateOfflineBanner();
    Q_EMIT detailChanged();
}

void TaskListsViewController::createFollowUp()
{
    const auto row = rowWithId(double(m_followUpRowId));
    if (!m_followUpShown || !row)
        return;
    auto followUp = std::make_shared<TaskListFollowUp>();
    followUp->taskListID = std::int64_t(m_taskListId);
    followUp->taskID = std::int64_t(row->taskID);
    followUp->subject = m_followUpSubject;
    followUp->templateName = m_detailTitle;
    followUp->status = 0;
    followUp->createdBy = m_deps.environment->userId();
    followUp->assignedTo = followUp->createdBy;
    followUp->userDate = QDateTime::currentDateTimeUtc();
    // Due an hour after it was raised, as the follow-up form proposes.
    followUp->dueDate = followUp->userDate->addSecs(3600);
    older::ToDoCommentDTO comment;
    comment.text = m_followUpText;
    comment.ownerId = followUp->createdBy;
    comment.ownerName = m_deps.environment->userFullName();
    comment.createDate = Instant::fromUDate(double(QDateTime::currentMSecsSinceEpoch()));
    followUp->comments = std::vector<older::ToDoCommentDTO>{comment};
    followUp->addedCommentList = followUp->comments;
    if (const auto list = currentList())
        list->setFollowUpOfTask(row->taskID, TaskRowFollowUpMark{0, 0});
    model().setFollowUpLabel(followUp->taskListID, followUp->taskID, TaskListViewHelper::taskTitleOfRow(*row));
    auto *sync = synchronizer();
    taskListsSendFollowUp(sync, followUp, m_deps.model.get());
    model().updateGlobalFollowUp(*followUp);
    if (m_deps.center)
        m_deps.center->post(QStringLiteral("TaskListModelCreateFollowUpNotification"), this,
            QVariantMap{{QStringLiteral("taskListsEntryId"), qint64(followUp->taskListID)},
                {QStringLiteral("taskID"), qint64(followUp->taskID)}});
    m_followUpShown = false;
    Q_EMIT followUpChanged();
    rebuildRows();
    rebuildGrid();
}

void TaskListsViewController::declineFollowUp()
{
    const auto row = rowWithId(double(m_followUpRowId));
    if (!m_followUpShown || !row)
        return;
    writeNoActionComment(*row, m_followUpText);
    m_followUpShown = false;
    Q_EMIT followUpChanged();
    rebuildGrid();
}

void TaskListsViewController::noActionOnTriggeredEdit(qint64 taskListId, qint64 taskId)
{
    const auto [rowId, triggered] = std::exchange(m_triggeredEdit, {});
    const auto row = rowWithId(double(rowId));
    if (!row || qint64(m_taskListId) != taskListId || qint64(row->taskID) != taskId)
        return;
    writeNoActionComment(*row, triggered);
    rebuildRows();
    rebuildGrid();
}

void TaskListsViewController::writeNoActionComment(const older::TaskListTaskRowDTO &row, const QString &triggered)
{
    const QString user = m_deps.environment->userFullName();
    TaskListComment comment;
    comment.text = localized("No corrective action was taken by %1 for the task below:").arg(user) + u'\n' + triggered;
    comment.createDate = QDateTime::currentDateTimeUtc();
    if (const auto list = currentList())
        list->rowCommentCounts[row.rowId] += 1;
    taskListsSendComment(synchronizer(), std::int64_t(m_taskListId), std::int64_t(row.rowId), std::move(comment));
}

void TaskListsViewController::setAlert(const QString &text)
{
    m_alertText = text;
    Q_EMIT alertChanged();
}

void TaskListsViewController::dismissAlert()
{
    setAlert(QString());
}

QString TaskListsViewController::followUpBadge() const
{
    if (m_followUpBadge <= 0)
        return {};
    return m_followUpBadge > 99 ? QStringLiteral("99+") : QString::number(m_followUpBadge);
}

void TaskListsViewController::setFollowUpBadge(int count)
{
    count = std::max(0, count);
    if (count == m_followUpBadge)
        return;
    m_followUpBadge = count;
    Q_EMIT followUpBadgeChanged();
}

bool TaskListsViewController::browsingPast() const
{
    return m_deps.model->previousDate().has_value();
}

QString TaskListsViewController::detailDate() const
{
    const auto day = m_deps.model->previousDate().value_or(Instant::now());
    return KVDateTimeFormatter::initWeekdayMonthDayTimeZone(m_deps.model->storeTimeZoneName()).stringFromDate(day);
}

TaskListSummary TaskListsViewController::detailSummary() const
{
    const auto entry = m_taskListId ? m_deps.model->taskListsEntryForID(m_taskListId) : nullptr;
    if (m_detailLoading || !entry || !currentList())
        return {};
    TaskListSummary summary = TaskListSummaryTexts(m_deps.model->storeTimeZoneName()).summaryOf(*entry, *m_deps.model);
    summary.hasComments = detailHasComments();
    return summary;
}

bool TaskListsViewController::detailHasComments() const
{
    const auto list = currentList();
    return list && list->commentCount > 0;
}

KVBLETempFacade *TaskListsViewController::thermometers() const
{
    return m_deps.environment->thermometers();
}

bool TaskListsViewController::probeShown() const
{
    auto *probes = thermometers();
    return probes && !browsingPast() && m_deps.environment->usesThermometers() && probes->deviceConnected();
}

void TaskListsViewController::setGridWidth(double width)
{
    if (width <= 0 || !m_deps.isPad)
        return;
    m_gridWidth = width;
    rebuildGrid();
}

void TaskListsViewController::rebuildGrid()
{
    const auto list = m_deps.isPad ? currentList() : nullptr;
    if (!list || m_gridWidth <= 0) {
        m_grid.setItems({});
        return;
    }
    // Same widths keep every measured height: only new rows are measured.
    m_layout.setGeometry(list->columnWidths, m_gridWidth);
    const auto &widths = m_layout.widths();
    const int columns = std::max<int>(list->columnCount, int(widths.size()));
    QList<TaskListGridRow> rows;
    rows.reserve(qsizetype(list->rows.size()));
    for (const auto &row : list->rows) {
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
                for (const auto &label : header.labels) {
                    if (label && label->columnNumber == cell.column && label->text && !label->text->isEmpty()) {
                        cell.empty = false;
                        cell.control.kind = int(TaskListControlType::label);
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
                    if (control.columnNumber != c)
                        continue;
                    cell.empty = false;
                    cell.control = controlRowFor(control, task, int(i));
                    cell.probe = cell.control.probe;
                    cell.bluetooth = cell.control.bluetooth;
                    break;
                }
                line.cells << cell;
            }
            const TaskRowCompletion completion = list->completion(task.rowId);
            line.status = taskListsStatusText(completion.status);
            const auto counted = completion.completedCount + completion.notCompletedCount;
            line.progress = counted > 0 ? double(completion.completedCount) / double(counted) : 0;
            line.hasFollowUp = list->followUpOfTask(task.taskID).has_value();
            line.completedOffline = task.completedOffline;
            const auto comments = list->rowCommentCounts.find(task.rowId);
            line.comments = comments == list->rowCommentCounts.end() ? 0 : int(comments->second);
            const auto photos = list->rowPhotoCounts.find(task.rowId);
            line.photos = photos == list->rowPhotoCounts.end() ? 0 : int(photos->second);
        } else {
            line.title = static_cast<const older::TaskListInstructionRowDTO &>(*row).text.value_or(QString());
        }
        rows << line;
    }
    m_grid.setItems(rows);
}

bool TaskListsViewController::readProbe(double rowId, int index)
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
        rebuildGrid();
        return false;
    }
    auto &temperature = static_cast<older::TaskListTemperatureControlDTO &>(*control);
    temperature.setNumberValue(probes->currentTemperatureWithScale(temperature.scale.value_or(QString())));
    temperature.setSensed(QStringLiteral("BLUETOOTH"));
    afterChange(row, std::size_t(index));
    probes->stayAwake();
    return true;
}

void TaskListsViewController::onThermometer(bool connectionChanged)
{
    updateLiveReading();
    if (connectionChanged) {
        rebuildControls();
        rebuildGrid();
    }
}

void TaskListsViewController::updateLiveReading()
{
    QString reading;
    auto *probes = thermometers();
    bool hasTemperature = false;
    if (probes && probes->deviceConnected() && probes->isReady() && !browsingPast()) {
        // The tablet shows the whole list; the phone one row in its editor.
        std::vector<std::shared_ptr<older::TaskListTaskRowDTO>> shown;
        if (m_deps.isPad) {
            if (const auto list = currentList())
                shown = list->taskRows();
        } else if (const auto row = currentRow()) {
            shown.push_back(row);
        }
        for (const auto &row : shown)
            for (const auto &control : row->controls)
                hasTemperature = hasTemperature || control->type() == TaskListControlType::temperature;
    }
    if (hasTemperature) {
        const QString scale = probes->scale();
        reading = QString::number(probes->currentTemperatureWithScale(scale), 'f', 1) + QChar(0x00BA) + u' ' + scale;
    }
    if (reading == m_liveReading)
        return;
    m_liveReading = reading;
    Q_EMIT liveReadingChanged();
}

void TaskListsViewController::openRowItems(double rowId)
{
    const auto row = rowWithId(rowId);
    if (!row)
        return;
    const auto kept = m_keptRowItems.find({m_taskListId, row->rowId});
    TaskListRowItemsController::RowItems items;
    if (kept != m_keptRowItems.end()) {
        items = kept->second;
    } else {
        QJsonObject json = QJsonDocument::fromJson(older::JSONValue(row->originalJSON).toJSON()).object();
        if (json.value(QStringLiteral("taskRow")).isObject())
            json = json.value(QStringLiteral("taskRow")).toObject();
        items = TaskListRowItemsController::readRowItems(json);
    }
    m_rowItems->openRow(m_taskListId, row->rowId, TaskListViewHelper::taskTitleOfRow(*row), std::move(items));
}

} // namespace kv
