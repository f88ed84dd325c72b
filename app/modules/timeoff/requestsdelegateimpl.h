#pragma once

#include "datacache/kvdatacachetypes.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"
#include "models/requestsparser.h"
#include "models/shift.h"
#include "services/kvrequestservice.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class KVDataCache;

/**
 * The data of the requests calendar over the data cache: one load of the employee's requests, then time
 * off, then shifts, the day maps the day cells are filled from (all keyed by "M/d/yyyy" in the POSIX
 * locale, so the keys match whatever the device's locale), and the writes. Everything but the shifts by
 * day is read from the data cache when asked.
 */
class RequestsDelegateImpl {
public:
    /** An analytics event: category, action and label. */
    using TrackEvent = std::function<void(const QString &, const QString &, const QString &)>;

    /**
     * `storeZone` is the zone of the store's days, in which the shifts are grouped; `trackEvent` records
     * that a load left the calendar with stale data; none records nothing.
     */
    RequestsDelegateImpl(QPointer<KVDataCache> dataCache, TimeZone storeZone, TrackEvent trackEvent = {});
    ~RequestsDelegateImpl();

    /** The key of a day: "M/d/yyyy" of the date in `zone` (the store's), POSIX digits. */
    [[nodiscard]] static QString dayKey(Instant date, const TimeZone &zone);

    /** False after a failed load whose area's data is older than 300 seconds (or was never loaded). */
    [[nodiscard]] bool loadSuccessful() const;
    [[nodiscard]] std::optional<Instant> lastSuccessfulLoadDate() const;
    [[nodiscard]] QMap<QString, QList<older::RequestRecord>> employeeRequestsGroupedByDay() const;
    [[nodiscard]] QMap<QString, QList<older::RequestRecord>> blockedRequestGroupedByDay() const;
    [[nodiscard]] const std::map<QString, std::vector<older::ShiftPtr>> &employeeShiftsGroupedByDay() const;
    /** The store's shifts a request may cover ("id" and "name"), in mask order. */
    [[nodiscard]] QList<older::RequestRecord> dayParts() const;
    [[nodiscard]] QString dayPartNameForDayPartID(const QString &dayPartId) const;

    /**
     * Requests, then time off, then shifts, each only after the one before succeeded; throws the first
     * failure. `now` decides whether data kept from an earlier load still counts as current.
     */
    [[nodiscard]] QCoro::Task<void> requestsLoadDataWithRefresh(KVDataCacheRefreshPolicy policy, Instant now);

    [[nodiscard]] QCoro::Task<bool> requestAddEmployeeRequest(
        QDate start, QDate end, OlderRequestKind kind, std::set<std::int64_t> clientShifts, QString reason);
    [[nodiscard]] QCoro::Task<bool> requestUpdateEmployeeRequest(std::int64_t requestId, QString reason);
    [[nodiscard]] QCoro::Task<bool> requestsDeleteEmployeeRequest(std::int64_t requestId);

    /** What a load writes; shared with a load under way. */
    struct State {
        bool loadSuccessful = true;
        std::map<QString, std::vector<older::ShiftPtr>> shiftsByDay;
        TrackEvent trackEvent;
        TimeZone storeZone = TimeZone::utc();
    };

private:
    QPointer<KVDataCache> m_dataCache;
    std::shared_ptr<State> m_state;
};

} // namespace kv
