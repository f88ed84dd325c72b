/*
 * Measures text in user-perceived characters and uses that measure to guard the edits of a shift
 * note. Each proposed text is either taken whole, with a change signal, or refused; saving and
 * closing only emit signals, and neither alters the text.
 */
#include "notetext.h"

#include "foundation/localized.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace kv {

int graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without an ICU iterator the UTF-16 length stands in, which can count one emoji as two or
    // more.
    if (U_FAILURE(status) || !it)
        return int(text.size());
    // The iterator reads from this string, so it must outlive the loop.
    const icu::UnicodeString unicode(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    it->setText(unicode);
    int count = 0;
    // Starting from the beginning of the text, each step reaches the end of one character, so
    // steps equal characters.
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next())
        ++count;
    return count;
}

ShiftNoteEditor::ShiftNoteEditor(QString note, QString subtitle, QObject *parent)
    : QObject(parent), m_text(std::move(note)), m_subtitle(std::move(subtitle))
{
}

QString ShiftNoteEditor::title()
{
    return localized("Shift Note");
}

bool ShiftNoteEditor::proposeText(const QString &candidate)
{
    // Comes before the limit check so that an unchanged note over the limit is still accepted.
    if (candidate == m_text)
        return true;
    if (!candidate.isEmpty() && graphemeCount(candidate) > limit)
        return false;
    m_text = candidate;
    m_typed = true;
    Q_EMIT textChanged();
    return true;
}

void ShiftNoteEditor::save()
{
    Q_EMIT saved(m_text);
}

void ShiftNoteEditor::close()
{
    Q_EMIT closed();
}

} // namespace kv
