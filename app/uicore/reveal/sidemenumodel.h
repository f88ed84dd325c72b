#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

namespace kv {

/** One row of the side menu as the view draws it. */
struct SideMenuRow {
    int moduleId = 0;
    QString title;
    /** Icon names; empty when the module has none. */
    QString offIcon;
    QString onIcon;
    bool isHeader = false;
    bool showsSeparator = true;
    int badgeValue = 0;
};

/** The rows of the side menu and which one is open; the menu controller fills it. */
class SideMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the side menu")

public:
    enum Role {
        ModuleIdRole = Qt::UserRole + 1,
        TitleRole,
        OffIconRole,
        OnIconRole,
        IconRole,
        SelectedRole,
        IsHeaderRole,
        ShowsSeparatorRole,
        RowHeightRole,
        BadgeValueRole,
    };

    static constexpr double rowHeight = 44;
    static constexpr double headerRowHeight = 65;

    explicit SideMenuModel(QObject *parent = nullptr);
    ~SideMenuModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** Replaces all rows (a reload of the table). */
    void setRows(QList<SideMenuRow> rows);
    [[nodiscard]] const QList<SideMenuRow> &rows() const { return m_rows; }

    /** The highlighted row, -1 for none. */
    void setSelectedRow(int row);
    [[nodiscard]] int selectedRow() const { return m_selected; }

    /** Redraws the rows of these modules. */
    void reloadModules(const QList<int> &moduleIds);

private:
    QList<SideMenuRow> m_rows;
    int m_selected = -1;
};

} // namespace kv
