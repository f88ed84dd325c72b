#pragma once

#include "mobilecore/cachelayers/myschedulecachelayerprotocol.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class SerialQueue;

/**
 * The My Schedule cache layer bound to a session. Cache files live 30 seconds; each shift, job,
 * schedule and week-status answer has a file of its own per request (employee and range), so a cached
 * read never answers with another request's list.
 */
class MyScheduleCacheLayer final : public MyScheduleCacheLayerProtocol, public SessionPurgeable {
public:
    MyScheduleCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~MyScheduleCacheLayer() override;

    [[nodiscard]] QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> getConfig(RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> getEmployeeSchedule(
        std::int64_t employeeId, RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<Shifts> getShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID) override;
    [[nodiscard]] QCoro::Task<Shifts> getOtherStoresShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID) override;
    [[nodiscard]] QCoro::Task<Shifts> getPossiblePickupsShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeID) override;
    [[nodiscard]] QCoro::Task<std::vector<UserJobDTO>> getUserJobs(
        RefreshPolicy policy, std::optional<std::int64_t> empId) override;
    [[nodiscard]] QCoro::Task<std::vector<ScheduleWeekStatusDTO>> getWeekStatus(
        RefreshPolicy policy, QString startDate, QString endDate) override;
    [[nodiscard]] std::optional<QDateTime> getShiftsLastUpdatedDate() const override;
    void purgeAll() override;

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
