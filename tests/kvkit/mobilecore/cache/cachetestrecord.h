#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv::test {

/** A small record of the shape the cache layers keep. */
struct CacheTestRecord {
    std::int32_t id = 0;
    QString name;
    std::optional<QString> note;

    static const json::Fields<CacheTestRecord> &jsonFields();
    bool operator==(const CacheTestRecord &) const = default;
};

} // namespace kv::test
