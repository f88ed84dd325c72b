#include "phonevalidator.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

bool PhoneValidator::validated(const QString &text) const
{
    // The first character is taken by the possessive part and never given back to the digits. Anchored as a
    // whole: "$" alone also matches before a final line break, which no number holds.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        u"^[0-9+]{0,1}+[0-9]{%1,%2}$"_s.arg(m_minSymbols - 1).arg(m_maxSymbols - 1)));
    return pattern.match(text).hasMatch();
}

} // namespace kv
