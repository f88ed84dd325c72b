#include "dto/security/securityquestionanswerdto.h"

#include "dto/coding/fieldrules.h"

#include <utility>

namespace kv {

SecurityQuestionAnswerDTO::SecurityQuestionAnswerDTO(
    std::optional<std::int64_t> securityQuestionId, std::int64_t securityAnswerId, QString securityQuestionAnswer)
    : securityQuestionId(securityQuestionId)
    , securityAnswerId(securityAnswerId)
    , securityQuestionAnswer(std::move(securityQuestionAnswer))
{
}

SecurityQuestionAnswerDTO::SecurityQuestionAnswerDTO(std::int64_t securityAnswerId) : securityAnswerId(securityAnswerId)
{
}

const json::Fields<SecurityQuestionAnswerDTO> &SecurityQuestionAnswerDTO::jsonFields()
{
    using T = SecurityQuestionAnswerDTO;
    static const json::Fields<T> fields("SecurityQuestionAnswerDTO",
        {
            json::nullable("securityQuestionId", &T::securityQuestionId),
            // Assigned by the server: read, never sent.
            json::readOnly(json::required("securityAnswerId", &T::securityAnswerId)),
            json::required("securityQuestionAnswer", &T::securityQuestionAnswer).secret(),
        });
    return fields;
}

} // namespace kv
