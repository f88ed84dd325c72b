#include "dto/coding/stringcache_p.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace kv::json::detail {

namespace {

constexpr std::size_t maxShared = 32; // longer texts are rarely repeated
constexpr std::size_t slotCount = 1024;

// References to a slot's text are taken ahead, many in one locked add, and a hit hands one of them out with no
// locked increment of its own: that increment, a full barrier amid the decode's stores, was a third of a hit's
// time. The count then says more holders than there are, which only makes a holder that writes copy the text
// first, as the slot's own reference already does; the spares are given back when the slot's text changes and
// when the cache ends, and the slot's own reference keeps the count above them until then.
constexpr int sparesTaken = 256;

struct Slot {
    QString value;
    // The document in which the text came in or was read again, unless a miss spared it since.
    std::uint32_t readIn = 0;
    std::uint16_t spare = 0; // references to value's text held for hits
    std::uint8_t length = 0;
    char bytes[maxShared] = {};

    Slot() = default;
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    ~Slot() { giveBackSpares(); }

    QString handOut()
    {
        QString::DataPointer &text = value.data_ptr();
        if (spare == 0) {
            if (text.d_ptr() == nullptr) // no shared data to count: a plain copy
                return value;
            text.d_ptr()->ref_.fetchAndAddRelaxed(sparesTaken);
            spare = sparesTaken;
        }
        --spare;
        return QString(QString::DataPointer(text.d_ptr(), text.data(), text.size));
    }

    void giveBackSpares()
    {
        if (spare != 0) {
            value.data_ptr().d_ptr()->ref_.fetchAndSubOrdered(spare);
            spare = 0;
        }
    }
};
static_assert(sizeof(Slot) == 64, "the count of spares fits in what a slot took before");
static_assert(maxShared <= 255, "a slot's length is one byte");

// Direct-mapped, so the cache never grows and never needs a lock. A miss replaces the slot only when its text was
// not read again in this document since the last miss on it: two texts that share a slot and come in turn would
// otherwise push each other out at every read, while this way the one in the slot keeps it and the other alone is
// made anew. A text read in an earlier document is replaced at once, so that a new answer's texts take their slots
// on their first appearance.
struct Cache {
    std::array<Slot, slotCount> slots;
    std::uint32_t document = 1; // never 0, the mark of a slot a miss spared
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
[[gnu::noinline]] QString missSlot(Slot &slot, std::uint32_t document, std::string_view utf8)
{
    if (slot.readIn == document) {
        slot.readIn = 0;
        return cachedStringFromUtf8(utf8);
    }
    slot.giveBackSpares();
    slot.value = cachedStringFromUtf8(utf8);
    slot.length = std::uint8_t(utf8.size());
    // A text that comes in is spared the first miss after it, so that it is not pushed out before it is read again.
    slot.readIn = document;
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    return slot.handOut();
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
    if (slot.length == utf8.size() && sameBytes({slot.bytes, slot.length}, utf8)) {
        slot.readIn = cache->document;
        return slot.handOut();
    }
    return missSlot(slot, cache->document, utf8);
}

void newDocumentForTexts()
{
    if (Cache *cache = t_cache; cache && ++cache->document == 0)
        cache->document = 1;
}

} // namespace kv::json::detail
