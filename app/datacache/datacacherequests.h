#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>

namespace kv {

/**
 * The older calls the data cache needs that no service of the older features offers yet: the contact
 * book by schedule and the labour reports. Same road as every older service (session headers, the
 * raw answer to the caller).
 */
class DataCacheRequests : public KVWebService {
public:
    explicit DataCacheRequests(KVWebServiceContext context);

    /** GET "/kv/rest/contacts/getAllContactsBySchedule/": an XML envelope with schedules and contacts. */
    [[nodiscard]] QCoro::Task<RawAnswer> getContactsBySchedule() const;
    /** GET "/kv/rest/data/client/<client>/labor_detail/<M.d.yyyy>/<M.d.yyyy>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> loadLaborDetail(QString clientId, QDate start, QDate end) const;

    /** A date as the older paths and the per-date keys write it ("M.d.yyyy"). */
    [[nodiscard]] static QString pathDate(QDate date);
};

} // namespace kv
