/*
 * Stateless text filters: one keeps only ASCII digits, the other cuts a string at a grapheme
 * boundary, so no call depends on an earlier one.
 */
#include "uicomponents/modifiers/textfilters.h"

#include <QTextBoundaryFinder>

namespace kv {

TextFilters::TextFilters(QObject *parent) : QObject(parent)
{
}

TextFilters::~TextFilters() = default;

QString TextFilters::digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // QChar::isDigit() would also let through the digits of other scripts.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QString TextFilters::limitText(const QString &text, int maxLength)
{
    if (maxLength <= 0)
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int kept = 0;
    while (graphemes.toNextBoundary() != -1) {
        // Boundaries after the start are counted, so "abc" with a limit of 2 is cut at position 2.
        if (++kept == maxLength)
            return text.left(graphemes.position());
    }
    return text;
}

} // namespace kv
