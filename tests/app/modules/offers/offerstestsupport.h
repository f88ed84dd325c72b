#pragma once

// What the offers tests share: a session with a work interval and the offers right, and an offers
// service of fixed answers that counts what it is asked.

#include "app/modules/myschedule/myscheduletestsupport.h"

#include "dto/offers/bulkoffermodeldto.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/offermodeldto.h"
#include "mobilecore/network/kvbasicerror.h"
#include "shell/offers/offersservice.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <chrono>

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

    QCoro::Task<void> acceptOffer(std::int64_t) override { co_return; }
    QCoro::Task<void> rejectOffer(std::int64_t) override { co_return; }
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
        co_return offers;
    }
    QCoro::Task<std::vector<BulkOfferModelDTO>> getBulkOffersForPeriod(int, int) override { co_return {}; }
    QCoro::Task<BulkViolationsDTO> getBulkViolations(std::int64_t, Instant) override { co_return {}; }
};

} // namespace kv::test
