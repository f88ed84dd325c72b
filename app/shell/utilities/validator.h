#pragma once

#include <QString>

namespace kv {

/** A check of what the user typed into one field. */
class Validator {
public:
    virtual ~Validator();
    [[nodiscard]] virtual bool validated(const QString &text) const = 0;
};

/**
 * An e-mail address as the forms take it: a local part of letters, digits and "._%+-", an "@", a domain,
 * and after its final dot 2 to 64 letters.
 */
class EmailValidator final : public Validator {
public:
    [[nodiscard]] bool validated(const QString &text) const override;
};

} // namespace kv
