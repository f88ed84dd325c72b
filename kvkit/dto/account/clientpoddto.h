#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <optional>

namespace kv {

/** The answer of the client-pod look-up for a user name. */
struct ClientPodDTO {
    std::optional<QString> pod; ///< sent as "Client-Pod"
    std::optional<QString> clientId;
    QString username;

    [[nodiscard]] QString description() const;

    static const json::Fields<ClientPodDTO> &jsonFields();
};

} // namespace kv
