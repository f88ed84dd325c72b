/*
 * Loads the older schedule's data from several sources at once and answers the screen's questions
 * about weeks, notes, meal breaks, offers and filters. A load runs as a free coroutine on copied
 * dependencies and a shared state, then hops to the main thread, where the helper takes the
 * results, feeds the widget and calls the completion. A failing source does not stop the others;
 * its error lands in the report. Bulk offers become shifts only in a separate conversion step,
 * which needs the day parts of the loaded employee schedule.
 */
#include "myschedulehelper.h"

#include "bulkoffershifts.h"
#include "olderscheduleenvironment.h"

#include "availableshiftsfilter.h"
#include "myschedule/myscheduleapprovedtimeoffsservice.h"

#include "datacache/kvdatacache.h"
#include "models/schedule.h"
#include "services/estimatedearningsshiftconverter.h"
#include "shell/offers/offersservice.h"
#include "foundation/localized.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/network/kvbasicerror.h"

#include "dto/account/clientsettingsdto.h"
#include "dto/account/kvperm.h"
#include "dto/rules/breakruleset.h"
#include "dto/rules/mbpcount.h"
#include "mobilecore/async/cancellationerror.h"
#include "models/shift.h"
#include "roster/mealbreakplanning.h"
#include "dto/calendar/storecalendar.h"
#include "dto/offers/bulkviolationsdto.h"
#include "dto/offers/bulkoffermodeldto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftnotedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/cachelayers/clientcachelayerprotocol.h"
#include "mobilecore/cachelayers/ewacachelayerprotocol.h"
#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/upcoming/shiftglancewidgetcache.h"
#include "mobilecore/util/defaultsstore.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

Q_LOGGING_CATEGORY(lcOlderScheduleHelper, "kv.myschedule.older")

namespace kv {

// Carries one load from loadData to finishLoad. The load's coroutines share it, so they can still
// write their results after the helper is gone. An empty optional means the source failed or was
// skipped, which is not the same as a source that answered with an empty list.
struct MyScheduleHelper::LoadState {
    KVDataCacheRefreshPolicy policy = KVDataCacheRefreshPolicy::ifExpired;
    LoadCompletion completion;
    OlderScheduleLoadReport report;
    std::optional<std::vector<ScheduleApprovedTimeoffs>> approvedTimeoffs;
    std::optional<std::vector<BulkOfferModelDTO>> bulkOffers;
    std::shared_ptr<const ScheduleConfigDTO> scheduleConfig;
};

namespace {

// Added to today to get the last date of the notes request: from 1 January of a common year the
// range ends on 30 April.
constexpr int olderScheduleNotesDays = 119;

// Coroutines log through a plain function: the logging macros declare a type a coroutine cannot hold.
void logOlderScheduleFailure(OlderScheduleSource source, const std::exception_ptr &error)
{
    QString text;
    try {
        // Rethrowing is the way to reach the text inside an exception_ptr. The pointer must not be
        // null, which the caller checks before logging.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("unknown error");
    }
    qCWarning(lcOlderScheduleHelper).noquote()
        << "older schedule:" << OlderScheduleLoadReport::sourceName(source) << "failed:" << text;
}

// The blank result for a source. The loaders below start from it and set `ran` themselves, so a
// result that comes back untouched tells that the source was not asked.
OlderScheduleSourceResult olderScheduleSkipped(OlderScheduleSource source)
{
    OlderScheduleSourceResult result;
    result.source = source;
    return result;
}

// The data cache's answer: its response, with a failure kept beside the 0 the load yields for it.
QCoro::Task<OlderScheduleSourceResult> olderScheduleCacheLoad(
    OlderScheduleSource source, QCoro::Task<KVDataCacheLoadResult> load)
{
    OlderScheduleSourceResult result = olderScheduleSkipped(source);
    result.ran = true;
    auto outcome = co_await settled(std::move(load));
    if (outcome.error) {
        result.error = outcome.error;
    } else {
        // Failure can arrive in two ways: thrown, as handled above, or told by the answer itself.
        // Both end in `result.error`; an answer that failed without an exception of its own gets a
        // generic one, so the error check that drives the logging sees it too.
        const KVDataCacheLoadResult answer = outcome.take();
        if (answer.failed() || answer.error)
            result.error = answer.error ? answer.error : std::make_exception_ptr(std::runtime_error("load failed"));
        else
            result.response = answer.response;
    }
    co_return result;
}

// A load through a cache layer or service: 1 when it answered, the failure otherwise.
template <class T>
QCoro::Task<OlderScheduleSourceResult> olderScheduleLayerLoad(OlderScheduleSource source, QCoro::Task<T> load)
{
    OlderScheduleSourceResult result = olderScheduleSkipped(source);
    result.ran = true;
    // `settled` turns a thrown exception into a value, so this coroutine finishes normally and the
    // loop awaiting the loads needs no try block.
    const auto outcome = co_await settled(std::move(load));
    result.error = outcome.error;
    if (!outcome.error)
        result.response = KVDataCacheLoadResponse::loaded;
    co_return result;
}

// Bridges the layer's callback to an awaitable future. The callback shares ownership of the
// promise, which therefore lives until the layer has answered. An answer of false without an error
// is turned into an exception, because the layer loader above counts whatever returns normally as
// loaded.
QCoro::Task<bool> olderScheduleNotesLoad(
    std::shared_ptr<ShiftsCacheLayerProtocol> layer, RefreshPolicy policy, QString start, QString end)
{
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    layer->loadShiftNotesByRange(
        policy, start, end, [promise](bool success, const std::exception_ptr &error, const auto &) {
            if (error)
                promise->setException(error);
            else
                promise->addResult(success);
            // Needed on both paths: the awaiting coroutine resumes only when the future is
            // finished.
            promise->finish();
        });
    const bool success = co_await future;
    if (!success)
        throw std::runtime_error("shift notes were not loaded");
    co_return success;
}

// The list goes into the shared state and only the outcome into the result. On failure the state
// stays empty, and finishLoad then leaves the helper's earlier list alone.
QCoro::Task<OlderScheduleSourceResult> olderScheduleTimeOffsLoad(
    std::shared_ptr<MyScheduleApprovedTimeOffsServiceProtocol> service,
    std::shared_ptr<MyScheduleHelper::LoadState> state)
{
    OlderScheduleSourceResult result = olderScheduleSkipped(OlderScheduleSource::approvedTimeOffs);
    result.ran = true;
    auto outcome = co_await settled(service->getApprovedTimeOffs(1, MyScheduleHelper::numberOfWeeksInRange));
    result.error = outcome.error;
    if (!outcome.error) {
        state->approvedTimeoffs = outcome.take();
        result.response = KVDataCacheLoadResponse::loaded;
    }
    co_return result;
}

// Works like the time-off load: the offers travel in the state, the outcome in the result. An
// answer with no offers still fills the optional, so it replaces the earlier offers with an empty
// list.
QCoro::Task<OlderScheduleSourceResult> olderScheduleBulkOffersLoad(
    std::shared_ptr<OffersServiceProtocol> service, std::shared_ptr<MyScheduleHelper::LoadState> state)
{
    OlderScheduleSourceResult result = olderScheduleSkipped(OlderScheduleSource::bulkOffers);
    result.ran = true;
    auto outcome = co_await settled(service->getBulkOffersForPeriod(1, MyScheduleHelper::numberOfWeeksInRange));
    result.error = outcome.error;
    if (!outcome.error) {
        state->bulkOffers = outcome.take();
        result.response = KVDataCacheLoadResponse::loaded;
    }
    co_return result;
}

// Asks with the cache policy whatever policy the load was given, since it is started only when the
// client layer holds no configuration.
QCoro::Task<OlderScheduleSourceResult> olderScheduleConfigLoad(
    std::shared_ptr<ClientCacheLayerProtocol> layer, std::shared_ptr<MyScheduleHelper::LoadState> state)
{
    OlderScheduleSourceResult result = olderScheduleSkipped(OlderScheduleSource::scheduleConfig);
    result.ran = true;
    auto outcome = co_await settled(layer->loadScheduleConfig(RefreshPolicy::useCache));
    result.error = outcome.error;
    if (!outcome.error) {
        // The layer writes its stored value on its own queue after answering: the load keeps what it brought.
        state->scheduleConfig = outcome.take();
        result.response = KVDataCacheLoadResponse::loaded;
    }
    co_return result;
}

// Gives a source that is not asked a task of the same type as a real load, so each source takes
// exactly one place in the list and in the report.
QCoro::Task<OlderScheduleSourceResult> olderScheduleSkippedTask(OlderScheduleSource source)
{
    co_return olderScheduleSkipped(source);
}

// Data-cache policy 1 reloads the cache layers; any other answers from a valid cache file.
RefreshPolicy olderScheduleLayerPolicy(KVDataCacheRefreshPolicy policy)
{
    return policy == KVDataCacheRefreshPolicy::always ? RefreshPolicy::reload : RefreshPolicy::useCache;
}

// Takes its dependencies by value and the helper as a weak pointer, because the helper may be
// deleted while the sources are still answering. Nothing in here touches the helper until the last
// step. If it has gone by then, the results are dropped and the completion is not called.
QCoro::Task<void> olderScheduleLoad(QPointer<MyScheduleHelper> self, MyScheduleHelper::Dependencies deps,
    std::uint64_t id, std::shared_ptr<MyScheduleHelper::LoadState> state)
{
    using S = OlderScheduleSource;
    const KVDataCacheRefreshPolicy policy = state->policy;
    const RefreshPolicy layerPolicy = olderScheduleLayerPolicy(policy);
    // Read once, so the switches stay the same for the whole load. Without settings the notes,
    // pay-card, configuration, offers and jobs sources are skipped.
    const std::optional<ClientSettingsDTO> settings = deps.auth->settings();
    const bool notesOn = settings && settings->showShiftNotesInMySchedule();
    const bool ewaOn = settings && settings->isEwaEnabled();
    const bool offersOn = settings && settings->isPreApprovedOffersEnabled();
    // This raw pointer is used only while the loads are being started, before the first
    // suspension; it must not be used after a co_await, when the cache may be gone.
    KVDataCache *cache = deps.dataCache.data();
    // The weeks start on the store's today; a device a day ahead of the store would otherwise ask from its own
    // and leave out the store's day still running, its shifts and those to pick up.
    const QTimeZone store(deps.auth->clientTimeZoneName().toUtf8());
    const QDate storeToday
        = deps.environment->now().toTimeZone(store.isValid() ? store : QTimeZone::systemTimeZone()).date();

    // Started together, in the table's order; each turns its own failure into its result.
    std::vector<QCoro::Task<OlderScheduleSourceResult>> loads;
    // QCoro tasks begin running when they are created, so each call that fills this list already
    // starts its source.
    loads.push_back(cache ? olderScheduleCacheLoad(S::autoRequests, cache->autoRequestLoadDataWithRefresh(policy))
                          : olderScheduleSkippedTask(S::autoRequests));
    loads.push_back(cache ? olderScheduleCacheLoad(S::requests, cache->requestsLoadDataWithRefresh(policy))
                          : olderScheduleSkippedTask(S::requests));
    // The range runs from the store's today to one day past the same date next year: from 2 March
    // to 3 March of the following year.
    loads.push_back(cache ? olderScheduleCacheLoad(S::employeeSchedule,
                        cache->shiftEmpLoadDataWithRefresh(policy, storeToday, storeToday.addYears(1).addDays(1)))
                          : olderScheduleSkippedTask(S::employeeSchedule));
    if (notesOn && deps.shiftsCache) {
        const QTimeZone zone(deps.auth->clientTimeZoneName().toUtf8());
        const QDateTime now = deps.environment->now();
        const QDate today = now.toTimeZone(zone.isValid() ? zone : QTimeZone::utc()).date();
        const QString start = today.toString(QStringLiteral("yyyy-MM-dd"));
        const QString end = today.addDays(olderScheduleNotesDays).toString(QStringLiteral("yyyy-MM-dd"));
        loads.push_back(
            olderScheduleLayerLoad(S::shiftNotes, olderScheduleNotesLoad(deps.shiftsCache, layerPolicy, start, end)));
    } else {
        loads.push_back(olderScheduleSkippedTask(S::shiftNotes));
    }
    loads.push_back(ewaOn && deps.ewaCache
            ? olderScheduleLayerLoad(S::ewaBannerInfo, deps.ewaCache->loadEwaBannerInfo(layerPolicy))
            : olderScheduleSkippedTask(S::ewaBannerInfo));
    loads.push_back(deps.timeOffs ? olderScheduleTimeOffsLoad(deps.timeOffs, state)
                                  : olderScheduleSkippedTask(S::approvedTimeOffs));
    // The configuration and the jobs change seldom: a valid cache file serves even a forced refresh.
    const bool configHeld = deps.clientCache && deps.clientCache->scheduleConfigCache().storedValue().has_value();
    // The configuration is fetched only for pre-approved offers and only when the layer holds
    // none. In the other cases `state->scheduleConfig` stays null.
    loads.push_back(offersOn && deps.clientCache && !configHeld ? olderScheduleConfigLoad(deps.clientCache, state)
                                                                : olderScheduleSkippedTask(S::scheduleConfig));
    loads.push_back(offersOn && deps.offers ? olderScheduleBulkOffersLoad(deps.offers, state)
                                            : olderScheduleSkippedTask(S::bulkOffers));
    loads.push_back(offersOn && deps.clientCache ? olderScheduleLayerLoad(
                        S::userJobs, deps.clientCache->loadUserJobs(deps.auth->userId(), RefreshPolicy::useCache))
                                                 : olderScheduleSkippedTask(S::userJobs));

    // Waiting one after another costs no extra time, as the loads are already running. It also
    // keeps the report in the order of the list above, whichever source answers first.
    for (auto &load : loads) {
        auto pending = std::move(load);
        OlderScheduleSourceResult result = co_await std::move(pending);
        if (result.error)
            logOlderScheduleFailure(result.source, result.error);
        state->report.sources.push_back(std::move(result));
    }
    // The hop comes before the look at `self`: on the main thread the check and the call follow
    // each other without a suspension, so a deletion on that thread cannot fall between them.
    co_await toMainThread();
    if (self)
        self->finishLoad(id, state);
}

// The copies of an offer the wrapper of the operation's start holds; a reload meanwhile cannot swap it.
std::vector<std::int64_t> bulkOfferIdsOrThrow(
    const std::shared_ptr<const BulkOfferModelWrapper> &offers, std::int64_t shiftId)
{
    // Before a first successful offers load the wrapper is null. That counts as an unknown id and
    // raises the same error below.
    auto ids = offers ? offers->getDuplicateShiftIds(shiftId) : std::nullopt;
    // An offer the last load did not bring is gone: sending no ids would answer nothing and look taken.
    if (!ids)
        throw OffersErrorHandleable::offerUnavailableError();
    return std::move(*ids);
}

// Called inside the coroutines, so the error reaches the caller when it awaits the task and not at
// the moment of the call.
void bulkOfferServiceOrThrow(const std::shared_ptr<OffersServiceProtocol> &service)
{
    if (!service)
        throw KVBasicError::genericError(
            localized("Pre-approved shifts cannot be answered right now."), localized("Error"), std::nullopt);
}

// Checks first and accepts only when no rule is broken. A returned message means nothing was
// accepted: the user has to confirm, and the acceptance is then sent by the variant without a
// check. An empty result means the offer was accepted. Service and ids are settled before the
// first request, so an offer that is gone costs no call to the server.
QCoro::Task<std::optional<QString>> bulkOfferAcceptChecked(std::shared_ptr<OffersServiceProtocol> service,
    std::shared_ptr<const BulkOfferModelWrapper> offers, std::int64_t shiftId, Instant date)
{
    bulkOfferServiceOrThrow(service);
    std::vector<std::int64_t> ids = bulkOfferIdsOrThrow(offers, shiftId);
    auto check = service->getBulkViolations(shiftId, date);
    const BulkViolationsDTO violations = co_await std::move(check);
    if (auto message = bulkoffers::violationsMessage(violations))
        co_return message;
    auto accept = service->acceptBulkOffer(std::move(ids));
    co_await std::move(accept);
    co_return std::nullopt;
}

// Sends the answer for all the copies the offer covers, without asking for violations. The wrapper
// is held by value, so the ids come from the offers known when the operation began.
QCoro::Task<void> bulkOfferAnswer(std::shared_ptr<OffersServiceProtocol> service,
    std::shared_ptr<const BulkOfferModelWrapper> offers, std::int64_t shiftId, bool accept)
{
    bulkOfferServiceOrThrow(service);
    std::vector<std::int64_t> ids = bulkOfferIdsOrThrow(offers, shiftId);
    auto send = accept ? service->acceptBulkOffer(std::move(ids)) : service->declineBulkOffer(std::move(ids));
    co_await std::move(send);
}

} // namespace

// The pointer leads into `sources` and holds only while that vector is neither changed nor
// destroyed. Null means the report has no entry for the source.
const OlderScheduleSourceResult *OlderScheduleLoadReport::result(OlderScheduleSource source) const
{
    for (const auto &entry : sources)
        if (entry.source == source)
            return &entry;
    return nullptr;
}

// A source without an entry counts as not failed.
bool OlderScheduleLoadReport::failed(OlderScheduleSource source) const
{
    const OlderScheduleSourceResult *entry = result(source);
    return entry && entry->failed();
}

std::vector<OlderScheduleSource> OlderScheduleLoadReport::failures() const
{
    std::vector<OlderScheduleSource> out;
    for (const auto &entry : sources)
        if (entry.failed())
            out.push_back(entry.source);
    return out;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a source is added. A value outside the enumeration gives a null string.
QString OlderScheduleLoadReport::sourceName(OlderScheduleSource source)
{
    switch (source) {
    case OlderScheduleSource::autoRequests:
        return QStringLiteral("auto requests");
    case OlderScheduleSource::requests:
        return QStringLiteral("requests");
    case OlderScheduleSource::employeeSchedule:
        return QStringLiteral("employee schedule");
    case OlderScheduleSource::shiftNotes:
        return QStringLiteral("shift notes");
    case OlderScheduleSource::ewaBannerInfo:
        return QStringLiteral("pay-card config");
    case OlderScheduleSource::approvedTimeOffs:
        return QStringLiteral("approved time off");
    case OlderScheduleSource::scheduleConfig:
        return QStringLiteral("schedule configuration");
    case OlderScheduleSource::bulkOffers:
        return QStringLiteral("bulk offers");
    case OlderScheduleSource::userJobs:
        return QStringLiteral("employee jobs");
    }
    return {};
}

// The environment is required, and the assertion tells so in debug builds only. The authorization
// object must be set as well, since the methods use it without a check. The caches, the offers
// service, the converter and the filter source may be missing; their users test for that.
MyScheduleHelper::MyScheduleHelper(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.environment);
}

MyScheduleHelper::~MyScheduleHelper() = default;

KVDataCache *MyScheduleHelper::dataCache() const
{
    return m_deps.dataCache.data();
}

// The first week starts today, not on the week's first day, and is therefore often short; the
// following ones are full and adjoin without gaps. An invalid date gives no weeks.
std::vector<OlderScheduleWeek> MyScheduleHelper::buildScheduleWeeks(QDate today, int weekStart)
{
    std::vector<OlderScheduleWeek> weeks;
    if (!today.isValid())
        return weeks;
    // Qt counts Monday 1 … Sunday 7; the store counts Sunday 1 … Saturday 7.
    const int d = today.dayOfWeek() % 7 + 1;
    // A week start outside 1 to 7 is read as Sunday.
    const int s = weekStart >= 1 && weekStart <= 7 ? weekStart : 1;
    // The offset leads back from today to the start of its week, so it lies between -6 and 0.
    // Wednesday with a Sunday start: d = 4, s = 1, offset -3, the week ends at today + 3 and has 4
    // days. Monday with a Thursday start: d = 2, s = 5, offset 5 - 2 - 7 = -4, the week ends at
    // today + 2 and has 3 days.
    const int offset = s > d ? s - d - 7 : s - d;
    QDate first = today;
    QDate last = today.addDays(offset + 6);
    int days = int(first.daysTo(last)) + 1;
    for (int i = 0; i < numberOfWeeksInRange; ++i) {
        weeks.push_back({first, last, days});
        first = last.addDays(1);
        last = first.addDays(6);
        days = 7;
    }
    return weeks;
}

// Day and month carry no leading zeros: 5 March 2024 with day part 2 gives "5.3.2024.2". Keys are
// compared as whole strings, so a change of format here would stop them from matching keys in the
// old one.
std::optional<QString> MyScheduleHelper::employeeShiftKey(const QDate &date, int dayPartIndex)
{
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("d.M.yyyy")) + QLatin1Char('.') + QString::number(dayPartIndex);
}

QTimeZone MyScheduleHelper::storeZone() const
{
    // The store calendar's own fallback: a name that names no zone is the kit's device zone.
    return QTimeZone(storeZoneOrDevice(m_deps.auth->clientTimeZoneName()).identifier().toUtf8());
}

// The date must be taken after the change of zone. At 01:00 on the 2nd on a device at UTC+2, a
// store at UTC-5 has 18:00 on the 1st, and the 1st is what counts.
QDate MyScheduleHelper::todayAtStore() const
{
    const QDateTime now = m_deps.environment->now();
    return now.toTimeZone(storeZone()).date();
}

std::vector<OlderScheduleWeek> MyScheduleHelper::buildScheduleWeeks() const
{
    return buildScheduleWeeks(todayAtStore(), m_deps.environment->weekStart());
}

// Takes the end of the last week from the same list the screen's weeks come from, so the two
// cannot drift apart. An invalid date stands for an empty list.
QDate MyScheduleHelper::lastDateInRange() const
{
    const auto weeks = buildScheduleWeeks();
    return weeks.empty() ? QDate() : weeks.back().lastDate;
}

// Entries are matched by their calendar day in the store's zone, not by exact instant, and the
// first match wins. A day without an entry gets a fresh one dated to that day's midnight at the
// store, so callers need no separate case for it.
ScheduleApprovedTimeoffs MyScheduleHelper::approvedTimeOffs(const QDate &date) const
{
    const QTimeZone zone = storeZone();
    for (const auto &entry : m_approvedTimeoffs) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(entry.date.toUDate()), zone);
        if (at.date() == date)
            return entry;
    }
    ScheduleApprovedTimeoffs none;
    none.date = Instant::fromMilliseconds(double(QDateTime(date, QTime(0, 0), zone).toMSecsSinceEpoch()));
    return none;
}

void MyScheduleHelper::loadData(KVDataCacheRefreshPolicy policy, LoadCompletion completion)
{
    // Each load has its own number, so overlapping loads are tracked apart. It is entered before
    // the coroutine is called, because that starts running at once.
    const std::uint64_t id = m_nextLoadId++;
    m_loadsInProgress.insert(id);
    auto state = std::make_shared<LoadState>();
    state->policy = policy;
    state->completion = std::move(completion);
    olderScheduleLoad(QPointer<MyScheduleHelper>(this), m_deps, id, std::move(state));
}

void MyScheduleHelper::finishLoad(std::uint64_t id, const std::shared_ptr<LoadState> &state)
{
    // Each field keeps its earlier value when its source failed or was skipped.
    if (state->approvedTimeoffs)
        m_approvedTimeoffs = std::move(*state->approvedTimeoffs);
    // A new wrapper is made instead of changing the old one: an accept or decline under way still
    // holds the old wrapper and must keep finding its ids there. The shifts made from earlier
    // offers stay until setupBulkOffers runs again.
    if (state->bulkOffers)
        m_bulkOffers = std::make_shared<const BulkOfferModelWrapper>(std::move(*state->bulkOffers));
    m_loadedScheduleConfig = state->scheduleConfig;
    // Comes after the fields are set, because the hand-off reads the configuration through
    // scheduleConfig(), which may fall back on the one just taken over.
    passDataToWidget();
    // Only this load leaves the set: an overlapping one is still in progress.
    m_loadsInProgress.erase(id);
    // Runs last, so the completion sees the new data and this load no longer in progress. The
    // answer is `loaded` even when sources failed; the report is the place to learn which ones
    // did.
    if (state->completion)
        state->completion(KVDataCacheLoadResponse::loaded, state->report);
}

bool MyScheduleHelper::isPreApprovedOffersEnabled() const
{
    const std::optional<ClientSettingsDTO> settings = m_deps.auth->settings();
    return settings && settings->isPreApprovedOffersEnabled();
}

// Looks only at notes already cached and starts no load. An id that is not a number has no note.
// The shared pointer keeps the list alive during the search even if the cache replaces it
// meanwhile.
std::shared_ptr<const ShiftNoteDTO> MyScheduleHelper::shiftNote(const QString &shiftId) const
{
    const std::optional<ClientSettingsDTO> settings = m_deps.auth->settings();
    if (!settings || !settings->showShiftNotesInMySchedule() || !m_deps.shiftsCache)
        return nullptr;
    bool ok = false;
    const qlonglong id = shiftId.toLongLong(&ok);
    if (!ok)
        return nullptr;
    const std::shared_ptr<const ShiftsCacheLayerProtocol::Notes> notes
        = m_deps.shiftsCache->shiftNotesCache().sharedValue();
    if (!notes)
        return nullptr;
    for (const auto &note : *notes)
        if (note && note->shiftId == id)
            return note;
    return nullptr;
}

std::optional<ZantoOrganizationConfigDTO> MyScheduleHelper::zantoConfig() const
{
    const std::optional<ClientSettingsDTO> settings = m_deps.auth->settings();
    if ((settings && !settings->isEwaEnabled()) || !m_deps.ewaCache)
        return std::nullopt;
    return m_deps.ewaCache->zantoOrganizationConfig().validatedStoreValue();
}

std::shared_ptr<const ShiftNoteDTO> MyScheduleHelper::shiftNote(const older::Shift &shift) const
{
    // A released or swapped shift's row tells its trade, not its note.
    return shift.getStateCode() ? nullptr : shiftNote(shift.shiftId);
}

// Fills the three fields that mealBreakPlan reads. The layers are copied into locals first, so the
// steps after a suspension can go on without the helper; the weak pointer is checked before the
// fields are written.
QCoro::Task<void> MyScheduleHelper::loadMealBreakRules(RefreshPolicy policy, QDate date)
{
    const std::shared_ptr<ClientCacheLayerProtocol> clients = m_deps.clientCache;
    const std::shared_ptr<ShiftsCacheLayerProtocol> shifts = m_deps.shiftsCache;
    if (!clients || !m_deps.auth->hasClientPermission(KV_PERM::mealBreakPlans))
        co_return;
    // Rules that plan no breaks on shifts leave nothing per shift to go stale: their cache file answers.
    if (m_ruleSet && !m_ruleSet->applyToShifts())
        policy = RefreshPolicy::useCache;
    const QPointer<MyScheduleHelper> self(this);
    try {
        // Both loads are started before either is awaited, so they run side by side. The planned
        // breaks must wait, as the rule set decides whether they are needed.
        auto ruleSetLoad = clients->loadBreakRuleSet(policy);
        auto mappingLoad = clients->loadBreakRuleSetEmpMapping(policy);
        const auto ruleSet = co_await std::move(ruleSetLoad);
        const auto mapping = co_await std::move(mappingLoad);
        // Stays empty when the rules do not apply to shifts, and the assignment below then clears
        // breaks left from an earlier rule set.
        std::optional<ShiftsCacheLayerProtocol::ShiftBreaks> breaks;
        if (ruleSet && ruleSet->applyToShifts() && shifts) {
            auto breaksLoad = shifts->loadMBPShiftMapping(policy, date.toString(Qt::ISODate));
            auto planned = co_await std::move(breaksLoad);
            breaks = std::move(planned);
        }
        if (!self)
            co_return;
        // The three are replaced together with no suspension in between, so a plan is never worked
        // out from new rules and an old mapping. A failure earlier on leaves all three as they
        // were.
        self->m_ruleSet = ruleSet;
        self->m_empMapping = mapping;
        self->m_shiftBreaks = std::move(breaks);
    } catch (const CancellationError &) {
        // Cancellation has to reach the caller, so it is let through before the catch-all below
        // can swallow it.
        throw;
    } catch (...) {
        // Without rules a shift shows no meals and breaks; the day itself still shows.
    }
}

// Works on what loadMealBreakRules last stored and loads nothing itself. Before that load the rule
// set passed on is null. An empty result means there is no plan, which differs from a plan with an
// empty list.
std::optional<std::vector<std::shared_ptr<const MBPCount>>> MyScheduleHelper::mealBreakPlan(
    const older::Shift &shift) const
{
    OlderShiftForPlan input;
    input.house = shift.house;
    input.ownerId = shift.ownerId;
    input.shiftId = shift.shiftId;
    input.start = shift.getStartDate();
    input.end = shift.getEndDate();
    const auto plan = olderShiftMealBreakPlan(
        input, m_ruleSet.get(), m_empMapping, m_shiftBreaks, m_deps.auth->clientTimeZoneName());
    if (!plan)
        return std::nullopt;
    return plan->mbpCount;
}

// Goes past the cache with a reload each time. The missing-layer error is thrown inside the
// coroutine and so shows up when the task is awaited. No member is used after the suspension, and
// the local pointer keeps the layer alive until then.
QCoro::Task<std::vector<std::shared_ptr<ShiftDTO>>> MyScheduleHelper::loadPostedShifts(
    std::int64_t employeeId, Instant start, Instant end)
{
    const std::shared_ptr<ShiftsCacheLayerProtocol> shifts = m_deps.shiftsCache;
    if (!shifts)
        throw std::logic_error("the older schedule has no shifts cache layer");
    auto load = shifts->loadEmployeeSchedule(
        employeeId, RefreshPolicy::reload, start, end, m_deps.auth->clientTimeZoneName());
    auto loaded = co_await std::move(load);
    co_return loaded;
}

std::shared_ptr<const ScheduleConfigDTO> MyScheduleHelper::scheduleConfig() const
{
    if (!m_deps.clientCache)
        return nullptr;
    const auto stored = m_deps.clientCache->scheduleConfigCache().storedValue();
    // The stored value comes first; the loaded copy bridges the time until the layer has written
    // its own. The second test covers a stored entry that holds a null pointer. The result may
    // still be null, and callers must check it.
    return stored && *stored ? *stored : m_loadedScheduleConfig;
}

// Has to run again after a load for new offers or day parts to show. The list is rebuilt from
// nothing and swapped in at the end, so without offers, schedule or day parts it becomes empty and
// keeps no stale shifts. Offers that cannot be converted are left out.
void MyScheduleHelper::setupBulkOffers()
{
    std::vector<std::shared_ptr<older::Shift>> shifts;
    const std::shared_ptr<const older::Schedule> schedule
        = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    if (m_bulkOffers && schedule && !schedule->dayParts.empty()) {
        const std::shared_ptr<const ScheduleConfigDTO> config = scheduleConfig();
        const QString zone = bulkoffers::serverTimeZone();
        for (const BulkOfferModelDTO &offer : m_bulkOffers->values())
            if (auto shift = bulkoffers::convert(offer, schedule->dayParts, config.get(), zone))
                shifts.push_back(std::move(shift));
    }
    m_bulkOfferShifts = std::move(shifts);
}

// Answers from the list setupBulkOffers built last. Shifts without a key match nothing, and the
// result shares the shift objects with that list.
std::vector<std::shared_ptr<older::Shift>> MyScheduleHelper::getBulkOffers(const QString &shiftKey) const
{
    std::vector<std::shared_ptr<older::Shift>> out;
    for (const auto &shift : m_bulkOfferShifts)
        if (shift->shiftKey && *shift->shiftKey == shiftKey)
            out.push_back(shift);
    return out;
}

// Uses the same test as getBulkOffers, so the count equals the size of its list; the two
// conditions must be changed together.
int MyScheduleHelper::getBulkOffersCount(const QString &shiftKey) const
{
    return int(std::ranges::count_if(
        m_bulkOfferShifts, [&](const auto &shift) { return shift->shiftKey && *shift->shiftKey == shiftKey; }));
}

// Not a coroutine itself: the service and the current offers are copied into the task at the call,
// so a later reload or the end of the helper does not affect it.
QCoro::Task<std::optional<QString>> MyScheduleHelper::acceptBulkOfferAndViolations(std::int64_t shiftId, Instant date)
{
    return bulkOfferAcceptChecked(m_deps.offers, m_bulkOffers, shiftId, date);
}

// Skips the rule check, so it suits an offer whose violations the user has already confirmed.
QCoro::Task<void> MyScheduleHelper::acceptBulkOffer(std::int64_t shiftId)
{
    return bulkOfferAnswer(m_deps.offers, m_bulkOffers, shiftId, true);
}

QCoro::Task<void> MyScheduleHelper::declineBulkOffer(std::int64_t shiftId)
{
    return bulkOfferAnswer(m_deps.offers, m_bulkOffers, shiftId, false);
}

// Schedules are matched by name against the first loaded week alone; a schedule that appears only
// in later weeks is not listed. The emptiness check is what makes front() valid.
std::vector<std::shared_ptr<const ScheduleDTO>> MyScheduleHelper::assignedSchedules() const
{
    std::vector<std::shared_ptr<const ScheduleDTO>> out;
    const auto schedule = m_deps.dataCache ? m_deps.dataCache->shiftEmpParser() : nullptr;
    if (!schedule || schedule->weekSchedules.empty())
        return out;
    const std::shared_ptr<const ScheduleConfigDTO> config = scheduleConfig();
    if (!config)
        return out;
    const auto &names = schedule->weekSchedules.front().schedules;
    for (const auto &entry : config->schedules)
        if (entry && names.contains(entry->name))
            out.push_back(entry);
    std::ranges::stable_sort(out, {}, [](const auto &entry) { return entry->name; });
    return out;
}

// Keeps the configured jobs whose ids are among the user's own. A user job the configuration does
// not know drops out, and one listed twice by the user still appears once, since the ids go
// through a set.
std::vector<std::shared_ptr<const JobDTO>> MyScheduleHelper::assignedJobs() const
{
    std::vector<std::shared_ptr<const JobDTO>> out;
    if (!m_deps.clientCache)
        return out;
    const std::shared_ptr<const ScheduleConfigDTO> config = scheduleConfig();
    const auto own = m_deps.clientCache->individualUserJobsCache(m_deps.auth->userId()).storedValue();
    if (!config || !own)
        return out;
    std::set<std::int64_t> ids;
    for (const UserJobDTO &job : *own)
        ids.insert(job.jobId);
    for (const auto &job : config->jobs)
        if (job && ids.contains(job->jobID))
            out.push_back(job);
    std::ranges::stable_sort(out, {}, [](const auto &job) { return job->name; });
    return out;
}

// The set removes names shared by several jobs and sorts them: "Patio" and "Bar" in one job and
// "Bar" in another give "Bar", "Patio". A location disabled in one job is still listed when
// another job has an enabled one of the same name.
std::vector<QString> MyScheduleHelper::assignedLocationNames() const
{
    std::set<QString> names;
    for (const auto &job : assignedJobs())
        for (const auto &location : job->locationListDTO)
            if (location && !location->disabled)
                names.insert(location->name);
    return {names.begin(), names.end()};
}

// Ownership stays with the dependencies, so the pointer must not outlive this helper. It may be
// null.
AvailableShiftsFilterDataSourceProtocol *MyScheduleHelper::filterDataSource() const
{
    return m_deps.filterDataSource.get();
}

bool MyScheduleHelper::isAvailableShiftsFilterEmpty() const
{
    const auto model = m_deps.filterDataSource ? m_deps.filterDataSource->getFilterModel() : std::nullopt;
    return !model || model->isEmpty();
}

// Without a filter model the shifts come back unchanged. Without a configuration the filter still
// runs, but with empty job and schedule lists.
std::vector<std::shared_ptr<older::Shift>> MyScheduleHelper::filterAvailableShifts(
    const std::vector<std::shared_ptr<older::Shift>> &shifts) const
{
    const auto model = m_deps.filterDataSource ? m_deps.filterDataSource->getFilterModel() : std::nullopt;
    if (!model)
        return shifts;
    std::vector<std::shared_ptr<const JobDTO>> jobs;
    std::vector<std::shared_ptr<const ScheduleDTO>> schedules;
    if (const std::shared_ptr<const ScheduleConfigDTO> config = scheduleConfig()) {
        jobs = config->jobs;
        schedules = config->schedules;
    }
    return AvailableShiftsFilter(m_deps.auth->clientTimeZoneName(), std::move(jobs), std::move(schedules))
        .filter(shifts, *model);
}

// Orders by group first: requested pickups, then offers, then the rest, each group by time. The
// pickup test comes first, so an offered shift the user has already requested stands among the
// pickups. Null entries are dropped.
std::vector<std::shared_ptr<older::Shift>> MyScheduleHelper::sortAvailableShifts(
    const std::vector<std::shared_ptr<older::Shift>> &shifts)
{
    std::vector<std::shared_ptr<older::Shift>> pending;
    std::vector<std::shared_ptr<older::Shift>> offers;
    std::vector<std::shared_ptr<older::Shift>> others;
    for (const auto &shift : shifts) {
        if (!shift)
            continue;
        if (shift->tradeStatus && *shift->tradeStatus == u"requestedPickup")
            pending.push_back(shift);
        else if (shift->offered || shift->isBulk)
            offers.push_back(shift);
        else
            others.push_back(shift);
    }
    // Equal starts are decided by the end: 9:00 to 13:00 comes before 9:00 to 17:00. A missing
    // time counts as 0, so a shift without a start goes ahead of the dated ones in its group. Full
    // ties keep their incoming order.
    const auto byTimes = [](const std::shared_ptr<older::Shift> &a, const std::shared_ptr<older::Shift> &b) {
        const double aStart = a->start ? a->start->secondsSince1970 : 0;
        const double bStart = b->start ? b->start->secondsSince1970 : 0;
        if (aStart != bStart)
            return aStart < bStart;
        const double aEnd = a->end ? a->end->secondsSince1970 : 0;
        const double bEnd = b->end ? b->end->secondsSince1970 : 0;
        return aEnd < bEnd;
    };
    std::ranges::stable_sort(pending, byTimes);
    std::ranges::stable_sort(offers, byTimes);
    std::ranges::stable_sort(others, byTimes);
    pending.insert(pending.end(), offers.begin(), offers.end());
    pending.insert(pending.end(), others.begin(), others.end());
    return pending;
}

// Hands over nothing unless cache layer, converter, configuration and schedule are all there; the
// widget then keeps its previous data.
void MyScheduleHelper::passDataToWidget()
{
    if (!m_deps.clientCache || !m_deps.converter || !m_deps.dataCache)
        return;
    const std::shared_ptr<const ScheduleConfigDTO> config = scheduleConfig();
    if (!config)
        return;
    const std::shared_ptr<const older::Schedule> schedule = m_deps.dataCache->shiftEmpParser();
    if (!schedule)
        return;
    std::vector<std::shared_ptr<ShiftDTO>> shifts;
    for (const auto &[key, list] : schedule->employeeShifts)
        for (const older::ShiftPtr &shift : list)
            if (shift)
                if (auto converted = m_deps.converter->convertToDtoShift(*shift, *config))
                    shifts.push_back(std::move(converted));

    // Encoded by the widget cache on a scratch suite, then written to the shared one in one save, so the
    // widget never reads the configuration of one hand-off beside the shifts of another.
    QTemporaryDir scratchDir;
    // The directory is declared before the store, so it is destroyed after it and the store's file
    // still has its folder to the end.
    DefaultsStore scratch(scratchDir.path() + QStringLiteral("/widget.ini"));
    ShiftGlanceWidgetCache encoder(scratch);
    encoder.saveConfig(*config);
    encoder.saveShifts(shifts);
    encoder.setShouldUseCache(true);
    const QString target = m_deps.widgetDefaults ? m_deps.widgetDefaults->path() : QString();
    // With no path to a shared suite, the widget cache writes straight to its own default store.
    if (target.isEmpty()) {
        ShiftGlanceWidgetCache widget;
        widget.saveConfig(*config);
        widget.saveShifts(shifts);
        widget.setShouldUseCache(true);
    } else {
        QSettings suite(target, QSettings::IniFormat);
        for (const auto key : {ShiftGlanceWidgetCache::scheduleConfigKey, ShiftGlanceWidgetCache::shiftsKey,
                 ShiftGlanceWidgetCache::useCacheKey}) {
            const QString name = QString::fromUtf16(key);
            if (scratch.contains(name))
                suite.setValue(name, scratch.value(name));
        }
        suite.sync();
    }
    // One timeline reload for however many hand-offs come before it runs.
    if (m_widgetReloadPending)
        return;
    m_widgetReloadPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the reload, so a hand-off made from then on queues a new one.
            m_widgetReloadPending = false;
            m_deps.environment->reloadWidgetTimelines();
        },
        Qt::QueuedConnection);
}

} // namespace kv
