#include "dto/coding/stringcache_p.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace kv::json::detail {

namespace {

constexpr std::size_t maxShared = 32; // longer texts are rarely repeated
constexpr std::size_t slotCount = 1024;

struct Slot {
    QString value;
    std::uint32_t length = 0;
    char bytes[maxShared] = {};
};

// Direct-mapped: a miss replaces the slot, so the cache never grows and never needs a lock.
struct Cache {
    std::array<Slot, slotCount> slots;
};

QString cachedStringFromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

QString makeString(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > maxShared)
        return cachedStringFromUtf8(utf8);
    thread_local std::unique_ptr<Cache> cache;
    if (!cache)
        cache = std::make_unique<Cache>();
    Slot &slot = cache->slots[std::size_t(shortHash(utf8) >> 32) & (slotCount - 1)];
    if (slot.length == utf8.size() && sameBytes({slot.bytes, slot.length}, utf8))
        return slot.value;
    slot.value = cachedStringFromUtf8(utf8);
    slot.length = std::uint32_t(utf8.size());
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    return slot.value;
}

} // namespace kv::json::detail
