/*
 * Finds form rows by key and turns input on them into signals for the owner, once the row is known
 * to exist, to take touches and to be of the right kind. Input changes no row here: a new state
 * shows only after the owner calls setRows.
 */
#include "formmodel.h"

#include <algorithm>

namespace kv {

FormModel::FormModel(QObject *parent) : QObject(parent)
{
}

FormModel::~FormModel() = default;

void FormModel::setRows(QList<FormRow> rows)
{
    m_rows.setItems(std::move(rows));
}

// With duplicate keys the first row wins. The pointer leads into the list, so do not keep it past
// the next setRows.
const FormRow *FormModel::row(const QString &key) const
{
    const auto &items = m_rows.items();
    const auto it = std::ranges::find_if(items, [&key](const FormRow &r) { return r.key == key; });
    return it == items.end() ? nullptr : &*it;
}

void FormModel::tap(const QString &key)
{
    const FormRow *found = row(key);
    if (!found || !found->enabled)
        return;
    Q_EMIT rowTapped(key);
}

void FormModel::toggle(const QString &key, bool on)
{
    const FormRow *found = row(key);
    if (!found || !found->enabled || found->kind != Switch)
        return;
    Q_EMIT switchToggled(key, on);
}

const FormRow *FormModel::editableNumbers(const QString &key) const
{
    const FormRow *found = row(key);
    return found && found->enabled && found->kind == Numbers ? found : nullptr;
}

bool FormModel::acceptsText(const QString &key, const QString &text) const
{
    if (!editableNumbers(key))
        return false;
    return !m_textRule.accepts || m_textRule.accepts(key, text);
}

void FormModel::editText(const QString &key, Field field, const QString &text)
{
    // Checked again here, so a refused text goes unreported even if the caller skipped
    // acceptsText.
    if (!acceptsText(key, text))
        return;
    Q_EMIT textEdited(key, field, text);
}

QString FormModel::finishText(const QString &key, Field field, const QString &text)
{
    if (!editableNumbers(key) || !m_textRule.finished)
        return text;
    return m_textRule.finished(key, field, text);
}

} // namespace kv
