#pragma once

// Number <-> text helpers shared by the JSON facade and the tolerant decoders.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::json::detail {

/**
 * The shortest text that reads back to the same double, always with a fraction or an exponent:
 * "1.0", "0.5", "2.5e-07", "1e+16"; "nan", "inf" and "-inf" for the non-finite values.
 */
[[nodiscard]] std::string shortestText(double v);
/** As above for single precision: the shortest text that reads back to the same float. */
[[nodiscard]] std::string shortestText(float v);

/**
 * Writes the JSON number of a finite value into `buf` (32 bytes are enough) and returns its length:
 * the shortest text that reads back to the same value, "-0.0" for negative zero, and an exponent
 * wherever a bare integer would fall outside the 64-bit integer range.
 */
[[nodiscard]] std::size_t writeNumber(char *buf, std::size_t size, double v);
[[nodiscard]] std::size_t writeNumber(char *buf, std::size_t size, float v);

/**
 * The double rounds to a finite float: below 2^128 - 2^103 in magnitude, so that the shortest text of
 * the largest float ("3.4028235e+38", a little above it) still reads back.
 */
[[nodiscard]] constexpr bool fitsFloat(double v)
{
    return v < 340282356779733661637539395458142568448.0 && v > -340282356779733661637539395458142568448.0;
}

/** The whole text as one C-locale strtod number (no white space around it); empty when it is not one. */
[[nodiscard]] std::optional<double> parseCDouble(std::string_view text);
/** The whole text as one C-locale strtof number. */
[[nodiscard]] std::optional<float> parseCFloat(std::string_view text);

/** "[+-]digits" with nothing else, in the signed 64-bit range. */
[[nodiscard]] std::optional<std::int64_t> parseStrictInt64(std::string_view text);
/** "[+-]digits" in the unsigned 64-bit range; a minus sign only before zeros. */
[[nodiscard]] std::optional<std::uint64_t> parseStrictUInt64(std::string_view text);

} // namespace kv::json::detail
