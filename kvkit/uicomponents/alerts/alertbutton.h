#pragma once

#include <QString>

#include <functional>

namespace kv {

/** One button of an alert: its title, how it is drawn, and what a tap runs (may be empty). */
struct AlertButton {
    enum class Style { defaultStyle, cancel, destructive };

    QString title;
    Style style = Style::defaultStyle;
    std::function<void()> action;
    /** The name by which tests find the button on screen; empty: its place among the buttons. */
    QString identifier{};

    /** The default-style "OK" button (localised), running `action` when given. */
    [[nodiscard]] static AlertButton ok(std::function<void()> action = {});
};

} // namespace kv
