#pragma once

namespace kv {

/** Layout numbers (points) of the login flow's screens. */
struct AuthenticationUIConstants {
    AuthenticationUIConstants() = delete;
    static constexpr double containerMaxWidth = 310;
    static constexpr double containerOuterPadding = 32;
    static constexpr double containerInnerTopPadding = 30;
    static constexpr double containerInnerPadding = 20;
};

} // namespace kv
