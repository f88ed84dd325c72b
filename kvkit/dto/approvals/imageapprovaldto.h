#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A profile photo an employee uploaded, waiting for a manager to approve or deny it. */
struct ImageApprovalDTO {
    /** Names the photo in the approve and deny requests. */
    std::int64_t imagePrefId = 0;
    QString firstName;
    QString lastName;
    /** Where the photo lies on the server, below "/kv". */
    QString path;

    static const json::Fields<ImageApprovalDTO> &jsonFields();
};

} // namespace kv
