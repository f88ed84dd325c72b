/*
 * Both reports are the same request with a different name in the path, built by loadReport().
 */
#include "services/kvreportsservice.h"

#include "authorization/kvauthorization.h"
#include "services/kvrequestservice.h"

#include <QCoro/QCoroTask>

namespace kv {

KVReportsService::KVReportsService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVReportsService::loadLaborDetail(std::int64_t, QDate start, QDate end) const
{
    return loadReport(QStringLiteral("labor_detail"), start, end);
}

QCoro::Task<RawAnswer> KVReportsService::loadLaborDetailByDay(std::int64_t, QDate start, QDate end) const
{
    return loadReport(QStringLiteral("labor_detail_by_day"), start, end);
}

QCoro::Task<RawAnswer> KVReportsService::loadReport(QString report, QDate start, QDate end) const
{
    // Without an authorization the client segment is empty, but the slashes stay. For client 7 and
    // 1 to 14 March 2024 the path ends in "7/labor_detail/3.1.2024/3.14.2024/".
    const QString client = m_context.authorization ? m_context.authorization->clientIdString() : QString();
    return send(
        {.path = basePath + client + QLatin1Char('/') + report + QLatin1Char('/') + KVRequestService::pathDate(start)
                + QLatin1Char('/') + KVRequestService::pathDate(end) + QLatin1Char('/')});
}

} // namespace kv
