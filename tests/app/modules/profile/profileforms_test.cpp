// The profile forms' rules as tables: the phone formatting and checks, the e-mail pattern, the address lines,
// the field kinds' limits, and the login form's rules in their order.
#include "profile/editprofileviewmodel.h"
#include "profile/logindetailsvalidation.h"
#include "profile/profileforms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// Each row feeds the same typed text to the formatter and to the check. The name ends up in the
// test's name, so it must be unique and hold letters, digits or underscores.
struct PhoneCase {
    const char *name;
    const char *typed;
    const char *formatted;
    bool valid;
};

class ProfilePhone : public testing::TestWithParam<PhoneCase> {};

// The check judges the typed text itself, not the formatted result. Empty text is accepted besides
// seven and ten digits, while "abc", which also formats to nothing, is refused, so the count of
// digits alone does not decide.
TEST_P(ProfilePhone, FormatsByDigitCountAndAcceptsSevenOrTen)
{
    const PhoneCase &c = GetParam();
    EXPECT_EQ(formatPhoneNumber(QString::fromUtf8(c.typed)), QString::fromUtf8(c.formatted));
    EXPECT_EQ(isValidProfilePhone(QString::fromUtf8(c.typed)), c.valid);
}

// Eight digits already take the ten-digit shape: "55501870" splits into 555, 018 and 70 and stays
// invalid. Eleven come back as typed. The punctuated rows show that formatting a formatted number
// gives the same text.
INSTANTIATE_TEST_SUITE_P(All, ProfilePhone,
    testing::Values(PhoneCase{"empty", "", "", true}, PhoneCase{"three", "555", "555", false},
        PhoneCase{"seven", "5550187", "555-0187", true}, PhoneCase{"seven_punctuated", "555-0187", "555-0187", true},
        PhoneCase{"eight", "55501870", "(555) 018-70", false}, PhoneCase{"ten", "2075550187", "(207) 555-0187", true},
        PhoneCase{"ten_punctuated", "(207) 555-0187", "(207) 555-0187", true},
        PhoneCase{"eleven", "12075550187", "12075550187", false}, PhoneCase{"letters_dropped", "abc", "", false}),
    [](const auto &i) { return std::string(i.param.name); });

struct EmailCase {
    const char *name;
    const char *text;
    bool valid;
};

class ProfileEmail : public testing::TestWithParam<EmailCase> {};

TEST_P(ProfileEmail, MatchesTheWholeText)
{
    EXPECT_EQ(isValidEmail(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

// The letters after the last dot decide several rows: two and three pass, while one, five and
// seven fail.
INSTANTIATE_TEST_SUITE_P(All, ProfileEmail,
    testing::Values(EmailCase{"plain", "eric.chen@demo.net", true}, EmailCase{"long_end", "eric@demo.example", false},
        EmailCase{"two_letter_end", "a@b.co", true}, EmailCase{"one_letter_end", "a@b.c", false},
        EmailCase{"five_letter_end", "a@b.comma", false}, EmailCase{"plus", "eric+work@demo.com", false},
        EmailCase{"double_dot", "eric..chen@demo.com", false}, EmailCase{"no_at", "eric.demo.com", false},
        EmailCase{"empty", "", false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ProfileAddress, LinesLeaveOutEmptyPartsAndSayNoneListedForNone)
{
    EXPECT_EQ(profileAddressLines(std::nullopt).cityStateCode, u"None Listed"_s);
    older::UserProfileDTO profile;
    // A profile with nothing filled in has no first line at all. The state-only profile below
    // differs: its first line is present but empty, since an optional that holds nothing never
    // equals a QString.
    EXPECT_FALSE(profileAddressLines(profile).streetFirst.has_value());
    profile.city = u"Portland"_s;
    profile.zipCode = u"04101"_s;
    // The comma stands between city and state: without a state the city and the code are joined by
    // a blank, and setting "ME" turns the line into "Portland, ME 04101".
    EXPECT_EQ(profileAddressLines(profile).cityStateCode, u"Portland 04101"_s);
    profile.state = u"ME"_s;
    EXPECT_EQ(profileAddressLines(profile).cityStateCode, u"Portland, ME 04101"_s);
    older::UserProfileDTO stateOnly;
    stateOnly.state = u"ME"_s;
    const ProfileAddressLines lines = profileAddressLines(stateOnly);
    EXPECT_EQ(lines.streetFirst, QString());
    EXPECT_EQ(lines.streetSecond, QString());
    EXPECT_EQ(lines.cityStateCode, u"ME"_s);
}

TEST(ProfilePhotoSources, TheCameraFirstThenTheLibraryOrElseTheAlbum)
{
    using S = ImageSourceType;
    // The arguments stand for camera, library and album in that order. With a library the album is
    // left out even if it is available; it steps in when the library is missing.
    EXPECT_EQ(imageSourceTypes(true, true, true), (std::vector<S>{S::camera, S::photoLibrary}));
    EXPECT_EQ(imageSourceTypes(false, true, true), std::vector<S>{S::photoLibrary});
    EXPECT_EQ(imageSourceTypes(true, false, true), (std::vector<S>{S::camera, S::photosAlbum}));
    EXPECT_EQ(imageSourceTypes(false, false, true), std::vector<S>{S::photosAlbum});
    EXPECT_TRUE(imageSourceTypes(false, false, false).empty());
}

TEST(ProfileFieldKinds, RowsKeepTheirLengthAndThePhoneItsFormat)
{
    const QString longText(200, u'x');
    // The text of 200 characters is longer than each limit tested, so the size that comes back is
    // the limit: a longer input is cut, not refused.
    EXPECT_EQ(PreferenceProfileType::accepted(PreferenceProfileType::Email, longText).size(), 64);
    EXPECT_EQ(PreferenceProfileType::accepted(PreferenceProfileType::StreetAddressOne, longText).size(), 30);
    EXPECT_EQ(PreferenceProfileType::accepted(PreferenceProfileType::ZipCode, longText).size(), 10);
    EXPECT_EQ(PreferenceProfileType::accepted(PreferenceProfileType::NewPassword, longText).size(), 100);
    EXPECT_EQ(PreferenceProfileType::accepted(PreferenceProfileType::Phone, u"2075550187"_s), u"(207) 555-0187"_s);
    EXPECT_TRUE(PreferenceProfileType::isSecure(PreferenceProfileType::CurrentPassword));
    EXPECT_FALSE(PreferenceProfileType::isSecure(PreferenceProfileType::Username));
}

// The form of a user who keeps "Harbour1" on the device, with three complete answers unless a case says so.
LoginDetailsForm loginForm()
{
    // The current password stays empty and the name equals the saved one, so a case has to fill in
    // or change what its rule needs.
    LoginDetailsForm form;
    form.questions = {{1, 1, u"Pet?"_s}, {2, 2, u"Town?"_s}, {3, 3, u"Dish?"_s}};
    form.answers = {{1, 901, u"Biscuit"_s}, {2, 902, u"Bath"_s}, {3, 903, u"Paella"_s}};
    form.username = u"eric.employee"_s;
    form.savedUsername = u"eric.employee"_s;
    form.savedPassword = u"Harbour1"_s;
    return form;
}

struct LoginRuleCase {
    const char *name;
    std::function<void(LoginDetailsForm &)> edit;
    std::optional<LoginDetailsValidationError> expected;
};

class LoginRules : public testing::TestWithParam<LoginRuleCase> {};

// One error comes back even when several rules are broken, which lets a case with two faults pin
// which rule is checked first.
TEST_P(LoginRules, TheFirstBrokenRuleIsRaised)
{
    LoginDetailsForm form = loginForm();
    GetParam().edit(form);
    EXPECT_EQ(validateLoginDetails(form), GetParam().expected);
}

using Case = LoginDetailsValidationError::Case;

// An empty current password gives one of two errors: with nothing changed it is
// currentPasswordNotFiled, and with a new user name it is emptyPassword. The rows that test later
// rules therefore fill it in.
INSTANTIATE_TEST_SUITE_P(All, LoginRules,
    testing::Values(LoginRuleCase{"untouched_asks_for_the_password", [](LoginDetailsForm &) {},
                        LoginDetailsValidationError{Case::currentPasswordNotFiled}},
        LoginRuleCase{"one_answer_blank",
            [](LoginDetailsForm &f) {
                f.answers[1].securityQuestionAnswer = u"  \n"_s;
                f.currentPassword = u"Harbour1"_s;
            },
            LoginDetailsValidationError{Case::securityQuestion}},
        LoginRuleCase{"default_rows_and_a_new_name_need_no_questions",
            [](LoginDetailsForm &f) {
                // With no question picked in the rows there is nothing to complete, so the
                // question rule is passed over.
                f.answers = {SecurityQuestionAnswerDTO(0), SecurityQuestionAnswerDTO(1), SecurityQuestionAnswerDTO(2)};
                f.username = u"eric.chen"_s;
                f.currentPassword = u"Harbour1"_s;
            },
            std::nullopt},
        LoginRuleCase{"empty_current_password", [](LoginDetailsForm &f) { f.username = u"eric.chen"_s; },
            LoginDetailsValidationError{Case::emptyPassword}},
        LoginRuleCase{"wrong_current_password_before_the_name_rules",
            [](LoginDetailsForm &f) {
                f.username = u"er"_s;
                f.currentPassword = u"nope"_s;
            },
            LoginDetailsValidationError{Case::incorrectPassword}},
        LoginRuleCase{"no_kept_password_leaves_it_to_the_server",
            [](LoginDetailsForm &f) {
                f.savedPassword.clear();
                f.currentPassword = u"anything"_s;
            },
            std::nullopt},
        LoginRuleCase{"three_character_name",
            [](LoginDetailsForm &f) {
                f.username = u"eri"_s;
                f.currentPassword = u"Harbour1"_s;
            },
            LoginDetailsValidationError{Case::usernameLength}},
        LoginRuleCase{"slash_in_name",
            [](LoginDetailsForm &f) {
                f.username = u"eric/chen"_s;
                f.currentPassword = u"Harbour1"_s;
            },
            LoginDetailsValidationError{Case::usernameInvalidCharacter}},
        LoginRuleCase{"short_password_before_its_characters",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                // Three characters break the length rule, the blank breaks the character rule and
                // the empty confirmation does not match. Length comes first and reports 4, the
                // limit when the case sets none.
                f.newPassword = u"a b"_s;
            },
            LoginDetailsValidationError{Case::passwordLength, 4}},
        LoginRuleCase{"store_minimum",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                // "Harbour" has seven characters, one short of the form's own limit; the error
                // carries the limit that applied.
                f.minimumPasswordLength = 8;
                f.newPassword = u"Harbour"_s;
                f.confirmNewPassword = u"Harbour"_s;
            },
            LoginDetailsValidationError{Case::passwordLength, 8}},
        LoginRuleCase{"store_minimum_below_four",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                // The form's limit replaces the 4 instead of only raising it: two characters pass
                // here.
                f.minimumPasswordLength = 2;
                f.newPassword = u"ab"_s;
                f.confirmNewPassword = u"ab"_s;
            },
            std::nullopt},
        LoginRuleCase{"blank_in_password",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                // The confirmation is still empty, so this also shows that the characters are
                // checked before the match.
                f.newPassword = u"Harbour 22"_s;
            },
            LoginDetailsValidationError{Case::passwordInvalidCharacters}},
        LoginRuleCase{"mismatch",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                f.newPassword = u"Harbour22"_s;
                f.confirmNewPassword = u"Harbour23"_s;
            },
            LoginDetailsValidationError{Case::passwordMismatch}},
        LoginRuleCase{"empty_new_password_ignores_the_confirmation",
            [](LoginDetailsForm &f) {
                f.currentPassword = u"Harbour1"_s;
                f.confirmNewPassword = u"whatever"_s;
            },
            std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(LoginQuestions, ARowIsOfferedItsOwnAndTheFreeQuestionsOnly)
{
    const std::vector<SecurityQuestionDTO> questions{{1, 1, u"A"_s}, {2, 2, u"B"_s}, {5, 3, u"C"_s}, {7, 4, u"D"_s}};
    // The rows hold questions 2 and 5; the third has picked none and so takes nothing away from
    // the others. The first row is offered its own 2 but not 5, in the order of the questions.
    const std::vector<SecurityQuestionAnswerDTO> answers{{2, 10, u"x"_s}, {5, 11, u"y"_s}, {std::nullopt, 12, {}}};
    std::vector<std::int64_t> offered;
    for (const auto &q : loginAvailableQuestions(answers[0], answers, questions))
        offered.push_back(q.id);
    EXPECT_EQ(offered, (std::vector<std::int64_t>{1, 2, 7}));
    offered.clear();
    for (const auto &q : loginAvailableQuestions(answers[2], answers, questions))
        offered.push_back(q.id);
    EXPECT_EQ(offered, (std::vector<std::int64_t>{1, 7}));
    EXPECT_EQ(loginQuestionTitle(0), u"Select 1st Question"_s);
    EXPECT_EQ(loginQuestionTitle(2), u"Select 3rd Question"_s);
}

} // namespace
} // namespace kv
