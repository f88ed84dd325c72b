#pragma once

#include "offline/followupcache.h"

#include <QJsonObject>
#include <QPointer>

namespace kv {

class KVQTLDataCache;

/** A follow-up as the log-book lists hold it: the server's JSON object with the keys its reader reads. */
[[nodiscard]] QJsonObject followUpListJSON(const TaskListFollowUp &followUp);

/**
 * The log-book cache as the follow-up writes keep it in step: each follow-up goes in as the JSON object
 * the lists hold. Does nothing once the cache is gone.
 */
class LogBookFollowUpCache final : public FollowUpCacheUpdating {
public:
    explicit LogBookFollowUpCache(KVQTLDataCache *cache);

    void updateWithOfflineFollowUp(const TaskListFollowUp &followUp) override;
    void updateFollowUp(const TaskListFollowUp &followUp) override;
    void replaceCachedFollowUp(const TaskListFollowUp &cached, const TaskListFollowUp &fresh) override;
    bool updateTaskMeta(
        std::int64_t taskListId, std::int64_t taskId, std::int64_t followUpId, const QString &followUpStatus) override;

private:
    QPointer<KVQTLDataCache> m_cache;
};

} // namespace kv
