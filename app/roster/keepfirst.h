#pragma once

#include <utility>

namespace kv {

/** Inserts only when the key is new: a lookup then finds the first entry, as a scan from the front would. */
template <class Hash, class Key, class Value> void keepFirst(Hash &hash, const Key &key, Value &&value)
{
    if (!hash.contains(key))
        hash.insert(key, std::forward<Value>(value));
}

} // namespace kv
