#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/schedulecoding.h"

#include <QString>

#include <cstdint>
#include <memory>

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

    static const json::Fields<LaborPositionDTO> &jsonFields();
};

using LaborPositionDTOPtr = std::shared_ptr<LaborPositionDTO>;

} // namespace kv

template <>
struct kv::json::Codec<kv::LaborPositionDTOPtr> : kv::schedulecoding::SharedMutableCodec<kv::LaborPositionDTO> {
};
