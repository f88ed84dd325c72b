#pragma once

#include "shell/deeplinking/deeplinkingmodule.h"

#include "mobilecore/session/appmodule.h"

#include <QJsonObject>
#include <QMetaType>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;
class KVQTLDataCache;

namespace older {
struct TarnleyEntryDTO;
class TaskListRowDTO;
} // namespace older

/** Tabs of the store-log list, used as the index of its segmented control. */
enum class KVQTLListType { dailyLog = 0, staffJournal = 1 };
/** Tabs of the task-list module. */
enum class TLModuleTab { taskLists = 0, followUps = 1 };

/** A table position (row within section) a module screen scrolls to. */
struct DeepLinkIndexPath {
    int row = 0;
    int section = 0;
    friend bool operator==(const DeepLinkIndexPath &, const DeepLinkIndexPath &) = default;
};

/**
 * Where a link opens: the module, the event kind that produced it, and the object and detail inside
 * the module. It travels by value (in a QVariant) from the router through the side menu into the module.
 */
class DeepLinkingTransitionCoordinator {
public:
    /** An empty target (no module) so the type can travel in a QVariant; the router never hands one out. */
    DeepLinkingTransitionCoordinator() = default;
    DeepLinkingTransitionCoordinator(AppModule moduleId, DeepLinkingModule action, std::optional<std::int64_t> objectId,
        std::optional<double> detailObjectId = std::nullopt);

    AppModule moduleID = AppModule::notDefined;
    DeepLinkingModule action = DeepLinkingModule::moduleNotDefined;
    std::optional<std::int64_t> objectId;
    std::optional<double> detailObjectId;

    [[nodiscard]] DeepLinkingTransitionCoordinator copy() const { return *this; }

    /** Staff journal for its two kinds, else the daily log. */
    [[nodiscard]] KVQTLListType storeLogsLinkingTab() const;
    /** Follow-ups for its two kinds, else the task lists. */
    [[nodiscard]] TLModuleTab taskListLinkingTab() const;

    /**
     * The entry the link points at among those the cache holds now, of the journal its tab names: a
     * `DailyLogEntryDTO` for the daily log, a `StaffJournalEntryDTO` for the staff journal. Nothing is
     * loaded; none without an object id or such an entry.
     */
    [[nodiscard]] std::shared_ptr<const older::TarnleyEntryDTO> deepLinkingTarnleyEntryDTO(
        const KVDataCache &cache) const;
    /** The cached follow-up (the server's object) a follow-up link points at; none for other kinds. */
    [[nodiscard]] std::optional<QJsonObject> deepLinkingFollowUpItemDTO(const KVQTLDataCache &cache) const;
    /**
     * Where the task list scrolls for an out-of-tolerance link: the given place when `row` is a task row
     * without a ticked not-applicable box whose controls hold a number reading out of its range.
     */
    [[nodiscard]] std::optional<DeepLinkIndexPath> indexPathOutOfTolerance(
        const older::TaskListRowDTO &taskListRow, int section, int row) const;

    /**
     * The row of the linked to-do: only for the to-do module with an object id; scans at most
     * `sectionCount` sections and never past the end of `toDoIdsBySection`.
     */
    [[nodiscard]] std::optional<DeepLinkIndexPath> indexPath(
        const std::vector<std::vector<std::int64_t>> &toDoIdsBySection, int sectionCount) const;

    friend bool operator==(const DeepLinkingTransitionCoordinator &, const DeepLinkingTransitionCoordinator &)
        = default;
};

} // namespace kv

Q_DECLARE_METATYPE(kv::DeepLinkingTransitionCoordinator)
