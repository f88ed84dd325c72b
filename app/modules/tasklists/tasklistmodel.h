#pragma once

#include <QObject>

// After QObject: moc reads the standard comparison header only once Qt has set it up.
#include "foundation/instant.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class KVDataManager;
class KVQTLDataCache;
class NotificationCenter;
struct Notification;

class TaskListDTO;
class TLDecimal;
struct TaskListFollowUp;
class TaskListsEnvironment;
struct TaskListSection;

namespace older {
class TaskListCalculatedControlDTO;
class TaskListEmployeeDTO;
class TaskListsEntryDTO;
} // namespace older

using TaskListsEntryPtr = std::shared_ptr<older::TaskListsEntryDTO>;

/**
 * The one model of the task-list module: it asks the data manager to load (module 17), reads what the
 * log-book cache then holds (the day's entries, the task lists by id, the follow-ups), groups the entries
 * by schedule type in a defined order, builds each list's sections, recomputes completion and calculated
 * values, and relays the data manager's refresh as "TaskListModelLoadDataNotification". It lives on the
 * main thread and changes its lists only there, whichever thread the data manager finishes on. Writes go
 * through the task-list synchronizer, never through the model.
 */
class TaskListModel : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        KVDataManager *dataManager = nullptr;
        KVQTLDataCache *cache = nullptr;
        NotificationCenter *center = nullptr;
        /** The clock and the store's time zone; none: the device's clock and no store zone. */
        std::shared_ptr<const TaskListsEnvironment> environment;
    };

    static constexpr int taskListModule = 17;
    /** Seconds after which the module's data counts as stale. */
    static constexpr double staleAfterSeconds = 300;

    explicit TaskListModel(Dependencies dependencies, QObject *parent = nullptr);
    ~TaskListModel() override;

    // ---- loading: each answer arrives as loadDataFinished and "TaskListModelLoadDataNotification"

    /** Loads the day's lists (none: today, which clears previousDate) and, with an id, that list in full. */
    void loadTaskListData(std::optional<Instant> date, std::uint64_t taskListId, bool checkForReachability);
    void loadFollowUpData(bool checkForReachability);
    [[nodiscard]] std::optional<Instant> previousDate() const { return m_previousDate; }
    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    /** When the follow-ups last came from the server; none before their first load. */
    [[nodiscard]] std::optional<Instant> followUpsLoadDate() const;
    /** `name` "FollowUps" judges the follow-ups' own date; a task-list id needs that list cached and fresh. */
    [[nodiscard]] bool isDataStale(const QString &name, std::uint64_t taskListId = 0) const;

    // ---- entries and task lists

    /** "Day", "Week" or "Month"; any other type gives an empty list. */
    [[nodiscard]] std::vector<TaskListsEntryPtr> taskListsForSectionType(const QString &sectionType) const;
    [[nodiscard]] TaskListsEntryPtr taskListsEntryForID(std::uint64_t taskListId) const;
    /** The list in full, read from the cache once per refresh; none when it is not cached. */
    [[nodiscard]] std::shared_ptr<TaskListDTO> taskListForID(std::uint64_t taskListId);
    [[nodiscard]] std::vector<TaskListSection> sectionInfoForTaskList(std::uint64_t taskListId);
    [[nodiscard]] bool isTaskListCached(std::uint64_t taskListId) const;
    [[nodiscard]] QString storeTimeZoneName() const;
    /** The browsed past day as the Day section names it. */
    [[nodiscard]] QString pastDayTitle() const;
    /** The follow-ups the day's lists count ("followupCount"), 0 before they were loaded. */
    [[nodiscard]] int listsFollowUpCount() const;
    /** The date the day's lists were loaded for, as the server says; none before a load. */
    [[nodiscard]] std::optional<Instant> taskListsDate() const;

    /** Overdue first, then by start (a start before none), then by name ignoring case. */
    [[nodiscard]] static std::vector<TaskListsEntryPtr> sortTaskListEntries(
        std::vector<TaskListsEntryPtr> entries, Instant now);
    [[nodiscard]] static bool isCompleteTask(const older::TaskListsEntryDTO &entry);
    [[nodiscard]] static bool isOverdueTask(const older::TaskListsEntryDTO &entry, Instant now);
    [[nodiscard]] bool isOverdueTask(const older::TaskListsEntryDTO &entry) const
    {
        return isOverdueTask(entry, now());
    }

    /** Recomputes every task row of the entry's list and the entry's counters; nothing when the list is not cached. */
    void updateTaskListEntry(older::TaskListsEntryDTO &entry, bool changeRowCompletionDate = true);
    /** Solves the list's calculated controls from its number controls. */
    static void computeCalculatedControlsInTaskList(const TaskListDTO &taskList);
    /**
     * Solves calculated controls in the order their formulas use each other, each once, so one that uses
     * another is solved after it; a control without a result holds 0.
     */
    static void computeCalculatedControls(
        const std::vector<std::shared_ptr<older::TaskListCalculatedControlDTO>> &controls,
        QHash<QString, TLDecimal> variables);

    /** The cached list and task that hold a follow-up; lists are searched in id order and the last match wins. */
    struct FollowUpPlace {
        std::shared_ptr<TaskListDTO> taskList;
        TaskListsEntryPtr taskListsEntry;
        std::uint64_t taskID = 0;
    };
    [[nodiscard]] std::optional<FollowUpPlace> taskListAndRowForFollowUpId(std::uint64_t followUpId);

    // ---- the store's follow-ups (the log-book cache's list, with the device's changes)

    /** Every follow-up of the store the cache holds, less those deleted on the device; a fresh copy each. */
    [[nodiscard]] std::vector<std::shared_ptr<TaskListFollowUp>> globalFollowUps() const;
    /** The task's name of a follow-up, as the server listed it; none when it named none. */
    [[nodiscard]] std::optional<QString> followUpLabel(const TaskListFollowUp &followUp) const;
    /** Remembers the task's name of follow-ups raised on the device from that task. */
    void setFollowUpLabel(std::int64_t taskListId, std::int64_t taskId, const QString &label);
    /** Puts the device's copy of a follow-up in place of the held one (or lists it). */
    void updateGlobalFollowUp(const TaskListFollowUp &followUp);
    /** A creation the server answered: the follow-up listed under no id takes its new id. */
    void followUpCreated(const TaskListFollowUp &followUp);
    /**
     * Drops a follow-up from the lists for good and, with `notify`, posts the one
     * "TaskListModelDeleteFollowUpNotification" of this deletion.
     */
    void deleteGlobalFollowUp(const TaskListFollowUp &followUp, bool notify);

    [[nodiscard]] std::vector<older::TaskListEmployeeDTO> assignableEmployees() const;
    [[nodiscard]] std::optional<older::TaskListEmployeeDTO> assignableEmployeeWithID(std::uint64_t employeeId) const;
    /**
     * A new follow-up raised by `userId` at `at`: open, assigned to its raiser, carrying the raiser's names as the
     * store lists them, due an hour later (as the follow-up form proposes).
     */
    [[nodiscard]] TaskListFollowUp followUpRaisedBy(std::int64_t userId, const QDateTime &at) const;

Q_SIGNALS:
    /** After every task-list or follow-up load, success or not, on the main thread. */
    void loadDataFinished(const QVariantMap &userInfo);
    /** A follow-up was created, changed or deleted on the device. */
    void followUpsChanged();
    /** The data manager's no-network banner flag changed. */
    void noNetworkBannerChanged();

private:
    void startLoad(std::optional<Instant> date, std::uint64_t taskListId, bool followUps, bool checkForReachability);
    void onRefresh(const Notification &notification);
    void rebuildEntries();
    [[nodiscard]] Instant now() const;

    Dependencies m_deps;
    std::optional<Instant> m_previousDate;
    std::vector<TaskListsEntryPtr> m_today;
    std::vector<TaskListsEntryPtr> m_week;
    std::vector<TaskListsEntryPtr> m_month;
    std::vector<TaskListsEntryPtr> m_entries;
    std::map<std::uint64_t, std::shared_ptr<TaskListDTO>> m_taskLists;
    std::map<std::uint64_t, std::vector<TaskListSection>> m_sectionInfoCache;
    /** Follow-ups deleted on the device, by their offline id: a reload before the server took it keeps them gone. */
    std::set<QString> m_deletedFollowUps;
    std::map<std::pair<std::int64_t, std::int64_t>, QString> m_followUpLabels;
};

} // namespace kv
