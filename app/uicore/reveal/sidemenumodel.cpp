/*
 * Serves the side menu's rows to a view, with the highlight kept as a row index beside them rather
 * than inside them. The icon and selected roles are worked out from that index on each read.
 * Replacing the rows resets the view, while a highlight or module change signals just the rows
 * concerned.
 */
#include "uicore/reveal/sidemenumodel.h"

#include "uicomponents/theme/image.h"

namespace kv {

SideMenuModel::SideMenuModel(QObject *parent) : QAbstractListModel(parent)
{
}

SideMenuModel::~SideMenuModel() = default;

int SideMenuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SideMenuModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes outside the current rows, so the at() below can't run out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SideMenuRow &row = m_rows.at(index.row());
    const bool selected = index.row() == m_selected;
    switch (role) {
    case ModuleIdRole:
        return row.moduleId;
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case OffIconRole:
        return Image::named(row.offIcon);
    case OnIconRole:
        return Image::named(row.onIcon);
    case IconRole:
        return Image::named(selected ? row.onIcon : row.offIcon);
    case SelectedRole:
        return selected;
    case IsHeaderRole:
        return row.isHeader;
    case ShowsSeparatorRole:
        return row.showsSeparator;
    case RowHeightRole:
        return row.isHeader ? headerRowHeight : rowHeight;
    case BadgeValueRole:
        return row.badgeValue;
    default:
        return {};
    }
}

QHash<int, QByteArray> SideMenuModel::roleNames() const
{
    return {
        {ModuleIdRole, "moduleId"},
        {TitleRole, "title"},
        {OffIconRole, "offIcon"},
        {OnIconRole, "onIcon"},
        {IconRole, "icon"},
        {SelectedRole, "selected"},
        {IsHeaderRole, "isHeader"},
        {ShowsSeparatorRole, "showsSeparator"},
        {RowHeightRole, "rowHeight"},
        {BadgeValueRole, "badgeValue"},
    };
}

void SideMenuModel::setRows(QList<SideMenuRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The highlight stays by position, not by module: with row 4 selected, a new list of 3 rows
    // clears it, while one of 5 rows keeps row 4 whatever module is there now.
    if (m_selected >= m_rows.size())
        m_selected = -1;
    endResetModel();
}

void SideMenuModel::setSelectedRow(int row)
{
    if (row < -1 || row >= m_rows.size())
        row = -1;
    if (row == m_selected)
        return;
    const int previous = m_selected;
    // Stored before the signals, because views answer them by calling data(), which reads
    // m_selected. Going from row 2 to 5 signals both rows; going from -1 to 3 signals row 3 alone.
    m_selected = row;
    for (int changed : {previous, row}) {
        if (changed >= 0)
            Q_EMIT dataChanged(index(changed), index(changed), {SelectedRole, IconRole});
    }
}

void SideMenuModel::reloadModules(const QList<int> &moduleIds)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        // Without a role list the signal covers every role of the row. Rows that share a module id
        // are all signalled.
        if (moduleIds.contains(m_rows.at(row).moduleId))
            Q_EMIT dataChanged(index(row), index(row));
    }
}

} // namespace kv
