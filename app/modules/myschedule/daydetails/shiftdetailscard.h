#pragma once

#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kv {

/** The two tabs of a day's details, in the order the screens show them. */
enum class MyScheduleDetailsSection : std::int64_t { myShift = 0, everyoneElse = 1 };

inline constexpr std::array<MyScheduleDetailsSection, 2> allMyScheduleDetailsSections{
    MyScheduleDetailsSection::myShift, MyScheduleDetailsSection::everyoneElse};

[[nodiscard]] std::optional<MyScheduleDetailsSection> myScheduleDetailsSection(std::int64_t rawValue);

/**
 * One card of the My Shift tab: its kind, the date it belongs to and the shift of the view model
 * behind it (for a swap the user is asked to accept, the swapping shift of the first proposal).
 */
class ShiftDetailsCard {
public:
    enum class Kind {
        noShift,
        regular,
        pickup,
        cancelPickup,
        offered,
        cancelRelease,
        otherStore,
        swapInitiator,
        swapAcceptor,
        cancelPickupSingle,
        remainderShift,
        offeredShift,
    };

    ShiftDetailsCard(Kind kind, Instant date, ShiftDTOPtr shift = {})
        : m_kind(kind), m_date(date), m_shift(std::move(shift))
    {
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] Instant date() const { return m_date; }
    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_shift; }

    /**
     * The shift the card stands for, for the screen's title tag: the view model's own shift for a
     * regular card, a copy for the cards whose screens may change it, none for the list kinds.
     */
    [[nodiscard]] ShiftDTOPtr underlyingShift() const;

    /**
     * The card's identity for list diffing: its kind and the whole second of its date. Two cards
     * of one kind in the same second are the same card; the tab never holds two such.
     */
    [[nodiscard]] std::size_t id() const;

    /** Cancel-pick-up-single shares the swap acceptor's identity number, as list diffing expects. */
    [[nodiscard]] static std::int64_t kindNumber(Kind kind);

private:
    Kind m_kind;
    Instant m_date;
    ShiftDTOPtr m_shift;
};

} // namespace kv
