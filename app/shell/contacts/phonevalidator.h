#pragma once

#include "shell/utilities/validator.h"

#include <QString>

namespace kv {

/**
 * The device-side check of a phone number: `minSymbols` to `maxSymbols` characters, the first a digit or "+",
 * the others digits (6 to 17 by default, as the contact form takes them).
 */
class PhoneValidator final : public Validator {
public:
    explicit PhoneValidator(int minSymbols = 6, int maxSymbols = 17)
        : m_minSymbols(minSymbols), m_maxSymbols(maxSymbols)
    {
    }
    [[nodiscard]] bool validated(const QString &text) const override;

private:
    int m_minSymbols;
    int m_maxSymbols;
};

} // namespace kv
