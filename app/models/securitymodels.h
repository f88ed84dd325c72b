#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A security question the store offers. */
struct SecurityQuestionDTO {
    std::optional<std::int64_t> questionId;
    std::optional<QString> question;
    std::optional<std::int64_t> position;

    static const json::Fields<SecurityQuestionDTO> &jsonFields();
};

/** One of the user's answers; `securityQuestion` is the question's text, filled on the device. */
struct SecurityQuestionAnswerDTO {
    std::optional<std::int64_t> securityQuestionId;
    std::optional<QString> securityQuestionAnswer;
    std::optional<QString> securityQuestion;

    /** Looks up this answer's question among `questions` and keeps its text (none when it is not there). */
    void questionStringFromQuestions(const std::vector<SecurityQuestionDTO> &questions);

    static const json::Fields<SecurityQuestionAnswerDTO> &jsonFields();
};

/** The first-login set-up: user name, passwords and security answers. Secrets are never described. */
struct NewLoginSetupDTO {
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> currentPassword;
    std::optional<std::vector<SecurityQuestionAnswerDTO>> securityQuestions;

    /**
     * The body the server receives: "username", "password" and "currentPassword" each when set, and
     * "securityQuestions" when set, as {"securityQuestionId", "securityQuestionAnswer"} objects whose
     * answer is JSON null when there is none.
     */
    [[nodiscard]] QByteArray JSONData() const;
};

} // namespace kv::older
