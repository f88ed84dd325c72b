#pragma once

#include <QString>

#include <optional>

namespace kv {

/** The session facts the user's settings key their entries by. */
class UserSettingsSession {
public:
    virtual ~UserSettingsSession();

    /** The signed-in employee's id as text; empty when none. */
    [[nodiscard]] virtual QString userIdString() = 0;
    /** The current store's id as text; empty when none. */
    [[nodiscard]] virtual QString clientIdString() = 0;
    /** The store asks the user to fill the first-login form. */
    [[nodiscard]] virtual bool shouldShowStartUpForm() = 0;
    /** The session's current "Authorization" header value, if any. */
    [[nodiscard]] virtual std::optional<QString> authorizationValue() = 0;
};

} // namespace kv
