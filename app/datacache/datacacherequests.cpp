#include "datacache/datacacherequests.h"

#include <QCoro/QCoroTask>
#include <QUrl>

namespace kv {

DataCacheRequests::DataCacheRequests(KVWebServiceContext context) : KVWebService(std::move(context))
{
}

QCoro::Task<RawAnswer> DataCacheRequests::getContactsBySchedule() const
{
    return send({.path = QStringLiteral("/kv/rest/contacts/getAllContactsBySchedule/")});
}

QCoro::Task<RawAnswer> DataCacheRequests::loadLaborDetail(QString clientId, QDate start, QDate end) const
{
    // The store id comes from the session; it still goes into the path as one encoded segment.
    const QString client = QString::fromLatin1(QUrl::toPercentEncoding(clientId));
    return send({.path
        = QStringLiteral("/kv/rest/data/client/%1/labor_detail/%2/%3/").arg(client, pathDate(start), pathDate(end))});
}

QString DataCacheRequests::pathDate(QDate date)
{
    return QStringLiteral("%1.%2.%3").arg(date.month()).arg(date.day()).arg(date.year());
}

} // namespace kv
