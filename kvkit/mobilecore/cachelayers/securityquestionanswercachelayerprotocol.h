#pragma once

#include "mobilecore/cache/refreshpolicy.h"

#include <QCoro/QCoroFwd>

#include <vector>

namespace kv {

struct SecurityQuestionAnswerDTO;
struct SecurityQuestionDTO;

/** The security questions the user may choose from and the user's saved answers. */
class SecurityQuestionAnswerCacheLayerProtocol {
public:
    virtual ~SecurityQuestionAnswerCacheLayerProtocol();

    /** The user's saved answers (possibly none); throws CacheableError, the request's or the decoding error. */
    [[nodiscard]] virtual QCoro::Task<std::vector<SecurityQuestionAnswerDTO>> getAnswers(RefreshPolicy policy) = 0;
    /** The questions as the server sends them; same errors. */
    [[nodiscard]] virtual QCoro::Task<std::vector<SecurityQuestionDTO>> getQuestions(RefreshPolicy policy) = 0;
    /** Forgets the cached questions and answers. */
    virtual void purgeAll() = 0;
};

} // namespace kv
