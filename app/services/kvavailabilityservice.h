#pragma once

#include "models/availability.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

namespace kv {

/**
 * The client of the weekly availability paths, "/kv/rest/new/useravailability/": the employee's current
 * and pending week, the managers who may approve a change, submitting and cancelling a change, and the
 * manager's decision on one. Made per call; every call answers the raw answer and the caller judges the
 * status. Without a token nothing is sent and the answer holds error 19.
 */
class KVAvailabilityService : public KVWebService {
public:
    explicit KVAvailabilityService(KVWebServiceContext context);

    /** GET "approvalManagers". */
    [[nodiscard]] QCoro::Task<RawAnswer> availabilityApprovalManagers() const;
    /** GET "availability". */
    [[nodiscard]] QCoro::Task<RawAnswer> availability() const;
    /** POST the availability's pending week, manager and reason as JSON to "availability". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateAvailability(older::AvailabilityDTO availability) const;
    /**
     * POST {"requestId": …} of the first pending entry to "cancelavailability". Without a pending entry
     * that has an id there is nothing to cancel: error 13, nothing sent.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> cancelAvailability(older::AvailabilityDTO availability) const;
    /** POST {"requestId", "approve", "reason" (empty text when none)} to "approveDenyRequest". */
    [[nodiscard]] QCoro::Task<RawAnswer> approveDenyRequest(std::int64_t requestId, bool approve, QString reason) const;

    static inline const QString basePath = QStringLiteral("/kv/rest/new/useravailability/");
};

} // namespace kv
