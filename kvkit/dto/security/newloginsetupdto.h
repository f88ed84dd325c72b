#pragma once

#include "dto/coding/json.h"
#include "dto/security/securityquestionanswerdto.h"

#include <QString>

#include <vector>

namespace kv {

/** The body of the new-login set-up: user name, passwords and security answers. Secrets are never described. */
struct NewLoginSetupDTO {
    QString username;
    QString password;
    QString currentPassword;
    std::vector<SecurityQuestionAnswerDTO> securityQuestions;

    NewLoginSetupDTO() = default;
    NewLoginSetupDTO(QString username, QString password, QString currentPassword,
        std::vector<SecurityQuestionAnswerDTO> securityQuestions);

    /** The three texts equal and the answers equal (by answer id) position by position. */
    bool operator==(const NewLoginSetupDTO &) const = default;

    static const json::Fields<NewLoginSetupDTO> &jsonFields();
};

} // namespace kv
