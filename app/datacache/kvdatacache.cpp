/*
 * Keeps a result, a load date, a request key and a last error for the areas of module data, loads
 * them from the web services and decides when a load is due. A gated load passes loadIsDue and
 * then runs the area's task; envelopeLoad and statusLoad send the call through askChecked, read
 * the answer on a worker and end in finishLoad. m_mutex guards m_areas and m_results: isStale,
 * markLoaded, recordOutcome and clearBit expect it to be held, while setError and finishLoad take
 * it themselves. Loads that resume after the server or the worker check that the cache still lives
 * before they use it.
 */
#include "datacache/kvdatacache.h"

#include "datacache/kvdatacache_p.h"
#include "datacache/kvdatacacheenvironment.h"
#include "datacache/kvqtldatacache.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "mobilecore/util/notificationcenter.h"
#include "models/envelope.h"
#include "models/readaway.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace kv {

KVDataCacheEnvironment::~KVDataCacheEnvironment() = default;

namespace {

// Borrowed, not owned: the cache's destructor takes itself out of here, so the pointer does not
// outlive the object it names.
std::atomic<KVDataCache *> dataCacheSharedInstance{nullptr};

/** The bits that name an area below bit 31, in order. */
constexpr std::uint64_t dataCacheNamedBits[] = {DataCacheKey::approvalRequests, DataCacheKey::loginPreferences,
    DataCacheKey::autoRequests, DataCacheKey::swappableShifts, DataCacheKey::contacts, DataCacheKey::toDos,
    DataCacheKey::toDosAssignable, DataCacheKey::messages, DataCacheKey::preloads, DataCacheKey::laborDetailByDay,
    DataCacheKey::laborDetail, DataCacheKey::requests, DataCacheKey::employeeSchedule, DataCacheKey::roster,
    DataCacheKey::workingNotWorking, DataCacheKey::timeOff, DataCacheKey::userProfile, DataCacheKey::profilePreferences,
    DataCacheKey::premadeAvatars, DataCacheKey::securityQuestions, DataCacheKey::allRoles, DataCacheKey::punchEdits,
    DataCacheKey::availability, DataCacheKey::availabilityApprovalManagers, DataCacheKey::requestsAndTimeOff,
    DataCacheKey::approvals, DataCacheKey::dailyLogs, DataCacheKey::staffJournal};

/** The one slot that stands for the effective-date availability (every bit from 31 up). */
constexpr std::uint64_t dataCacheVXQSlot = std::uint64_t{1} << 31;

// An empty text counts as no text, so the error built for a refusal falls back to a general
// wording instead of being blank.
bool isServerErrorText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

namespace {

// What reading a 2xx answer gave: the change to store, or the error of an answer that cannot be read.
template <class Change> struct DataCacheReadChange {
    // Stays default-constructed when `read` throws, so `error` has to be looked at before this is
    // used.
    Change store;
    std::exception_ptr error;
};

// Reads the answer on a worker: an answer of megabytes never stops the thread that draws.
template <class Change>
QCoro::Task<DataCacheReadChange<Change>> readDataCacheChangeAway(
    std::function<Change(const QByteArray &)> read, QByteArray data)
{
    // The closure owns both the reader and the bytes, so the worker depends on no buffer of the
    // waiting load.
    return older::readAway<DataCacheReadChange<Change>>([read = std::move(read), data = std::move(data)] {
        DataCacheReadChange<Change> change;
        // An exception from `read` comes back as a value, which lets the load record it through
        // finishLoad like any other failure.
        change.error = failureOf([&] { change.store = read(data); });
        return change;
    });
}

} // namespace

// Judges in a fixed order: failed transfer, empty body, success flag, rejected session, refusal.
// Only the last sets `envelopeFailed`, which envelopeLoad tests before it alerts, so a lost
// connection or an empty body is recorded there without an alert. A caller that has already parsed
// the answer passes `envelope` to spare a second parse.
DataCacheAnswerCheck checkEnvelopeAnswer(const KVWebService &service, const RawAnswer &answer, int attempt,
    bool asksAboutSession, const older::Envelope *envelope)
{
    DataCacheAnswerCheck check;
    if (answer.error) {
        check.error = answer.error;
        return check;
    }
    if (!answer.data || answer.data->isEmpty()) {
        check.error = badBodyError(QStringLiteral("The server's answer is empty."));
        return check;
    }
    // Declared outside the block because `envelope` may point to it for the rest of the function.
    older::Envelope readHere;
    if (!envelope) {
        readHere.parse(*answer.data);
        envelope = &readHere;
    }
    // The envelope alone decides here; the HTTP status is not consulted for a success.
    if (envelope->success) {
        check.passed = true;
        return check;
    }
    // The envelope read says whether the session was refused: the answer is not read a second time.
    if (asksAboutSession && attempt == 0
        && service.checkForBadAuth(KVWebService::envelopeRejectsSession(*envelope), answer.response)) {
        // Neither `passed` nor `error` is set: the caller has to send the call again with a higher
        // attempt. This branch is then closed, so a second rejection ends as a refusal below
        // rather than in a loop.
        check.reissue = true;
        return check;
    }
    // The server's text is handed on as it came, even when empty, while the exception gets
    // readable words in any case. For an envelope error of "" `envelopeError` holds "" and the
    // exception says "The server reported a failure."; without a response its status is 0.
    check.envelopeFailed = true;
    check.envelopeError = envelope->error;
    check.error = std::make_exception_ptr(KVDataCacheError(KVDataCacheError::Kind::envelope,
        isServerErrorText(envelope->error) ? *envelope->error : QStringLiteral("The server reported a failure."),
        answer.response ? answer.response->statusCode : 0));
    return check;
}

// Judges by the transfer and the HTTP status, not by the body: a 2xx answer without content passes
// here, and statusLoad has to catch it. The session is asked about on the first attempt only, so
// one call is reissued at most once through this check.
DataCacheAnswerCheck checkStatusAnswer(const KVWebService &service, const RawAnswer &answer, int attempt)
{
    DataCacheAnswerCheck check;
    if (answer.response && answer.response->isSuccess() && !answer.error) {
        check.passed = true;
        return check;
    }
    if (attempt == 0 && service.checkForBadAuth(answer.data, answer.response)) {
        check.reissue = true;
        return check;
    }
    // A transfer error is kept as it is because it says more than a status. Otherwise a 503 gives
    // "The server answered with status 503." with status 503, and an answer without a response
    // gives status 0.
    const int status = answer.response ? answer.response->statusCode : 0;
    check.error = answer.error ? answer.error
                               : std::make_exception_ptr(KVDataCacheError(KVDataCacheError::Kind::status,
                                   QStringLiteral("The server answered with status %1.").arg(status), status));
    return check;
}

std::exception_ptr badBodyError(const QString &what)
{
    return std::make_exception_ptr(KVDataCacheError(KVDataCacheError::Kind::badBody, what));
}

// To be called after a wait and before members are used again: QPointer turns null when the cache
// is destroyed, and the exception then ends the coroutine before it reaches a dead object.
void checkCacheAlive(const QPointer<KVDataCache> &cache)
{
    if (!cache)
        throw CancellationError();
}

QCoro::Task<KVDataCacheLoadResult> dataCacheCancelledLoad()
{
    // The co_return below is not reached, but it makes this function a coroutine. The exception is
    // therefore kept in the task and appears when the task is awaited, not when the function is
    // called.
    throw CancellationError();
    co_return KVDataCacheLoadResult::unchangedResult();
}

KVDataCache::KVDataCache(
    Dependencies dependencies, std::shared_ptr<KVDataCacheEnvironment> environment, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_environment(std::move(environment))
    , m_common(m_environment)
    , m_results(std::make_unique<Results>())
{
    // The reachability check captures the shared environment rather than `this`, so it keeps the
    // environment alive by itself. The address of m_common is only borrowed, so m_common has to
    // outlive this object.
    m_qtl = std::make_unique<KVQTLDataCache>(
        m_deps.services, m_deps.center, [environment = m_environment] { return environment->isReachable(); },
        &m_common);
}

KVDataCache::~KVDataCache()
{
    // Has an effect only when this cache is the shared one; destroying another instance leaves the
    // registration alone.
    clearSharedInstance(this);
}

KVDataCache &KVDataCache::sharedInstance()
{
    // A missing instance is a mistake in the start-up order, so it throws instead of returning a
    // reference to nothing.
    KVDataCache *cache = dataCacheSharedInstance.load();
    if (!cache)
        throw std::logic_error("KVDataCache::sharedInstance() asked before the app graph set it");
    return *cache;
}

void KVDataCache::setSharedInstance(KVDataCache *cache)
{
    // On failure compare_exchange_strong writes the current pointer into `expected`. Setting the
    // same cache twice is therefore accepted, and only a different one throws; replacing a cache
    // needs clearSharedInstance first.
    KVDataCache *expected = nullptr;
    if (!dataCacheSharedInstance.compare_exchange_strong(expected, cache) && expected != cache)
        throw std::logic_error("KVDataCache::setSharedInstance() given a second cache");
}

void KVDataCache::clearSharedInstance(const KVDataCache *cache)
{
    // The const_cast only matches the atomic's pointer type; nothing is written through it. If
    // another cache is registered the exchange fails and that one stays.
    KVDataCache *expected = const_cast<KVDataCache *>(cache);
    dataCacheSharedInstance.compare_exchange_strong(expected, nullptr);
}

// Bridges a load to callers that use callbacks. A load that ends in an exception, such as the
// cancellation of a cache that is gone, reaches them as `failed` with that exception.
void KVDataCache::completeLoad(QCoro::Task<KVDataCacheLoadResult> load, LoadCompletion completion)
{
    completeWhenDone(std::move(load),
        [completion = std::move(completion)](std::optional<KVDataCacheLoadResult> result, std::exception_ptr error) {
            if (result)
                completion(result->response, result->error);
            else
                completion(KVDataCacheLoadResponse::failed, error);
        });
}

void KVDataCache::completeWrite(QCoro::Task<bool> write, std::function<void(bool)> completion)
{
    // The exception is dropped: the callback gets false both for a write that was not taken and
    // for one that threw.
    completeWhenDone(
        std::move(write), [completion = std::move(completion)](std::optional<bool> taken, std::exception_ptr) {
            completion(taken.value_or(false));
        });
}

KVQTLDataCache &KVDataCache::qtlDataCache() const
{
    return *m_qtl;
}

// Ages are in seconds. No value means that age alone does not make the area due, and 0 means that
// it is due at each check, even right after a load.
std::optional<int> KVDataCache::maximumAge(std::uint64_t bit)
{
    switch (bit) {
    case DataCacheKey::messages:
        return std::nullopt;
    case DataCacheKey::preloads:
        return 0;
    case DataCacheKey::securityQuestions:
        return 3600;
    default:
        return 300;
    }
}

bool KVDataCache::isReachable() const
{
    return m_environment->isReachable();
}

// Maps a bit to the key of its entry in m_areas, so that areas sharing a date share one entry. Bit
// 35, as an availability bit, lands on bit 31; `approvals` lands on `approvalRequests`, so loading
// either marks both as fresh. Every access to m_areas has to go through this mapping or it would
// find a separate entry.
std::uint64_t KVDataCache::slotOf(std::uint64_t bit)
{
    if (bit & DataCacheKey::vxqAvailability)
        return dataCacheVXQSlot;
    // The two approval areas keep one date.
    if (bit == DataCacheKey::approvals)
        return DataCacheKey::approvalRequests;
    return bit;
}

// Needs m_mutex held by the caller. Without `key` the request is not compared; with one, a result
// stored for another request is stale whatever its age.
bool KVDataCache::isStale(std::uint64_t bit, const std::optional<QString> &key, Instant now) const
{
    const std::optional<int> age = maximumAge(bit);
    if (!age)
        return false;
    if (*age == 0)
        return true;
    const auto found = m_areas.find(slotOf(bit));
    // An area without an entry was not loaded yet and counts as stale. With the default of 300, a
    // result exactly 300 seconds old is still fresh, and one of 301 seconds is stale.
    return found == m_areas.end() || found->second.isStale(*age, key, now);
}

// Answers a question and clears nothing, despite its name. One stale area is enough: for contacts
// loaded 301 seconds ago together with messages, the contacts make it true, while messages do not
// count. A mask without a known bit gives false.
bool KVDataCache::shouldPurgeExpiredCachedData(std::uint64_t mask, const std::optional<QString> &key) const
{
    // Taken once, so that all areas of the mask are measured against the same moment.
    const Instant now = Instant::now();
    const QMutexLocker lock(&m_mutex);
    for (const std::uint64_t bit : dataCacheNamedBits) {
        if ((mask & bit) && isStale(bit, key, now))
            return true;
    }
    // The availability bits share one slot, so one check of that slot stands for however many of
    // them the mask holds.
    return (mask & DataCacheKey::vxqAvailability) && isStale(dataCacheVXQSlot, key, now);
}

// Empty when the area has not stored a result yet or its date was purged; a failed load leaves the
// earlier date in place.
std::optional<Instant> KVDataCache::lastRefresh(std::uint64_t bit) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_areas.find(slotOf(bit));
    return found == m_areas.end() ? std::nullopt : found->second.date;
}

// Null both after a successful load and before the first one, so it cannot tell by itself whether
// a result is there.
std::exception_ptr KVDataCache::lastRefreshError(std::uint64_t bit) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_areas.find(slotOf(bit));
    return found == m_areas.end() ? nullptr : found->second.error;
}

// Asks whether a record is there, not whether it is fresh: an expired result counts until it is
// replaced or purged. It expects a single bit, because a combination of named bits matches no case
// and gives false.
bool KVDataCache::holdsResult(std::uint64_t bit) const
{
    const QMutexLocker lock(&m_mutex);
    const Results &r = *m_results;
    // Tested before the switch because any bit of this group stands for both lists, and either
    // list is enough.
    if (bit & DataCacheKey::vxqAvailability)
        return r.vxqAvailability.stored().has_value() || r.vxqApprovals.stored().has_value();
    switch (bit) {
    case DataCacheKey::contacts:
        // The record is itself a pointer, so a stored null has to count as nothing held, just like
        // an empty optional. The cases below written this way follow the same rule.
        return r.contacts.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::autoRequests:
        return r.autoRequests.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::preloads:
        return r.preloads.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::laborDetail:
        return r.laborDetail.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::laborDetailByDay:
        return r.laborDetailByDay.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::userProfile:
        return r.userProfile.stored().has_value();
    case DataCacheKey::profilePreferences:
        return r.profilePreferences.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::premadeAvatars:
        return r.premadeAvatars.stored().has_value();
    case DataCacheKey::availability:
        return r.availability.stored().has_value();
    case DataCacheKey::availabilityApprovalManagers:
        return r.approvalManagers.stored().has_value();
    case DataCacheKey::toDos:
        // One of the two lists is enough; a record with neither counts as empty.
        return r.toDos.stored() && (r.toDos.stored()->mine || r.toDos.stored()->others);
    case DataCacheKey::toDosAssignable:
        return r.toDosAssignable.stored().has_value();
    case DataCacheKey::securityQuestions:
        return r.securityQuestions.stored().has_value();
    case DataCacheKey::requestsAndTimeOff:
        return r.requestsList.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::punchEdits:
        return r.punchEdits.stored().has_value();
    case DataCacheKey::approvalRequests:
        return r.approvalRequests.stored().has_value();
    case DataCacheKey::approvals:
        return r.approvals.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::employeeSchedule:
        return r.shiftEmp.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::roster:
        return r.roster.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::workingNotWorking:
        return r.workingNotWorking.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::allRoles:
        return r.roles.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::swappableShifts:
        return r.availableSwaps.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::loginPreferences:
        return r.loginPreferences.stored().has_value();
    case DataCacheKey::requests:
        return r.requestsParser.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::timeOff:
        return r.timeOff.stored() && r.timeOff.stored()->parser != nullptr;
    case DataCacheKey::dailyLogs:
        return r.dailyLogs.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::staffJournal:
        return r.staffJournal.stored().value_or(nullptr) != nullptr;
    case DataCacheKey::messages:
        return std::any_of(
            r.messageLists.begin(), r.messageLists.end(), [](const auto &list) { return list.stored().has_value(); });
    default:
        return false;
    }
}

// Takes no lock, so it can run in the same locked step that stores the record. It also clears the
// area's error.
void KVDataCache::markLoaded(std::uint64_t bit, const QString &key)
{
    m_areas[slotOf(bit)].markLoaded(Instant::now(), key);
}

// Leaves the date alone, so a failed reload does not make an earlier result look newer or older. A
// null `error` clears the last one, which is how a successful load's outcome is passed to a second
// area.
void KVDataCache::setError(std::uint64_t bit, std::exception_ptr error)
{
    const QMutexLocker lock(&m_mutex);
    m_areas[slotOf(bit)].error = std::move(error);
}

// Runs with m_mutex already held, which is why it writes the error directly instead of calling
// setError, which locks for itself.
void KVDataCache::recordOutcome(std::uint64_t bit, const QString &key, std::exception_ptr error)
{
    if (error)
        m_areas[slotOf(bit)].error = std::move(error);
    else
        markLoaded(bit, key);
}

bool KVDataCache::holdsKey(std::uint64_t bit, const QString &key) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_areas.find(slotOf(bit));
    // The date is required because an area that only failed, or was purged, has an empty key and
    // would otherwise match a question for the empty key. Age plays no part.
    return found != m_areas.end() && found->second.date && found->second.key == key;
}

// The common end of both loads. Failures pass no `store`, and then the earlier record, its date
// and its key stay as they were.
KVDataCacheLoadResult KVDataCache::finishLoad(
    std::uint64_t bit, const QString &key, std::exception_ptr error, const std::function<void(Results &)> &store)
{
    // Handled before the lock is taken, because setError takes it itself.
    if (error || !store) {
        setError(bit, error);
        return KVDataCacheLoadResult::failedResult(std::move(error));
    }
    // Record, date and key change under one lock, so no other holder of the lock meets a new
    // record with the old date. `store` runs inside it and writes to the results directly.
    const QMutexLocker lock(&m_mutex);
    store(*m_results);
    markLoaded(bit, key);
    return KVDataCacheLoadResult::loadedResult();
}

QCoro::Task<CheckedRawAnswer> KVDataCache::askChecked(ServiceCall call, DataCacheAnswerKind kind)
{
    // Loads may be started from any thread; the hop comes first so that the pointer to the cache
    // and the request are set up on the main thread.
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto ask = askDataCacheChecked(QPointer<QObject>(this), m_deps.services, std::move(call), kind);
    CheckedRawAnswer checked = co_await std::move(ask);
    // The cache may have been destroyed while the server was answering. Checking here lets
    // envelopeLoad and statusLoad use their members straight after awaiting this.
    checkCacheAlive(self);
    co_return checked;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::envelopeLoad(std::uint64_t bit, QString key, ServiceCall call,
    std::function<CacheChange(const QByteArray &)> read, bool alertRefusal, bool alertRefusalWithoutText,
    bool repeatsAfterRejectedSession)
{
    // Taken before the first wait, for the check after the worker has read the answer.
    const QPointer<KVDataCache> self(this);
    const CheckedRawAnswer checked = co_await askChecked(std::move(call),
        repeatsAfterRejectedSession ? DataCacheAnswerKind::envelope : DataCacheAnswerKind::envelopeOnce);
    if (!checked.check.passed) {
        // Failed transfers and empty bodies are not alerted. A refusal without a text is passed
        // over when `alertRefusalWithoutText` is off, but its error is recorded all the same.
        if (alertRefusal && checked.check.envelopeFailed && (alertRefusalWithoutText || checked.check.envelopeError))
            alertEnvelopeError(checked.check.envelopeError);
        co_return finishLoad(bit, key, checked.check.error, nullptr);
    }
    // The data can be dereferenced because an envelope answer passes only with a non-empty body.
    auto reading = readDataCacheChangeAway<CacheChange>(std::move(read), *checked.answer.data);
    const DataCacheReadChange<CacheChange> change = co_await std::move(reading);
    // Reading on the worker is a second wait in which the cache can go away, so the check inside
    // askChecked does not cover it.
    checkCacheAlive(self);
    co_return finishLoad(bit, key, change.error, change.store);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::statusLoad(std::uint64_t bit, QString key, ServiceCall call,
    std::function<CacheChange(const QByteArray &)> read, bool showsFailedTransfer)
{
    const CheckedRawAnswer checked = co_await askChecked(std::move(call), DataCacheAnswerKind::status);
    if (!checked.check.passed) {
        // Only a failed transfer is shown; a refusal by status, such as a 500, is recorded without
        // an alert.
        if (showsFailedTransfer && checked.answer.error)
            m_common.alertError(checked.answer.error);
        co_return finishLoad(bit, key, checked.check.error, nullptr);
    }
    const std::optional<QByteArray> &data = checked.answer.data;
    // The status check does not look at the body, so a 204 gets this far and ends as a failure
    // that keeps the earlier record.
    if (!data || data->isEmpty()) {
        co_return finishLoad(bit, key,
            std::make_exception_ptr(
                KVDataCacheError(KVDataCacheError::Kind::badBody, QStringLiteral("The answer is empty."))),
            nullptr);
    }
    // Can be taken this late because askChecked has just confirmed that the cache lives, with no
    // wait in between.
    const QPointer<KVDataCache> self(this);
    auto reading = readDataCacheChangeAway<CacheChange>(std::move(read), *data);
    const DataCacheReadChange<CacheChange> change = co_await std::move(reading);
    checkCacheAlive(self);
    co_return finishLoad(bit, key, change.error, change.store);
}

// Empties one area and makes it due again; the caller holds m_mutex and passes one bit at a time.
// Cases that return early keep part of the area's state, and those that break go on to the common
// reset below.
void KVDataCache::clearBit(std::uint64_t bit)
{
    Results &r = *m_results;
    // Creates the entry if there is none, which does no harm: an entry without a date is as stale
    // as a missing one.
    Area &area = m_areas[slotOf(bit)];
    switch (bit) {
    case DataCacheKey::messages:
        // The folders' dates and errors stay; only the lists go.
        for (auto &list : r.messageLists)
            list.reset();
        return;
    case DataCacheKey::securityQuestions:
        // The user's answers and the last error stay.
        r.securityQuestions.reset();
        // Without a date the next check finds the area stale. Returning here skips the reset of
        // the error below.
        area.date.reset();
        area.key.clear();
        return;
    case DataCacheKey::contacts:
        r.contacts.reset();
        break;
    case DataCacheKey::autoRequests:
        r.autoRequests.reset();
        break;
    case DataCacheKey::preloads:
        r.preloads.reset();
        break;
    case DataCacheKey::laborDetail:
        r.laborDetail.reset();
        break;
    case DataCacheKey::laborDetailByDay:
        r.laborDetailByDay.reset();
        break;
    case DataCacheKey::userProfile:
        r.userProfile.reset();
        break;
    case DataCacheKey::profilePreferences:
        r.profilePreferences.reset();
        break;
    case DataCacheKey::premadeAvatars:
        r.premadeAvatars.reset();
        break;
    case DataCacheKey::availability:
        r.availability.reset();
        break;
    case DataCacheKey::availabilityApprovalManagers:
        r.approvalManagers.reset();
        break;
    case DataCacheKey::toDos:
        r.toDos.reset();
        break;
    case DataCacheKey::toDosAssignable:
        r.toDosAssignable.reset();
        break;
    case DataCacheKey::requestsAndTimeOff:
        // The blocked ranges stay until the next load that asks for them.
        r.requestsList.reset();
        break;
    case DataCacheKey::punchEdits:
        // The count stays: it follows the loads, not the purges.
        r.punchEdits.reset();
        break;
    case DataCacheKey::approvalRequests:
        r.approvalRequests.reset();
        break;
    case DataCacheKey::approvals:
        r.approvals.reset();
        break;
    case DataCacheKey::employeeSchedule:
        r.shiftEmp.reset();
        break;
    case DataCacheKey::roster:
        r.roster.reset();
        break;
    case DataCacheKey::workingNotWorking:
        r.workingNotWorking.reset();
        break;
    case DataCacheKey::allRoles:
        r.roles.reset();
        break;
    case DataCacheKey::swappableShifts:
        r.availableSwaps.reset();
        break;
    case DataCacheKey::loginPreferences:
        r.loginPreferences.reset();
        break;
    case DataCacheKey::requests:
        r.requestsParser.reset();
        break;
    case DataCacheKey::timeOff:
        r.timeOff.reset();
        break;
    case DataCacheKey::dailyLogs:
        // The set-up stays: no purge clears it.
        r.dailyLogs.reset();
        break;
    case DataCacheKey::staffJournal:
        r.staffJournal.reset();
        break;
    default:
        break;
    }
    // purgeCachedData passes the slot itself, which has no case of its own in the switch and is
    // handled here.
    if (slotOf(bit) == dataCacheVXQSlot) {
        // Both lists go with their one date, so that nothing stays behind a purge; the error stays.
        r.vxqAvailability.reset();
        r.vxqApprovals.reset();
    }
    // The date belongs to the slot: purging `approvals` also makes `approvalRequests` due again,
    // although its record stays.
    area.date.reset();
    area.key.clear();
    if (slotOf(bit) != dataCacheVXQSlot)
        area.error = nullptr;
}

// Works in two stages: the masked areas are emptied under the lock, and after a purge of
// everything the listeners, the second cache and the schedule cache are told as well. The
// environment is captured by shared pointer for the posted call, so that call does not need this
// cache.
void KVDataCache::purgeCachedData(std::uint64_t mask)
{
    {
        // The scope ends before the notification is posted, so a listener can call getters that
        // take the same lock.
        const QMutexLocker lock(&m_mutex);
        for (const std::uint64_t bit : dataCacheNamedBits) {
            if (mask & bit)
                clearBit(bit);
        }
        if (mask & DataCacheKey::vxqAvailability)
            clearBit(dataCacheVXQSlot);
        // An exact comparison: a mask that lacks even one bit of `all` leaves these records and
        // skips the steps after the lock.
        if (mask == DataCacheKey::all) {
            // A purge of one bit keeps these; a store switch or a sign-out must not keep another store's
            // set-ups and blocked ranges, nor hand the next user the last one's security answers.
            m_results->dailyLogSetup.reset();
            m_results->staffJournalSetup.reset();
            m_results->rangedBlockedDays.reset();
            m_results->securityQuestionAnswers.reset();
        }
    }
    if (mask != DataCacheKey::all)
        return;
    if (m_deps.center)
        m_deps.center->post(QString::fromLatin1(kvAppDidCleanCachedDataNotification), this);
    m_qtl->purgeCachedData(QTLDataCacheKey::all);
    // The schedule screens' caches live on the main thread.
    if (QThread::currentThread() == thread())
        m_environment->purgeMyScheduleCache();
    else
        toThreadOf(this).post([environment = m_environment] { environment->purgeMyScheduleCache(); });
}

bool KVDataCache::loadIsDue(
    KVDataCacheRefreshPolicy policy, std::uint64_t mask, const std::optional<QString> &key, Gate gate) const
{
    // Handed over as a function, so the policy decides whether it is needed. An unreachable server
    // makes the load not due however old the data is, unless the gate is `evenOffline`; the areas
    // are then not examined at all.
    return dataCacheLoadIsDue(policy,
        [&] { return (gate == Gate::evenOffline || isReachable()) && shouldPurgeExpiredCachedData(mask, key); });
}

// The task is created only when the load is due, so no request starts otherwise, and `unchanged`
// tells the caller to go on with what is stored.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::loadWithRefresh(KVDataCacheRefreshPolicy policy, std::uint64_t mask,
    std::optional<QString> key, std::function<QCoro::Task<KVDataCacheLoadResult>()> task, Gate gate)
{
    if (loadIsDue(policy, mask, key, gate)) {
        auto running = task();
        // Nothing after this wait touches a member, so no check that the cache still lives is
        // needed here.
        const KVDataCacheLoadResult result = co_await std::move(running);
        co_return result;
    }
    co_return KVDataCacheLoadResult::unchangedResult();
}

void KVDataCache::alertEnvelopeError(const std::optional<QString> &error) const
{
    // A refusal without a text is still told; the alert then records its message as absent.
    m_common.alertUserTitle(QCoreApplication::translate("KVDataCache", "Error"),
        error ? std::optional<QString>(KVDataCacheCommon::formatAlertMessage(*error)) : std::nullopt);
}

} // namespace kv
