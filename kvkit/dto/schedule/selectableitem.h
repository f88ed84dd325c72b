#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <concepts>

namespace kv {

/**
 * A record that a picker lists: it has a JSON coding and a display text. Equality is the
 * record's own where it defines one, otherwise identity of the shared objects the picker holds.
 */
template <class T>
concept SelectableItem = json::Record<T> && requires(const T &item) {
    {
        item.itemDisplayName()
    } -> std::convertible_to<QString>;
};

} // namespace kv
