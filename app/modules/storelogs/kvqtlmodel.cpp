/*
 * Builds the day-grouped lists of the two store-log journals, loads them through the data cache,
 * and passes searches, edits, replies and attachments on to it. A load fetches the permitted
 * journals, then processDataForDate merges what the cache holds with one placeholder per empty day
 * and rebuilds the full and unread sources. Searching keeps its own results and source, and while
 * search mode is on it takes the place of the journal lists. The coroutines keep their parameters
 * by value and reach the model again through a weak pointer after a wait. The writes return the
 * answer without changing the lists; updateDataSourceForEntry puts a changed entry into them.
 */
#include "kvqtlmodel.h"

#include "kvqtlmodelenvironment.h"

#include "datacache/kvdatacache.h"
#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/settle.h"
#include "mobilecore/network/domainerror.h"
#include "models/kvmappedmodel.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace kv {

namespace {

std::uint64_t qtlModelCacheBit(StoreLogJournal journal)
{
    return journal == StoreLogJournal::dailyLog ? DataCacheKey::dailyLogs : DataCacheKey::staffJournal;
}

// Any tab other than the staff journal is treated as the daily log.
StoreLogJournal qtlModelJournalOfTab(KVQTLListType tab)
{
    return tab == KVQTLListType::staffJournal ? StoreLogJournal::staffJournal : StoreLogJournal::dailyLog;
}

/** A reply without text: the app's own error 13. */
DomainError qtlModelWrongArgument()
{
    return DomainError(QString::fromLatin1(kvErrorDomain), 13,
        ErrorUserInfo{localized("Internal application error. Got wrong argument"), std::nullopt, nullptr});
}

// Placeholder items belong to no journal, so they are stopped here before a write or a detail load
// reaches the cache.
StoreLogJournal qtlModelJournalOrThrow(const StoreLogItem &item)
{
    const auto journal = KVQTLModel::journalOf(item);
    if (!journal)
        throw std::invalid_argument("a store-log write needs a daily-log or staff-journal entry");
    return *journal;
}

older::JSONObject qtlModelReplyBody(const older::ReplyEntryDTO &reply)
{
    // A text of spaces alone is refused like a missing one, but a text that passes is sent
    // untrimmed.
    if (!reply.message || reply.message->trimmed().isEmpty())
        throw qtlModelWrongArgument();
    older::JSONObject body;
    body.insert(QStringLiteral("message"), older::JSONValue(*reply.message));
    return body;
}

template <class Entry> std::vector<StoreLogItem> qtlModelItemsOf(const std::vector<Entry> &entries)
{
    std::vector<StoreLogItem> items;
    items.reserve(entries.size());
    for (const Entry &entry : entries)
        items.emplace_back(entry);
    return items;
}

} // namespace

KVQTLModel::KVQTLModel(Dependencies deps) : m_deps(std::move(deps))
{
}

// ---- pure rules

std::vector<StoreLogItem> KVQTLModel::dataSourceTemplateStartFromDate(Instant day, const Calendar &calendar)
{
    std::vector<StoreLogItem> templ;
    templ.reserve(templateDays);
    for (int i = 0; i < templateDays; ++i) {
        older::TarnleyEntryDTO placeholder;
        // Item 0 is the day itself and each later one lies a day further back: from the 10th the
        // list runs 10th, 9th, 8th and so on. The steps go through the calendar rather than fixed
        // seconds, so a day of 23 or 25 hours is not miscounted.
        placeholder.logDate = calendar.adding(CalendarComponent::day, -i, day).value_or(day);
        templ.emplace_back(placeholder);
    }
    return templ;
}

// Puts the newest day first and, within equal log dates, the newest creation date first. Items
// without a date go last.
void KVQTLModel::sortEntries(std::vector<StoreLogItem> &items)
{
    const auto later = [](const std::optional<Instant> &a, const std::optional<Instant> &b) -> int {
        if (a && b)
            return a->secondsSince1970 > b->secondsSince1970 ? 1 : (a->secondsSince1970 < b->secondsSince1970 ? -1 : 0);
        return a ? 1 : (b ? -1 : 0);
    };
    // The stable sort keeps the incoming order of items whose two dates tie, so rebuilding a list
    // does not shuffle them.
    std::stable_sort(items.begin(), items.end(), [&](const StoreLogItem &x, const StoreLogItem &y) {
        const auto &a = storeLogBase(x);
        const auto &b = storeLogBase(y);
        if (const int byDay = later(a.logDate, b.logDate))
            return byDay > 0;
        return later(a.createDate, b.createDate) > 0;
    });
}

std::vector<StoreLogItem> KVQTLModel::finalDataSourceFromTemplate(const std::vector<StoreLogItem> &templ,
    const std::vector<StoreLogItem> &entries, bool searchMode, const KVDateTimeFormatter &dayFormatter)
{
    // No entries at all gives one blank item without a day instead of a column of placeholders.
    // The result is therefore never empty, and a caller cannot use its size to tell whether
    // entries exist.
    if (entries.empty())
        return {StoreLogItem(older::TarnleyEntryDTO())};
    std::vector<StoreLogItem> result;
    if (searchMode) {
        result = entries;
    } else {
        // Days are compared by their formatted text, because an entry and a placeholder of the
        // same day usually differ in their time. With placeholders for the 10th, 9th and 8th and
        // two entries on the 9th, the result is the 10th's placeholder, both entries and the 8th's
        // placeholder.
        std::set<QString> days;
        for (const StoreLogItem &entry : entries)
            if (const auto &logDate = storeLogBase(entry).logDate)
                days.insert(dayFormatter.stringFromDate(*logDate));
        for (const StoreLogItem &placeholder : templ) {
            const auto &logDate = storeLogBase(placeholder).logDate;
            if (!logDate || !days.contains(dayFormatter.stringFromDate(*logDate)))
                result.push_back(placeholder);
        }
        result.insert(result.end(), entries.begin(), entries.end());
    }
    sortEntries(result);
    return result;
}

bool KVQTLModel::isUnread(const StoreLogItem &item)
{
    // An item without an id is a placeholder, or was never saved, and has nothing to read.
    const auto &entry = storeLogBase(item);
    if (!entry.logId)
        return false;
    // A missing flag matches neither test, as the server sends both for every entry it lists.
    const bool unreadReplies = entry.unreadRepliesCount.value_or(0) > 0;
    return unreadReplies || entry.read == false || entry.readAllReplies == false;
}

// Adds one for an unread entry and one for each of its unread replies: an unread entry with two
// unread replies adds 3, a read entry with two adds 2.
std::int64_t KVQTLModel::unreadCountOf(const std::vector<StoreLogItem> &items)
{
    std::int64_t count = 0;
    for (const StoreLogItem &item : items) {
        const auto &entry = storeLogBase(item);
        if (!entry.logId)
            continue;
        // A missing flag counts as unread here, whereas isUnread passes over an entry for a
        // missing flag.
        if (!entry.read.value_or(false))
            ++count;
        // The lower bound of zero keeps a negative reply count from reducing the total of the
        // other entries.
        count += std::max<std::int64_t>(0, entry.unreadRepliesCount.value_or(0));
    }
    return count;
}

bool KVQTLModel::isDataStale(const KVQTLStaleness &in)
{
    if (in.searchMode)
        return false;
    // An age equal to the interval is still fresh; only a greater one is old. A load that never
    // happened is not old either, and the first two tests below deal with it.
    const auto older = [&](const std::optional<Instant> &load) {
        return load && in.now.secondsSince1970 - load->secondsSince1970 > refreshIntervalSeconds;
    };
    // A missing load matters only where its permission is held, as a journal the user may not see
    // is never loaded. An old load counts whatever the permissions are.
    return (!in.selectedLoad && in.dailyLogPermission) || (!in.staffJournalLoad && in.staffJournalPermission)
        || older(in.selectedLoad) || older(in.staffJournalLoad);
}

Instant KVQTLModel::requestDay(const KVQTLRequestDayInputs &in)
{
    // While recalculation is on and no search is shown, the day follows the clock. Otherwise the
    // day last loaded for the selected tab is kept, so a reload does not move the user away from a
    // chosen day; before any load it falls back to today.
    if (in.recalculate && !in.searchMode) {
        if (in.businessDayPermission)
            return KVDateTimeFormatter::adjustToKVQTLBusinessDate(in.businessToday, in.businessHour, in.timeZoneName);
        return in.businessToday;
    }
    return in.selectedTabLoadDay.value_or(in.businessToday);
}

// Gives 2 for both permissions, 0 for the daily log alone, and 1 whenever the daily-log permission
// is missing.
unsigned KVQTLModel::availableTabFor(bool dailyLogPermission, bool staffJournalPermission)
{
    if (!dailyLogPermission)
        return 1;
    return staffJournalPermission ? 2 : 0;
}

// Tells the journal from the type the variant holds. Placeholders have the base entry type and
// give nothing, which is how the writes and updateDataSourceForEntry recognise them.
std::optional<StoreLogJournal> KVQTLModel::journalOf(const StoreLogItem &item)
{
    if (std::holds_alternative<older::DailyLogEntryDTO>(item))
        return StoreLogJournal::dailyLog;
    if (std::holds_alternative<older::StaffJournalEntryDTO>(item))
        return StoreLogJournal::staffJournal;
    return std::nullopt;
}

// ---- state

KVDataCache &KVQTLModel::cache() const
{
    if (!m_deps.cache)
        throw std::logic_error("the store-log model was made without a data cache");
    return *m_deps.cache;
}

bool KVQTLModel::hasDailyLogPermission() const
{
    return m_deps.environment->hasEmployeePermission(KV_PERM::dailyLog);
}

bool KVQTLModel::hasStaffJournalPermission() const
{
    return m_deps.environment->hasEmployeePermission(KV_PERM::staffJournal);
}

unsigned KVQTLModel::availableTab() const
{
    return availableTabFor(hasDailyLogPermission(), hasStaffJournalPermission());
}

QString KVQTLModel::timeZoneName() const
{
    return m_deps.environment->timeZoneName();
}

Instant KVQTLModel::now() const
{
    return m_deps.environment->now();
}

const Calendar &KVQTLModel::businessCalendar() const
{
    // Made on first use and kept, so that the many day calculations share one calendar.
    if (!m_calendar)
        m_calendar = KVDateTimeFormatter::clientCalendar(timeZoneName());
    return *m_calendar;
}

Instant KVQTLModel::businessToday() const
{
    // Now in the store calendar, truncated to the hour.
    const Calendar &calendar = businessCalendar();
    const Instant at = now();
    // At 14:37:20 this gives 14:00:00 of the same day. Where the calendar cannot set that time,
    // the exact moment is used.
    return calendar.bySettingTime(calendar.component(CalendarComponent::hour, at), 0, 0, at).value_or(at);
}

Instant KVQTLModel::headerTodayForList(KVQTLListType list) const
{
    const Instant today = businessToday();
    const unsigned hour = businessHourForList(list);
    // An hour of 0 also stands for a missing cache or set-up, as businessHourForList returns it
    // for both, so the plain day is shown until the set-up has been loaded.
    if (hour == 0 || !m_deps.environment->hasClientPermission(KV_PERM::chooseStoreLogEntryDate))
        return today;
    return KVDateTimeFormatter::adjustToKVQTLBusinessDate(today, hour, timeZoneName());
}

unsigned KVQTLModel::businessHourForList(KVQTLListType list) const
{
    if (!m_deps.cache)
        return 0;
    if (list == KVQTLListType::dailyLog) {
        const auto setup = dailyLogSetup();
        return setup ? unsigned(setup->businessHour) : 0;
    }
    const auto setup = staffJournalSetup();
    return setup ? unsigned(setup->businessHour) : 0;
}

Instant KVQTLModel::requestDateLoad() const
{
    KVQTLRequestDayInputs in;
    in.businessToday = businessToday();
    in.recalculate = m_recalculate;
    in.searchMode = m_searchMode;
    in.businessDayPermission = m_deps.environment->hasClientPermission(KV_PERM::chooseStoreLogEntryDate);
    in.businessHour = businessHour();
    in.timeZoneName = timeZoneName();
    // Each journal remembers its own load day, so the two tabs can stand on different days.
    in.selectedTabLoadDay = m_selectedTab == KVQTLListType::staffJournal ? m_staffJournalLoadDay : m_dailyLogsLoadDay;
    return requestDay(in);
}

Instant KVQTLModel::startDateForDate(Instant day) const
{
    // Goes back templateDays in full, one day further than the oldest placeholder. If templateDays
    // were 7, the 10th would give a start on the 3rd, while the placeholders run from the 10th to
    // the 4th.
    return businessCalendar().adding(CalendarComponent::day, -templateDays, day).value_or(day);
}

Instant KVQTLModel::requestStartDateLoad() const
{
    return startDateForDate(requestDateLoad());
}

const KVDateTimeFormatter &KVQTLModel::entryLogDateFormatter() const
{
    // The same formatter compares days in finalDataSourceFromTemplate and names the groups in
    // indexPathDataModelForEntries, so entries that share a day there also share a group here.
    if (!m_dayFormatter)
        m_dayFormatter = KVDateTimeFormatter::initWeekdayMonthDayTimeZone(timeZoneName());
    return *m_dayFormatter;
}

const KVIndexPathDataModel &KVQTLModel::dataSource() const
{
    // Search mode wins over the tab and the filter. Outside it, filter 0 shows the whole journal,
    // 1 its unread entries, and other values the search source.
    if (m_searchMode)
        return m_searchSource;
    const bool staff = m_selectedTab == KVQTLListType::staffJournal;
    if (m_filterType == 0)
        return staff ? m_staffJournalSource : m_dailyLogsSource;
    if (m_filterType == 1)
        return staff ? m_staffJournalUnreadSource : m_dailyLogsUnreadSource;
    return m_searchSource;
}

std::int64_t KVQTLModel::unreadCount() const
{
    return m_selectedTab == KVQTLListType::staffJournal ? unreadCountStaffJournal() : unreadCountDailyLogs();
}

std::optional<Instant> KVQTLModel::dataLoadDate() const
{
    if (m_searchMode)
        return m_searchLoad;
    // Outside a search the cache is the one record of load times and errors, so a load started
    // elsewhere on the same cache counts here too.
    if (!m_deps.cache)
        return std::nullopt;
    return m_deps.cache->lastRefresh(qtlModelCacheBit(qtlModelJournalOfTab(m_selectedTab)));
}

std::exception_ptr KVQTLModel::dataLoadError() const
{
    if (m_searchMode)
        return m_searchError;
    if (!m_deps.cache)
        return nullptr;
    return m_deps.cache->lastRefreshError(qtlModelCacheBit(qtlModelJournalOfTab(m_selectedTab)));
}

bool KVQTLModel::isDataStale() const
{
    KVQTLStaleness in;
    in.searchMode = m_searchMode;
    // In search mode this is the search's own time, which does no harm because the rule answers
    // false for a search before it looks at any load.
    in.selectedLoad = dataLoadDate();
    in.staffJournalLoad = m_deps.cache ? m_deps.cache->lastRefresh(DataCacheKey::staffJournal) : std::nullopt;
    in.dailyLogPermission = hasDailyLogPermission();
    in.staffJournalPermission = hasStaffJournalPermission();
    in.now = now();
    return isDataStale(in);
}

std::optional<older::DailyLogSetupDTO> KVQTLModel::dailyLogSetup() const
{
    return m_deps.cache ? m_deps.cache->dailyLogSetup() : std::nullopt;
}

std::optional<older::StaffJournalSetupDTO> KVQTLModel::staffJournalSetup() const
{
    return m_deps.cache ? m_deps.cache->staffJournalSetup() : std::nullopt;
}

std::vector<StoreLogItem> KVQTLModel::heldEntries(StoreLogJournal journal) const
{
    // Having no cache and having a cache that holds nothing yet both give an empty list, which
    // later becomes the single blank item.
    if (!m_deps.cache)
        return {};
    if (journal == StoreLogJournal::dailyLog) {
        const auto held = m_deps.cache->dailyLogs();
        return held ? qtlModelItemsOf(held->entries) : std::vector<StoreLogItem>();
    }
    const auto held = m_deps.cache->staffJournal();
    return held ? qtlModelItemsOf(held->entries) : std::vector<StoreLogItem>();
}

KVIndexPathDataModel KVQTLModel::indexPathDataModelForEntries(std::vector<StoreLogItem> items) const
{
    const KVDateTimeFormatter &formatter = entryLogDateFormatter();
    // The lambda refers to the formatter kept in this model, so it must not be used after the
    // model is gone. Items without a day share the group with the empty name.
    return KVIndexPathDataModel(std::move(items), [&formatter](const StoreLogItem &item) {
        const auto &logDate = storeLogBase(item).logDate;
        return logDate ? formatter.stringFromDate(*logDate) : QString();
    });
}

// Rebuilds all four journal sources from what the cache holds, whether or not the load before it
// succeeded. It makes no request and leaves the search lists alone.
void KVQTLModel::processDataForDate(Instant day)
{
    const auto templ = dataSourceTemplateStartFromDate(day, businessCalendar());
    const KVDateTimeFormatter &formatter = entryLogDateFormatter();
    for (const StoreLogJournal journal : {StoreLogJournal::dailyLog, StoreLogJournal::staffJournal}) {
        // The journal lists are never in search mode: the search keeps its own list.
        std::vector<StoreLogItem> list = finalDataSourceFromTemplate(templ, heldEntries(journal), false, formatter);
        // Collected from the merged list, where placeholders drop out because they have no id. The
        // template is then applied a second time below, so days with nothing unread get their
        // placeholders back.
        std::vector<StoreLogItem> unread;
        for (const StoreLogItem &item : list)
            if (isUnread(item))
                unread.push_back(item);
        // Takes a copy, because the list itself is moved into the model further down.
        KVIndexPathDataModel source = indexPathDataModelForEntries(list);
        KVIndexPathDataModel unreadSource
            = indexPathDataModelForEntries(finalDataSourceFromTemplate(templ, unread, false, formatter));
        if (journal == StoreLogJournal::dailyLog) {
            m_dailyLogs = std::move(list);
            m_dailyLogsSource = std::move(source);
            m_dailyLogsUnreadSource = std::move(unreadSource);
        } else {
            m_staffJournal = std::move(list);
            m_staffJournalSource = std::move(source);
            m_staffJournalUnreadSource = std::move(unreadSource);
        }
    }
}

// Replaces one entry in place wherever it is shown, without a reload. An entry not found in the
// list is not added, and the list is not sorted again, so a changed day does not move it until the
// next rebuild.
void KVQTLModel::updateDataSourceForEntry(const StoreLogItem &entry)
{
    const auto logId = storeLogBase(entry).logId;
    const auto journal = journalOf(entry);
    if (!logId || !journal)
        return;
    // The journal is compared as well as the id, so that a daily log and a staff entry with the
    // same number are not mistaken for each other.
    const auto replaceIn = [&](std::vector<StoreLogItem> &list) {
        for (StoreLogItem &item : list)
            if (storeLogBase(item).logId == logId && journalOf(item) == journal) {
                item = entry;
                return true;
            }
        return false;
    };
    // During a search only the results change; the journal lists and the held journal stay as they
    // are.
    if (m_searchMode) {
        if (replaceIn(m_searchResult))
            m_searchSource = indexPathDataModelForEntries(m_searchResult);
        return;
    }
    std::vector<StoreLogItem> &list = *journal == StoreLogJournal::dailyLog ? m_dailyLogs : m_staffJournal;
    if (!replaceIn(list))
        return;
    // The held journal takes it too: a list built again from what is held (after a failed reload) keeps it.
    if (m_deps.cache) {
        if (const auto *daily = std::get_if<older::DailyLogEntryDTO>(&entry))
            m_deps.cache->dailyLogsReplaceHeld(*daily);
        else if (const auto *staff = std::get_if<older::StaffJournalEntryDTO>(&entry))
            m_deps.cache->staffJournalReplaceHeld(*staff);
    }
    std::vector<StoreLogItem> unread
        = (*journal == StoreLogJournal::dailyLog ? m_dailyLogsUnreadSource : m_staffJournalUnreadSource).items();
    // The entry stays in the unread list even when it has just become read, so it does not vanish
    // while the user is looking at it. processDataForDate drops it at the next rebuild.
    const bool inUnread = replaceIn(unread);
    if (*journal == StoreLogJournal::dailyLog) {
        m_dailyLogsSource = indexPathDataModelForEntries(m_dailyLogs);
        if (inUnread)
            m_dailyLogsUnreadSource = indexPathDataModelForEntries(std::move(unread));
    } else {
        m_staffJournalSource = indexPathDataModelForEntries(m_staffJournal);
        if (inUnread)
            m_staffJournalUnreadSource = indexPathDataModelForEntries(std::move(unread));
    }
}

void KVQTLModel::rebuildSearch(std::vector<StoreLogItem> found)
{
    // The empty template keeps placeholders out of the results. A search that found nothing still
    // gives one blank item.
    m_searchResult = finalDataSourceFromTemplate({}, found, true, entryLogDateFormatter());
    m_searchSource = indexPathDataModelForEntries(m_searchResult);
}

// ---- loads

QCoro::Task<KVDataCacheLoadResult> KVQTLModel::loadJournal(
    std::weak_ptr<KVQTLModel> owner, StoreLogJournal journal, KVDataCacheRefreshPolicy policy, Instant day)
{
    // The lock is a temporary, so this coroutine holds only the weak pointer while it waits.
    // QPointer turns null when the cache is destroyed, which is why the pointer is tested again
    // after the wait.
    QPointer<KVDataCache> cache = lockOrCancel(owner)->m_deps.cache;
    if (!cache)
        throw std::logic_error("the store-log model was made without a data cache");
    // The set-up is reloaded every time: the forms and the business hour read it. The load is named before it
    // is awaited: the compiler's optimised code destroys a task chosen by ?: inside an awaited call too early.
    auto setupLoad = journal == StoreLogJournal::dailyLog ? cache->dailyLogSetupLoad() : cache->staffJournalSetupLoad();
    const auto setup = co_await settledUnlessCancelled(std::move(setupLoad));
    // Without its set-up the journal is not requested at all. The failure is recorded in the
    // cache, unless that is gone by now, and handed back as a failed result rather than thrown.
    if (setup.error) {
        if (cache)
            cache->storeLogSetupFailed(journal, setup.error);
        co_return KVDataCacheLoadResult{KVDataCacheLoadResponse::failed, setup.error};
    }
    // Worked out only after the set-up has arrived, through a fresh lock, since the model may have
    // gone in the meantime.
    const Instant start = lockOrCancel(owner)->startDateForDate(day);
    if (!cache)
        throw CancellationError();
    auto load = journal == StoreLogJournal::dailyLog ? cache->dailyLogsLoadDataWithRefresh(policy, start, day)
                                                     : cache->staffJournalLoadDataWithRefresh(policy, start, day);
    const KVDataCacheLoadResult result = co_await std::move(load);
    // The day is recorded for a failed result too, as the result is not examined here; a load that
    // throws leaves the earlier day in place.
    const auto self = lockOrCancel(owner);
    (journal == StoreLogJournal::dailyLog ? self->m_dailyLogsLoadDay : self->m_staffJournalLoadDay) = day;
    co_return result;
}

QCoro::Task<KVQTLDayLoad> KVQTLModel::loadDays(
    std::weak_ptr<KVQTLModel> owner, KVDataCacheRefreshPolicy policy, Instant day)
{
    const auto model = lockOrCancel(owner);
    const bool daily = model->hasDailyLogPermission();
    const bool staff = model->hasStaffJournalPermission();
    // Optional because a journal without permission gets no task. Both tasks are created before
    // either is awaited, and a QCoro task starts running when it is created, so the journals load
    // side by side.
    std::optional<QCoro::Task<KVDataCacheLoadResult>> dailyLoad;
    std::optional<QCoro::Task<KVDataCacheLoadResult>> staffLoad;
    if (daily)
        dailyLoad.emplace(loadJournal(owner, StoreLogJournal::dailyLog, policy, day));
    if (staff)
        staffLoad.emplace(loadJournal(owner, StoreLogJournal::staffJournal, policy, day));
    KVQTLDayLoad answer;
    if (dailyLoad) {
        const KVDataCacheLoadResult result = co_await std::move(*dailyLoad);
        // One failed journal is enough to clear success, but the other is still awaited and each
        // error is kept under its own journal.
        answer.success = answer.success && !result.failed();
        answer.dailyLogError = result.error;
    }
    if (staffLoad) {
        const KVDataCacheLoadResult result = co_await std::move(*staffLoad);
        answer.success = answer.success && !result.failed();
        answer.staffJournalError = result.error;
    }
    // A failed journal keeps what the cache held, so its previous entries stay on screen.
    lockOrCancel(owner)->processDataForDate(day);
    co_return answer;
}

QCoro::Task<KVQTLDayLoad> KVQTLModel::loadData(KVDataCacheRefreshPolicy policy, Instant day)
{
    const std::weak_ptr<KVQTLModel> owner = weak_from_this();
    // In search mode a refresh repeats the last search and ignores the policy and the day. Without
    // stored criteria it falls through to the ordinary load.
    if (m_searchMode && m_searchDTO) {
        // Read before the search starts, because search writes both stored values again; it takes
        // the criteria by value, so that does not disturb them.
        const KVQTLListType category = m_searchCategory;
        try {
            auto again = search(category, *m_searchDTO);
            co_await std::move(again);
        } catch (const CancellationError &) {
            throw;
        } catch (...) {
            // The results shown stay; the failure is the search's, kept as the load error.
        }
        // The caller receives an untouched result without errors, even when the repeated search
        // failed; dataLoadError tells of that failure.
        const KVQTLDayLoad searched;
        co_return searched;
    }
    auto load = loadDays(owner, policy, day);
    KVQTLDayLoad answer = co_await std::move(load);
    co_return answer;
}

QCoro::Task<KVQTLDayLoad> KVQTLModel::loadDataForChosenDate(Instant day)
{
    const std::weak_ptr<KVQTLModel> owner = weak_from_this();
    auto load = loadDays(owner, KVDataCacheRefreshPolicy::always, day);
    KVQTLDayLoad answer = co_await std::move(load);
    // From now on requestDay keeps to the loaded day instead of following the clock. A failed load
    // leaves the setting alone, so the next refresh goes on as before.
    if (answer.success)
        lockOrCancel(owner)->m_recalculate = false;
    co_return answer;
}

QCoro::Task<StoreLogItem> KVQTLModel::loadDataBasedOnEntryId(std::int64_t entryId, KVQTLListType type)
{
    const std::weak_ptr<KVQTLModel> owner = weak_from_this();
    QPointer<KVDataCache> cache = m_deps.cache;
    if (!cache)
        throw std::logic_error("the store-log model was made without a data cache");
    StoreLogItem entry;
    if (type == KVQTLListType::dailyLog) {
        // No day is passed, as only the id is known at this point; the entry that comes back
        // supplies it.
        auto load = cache->dailyLogsLoadDataWithEntryID(entryId, std::nullopt);
        const older::DailyLogEntryDTO loaded = co_await std::move(load);
        entry = loaded;
    } else {
        auto load = cache->staffJournalLoadDataWithEntryID(entryId, std::nullopt);
        const older::StaffJournalEntryDTO loaded = co_await std::move(load);
        entry = loaded;
    }
    const auto &logDate = storeLogBase(entry).logDate;
    // The day is needed to load the list around the entry, so an entry without one cannot be
    // opened this way.
    if (!logDate)
        throw std::invalid_argument("a linked store-log entry without its day");
    // Loads the whole window ending on the entry's day, so the lists then show the entry among its
    // neighbours and later refreshes stay on that day if the load succeeds.
    auto days = lockOrCancel(owner)->loadDataForChosenDate(*logDate);
    const KVQTLDayLoad load = co_await std::move(days);
    if (!load.success && load.dailyLogError)
        std::rethrow_exception(load.dailyLogError);
    co_return entry;
}

QCoro::Task<StoreLogItem> KVQTLModel::loadDetail(StoreLogItem entry)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    // Refers into the parameter, which the coroutine keeps in its own frame, so it stays valid
    // across the waits below.
    const auto &base = storeLogBase(entry);
    if (!base.logId)
        throw std::invalid_argument("a store-log entry without an id has no detail");
    QPointer<KVDataCache> cache = m_deps.cache;
    if (!cache)
        throw std::logic_error("the store-log model was made without a data cache");
    if (journal == StoreLogJournal::dailyLog) {
        auto load = cache->dailyLogsLoadDataWithEntryID(*base.logId, base.logDate);
        const older::DailyLogEntryDTO loaded = co_await std::move(load);
        co_return StoreLogItem(loaded);
    }
    auto load = cache->staffJournalLoadDataWithEntryID(*base.logId, base.logDate);
    const older::StaffJournalEntryDTO loaded = co_await std::move(load);
    co_return StoreLogItem(loaded);
}

QCoro::Task<std::vector<StoreLogItem>> KVQTLModel::search(KVQTLListType category, older::TarnleySearchEntryDTO criteria)
{
    const std::weak_ptr<KVQTLModel> owner = weak_from_this();
    // Stored before anything can fail, so that loadData can repeat this search even when the first
    // attempt did not succeed.
    m_searchDTO = criteria;
    m_searchCategory = category;
    QPointer<KVDataCache> cache = m_deps.cache;
    if (!cache)
        throw std::logic_error("the store-log model was made without a data cache");
    const StoreLogJournal journal = qtlModelJournalOfTab(category);
    // The end comes first because a missing start is counted back from it: criteria without dates
    // cover the same window as an ordinary load.
    const Instant end = criteria.endSearchDate.value_or(requestDateLoad());
    const Instant start = criteria.startSearchDate.value_or(startDateForDate(end));
    std::vector<StoreLogItem> found;
    const auto answer
        = co_await settledUnlessCancelled(cache->storeLogSearch(journal, start, end, criteria.requestBody()));
    // A failed request and an answer that cannot be read end up in the same error, so both take
    // the one failure path below. A missing body is read as an empty list and is not an error.
    const std::exception_ptr error = answer.error ? answer.error : failureOf([&] {
        const QByteArray body = answer.value->value_or(QByteArrayLiteral("[]"));
        found = journal == StoreLogJournal::dailyLog
            ? qtlModelItemsOf(older::KVMappedModel::modelsOfClass<older::DailyLogEntryDTO>(body))
            : qtlModelItemsOf(older::KVMappedModel::modelsOfClass<older::StaffJournalEntryDTO>(body));
    });
    // The model may have been destroyed during the wait, so members are reached only through this
    // pointer from here on.
    const auto self = lockOrCancel(owner);
    if (error) {
        // Shows the last successful results again and keeps the error for dataLoadError before
        // passing it to the caller.
        self->m_searchError = error;
        self->rebuildSearch(self->m_heldSearchResult);
        std::rethrow_exception(error);
    }
    self->m_searchError = nullptr;
    self->m_searchLoad = self->now();
    // Holds the plain answer without the blank item that rebuildSearch adds for an empty one.
    self->m_heldSearchResult = found;
    if (self->m_searchMode) {
        self->rebuildSearch(found);
    } else {
        // An answer that comes after search mode was left shows nothing.
        self->m_searchResult.clear();
        self->m_searchSource = KVIndexPathDataModel();
    }
    co_return found;
}

// ---- writes

QCoro::Task<StoreLogItem> KVQTLModel::createStoreLog(StoreLogItem entry)
{
    const std::weak_ptr<KVQTLModel> owner = weak_from_this();
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    KVDataCache &store = cache();
    StoreLogItem created;
    if (journal == StoreLogJournal::dailyLog) {
        // The journal was derived from the type held in the variant, so std::get cannot fail in
        // either branch.
        auto call = store.createDailyLog(std::get<older::DailyLogEntryDTO>(entry).requestBody());
        const older::DailyLogEntryDTO answer = co_await std::move(call);
        created = answer;
    } else {
        auto call = store.createStaffJournal(std::get<older::StaffJournalEntryDTO>(entry).requestBody());
        const older::StaffJournalEntryDTO answer = co_await std::move(call);
        created = answer;
    }
    // A plain lock instead of lockOrCancel: the entry already exists on the server, so the answer
    // is returned even when the model has gone. Turning recalculation off keeps the next reload on
    // the day already loaded.
    if (const auto self = owner.lock())
        self->m_recalculate = false;
    co_return created;
}

QCoro::Task<StoreLogItem> KVQTLModel::editStoreLog(StoreLogItem entry)
{
    // Unlike a creation, an edit leaves the recalculation setting as it is.
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    KVDataCache &store = cache();
    if (journal == StoreLogJournal::dailyLog) {
        auto call = store.updateDailyLog(std::get<older::DailyLogEntryDTO>(entry));
        const older::DailyLogEntryDTO answer = co_await std::move(call);
        co_return StoreLogItem(answer);
    }
    auto call = store.updateStaffJournal(std::get<older::StaffJournalEntryDTO>(entry));
    const older::StaffJournalEntryDTO answer = co_await std::move(call);
    co_return StoreLogItem(answer);
}

QCoro::Task<void> KVQTLModel::deleteStoreLog(StoreLogItem entry)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    const auto &base = storeLogBase(entry);
    // A missing id or day is passed on as 0 instead of being refused here.
    auto call
        = cache().storeLogDeleteEntry(journal, base.logId.value_or(0), base.logDate ? base.logDate->toUDate() : 0);
    co_await std::move(call);
}

QCoro::Task<older::ReplyEntryDTO> KVQTLModel::createReply(StoreLogItem entry, older::ReplyEntryDTO reply)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    // Checked before the cache is called, so a blank reply ends in an error without any request.
    older::JSONObject body = qtlModelReplyBody(reply);
    const auto &base = storeLogBase(entry);
    auto call = cache().storeLogCreateReply(
        journal, base.logId.value_or(0), base.logDate.value_or(Instant{}), std::move(body));
    const std::optional<QByteArray> answer = co_await std::move(call);
    // A missing answer is handed to the parser as empty bytes, so the parser decides what becomes
    // of it.
    const older::ReplyEntryDTO created
        = older::KVMappedModel::modelOfClass<older::ReplyEntryDTO>(answer.value_or(QByteArray()));
    co_return created;
}

QCoro::Task<void> KVQTLModel::updateReply(StoreLogItem entry, older::ReplyEntryDTO reply)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    older::JSONObject body = qtlModelReplyBody(reply);
    const auto &base = storeLogBase(entry);
    // Takes two ids, the entry's and then the reply's; both have the same type, so the compiler
    // would not notice if they were swapped.
    auto call = cache().storeLogUpdateReply(
        journal, base.logId.value_or(0), reply.replyID.value_or(0), base.logDate.value_or(Instant{}), std::move(body));
    co_await std::move(call);
}

QCoro::Task<void> KVQTLModel::deleteReply(StoreLogItem entry, older::ReplyEntryDTO reply)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    const auto &base = storeLogBase(entry);
    auto call = cache().storeLogDeleteReply(
        journal, base.logId.value_or(0), reply.replyID.value_or(0), base.logDate.value_or(Instant{}));
    co_await std::move(call);
}

QCoro::Task<bool> KVQTLModel::markAsRead(StoreLogItem entry, std::optional<std::int64_t> replyId)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    const auto &base = storeLogBase(entry);
    // Without a reply id, 0 is passed in its place. The read flags in the lists do not change
    // here.
    auto call = cache().storeLogMarkAsRead(
        journal, base.logId.value_or(0), replyId.value_or(0), base.logDate.value_or(Instant{}));
    const bool marked = co_await std::move(call);
    co_return marked;
}

QCoro::Task<std::vector<older::TarnleyAttachmentDTO>> KVQTLModel::uploadAttachments(
    std::vector<older::TarnleyLocalAttachmentDTO> attachments, StoreLogItem entry, std::optional<std::int64_t> replyId)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    const auto &base = storeLogBase(entry);
    // The reply id goes through as an optional, so files for the entry itself are told apart from
    // files for a reply without using 0.
    auto call = cache().storeLogUploadAttachments(
        journal, std::move(attachments), base.logId.value_or(0), replyId, base.logDate ? base.logDate->toUDate() : 0);
    std::vector<older::TarnleyAttachmentDTO> stored = co_await std::move(call);
    co_return stored;
}

QCoro::Task<void> KVQTLModel::deleteAttachment(older::TarnleyAttachmentDTO attachment, StoreLogItem entry)
{
    const StoreLogJournal journal = qtlModelJournalOrThrow(entry);
    const auto &base = storeLogBase(entry);
    // The attachment's own entry id comes first, then the given entry's, then 0: an attachment
    // naming entry 7 is deleted from 7 even if the entry passed has id 9.
    auto call = cache().storeLogDeleteAttachment(journal, attachment.entryId.value_or(base.logId.value_or(0)),
        attachment.replyId, attachment.attachmentId.value_or(0), base.logDate ? base.logDate->toUDate() : 0);
    co_await std::move(call);
}

} // namespace kv
