#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>

#include <cstdint>

namespace kv {

/**
 * The client of the manager's labour reports: the labour detail of a date range as a summary and broken
 * down by day. Made per call; every call answers the raw XML answer and the caller judges it. Without a
 * token nothing is sent and the answer holds error 19.
 */
class KVReportsService : public KVWebService {
public:
    explicit KVReportsService(KVWebServiceContext context);

    /**
     * GET "/kv/rest/data/client/<client>/labor_detail/<start>/<end>/". The client is always the signed-in
     * session's (empty without one); `clientId` is what the caller believes it to be and does not enter
     * the request.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> loadLaborDetail(std::int64_t clientId, QDate start, QDate end) const;
    /** GET "/kv/rest/data/client/<client>/labor_detail_by_day/<start>/<end>/", as loadLaborDetail(). */
    [[nodiscard]] QCoro::Task<RawAnswer> loadLaborDetailByDay(std::int64_t clientId, QDate start, QDate end) const;

    static inline const QString basePath = QStringLiteral("/kv/rest/data/client/");

private:
    [[nodiscard]] QCoro::Task<RawAnswer> loadReport(QString report, QDate start, QDate end) const;
};

} // namespace kv
