#pragma once

#include "dto/coding/json.h"
#include "dto/rules/breaktype.h"

#include <cstdint>

namespace kv {

/** One pause that a break rule plans; a shared record fixed at construction. */
class BreakRuleConfig {
public:
    BreakRuleConfig(std::int64_t id, std::int64_t ruleId, BreakType breakType, double length, bool paid,
        bool requireWaiver, double maxWaiver, double minWaiver, double maxHours, double minHours, bool recurring);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] std::int64_t ruleId() const { return m_ruleId; }
    [[nodiscard]] BreakType breakType() const { return m_breakType; }
    /** Minutes of each pause. */
    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] bool paid() const { return m_paid; }
    [[nodiscard]] bool requireWaiver() const { return m_requireWaiver; }
    [[nodiscard]] double maxWaiver() const { return m_maxWaiver; }
    [[nodiscard]] double minWaiver() const { return m_minWaiver; }
    /** For a recurring pause, the further shift hours after which one more is due; 0 or less means minHours. */
    [[nodiscard]] double maxHours() const { return m_maxHours; }
    /** Shift length in hours from which the pause is due. */
    [[nodiscard]] double minHours() const { return m_minHours; }
    [[nodiscard]] bool recurring() const { return m_recurring; }

    static const json::Fields<BreakRuleConfig> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BreakRuleConfig() = default;

    std::int64_t m_id = 0;
    std::int64_t m_ruleId = 0;
    BreakType m_breakType = BreakType::meal;
    double m_length = 0;
    bool m_paid = false;
    bool m_requireWaiver = false;
    double m_maxWaiver = 0;
    double m_minWaiver = 0;
    double m_maxHours = 0;
    double m_minHours = 0;
    bool m_recurring = false;
};

} // namespace kv
