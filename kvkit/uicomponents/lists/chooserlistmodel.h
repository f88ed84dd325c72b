#pragma once

#include "uicomponents/lists/chooseritem.h"
#include "uicomponents/lists/chooserviewmodelprotocol.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The rows of ChooserView over its model's entries: a row is selected exactly when the model's selection
 * equals its entry (an entry with the same id but another name is not), and a tap selects that row's
 * entry, replacing any earlier choice; the choice is never cleared and never more than one.
 */
class ChooserListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::ChooserViewModelProtocol *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(int scrollTargetRow READ scrollTargetRow NOTIFY viewModelChanged)

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, NameRole, IsSelectedRole };

    explicit ChooserListModel(QObject *parent = nullptr);
    ~ChooserListModel() override;

    [[nodiscard]] ChooserViewModelProtocol *viewModel() const { return m_viewModel.data(); }
    void setViewModel(ChooserViewModelProtocol *viewModel);

    /** The first row whose entry has the selection's id, to bring into view when the list shows; -1: none. */
    [[nodiscard]] int scrollTargetRow() const;

    /** A tap on a row. */
    Q_INVOKABLE void select(int row);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void viewModelChanged();

private:
    void refresh();

    QPointer<ChooserViewModelProtocol> m_viewModel;
    QList<ChooserItem> m_choices;
    std::optional<ChooserItem> m_selected;
};

} // namespace kv
