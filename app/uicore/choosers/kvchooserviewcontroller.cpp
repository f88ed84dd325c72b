/*
 * Holds the state behind two screens, a one-of-many list and a text editor, and reports the result
 * through a completion callback. The view reads the properties, which share one change signal per
 * class, and sends taps and edits back through the invokable methods. In the chooser a tap moves
 * the selection and may answer at once; in the editor a change has to pass the limit before it
 * reaches the stored text.
 */
#include "uicore/choosers/kvchooserviewcontroller.h"

#include <algorithm>

namespace kv {

KVChooserViewController::KVChooserViewController(QObject *parent) : kv::ViewController(parent)
{
}

// Like the other chooser setters, this emits without comparing, so setting the same value again
// still makes the bindings read anew.
void KVChooserViewController::setNavTitle(const QString &value)
{
    m_navTitle = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setChoices(const QStringList &value)
{
    m_choices = value;
    Q_EMIT chooserChanged();
}

// Stored without a range check, so it may be set before the choices; currentRow() gives -1 while
// no row matches.
void KVChooserViewController::setCurrentSelection(qint64 value)
{
    m_selection = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setShowCheckbox(bool value)
{
    m_showCheckbox = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setUseDoneCancel(bool value)
{
    m_useDoneCancel = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setHidesBackButton(bool value)
{
    m_hidesBackButton = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setTableScrolls(bool value)
{
    m_tableScrolls = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setTextColor(const QColor &value)
{
    m_textColor = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setTextAlignment(Qt::Alignment value)
{
    m_textAlignment = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setSeparatorLeadingSpace(double value)
{
    m_separatorLeadingSpace = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setTableBackgroundColor(const QColor &value)
{
    m_tableBackgroundColor = value;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::setInfoHeaderView(QQuickItem *value)
{
    m_infoHeaderView = value;
    Q_EMIT chooserChanged();
}

// Fixes the row to scroll to. A selection set later moves the checkmark but not scrollTarget().
void KVChooserViewController::viewDidLoad()
{
    m_originalSelection = m_selection;
    Q_EMIT chooserChanged();
}

void KVChooserViewController::rowTapped(int row)
{
    if (!hasRowAt(row))
        return;
    const qint64 previous = m_selection;
    m_selection = row;
    if (previous != row) {
        // Going from row 2 to row 0 appends 2, then 0; a first tap with nothing selected (-1)
        // appends only the new row.
        for (const qint64 redraw : {previous, static_cast<qint64>(row)}) {
            if (hasRowAt(redraw))
                m_redrawn.push_back(redraw);
        }
        Q_EMIT chooserChanged();
    }
    // Outside the check above, so a tap on the row already selected answers too.
    if (!m_useDoneCancel && m_completion)
        m_completion(m_selection);
}

void KVChooserViewController::donePressed()
{
    if (m_completion)
        m_completion(m_selection);
}

// Dropping the callback means that a later tap or Done gives no answer; setCompletion() has to be
// called again before the chooser can answer.
void KVChooserViewController::cancelPressed()
{
    m_completion = nullptr;
    Q_EMIT dismissRequested();
}

CommonTextEditorViewController::CommonTextEditorViewController(QObject *parent) : kv::ViewController(parent)
{
}

void CommonTextEditorViewController::configure(const QString &title, const QString &text, int maxCharacters,
    std::function<void(const QString &)> completion, bool disableDoneWhenEmpty)
{
    m_title = title;
    m_text = text;
    m_max = maxCharacters;
    m_completion = std::move(completion);
    m_disableWhenEmpty = disableDoneWhenEmpty;
    Q_EMIT editorChanged();
}

// With 10 units of text, replacing 3 by 5 gives 12, which a limit of 12 allows; replacing 3 by 6
// gives 13 and is refused. A limit below 1 means none.
bool CommonTextEditorViewController::allowsEdit(
    const QString &current, qsizetype rangeLength, const QString &replacement, int maxCharacters)
{
    if (maxCharacters < 1)
        return true;
    return current.size() - rangeLength + replacement.size() <= maxCharacters;
}

bool CommonTextEditorViewController::replace(qsizetype start, qsizetype length, const QString &replacement)
{
    if (start < 0 || length < 0 || start + length > m_text.size())
        return false;
    if (!allowsEdit(m_text, length, replacement, m_max))
        return false;
    m_text.replace(start, length, replacement);
    Q_EMIT editorChanged();
    return true;
}

bool CommonTextEditorViewController::textEdited(const QString &edited)
{
    if (edited == m_text)
        return true;
    // The stretch between the common start and the common end is what was replaced.
    const qsizetype shorter = std::min(edited.size(), m_text.size());
    qsizetype start = 0;
    while (start < shorter && edited.at(start) == m_text.at(start))
        ++start;
    qsizetype end = 0;
    // The bound keeps the common end from overlapping the common start. From "aa" to "aaa" the
    // start already takes 2, so the end stays 0 and one "a" is inserted; without it the replaced
    // length would be negative.
    while (end < shorter - start && edited.at(edited.size() - 1 - end) == m_text.at(m_text.size() - 1 - end))
        ++end;
    // From "hello world" to "hello brave world" the start is 6 and the end 5, so this inserts
    // "brave " at 6 and replaces nothing.
    return replace(start, m_text.size() - start - end, edited.mid(start, edited.size() - start - end));
}

QString CommonTextEditorViewController::characterCountText() const
{
    if (m_max < 1)
        return {};
    return QStringLiteral("%1 / %2").arg(m_text.size()).arg(m_max);
}

// Checks doneEnabled() itself, so a call that does not come from the button is held to the same
// rule.
void CommonTextEditorViewController::donePressed()
{
    if (doneEnabled() && m_completion)
        m_completion(m_text);
}

// Unlike the chooser's Cancel, this keeps the callback and only asks to be closed.
void CommonTextEditorViewController::cancelPressed()
{
    Q_EMIT dismissRequested();
}

} // namespace kv
