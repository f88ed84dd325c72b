#pragma once

#include <QString>

#include <optional>

namespace kv {

/** Why a store switch failed: the user-facing description and, from the server, an alert title. */
struct StoreSwitchError {
    QString localizedDescription;
    std::optional<QString> alertTitle;
};

} // namespace kv
