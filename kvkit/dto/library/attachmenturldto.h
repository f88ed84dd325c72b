#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <optional>

namespace kv {

/** Where a library document can be downloaded. */
struct AttachmentURLDTO {
    std::optional<QString> value; ///< the address as text

    static const json::Fields<AttachmentURLDTO> &jsonFields();
};

} // namespace kv
