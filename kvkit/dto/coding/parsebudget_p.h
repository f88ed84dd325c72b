#pragma once

#include <cstddef>
#include <string_view>

namespace kv::json::detail {

/** What the parser's document holds in memory for `text`, counted exactly. */
[[nodiscard]] std::size_t parseFootprintOf(std::string_view text);
/** The processor level the bound is counted for: the baseline every build runs on, or AVX2 where present. */
enum class ProcessorLevel { baseline, wide };
/** Whether this processor runs the wide level; where it does not, asking for it counts on the baseline. */
[[nodiscard]] bool wideProcessorLevelAvailable();
/** The cheap bound the budget check tries first: never below parseFootprintOf(). */
[[nodiscard]] std::size_t parseFootprintBoundOf(std::string_view text, ProcessorLevel level = ProcessorLevel::wide);

} // namespace kv::json::detail
