#pragma once

#include "datacache/kvdatacachetypes.h"
#include "foundation/instant.h"
#include "models/autopickupparser.h"
#include "models/shift.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class AutoPickupAnalytics;
class KVDataCache;

/**
 * The data the auto pick-up and release screens share over the data cache: the employee's rules and the
 * store's shift options (read from the cache when asked, so a deletion it applied shows at once), the
 * rules and the employee's own shifts grouped by day after each load, the load status, and the writes.
 */
class AutoPickupReleaseData {
public:
    /** Data older than this many seconds counts as stale. */
    static constexpr double staleSeconds = 300;
    /** Rules may be made from today through this many days ahead. */
    static constexpr int latestTradeDayOffset = 29;

    /** What a load writes; shared with a load under way, so a screen gone meanwhile is left alone. */
    struct State {
        std::map<QString, std::vector<older::AutoTradeRule>> tradesByDay;
        std::map<QString, std::vector<older::ShiftPtr>> shiftsByDay;
        std::optional<Instant> dataLastLoaded;
        bool hasPerformedInitialDataLoad = true;
    };

    /** A load that finds nothing to show records the stale-data event through `analytics`, when given. */
    explicit AutoPickupReleaseData(
        QPointer<KVDataCache> dataCache, std::shared_ptr<AutoPickupAnalytics> analytics = nullptr);
    ~AutoPickupReleaseData();

    /** The key of a day: "M/d/yyyy" of the date in the device's zone, POSIX digits. */
    [[nodiscard]] static QString dayKey(Instant date);

    /**
     * The rules, then (when there are rules to show) the employee's schedule; each grouped by day once
     * loaded. A failed load keeps what an earlier successful one brought. Never throws a load failure:
     * the status below tells it.
     */
    [[nodiscard]] QCoro::Task<void> load(KVDataCacheRefreshPolicy policy);

    [[nodiscard]] std::vector<older::AutoTradeRule> trades() const;
    [[nodiscard]] QMap<QString, QString> shiftOptions() const;
    [[nodiscard]] const std::map<QString, std::vector<older::AutoTradeRule>> &tradesByDay() const;
    [[nodiscard]] const std::map<QString, std::vector<older::ShiftPtr>> &shiftsByDay() const;
    [[nodiscard]] std::optional<Instant> dataLastLoaded() const { return m_state->dataLastLoaded; }
    [[nodiscard]] bool hasPerformedInitialDataLoad() const { return m_state->hasPerformedInitialDataLoad; }
    [[nodiscard]] QString dayPartName(const QString &dayPartId) const;

    /** The rules' last successful load. */
    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    /** The last transport failure the cache kept for the rules. */
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    /** No successful load yet, or more than 300 seconds since it (exactly 300 is still fresh). */
    [[nodiscard]] bool isDataStale(Instant now) const;
    /** A kept failure, else the staleness. */
    [[nodiscard]] bool shouldShowLoadDataErrorBanner(Instant now) const;

    /** Today and today + 29 days: the days a new rule may name. */
    [[nodiscard]] static QDate earliestTradeDate(QDate today);
    [[nodiscard]] static QDate latestTradeDate(QDate today);

    /**
     * One rule per shift-option key (every option when `shiftIds` is none), all sent at once; answers
     * how many the server took once every answer is in. No key: nothing is sent and it ends at once.
     */
    [[nodiscard]] QCoro::Task<int> createTrades(bool pickup, QDate date, int bufferHours,
        std::optional<std::set<QString>> shiftIds, QMap<QString, QString> specials);
    [[nodiscard]] QCoro::Task<bool> deleteTrade(std::int64_t tradeId);

private:
    QPointer<KVDataCache> m_dataCache;
    std::shared_ptr<AutoPickupAnalytics> m_analytics;
    std::shared_ptr<State> m_state;
};

} // namespace kv
