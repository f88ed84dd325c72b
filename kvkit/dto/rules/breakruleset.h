#pragma once

#include "dto/coding/json.h"
#include "dto/rules/breakrule.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/** A store's break rule set; a shared record fixed at construction. */
class BreakRuleSet {
public:
    BreakRuleSet(std::int64_t id, std::int64_t companyId, std::int64_t nodeId, QString name, std::int64_t defaultRuleId,
        QString dateModified, bool applyToShifts, std::vector<std::shared_ptr<const BreakRule>> breakRules,
        std::vector<std::int64_t> stores);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] std::int64_t companyId() const { return m_companyId; }
    [[nodiscard]] std::int64_t nodeId() const { return m_nodeId; }
    [[nodiscard]] const QString &name() const { return m_name; }
    /** The BreakRule id for employees without a mapping. */
    [[nodiscard]] std::int64_t defaultRuleId() const { return m_defaultRuleId; }
    [[nodiscard]] const QString &dateModified() const { return m_dateModified; }
    /** True: the server places the pauses on the shifts; false: plans come from the employee's rule. */
    [[nodiscard]] bool applyToShifts() const { return m_applyToShifts; }
    [[nodiscard]] const std::vector<std::shared_ptr<const BreakRule>> &breakRules() const { return m_breakRules; }
    [[nodiscard]] const std::vector<std::int64_t> &stores() const { return m_stores; }

    static const json::Fields<BreakRuleSet> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BreakRuleSet() = default;

    std::int64_t m_id = 0;
    std::int64_t m_companyId = 0;
    std::int64_t m_nodeId = 0;
    QString m_name;
    std::int64_t m_defaultRuleId = 0;
    QString m_dateModified;
    bool m_applyToShifts = false;
    std::vector<std::shared_ptr<const BreakRule>> m_breakRules;
    std::vector<std::int64_t> m_stores;
};

} // namespace kv
