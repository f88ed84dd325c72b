#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace kv {

/**
 * Why a store switch failed, as a switch throws it: the user-facing description and, from the server,
 * an alert title.
 */
struct StoreSwitchError : std::exception {
    StoreSwitchError(QString description, std::optional<QString> title)
        : localizedDescription(std::move(description)), alertTitle(std::move(title))
    {
    }
    [[nodiscard]] const char *what() const noexcept override { return "the store switch failed"; }

    QString localizedDescription;
    std::optional<QString> alertTitle;
};

} // namespace kv
