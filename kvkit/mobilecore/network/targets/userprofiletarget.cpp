#include "mobilecore/network/targets/userprofiletarget.h"

#include "dto/coding/json.h"
#include "mobilecore/network/targets/targetsupport.h"

namespace kv {

using namespace targetsupport;

namespace {
// The credentials body: "username" then "password".
QByteArray updateCredentialsDTO(const QString &username, const QString &password)
{
    return jsonTextObject(QueryItems{{QStringLiteral("username"), username}, {QStringLiteral("password"), password}});
}
} // namespace

UserProfileTarget UserProfileTarget::loginSetup(NewLoginSetupDTO loginDto)
{
    UserProfileTarget t(Case::loginSetup);
    t.m_setup = std::move(loginDto);
    return t;
}

UserProfileTarget UserProfileTarget::updateCeredentials(QString username, QString password)
{
    UserProfileTarget t(Case::updateCeredentials);
    t.m_username = std::move(username);
    t.m_password = std::move(password);
    return t;
}

UserProfileTarget UserProfileTarget::approveImage(std::int64_t imagePrefId)
{
    UserProfileTarget t(Case::approveImage);
    t.m_id = imagePrefId;
    return t;
}

UserProfileTarget UserProfileTarget::denyImage(std::int64_t imagePrefId)
{
    UserProfileTarget t(Case::denyImage);
    t.m_id = imagePrefId;
    return t;
}

UserProfileTarget UserProfileTarget::securityQuestions()
{
    return UserProfileTarget(Case::securityQuestions);
}

UserProfileTarget UserProfileTarget::securityQuestionsAndAnswers()
{
    return UserProfileTarget(Case::securityQuestionsAndAnswers);
}

UserProfileTarget UserProfileTarget::userProfile()
{
    return UserProfileTarget(Case::userProfile);
}

RequestDescription UserProfileTarget::request(const HttpHeaders &basicHeaders) const
{
    RequestDescription r;
    r.headers = withJsonContentType(basicHeaders);
    switch (m_case) {
    case Case::loginSetup:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/new/userprofile/loginSetup");
        r.query = {{QStringLiteral("version"), QStringLiteral("1")}};
        r.body = RequestBody::raw(json::encode(m_setup.value_or(NewLoginSetupDTO{})));
        break;
    case Case::updateCeredentials:
        r.method = HttpMethod::post;
        r.path = QStringLiteral("kv/rest/new/userprofile/credentials");
        r.body = RequestBody::json(updateCredentialsDTO(m_username, m_password));
        break;
    case Case::approveImage:
        r.path = QStringLiteral("kv/rest/new/userprofile/approveImage/") + decimal(m_id);
        break;
    case Case::denyImage:
        r.path = QStringLiteral("kv/rest/new/userprofile/denyImage/") + decimal(m_id);
        break;
    case Case::securityQuestions:
        r.path = QStringLiteral("/kv/rest/new/userprofile/securityQuestions");
        break;
    case Case::securityQuestionsAndAnswers:
        r.path = QStringLiteral("/kv/rest/new/userprofile/securityQuestionsAndAnswers");
        break;
    case Case::userProfile:
        r.path = QStringLiteral("kv/rest/new/userprofile/profile");
        break;
    }
    return r;
}

} // namespace kv
