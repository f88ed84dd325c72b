#pragma once

#include "dto/security/securityquestionanswerdto.h"
#include "dto/security/securityquestiondto.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv {

/** Why the login form cannot be sent; each case has its alert's title and message. */
struct LoginDetailsValidationError {
    enum class Case {
        passwordLength,
        incorrectPassword,
        securityQuestion,
        emptyPassword,
        usernameLength,
        passwordInvalidCharacters,
        usernameInvalidCharacter,
        passwordMismatch,
        userNameIsNotUnique,
        currentPasswordNotFiled,
    };
    Case kind = Case::incorrectPassword;
    /** The store's minimum, for passwordLength. */
    int length = 0;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    bool operator==(const LoginDetailsValidationError &) const = default;
};

/** What the login form holds when it is checked. */
struct LoginDetailsForm {
    QString username;
    QString currentPassword;
    QString newPassword;
    QString confirmNewPassword;
    std::vector<SecurityQuestionAnswerDTO> answers;
    std::vector<SecurityQuestionDTO> questions;
    /** The user name and password kept on the device; an empty password: none is kept. */
    QString savedUsername;
    QString savedPassword;
    /** The store's "minimum_password_length"; none: 4. */
    std::optional<int> minimumPasswordLength;
};

/** Every row has a question with a text and an answer that is not blank; no rows count as valid. */
[[nodiscard]] bool loginSecurityAnswersValid(const LoginDetailsForm &form);
/** The first rule the form breaks, in the rules' order; none when it may be sent. */
[[nodiscard]] std::optional<LoginDetailsValidationError> validateLoginDetails(const LoginDetailsForm &form);
/** The question a row holds; none when it has none or it is not among the questions. */
[[nodiscard]] std::optional<SecurityQuestionDTO> loginQuestionOf(
    const SecurityQuestionAnswerDTO &answer, const std::vector<SecurityQuestionDTO> &questions);
/** The questions a row may take: its own and those no other row holds, in the questions' order. */
[[nodiscard]] std::vector<SecurityQuestionDTO> loginAvailableQuestions(const SecurityQuestionAnswerDTO &row,
    const std::vector<SecurityQuestionAnswerDTO> &answers, const std::vector<SecurityQuestionDTO> &questions);
/** "Select 1st Question" and so on. */
[[nodiscard]] QString loginQuestionTitle(int index);

} // namespace kv
