#pragma once

#include <QString>

#include <cstdint>

namespace kv {

/** The estimated-earnings suffix of a shift line. */
class EstimatedEarningsFormatter {
public:
    /** " | Estimated Earning $123.45" for 12345 cents (the label translated); empty below one cent. */
    [[nodiscard]] static QString format(std::int64_t value);
};

} // namespace kv
