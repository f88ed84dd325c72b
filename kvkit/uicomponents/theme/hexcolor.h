#pragma once

#include <QColor>

#include <cstdint>

namespace kv {

/** A colour from an integer 0xRRGGBB; bits above 23 are ignored and the alpha (0 to 1) is passed through. */
[[nodiscard]] QColor colorFromHex(std::uint64_t hex, double alpha = 1.0);

} // namespace kv
