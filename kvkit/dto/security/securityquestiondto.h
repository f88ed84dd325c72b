#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A security question the store offers; identified by `id` alone. */
struct SecurityQuestionDTO {
    std::int64_t id = 0;
    std::int64_t position = 0;
    QString question;

    SecurityQuestionDTO() = default;
    SecurityQuestionDTO(std::int64_t id, std::int64_t position, QString question);

    /** Same `id`; position and text are not compared. */
    friend bool operator==(const SecurityQuestionDTO &a, const SecurityQuestionDTO &b) { return a.id == b.id; }

    static const json::Fields<SecurityQuestionDTO> &jsonFields();
};

} // namespace kv
