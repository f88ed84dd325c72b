/*
 * Mirrors a view model's entries and selection into list rows. The model holds its own copies of
 * both, and refresh compares them with the view model's current values to choose between a full
 * reset, an update of single rows and no signal at all. A tap travels the other way: select hands
 * the entry to the view model, then refresh brings the result back.
 */
#include "uicomponents/lists/chooserlistmodel.h"

#include "uicomponents/lists/chooserviewmodelprotocol.h"

namespace kv {

ChooserViewModelProtocol::ChooserViewModelProtocol(QObject *parent) : QObject(parent)
{
}

ChooserViewModelProtocol::~ChooserViewModelProtocol() = default;

ChooserListModel::ChooserListModel(QObject *parent) : QAbstractListModel(parent)
{
}

ChooserListModel::~ChooserListModel() = default;

void ChooserListModel::setViewModel(ChooserViewModelProtocol *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    if (m_viewModel)
        connect(m_viewModel, &ChooserViewModelProtocol::changed, this, &ChooserListModel::refresh);
    // Entries and selection are replaced inside one reset, so a view never reads new rows with the
    // old mark.
    beginResetModel();
    m_choices = m_viewModel ? m_viewModel->displayChoices() : QList<ChooserItem>();
    m_selected = m_viewModel ? m_viewModel->selectedChoice() : std::nullopt;
    endResetModel();
    Q_EMIT viewModelChanged();
}

void ChooserListModel::refresh()
{
    const QList<ChooserItem> choices = m_viewModel ? m_viewModel->displayChoices() : QList<ChooserItem>();
    const std::optional<ChooserItem> selected = m_viewModel ? m_viewModel->selectedChoice() : std::nullopt;
    // Entries compare by id and name, so a mere rename or a new order also resets the whole list.
    if (choices != m_choices) {
        beginResetModel();
        m_choices = choices;
        m_selected = selected;
        endResetModel();
        Q_EMIT viewModelChanged();
        return;
    }
    if (selected == m_selected)
        return;
    // The new selection must be in place before the signals go out, since views answer them by
    // calling data(), which reads it. Moving the mark from row 0 to row 2 announces those two rows
    // alone, provided no entry is repeated.
    const std::optional<ChooserItem> before = std::exchange(m_selected, selected);
    for (int row = 0; row < m_choices.size(); ++row) {
        const ChooserItem &entry = m_choices.at(row);
        if ((before && *before == entry) || (selected && *selected == entry))
            Q_EMIT dataChanged(index(row), index(row), {IsSelectedRole});
    }
    Q_EMIT viewModelChanged();
}

int ChooserListModel::scrollTargetRow() const
{
    if (!m_selected)
        return -1;
    for (int row = 0; row < m_choices.size(); ++row) {
        // Matching by id alone still finds the row when the selection carries a different name,
        // although data() does not mark that row as selected.
        if (m_choices.at(row).id == m_selected->id)
            return row;
    }
    return -1;
}

void ChooserListModel::select(int row)
{
    // The pointer turns null when the view model is destroyed, so a later tap on a remaining row
    // does nothing.
    if (!m_viewModel || row < 0 || row >= m_choices.size())
        return;
    m_viewModel->setSelectedChoice(m_choices.at(row));
    // A model that does not announce its change still sees the mark follow the tap.
    refresh();
}

int ChooserListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children; a flat list must report zero for a valid parent.
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant ChooserListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChooserItem &entry = m_choices.at(index.row());
    switch (role) {
    case ItemIdRole:
        return entry.id;
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case IsSelectedRole:
        return m_selected && *m_selected == entry;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChooserListModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {NameRole, "name"}, {IsSelectedRole, "isSelected"}};
}

} // namespace kv
