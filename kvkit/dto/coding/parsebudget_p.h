#pragma once

#include <cstddef>
#include <string_view>

namespace kv::json::detail {

/** What the parser's document holds in memory for `text`, counted exactly. */
[[nodiscard]] std::size_t parseFootprintOf(std::string_view text);
/** The cheap bound the budget check tries first: never below parseFootprintOf(). */
[[nodiscard]] std::size_t parseFootprintBoundOf(std::string_view text);

} // namespace kv::json::detail
