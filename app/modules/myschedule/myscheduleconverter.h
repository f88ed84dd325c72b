#pragma once

#include "foundation/instant.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv {

/**
 * Turns the moment a schedule push or deep link names (milliseconds since 1970, as text under
 * "action_id") into the date the schedule list looks for: the instant whose UTC clock reading is
 * the store's clock reading at that moment.
 */
namespace MyScheduleConverter {
/** None without a payload, without a text "action_id", or when the text is not wholly a number. */
[[nodiscard]] std::optional<Instant> convert(const std::optional<QVariantMap> &userInfo, const QString &timeZone);
/** None when `timeZone` names no zone. The store's offset is the one in force at the moment itself. */
[[nodiscard]] std::optional<Instant> convert(double timeInterval, const QString &timeZone);
} // namespace MyScheduleConverter

} // namespace kv
