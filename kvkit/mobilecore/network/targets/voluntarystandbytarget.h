#pragma once

#include "mobilecore/network/requestdescription.h"

#include <memory>

namespace kv {

struct VoluntaryStandbyListDTO;

/** The employee's voluntary stand-by entry; sends "Content-Type: application/json" on every case. */
class VoluntaryStandByTarget {
public:
    static constexpr const char *typeName = "VoluntaryStandByTarget";

    enum class Case { update, value };

    [[nodiscard]] static VoluntaryStandByTarget update(std::shared_ptr<const VoluntaryStandbyListDTO> value);
    [[nodiscard]] static VoluntaryStandByTarget value();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit VoluntaryStandByTarget(Case c) : m_case(c) {}

    Case m_case;
    std::shared_ptr<const VoluntaryStandbyListDTO> m_value;
};

} // namespace kv
