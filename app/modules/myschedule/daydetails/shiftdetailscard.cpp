/*
 * Turns a card's kind, date and shift into the shift a screen works on and a hash for list
 * diffing, and raw tab numbers into sections.
 */
#include "myschedule/daydetails/shiftdetailscard.h"

#include <QHashFunctions>

namespace kv {

std::optional<MyScheduleDetailsSection> myScheduleDetailsSection(std::int64_t rawValue)
{
    switch (rawValue) {
    case 0:
        return MyScheduleDetailsSection::myShift;
    case 1:
        return MyScheduleDetailsSection::everyoneElse;
    default:
        // Any number but 0 or 1, negatives included, gives no section.
        return std::nullopt;
    }
}

ShiftDTOPtr ShiftDetailsCard::underlyingShift() const
{
    // The shift defaults to empty, and the copying kinds below dereference it.
    if (!m_shift)
        return {};
    switch (m_kind) {
    case Kind::regular:
    case Kind::swapAcceptor:
        return m_shift;
    case Kind::cancelRelease:
    case Kind::cancelPickupSingle:
    case Kind::swapInitiator:
        return m_shift->makeCopy();
    case Kind::noShift:
    case Kind::pickup:
    case Kind::cancelPickup:
    case Kind::offered:
    case Kind::otherStore:
    case Kind::remainderShift:
    case Kind::offeredShift:
        break;
    }
    return {};
}

std::int64_t ShiftDetailsCard::kindNumber(Kind kind)
{
    switch (kind) {
    case Kind::noShift:
        return 0;
    case Kind::regular:
        return 1;
    case Kind::pickup:
        return 2;
    case Kind::cancelPickup:
        return 3;
    case Kind::offered:
        return 4;
    case Kind::cancelRelease:
        return 5;
    case Kind::otherStore:
        return 6;
    case Kind::swapInitiator:
        return 7;
    case Kind::swapAcceptor:
    case Kind::cancelPickupSingle:
        return 8;
    case Kind::remainderShift:
        return 9;
    case Kind::offeredShift:
        return 10;
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new kind lacks a number.
    return -1;
}

std::size_t ShiftDetailsCard::id() const
{
    // Truncation toward zero: -1.5 s counts as -1.
    const auto seconds = static_cast<std::int64_t>(m_date.secondsSince1970);
    // A regular card at 12.9 s hashes 12 and 1; the constant seed keeps equal cards equal between
    // calls.
    return qHashMulti(0, seconds, kindNumber(m_kind));
}

} // namespace kv
