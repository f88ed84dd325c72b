#pragma once

#include "myschedulerows.h"

#include "dto/timeoff/timeoffbydaypartdto.h"
#include "dto/timeoff/timeoffbyrangedto.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class ClientCacheLayerProtocol;
class TimeOffServiceProtocol;

/** The paid and unpaid approved time off of a span of work weeks, as the server lists it. */
struct MyScheduleTimeOffs {
    std::vector<TimeOffByDayPartDTO> dayPartTimeOffs;
    std::vector<TimeOffByRangeDTO> dateRangeTimeOffs;
};

/**
 * The user's approved time off by store day. Weeks are counted as the session counts work weeks
 * (1 is the current one).
 */
class MyScheduleApprovedTimeOffsServiceProtocol {
public:
    virtual ~MyScheduleApprovedTimeOffsServiceProtocol();

    /** getTimeOffs() followed by map(). */
    [[nodiscard]] virtual QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> getApprovedTimeOffs(
        int startWeek, int endWeek)
        = 0;
    /**
     * The ranges, then the day parts, of the weeks' store days; time off of other kinds is left out. Nothing
     * is asked for when the session knows no such weeks. Throws the first request's error.
     */
    [[nodiscard]] virtual QCoro::Task<MyScheduleTimeOffs> getTimeOffs(int startWeek, int endWeek) = 0;
    /**
     * One record per store day: the ranges cut at the store's midnights, then the day parts (named
     * through the store's schedule configuration, which only day parts load). Throws the
     * configuration's load error; an unreadable range or day skips only itself.
     */
    [[nodiscard]] virtual QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> map(MyScheduleTimeOffs timeOffs) = 0;
};

/**
 * MyScheduleApprovedTimeOffsServiceProtocol over the time-off service. It keeps no results, and reads
 * the store's zone at each call, so one service serves the list across a change of store; calls may
 * overlap.
 */
class MyScheduleApprovedTimeOffsService final : public MyScheduleApprovedTimeOffsServiceProtocol {
public:
    MyScheduleApprovedTimeOffsService(std::shared_ptr<TimeOffServiceProtocol> service,
        std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<ClientCacheLayerProtocol> clientCache);

    [[nodiscard]] QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> getApprovedTimeOffs(
        int startWeek, int endWeek) override;
    [[nodiscard]] QCoro::Task<MyScheduleTimeOffs> getTimeOffs(int startWeek, int endWeek) override;
    [[nodiscard]] QCoro::Task<std::vector<ScheduleApprovedTimeoffs>> map(MyScheduleTimeOffs timeOffs) override;

    /** The text every record's line starts with. */
    [[nodiscard]] const QString &timeOffPrefix() const { return m_timeOffPrefix; }

private:
    std::shared_ptr<TimeOffServiceProtocol> m_service;
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<ClientCacheLayerProtocol> m_clientCache;
    QString m_timeOffPrefix;
};

} // namespace kv
