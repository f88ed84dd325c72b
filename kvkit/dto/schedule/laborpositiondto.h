#pragma once

#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * One labour position within a shift: a part of the shift worked in a named position. Shared
 * and writable (held as LaborPositionDTOPtr); two positions are equal only when they are the
 * same object. `start` and `end` stay ISO-8601 texts ("yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX").
 */
struct LaborPositionDTO {
    std::int64_t id{};
    QString name{};
    QString shortName{};
    QString start{};
    QString end{};

    /**
     * "<short name> <start> - <end>" with the times as "h:mm a" in the named zone (the device
     * zone when the name names no zone), e.g. "MGR 9:00 AM - 5:30 PM"; nothing when either
     * instant does not parse.
     */
    [[nodiscard]] std::optional<QString> itemDisplayName(const QString &timeZone) const;

    static const json::Fields<LaborPositionDTO> &jsonFields();
};

using LaborPositionDTOPtr = std::shared_ptr<LaborPositionDTO>;

} // namespace kv

template <> struct kv::json::Codec<kv::LaborPositionDTOPtr> : kv::json::SharedMutableCodec<kv::LaborPositionDTO> {};
