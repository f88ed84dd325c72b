#pragma once

// Number <-> text helpers shared by the JSON facade and the tolerant decoders.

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

/** The whole text as one C-locale strtod number (no white space around it); empty when it is not one. */
[[nodiscard]] std::optional<double> parseCDouble(std::string_view text);
/** The whole text as one C-locale strtof number. */
[[nodiscard]] std::optional<float> parseCFloat(std::string_view text);

/** "[+-]digits" with nothing else, in the signed 64-bit range. */
[[nodiscard]] std::optional<std::int64_t> parseStrictInt64(std::string_view text);
/** "[+-]digits" in the unsigned 64-bit range; a minus sign only before zeros. */
[[nodiscard]] std::optional<std::uint64_t> parseStrictUInt64(std::string_view text);

} // namespace kv::json::detail
