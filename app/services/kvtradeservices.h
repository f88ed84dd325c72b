#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QMap>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * The client of the older shift-trade path, "/kv/rest/trade/": picking up and releasing shifts (also to
 * one coworker) and cancelling either, the swaps of a shift, proposing and accepting a swap, and the
 * manager's approval or denial of a trade. The date of a call is the business day of its shift. Made per
 * call; every call answers the raw XML envelope and the caller judges it. Without a token nothing is sent
 * and the answer holds error 19.
 */
class KVTradeServices : public KVWebService {
public:
    explicit KVTradeServices(KVWebServiceContext context);

    /** POST "pickupShiftWithReason/<date>/<shift>/", the form "reason" only when one is given. */
    [[nodiscard]] QCoro::Task<RawAnswer> pickupShift(QString reason, QDate date, std::int64_t shiftId) const;
    /** GET "cancelPickup/<date>/<shift>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> cancelPickup(QDate date, std::int64_t shiftId) const;
    /**
     * POST "releaseShiftWithReason/<date>/<shift>/<reason code>/" with "reason" when one is given and
     * "targetEmployeeId" for a release to one coworker; no body when neither is.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> releaseShift(QString reason, QDate date, std::int64_t shiftId,
        std::int64_t reasonCode, std::optional<std::int64_t> targetEmployeeId) const;
    /** GET "cancelRelease/<date>/<shift>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> cancelRelease(QDate date, std::int64_t shiftId) const;
    /** GET "swaps/<date>/<shift>/": the coworkers' shifts this one can be swapped with. */
    [[nodiscard]] QCoro::Task<RawAnswer> swaps(QDate date, std::int64_t shiftId) const;
    /** POST "swapWithReason/<date>/<own shift>/<their shift>/<reason code>/", "reason" as pick-up. */
    [[nodiscard]] QCoro::Task<RawAnswer> swapShift(
        QDate date, std::int64_t shiftId, std::int64_t swapShiftId, std::int64_t reasonCode, QString reason) const;
    /** GET "acceptSwap/<date>/<shift>/<trade>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> acceptSwap(QDate date, std::int64_t shiftId, std::int64_t tradeId) const;
    /** POST "approveWithReason/<trade>/<employee>/1.1.2009/" (the date segment is fixed), "reason" as pick-up. */
    [[nodiscard]] QCoro::Task<RawAnswer> approveTrade(
        QString reason, std::int64_t tradeId, std::int64_t employeeId) const;
    /** POST "denyWithReason/<trade>/<employee>/1.1.2009/": denied swaps and pick-ups alike. */
    [[nodiscard]] QCoro::Task<RawAnswer> denyTrade(QString reason, std::int64_t tradeId, std::int64_t employeeId) const;

    static inline const QString basePath = QStringLiteral("/kv/rest/trade/");

private:
    [[nodiscard]] QCoro::Task<RawAnswer> postForm(QString path, QMap<QString, QString> fields) const;
};

} // namespace kv
