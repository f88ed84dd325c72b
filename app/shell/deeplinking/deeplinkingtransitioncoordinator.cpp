/*
 * Resolves a parsed link against the data at hand: the event kind gives the tab, and the object id
 * gives the journal entry, the follow-up or the to-do's table position. The cache lookups ask the
 * tab methods which list applies, so the entry found belongs to the tab shown. The
 * out-of-tolerance check works differently, judging a row that the caller hands in by its
 * readings. No method changes the target, and a miss comes back as an empty result.
 */
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "models/storelogjournals.h"
#include "models/tasklistrangecontrols.h"
#include "models/tasklistrows.h"

#include <QJsonArray>

#include <algorithm>

namespace kv {

DeepLinkingTransitionCoordinator::DeepLinkingTransitionCoordinator(AppModule moduleId, DeepLinkingModule action,
    std::optional<std::int64_t> objectId, std::optional<double> detailObjectId)
    : moduleID(moduleId), action(action), objectId(objectId), detailObjectId(detailObjectId)
{
}

KVQTLListType DeepLinkingTransitionCoordinator::storeLogsLinkingTab() const
{
    // Kinds that have nothing to do with store logs also give dailyLog, so the answer is
    // meaningful just for a link whose module is storeLogs.
    const bool journal
        = action == DeepLinkingModule::staffJournalCreated || action == DeepLinkingModule::staffJournalReplied;
    return journal ? KVQTLListType::staffJournal : KVQTLListType::dailyLog;
}

TLModuleTab DeepLinkingTransitionCoordinator::taskListLinkingTab() const
{
    const bool followUp = action == DeepLinkingModule::followUpAssigned || action == DeepLinkingModule::followUpOverdue;
    return followUp ? TLModuleTab::followUps : TLModuleTab::taskLists;
}

std::optional<DeepLinkIndexPath> DeepLinkingTransitionCoordinator::indexPath(
    const std::vector<std::vector<std::int64_t>> &toDoIdsBySection, int sectionCount) const
{
    // A negative count must be refused before the cast below, which would turn -1 into a huge
    // size.
    if (!objectId || moduleID != AppModule::toDo || sectionCount <= 0)
        return std::nullopt;
    // The smaller count wins: with three id lists and a sectionCount of 2, the third list is not
    // searched.
    const auto sections = std::min(toDoIdsBySection.size(), static_cast<std::size_t>(sectionCount));
    for (std::size_t section = 0; section < sections; ++section) {
        const auto &ids = toDoIdsBySection.at(section);
        const auto found = std::find(ids.begin(), ids.end(), *objectId);
        // The row is the offset within its own section: with the lists {5, 7} and {9}, the id 9
        // gives row 0 in section 1. If an id occurs twice, the first place wins.
        if (found != ids.end())
            return DeepLinkIndexPath{static_cast<int>(found - ids.begin()), static_cast<int>(section)};
    }
    return std::nullopt;
}

namespace {

template <class Entry>
std::shared_ptr<const older::TarnleyEntryDTO> linkedJournalEntry(const std::vector<Entry> &entries, std::int64_t logId)
{
    const auto found
        = std::find_if(entries.begin(), entries.end(), [logId](const Entry &entry) { return entry.logId == logId; });
    if (found == entries.end())
        return nullptr;
    // The entry is copied, so the result does not depend on how long the cache keeps its list.
    // Copying as Entry keeps the concrete type behind the base pointer, and a caller can cast back
    // to it.
    return std::make_shared<const Entry>(*found);
}

// The reading of a control that holds a number and has a range to hold it to.
bool linkedControlIsOutOfRange(const older::TaskListControlPtr &control)
{
    // A dynamic_cast of a null pointer gives null, so an empty control falls through to false. A
    // control without a reading is not out of range either, as the missing value ends the test
    // first.
    if (auto *range = dynamic_cast<older::TaskListBaseRangeControlDTO *>(control.get())) {
        const std::optional<double> value = range->numberValue();
        return value && range->isValueOutOfRange(value);
    }
    if (auto *number = dynamic_cast<older::TaskListNumberControlDTO *>(control.get())) {
        const std::optional<double> value = number->numberValue();
        return value && number->isValueOutOfRange(value);
    }
    return false;
}

} // namespace

std::shared_ptr<const older::TarnleyEntryDTO> DeepLinkingTransitionCoordinator::deepLinkingTarnleyEntryDTO(
    const KVDataCache &cache) const
{
    if (!objectId)
        return nullptr;
    if (storeLogsLinkingTab() == KVQTLListType::dailyLog) {
        const auto logs = cache.dailyLogs();
        return logs ? linkedJournalEntry(logs->entries, *objectId) : nullptr;
    }
    const auto journal = cache.staffJournal();
    return journal ? linkedJournalEntry(journal->entries, *objectId) : nullptr;
}

std::optional<QJsonObject> DeepLinkingTransitionCoordinator::deepLinkingFollowUpItemDTO(
    const KVQTLDataCache &cache) const
{
    // The tab test limits this to the two follow-up kinds. A negative id is refused before the
    // cache is asked.
    if (taskListLinkingTab() != TLModuleTab::followUps || !objectId || *objectId < 0)
        return std::nullopt;
    const std::optional<QJsonArray> followUps = cache.followUpsList();
    if (!followUps)
        return std::nullopt;
    for (const QJsonValue &value : *followUps) {
        const QJsonObject followUp = value.toObject();
        const QJsonValue id = followUp.value(QStringLiteral("id"));
        // JSON numbers are doubles, so the id is compared as one, which is exact up to 2^53. An id
        // held as text does not match, nor does an element that is no object, since toObject()
        // makes it an empty one.
        if (id.isDouble() && id.toDouble() == static_cast<double>(*objectId))
            return followUp;
    }
    return std::nullopt;
}

// Neither the event kind nor the object id is consulted here, so it is up to the caller to ask
// just for out-of-tolerance links.
std::optional<DeepLinkIndexPath> DeepLinkingTransitionCoordinator::indexPathOutOfTolerance(
    const older::TaskListRowDTO &taskListRow, int section, int row) const
{
    const auto *taskRow = dynamic_cast<const older::TaskListTaskRowDTO *>(&taskListRow);
    if (!taskRow || taskRow->selectedNAControl())
        return std::nullopt;
    // One control out of range is enough; a row without controls gives no position.
    const bool outOfRange = std::any_of(taskRow->controls.begin(), taskRow->controls.end(), linkedControlIsOutOfRange);
    if (!outOfRange)
        return std::nullopt;
    return DeepLinkIndexPath{row, section};
}

} // namespace kv
