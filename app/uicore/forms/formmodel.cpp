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

} // namespace kv
