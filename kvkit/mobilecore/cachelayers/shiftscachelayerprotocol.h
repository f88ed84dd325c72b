#pragma once

#include "foundation/instant.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class ShiftBreakDTO;
struct ShiftDTO;
struct ShiftEditReasonCode;
struct ShiftNoteDTO;
struct ShiftsFilterDTO;
struct WeekHoursReportDTO;

/**
 * Shifts of an employee or of the roster, planned breaks, edit reason codes, shift notes, week hours,
 * swap candidates and the roster's stored filter. Loads answer from a still-valid cache file under
 * RefreshPolicy::useCache and ask the server otherwise; they throw CacheableError, the request layer's
 * errors or the decoding error. Completion forms report (success, error, value) once, on the main thread,
 * also when the layer is destroyed meanwhile (its state is kept until then). A coroutine form still
 * waiting for the server when the layer is destroyed ends with CancellationError.
 */
class ShiftsCacheLayerProtocol {
public:
    using Shifts = std::vector<std::shared_ptr<ShiftDTO>>;
    using ShiftBreaks = std::vector<std::shared_ptr<const ShiftBreakDTO>>;
    using ReasonCodes = std::vector<std::shared_ptr<const ShiftEditReasonCode>>;
    using Notes = std::vector<std::shared_ptr<const ShiftNoteDTO>>;
    using WeekHours = std::vector<std::shared_ptr<const WeekHoursReportDTO>>;
    template <class T>
    using Completion = std::function<void(bool success, std::exception_ptr error, std::optional<T> value)>;

    virtual ~ShiftsCacheLayerProtocol();

    /** The roster's stored filter; its stored value is none when no filter was saved. */
    [[nodiscard]] virtual LocalCache<ShiftsFilterDTO> &shiftsFilter() = 0;
    /** The cache of the last shift notes load (by day or by range). */
    [[nodiscard]] virtual LocalCache<Notes> &shiftNotesCache() = 0;

    /** One employee's posted shifts between the store midnights of the two dates (defaults as validatedQueryParamDateTime). */
    [[nodiscard]] virtual QCoro::Task<Shifts> loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy,
        std::optional<Instant> startDate, std::optional<Instant> endDate, QString clientTimeZoneName)
        = 0;
    virtual void loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy, std::optional<Instant> startDate,
        std::optional<Instant> endDate, QString clientTimeZoneName, Completion<Shifts> completion)
        = 0;
    /** The roster's (pending) shifts of a range; employee -1 is every employee. */
    [[nodiscard]] virtual QCoro::Task<Shifts> loadRosterEmployeeShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeId)
        = 0;
    virtual void loadRosterEmployeeShifts(RefreshPolicy policy, QString startDate, QString endDate,
        std::int64_t employeeId, Completion<Shifts> completion)
        = 0;
    /** The planned breaks of the work week holding the store date text (all when none). */
    [[nodiscard]] virtual QCoro::Task<ShiftBreaks> loadMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek)
        = 0;
    virtual void loadMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek, Completion<ShiftBreaks> completion)
        = 0;
    [[nodiscard]] virtual QCoro::Task<ReasonCodes> loadShiftEditsReasonCodes(RefreshPolicy policy) = 0;
    virtual void loadShiftEditsReasonCodes(RefreshPolicy policy, Completion<ReasonCodes> completion) = 0;
    [[nodiscard]] virtual QCoro::Task<Notes> loadShiftNotes(RefreshPolicy policy, QString date) = 0;
    virtual void loadShiftNotes(RefreshPolicy policy, QString date, Completion<Notes> completion) = 0;
    virtual void loadShiftNotesByRange(RefreshPolicy policy, QString start, QString end, Completion<Notes> completion)
        = 0;
    [[nodiscard]] virtual QCoro::Task<WeekHours> loadWeekHoursReport(RefreshPolicy policy, QString date) = 0;
    virtual void loadWeekHoursReport(RefreshPolicy policy, QString date, Completion<WeekHours> completion) = 0;
    /** The shifts the user's shift may be swapped with. */
    [[nodiscard]] virtual QCoro::Task<Shifts> loadPossibleSwaps(std::int64_t shiftID, RefreshPolicy policy) = 0;

    /** Forgets this layer's cached answers and the stored filter, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
