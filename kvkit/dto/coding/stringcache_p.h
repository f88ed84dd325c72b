#pragma once

#include "dto/coding/json.h" // makeString

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kv::json::detail {

inline std::uint64_t load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint64_t load4(const char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/** A document is being read: the texts' shared copies from earlier documents give way to its own at once. */
void newDocumentForTexts();

/** Byte equality of two short texts (keys, codes) in a few word compares instead of a library call. */
inline bool sameBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char *p = a.data();
    const char *q = b.data();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            if (load8(p + i) != load8(q + i))
                return false;
        return load8(p + n - 8) == load8(q + n - 8);
    }
    if (n >= 4)
        return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

/**
 * A cheap hash of a short text: its length and overlapping words covering every byte up to 32
 * bytes (longer texts hash their first and last 16). Only for tables that compare on a hit.
 */
inline std::uint64_t shortHash(std::string_view s)
{
    const char *p = s.data();
    const std::size_t n = s.size();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n >= 8) {
        a = load8(p);
        b = load8(p + n - 8);
        if (n > 16) {
            a ^= (load8(p + 8) << 21) | (load8(p + 8) >> 43);
            b ^= (load8(p + n - 16) << 43) | (load8(p + n - 16) >> 21);
        }
    } else if (n >= 4) {
        a = load4(p);
        b = load4(p + n - 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            a = (a << 8) | static_cast<unsigned char>(p[i]);
    }
    const std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ ((b + n) * 0xC2B2AE3D27D4EB4Full);
    return h ^ (h >> 29);
}

} // namespace kv::json::detail
