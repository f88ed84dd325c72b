#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace kv {

namespace older {
class Shift;
}

/**
 * The line under a shift of the oldest schedule screens: its schedule, job and location followed directly by
 * the estimated earnings when the shift has a cost (nothing is added below one cent).
 */
class ShiftCostDisplay {
public:
    /** The base text (empty when none) followed by the formatted cost in cents. */
    [[nodiscard]] static QString withCost(const QString &base, std::int64_t cents);
    [[nodiscard]] static QString getScheduleJobLocationCostDisplayString(const older::Shift &shift);
    /** The same for the partner's shift of the swap the user asked for, with its `swapTotalCost`. */
    [[nodiscard]] static QString getSwapScheduleJobLocationCostDisplayString(const older::Shift &shift);
    /**
     * A swap dictionary's line: the base text, and the cost only when its "totalCost" entry is a text holding
     * a whole number (an optional sign and decimal digits, nothing else).
     */
    [[nodiscard]] static QString getSwapScheduleJobLocationCostDisplayString(
        const QString &base, const QVariant &totalCost);
};

} // namespace kv
