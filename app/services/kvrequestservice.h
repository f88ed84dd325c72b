#pragma once

#include "services/kvwebservice.h"
#include "foundation/clock.h"

#include <QCoro/QCoroFwd>
#include <QDate>

#include <cstdint>
#include <set>
#include <vector>

namespace kv {

/** What an older request asks for; time off has operations of its own. */
enum class OlderRequestKind {
    requestOff, ///< "0"
    requestToWork, ///< "1"
};

/**
 * The client of the oldest request path, "/kv/rest/request/": requests to work or to be off, time off
 * with the shifts it covers, their updates and deletions, and the manager's decisions on time-off sets.
 * Made per call; every call answers the raw answer (an XML envelope or list) and the caller judges it.
 * Without a token nothing is sent and the answer holds error 19.
 */
class KVRequestService : public KVWebService {
public:
    explicit KVRequestService(KVWebServiceContext context);

    /** A date in a request path: "M.d.yyyy", month and day without leading zeros. */
    [[nodiscard]] static QString pathDate(QDate date);
    /**
     * The shift mask: one character per client shift of the store, in the store's order, "1" for a shift
     * the request covers and "0" for the others.
     */
    [[nodiscard]] static QString shiftMask(
        const std::vector<std::int64_t> &storeShiftIds, const std::set<std::int64_t> &chosen);

    /** POST "approve/<employee>/<set>", with the form "reason=…" only when a reason is given. */
    [[nodiscard]] QCoro::Task<RawAnswer> approve(
        std::int64_t employeeId, std::int64_t requestSetId, QString reason) const;
    /** POST "deny/<employee>/<set>", as approve(). */
    [[nodiscard]] QCoro::Task<RawAnswer> deny(std::int64_t employeeId, std::int64_t requestSetId, QString reason) const;
    /** POST "add/<start>/<end>/<kind>/<mask>/" with the reason as plain text, no body without one. */
    [[nodiscard]] QCoro::Task<RawAnswer> add(
        QDate start, QDate end, OlderRequestKind kind, QString shiftMask, QString reason) const;
    /** GET "delete/<request>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteRequest(std::int64_t requestId) const;
    /** GET "get/<start>/<end>/": the XML request list. */
    [[nodiscard]] QCoro::Task<RawAnswer> get(QDate start, QDate end) const;
    /**
     * POST the form start, end, requestId and reason to "update/". The server wants today and the day a
     * year on as the range, whatever the request's own dates are.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> updateRequest(
        std::int64_t requestId, QString reason, QDate today = clockToday()) const;
    /** GET "getTimeOff/<start>/<end>": the XML time-off list. */
    [[nodiscard]] QCoro::Task<RawAnswer> getTimeOff(QDate start, QDate end) const;
    /** POST "addTimeOff/<start>/<end>/<mask>/" with the reason as plain text. */
    [[nodiscard]] QCoro::Task<RawAnswer> addTimeOff(QDate start, QDate end, QString shiftMask, QString reason) const;
    /** POST the form "reason=…" to "updateTimeoffSet/<set>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateTimeOffSet(std::int64_t requestSetId, QString reason) const;
    /** GET "deleteTimeOffSet/<set>". */
    [[nodiscard]] QCoro::Task<RawAnswer> deleteTimeOffSet(std::int64_t requestSetId) const;

    /** The path every call lives under. */
    static inline const QString basePath = QStringLiteral("/kv/rest/request/");
};

} // namespace kv
