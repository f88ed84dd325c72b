#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>

namespace kv {

/**
 * The client of the older schedule path, "/kv/rest/shift/": the employee's schedule of a range, the
 * store's roster of a day, the working and not-working staff of a day part, and the store's roles. Made
 * per call; every call answers the raw XML answer and the caller judges it. Without a token nothing is
 * sent and the answer holds error 19.
 */
class KVShiftService : public KVWebService {
public:
    explicit KVShiftService(KVWebServiceContext context);

    /** GET "emp4/<start>/<end>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> employeeSchedule(QDate start, QDate end) const;
    /** GET "roster/<date>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> roster(QDate date) const;
    /** GET "scheduleWorkingNotWorking/<date>/<day part>?version=2". */
    [[nodiscard]] QCoro::Task<RawAnswer> scheduleWorkingNotWorking(QDate date, QString dayPartId) const;
    /** GET "clientRoles/". */
    [[nodiscard]] QCoro::Task<RawAnswer> scheduleAllRoles() const;

    static inline const QString basePath = QStringLiteral("/kv/rest/shift/");
};

} // namespace kv
