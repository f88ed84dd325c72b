#pragma once

#include "dto/util/storeitem.h"

#include <QAbstractListModel>
#include <QList>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The rows of the store sheet: the model's stores in its order, the checkmark on the one row equal to the
 * selection in all three fields (an entry with the same id but another name or kind carries none).
 */
class StoreListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store sheet fills its rows")

public:
    enum Role { StoreIdRole = Qt::UserRole + 1, NameRole, IsSelectedRole };

    explicit StoreListModel(QObject *parent = nullptr);
    ~StoreListModel() override;

    void update(const QList<StoreItem> &stores, const std::optional<StoreItem> &selected);
    [[nodiscard]] const QList<StoreItem> &stores() const { return m_stores; }
    /** The first row whose id is the selection's id; -1 when none. */
    [[nodiscard]] int rowOfSelection() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<StoreItem> m_stores;
    std::optional<StoreItem> m_selected;
};

} // namespace kv
