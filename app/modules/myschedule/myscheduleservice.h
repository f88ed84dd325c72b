#pragma once

#include "dto/offers/autotradedto.h"
#include "dto/offers/offermodeldto.h"
#include "dto/schedule/employeescheduledto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduleweekstatusdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradesdto.h"
#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class AutoTradesCacheLayerProtocol;
class MyScheduleCacheLayerProtocol;
class OffersCacheLayerProtocol;
class ShiftTradeServiceProtocol;

/** The five lists of one date range. */
struct ScheduleAllShiftsResult {
    std::vector<ShiftDTOPtr> employeeShifts; ///< the user's posted shifts
    std::vector<ShiftDTOPtr>
        otherShifts; ///< posted shifts asked for with employee id 0: the house shifts come from here
    std::vector<ShiftDTOPtr> otherStoreShifts; ///< the user's shifts in other stores, marked so
    std::vector<ShiftDTOPtr> possiblePickupsShifts;
    std::vector<OfferModelDTO> offers; ///< the user's active offers
};

/** Every schedule read of the employee's schedule screens. Week 1 is the store's current work week. */
class MyScheduleServiceProtocol {
public:
    using Shifts = std::vector<ShiftDTOPtr>;

    virtual ~MyScheduleServiceProtocol() = default;

    [[nodiscard]] virtual std::int64_t clientId() = 0;
    [[nodiscard]] virtual QString timeZone() = 0;
    [[nodiscard]] virtual QCoro::Task<ScheduleAllShiftsResult> fetchShifts(
        RefreshPolicy policy, int startWeek, int endWeek)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> fetchAndFilterShifts(RefreshPolicy policy, int startWeek, int endWeek)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> fetchShifts(
        RefreshPolicy policy, Instant startDate, Instant endDate, std::int64_t employeeID)
        = 0;
    [[nodiscard]] virtual QCoro::Task<Shifts> fetchAllEmployeeShifts(RefreshPolicy policy, int weeksCount) = 0;
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(
        RefreshPolicy policy)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> fetchEmployeeSchedules(
        RefreshPolicy policy)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(
        RefreshPolicy policy, Instant startDate, Instant endDate)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(
        RefreshPolicy policy, int startWeek, int endWeek)
        = 0;
    [[nodiscard]] virtual QCoro::Task<std::vector<AutoTradeDTO>> fetchAutoTrades() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<std::vector<std::int64_t>>> fetchJobIds(RefreshPolicy policy) = 0;
    [[nodiscard]] virtual Shifts filteredShifts(const Shifts &employeeShifts, const Shifts &otherShifts,
        const Shifts &otherStoreShifts, const Shifts &possiblePickupsShifts, const std::vector<OfferModelDTO> &offers,
        const std::vector<std::int64_t> &jobIds, const ShiftTradesDTO &trades)
        = 0;
    [[nodiscard]] virtual std::optional<QDateTime> getLastUpdatedDate() = 0;
    virtual void purgeAll() = 0;
};

/**
 * The schedule reads over the kit's cache layers and the trade service. The loads of one range run at
 * once; a failing shift load fails the whole read with the layer's own error. The store's zone and the
 * present are read at each call, so one instance stays right across a store switch and over midnight.
 */
class MyScheduleService final : public MyScheduleServiceProtocol {
public:
    MyScheduleService(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<MyScheduleCacheLayerProtocol> myScheduleCache,
        std::shared_ptr<OffersCacheLayerProtocol> offersCacheLayer,
        std::shared_ptr<AutoTradesCacheLayerProtocol> autoTradesCacheLayer,
        std::shared_ptr<ShiftTradeServiceProtocol> tradeService);
    ~MyScheduleService() override;

    [[nodiscard]] std::int64_t clientId() override;
    [[nodiscard]] QString timeZone() override;
    [[nodiscard]] QCoro::Task<ScheduleAllShiftsResult> fetchShifts(
        RefreshPolicy policy, int startWeek, int endWeek) override;
    /** Unlike the older behaviour, a failed jobs or trades load is the caller's error, not an empty schedule. */
    [[nodiscard]] QCoro::Task<Shifts> fetchAndFilterShifts(RefreshPolicy policy, int startWeek, int endWeek) override;
    [[nodiscard]] QCoro::Task<Shifts> fetchShifts(
        RefreshPolicy policy, Instant startDate, Instant endDate, std::int64_t employeeID) override;
    [[nodiscard]] QCoro::Task<Shifts> fetchAllEmployeeShifts(RefreshPolicy policy, int weeksCount) override;
    [[nodiscard]] QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(
        RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> fetchEmployeeSchedules(
        RefreshPolicy policy) override;
    [[nodiscard]] QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(
        RefreshPolicy policy, Instant startDate, Instant endDate) override;
    [[nodiscard]] QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(
        RefreshPolicy policy, int startWeek, int endWeek) override;
    [[nodiscard]] QCoro::Task<std::vector<AutoTradeDTO>> fetchAutoTrades() override;
    [[nodiscard]] QCoro::Task<std::optional<std::vector<std::int64_t>>> fetchJobIds(RefreshPolicy policy) override;
    [[nodiscard]] Shifts filteredShifts(const Shifts &employeeShifts, const Shifts &otherShifts,
        const Shifts &otherStoreShifts, const Shifts &possiblePickupsShifts, const std::vector<OfferModelDTO> &offers,
        const std::vector<std::int64_t> &jobIds, const ShiftTradesDTO &trades) override;
    [[nodiscard]] std::optional<QDateTime> getLastUpdatedDate() override;
    void purgeAll() override;

    struct Private;

private:
    // Shared with the loads under way: a load holds it until it has answered.
    std::shared_ptr<Private> d;
};

} // namespace kv
