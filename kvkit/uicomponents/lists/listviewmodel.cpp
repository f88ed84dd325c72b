/*
 * Serves a flat list of card facts to a QML view, one row per item and one role per field. The
 * list changes only as a whole, through a model reset, so a view rebuilds its rows instead of
 * tracking single inserts or moves.
 */
#include "uicomponents/lists/listviewmodel.h"

namespace kv {

ListViewModel::ListViewModel(QObject *parent) : QAbstractListModel(parent)
{
}

ListViewModel::ListViewModel(QList<ListViewItem> items, QObject *parent)
    : QAbstractListModel(parent), m_items(std::move(items))
{
}

ListViewModel::~ListViewModel() = default;

void ListViewModel::setItems(QList<ListViewItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int ListViewModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no rows of their own, so a valid parent answers 0, as Qt expects of a flat list.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ListViewModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListViewItem &item = m_items.at(index.row());
    switch (role) {
    case TitleRole:
    case Qt::DisplayRole:
        return item.title;
    case DescriptionRole:
        return item.description;
    case SymbolRole:
        // QML gets the picture's address here, not the enum value.
        return Image::url(item.symbol);
    default:
        return {};
    }
}

QHash<int, QByteArray> ListViewModel::roleNames() const
{
    return {{TitleRole, "title"}, {DescriptionRole, "itemDescription"}, {SymbolRole, "symbol"}};
}

} // namespace kv
