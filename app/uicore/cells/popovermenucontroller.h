#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QStringList>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

/**
 * A list of titles shown in a popover to pick one from. A tap reports the row and its title, then the
 * row; a list of exactly one entry picks it by itself once on screen (reporting only the row).
 */
class PopoverMenuController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the screen offering the menu makes it")

    Q_PROPERTY(QStringList menuItems READ menuItems NOTIFY menuItemsChanged)

public:
    using SelectionBlock = std::function<void(PopoverMenuController *, int)>;
    using SelectedTitle = std::function<void(PopoverMenuController *, int, const QString &)>;

    explicit PopoverMenuController(QObject *parent = nullptr);
    ~PopoverMenuController() override;

    [[nodiscard]] const QStringList &menuItems() const { return m_menuItems; }
    void setMenuItems(QStringList items);
    void setSelectionBlock(SelectionBlock block) { m_selectionBlock = std::move(block); }
    void setSelectedTitle(SelectedTitle block) { m_selectedTitle = std::move(block); }

    void configureMenuItems(QStringList items, SelectionBlock onSelection);
    void configureDataSource(QStringList items, SelectedTitle onSelection);

    /** The user picked a row; a row outside the list does nothing. */
    Q_INVOKABLE void select(int row);

Q_SIGNALS:
    void menuItemsChanged();

protected:
    void viewDidAppear() override;

private:
    QStringList m_menuItems;
    SelectionBlock m_selectionBlock;
    SelectedTitle m_selectedTitle;
};

} // namespace kv
