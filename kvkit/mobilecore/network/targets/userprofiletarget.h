#pragma once

#include "dto/security/newloginsetupdto.h"
#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** Login setup, credentials, profile-photo approval, security questions and the profile; JSON content type on every case. */
class UserProfileTarget {
public:
    static constexpr const char *typeName = "UserProfileTarget";

    enum class Case {
        loginSetup,
        updateCeredentials,
        approveImage,
        denyImage,
        securityQuestions,
        securityQuestionsAndAnswers,
        userProfile,
    };

    /** The record goes out as raw JSON bytes with the query "version" = 1. */
    [[nodiscard]] static UserProfileTarget loginSetup(NewLoginSetupDTO loginDto);
    /** The case keeps its established spelling. */
    [[nodiscard]] static UserProfileTarget updateCeredentials(QString username, QString password);
    [[nodiscard]] static UserProfileTarget approveImage(std::int64_t imagePrefId);
    [[nodiscard]] static UserProfileTarget denyImage(std::int64_t imagePrefId);
    [[nodiscard]] static UserProfileTarget securityQuestions();
    [[nodiscard]] static UserProfileTarget securityQuestionsAndAnswers();
    [[nodiscard]] static UserProfileTarget userProfile();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit UserProfileTarget(Case c) : m_case(c) {}

    Case m_case;
    std::optional<NewLoginSetupDTO> m_setup;
    QString m_username;
    QString m_password;
    std::int64_t m_id = 0;
};

} // namespace kv
