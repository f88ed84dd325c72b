#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

#include <algorithm>

namespace kv {

DeepLinkingTransitionCoordinator::DeepLinkingTransitionCoordinator(AppModule moduleId, DeepLinkingModule action,
    std::optional<std::int64_t> objectId, std::optional<double> detailObjectId)
    : moduleID(moduleId), action(action), objectId(objectId), detailObjectId(detailObjectId)
{
}

KVQTLListType DeepLinkingTransitionCoordinator::storeLogsLinkingTab() const
{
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
    if (!objectId || moduleID != AppModule::toDo || sectionCount <= 0)
        return std::nullopt;
    const auto sections = std::min(toDoIdsBySection.size(), static_cast<std::size_t>(sectionCount));
    for (std::size_t section = 0; section < sections; ++section) {
        const auto &ids = toDoIdsBySection.at(section);
        const auto found = std::find(ids.begin(), ids.end(), *objectId);
        if (found != ids.end())
            return DeepLinkIndexPath{static_cast<int>(found - ids.begin()), static_cast<int>(section)};
    }
    return std::nullopt;
}

} // namespace kv
