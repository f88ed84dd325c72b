/*
 * Holds card facts by value and offers them to QML under three role names; C++ fills the model and
 * swaps its list, while QML can only read it.
 */
#pragma once

#include "uicomponents/lists/listviewitem.h"

#include <QAbstractListModel>
#include <QList>
#include <qqmlregistration.h>

namespace kv {

/** The rows of KVListView, in order: title, description and the icon's picture. */
class ListViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a card's facts are built in C++")

public:
    // Starting above Qt::UserRole keeps these values clear of Qt's own roles, such as DisplayRole.
    enum Role { TitleRole = Qt::UserRole + 1, DescriptionRole, SymbolRole };

    explicit ListViewModel(QObject *parent = nullptr);
    explicit ListViewModel(QList<ListViewItem> items, QObject *parent = nullptr);
    ~ListViewModel() override;

    // Refers to the live list, whose contents setItems() replaces.
    [[nodiscard]] const QList<ListViewItem> &items() const { return m_items; }
    void setItems(QList<ListViewItem> items);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<ListViewItem> m_items;
};

} // namespace kv
