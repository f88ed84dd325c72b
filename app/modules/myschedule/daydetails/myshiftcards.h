#pragma once

#include "myschedule/daydetails/shiftcardviewmodels.h"

#include "dto/offers/offermodeldto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"

#include <QString>

#include <memory>
#include <vector>

namespace kv {

class ShiftItemType;

/** What the My Shift cards of one row are made from. */
struct MyShiftDayData {
    std::shared_ptr<const ScheduleConfigDTO> config;
    std::vector<EmployeeDTOPtr> employees;
    /** The shifts on the other side of the user's trades. */
    std::vector<ShiftDTOPtr> tradeShifts;
    std::vector<OfferModelDTO> offers;
};

/**
 * The cards of the My Shift tab for one schedule row: which kind a row gets (an own shift by its
 * first trade), and each card's texts from the info builder. Pure: loads nothing.
 */
class MyShiftCards {
public:
    /** Which design's cards: the classic one lists offered open shifts and shows no remainder or offer row. */
    enum class Design { newDesign, classic };

    /**
     * New cards, owned by the caller. An own shift in a trade the data cannot describe (no swap
     * partner among the trade shifts, a remainder that is not a partial release) gets none.
     * `mbpInfo` is the regular shift's planned meals and breaks, for the classic card.
     */
    [[nodiscard]] static std::vector<ShiftCardViewModel *> make(const ShiftItemType &row, const MyShiftDayData &data,
        const ShiftCardContext &context, Design design = Design::newDesign, const QString &mbpInfo = {});

    /**
     * The other side of a swap the user started: of the shift's first trade, the shift asked for, else
     * the shift the trade comes from; never the user's own, which either end of the trade may name.
     */
    [[nodiscard]] static ShiftDTOPtr swappingShift(const ShiftDTO &shift, const std::vector<ShiftDTOPtr> &tradeShifts);

    /** "Switch to store <b>name</b> to ...": the name escaped, since the line is shown as rich text. */
    [[nodiscard]] static QString switchStoreLine(const QString &storeName);
};

} // namespace kv
