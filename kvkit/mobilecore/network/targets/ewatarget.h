/*
 * Declares a request with a single case and no arguments, so an object stores nothing and kind()
 * answers with a constant.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

namespace kv {

/** The earned-wage banner. */
class EWATarget {
public:
    static constexpr const char *typeName = "EWATarget";

    enum class Case { bannerInfo };

    [[nodiscard]] static EWATarget bannerInfo() { return EWATarget(); }

    [[nodiscard]] Case kind() const { return Case::bannerInfo; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    EWATarget() = default;
};

} // namespace kv
