#include "uicomponents/selectstore/storelistmodel.h"

#include <utility>

namespace kv {

StoreListModel::StoreListModel(QObject *parent) : QAbstractListModel(parent)
{
}

StoreListModel::~StoreListModel() = default;

void StoreListModel::update(const QList<StoreItem> &stores, const std::optional<StoreItem> &selected)
{
    if (stores != m_stores) {
        beginResetModel();
        m_stores = stores;
        m_selected = selected;
        endResetModel();
        return;
    }
    if (selected == m_selected)
        return;
    const std::optional<StoreItem> before = std::exchange(m_selected, selected);
    for (int row = 0; row < m_stores.size(); ++row) {
        const StoreItem &store = m_stores.at(row);
        if ((before && *before == store) || (selected && *selected == store))
            Q_EMIT dataChanged(index(row), index(row), {IsSelectedRole});
    }
}

int StoreListModel::rowOfSelection() const
{
    if (!m_selected)
        return -1;
    for (int row = 0; row < m_stores.size(); ++row) {
        if (m_stores.at(row).id() == m_selected->id())
            return row;
    }
    return -1;
}

int StoreListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_stores.size());
}

QVariant StoreListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StoreItem &store = m_stores.at(index.row());
    switch (role) {
    case StoreIdRole:
        return store.id().toText();
    case NameRole:
    case Qt::DisplayRole:
        return store.name();
    case IsSelectedRole:
        return m_selected && *m_selected == store;
    default:
        return {};
    }
}

QHash<int, QByteArray> StoreListModel::roleNames() const
{
    return {{StoreIdRole, "storeId"}, {NameRole, "name"}, {IsSelectedRole, "isSelected"}};
}

} // namespace kv
