#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kv {

/** The marks a shift can carry, each drawn as a one-letter coloured badge. */
enum class SchedulerAttribute {
    borrowed = 0,
    minor = 1,
    voluntaryStandby = 2,
    shiftNote = 3,
    preConsent = 4,
};

/** The attribute of a raw value; none outside 0 to 4. */
[[nodiscard]] std::optional<SchedulerAttribute> schedulerAttribute(int rawValue);
/** "B", "M", "V", "N" or "C". */
[[nodiscard]] QString attributeLetter(SchedulerAttribute attribute);
[[nodiscard]] QColor attributeColor(SchedulerAttribute attribute);

} // namespace kv
