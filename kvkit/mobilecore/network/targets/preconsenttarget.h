/*
 * Declares a request with one case and no arguments. No date is passed in, so which day is meant
 * is left to the server.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

namespace kv {

/** The day's shift pre-consents. */
class PreConsentTarget {
public:
    static constexpr const char *typeName = "PreConsentTarget";

    enum class Case { currentDayConsents };

    [[nodiscard]] static PreConsentTarget currentDayConsents() { return PreConsentTarget(); }

    [[nodiscard]] Case kind() const { return Case::currentDayConsents; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    PreConsentTarget() = default;
};

} // namespace kv
