/*
 * Loads the auto pick-up and release rules and the employee's shifts through the data cache,
 * groups both by day, and sends creations and deletions. load() awaits the rules first and the
 * shifts second, and writes into a shared State that tradesByDay() and shiftsByDay() read;
 * trades() and shiftOptions() instead read the cache's parser directly. The cache may disappear at
 * any time: the readers then give empty results, while loading, creating and deleting throw
 * CancellationError.
 */
#include "autopickupreleasedata.h"

#include "autopickupanalytics.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "services/kvautorequestservice.h"

#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "mobilecore/async/cancellationerror.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

namespace kv {

namespace {

Q_LOGGING_CATEGORY(autoPickupDataLog, "kelvaro.autopickup.data")

void logAutoPickupDataStale(const std::shared_ptr<AutoPickupAnalytics> &analytics)
{
    if (analytics)
        analytics->trackEvent(
            QStringLiteral("Network"), QStringLiteral("Problem Loading"), QStringLiteral("Data Stale"));
}

// Whether there is something to show after a load: it worked, or an earlier one did.
bool autoPickupHasData(const KVDataCacheLoadResult &result, const std::optional<Instant> &lastRulesLoad)
{
    return !result.failed() || lastRulesLoad.has_value();
}

// Holds the State only weakly across each wait, so a load under way does not keep it alive after
// its owner is gone. Cache and State are therefore checked again after every co_await.
QCoro::Task<void> autoPickupLoad(QPointer<KVDataCache> cache, std::weak_ptr<AutoPickupReleaseData::State> weakState,
    std::shared_ptr<AutoPickupAnalytics> analytics, KVDataCacheRefreshPolicy policy)
{
    // Emptied before the first wait: the loops below append, so leftover entries would appear
    // twice after a second load. The days stay empty until the new data is in.
    if (const auto state = weakState.lock()) {
        state->tradesByDay.clear();
        state->shiftsByDay.clear();
    }
    if (!cache)
        throw CancellationError();
    auto rules = cache->autoRequestLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult loaded = co_await std::move(rules);
    auto state = weakState.lock();
    if (!cache || !state)
        throw CancellationError();
    state->hasPerformedInitialDataLoad = autoPickupHasData(loaded, cache->lastRefresh(DataCacheKey::autoRequests));
    if (!state->hasPerformedInitialDataLoad) {
        logAutoPickupDataStale(analytics);
        co_return;
    }
    if (const auto parser = cache->autoRequestParser(); parser && parser->autoTrades())
        for (const older::AutoTradeRule &rule : *parser->autoTrades())
            state->tradesByDay[rule.date].push_back(rule);
    // Gives up the strong reference before the next wait; holding it would keep the State alive
    // while the coroutine is suspended.
    state.reset();

    auto shifts = cache->shiftEmpLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult scheduled = co_await std::move(shifts);
    state = weakState.lock();
    if (!cache || !state)
        throw CancellationError();
    // Judged by the date of the rules' last load, not the schedule's: once the rules have one, a
    // failed schedule load alone does not end things here, and the shifts the cache holds are
    // used.
    state->hasPerformedInitialDataLoad = autoPickupHasData(scheduled, cache->lastRefresh(DataCacheKey::autoRequests));
    if (!state->hasPerformedInitialDataLoad) {
        logAutoPickupDataStale(analytics);
        co_return;
    }
    if (const auto schedule = cache->shiftEmpParser())
        for (const auto &[part, list] : schedule->employeeShifts)
            for (const older::ShiftPtr &shift : list)
                if (const std::optional<Instant> start = shift ? shift->getStartDate() : std::nullopt)
                    state->shiftsByDay[AutoPickupReleaseData::dayKey(*start)].push_back(shift);
    // Reached only when neither step has ended the load early.
    state->dataLastLoaded = Instant::now();
}

// Gives the number of requests the server accepted; an empty list gives 0.
QCoro::Task<int> autoPickupCreate(QPointer<KVDataCache> cache, std::vector<NewAutoRequest> requests)
{
    if (!cache)
        throw CancellationError();
    // Every request is under way before the first answer is awaited.
    std::vector<QCoro::Task<bool>> sent;
    sent.reserve(requests.size());
    for (NewAutoRequest &request : requests)
        sent.push_back(cache->autoRequestCreate(std::move(request)));
    int taken = 0;
    for (QCoro::Task<bool> &answer : sent) {
        // Each answer has its own try, so one failure does not lose the rest: of three requests
        // with one throwing and two accepted, the result is 2. Cancellation is passed on and ends
        // the count.
        try {
            taken += co_await std::move(answer) ? 1 : 0;
        } catch (const CancellationError &) {
            throw;
        } catch (...) {
            // The cache has shown the failure; the others still count.
            qCWarning(autoPickupDataLog) << "An auto request was not created";
        }
    }
    co_return taken;
}

} // namespace

AutoPickupReleaseData::AutoPickupReleaseData(
    QPointer<KVDataCache> dataCache, std::shared_ptr<AutoPickupAnalytics> analytics)
    : m_dataCache(std::move(dataCache)), m_analytics(std::move(analytics)), m_state(std::make_shared<State>())
{
}

AutoPickupReleaseData::~AutoPickupReleaseData() = default;

// Gives the day as text without leading zeros, 5 March 2025 being "3/5/2025". The fixed locale
// keeps the key independent of the user's language, and the device's time zone decides which day
// an instant near midnight falls on.
QString AutoPickupReleaseData::dayKey(Instant date)
{
    DateFormatOptions options;
    options.locale = QStringLiteral("en_US_POSIX");
    options.timeZone = TimeZone::device();
    return DateFormatter::withPattern(QStringLiteral("M/d/yyyy"), options).string(date);
}

QCoro::Task<void> AutoPickupReleaseData::load(KVDataCacheRefreshPolicy policy)
{
    return autoPickupLoad(m_dataCache, m_state, m_analytics, policy);
}

std::vector<older::AutoTradeRule> AutoPickupReleaseData::trades() const
{
    const auto parser = m_dataCache ? m_dataCache->autoRequestParser() : nullptr;
    return parser && parser->autoTrades() ? *parser->autoTrades() : std::vector<older::AutoTradeRule>();
}

QMap<QString, QString> AutoPickupReleaseData::shiftOptions() const
{
    const auto parser = m_dataCache ? m_dataCache->autoRequestParser() : nullptr;
    return parser && parser->shiftOptions() ? *parser->shiftOptions() : QMap<QString, QString>();
}

// The reference points into the State, whose map load() clears, so iterators into it must not be
// kept across a load.
const std::map<QString, std::vector<older::AutoTradeRule>> &AutoPickupReleaseData::tradesByDay() const
{
    return m_state->tradesByDay;
}

const std::map<QString, std::vector<older::ShiftPtr>> &AutoPickupReleaseData::shiftsByDay() const
{
    return m_state->shiftsByDay;
}

// An unknown id and a schedule not yet there both give an empty name.
QString AutoPickupReleaseData::dayPartName(const QString &dayPartId) const
{
    const auto schedule = m_dataCache ? m_dataCache->shiftEmpParser() : nullptr;
    return schedule ? schedule->getDayPartNameById(dayPartId).value_or(QString()) : QString();
}

std::optional<Instant> AutoPickupReleaseData::dataLoadDate() const
{
    return m_dataCache ? m_dataCache->lastRefresh(DataCacheKey::autoRequests) : std::nullopt;
}

std::exception_ptr AutoPickupReleaseData::dataLoadError() const
{
    return m_dataCache ? m_dataCache->lastRefreshError(DataCacheKey::autoRequests) : nullptr;
}

// Rules that were never loaded count as stale. An age of exactly staleSeconds does not yet.
bool AutoPickupReleaseData::isDataStale(Instant now) const
{
    const std::optional<Instant> loaded = dataLoadDate();
    return !loaded || now.secondsSince(*loaded) > staleSeconds;
}

// An error from the last refresh shows the banner however recent the data is; without one, age
// decides.
bool AutoPickupReleaseData::shouldShowLoadDataErrorBanner(Instant now) const
{
    return dataLoadError() ? true : isDataStale(now);
}

QDate AutoPickupReleaseData::earliestTradeDate(QDate today)
{
    return today;
}

QDate AutoPickupReleaseData::latestTradeDate(QDate today)
{
    return today.addDays(latestTradeDayOffset);
}

// Builds one request per shift key. Passing no set means every shift the store offers, whereas an
// empty set means no shift, sends nothing and gives 0.
QCoro::Task<int> AutoPickupReleaseData::createTrades(bool pickup, QDate date, int bufferHours,
    std::optional<std::set<QString>> shiftIds, QMap<QString, QString> specials)
{
    std::set<QString> keys;
    if (shiftIds) {
        keys = std::move(*shiftIds);
    } else {
        const QMap<QString, QString> options = shiftOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            keys.insert(it.key());
    }
    std::vector<NewAutoRequest> requests;
    for (const QString &key : keys) {
        NewAutoRequest request;
        request.pickup = pickup;
        request.date = date;
        request.bufferHours = bufferHours;
        request.shiftId = key;
        // With keys "1" and "2" and a time only for "2", both requests go out but just the second
        // carries a restriction. Times for keys not in the set are ignored.
        if (const auto time = specials.constFind(key); time != specials.cend())
            request.timeRestriction = *time;
        requests.push_back(std::move(request));
    }
    return autoPickupCreate(m_dataCache, std::move(requests));
}

// Not a coroutine itself, so with the cache gone it throws at the call and not when the task is
// awaited.
QCoro::Task<bool> AutoPickupReleaseData::deleteTrade(std::int64_t tradeId)
{
    if (!m_dataCache)
        throw CancellationError();
    return m_dataCache->autoRequestDeleteTrade(tradeId);
}

} // namespace kv
