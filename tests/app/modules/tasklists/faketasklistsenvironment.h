#pragma once

// The session, store and device the task-list screens are made with in a test: the answers the test sets.

#include "tasklists/tasklistsenvironment.h"

#include "foundation/instant.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace kv::test {

class FakeTaskListsEnvironment final : public TaskListsEnvironment {
public:
    std::int64_t user = 0;
    QString fullName;
    bool reachable = true;
    QString storeZone;
    FollowUpCalendar calendar;
    /** None: the kit's clock. */
    std::optional<QDateTime> fixedNow;

    [[nodiscard]] std::int64_t userId() const override { return user; }
    [[nodiscard]] QString userFullName() const override { return fullName; }
    [[nodiscard]] bool isReachable() const override { return reachable; }
    [[nodiscard]] QString storeTimeZoneName() const override { return storeZone; }
    [[nodiscard]] FollowUpCalendar followUpCalendar() const override { return calendar; }
    [[nodiscard]] bool usesThermometers() const override { return false; }
    [[nodiscard]] KVBLETempFacade *thermometers() const override { return nullptr; }
    [[nodiscard]] QDateTime now() const override
    {
        return fixedNow.value_or(QDateTime::fromMSecsSinceEpoch(qint64(Instant::now().toUDate()), QTimeZone::utc()));
    }
};

} // namespace kv::test
