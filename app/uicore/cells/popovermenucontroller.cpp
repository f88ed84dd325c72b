/*
 * Keeps the titles and two optional callbacks; select() serves taps and viewDidAppear() the
 * single-entry list. Each configure method replaces the titles and one callback and leaves the
 * other as it was, so both may be set, and a tap then runs both.
 */
#include "uicore/cells/popovermenucontroller.h"

namespace kv {

PopoverMenuController::PopoverMenuController(QObject *parent) : kv::ViewController(parent)
{
}

PopoverMenuController::~PopoverMenuController() = default;

void PopoverMenuController::setMenuItems(QStringList items)
{
    m_menuItems = std::move(items);
    Q_EMIT menuItemsChanged();
}

void PopoverMenuController::configureMenuItems(QStringList items, SelectionBlock onSelection)
{
    setMenuItems(std::move(items));
    m_selectionBlock = std::move(onSelection);
}

void PopoverMenuController::configureDataSource(QStringList items, SelectedTitle onSelection)
{
    setMenuItems(std::move(items));
    m_selectedTitle = std::move(onSelection);
}

void PopoverMenuController::select(int row)
{
    if (row < 0 || row >= m_menuItems.size())
        return;
    const QString title = m_menuItems.at(row);
    // Copies: a block may dismiss the menu, or set new blocks, while it runs.
    const SelectedTitle selectedTitle = m_selectedTitle;
    // Taken before either call, so a title block that replaces the selection block does not change
    // who hears of this tap.
    const SelectionBlock selectionBlock = m_selectionBlock;
    if (selectedTitle)
        selectedTitle(this, row, title);
    if (selectionBlock)
        selectionBlock(this, row);
}

void PopoverMenuController::viewDidAppear()
{
    if (m_menuItems.size() == 1 && m_selectionBlock) {
        const SelectionBlock selectionBlock = m_selectionBlock;
        selectionBlock(this, 0);
    }
}

} // namespace kv
