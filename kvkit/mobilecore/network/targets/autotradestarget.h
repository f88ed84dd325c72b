#pragma once

#include "dto/offers/autotradedto.h"
#include "mobilecore/network/requestdescription.h"

#include <cstdint>
#include <optional>

namespace kv {

/** Standing auto pick-up and auto release rules. */
class AutoTradesTarget {
public:
    static constexpr const char *typeName = "AutoTradesTarget";

    enum class Case { create, delete_, autoTrades };

    [[nodiscard]] static AutoTradesTarget create(AutoTradeDTO autoTrade);
    /** The case `delete`, a keyword in C++. */
    [[nodiscard]] static AutoTradesTarget delete_(std::int64_t id);
    [[nodiscard]] static AutoTradesTarget autoTrades();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit AutoTradesTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0;
    std::optional<AutoTradeDTO> m_autoTrade;
};

} // namespace kv
