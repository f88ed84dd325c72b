#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** One notification preference of the user. */
struct PreferenceDTO {
    enum class NotificationType { push, email };

    QString name;
    std::int64_t key = 0;
    std::int64_t keyGroup = 0; ///< -1 marks an e-mail preference
    bool enabled = false;

    [[nodiscard]] NotificationType type() const
    {
        return keyGroup == -1 ? NotificationType::email : NotificationType::push;
    }

    static const json::Fields<PreferenceDTO> &jsonFields();
};

} // namespace kv
