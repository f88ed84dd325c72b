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

// The slot comes from the top bits of the hash multiplied once more. The hash's own middle bits, taken
// before, barely change between texts that differ only in their last bytes (the days of one month, "2024-03-1x",
// differ in the high bytes of the last word read, which a multiply carries only upwards): a month's dates
// shared eight slots and pushed each other out, so that a third of a shift list's texts were made anew.
std::size_t slotOf(std::string_view s)
{
    constexpr int slotBits = 10;
    static_assert(std::size_t(1) << slotBits == slotCount);
    return std::size_t((shortHash(s) * 0x9E3779B97F4A7C15ull) >> (64 - slotBits));
}

QString cachedStringFromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The cache is reached through a plain pointer: a thread_local with a destructor is checked for its first use
// at every access. The owner frees the cache when the thread ends and clears the pointer, so that a text made
// after that gets a cache again, as before.
thread_local Cache *t_cache = nullptr;

struct CacheOwner {
    std::unique_ptr<Cache> cache;
    CacheOwner() = default;
    CacheOwner(const CacheOwner &) = delete;
    CacheOwner &operator=(const CacheOwner &) = delete;
    ~CacheOwner() { t_cache = nullptr; }
};

[[gnu::noinline]] Cache &newCache()
{
    thread_local CacheOwner owner;
    owner.cache = std::make_unique<Cache>();
    t_cache = owner.cache.get();
    return *t_cache;
}

// Out of line, so that a hit, nearly every text, takes no saved registers.
[[gnu::noinline]] QString replaceSlot(Slot &slot, std::string_view utf8)
{
    slot.value = cachedStringFromUtf8(utf8);
    slot.length = std::uint32_t(utf8.size());
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    return slot.value;
}

} // namespace

QString makeString(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > maxShared)
        return cachedStringFromUtf8(utf8);
    Cache *cache = t_cache;
    if (!cache)
        cache = &newCache();
    Slot &slot = cache->slots[slotOf(utf8)];
    if (slot.length == utf8.size() && sameBytes({slot.bytes, slot.length}, utf8))
        return slot.value;
    return replaceSlot(slot, utf8);
}

} // namespace kv::json::detail
