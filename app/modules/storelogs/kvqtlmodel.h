#pragma once

#include "kvindexpathdatamodel.h"

#include "datacache/kvdatacachetypes.h"
#include "dto/account/kvperm.h"
#include "foundation/calendar.h"
#include "foundation/instant.h"
#include "foundation/kvdatetimeformatter.h"
#include "models/storelogentries.h"
#include "models/storelogsetups.h"
#include "services/kvstorelogsservice.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;
class KVQTLModelEnvironment;

/** What a day load answers: success only when no started journal load failed, and each journal's error. */
struct KVQTLDayLoad {
    bool success = true;
    std::exception_ptr dailyLogError;
    std::exception_ptr staffJournalError;
};

/** What the staleness rule looks at. */
struct KVQTLStaleness {
    bool searchMode = false;
    /** The selected tab's last load. */
    std::optional<Instant> selectedLoad;
    std::optional<Instant> staffJournalLoad;
    bool dailyLogPermission = false;
    bool staffJournalPermission = false;
    Instant now;
};

/** What the request day is made from. */
struct KVQTLRequestDayInputs {
    Instant businessToday;
    bool recalculate = true;
    bool searchMode = false;
    /** Client permission 1122: the day starts at the business hour, not at midnight. */
    bool businessDayPermission = false;
    unsigned businessHour = 0;
    QString timeZoneName;
    /** The day the selected tab was last loaded for, when the model holds that tab's list. */
    std::optional<Instant> selectedTabLoadDay;
};

/**
 * The store log book's model: for the business day the user looks at, both journals as the day list shows
 * them (the 14 days that end on that day, newest first, a placeholder for a day without entries), their
 * unread-only forms and counts, the search results, the tabs the permissions allow, and the writes, each
 * sent to the journal of the entry's kind. Server data goes through the module data cache; the model
 * rebuilds its lists from what the cache holds. Main thread only; the screens share one through a
 * `std::shared_ptr` and its loads end with `CancellationError` once it is gone.
 */
class KVQTLModel : public std::enable_shared_from_this<KVQTLModel> {
public:
    static constexpr int templateDays = 14;
    static constexpr double refreshIntervalSeconds = 300;

    struct Dependencies {
        QPointer<KVDataCache> cache;
        std::shared_ptr<KVQTLModelEnvironment> environment; ///< never null
    };

    explicit KVQTLModel(Dependencies deps);

    // ---- pure rules (tested by tables)

    /** The 14 day placeholders: the day, the day before, and so on, keeping the day's time. */
    [[nodiscard]] static std::vector<StoreLogItem> dataSourceTemplateStartFromDate(
        Instant day, const Calendar &calendar);
    /**
     * No entries: one empty-list marker. In search mode the entries. Otherwise the template without the
     * placeholders of days that have entries, and every entry (also those outside the template's days);
     * sorted newest day first, equal days by creation newest first.
     */
    [[nodiscard]] static std::vector<StoreLogItem> finalDataSourceFromTemplate(const std::vector<StoreLogItem> &templ,
        const std::vector<StoreLogItem> &entries, bool searchMode, const KVDateTimeFormatter &dayFormatter);
    /** Log date descending, then creation date descending; a missing date sorts last. */
    static void sortEntries(std::vector<StoreLogItem> &items);
    /** A real entry with something unread: the entry itself, or any of its replies. */
    [[nodiscard]] static bool isUnread(const StoreLogItem &item);
    /** Unread entries plus their unread replies; placeholders count nothing. */
    [[nodiscard]] static std::int64_t unreadCountOf(const std::vector<StoreLogItem> &items);
    [[nodiscard]] static bool isDataStale(const KVQTLStaleness &in);
    [[nodiscard]] static Instant requestDay(const KVQTLRequestDayInputs &in);
    /** 0 daily log only, 1 staff journal only, 2 both. */
    [[nodiscard]] static unsigned availableTabFor(bool dailyLogPermission, bool staffJournalPermission);
    /** The journal an item's writes go to; none for a plain entry. */
    [[nodiscard]] static std::optional<StoreLogJournal> journalOf(const StoreLogItem &item);

    // ---- state

    [[nodiscard]] bool isSearchMode() const { return m_searchMode; }
    void setSearchMode(bool on) { m_searchMode = on; }
    [[nodiscard]] KVQTLListType selectedTab() const { return m_selectedTab; }
    void setSelectedTab(KVQTLListType tab) { m_selectedTab = tab; }
    /** 0 all entries, 1 unread entries only. */
    [[nodiscard]] unsigned filterType() const { return m_filterType; }
    void setFilterType(unsigned type) { m_filterType = type; }
    [[nodiscard]] bool shouldRecalculateRequestDate() const { return m_recalculate; }

    [[nodiscard]] bool hasDailyLogPermission() const;
    [[nodiscard]] bool hasStaffJournalPermission() const;
    [[nodiscard]] unsigned availableTab() const;
    [[nodiscard]] QString timeZoneName() const;
    [[nodiscard]] Instant now() const;
    [[nodiscard]] const Calendar &businessCalendar() const;
    [[nodiscard]] Instant businessToday() const;
    /** Business today, moved to the business day it belongs to when the client starts days at the business hour. */
    [[nodiscard]] Instant headerToday() const { return headerTodayForList(m_selectedTab); }
    /** The same for the days of `list`, which start at that journal's business hour. */
    [[nodiscard]] Instant headerTodayForList(KVQTLListType list) const;
    [[nodiscard]] unsigned businessHour() const { return businessHourForList(m_selectedTab); }
    [[nodiscard]] unsigned businessHourForList(KVQTLListType list) const;
    [[nodiscard]] Instant requestDateLoad() const;
    /** The request day minus 14 days. */
    [[nodiscard]] Instant requestStartDateLoad() const;
    [[nodiscard]] Instant startDateForDate(Instant day) const;
    [[nodiscard]] const KVDateTimeFormatter &entryLogDateFormatter() const;

    [[nodiscard]] const std::vector<StoreLogItem> &dailyLogs() const { return m_dailyLogs; }
    [[nodiscard]] const std::vector<StoreLogItem> &staffJournal() const { return m_staffJournal; }
    [[nodiscard]] const std::vector<StoreLogItem> &searchResult() const { return m_searchResult; }
    /** The list the screens show: search results, or the selected tab's list (all or unread only). */
    [[nodiscard]] const KVIndexPathDataModel &dataSource() const;
    [[nodiscard]] const KVIndexPathDataModel &dailyLogsDataSource() const { return m_dailyLogsSource; }
    [[nodiscard]] const KVIndexPathDataModel &staffJournalDataSource() const { return m_staffJournalSource; }
    [[nodiscard]] std::int64_t unreadCountDailyLogs() const { return unreadCountOf(m_dailyLogs); }
    [[nodiscard]] std::int64_t unreadCountStaffJournal() const { return unreadCountOf(m_staffJournal); }
    /** The selected tab's count. */
    [[nodiscard]] std::int64_t unreadCount() const;
    [[nodiscard]] std::optional<Instant> dataLoadDate() const;
    [[nodiscard]] std::exception_ptr dataLoadError() const;
    [[nodiscard]] bool isDataStale() const;
    [[nodiscard]] std::optional<older::DailyLogSetupDTO> dailyLogSetup() const;
    [[nodiscard]] std::optional<older::StaffJournalSetupDTO> staffJournalSetup() const;
    [[nodiscard]] const std::optional<older::TarnleySearchEntryDTO> &searchDTO() const { return m_searchDTO; }
    [[nodiscard]] KVQTLListType searchCategory() const { return m_searchCategory; }

    /** Rebuilds both journals' lists from what the cache holds, for the 14 days ending on `day`. */
    void processDataForDate(Instant day);
    /** Puts a reloaded entry in place of the row with its id; nothing when no list holds it. */
    void updateDataSourceForEntry(const StoreLogItem &entry);

    // ---- loads

    /**
     * The day list's load: the permitted journals side by side (each reloads its set-up, then the 14 days
     * ending on `day`), then the merge. In search mode the search runs again instead, and its outcome is
     * the answer.
     */
    [[nodiscard]] QCoro::Task<KVQTLDayLoad> loadData(KVDataCacheRefreshPolicy policy, Instant day);
    /** A chosen day, always reloaded; once it succeeds the request day follows the loaded day. */
    [[nodiscard]] QCoro::Task<KVQTLDayLoad> loadDataForChosenDate(Instant day);
    /**
     * A linked entry by its id alone (0 daily log, any other value staff journal), then its day (as a
     * chosen day); the entry. A failed entry load loads no day.
     */
    [[nodiscard]] QCoro::Task<StoreLogItem> loadDataBasedOnEntryId(std::int64_t entryId, KVQTLListType type);
    /** One entry as the server holds it (the entry's id and day select it). */
    [[nodiscard]] QCoro::Task<StoreLogItem> loadDetail(StoreLogItem entry);
    /**
     * Searches the journal; the server gets the search text only, the dates travel in the path. A failure
     * keeps the previous search's entries and is thrown.
     */
    [[nodiscard]] QCoro::Task<std::vector<StoreLogItem>> search(
        KVQTLListType category, older::TarnleySearchEntryDTO criteria);

    // ---- writes: one call each, to the journal of the entry's kind; a plain entry throws std::invalid_argument

    /** Creates the entry; once it succeeds the request day follows the loaded day. */
    [[nodiscard]] QCoro::Task<StoreLogItem> createStoreLog(StoreLogItem entry);
    /** Sends the entry's changes; the server keeps its creation date. */
    [[nodiscard]] QCoro::Task<StoreLogItem> editStoreLog(StoreLogItem entry);
    [[nodiscard]] QCoro::Task<void> deleteStoreLog(StoreLogItem entry);
    /** A reply without text is refused (error 13) and nothing is sent. */
    [[nodiscard]] QCoro::Task<older::ReplyEntryDTO> createReply(StoreLogItem entry, older::ReplyEntryDTO reply);
    [[nodiscard]] QCoro::Task<void> updateReply(StoreLogItem entry, older::ReplyEntryDTO reply);
    [[nodiscard]] QCoro::Task<void> deleteReply(StoreLogItem entry, older::ReplyEntryDTO reply);
    /** Marks the entry read, or one of its replies when `replyId` is given. */
    [[nodiscard]] QCoro::Task<bool> markAsRead(StoreLogItem entry, std::optional<std::int64_t> replyId);
    [[nodiscard]] QCoro::Task<std::vector<older::TarnleyAttachmentDTO>> uploadAttachments(
        std::vector<older::TarnleyLocalAttachmentDTO> attachments, StoreLogItem entry,
        std::optional<std::int64_t> replyId);
    [[nodiscard]] QCoro::Task<void> deleteAttachment(older::TarnleyAttachmentDTO attachment, StoreLogItem entry);

private:
    [[nodiscard]] static QCoro::Task<KVDataCacheLoadResult> loadJournal(
        std::weak_ptr<KVQTLModel> owner, StoreLogJournal journal, KVDataCacheRefreshPolicy policy, Instant day);
    [[nodiscard]] static QCoro::Task<KVQTLDayLoad> loadDays(
        std::weak_ptr<KVQTLModel> owner, KVDataCacheRefreshPolicy policy, Instant day);
    [[nodiscard]] KVDataCache &cache() const;
    [[nodiscard]] std::vector<StoreLogItem> heldEntries(StoreLogJournal journal) const;
    [[nodiscard]] KVIndexPathDataModel indexPathDataModelForEntries(std::vector<StoreLogItem> items) const;
    void rebuildSearch(std::vector<StoreLogItem> found);

    Dependencies m_deps;
    bool m_recalculate = true;
    bool m_searchMode = false;
    KVQTLListType m_selectedTab = KVQTLListType::dailyLog;
    unsigned m_filterType = 0;
    std::optional<older::TarnleySearchEntryDTO> m_searchDTO;
    KVQTLListType m_searchCategory = KVQTLListType::dailyLog;
    mutable std::optional<Calendar> m_calendar;
    mutable std::optional<KVDateTimeFormatter> m_dayFormatter;
    std::optional<Instant> m_dailyLogsLoadDay;
    std::optional<Instant> m_staffJournalLoadDay;
    std::vector<StoreLogItem> m_dailyLogs;
    std::vector<StoreLogItem> m_staffJournal;
    std::vector<StoreLogItem> m_searchResult;
    /** The last search that succeeded: what a failed one shows. */
    std::vector<StoreLogItem> m_heldSearchResult;
    std::optional<Instant> m_searchLoad;
    std::exception_ptr m_searchError;
    KVIndexPathDataModel m_dailyLogsSource;
    KVIndexPathDataModel m_staffJournalSource;
    KVIndexPathDataModel m_dailyLogsUnreadSource;
    KVIndexPathDataModel m_staffJournalUnreadSource;
    KVIndexPathDataModel m_searchSource;
};

} // namespace kv
