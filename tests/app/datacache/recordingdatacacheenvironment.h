#pragma once

#include "datacache/kvdatacacheenvironment.h"

#include <QString>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace kv::test {

/** The data cache's environment as a test sets it up: the reachability it answers, and what it was asked to show, track and purge. */
class RecordingDataCacheEnvironment final : public KVDataCacheEnvironment {
public:
    void showAlert(const QString &title, const QString &message) override { shownAlerts.emplace_back(title, message); }
    void track(const QString &event, const QVariantMap &parameters) override
    {
        tracked.emplace_back(event, parameters);
    }
    [[nodiscard]] bool isReachable() override { return reachable; }
    void purgeMyScheduleCache() override { ++schedulePurges; }

    bool reachable = true;
    std::vector<std::pair<QString, QString>> shownAlerts;
    std::vector<std::pair<QString, QVariantMap>> tracked;
    int schedulePurges = 0;
};

} // namespace kv::test
