#pragma once

#include "dto/coding/json.h"
#include "dto/rules/minorruleconfigdto.h"

#include <cstdint>

namespace kv {

/** One minor-labour rule of a store: an inclusive age range and its limits. Fixed once built. */
class MinorRuleDTO {
public:
    MinorRuleDTO(
        std::int64_t id, std::int64_t minorRuleId, std::int64_t ageFrom, std::int64_t ageTo, MinorRuleConfigDTO config);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] std::int64_t minorRuleId() const { return m_minorRuleId; }
    /** Lowest age in years the rule covers, inclusive. */
    [[nodiscard]] std::int64_t ageFrom() const { return m_ageFrom; }
    /** Highest age in years the rule covers, inclusive. */
    [[nodiscard]] std::int64_t ageTo() const { return m_ageTo; }
    [[nodiscard]] const MinorRuleConfigDTO &config() const { return m_config; }

    static const json::Fields<MinorRuleDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    MinorRuleDTO() = default;

    std::int64_t m_id = 0;
    std::int64_t m_minorRuleId = 0;
    std::int64_t m_ageFrom = 0;
    std::int64_t m_ageTo = 0;
    MinorRuleConfigDTO m_config;
};

} // namespace kv
