#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/**
 * One of the user's security answers; identified by `securityAnswerId` alone. The answer text
 * is a secret: never described or logged. Encoding gives what the server receives when
 * answers are saved: the question id (null when none) and the answer, never the answer id.
 */
struct SecurityQuestionAnswerDTO {
    std::optional<std::int64_t> securityQuestionId;
    std::int64_t securityAnswerId = 0;
    QString securityQuestionAnswer;

    SecurityQuestionAnswerDTO() = default;
    SecurityQuestionAnswerDTO(
        std::optional<std::int64_t> securityQuestionId, std::int64_t securityAnswerId, QString securityQuestionAnswer);
    /** A blank answer row: no question, empty answer. */
    explicit SecurityQuestionAnswerDTO(std::int64_t securityAnswerId);

    [[nodiscard]] std::int64_t id() const { return securityAnswerId; }

    friend bool operator==(const SecurityQuestionAnswerDTO &a, const SecurityQuestionAnswerDTO &b)
    {
        return a.securityAnswerId == b.securityAnswerId;
    }

    static const json::Fields<SecurityQuestionAnswerDTO> &jsonFields();
};

} // namespace kv
