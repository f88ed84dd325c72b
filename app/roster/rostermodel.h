#pragma once

#include "dto/availability/availabilityentrydto.h"
#include "dto/consent/shiftconsentdto.h"
#include "dto/pay/predictabilitypaydto.h"
#include "dto/rules/violatedrulesdto.h"
#include "dto/schedule/shifteditreasondto.h"
#include "foundation/instant.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/network/networkenvironment.h"
#include "roster/mealbreakplanning.h"
#include "roster/rosterdata.h"
#include "roster/shifteditbodies.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class AuthCacheLayer;
class AuthorizationProtocol;
class BreakRuleEmployeeMapping;
class BreakRuleSet;
class EWACacheLayer;
class ShiftBreakDTO;
class ShiftsCacheLayer;
struct RosterModelCore;

/**
 * The manager's roster of one store for a selected day and its work week: what the roster screens
 * show and the shift form checks against, the load that fills it, the shift writes and the rule
 * checks that need the server. Lives on the main thread and is used there; loads and writes are
 * coroutines that may outlive the model: a load then ends with CancellationError, having published
 * and cached nothing of its own, while a write runs to its end.
 *
 * A load runs its four phases at once and publishes one consistent picture; a load started later
 * makes an earlier one's result stale, so the day shown is always the day last asked for.
 */
class RosterModel final : public QObject {
    Q_OBJECT

public:
    using ShiftBreaks = std::vector<std::shared_ptr<const ShiftBreakDTO>>;
    using BreakRuleMappings = std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>;

    /**
     * `authCache` the signed-in session (may be empty: the store zone is then "America/Chicago" and
     * every gated load answers as not allowed), `auth` the session facade, `network` what the app's
     * requests share (its objects must outlive the model and its work).
     */
    RosterModel(std::weak_ptr<AuthCacheLayer> authCache, std::shared_ptr<AuthorizationProtocol> auth,
        const NetworkEnvironment &network, QObject *parent = nullptr);
    ~RosterModel() override;

    // ---- state
    [[nodiscard]] const QString &clientTimeZoneName() const;
    [[nodiscard]] std::optional<Instant> selectedDate() const { return m_selectedDate; }
    /** Also changes selectedDateString. */
    void setSelectedDate(std::optional<Instant> date);
    /** The store date text of selectedDate. */
    [[nodiscard]] const std::optional<QString> &selectedDateString() const { return m_selectedDateString; }
    /** The temporary ids of the new shifts of the edit in progress (see updatedShiftCost). */
    [[nodiscard]] const std::vector<std::int64_t> &justCreatedShiftsIDs() const { return m_justCreatedShiftsIDs; }
    /** The picture of the last load that published; empty before the first. */
    [[nodiscard]] const RosterData &data() const { return *m_data; }
    [[nodiscard]] std::shared_ptr<const RosterData> snapshot() const { return m_data; }
    [[nodiscard]] const EmptyListViewModel &emptyVM() const { return m_emptyVM; }
    [[nodiscard]] EWACacheLayer &ewaCache() const;
    [[nodiscard]] ShiftsCacheLayer &shiftsCache() const;

    // ---- derived
    /** Enabled schedules posted this week without a pending repost; none without a configuration. */
    [[nodiscard]] std::optional<std::vector<ScheduleDTOPtr>> availableSchedules() const;
    /** A non-default shift filter is stored. */
    [[nodiscard]] bool isFilterApplied() const;
    /** The store date of `startDate` (or today) and of that day plus `endDateDaysOffset` days. */
    [[nodiscard]] std::pair<QString, QString> dateQuery(std::optional<Instant> startDate, int endDateDaysOffset) const;
    [[nodiscard]] bool isJobScheduleMappingAllowed() const;
    /** The longest notice of the posted-schedule rule, when the store has the notice-period permission. */
    [[nodiscard]] std::optional<std::int64_t> noticePeriod() const;
    /** The configuration's jobs by their default schedule, in configuration order. */
    [[nodiscard]] std::optional<std::map<std::int64_t, std::vector<JobDTOPtr>>> scheduleJobMapping() const;
    /** The day parts of the day's rows, by start time (equal starts in configuration order). */
    [[nodiscard]] std::vector<DayPartDTOPtr> dayPartsDataSource() const;

    // ---- rows and sections
    [[nodiscard]] std::optional<int> ageAtWorkWeekStart(const EmployeeDTO &employee, Instant date) const;
    [[nodiscard]] bool isMinor(const EmployeeDTO &employee, Instant date) const;
    [[nodiscard]] std::vector<RosterShiftViewModel> filtered(std::vector<RosterShiftViewModel> rows) const;
    [[nodiscard]] std::vector<RosterListItem> createDataSource(
        std::vector<RosterShiftViewModel> rows, const ScheduleConfigDTO &config) const;
    /** The row of a new one-hour shift of the employee at the selected date; none when something it needs is missing. */
    [[nodiscard]] std::optional<std::vector<RosterShiftViewModel>> defaultShiftVM(const EmployeeDTO &employee) const;

    // ---- load
    /**
     * Selects the day (none: today) and loads it and its week. Throws the first error of the
     * phases in their order; a failed load leaves the data of the last one, with the new day
     * selected. Throws CancellationError when the model is destroyed before the load is done.
     * `end` is not used.
     */
    [[nodiscard]] QCoro::Task<void> loadRosterData(
        RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant> end = std::nullopt);
    /**
     * The same for callers that take a completion: called once, on the main thread, with the error
     * or none; never when the model is destroyed before the load is done.
     */
    void loadRosterData(RefreshPolicy policy, std::optional<Instant> start, std::optional<Instant> end,
        std::function<void(std::exception_ptr)> completion);

    /** The store's availability entries between two days; no dates are sent unless both are given. */
    [[nodiscard]] QCoro::Task<std::vector<AvailabilityEntryDTO>> availabilityCalendar(
        std::optional<Instant> start, std::optional<Instant> end) const;

    // ---- related shifts, overlaps and predictability pay
    /** The employee's posted rows of the day before, the day and the day after. */
    [[nodiscard]] QCoro::Task<RelatedShifts> relatedShifts(std::int64_t employeeId, Instant shiftDate);
    /** The employee's posted shifts of the three store days around the day, as rows, always from the server. */
    [[nodiscard]] QCoro::Task<std::vector<RosterShiftViewModel>> loadRelatedShifts(
        std::int64_t employeeId, Instant shiftDate);
    /**
     * `newState` unchanged when none of its rows overlaps a row of `existingState` that is not
     * itself being edited; otherwise throws RosterModelError::overlaps with the overlapped rows.
     */
    [[nodiscard]] std::vector<RosterShiftViewModel> checkForOverlaps(const std::vector<RosterShiftViewModel> &newState,
        const std::vector<RosterShiftViewModel> &existingState, Instant date) const;
    /**
     * The server's costs of the rows (sent as copies, new shifts under temporary ids, which are
     * remembered in justCreatedShiftsIDs); the rows' own records unchanged when one is a house shift.
     */
    [[nodiscard]] QCoro::Task<std::optional<std::vector<ShiftDTOPtr>>> updatedShiftCost(
        std::optional<std::vector<RosterShiftViewModel>> state, EmployeeDTOPtr employee);
    /** The premiums the edit causes; none without anything to send. */
    [[nodiscard]] QCoro::Task<std::optional<std::vector<PredictabilityPayDTO>>> predictabilityPay(
        std::optional<std::vector<ShiftDTOPtr>> state, std::vector<RosterShiftViewModel> justEditedState,
        std::optional<std::vector<ShiftDTOPtr>> deletedItemsUpdatedCost, EmployeeDTOPtr employee);

    // ---- posting status
    [[nodiscard]] QCoro::Task<ScheduleWeekStatusDTO> weekScheduleStatus(std::optional<Instant> date) const;
    /** The week start and the touched statuses; throws when a touched schedule waits for a repost. */
    [[nodiscard]] QCoro::Task<std::pair<QString, std::vector<ScheduleStatusDTO>>> validatedStatuses(
        std::optional<Instant> date, std::vector<ShiftDTOPtr> newState, std::vector<ShiftDTOPtr> existingState,
        std::vector<ShiftDTOPtr> deletedItems) const;
    /** Posts the touched schedules that are not posted, then reposts the day. */
    [[nodiscard]] QCoro::Task<void> updateSchedule(
        QString weekStart, std::vector<ScheduleStatusDTO> statuses, Instant date) const;
    /** The week's shifts of every employee (-1) or one. */
    [[nodiscard]] QCoro::Task<std::vector<ShiftDTOPtr>> rosterWeekSchedule(
        RefreshPolicy policy, std::optional<Instant> date, std::int64_t employeeId) const;

    // ---- writes (each validates the schedules first and brings their posting up to date after)
    /**
     * Posts the new shifts, a few at a time. Shifts this model already stored are not posted
     * again, so a retry after a failure creates only what is missing; the first failure in list
     * order is thrown once every request has ended.
     */
    [[nodiscard]] QCoro::Task<void> create(std::vector<ShiftDTOPtr> shifts, Instant on);
    [[nodiscard]] QCoro::Task<void> update(ShiftDTOPtr shift, ShiftDTOPtr originalShift, Instant on);
    [[nodiscard]] QCoro::Task<void> delete_(ShiftDTOPtr shift, Instant on);
    /** Saves an employee's day in one request; removed stored shifts are sent marked deleted. */
    [[nodiscard]] QCoro::Task<void> batchUpdate(std::vector<ShiftDTOPtr> existingState, std::vector<ShiftDTOPtr> with,
        std::vector<ShiftDTOPtr> deletedItems, std::int64_t employeeId, Instant on, ShiftEditReasonDTOPtr reason);
    [[nodiscard]] QCoro::Task<std::vector<ShiftConsentDTO>> checkShiftsConsentViolations(
        std::vector<ShiftDTOPtr> shifts, std::vector<ShiftDTOPtr> deletedShifts, std::vector<ShiftDTOPtr> serverShifts);
    [[nodiscard]] QCoro::Task<std::vector<ViolatedRulesDTO>> loadMinorRulesViolations(std::vector<ShiftDTOPtr> shifts);

    // ---- meal-and-break plans
    /** The rule set (none when it does not load) and, when the server plans breaks, the week's breaks. */
    [[nodiscard]] QCoro::Task<std::pair<std::shared_ptr<const BreakRuleSet>, std::optional<ShiftBreaks>>> breakRuleSet(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek) const;
    [[nodiscard]] QCoro::Task<std::optional<BreakRuleMappings>> breakRuleSetEmpMapping(RefreshPolicy policy) const;
    /** Puts the plans on the day's rows again from the loaded rule set. */
    void injectMealAndBreakPlanning();

    using MBPInjectionCompletion
        = std::function<void(std::exception_ptr error, std::shared_ptr<const BreakRuleSet> ruleSet,
            std::optional<ShiftBreaks> shiftBreaks, std::optional<BreakRuleMappings> mapping)>;
    /**
     * Loads the rule set with the week's breaks and the mapping for the older schedule screens.
     * Returns at once; the completion runs later, on the main thread, and never when the model is
     * gone by then.
     */
    void loadMBPForInjection(RefreshPolicy policy, Instant date, MBPInjectionCompletion completion);

Q_SIGNALS:
    /** A load published a new picture. */
    void dataChanged();

private:
    void publish(std::shared_ptr<const RosterData> data, std::uint64_t generation);
    void forgetTemporaryIds();
    static QCoro::Task<void> runLoad(
        QPointer<RosterModel> model, std::uint64_t generation, RefreshPolicy policy, std::optional<Instant> start);

    std::shared_ptr<RosterModelCore> m_core;
    std::shared_ptr<const RosterData> m_data;
    std::optional<Instant> m_selectedDate;
    std::optional<QString> m_selectedDateString;
    std::vector<std::int64_t> m_justCreatedShiftsIDs;
    TemporaryShiftIds m_temporaryIds;
    EmptyListViewModel m_emptyVM;
    std::uint64_t m_loadGeneration = 0;
};

} // namespace kv
