/*
 * Serves the task-list screens from the data manager's cache and tells them when it changes. A
 * load only starts a refresh; its answer arrives as a notification, on which onRefresh drops the
 * derived data, rebuilds the sorted entries and passes the news on. Full lists are built from
 * cached JSON on first request, with calculated controls and completion worked out, and are then
 * shared by the section, entry and follow-up functions. Follow-up changes are written to the cache
 * and announced with followUpsChanged.
 */
#include "tasklistmodel.h"

#include "tasklistsenvironment.h"

#include "datacache/kvdatamanager.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/kvdatetimeformatter.h"
#include "models/jsonvalue.h"
#include "models/tasklistinputcontrols.h"
#include "mobilecore/util/notificationcenter.h"
#include "models/tasklistentries.h"
#include "offline/logbookfollowupcache.h"
#include "offline/tasklistitems.h"
#include "tasklistdto.h"
#include "tasklistslog.h"
#include "tlcalculator.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <set>

namespace kv {

namespace {

const QString taskListModelRefreshName = QStringLiteral("KVDataManagerRefreshModuleNotification");
const QString taskListModelLoadName = QStringLiteral("TaskListModelLoadDataNotification");

// A missing cache value, a missing "list" key and a failed parse all end in an empty result, so
// callers need no error path.
std::vector<TaskListsEntryPtr> taskListModelEntriesFrom(const std::optional<QJsonObject> &lists)
{
    if (!lists)
        return {};
    const QJsonArray array = lists->value(QStringLiteral("list")).toArray();
    std::vector<older::TaskListsEntryDTO> entries;
    // The array is built as a whole: one entry that throws costs all of them, unlike the
    // follow-ups, which are parsed one at a time.
    try {
        entries = older::TaskListsEntryDTO::buildTaskListsEntriesWithArray(
            older::JSONValue::fromJSON(QJsonDocument(array).toJson(QJsonDocument::Compact)).toArray());
    } catch (...) {
        return {};
    }
    std::vector<TaskListsEntryPtr> result;
    result.reserve(entries.size());
    for (auto &entry : entries)
        result.push_back(std::make_shared<older::TaskListsEntryDTO>(std::move(entry)));
    return result;
}

// Coroutines log through a plain function (the logging macros declare a local type).
void logTaskListModelRefreshLost()
{
    qCDebug(lcTaskLists) << "task-list refresh ended without an answer";
}

} // namespace

TaskListModel::TaskListModel(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (m_deps.center) {
        // Delivered on this object's (the main) thread whichever thread the data manager posts from.
        m_deps.center->observe(
            taskListModelRefreshName, this, [this](const Notification &notification) { onRefresh(notification); });
        // A task-list save the data manager reports reaches the screens under the module's own name.
        m_deps.center->observe(
            QStringLiteral("KVDataManagerSaveModuleNotification"), this, [this](const Notification &notification) {
                // The module check keeps saves of other modules from being announced as task-list
                // saves.
                if (notification.userInfo.value(QStringLiteral("moduleID")).toInt() == taskListModule)
                    m_deps.center->post(
                        QStringLiteral("TaskListModelSaveDataNotification"), this, notification.userInfo);
            });
        m_deps.center->observe(QStringLiteral("KVDataShowNetworkConnectionBannerChangedNotification"), this,
            [this](const Notification &) { Q_EMIT noNetworkBannerChanged(); });
    }
    // Entries already in the cache are shown before the first refresh has answered.
    rebuildEntries();
}

TaskListModel::~TaskListModel() = default;

// The environment's clock wins over the system's, so overdue, staleness and completion are all
// judged by the same time.
Instant TaskListModel::now() const
{
    return m_deps.environment ? Instant::fromUDate(double(m_deps.environment->now().toMSecsSinceEpoch()))
                              : Instant::now();
}

void TaskListModel::loadTaskListData(std::optional<Instant> date, std::uint64_t taskListId, bool checkForReachability)
{
    // Kept for pastDayTitle, even if no load can start; loading without a date clears the title
    // again.
    m_previousDate = date;
    startLoad(date, taskListId, false, checkForReachability);
}

void TaskListModel::loadFollowUpData(bool checkForReachability)
{
    startLoad(std::nullopt, 0, true, checkForReachability);
}

namespace {

// The answer comes back as the data manager's refresh notification, which the model relays.
QCoro::Task<void> taskListModelRefresh(
    QPointer<KVDataManager> manager, DataManagerModuleInfo info, bool checkForReachability)
{
    if (!manager)
        co_return;
    try {
        auto refresh = manager->refreshModule(TaskListModel::taskListModule, info, checkForReachability);
        co_await std::move(refresh);
    } catch (...) {
        // The exception ends here, as nobody awaits this task to receive it. No load notification
        // is sent from this path.
        logTaskListModelRefreshLost();
    }
}

} // namespace

void TaskListModel::startLoad(
    std::optional<Instant> date, std::uint64_t taskListId, bool followUps, bool checkForReachability)
{
    if (!m_deps.dataManager)
        return;
    DataManagerModuleInfo info;
    info.subModule = followUps ? TaskListSubModule::followUp : TaskListSubModule::taskList;
    info.date = date;
    // An id of 0 stands for no particular list and leaves the field unset.
    if (taskListId != 0)
        info.taskListID = taskListId;
    // The returned task is dropped on purpose: a QCoro task starts running at the call and
    // finishes without its handle.
    taskListModelRefresh(m_deps.dataManager, info, checkForReachability);
}

// Relays each refresh of this module that names a subModule, but only "TaskList" renews the lists;
// a follow-up refresh leaves them as they are. The renewal has to precede the notification and the
// signal, so that a listener reading back at once gets the new data.
void TaskListModel::onRefresh(const Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    if (info.value(QStringLiteral("moduleID")).toInt() != taskListModule || !info.contains(QStringLiteral("subModule")))
        return;
    if (info.value(QStringLiteral("subModule")).toString() == u"TaskList") {
        // The sections point at rows of the lists in m_taskLists, so both caches go together. A
        // caller that still holds a list keeps the old object, which is no longer the one handed
        // out.
        m_sectionInfoCache.clear();
        m_taskLists.clear();
        rebuildEntries();
    }
    if (m_deps.center)
        m_deps.center->post(taskListModelLoadName, this, info);
    Q_EMIT loadDataFinished(info);
}

// The day, week and month vectors share their entry objects with m_entries, so a change to an
// entry shows in both. An entry of another schedule type stays in m_entries alone, where
// taskListsEntryForID still finds it.
void TaskListModel::rebuildEntries()
{
    m_entries = taskListModelEntriesFrom(m_deps.cache ? m_deps.cache->taskListLists() : std::nullopt);
    std::vector<TaskListsEntryPtr> day;
    std::vector<TaskListsEntryPtr> week;
    std::vector<TaskListsEntryPtr> month;
    for (const auto &entry : m_entries) {
        const QString type = entry->scheduleType.value_or(QString());
        if (type == u"Day")
            day.push_back(entry);
        else if (type == u"Week")
            week.push_back(entry);
        else if (type == u"Month")
            month.push_back(entry);
    }
    // One instant serves all three sorts. Which entries count as overdue in the order is settled
    // here and does not move on until the next rebuild.
    const Instant at = now();
    m_today = sortTaskListEntries(std::move(day), at);
    m_week = sortTaskListEntries(std::move(week), at);
    m_month = sortTaskListEntries(std::move(month), at);
}

std::optional<Instant> TaskListModel::dataLoadDate() const
{
    return m_deps.dataManager ? m_deps.dataManager->dateOfRefreshForModule(taskListModule) : std::nullopt;
}

std::optional<Instant> TaskListModel::followUpsLoadDate() const
{
    return m_deps.cache ? m_deps.cache->lastRefresh(QTLDataCacheKey::followUps) : std::nullopt;
}

// With an id, the name is ignored and a list that is not cached is stale however recent the last
// load was. Without one, "FollowUps" goes by its own refresh time and any other name by the
// module's.
bool TaskListModel::isDataStale(const QString &name, std::uint64_t taskListId) const
{
    const auto stale = [this](std::optional<Instant> reference) {
        // No known refresh counts as stale; an age of exactly staleAfterSeconds does not.
        return !reference || now().secondsSince(*reference) > staleAfterSeconds;
    };
    if (taskListId != 0) {
        const bool cached = m_deps.cache && m_deps.cache->taskListWithID().count(taskListId) > 0;
        return !cached || stale(dataLoadDate());
    }
    if (name == u"FollowUps") {
        return stale(followUpsLoadDate());
    }
    return stale(dataLoadDate());
}

std::vector<TaskListsEntryPtr> TaskListModel::taskListsForSectionType(const QString &sectionType) const
{
    if (sectionType == u"Day")
        return m_today;
    if (sectionType == u"Week")
        return m_week;
    if (sectionType == u"Month")
        return m_month;
    return {};
}

TaskListsEntryPtr TaskListModel::taskListsEntryForID(std::uint64_t taskListId) const
{
    for (const auto &entry : m_entries)
        if (entry->taskListID == taskListId)
            return entry;
    return nullptr;
}

bool TaskListModel::isTaskListCached(std::uint64_t taskListId) const
{
    return m_deps.cache && m_deps.cache->taskListWithID().count(taskListId) > 0;
}

QString TaskListModel::storeTimeZoneName() const
{
    const QString zone = m_deps.environment ? m_deps.environment->storeTimeZoneName() : QString();
    // Covers both a missing environment and an environment without a zone name, so the formatter
    // always gets a name.
    return zone.isEmpty() ? QStringLiteral("America/Chicago") : zone;
}

QString TaskListModel::pastDayTitle() const
{
    if (!m_previousDate)
        return {};
    return KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(storeTimeZoneName()).stringFromDate(*m_previousDate);
}

int TaskListModel::listsFollowUpCount() const
{
    const auto lists = m_deps.cache ? m_deps.cache->taskListLists() : std::nullopt;
    // A missing count reads as 0, and a negative one is raised to 0.
    return lists ? std::max(0, int(lists->value(QStringLiteral("followupCount")).toInteger())) : 0;
}

std::optional<Instant> TaskListModel::taskListsDate() const
{
    const auto lists = m_deps.cache ? m_deps.cache->taskListLists() : std::nullopt;
    // Without the type check a missing date would read as 0 and come out as a real instant.
    if (!lists || !lists->value(QStringLiteral("date")).isDouble())
        return std::nullopt;
    return Instant::fromMilliseconds(lists->value(QStringLiteral("date")).toDouble());
}

// Builds a list once and then hands out the same shared object until the next "TaskList" refresh,
// so a change made through one caller is seen by the others. Failures are not remembered: a list
// that is not cached yet is looked for again at the next call.
std::shared_ptr<TaskListDTO> TaskListModel::taskListForID(std::uint64_t taskListId)
{
    const auto held = m_taskLists.find(taskListId);
    if (held != m_taskLists.end())
        return held->second;
    if (!m_deps.cache)
        return nullptr;
    const auto cached = m_deps.cache->taskListWithID();
    const auto found = cached.find(taskListId);
    if (found == cached.end())
        return nullptr;
    auto taskList = TaskListDTO::fromCachedJSON(taskListId, found->second);
    if (!taskList)
        return nullptr;
    // A list whose own JSON has no name takes it from its entry, if there is one.
    if (!taskList->name) {
        if (const auto entry = taskListsEntryForID(taskListId))
            taskList->name = entry->name;
    }
    if (const auto supplement = m_deps.cache->supplement(taskListId)) {
        // A comment that names a task row or a follow-up is theirs: only the rest are the list's own.
        const auto names = [](const QJsonObject &comment, const QString &key) {
            const QJsonValue value = comment.value(key);
            return !value.isUndefined() && !value.isNull();
        };
        for (const QJsonValue &comment : supplement->value(QStringLiteral("comments")).toArray()) {
            const QJsonObject entry = comment.toObject();
            if (names(entry, QStringLiteral("taskId")) || names(entry, QStringLiteral("followUpId")))
                continue;
            taskList->comments.append(comment);
        }
        // Set after the loop so that the count covers just the comments kept; updateTaskListEntry
        // adds the rows' comments to it later.
        taskList->commentCount = unsigned(taskList->comments.size());
    }
    computeCalculatedControlsInTaskList(*taskList);
    const Instant at = now();
    for (const auto &row : taskList->taskRows())
        taskList->calculateCompletion(*row, false, at);
    // Stored only after the calculated controls and completion are done, as the early return above
    // skips those steps for a held list.
    m_taskLists.emplace(taskListId, taskList);
    return taskList;
}

// Splits the rows at each header or subheader, which opens a section and is not among its
// sectionRows. Rows A, H (header), B, C give two sections: one without a header holding A, and H
// holding B and C.
std::vector<TaskListSection> TaskListModel::sectionInfoForTaskList(std::uint64_t taskListId)
{
    const auto held = m_sectionInfoCache.find(taskListId);
    if (held != m_sectionInfoCache.end())
        return held->second;
    std::vector<TaskListSection> sections;
    if (const auto taskList = taskListForID(taskListId)) {
        for (const auto &row : taskList->rows) {
            if (row->rowType == u"header" || row->rowType == u"subheader") {
                sections.push_back(TaskListSection{row, {}});
                continue;
            }
            // Rows before the first header need a section to go into; without this, back() would
            // be called on an empty vector.
            if (sections.empty())
                sections.emplace_back();
            sections.back().sectionRows.push_back(row);
        }
    }
    m_sectionInfoCache.emplace(taskListId, sections);
    return sections;
}

bool TaskListModel::isCompleteTask(const older::TaskListsEntryDTO &entry)
{
    return entry.incomplete == 0;
}

// Both times must be set, though only the end is compared. An entry ending exactly now is not
// overdue yet.
bool TaskListModel::isOverdueTask(const older::TaskListsEntryDTO &entry, Instant now)
{
    return entry.dayFromTime && entry.dayToTime && *entry.dayToTime < now;
}

// Orders by overdue first, then by earlier start, then entries with a start before those without,
// then by name ignoring case. With now at 12:00, an entry for 9:00-11:00 comes before one for
// 8:00-13:00, since only the first is overdue. Full ties keep the order they came in.
std::vector<TaskListsEntryPtr> TaskListModel::sortTaskListEntries(std::vector<TaskListsEntryPtr> entries, Instant now)
{
    std::stable_sort(entries.begin(), entries.end(), [now](const TaskListsEntryPtr &a, const TaskListsEntryPtr &b) {
        const bool overdueA = isOverdueTask(*a, now);
        const bool overdueB = isOverdueTask(*b, now);
        if (overdueA != overdueB)
            return overdueA;
        // Equal starts fall through to the name, and so do two entries that both lack one.
        if (a->dayFromTime && b->dayFromTime && *a->dayFromTime != *b->dayFromTime)
            return *a->dayFromTime < *b->dayFromTime;
        if (a->dayFromTime.has_value() != b->dayFromTime.has_value())
            return a->dayFromTime.has_value();
        return a->name.value_or(QString()).compare(b->name.value_or(QString()), Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// Recounts the entry's totals from the held list and overwrites them. If the list cannot be built,
// the entry keeps its old numbers.
void TaskListModel::updateTaskListEntry(older::TaskListsEntryDTO &entry, bool changeRowCompletionDate)
{
    const auto taskList = taskListForID(entry.taskListID);
    if (!taskList)
        return;
    std::uint64_t complete = 0;
    std::uint64_t incomplete = 0;
    std::uint64_t followUps = 0;
    std::uint64_t attachments = 0;
    // Starts from the list's own comments; the loop adds those of each row.
    std::uint64_t comments = taskList->commentCount;
    std::optional<Instant> latest;
    const Instant at = now();
    for (const auto &row : taskList->taskRows()) {
        const TaskRowCompletion completion = taskList->calculateCompletion(*row, changeRowCompletionDate, at);
        // A row with neither completed nor open items counts on neither side, so it does not keep
        // the list from being complete.
        if (completion.completedCount > 0 && completion.notCompletedCount == 0) {
            ++complete;
            if (row->completionDate && (!latest || *latest < *row->completionDate))
                latest = row->completionDate;
        } else if (completion.notCompletedCount > 0) {
            ++incomplete;
        }
        // A follow-up with status 2 is left out of the count.
        if (const auto followUp = taskList->followUpOfTask(row->taskID); followUp && followUp->status != 2)
            ++followUps;
        attachments += taskList->rowPhotoCounts[row->rowId];
        comments += taskList->rowCommentCounts[row->rowId];
    }
    entry.complete = complete;
    entry.incomplete = incomplete;
    // The entry gets a date only when something is complete and nothing is open: 5 complete and 0
    // incomplete take the latest row date, 5 and 1 clear it, and so do 0 and 0.
    entry.completionDate = (complete > 0 && incomplete == 0) ? latest : std::nullopt;
    entry.attachmentCount = attachments;
    entry.commentCount = comments;
    entry.followupCount = followUps;
}

void TaskListModel::computeCalculatedControlsInTaskList(const TaskListDTO &taskList)
{
    computeCalculatedControls(taskList.calculatedControls(), taskList.variableControls());
}

// Orders the controls by dependency, working on their indexes. Take TOTAL = SUB * 2 at index 0,
// SUB = A + 1 at index 1 and A = 4: waitingFor starts as {1, 0}, so index 1 is solved first and
// gives 5, which frees index 0 to give 10. The variables come by value, so results are added to a
// copy and the caller's hash stays unchanged.
void TaskListModel::computeCalculatedControls(
    const std::vector<std::shared_ptr<older::TaskListCalculatedControlDTO>> &controls,
    QHash<QString, TLDecimal> variables)
{
    // Each control is evaluated once, after the calculated controls its formula names, so a chain comes
    // out right in whatever order the list holds it. Controls in a loop are evaluated last and fail, as
    // the names they use never get a value.
    QHash<QString, std::vector<std::size_t>> byName;
    // Several controls may share a name, so each name maps to a list of indexes and a formula
    // waits for all of them. Controls without a name cannot be referred to and are left out.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (!controls[i]->variableName.isEmpty())
            byName[controls[i]->variableName].push_back(i);
    std::vector<std::vector<std::size_t>> dependents(controls.size());
    std::vector<std::size_t> waitingFor(controls.size(), 0);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The formula is put in capitals before its names are taken, and the lookup is exact, so a
        // control's variableName has to be in capitals to be linked.
        const QString formula = controls[i]->equation.value_or(QString()).toUpper();
        for (const QString &name : TLCalculatorInfixToPostfix::variableNames(formula)) {
            const auto found = byName.constFind(name);
            // A name no calculated control carries, such as a plain input variable, is not waited
            // for.
            if (found == byName.constEnd())
                continue;
            for (const std::size_t used : *found) {
                // Each entry here is matched by one count below, so a pair recorded twice is also
                // counted down twice and still reaches 0.
                dependents[used].push_back(i);
                ++waitingFor[i];
            }
        }
    }
    // An ordered set, so that among controls that are ready the one earliest in the list is solved
    // first and the result does not vary between runs.
    std::set<std::size_t> ready;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (waitingFor[i] == 0)
            ready.insert(i);
    std::vector<bool> done(controls.size(), false);
    const auto solve = [&](std::size_t i) {
        const auto &control = controls[i];
        // Marked even if the formula fails, so the last loop does not solve the control again.
        done[i] = true;
        const auto result = evaluateTaskListFormula(control->equation.value_or(QString()), variables);
        // The exact result is kept for the display; the server takes the nearest double.
        if (result)
            control->setDecimalValue(result->toString(), result->toDouble());
        else
            control->setNumberValue(0.0);
        // A failed control shows 0 but is not entered as a variable, so formulas that name it do
        // not calculate with that 0.
        if (result && !control->variableName.isEmpty())
            variables.insert(control->variableName, *result);
    };
    while (!ready.empty()) {
        const std::size_t i = *ready.begin();
        ready.erase(ready.begin());
        solve(i);
        // Dependents are released whether or not the formula succeeded; a failure must not leave
        // them waiting.
        for (const std::size_t next : dependents[i])
            if (--waitingFor[next] == 0)
                ready.insert(next);
    }
    // This also reaches controls outside a loop whose formulas depend on one, as their count never
    // got to 0 either.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (!done[i])
            solve(i);
}

// Looks through every cached list, building those not held yet, so the first call can be much
// slower than later ones. The search does not stop at a match: if two rows carry the same
// follow-up, the later one is returned.
std::optional<TaskListModel::FollowUpPlace> TaskListModel::taskListAndRowForFollowUpId(std::uint64_t followUpId)
{
    if (!m_deps.cache)
        return std::nullopt;
    std::optional<FollowUpPlace> place;
    // The cache holds the lists by id, so the search order (and the winner of a tie) is always the same.
    for (const auto &[id, json] : m_deps.cache->taskListWithID()) {
        Q_UNUSED(json)
        const auto taskList = taskListForID(id);
        if (!taskList)
            continue;
        for (const auto &row : taskList->taskRows()) {
            const auto followUp = taskList->followUpOfTask(row->taskID);
            if (followUp && followUp->followUpID == followUpId)
                place = FollowUpPlace{taskList, taskListsEntryForID(id), row->taskID};
        }
    }
    return place;
}

namespace {

// Anything that is not an object or fails to parse gives an empty result, so globalFollowUps loses
// that one item and keeps the rest.
std::optional<TaskListFollowUp> taskListModelFollowUpFrom(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    try {
        const older::JSONValue json
            = older::JSONValue::fromJSON(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        if (!json.isObject())
            return std::nullopt;
        return TaskListFollowUp::fromJSON(json.toObject());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// Makes new objects at each call, so changing one does not change the cache; updateGlobalFollowUp
// is the way to store a change.
std::vector<std::shared_ptr<TaskListFollowUp>> TaskListModel::globalFollowUps() const
{
    std::vector<std::shared_ptr<TaskListFollowUp>> followUps;
    const auto list = m_deps.cache ? m_deps.cache->followUpsList() : std::nullopt;
    if (!list)
        return followUps;
    for (const QJsonValue &value : *list) {
        auto followUp = taskListModelFollowUpFrom(value);
        // The deleted ids are checked here as well as removed from the cache, so a refresh that
        // still lists a deleted follow-up does not bring it back.
        if (!followUp || m_deletedFollowUps.count(followUp->offlineOperationIdSuffix()) > 0)
            continue;
        followUps.push_back(std::make_shared<TaskListFollowUp>(std::move(*followUp)));
    }
    return followUps;
}

void TaskListModel::setFollowUpLabel(std::int64_t taskListId, std::int64_t taskId, const QString &label)
{
    m_followUpLabels[{taskListId, taskId}] = label;
}

// A label given through setFollowUpLabel wins; otherwise the cached list is searched for the same
// follow-up.
std::optional<QString> TaskListModel::followUpLabel(const TaskListFollowUp &followUp) const
{
    if (const auto known = m_followUpLabels.find({followUp.taskListID, followUp.taskID});
        known != m_followUpLabels.end())
        return known->second;
    const auto list = m_deps.cache ? m_deps.cache->followUpsList() : std::nullopt;
    if (!list)
        return std::nullopt;
    const QString key = followUp.offlineOperationIdSuffix();
    for (const QJsonValue &value : *list) {
        const QJsonObject object = value.toObject();
        // Has to be built like offlineOperationIdSuffix, with list, task and follow-up id in that
        // order, or nothing matches. List 12, task 7 and follow-up 3 give "12,7,3"; a missing
        // number reads as 0.
        const QString suffix = QStringLiteral("%1,%2,%3")
                                   .arg(object.value(QStringLiteral("taskListId")).toInteger())
                                   .arg(object.value(QStringLiteral("taskRowId")).toInteger())
                                   .arg(object.value(QStringLiteral("id")).toInteger());
        // A match without a text label does not end the search, as a later item may have one.
        if (suffix == key && object.value(QStringLiteral("label")).isString())
            return object.value(QStringLiteral("label")).toString();
    }
    return std::nullopt;
}

void TaskListModel::updateGlobalFollowUp(const TaskListFollowUp &followUp)
{
    if (m_deps.cache)
        m_deps.cache->mergeFollowUp(followUpListJSON(followUp));
    Q_EMIT followUpsChanged();
}

// The server merge is tried first, and only if it reports false is the follow-up merged the way
// updateGlobalFollowUp does it, so it is not entered by both routes.
void TaskListModel::followUpCreated(const TaskListFollowUp &followUp)
{
    if (m_deps.cache && !m_deps.cache->mergeServerFollowUp(followUpListJSON(followUp)))
        m_deps.cache->mergeFollowUp(followUpListJSON(followUp));
    Q_EMIT followUpsChanged();
}

// Removes the follow-up from three places: the set that filters globalFollowUps, the cached list
// and the task row. All three are done before anyone is told, so a listener that reads back no
// longer finds it.
void TaskListModel::deleteGlobalFollowUp(const TaskListFollowUp &followUp, bool notify)
{
    m_deletedFollowUps.insert(followUp.offlineOperationIdSuffix());
    // Gone from the held list too, so the module opened again does not show it while offline; one
    // deletion, one notification: the model's.
    if (m_deps.cache)
        m_deps.cache->removeFollowUpFromCache(followUpListJSON(followUp), false);
    // Without this the held list would still return the follow-up for its row, and
    // updateTaskListEntry would go on counting it.
    if (auto taskList = taskListForID(std::uint64_t(followUp.taskListID)))
        taskList->setFollowUpOfTask(std::uint64_t(followUp.taskID), std::nullopt);
    // The flag governs this notification alone; followUpsChanged is emitted either way.
    if (notify && m_deps.center) {
        m_deps.center->post(QStringLiteral("TaskListModelDeleteFollowUpNotification"), this,
            QVariantMap{{QStringLiteral("taskListsEntryId"), qint64(followUp.taskListID)},
                {QStringLiteral("taskID"), qint64(followUp.taskID)},
                {QStringLiteral("followUpID"), qint64(followUp.followUpID)}});
    }
    Q_EMIT followUpsChanged();
}

std::vector<older::TaskListEmployeeDTO> TaskListModel::assignableEmployees() const
{
    return m_deps.cache ? m_deps.cache->employees() : std::vector<older::TaskListEmployeeDTO>();
}

std::optional<older::TaskListEmployeeDTO> TaskListModel::assignableEmployeeWithID(std::uint64_t employeeId) const
{
    for (const auto &employee : assignableEmployees())
        if (employee.employeeID == employeeId)
            return employee;
    return std::nullopt;
}

// Prepares a new follow-up that is assigned to the user who raises it; nothing is stored until it
// is passed on.
TaskListFollowUp TaskListModel::followUpRaisedBy(std::int64_t userId, const QDateTime &at) const
{
    TaskListFollowUp raised;
    raised.status = 0;
    raised.createdBy = userId;
    raised.assignedTo = userId;
    // A negative id is raised to 0 before the cast, since -1 would otherwise become the largest
    // unsigned value. If no employee has the id, the names are left as they were constructed.
    if (const auto raiser = assignableEmployeeWithID(std::uint64_t(std::max<std::int64_t>(0, userId)))) {
        raised.createdFirstName = raiser->firstName;
        raised.createdLastName = raiser->lastName;
    }
    raised.createDate = at;
    raised.userDate = at;
    // Due one hour after it is raised: 10:00 gives 11:00.
    raised.dueDate = at.addSecs(3600);
    return raised;
}

} // namespace kv
