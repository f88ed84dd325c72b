#pragma once

#include "datacache/kvdatacachetypes.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "myschedule/myschedulerows.h"

// moc cannot read the standard library's concept headers these pull in; it needs neither.
#ifndef Q_MOC_RUN
#include "foundation/instant.h"
#endif

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>

#include <QCoro/QCoroFwd>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class AvailableShiftsFilterDataSourceProtocol;
class BreakRuleEmployeeMapping;
class BreakRuleSet;
class MBPCount;
class ShiftBreakDTO;
struct ShiftDTO;
class BulkOfferModelDTO;
class BulkOfferModelWrapper;
class ClientCacheLayerProtocol;
class DefaultsStore;
class EWACacheLayerProtocol;
class MyScheduleTradeFlowsProtocol;
class EstimatedEaringsServiceProtocol;
class KVDataCache;
class MyScheduleApprovedTimeOffsServiceProtocol;
class OffersServiceProtocol;
class OlderScheduleEnvironment;
class ShiftConverterProtocol;
class ShiftsCacheLayerProtocol;
struct JobDTO;
struct ScheduleConfigDTO;
struct ScheduleDTO;
struct ShiftNoteDTO;
struct ZantoOrganizationConfigDTO;

namespace older {
class Shift;
} // namespace older

/** One work week of the older schedule: the days shown, first and last included. */
struct OlderScheduleWeek {
    QDate firstDate;
    QDate lastDate;
    int numberOfDays = 0;

    bool operator==(const OlderScheduleWeek &) const = default;
};

/** The nine sources of the older schedule's load, in the order they start. */
enum class OlderScheduleSource {
    autoRequests,
    requests,
    employeeSchedule,
    shiftNotes,
    ewaBannerInfo,
    approvedTimeOffs,
    scheduleConfig,
    bulkOffers,
    userJobs,
};

/** How one source of a load ended: skipped, loaded, answered from what was held, or failed. */
struct OlderScheduleSourceResult {
    OlderScheduleSource source = OlderScheduleSource::autoRequests;
    bool ran = false;
    /** 1 when it loaded; 0 when it was skipped, answered unchanged or failed. */
    KVDataCacheLoadResponse response = KVDataCacheLoadResponse::unchanged;
    std::exception_ptr error;

    [[nodiscard]] bool failed() const { return error != nullptr; }
};

/** What each source of one load did. */
struct OlderScheduleLoadReport {
    std::vector<OlderScheduleSourceResult> sources;

    [[nodiscard]] const OlderScheduleSourceResult *result(OlderScheduleSource source) const;
    [[nodiscard]] bool failed(OlderScheduleSource source) const;
    [[nodiscard]] std::vector<OlderScheduleSource> failures() const;
    /** The sources' names, for the log. */
    [[nodiscard]] static QString sourceName(OlderScheduleSource source);
};

/**
 * The data object of the older schedule screens: the 22 weeks they show, the shift keys under which the
 * older data cache files a day part's shifts, and the load that refreshes every source at once and then
 * hands the employee's shifts to the home-screen widget. Lives on the main thread; every field is written
 * there. Its days are the store's: today, the weeks, the shift keys and the approved time off are all taken in
 * the store's calendar and zone, never the device's, so a device in another zone shows the store's days.
 */
class MyScheduleHelper final : public QObject {
    Q_OBJECT

public:
    static constexpr int numberOfWeeksInRange = 22;

    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        std::shared_ptr<MyScheduleApprovedTimeOffsServiceProtocol> timeOffs;
        std::shared_ptr<OffersServiceProtocol> offers;
        std::shared_ptr<ClientCacheLayerProtocol> clientCache;
        std::shared_ptr<ShiftsCacheLayerProtocol> shiftsCache;
        std::shared_ptr<EWACacheLayerProtocol> ewaCache;
        std::shared_ptr<ShiftConverterProtocol> converter;
        /** Prices the day's and the swap sheet's shifts where the store shows estimated earnings; none prices nothing. */
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings;
        /** The saved filter of available shifts; none filters nothing. */
        std::shared_ptr<AvailableShiftsFilterDataSourceProtocol> filterDataSource;
        /** The suite the widget reads; the widget cache's own when none. */
        DefaultsStore *widgetDefaults = nullptr;
        /** The store's first weekday, the clock and the widget's reload; never null. */
        std::shared_ptr<OlderScheduleEnvironment> environment;
        /** The release modal and its one-time onboarding; none releases through the older release sheet only. */
        std::shared_ptr<MyScheduleTradeFlowsProtocol> tradeFlows = nullptr;
    };

    /** What a load answers: response 1 once every source has ended, and what each source did. */
    using LoadCompletion = std::function<void(KVDataCacheLoadResponse, const OlderScheduleLoadReport &)>;

    explicit MyScheduleHelper(Dependencies deps, QObject *parent = nullptr);
    ~MyScheduleHelper() override;

    /**
     * The weeks from `today` (a day of the store's calendar): the first runs from today to the end of its
     * work week, the other 21 are whole weeks. `weekStart` counts 1 = Sunday … 7 = Saturday.
     */
    [[nodiscard]] static std::vector<OlderScheduleWeek> buildScheduleWeeks(QDate today, int weekStart);
    /** "d.M.yyyy" of the store day, a point and the day-part index; none without a date. */
    [[nodiscard]] static std::optional<QString> employeeShiftKey(const QDate &date, int dayPartIndex);

    [[nodiscard]] QTimeZone storeZone() const;
    /** Today in the store's calendar. */
    [[nodiscard]] QDate todayAtStore() const;
    [[nodiscard]] std::vector<OlderScheduleWeek> buildScheduleWeeks() const;
    [[nodiscard]] QDate firstDateInRange() const { return todayAtStore(); }
    [[nodiscard]] QDate lastDateInRange() const;

    /**
     * Refreshes all sources at once (1 loads now, 2 only what is stale). `completion` is called once on the
     * main thread when every source has ended, with response 1 and what each source did; nothing is called
     * when the helper went meanwhile. Overlapping loads each keep their own place in progress.
     */
    void loadData(KVDataCacheRefreshPolicy policy, LoadCompletion completion);
    /** True while any load runs. */
    [[nodiscard]] bool isLoadInProgress() const { return !m_loadsInProgress.empty(); }

    [[nodiscard]] const std::vector<ScheduleApprovedTimeoffs> &approvedTimeoffs() const { return m_approvedTimeoffs; }
    /** The bulk pre-approved offers of the last load that read them; none before. */
    [[nodiscard]] std::shared_ptr<const BulkOfferModelWrapper> bulkOffers() const { return m_bulkOffers; }
    /** The approved time off of a store day; an empty record when there is none. */
    [[nodiscard]] ScheduleApprovedTimeoffs approvedTimeOffs(const QDate &date) const;

    [[nodiscard]] KVDataCache *dataCache() const;
    /** The service that takes or declines an offered shift; none without one. */
    [[nodiscard]] std::shared_ptr<OffersServiceProtocol> offersService() const { return m_deps.offers; }
    /** The service that writes the shifts' estimated earnings on them; none without one. */
    [[nodiscard]] std::shared_ptr<EstimatedEaringsServiceProtocol> estimatedEaringsService() const
    {
        return m_deps.earnings;
    }
    [[nodiscard]] AuthorizationProtocol &auth() const { return *m_deps.auth; }
    /** Where the release modal and its onboarding come from; none without the trades. */
    [[nodiscard]] const std::shared_ptr<MyScheduleTradeFlowsProtocol> &tradeFlows() const { return m_deps.tradeFlows; }
    [[nodiscard]] const std::shared_ptr<AuthorizationProtocol> &authPointer() const { return m_deps.auth; }
    /**
     * The note of the shift of that id from the last notes load, when the store shows shift notes in the
     * schedule; none otherwise, and none for an id that is not a whole number.
     */
    [[nodiscard]] std::shared_ptr<const ShiftNoteDTO> shiftNote(const QString &shiftId) const;
    /**
     * The pay-card configuration the week list's banner follows: none where the store has earned-wage access
     * off, else the stored one while its cache file is within its lifetime. Never loads it.
     */
    [[nodiscard]] std::optional<ZantoOrganizationConfigDTO> zantoConfig() const;
    /** The note a row of the shift carries: as above, and none while the shift is in a trade its row tells. */
    [[nodiscard]] std::shared_ptr<const ShiftNoteDTO> shiftNote(const older::Shift &shift) const;

    // ---- the meals and breaks of the user's shifts, and the user's posted shift records

    /**
     * Loads the store's meal-and-break rules (and the breaks the server planned in the week of `date`, where
     * it plans them) with `policy` when the store plans meals and breaks; rules held that plan no breaks on
     * shifts answer from their valid cache whatever the policy. Rules that cannot be loaded leave the last
     * ones: they only add a line to a shift.
     */
    [[nodiscard]] QCoro::Task<void> loadMealBreakRules(RefreshPolicy policy, QDate date);
    /** The meals and breaks of a shift under the last loaded rules; none without rules and for a house shift. */
    [[nodiscard]] std::optional<std::vector<std::shared_ptr<const MBPCount>>> mealBreakPlan(
        const older::Shift &shift) const;
    /** The employee's posted shift records from `start` to `end`, always from the server. */
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<ShiftDTO>>> loadPostedShifts(
        std::int64_t employeeId, Instant start, Instant end);

    // ---- bulk pre-approved offers

    /** The store offers pre-approved shifts in bulk (its setting; off without a session or its settings). */
    [[nodiscard]] bool isPreApprovedOffersEnabled() const;
    /**
     * The stored schedule configuration, or the one the last load brought while its write to the cache is
     * still queued; never loads it.
     */
    [[nodiscard]] std::shared_ptr<const ScheduleConfigDTO> scheduleConfig() const;
    /** Turns the loaded offers into shifts of their day parts, dropping those that do not read; replaces the last. */
    void setupBulkOffers();
    [[nodiscard]] const std::vector<std::shared_ptr<older::Shift>> &bulkOfferShifts() const
    {
        return m_bulkOfferShifts;
    }
    /** The converted offers filed under the key, in the server's order. */
    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> getBulkOffers(const QString &shiftKey) const;
    [[nodiscard]] int getBulkOffersCount(const QString &shiftKey) const;
    /**
     * Asks the store's rules first: the text the user must confirm when taking the offer breaks one
     * (nothing is taken then), none once it has been taken. Fails for an offer the last load did not
     * bring and without an offers service.
     */
    [[nodiscard]] QCoro::Task<std::optional<QString>> acceptBulkOfferAndViolations(std::int64_t shiftId, Instant date);
    /** Takes every copy of the offer, without asking the rules; fails as above. */
    [[nodiscard]] QCoro::Task<void> acceptBulkOffer(std::int64_t shiftId);
    [[nodiscard]] QCoro::Task<void> declineBulkOffer(std::int64_t shiftId);

    // ---- available shifts: the filter's choices, the saved filter and the order of the list

    /** The configuration's schedules named in the cached schedule's first week, by name. */
    [[nodiscard]] std::vector<std::shared_ptr<const ScheduleDTO>> assignedSchedules() const;
    /** The configuration's jobs the user holds, by name. */
    [[nodiscard]] std::vector<std::shared_ptr<const JobDTO>> assignedJobs() const;
    /** The enabled locations of the assigned jobs, each once, in text order. */
    [[nodiscard]] std::vector<QString> assignedLocationNames() const;
    /** True without a saved filter or with an empty one. */
    [[nodiscard]] bool isAvailableShiftsFilterEmpty() const;
    [[nodiscard]] AvailableShiftsFilterDataSourceProtocol *filterDataSource() const;
    /** The shifts the saved filter keeps, in their order; all of them without a saved filter. */
    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> filterAvailableShifts(
        const std::vector<std::shared_ptr<older::Shift>> &shifts) const;
    /** Requested pick-ups, then offers, then the rest, each by start and then end. */
    [[nodiscard]] static std::vector<std::shared_ptr<older::Shift>> sortAvailableShifts(
        const std::vector<std::shared_ptr<older::Shift>> &shifts);

    /** Hands the cached employee shifts and the schedule configuration to the widget (main thread). */
    void passDataToWidget();

    /** What one load gathers until it ends. */
    struct LoadState;
    /** The end of a load, on the main thread: its fields, the widget, its place in progress, its completion. */
    void finishLoad(std::uint64_t id, const std::shared_ptr<LoadState> &state);

private:
    Dependencies m_deps;
    std::uint64_t m_nextLoadId = 1;
    std::set<std::uint64_t> m_loadsInProgress;
    bool m_widgetReloadPending = false;
    std::vector<ScheduleApprovedTimeoffs> m_approvedTimeoffs;
    std::shared_ptr<const BulkOfferModelWrapper> m_bulkOffers;
    std::vector<std::shared_ptr<older::Shift>> m_bulkOfferShifts;
    /** The configuration the last load fetched; none when it was held already or not loaded. */
    std::shared_ptr<const ScheduleConfigDTO> m_loadedScheduleConfig;
    std::shared_ptr<const BreakRuleSet> m_ruleSet;
    std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> m_empMapping;
    std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> m_shiftBreaks;
};

} // namespace kv
