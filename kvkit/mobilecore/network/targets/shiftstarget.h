#pragma once

#include "dto/schedule/partialreleasedto.h"
#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ShiftDTO;
struct ShiftEditReasonDTO;
struct ShiftTradeReasonDTO;
class ShiftBreakDTO;

/** Posted and pending shifts, shift edits and breaks, notes, costs and pay, releases, pick-ups and swaps. */
class ShiftsTarget {
public:
    static constexpr const char *typeName = "ShiftsTarget";

    enum class Case {
        possibleSwaps,
        postedShifts,
        pendingShifts,
        otherStoresShifts,
        possiblePickupsShifts,
        batchUpdate,
        batchUpdateV1,
        postedWeek,
        create,
        update,
        delete_,
        shiftBreaks,
        createBreak,
        editBreak,
        deleteBreak,
        weekHoursReport,
        shiftNotes,
        shiftNotesIn,
        cost,
        predictabilityPay,
        whoElseIsWorking,
        estimatedPay,
        releaseShift,
        releasePartialShift,
        consentRequired,
        cancelTradeShift,
        pickupShift,
        swapShift,
        acceptSwap,
        nonWorking,
        minorRulesViolations,
        reasonCodes,
    };

    using Shifts = std::vector<std::shared_ptr<ShiftDTO>>;
    using ShiftBreaks = std::vector<std::shared_ptr<const ShiftBreakDTO>>;

    [[nodiscard]] static ShiftsTarget possibleSwaps(std::int64_t shiftID);
    [[nodiscard]] static ShiftsTarget postedShifts(
        std::optional<std::int64_t> employeeID, QString startDate, QString endDate);
    [[nodiscard]] static ShiftsTarget pendingShifts(
        std::optional<std::int64_t> employeeID, QString startDate, QString endDate);
    [[nodiscard]] static ShiftsTarget otherStoresShifts(std::int64_t employeeID, QString startDate, QString endDate);
    [[nodiscard]] static ShiftsTarget possiblePickupsShifts(
        std::int64_t employeeID, QString startDate, QString endDate);
    [[nodiscard]] static ShiftsTarget batchUpdate(QString date, std::int64_t employeeId, Shifts shifts);
    [[nodiscard]] static ShiftsTarget batchUpdateV1(
        QString date, std::int64_t employeeId, Shifts shifts, std::shared_ptr<const ShiftEditReasonDTO> editReason);
    [[nodiscard]] static ShiftsTarget postedWeek(QString date, std::optional<std::int64_t> employeeId);
    [[nodiscard]] static ShiftsTarget create(std::shared_ptr<ShiftDTO> shift);
    [[nodiscard]] static ShiftsTarget update(std::int64_t shiftId, std::shared_ptr<ShiftDTO> shift);
    /** The case `delete`, a keyword in C++. */
    [[nodiscard]] static ShiftsTarget delete_(std::int64_t shiftId);
    [[nodiscard]] static ShiftsTarget shiftBreaks(std::optional<QString> date);
    [[nodiscard]] static ShiftsTarget createBreak(ShiftBreaks shiftBreaks, std::int64_t shiftId);
    [[nodiscard]] static ShiftsTarget editBreak(
        std::shared_ptr<const ShiftBreakDTO> shiftBreak, std::int64_t shiftBreakId);
    [[nodiscard]] static ShiftsTarget deleteBreak(std::vector<std::int64_t> shiftBreaks);
    [[nodiscard]] static ShiftsTarget weekHoursReport(QString dateInWeek);
    [[nodiscard]] static ShiftsTarget shiftNotes(QString dateInWeek);
    [[nodiscard]] static ShiftsTarget shiftNotesIn(QString start, QString end);
    [[nodiscard]] static ShiftsTarget cost(Shifts shifts);
    [[nodiscard]] static ShiftsTarget predictabilityPay(Shifts shifts);
    [[nodiscard]] static ShiftsTarget whoElseIsWorking(QString start, QString end, std::int64_t employeeId);
    [[nodiscard]] static ShiftsTarget estimatedPay(QString start, QString end);
    [[nodiscard]] static ShiftsTarget releaseShift(
        std::int64_t shiftId, std::shared_ptr<const ShiftTradeReasonDTO> reason);
    [[nodiscard]] static ShiftsTarget releasePartialShift(
        std::int64_t shiftId, std::int64_t offset, PartialReleaseDTO data);
    [[nodiscard]] static ShiftsTarget consentRequired(Shifts shifts);
    [[nodiscard]] static ShiftsTarget cancelTradeShift(std::int64_t shiftId);
    [[nodiscard]] static ShiftsTarget pickupShift(std::int64_t shiftId, QString reason);
    [[nodiscard]] static ShiftsTarget swapShift(
        std::int64_t initiatorShiftId, std::int64_t acceptorShiftId, QString reason);
    [[nodiscard]] static ShiftsTarget acceptSwap(std::int64_t tradeId);
    [[nodiscard]] static ShiftsTarget nonWorking(QString start, QString end);
    [[nodiscard]] static ShiftsTarget minorRulesViolations(Shifts shifts);
    [[nodiscard]] static ShiftsTarget reasonCodes();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit ShiftsTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0; ///< the shift, trade, break or employee the path names
    std::int64_t m_otherId = 0; ///< second number: employee of a batch, offset, acceptor shift
    std::optional<std::int64_t> m_employeeId;
    std::optional<QString> m_date;
    QString m_start;
    QString m_end;
    QString m_text;
    Shifts m_shifts;
    std::shared_ptr<ShiftDTO> m_shift;
    std::shared_ptr<const ShiftEditReasonDTO> m_editReason;
    ShiftBreaks m_breaks;
    std::shared_ptr<const ShiftBreakDTO> m_break;
    std::vector<std::int64_t> m_ids;
    std::shared_ptr<const ShiftTradeReasonDTO> m_tradeReason;
    std::optional<PartialReleaseDTO> m_partialRelease;
};

} // namespace kv
