#pragma once

#include "mobilecore/cachelayers/shiftscachelayerprotocol.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/session/authcachelayer.h"

#include <memory>
#include <utility>

namespace kv {

struct NetworkEnvironment;
class AuthSession;
class DateFormatter;
class SerialQueue;

/** The shifts cache layer bound to a session. Cache files live 300 seconds, one per distinct request. */
class ShiftsCacheLayer final : public ShiftsCacheLayerProtocol, public SessionPurgeable {
public:
    ShiftsCacheLayer(const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache);
    ~ShiftsCacheLayer() override;

    /** The request service of the shifts area; writes and rule checks go through it without a cache file. */
    [[nodiscard]] const NetworkService<ShiftsTarget> &service() const;

    [[nodiscard]] LocalCache<ShiftsFilterDTO> &shiftsFilter() override;
    [[nodiscard]] LocalCache<Notes> &shiftNotesCache() override;

    [[nodiscard]] QCoro::Task<Shifts> loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy,
        std::optional<Instant> startDate, std::optional<Instant> endDate, QString clientTimeZoneName) override;
    void loadEmployeeSchedule(std::int64_t empID, RefreshPolicy policy, std::optional<Instant> startDate,
        std::optional<Instant> endDate, QString clientTimeZoneName, Completion<Shifts> completion) override;
    [[nodiscard]] QCoro::Task<Shifts> loadRosterEmployeeShifts(
        RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeId) override;
    void loadRosterEmployeeShifts(RefreshPolicy policy, QString startDate, QString endDate, std::int64_t employeeId,
        Completion<Shifts> completion) override;
    [[nodiscard]] QCoro::Task<ShiftBreaks> loadMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek) override;
    void loadMBPShiftMapping(
        RefreshPolicy policy, std::optional<QString> dateInWorkWeek, Completion<ShiftBreaks> completion) override;
    [[nodiscard]] QCoro::Task<ReasonCodes> loadShiftEditsReasonCodes(RefreshPolicy policy) override;
    void loadShiftEditsReasonCodes(RefreshPolicy policy, Completion<ReasonCodes> completion) override;
    [[nodiscard]] QCoro::Task<Notes> loadShiftNotes(RefreshPolicy policy, QString date) override;
    void loadShiftNotes(RefreshPolicy policy, QString date, Completion<Notes> completion) override;
    void loadShiftNotesByRange(RefreshPolicy policy, QString start, QString end, Completion<Notes> completion) override;
    [[nodiscard]] QCoro::Task<WeekHours> loadWeekHoursReport(RefreshPolicy policy, QString date) override;
    void loadWeekHoursReport(RefreshPolicy policy, QString date, Completion<WeekHours> completion) override;
    [[nodiscard]] QCoro::Task<Shifts> loadPossibleSwaps(std::int64_t shiftID, RefreshPolicy policy) override;
    void purgeAll() override;

    /**
     * The query texts of a shifts request: the store midnight of `startDate` (of today when absent) and
     * the store midnight of `endDate` (the next store midnight after the start when absent), written
     * with `outputFormatter` or "yyyy-MM-dd'T'HH:mm:ss" in the store zone.
     */
    [[nodiscard]] static std::pair<QString, QString> validatedQueryParamDateTime(std::optional<Instant> startDate,
        std::optional<Instant> endDate, const QString &clientTineZone, const DateFormatter *outputFormatter = nullptr);

    [[nodiscard]] SerialQueue &workQ();

private:
    struct Private;
    // Shared: a load in progress holds it weakly and finds out whether the layer is gone.
    std::shared_ptr<Private> d;
};

} // namespace kv
