#include "dto/security/securityquestiondto.h"

#include <utility>

namespace kv {

SecurityQuestionDTO::SecurityQuestionDTO(std::int64_t id, std::int64_t position, QString question)
    : id(id), position(position), question(std::move(question))
{
}

const json::Fields<SecurityQuestionDTO> &SecurityQuestionDTO::jsonFields()
{
    using T = SecurityQuestionDTO;
    static const json::Fields<T> fields("SecurityQuestionDTO",
        {
            json::required("id", &T::id),
            json::required("position", &T::position),
            json::required("question", &T::question),
        });
    return fields;
}

} // namespace kv
