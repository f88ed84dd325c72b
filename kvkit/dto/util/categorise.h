#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

/**
 * Groups a sequence by key: each element is passed to `key` once, in order, and appended to the
 * list of its key; the lists keep the sequence's order and only keys that occur are present.
 */
template <std::ranges::input_range R, class KeyFn> auto categorise(R &&sequence, KeyFn key)
{
    using Element = std::ranges::range_value_t<R>;
    using Key = std::remove_cvref_t<std::invoke_result_t<KeyFn &, const Element &>>;
    std::unordered_map<Key, std::vector<Element>> groups;
    for (auto &&element : sequence) {
        Key k = std::invoke(key, std::as_const(element));
        groups[std::move(k)].push_back(element);
    }
    return groups;
}

} // namespace kv
