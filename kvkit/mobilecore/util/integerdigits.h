#pragma once

namespace kv {

/** Every value below 10, negative ones included. */
[[nodiscard]] constexpr bool isOneDigit(long long value)
{
    return value < 10;
}

/** 10 to 99. */
[[nodiscard]] constexpr bool isTwoDigits(long long value)
{
    return value >= 10 && value <= 99;
}

} // namespace kv
