/*
 * Shows one switch per shift and reports which are on. The rows are the only record of the choice:
 * each carries its shift id as text in the key, flip rewrites the checked flags, and chosen reads
 * them back. In eachFlip mode an accepted flip is sent out at once through changed; in both modes
 * done and cancel end with a signal and leave closing to the listener.
 */
#include "requestshiftchoosercontroller.h"

#include "uicore/forms/formmodel.h"

#include <algorithm>

namespace kv {

RequestShiftChooserController::RequestShiftChooserController(
    const std::vector<Shift> &shifts, const std::vector<std::int64_t> &chosen, QObject *parent)
    : RequestShiftChooserController(shifts, chosen, Mode::onDone, parent)
{
}

RequestShiftChooserController::RequestShiftChooserController(
    const std::vector<Shift> &shifts, const std::vector<std::int64_t> &chosen, Mode mode, QObject *parent)
    : ViewController(parent), m_mode(mode), m_rows(new FormModel(this))
{
    QList<FormRow> rows;
    for (const Shift &shift : shifts) {
        FormRow row;
        row.key = QString::number(shift.id);
        row.kind = FormModel::Switch;
        row.title = shift.name;
        row.checked = std::ranges::find(chosen, shift.id) != chosen.end();
        rows.push_back(std::move(row));
    }
    m_rows->setRows(std::move(rows));
    connect(m_rows, &FormModel::switchToggled, this, &RequestShiftChooserController::flip);
}

RequestShiftChooserController::~RequestShiftChooserController() = default;

void RequestShiftChooserController::flip(const QString &key, bool on)
{
    // Works on a copy of the rows, which takes effect only through setRows below.
    QList<FormRow> rows = m_rows->rows();
    // Each flip counts at once, so the last shift on stays on: a request always covers one.
    const bool refused = m_mode == Mode::eachFlip && !on
        && std::ranges::none_of(rows, [&key](const FormRow &row) { return row.checked && row.key != key; });
    for (FormRow &row : rows)
        if (row.key == key && !refused)
            row.checked = on;
    // Set again even when refused, so the switch turned off shows on again.
    m_rows->setRows(std::move(rows));
    if (m_mode == Mode::eachFlip && !refused)
        Q_EMIT changed(chosen());
}

QList<qint64> RequestShiftChooserController::chosen() const
{
    QList<qint64> ids;
    // Rows keep the order the shifts were passed in, so the ids do too.
    for (const FormRow &row : m_rows->rows())
        if (row.checked)
            ids.append(row.key.toLongLong());
    return ids;
}

void RequestShiftChooserController::done()
{
    const QList<qint64> ids = chosen();
    if (ids.isEmpty())
        Q_EMIT nothingChosen();
    else
        Q_EMIT finished(ids);
}

void RequestShiftChooserController::cancel()
{
    Q_EMIT cancelled();
}

} // namespace kv
