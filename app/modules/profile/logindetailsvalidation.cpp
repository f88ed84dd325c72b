/*
 * Checks the login-details form and words the errors it can end in. `validateLoginDetails` runs
 * its rules in a fixed order and returns the first that fails, or nothing when the form may be
 * sent; the error's `title` and `message` turn that case into alert text. The question helpers
 * look up which question a row holds, which ones it may still choose and how it is headed, and
 * validation uses the same lookup. The functions work on their arguments and change none of them.
 */
#include "logindetailsvalidation.h"

#include "foundation/localized.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// User-perceived characters, as the rules count them.
int loginGraphemeCount(const QString &text)
{
    // An "e" followed by a combining accent is two UTF-16 units but counts as one character here.
    // `toNextBoundary` gives -1 at the end, so an empty text counts 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool loginIsBlank(const QString &text)
{
    // Spaces alone count as blank, so they do not pass as an answer.
    return text.trimmed().isEmpty();
}

// The message for `usernameInvalidCharacter` spells out these same six characters, so the two must
// be changed together.
const QString &loginForbiddenUsernameCharacters()
{
    static const QString forbidden = u"'\"~`\\/"_s;
    return forbidden;
}

} // namespace

QString LoginDetailsValidationError::title() const
{
    // The switch has no default, so a compiler that checks enum switches can point out a case
    // added without a text. The return after it serves values outside the enum.
    switch (kind) {
    case Case::passwordLength:
    case Case::passwordMismatch:
        return localized("New Password Problem");
    case Case::incorrectPassword:
    case Case::emptyPassword:
        return localized("Authentication Failure");
    case Case::securityQuestion:
        return localized("Security Questions Problem");
    case Case::usernameLength:
        return localized("NewUsernameErrorTitle");
    case Case::passwordInvalidCharacters:
        return localized("Invalid Characters");
    case Case::usernameInvalidCharacter:
        return u"Error"_s;
    case Case::userNameIsNotUnique:
        return localized("CredentialsUpdateFailureTitle");
    // Has neither title nor message: `validateLoginDetails` returns it when the answers are
    // complete and no login field was edited.
    case Case::currentPasswordNotFiled:
        return {};
    }
    return {};
}

QString LoginDetailsValidationError::message() const
{
    switch (kind) {
    case Case::passwordLength:
        // `length` is the minimum that the password missed, filled in by `validateLoginDetails`.
        return localized("NewPasswordErrorBody").arg(length);
    case Case::incorrectPassword:
        return localized("The password is incorrect. Please try again.");
    case Case::securityQuestion:
        return localized("Please ensure you have selected all three security questions and provided an answer for "
                         "each.");
    case Case::emptyPassword:
        return localized("AuthenticationFailureNoCurrent");
    case Case::usernameLength:
        return localized("AuthenticationFailureInvalidUN");
    case Case::passwordInvalidCharacters:
        return localized("The password you enter must contain only letters and numbers.");
    case Case::usernameInvalidCharacter:
        return localized("You have entered an invalid character in your username. Please do not use the following "
                         "characters ', \", ~, `, \\, /");
    case Case::passwordMismatch:
        return localized("NewConfirmationPasswordErrorBody");
    case Case::userNameIsNotUnique:
        return localized("Username is not unique.");
    case Case::currentPasswordNotFiled:
        return {};
    }
    return {};
}

// Finds the question by its id and returns a copy. The result is empty when the row has no
// question chosen or its id is not in the list.
std::optional<SecurityQuestionDTO> loginQuestionOf(
    const SecurityQuestionAnswerDTO &answer, const std::vector<SecurityQuestionDTO> &questions)
{
    if (!answer.securityQuestionId)
        return std::nullopt;
    for (const SecurityQuestionDTO &question : questions)
        if (question.id == *answer.securityQuestionId)
            return question;
    return std::nullopt;
}

// Keeps two rows from choosing the same question. With questions 1, 2 and 3, a row holding 1 while
// another holds 2 is offered 1 and 3, in the order of `questions`.
std::vector<SecurityQuestionDTO> loginAvailableQuestions(const SecurityQuestionAnswerDTO &row,
    const std::vector<SecurityQuestionAnswerDTO> &answers, const std::vector<SecurityQuestionDTO> &questions)
{
    std::vector<SecurityQuestionDTO> out;
    for (const SecurityQuestionDTO &question : questions) {
        // `answers` can contain the row itself, which would make its own question look taken; this
        // test keeps it in the list.
        const bool own = row.securityQuestionId == question.id;
        bool taken = false;
        for (const SecurityQuestionAnswerDTO &answer : answers)
            taken = taken || answer.securityQuestionId == question.id;
        if (own || !taken)
            out.push_back(question);
    }
    return out;
}

QString loginQuestionTitle(int index)
{
    static const char *const ordinals[] = {"1st", "2nd", "3rd"};
    // `index` counts from zero: 0 gives "1st" and 3 gives "4th".
    const QString ordinal = index < 3 ? QString::fromLatin1(ordinals[index]) : QString::number(index + 1) + u"th"_s;
    return localized("Select %@ Question").replace(u"%@"_s, ordinal);
}

// Each row needs a known question with a text and an answer that is not blank. A form without rows
// passes.
bool loginSecurityAnswersValid(const LoginDetailsForm &form)
{
    for (const SecurityQuestionAnswerDTO &answer : form.answers) {
        const auto question = loginQuestionOf(answer, form.questions);
        if (!question || question->question.isEmpty() || loginIsBlank(answer.securityQuestionAnswer))
            return false;
    }
    return true;
}

// The order of the checks decides which error the user sees when several apply.
std::optional<LoginDetailsValidationError> validateLoginDetails(const LoginDetailsForm &form)
{
    using Case = LoginDetailsValidationError::Case;
    // Complete answers and touched ones are told apart: three untouched rows are not valid, yet
    // they must not block a change of password or username.
    const bool answersValid = loginSecurityAnswersValid(form);
    bool questionSelected = false;
    for (const SecurityQuestionAnswerDTO &answer : form.answers) {
        const auto question = loginQuestionOf(answer, form.questions);
        // One chosen question or one typed answer in any row is enough.
        questionSelected = questionSelected || (question && !question->question.isEmpty())
            || !loginIsBlank(answer.securityQuestionAnswer);
    }
    const bool formEdited
        = !form.currentPassword.isEmpty() || !form.newPassword.isEmpty() || form.username != form.savedUsername;
    if (answersValid && !formEdited)
        return LoginDetailsValidationError{Case::currentPasswordNotFiled};
    // One row filled out of three stops here; with all three untouched the checks go on to the
    // password.
    if (questionSelected && !answersValid)
        return LoginDetailsValidationError{Case::securityQuestion};
    if (form.currentPassword.isEmpty())
        return LoginDetailsValidationError{Case::emptyPassword};
    // Without a password kept on the device the server judges the current one.
    if (!form.savedPassword.isEmpty() && form.currentPassword != form.savedPassword)
        return LoginDetailsValidationError{Case::incorrectPassword};
    // The username is checked even when it was not edited: "abc" counts 3 and fails.
    if (loginGraphemeCount(form.username) < 4)
        return LoginDetailsValidationError{Case::usernameLength};
    for (const QChar c : loginForbiddenUsernameCharacters())
        if (form.username.contains(c))
            return LoginDetailsValidationError{Case::usernameInvalidCharacter};
    // An empty new password means that it stays as it is, so its length, characters and
    // confirmation are not checked.
    if (!form.newPassword.isEmpty()) {
        // Without a minimum in the form, 4 applies. With a minimum of 8, "abc123" counts 6 and the
        // error carries the 8 for its message.
        const int minimum = form.minimumPasswordLength.value_or(4);
        if (loginGraphemeCount(form.newPassword) < minimum)
            return LoginDetailsValidationError{Case::passwordLength, minimum};
        for (const QChar c : form.newPassword) {
            // Compares with the ASCII ranges, so accented letters and digits of other scripts are
            // refused, as are spaces and punctuation.
            const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            if (!allowed)
                return LoginDetailsValidationError{Case::passwordInvalidCharacters};
        }
        // Comes last, so a mismatch is reported just for a password that is acceptable in itself.
        if (form.newPassword != form.confirmNewPassword)
            return LoginDetailsValidationError{Case::passwordMismatch};
    }
    return std::nullopt;
}

} // namespace kv
