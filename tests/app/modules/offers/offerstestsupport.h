#pragma once

// What the offers tests share: a session with a work interval and the offers right, and an offers
// service of fixed answers that counts what it is asked.

#include "app/modules/myschedule/myscheduletestsupport.h"

#include "myschedule/myscheduleservice.h"
#include "services/estimatedearingsservice.h"

#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"
#include "mobilecore/network/kvbasicerror.h"
#include "shell/offers/offersservice.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <chrono>
#include <map>
#include <vector>

namespace kv::test {

/** The fixed session with 22 weeks from a pinned day and, when set, the pre-approved store switch. */
class OffersSession : public FixedSession {
public:
    OffersSession() { clientPermissions.insert(static_cast<std::int64_t>(KV_PERM::offeredShifts)); }

    std::optional<ClientSettingsDTO> storeSettings;
    bool hasInterval = true;

    std::optional<ClientSettingsDTO> settings() override { return storeSettings; }
    std::optional<Interval> workInterval(int weeks) override
    {
        if (!hasInterval)
            return std::nullopt;
        const Instant start = wallClock(zone, 2026, 3, 2);
        return Interval{start, start.addingSeconds(weeks * 7 * 86400.0)};
    }
};

inline OfferModelDTO offerFor(std::int64_t id, std::int64_t shiftId, bool active = true, std::int64_t others = 0)
{
    OfferModelDTO offer;
    offer.id = id;
    offer.shiftId = shiftId;
    offer.active = active;
    offer.otherEmployeeOffersCount = others;
    return offer;
}

/** Answers the offers it holds, a turn of the event loop later. */
class FixedOffersService : public OffersServiceProtocol {
public:
    std::vector<OfferModelDTO> offers;
    bool failLoads = false;
    int loads = 0;
    std::vector<QString> periods;

    /** Each answer fails with this error when set. */
    std::optional<KVBasicError> answerError;
    std::vector<std::int64_t> answered;

    QCoro::Task<void> acceptOffer(std::int64_t shiftId) override { return answer(shiftId); }
    QCoro::Task<void> rejectOffer(std::int64_t shiftId) override { return answer(shiftId); }
    QCoro::Task<void> acceptBulkOffer(std::vector<std::int64_t>) override { co_return; }
    QCoro::Task<void> declineBulkOffer(std::vector<std::int64_t>) override { co_return; }
    QCoro::Task<std::vector<OfferModelDTO>> getOffersForPeriod(
        std::int64_t, QString startDate, QString endDate, RefreshPolicy) override
    {
        ++loads;
        periods.push_back(startDate + u'/' + endDate);
        // An answer comes on a later turn of the event loop, as the server's would.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (failLoads)
            throw KVBasicError::genericError(QStringLiteral("down"), std::nullopt, 503);
        // A copy: a returned member would be moved out, and the next load would find none.
        std::vector<OfferModelDTO> answer = offers;
        co_return answer;
    }
    QCoro::Task<std::vector<BulkOfferModelDTO>> getBulkOffersForPeriod(int, int) override { co_return {}; }
    QCoro::Task<BulkViolationsDTO> getBulkViolations(std::int64_t, Instant) override
    {
        co_return BulkViolationsDTO(false, false);
    }

private:
    QCoro::Task<void> answer(std::int64_t shiftId)
    {
        answered.push_back(shiftId);
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (answerError)
            throw *answerError;
    }
};

/** The store's offered shifts and its configuration; every other read is empty. */
class OfferedShiftsSchedule final : public MyScheduleServiceProtocol {
public:
    Shifts shifts;
    std::shared_ptr<const ScheduleConfigDTO> config;
    int shiftLoads = 0;
    int configLoads = 0;

    std::int64_t clientId() override { return 7310; }
    QString timeZone() override { return scheduleZone; }
    QCoro::Task<ScheduleAllShiftsResult> fetchShifts(RefreshPolicy, int, int) override { co_return {}; }
    QCoro::Task<Shifts> fetchAndFilterShifts(RefreshPolicy, int, int) override { co_return {}; }
    QCoro::Task<Shifts> fetchShifts(RefreshPolicy, Instant, Instant, std::int64_t) override
    {
        ++shiftLoads;
        Shifts answer = shifts;
        co_return answer;
    }
    QCoro::Task<Shifts> fetchAllEmployeeShifts(RefreshPolicy, int) override { co_return {}; }
    QCoro::Task<std::shared_ptr<const ScheduleConfigDTO>> fetchScheduleConfig(RefreshPolicy) override
    {
        ++configLoads;
        std::shared_ptr<const ScheduleConfigDTO> answer = config;
        co_return answer;
    }
    QCoro::Task<std::vector<std::shared_ptr<const EmployeeScheduleDTO>>> fetchEmployeeSchedules(RefreshPolicy) override
    {
        co_return {};
    }
    QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(RefreshPolicy, Instant, Instant) override
    {
        co_return {};
    }
    QCoro::Task<std::vector<ScheduleWeekStatusDTO>> fetchScheduleStatuses(RefreshPolicy, int, int) override
    {
        co_return {};
    }
    QCoro::Task<std::vector<AutoTradeDTO>> fetchAutoTrades() override { co_return {}; }
    QCoro::Task<std::optional<std::vector<std::int64_t>>> fetchJobIds(RefreshPolicy) override { co_return {}; }
    Shifts filteredShifts(const Shifts &, const Shifts &, const Shifts &, const Shifts &,
        const std::vector<OfferModelDTO> &, const std::vector<std::int64_t> &, const ShiftTradesDTO &) override
    {
        return {};
    }
    std::optional<QDateTime> getLastUpdatedDate() override { return {}; }
    void purgeAll() override {}
};

/** Writes each offered shift's cost from a fixed table. */
class OfferedShiftsCosts final : public EstimatedEaringsServiceProtocol {
public:
    std::map<std::int64_t, std::int64_t> costs;

    QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(ShiftDTOPtr, std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr> shiftsToUpdate) override
    {
        for (const ShiftDTOPtr &shift : shiftsToUpdate)
            shift->totalCost = costs[shift->shiftID];
        co_return;
    }
    QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(OlderShiftPtr, std::vector<OlderShiftPtr>) override { co_return; }
};

} // namespace kv::test
