/*
 * Turns each schedule query into one path under basePath and passes it to the base class's send,
 * returning the raw answer without reading it. The methods share no state beyond the context given
 * at construction, so they can be called in any order. Dates use KVRequestService::pathDate, which
 * keeps both older paths on one format: 5 March 2024 is "3.5.2024".
 */
#include "services/kvshiftservice.h"

#include "services/kvrequestservice.h"

#include <QCoro/QCoroTask>
#include <QUrl>

namespace kv {

KVShiftService::KVShiftService(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> KVShiftService::employeeSchedule(QDate start, QDate end) const
{
    return send({.path = basePath + QStringLiteral("emp4/") + KVRequestService::pathDate(start) + QLatin1Char('/')
            + KVRequestService::pathDate(end) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVShiftService::roster(QDate date) const
{
    return send({.path = basePath + QStringLiteral("roster/") + KVRequestService::pathDate(date) + QLatin1Char('/')});
}

QCoro::Task<RawAnswer> KVShiftService::scheduleWorkingNotWorking(QDate date, QString dayPartId) const
{
    // The day part stays one segment whatever it holds.
    return send({.path = basePath + QStringLiteral("scheduleWorkingNotWorking/") + KVRequestService::pathDate(date)
            + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(dayPartId))
            + QStringLiteral("?version=2")});
}

QCoro::Task<RawAnswer> KVShiftService::scheduleAllRoles() const
{
    return send({.path = basePath + QStringLiteral("clientRoles/")});
}

} // namespace kv
