#pragma once

#include "dto/schedule/shiftdto.h"
#include "models/shift.h"

#include <QCoro/QCoroFwd>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AuthCacheLayer;
class AuthorizationProtocol;
class ShiftConverterProtocol;
class ShiftsCacheLayerProtocol;
class ShiftsServiceProtocol;

/** An older shift model the pay estimate writes into; shared with the screen that shows it. */
using OlderShiftPtr = std::shared_ptr<older::Shift>;

/**
 * The estimated earnings of the schedule screens' shifts, as the server costs the user's week with the
 * shift put in. Every operation writes into the records handed in and reports nothing: a failure leaves
 * 0 or the earlier figure. The caller reads the records once the operation has finished.
 */
class EstimatedEaringsServiceProtocol {
public:
    virtual ~EstimatedEaringsServiceProtocol();
    /** Each shift's `totalCost`, all priced against the week of the first. */
    [[nodiscard]] virtual QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr> shifts) = 0;
    /** Each swap candidate's `totalCost`: its own week without `shift`, with the candidate in. */
    [[nodiscard]] virtual QCoro::Task<void> updateWithCost(ShiftDTOPtr shift, std::vector<ShiftDTOPtr> swaps) = 0;
    /** `totalCost` of the offered entries only, each as the user's own in its week. */
    [[nodiscard]] virtual QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr> shiftsToUpdate) = 0;
    /** The older models' `totalCost`, the first requested swap's `swapTotalCost` and the first inbound swaps' "totalCost". */
    [[nodiscard]] virtual QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr> shiftsToUpdate) = 0;
    /** Each older candidate's `totalCost`, against its week without `mainShift`; each week fetched once. */
    [[nodiscard]] virtual QCoro::Task<void> updateWithCost(
        OlderShiftPtr mainShift, std::vector<OlderShiftPtr> swapShifts)
        = 0;
};

/**
 * EstimatedEaringsServiceProtocol over the shifts service. Switched by the store setting
 * "show_shift_cost_info": off, nothing is sent or written. The per-shift work of a call starts all at once
 * on the calling thread, which must run an event loop; every write happens there.
 * Work still running when the service goes writes 0 (or nothing, before its week was fetched).
 */
class EstimatedEaringsService final : public EstimatedEaringsServiceProtocol {
public:
    EstimatedEaringsService(std::shared_ptr<ShiftsServiceProtocol> service, std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<ShiftsCacheLayerProtocol> cache, std::shared_ptr<AuthCacheLayer> authCache,
        std::shared_ptr<ShiftConverterProtocol> shiftConverter);
    ~EstimatedEaringsService() override;
    EstimatedEaringsService(const EstimatedEaringsService &) = delete;
    EstimatedEaringsService &operator=(const EstimatedEaringsService &) = delete;

    [[nodiscard]] QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr> shifts) override;
    [[nodiscard]] QCoro::Task<void> updateWithCost(ShiftDTOPtr shift, std::vector<ShiftDTOPtr> swaps) override;
    [[nodiscard]] QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr> shiftsToUpdate) override;
    [[nodiscard]] QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr> shiftsToUpdate) override;
    [[nodiscard]] QCoro::Task<void> updateWithCost(
        OlderShiftPtr mainShift, std::vector<OlderShiftPtr> swapShifts) override;
    /** The newer records' form of the candidates' pricing: each week fetched once. */
    [[nodiscard]] QCoro::Task<void> updateWithCostOfSwaps(ShiftDTOPtr mainShift, std::vector<ShiftDTOPtr> swapShifts);

    /** The older screens' forms: `completion` runs once on the main thread when every write is done. */
    void updateWithCost(std::vector<OlderShiftPtr> shiftsToUpdate, std::function<void()> completion);
    void updateWithCost(
        OlderShiftPtr mainShift, std::vector<OlderShiftPtr> swapShifts, std::function<void()> completion);

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace kv
