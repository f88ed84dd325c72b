#include "models/securitymodels.h"

namespace kv::older {

const json::Fields<SecurityQuestionDTO> &SecurityQuestionDTO::jsonFields()
{
    using T = SecurityQuestionDTO;
    static const json::Fields<T> fields("SecurityQuestionDTO",
        {json::optional("id", &T::questionId).named("questionId"), json::optional("question", &T::question),
            json::optional("position", &T::position)});
    return fields;
}

void SecurityQuestionAnswerDTO::questionStringFromQuestions(const std::vector<SecurityQuestionDTO> &questions)
{
    securityQuestion.reset();
    for (const auto &question : questions) {
        if (securityQuestionId && question.questionId == securityQuestionId) {
            securityQuestion = question.question;
            return;
        }
    }
}

const json::Fields<SecurityQuestionAnswerDTO> &SecurityQuestionAnswerDTO::jsonFields()
{
    using T = SecurityQuestionAnswerDTO;
    static const json::Fields<T> fields("SecurityQuestionAnswerDTO",
        {json::optional("securityQuestionId", &T::securityQuestionId),
            json::optional("securityQuestionAnswer", &T::securityQuestionAnswer).secret(),
            json::local("securityQuestion", &T::securityQuestion)});
    return fields;
}

QByteArray NewLoginSetupDTO::JSONData() const
{
    json::Writer w;
    w.beginObject();
    const auto text = [&](std::string_view key, const std::optional<QString> &value) {
        if (!value)
            return;
        w.key(key);
        w.string(*value);
    };
    text("username", username);
    text("password", password);
    text("currentPassword", currentPassword);
    if (securityQuestions) {
        w.key("securityQuestions");
        w.beginArray();
        for (const auto &answer : *securityQuestions) {
            w.beginObject();
            w.key("securityQuestionId");
            if (answer.securityQuestionId)
                w.integer(*answer.securityQuestionId);
            else
                w.null();
            w.key("securityQuestionAnswer");
            if (answer.securityQuestionAnswer)
                w.string(*answer.securityQuestionAnswer);
            else
                w.null();
            w.endObject();
        }
        w.endArray();
    }
    w.endObject();
    return w.take();
}

} // namespace kv::older
