#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct EmployeeScheduleDTO;
struct ScheduleConfigDTO;
struct ScheduleWeekStatusDTO;
struct ShiftDTO;
struct UserJobDTO;

/**
 * The signed-in employee's schedule data: posted shifts (own, other stores, possible pick-ups), the
 * store's schedule configuration, the week statuses, the user's jobs and schedules. Every load answers
 * from its still-valid cache file under RefreshPolicy::useCache and asks the server otherwise; each
 * throws CacheableError, the request layer's errors or the decoding error.
 */
class MyScheduleCacheLayerProtocol {
public:
    using Shifts = std::vector<std::shared_ptr<ShiftDTO>>;

    virtual ~MyScheduleCacheLayerProtocol();

    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> getConfig(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> getEmployeeSchedule(
        std::int64_t employeeId, RefreshPolicy policy)
        = 0;
    /** The posted shifts of the range; `employeeID` is sent as given, also 0 or -1. */
    [[nodiscard]] virtual QCoro::Task<Shifts> getShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> getOtherStoresShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> getPossiblePickupsShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<UserJobDTO>> getUserJobs(
        RefreshPolicy policy, std::optional<std::int64_t> empId)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<ScheduleWeekStatusDTO>> getWeekStatus(
        RefreshPolicy policy, QString startDate, QString endDate)
        = 0;
    /** When the answer of the last own-shifts load was stored; none before any was stored. */
    [[nodiscard]] virtual std::optional<QDateTime> getShiftsLastUpdatedDate() const = 0;

    /** Forgets this layer's cached answers, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
