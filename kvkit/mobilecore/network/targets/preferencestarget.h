#pragma once

#include "mobilecore/network/requestdescription.h"

#include <cstdint>
#include <map>

namespace kv {

/** Profile show/hide, push and e-mail preferences. */
class PreferencesTarget {
public:
    static constexpr const char *typeName = "PreferencesTarget";

    enum class Case { showHidePreferences, setShowHidePreferences, pushPreferences, emailPreferences, preferences };

    /** Preference id to its new state. */
    using Values = std::map<std::int64_t, bool>;

    [[nodiscard]] static PreferencesTarget showHidePreferences(std::int64_t id);
    /** A GET that carries the new value in its path. */
    [[nodiscard]] static PreferencesTarget setShowHidePreferences(std::int64_t id, std::int64_t prefId, bool value);
    [[nodiscard]] static PreferencesTarget pushPreferences(Values values);
    [[nodiscard]] static PreferencesTarget emailPreferences(Values values);
    [[nodiscard]] static PreferencesTarget preferences();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit PreferencesTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0;
    std::int64_t m_prefId = 0;
    bool m_value = false;
    Values m_values;
};

} // namespace kv
