#include "dto/security/newloginsetupdto.h"

#include <utility>

namespace kv {

NewLoginSetupDTO::NewLoginSetupDTO(QString username, QString password, QString currentPassword,
    std::vector<SecurityQuestionAnswerDTO> securityQuestions)
    : username(std::move(username))
    , password(std::move(password))
    , currentPassword(std::move(currentPassword))
    , securityQuestions(std::move(securityQuestions))
{
}

const json::Fields<NewLoginSetupDTO> &NewLoginSetupDTO::jsonFields()
{
    using T = NewLoginSetupDTO;
    static const json::Fields<T> fields("NewLoginSetupDTO",
        {
            json::required("username", &T::username),
            json::required("password", &T::password).secret(),
            json::required("currentPassword", &T::currentPassword).secret(),
            json::required("securityQuestions", &T::securityQuestions),
        });
    return fields;
}

} // namespace kv
