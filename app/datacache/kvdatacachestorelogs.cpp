// The store log's two journals in the module data cache: the entries of a range (keyed by the range),
// the journals' set-ups, and the entry, reply and photo calls of the store-log screens.

#include "datacache/kvdatacache.h"
#include "datacache/kvdatacache_p.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/async/threadhop.h"
#include "models/kvmappedmodel.h"
#include "models/tasklistentries.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>

#include <stdexcept>

namespace kv {

namespace {

/** The range a journal's entries were asked for, in the milliseconds the path carries. */
QString storeLogRangeKey(Instant start, Instant end)
{
    // Start and end both go into the key, so two ranges that begin together but end apart are held
    // as different ranges.
    return KVStoreLogsService::millisecondsText(start.toUDate()) + QLatin1Char('-')
        + KVStoreLogsService::millisecondsText(end.toUDate());
}

// Gives 0x20000000 for the daily log and 0x40000000 for the staff journal. The test names only
// dailyLog, so a further journal added to the enum would fall into the staff journal's bit.
std::uint64_t storeLogBit(StoreLogJournal journal)
{
    return journal == StoreLogJournal::dailyLog ? DataCacheKey::dailyLogs : DataCacheKey::staffJournal;
}

// A missing body is read as an empty one, so the callers have a single failure path: whatever the
// model reader throws for bytes that are no entry.
template <class Entry> Entry storeLogEntryFrom(const std::optional<QByteArray> &answer)
{
    return older::KVMappedModel::modelOfClass<Entry>(answer.value_or(QByteArray()));
}

// The parameters are taken by value because the coroutine frame must own them across the wait; a
// reference could outlive the caller's argument. No cache is passed in, so nothing here depends on
// the cache still existing when the answer arrives.
template <class Entry>
QCoro::Task<Entry> storeLogCreatedEntry(
    KVStoreLogsService::Client client, StoreLogJournal journal, older::JSONObject body)
{
    auto call = KVStoreLogsService::createEntry(std::move(client), journal, std::move(body));
    const std::optional<QByteArray> answer = co_await std::move(call);
    // Reading comes after the server has answered. An error thrown here therefore does not prove
    // that no entry was created, and a blind retry could create a second one.
    Entry entry = storeLogEntryFrom<Entry>(answer);
    co_return entry;
}

template <class Entry>
QCoro::Task<Entry> storeLogUpdatedEntry(KVStoreLogsService::Client client, StoreLogJournal journal, Entry entry)
{
    // Checked before anything is sent, because the id is dereferenced for the path below. The
    // exception is kept in the task and reaches the caller at its co_await.
    if (!entry.logId)
        throw std::invalid_argument("a store-log entry without an id cannot be updated");
    // The business day in the epoch milliseconds the path carries.
    const double logDate = entry.logDate ? entry.logDate->toUDate() : 0;
    // An entry without a business day is sent with 0, the epoch's first millisecond, and not
    // refused as one without an id is.
    auto call = KVStoreLogsService::updateEntry(std::move(client), journal, *entry.logId, logDate, entry.requestBody());
    const std::optional<QByteArray> answer = co_await std::move(call);
    Entry updated = storeLogEntryFrom<Entry>(answer);
    co_return updated;
}

template <class Entry>
QCoro::Task<Entry> storeLogLoadedEntry(
    KVStoreLogsService::Client client, StoreLogJournal journal, std::int64_t entryId, std::optional<Instant> logDate)
{
    // The optional day is handed on as it is, so an absent day stays absent here, where the update
    // turns it into 0.
    auto call = KVStoreLogsService::entry(std::move(client), journal, entryId, logDate);
    const std::optional<QByteArray> answer = co_await std::move(call);
    Entry entry = storeLogEntryFrom<Entry>(answer);
    co_return entry;
}

} // namespace

std::shared_ptr<KVStoreLogsService> KVDataCache::storeLogsClient() const
{
    // Tested before the dereference below. The coroutines here call this method after their hop to
    // the main thread, so the logic_error comes out of their task and not out of the plain call.
    if (!m_deps.webClients)
        throw std::logic_error("the data cache was made without the session-manager clients");
    return KVStoreLogsService::sharedClient(*m_deps.webClients);
}

// ---- entries of a range: each journal an area keyed by its range, on the session-manager road's client.

const DataCacheAreaSource<std::shared_ptr<const older::DailyLogsDTO>> dailyLogsSource{DataCacheKey::dailyLogs};
// Only the bit is given and the source's other members keep their defaults. The staff journal's
// set-up further down uses the same bit, so a mask with 0x40000000 names both areas.
const DataCacheAreaSource<std::shared_ptr<const older::StaffJournalDTO>> staffJournalSource{DataCacheKey::staffJournal};

// Fetches one range, turns the body into an immutable journal, and passes either an error or a
// store step to finishLoad. Only the last step touches the cache, so a failed transfer and an
// unreadable body both end as a failed result with the old journal kept.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::storeLogRangeLoad(StoreLogJournal journal, Instant start, Instant end)
{
    co_await toMainThread();
    // Taken before the wait: a QPointer turns null when its object is destroyed, which is how the
    // check after the wait can tell that this cache is gone.
    const QPointer<KVDataCache> self(this);
    const auto client = storeLogsClient();
    const std::uint64_t bit = storeLogBit(journal);
    const QString key = storeLogRangeKey(start, end);
    CacheChange store;
    // A failed transfer is returned in answer.error and not thrown, so the code below can report
    // it through finishLoad like any other failure.
    const auto answer = co_await settledUnlessCancelled(KVStoreLogsService::entries(client, journal, start, end));
    // With a transfer error the lambda is not run, which matters because it dereferences
    // answer.value. Otherwise it reads the body, and an exception from the reader becomes the
    // error.
    const std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        // Anything but a list of entries (an empty body included) is a failed load: the journal held stays.
        const QByteArray body = answer.value->value_or(QByteArray());
        if (journal == StoreLogJournal::dailyLog) {
            // The whole list is read before the store step is set. If one entry makes the reader
            // throw, the step stays empty and no half-read journal can be stored.
            auto loaded = std::make_shared<const older::DailyLogsDTO>(
                older::DailyLogsDTO{older::KVMappedModel::modelsOfClass<older::DailyLogEntryDTO>(body)});
            // The pointer is captured by value because the step runs after this block, when the
            // local is gone. Storing swaps the pointer, so a screen still holding the previous
            // journal keeps a complete, unchanged one.
            store = [loaded](Results &r) { r.dailyLogs.stored() = loaded; };
        } else {
            auto loaded = std::make_shared<const older::StaffJournalDTO>(
                older::StaffJournalDTO{older::KVMappedModel::modelsOfClass<older::StaffJournalEntryDTO>(body)});
            store = [loaded](Results &r) { r.staffJournal.stored() = loaded; };
        }
    });
    // Must stay between the wait and finishLoad, which is a member call on this object. Everything
    // since the wait has used only locals and static functions.
    checkCacheAlive(self);
    co_return finishLoad(bit, key, error, store);
}

// Adds only the choice of journal. The thread hop, the check that the cache is alive and the
// storing happen in storeLogRangeLoad, and no member is touched after the wait.
QCoro::Task<KVDataCacheLoadResult> KVDataCache::dailyLogsLoadData(Instant start, Instant end)
{
    auto load = storeLogRangeLoad(StoreLogJournal::dailyLog, start, end);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::staffJournalLoadData(Instant start, Instant end)
{
    auto load = storeLogRangeLoad(StoreLogJournal::staffJournal, start, end);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::storeLogRangeLoadWithRefresh(
    StoreLogJournal journal, KVDataCacheRefreshPolicy policy, Instant start, Instant end)
{
    // Built by the same function as the key storeLogRangeLoad stores under. If the two ever
    // differed, a range just loaded would look like another range at the next call.
    const QString key = storeLogRangeKey(start, end);
    // This method is no coroutine and returns before the load ends, so the range is captured by
    // value. The cache comes in as an argument when the load is started.
    auto load = [journal, start, end](KVDataCache &cache) { return cache.storeLogRangeLoad(journal, start, end); };
    // The two areas hold different types, so the journal has to choose between two complete calls.
    if (journal == StoreLogJournal::dailyLog)
        return m_results->dailyLogs.loadWithRefresh(*this, policy, key, load);
    return m_results->staffJournal.loadWithRefresh(*this, policy, key, load);
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::dailyLogsLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, Instant start, Instant end)
{
    auto load = storeLogRangeLoadWithRefresh(StoreLogJournal::dailyLog, policy, start, end);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

QCoro::Task<KVDataCacheLoadResult> KVDataCache::staffJournalLoadDataWithRefresh(
    KVDataCacheRefreshPolicy policy, Instant start, Instant end)
{
    auto load = storeLogRangeLoadWithRefresh(StoreLogJournal::staffJournal, policy, start, end);
    const KVDataCacheLoadResult result = co_await std::move(load);
    co_return result;
}

std::shared_ptr<const older::DailyLogsDTO> KVDataCache::dailyLogs() const
{
    // An area with no value and an area holding a null pointer both come out as null, so callers
    // need one test only.
    return m_results->dailyLogs.value(*this).value_or(nullptr);
}

std::shared_ptr<const older::StaffJournalDTO> KVDataCache::staffJournal() const
{
    return m_results->staffJournal.value(*this).value_or(nullptr);
}

namespace {

/** A copy of the held journal with the entry of `entry`'s id replaced; null when none is held. */
template <class Journal, class Entry>
std::shared_ptr<const Journal> storeLogWithReplaced(const std::shared_ptr<const Journal> &held, const Entry &entry)
{
    // The id test also prevents a false match: two empty optionals compare equal, so an entry
    // without an id would otherwise overwrite every held entry that lacks one.
    if (!held || !entry.logId)
        return nullptr;
    // The held journal is const and may be in use by readers, so the change is made on a copy.
    auto changed = std::make_shared<Journal>(*held);
    bool found = false;
    for (Entry &candidate : changed->entries)
        if (candidate.logId == entry.logId) {
            // The loop goes on after a match and the order is kept. With held ids 5, 7, 9 and an
            // entry with id 7, the copy has 5, the new 7, 9; a second 7 would be replaced too.
            candidate = entry;
            found = true;
        }
    // Without a match the copy is dropped and null tells the caller to leave the held pointer as
    // it is.
    return found ? changed : nullptr;
}

} // namespace

void KVDataCache::dailyLogsReplaceHeld(const older::DailyLogEntryDTO &entry)
{
    // The lock covers reading, copying and swapping in one go. Released in between, a range stored
    // by a load could be overwritten by a copy of the older one.
    const QMutexLocker lock(&m_mutex);
    auto &held = m_results->dailyLogs.stored();
    // This tests whether the area holds a value at all; a held null pointer is dealt with in
    // storeLogWithReplaced.
    if (!held)
        return;
    if (auto changed = storeLogWithReplaced(*held, entry))
        held = std::move(changed);
}

// Replaces and never adds: an entry whose id is not in the held range is ignored, so a newly
// created entry does not appear through this call. Nothing is sent to the server.
void KVDataCache::staffJournalReplaceHeld(const older::StaffJournalEntryDTO &entry)
{
    const QMutexLocker lock(&m_mutex);
    auto &held = m_results->staffJournal.stored();
    if (!held)
        return;
    if (auto changed = storeLogWithReplaced(*held, entry))
        held = std::move(changed);
}

// ---- set-ups: areas of their journal's bit without a date of their own, asked for by the forms.

const DataCacheAreaSource<older::DailyLogSetupDTO> dailyLogSetupSource{DataCacheKey::dailyLogs};
const DataCacheAreaSource<older::StaffJournalSetupDTO> staffJournalSetupSource{DataCacheKey::staffJournal};

// Unlike the range loads, this one throws its failures, transfer errors included, and returns no
// result. It does not record them in the area either; storeLogSetupFailed does that.
QCoro::Task<void> KVDataCache::dailyLogSetupLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    auto call = KVStoreLogsService::setup(storeLogsClient(), StoreLogJournal::dailyLog);
    const std::optional<QByteArray> answer = co_await std::move(call);
    // Needed before the store below, which reaches through m_results of a cache that may have been
    // destroyed during the wait.
    checkCacheAlive(self);
    // An answer that is no set-up throws here and keeps the set-up held.
    older::DailyLogSetupDTO setup
        = older::KVMappedModel::modelOfClass<older::DailyLogSetupDTO>(answer.value_or(QByteArray()));
    m_results->dailyLogSetup.store(*this, std::move(setup));
}

// Neither set-up load calls this itself. A caller that catches their exception passes it here to
// have it recorded in the area of the right journal.
void KVDataCache::storeLogSetupFailed(StoreLogJournal journal, std::exception_ptr error)
{
    if (journal == StoreLogJournal::dailyLog)
        m_results->dailyLogSetup.fail(*this, std::move(error));
    else
        m_results->staffJournalSetup.fail(*this, std::move(error));
}

// Makes two requests in order, the set-up and then the employees, because the employees are placed
// into the stored set-up. A failure of the first does not stop the second.
QCoro::Task<void> KVDataCache::staffJournalSetupLoad()
{
    co_await toMainThread();
    const QPointer<KVDataCache> self(this);
    const auto client = storeLogsClient();
    const auto setup
        = co_await settledUnlessCancelled(KVStoreLogsService::setup(client, StoreLogJournal::staffJournal));
    checkCacheAlive(self);
    // The error is kept for the end and not thrown, so the employees are still fetched. The alive
    // check above has to come first, as the lambda writes to m_results.
    std::exception_ptr error = setup.error ? setup.error : failureOf([&] {
        m_results->staffJournalSetup.store(*this,
            older::KVMappedModel::modelOfClass<older::StaffJournalSetupDTO>(setup.value->value_or(QByteArray())));
    });

    // If the set-up failed, this list goes into the set-up held from before, when there is one.
    const auto employees = co_await settledUnlessCancelled(KVStoreLogsService::staffJournalSetupEmployee(client));
    checkCacheAlive(self);
    const std::exception_ptr employeesError = employees.error ? employees.error : failureOf([&] {
        // The body [] is a list and empties the employees, while a missing body, {} or an HTML
        // page is refused and leaves the held ones alone.
        const std::optional<QByteArray> &answer = *employees.value;
        // The builder reads anything that is no list as no employees: an error page must not empty the list.
        if (!answer || !QJsonDocument::fromJson(*answer).isArray())
            throw KVDataCacheError(
                KVDataCacheError::Kind::badBody, QStringLiteral("The employees answer is not a list."));
        std::vector<older::TaskListEmployeeDTO> read
            = older::TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(*answer);
        // Taken after the reading, so the lock covers only the change. It is needed because the
        // held set-up is altered in place and not swapped as the journals are.
        const QMutexLocker lock(&m_mutex);
        // With no set-up held the employees are dropped and no error is raised here; in that case
        // the set-up's own error is what the caller gets.
        if (auto &held = m_results->staffJournalSetup.stored())
            held->setKvqtlEmployees(std::move(read));
    });
    // If both requests fail, only the employees' error is reported.
    if (employeesError)
        error = employeesError;
    // Thrown last, after everything that succeeded was stored. An exception from this load can
    // therefore go with a new set-up or new employees already in the cache.
    if (error)
        std::rethrow_exception(error);
}

std::optional<older::DailyLogSetupDTO> KVDataCache::dailyLogSetup() const
{
    return m_results->dailyLogSetup.value(*this);
}

std::optional<older::StaffJournalSetupDTO> KVDataCache::staffJournalSetup() const
{
    return m_results->staffJournalSetup.value(*this);
}

// ---- entries

QCoro::Task<older::DailyLogEntryDTO> KVDataCache::createDailyLog(older::JSONObject body)
{
    co_await toMainThread();
    // The new entry goes to the caller only. The held range does not show it until a range load
    // brings it in.
    auto call = storeLogCreatedEntry<older::DailyLogEntryDTO>(storeLogsClient(), StoreLogJournal::dailyLog, body);
    older::DailyLogEntryDTO entry = co_await std::move(call);
    co_return entry;
}

QCoro::Task<older::StaffJournalEntryDTO> KVDataCache::createStaffJournal(older::JSONObject body)
{
    co_await toMainThread();
    auto call
        = storeLogCreatedEntry<older::StaffJournalEntryDTO>(storeLogsClient(), StoreLogJournal::staffJournal, body);
    older::StaffJournalEntryDTO entry = co_await std::move(call);
    co_return entry;
}

QCoro::Task<older::DailyLogEntryDTO> KVDataCache::updateDailyLog(older::DailyLogEntryDTO entry)
{
    co_await toMainThread();
    // The held journal is not changed by the update. To show the result at once, the caller passes
    // the returned entry to dailyLogsReplaceHeld.
    auto call = storeLogUpdatedEntry(storeLogsClient(), StoreLogJournal::dailyLog, std::move(entry));
    older::DailyLogEntryDTO updated = co_await std::move(call);
    co_return updated;
}

QCoro::Task<older::StaffJournalEntryDTO> KVDataCache::updateStaffJournal(older::StaffJournalEntryDTO entry)
{
    co_await toMainThread();
    auto call = storeLogUpdatedEntry(storeLogsClient(), StoreLogJournal::staffJournal, std::move(entry));
    older::StaffJournalEntryDTO updated = co_await std::move(call);
    co_return updated;
}

QCoro::Task<older::DailyLogEntryDTO> KVDataCache::dailyLogsLoadDataWithEntryID(
    std::int64_t entryId, std::optional<Instant> entryLogDate)
{
    co_await toMainThread();
    auto call = storeLogLoadedEntry<older::DailyLogEntryDTO>(
        storeLogsClient(), StoreLogJournal::dailyLog, entryId, entryLogDate);
    older::DailyLogEntryDTO entry = co_await std::move(call);
    co_return entry;
}

QCoro::Task<older::StaffJournalEntryDTO> KVDataCache::staffJournalLoadDataWithEntryID(
    std::int64_t entryId, std::optional<Instant> entryLogDate)
{
    co_await toMainThread();
    auto call = storeLogLoadedEntry<older::StaffJournalEntryDTO>(
        storeLogsClient(), StoreLogJournal::staffJournal, entryId, entryLogDate);
    older::StaffJournalEntryDTO entry = co_await std::move(call);
    co_return entry;
}

QCoro::Task<std::vector<older::TarnleyAttachmentDTO>> KVDataCache::storeLogUploadAttachments(StoreLogJournal journal,
    std::vector<older::TarnleyLocalAttachmentDTO> attachments, std::int64_t entryId,
    std::optional<std::int64_t> replyId, double logDate)
{
    co_await toMainThread();
    auto call = KVStoreLogsService::uploadAttachments(
        storeLogsClient(), journal, std::move(attachments), entryId, replyId, logDate);
    const std::optional<QByteArray> answer = co_await std::move(call);
    // The photos have been sent by now, so an error while reading this list does not mean that
    // none were stored.
    std::vector<older::TarnleyAttachmentDTO> stored
        = older::KVMappedModel::modelsOfClass<older::TarnleyAttachmentDTO>(answer.value_or(QByteArray()));
    co_return stored;
}

// ---- passed through

QCoro::Task<void> KVDataCache::storeLogDeleteEntry(StoreLogJournal journal, std::int64_t logId, double logDate)
{
    co_await toMainThread();
    // The entry stays in the held journal after a successful delete, until the range is loaded
    // again.
    auto call = KVStoreLogsService::deleteEntry(storeLogsClient(), journal, logId, logDate);
    co_await std::move(call);
}

QCoro::Task<std::optional<QByteArray>> KVDataCache::storeLogCreateReply(
    StoreLogJournal journal, std::int64_t logId, Instant logDate, older::JSONObject body)
{
    co_await toMainThread();
    auto call = KVStoreLogsService::createReply(storeLogsClient(), journal, logId, logDate, std::move(body));
    // The answer is returned unread, and a missing body stays distinct from an empty one.
    std::optional<QByteArray> answer = co_await std::move(call);
    co_return answer;
}

QCoro::Task<void> KVDataCache::storeLogUpdateReply(
    StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate, older::JSONObject body)
{
    co_await toMainThread();
    auto call = KVStoreLogsService::updateReply(storeLogsClient(), journal, logId, replyId, logDate, std::move(body));
    co_await std::move(call);
}

QCoro::Task<void> KVDataCache::storeLogDeleteReply(
    StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate)
{
    co_await toMainThread();
    auto call = KVStoreLogsService::deleteReply(storeLogsClient(), journal, logId, replyId, logDate);
    co_await std::move(call);
}

QCoro::Task<bool> KVDataCache::storeLogMarkAsRead(
    StoreLogJournal journal, std::int64_t logId, std::int64_t replyId, Instant logDate)
{
    co_await toMainThread();
    auto call = KVStoreLogsService::markAsRead(storeLogsClient(), journal, logId, replyId, logDate);
    const bool marked = co_await std::move(call);
    co_return marked;
}

QCoro::Task<std::optional<QByteArray>> KVDataCache::storeLogSearch(
    StoreLogJournal journal, Instant start, Instant end, older::JSONObject searchBody)
{
    co_await toMainThread();
    // The hits are handed back as raw bytes and never replace the held range.
    auto call = KVStoreLogsService::search(storeLogsClient(), journal, start, end, std::move(searchBody));
    std::optional<QByteArray> answer = co_await std::move(call);
    co_return answer;
}

QCoro::Task<void> KVDataCache::storeLogDeleteAttachment(StoreLogJournal journal, std::int64_t entryId,
    std::optional<std::int64_t> replyId, std::int64_t attachmentId, double logDate)
{
    co_await toMainThread();
    auto call
        = KVStoreLogsService::deleteAttachment(storeLogsClient(), journal, entryId, replyId, attachmentId, logDate);
    co_await std::move(call);
}

} // namespace kv
