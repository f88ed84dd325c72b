/*
 * Unpacks the colour one byte at a time, so 0x0CA2D0 becomes (12, 162, 208), and clamps alpha into
 * 0 to 1.
 */
#include "uicomponents/theme/hexcolor.h"

namespace kv {

QColor colorFromHex(std::uint64_t hex, double alpha)
{
    const int red = static_cast<int>((hex >> 16) & 0xFF);
    const int green = static_cast<int>((hex >> 8) & 0xFF);
    const int blue = static_cast<int>(hex & 0xFF);
    QColor color(red, green, blue);
    color.setAlphaF(static_cast<float>(qBound(0.0, alpha, 1.0)));
    return color;
}

} // namespace kv
