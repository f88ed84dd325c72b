#pragma once

#include "dto/coding/json.h"
#include "dto/rules/breakruleconfig.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/** One rule of a store's break rule set; a shared record fixed at construction. */
class BreakRule {
public:
    BreakRule(std::int64_t id, std::int64_t ruleSetId, QString name, std::int64_t ruleType,
        std::vector<std::shared_ptr<const BreakRuleConfig>> configs);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] std::int64_t ruleSetId() const { return m_ruleSetId; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] std::int64_t ruleType() const { return m_ruleType; }
    /** The rule's pauses, in server order. */
    [[nodiscard]] const std::vector<std::shared_ptr<const BreakRuleConfig>> &configs() const { return m_configs; }

    static const json::Fields<BreakRule> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BreakRule() = default;

    std::int64_t m_id = 0;
    std::int64_t m_ruleSetId = 0;
    QString m_name;
    std::int64_t m_ruleType = 0;
    std::vector<std::shared_ptr<const BreakRuleConfig>> m_configs;
};

} // namespace kv
