#pragma once

#include "uicore/lists/diffablelistmodel.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

namespace kv {

/**
 * The default list model: rows of one Q_GADGET value type (a QML value type, built straight from the
 * domain row) with a `diffIdentifier()` and an equality. Each row is one role, "row", that a delegate
 * takes as `required property <valueType> row`; setItems() changes only the rows that changed. Nothing to
 * override: a screen model holds one and fills it.
 */
template <Diffable T> class GadgetListModel final : public DiffableListModel<T> {
public:
    /** The one role: the row's value. */
    static constexpr int rowRole = Qt::UserRole + 1;

    using DiffableListModel<T>::DiffableListModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        using Check = QAbstractItemModel::CheckIndexOption;
        if (role != rowRole || !this->checkIndex(index, Check::IndexIsValid | Check::ParentIsInvalid))
            return {};
        return QVariant::fromValue(this->items().at(index.row()));
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override { return {{rowRole, QByteArrayLiteral("row")}}; }
};

} // namespace kv
