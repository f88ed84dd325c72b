#include "shell/utilities/validator.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

Validator::~Validator() = default;

bool EmailValidator::validated(const QString &text) const
{
    // The whole text must match, as a full-match predicate asks.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}"_s));
    return pattern.match(text).hasMatch();
}

} // namespace kv
