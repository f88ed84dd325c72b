/*
 * Keeps four flags for the bar and works out the item list from two of them on each read, so no
 * layout is stored. The setters signal only a real change: the Clear and Done flags through
 * `layoutChanged`, the enabled flags through `enabledChanged`, which leaves the items alone.
 */
#include "uicore/cells/kvtasklistcontrolaccessoryview.h"

namespace kv {

KVTaskListControlAccessoryView::KVTaskListControlAccessoryView(QObject *parent) : QObject(parent)
{
}

KVTaskListControlAccessoryView::~KVTaskListControlAccessoryView() = default;

void KVTaskListControlAccessoryView::setHasClearButton(bool has)
{
    if (m_hasClear == has)
        return;
    m_hasClear = has;
    Q_EMIT layoutChanged();
}

void KVTaskListControlAccessoryView::setHasDoneButton(bool has)
{
    if (m_hasDone == has)
        return;
    m_hasDone = has;
    Q_EMIT layoutChanged();
}

void KVTaskListControlAccessoryView::setPrevButtonEnabled(bool enabled)
{
    if (m_prevEnabled == enabled)
        return;
    m_prevEnabled = enabled;
    Q_EMIT enabledChanged();
}

void KVTaskListControlAccessoryView::setNextButtonEnabled(bool enabled)
{
    if (m_nextEnabled == enabled)
        return;
    m_nextEnabled = enabled;
    Q_EMIT enabledChanged();
}

QList<KVTaskListControlAccessoryView::Item> KVTaskListControlAccessoryView::items() const
{
    QList<Item> list{Item::PreviousButton, Item::FixedSpace, Item::NextButton, Item::FlexibleSpace};
    if (m_hasClear)
        list.append(Item::ClearButton);
    // The gap belongs between two trailing buttons: with both, the list ends ClearButton,
    // FixedSpace, DoneButton; with Done alone it ends FlexibleSpace, DoneButton.
    if (m_hasClear && m_hasDone)
        list.append(Item::FixedSpace);
    if (m_hasDone)
        list.append(Item::DoneButton);
    return list;
}

QList<int> KVTaskListControlAccessoryView::itemValues() const
{
    QList<int> values;
    for (const Item item : items())
        values.append(static_cast<int>(item));
    return values;
}

void KVTaskListControlAccessoryView::buttonPressed(Button button)
{
    // The enabled flags are checked here as well, so a press on a disabled Previous or Next is not
    // reported, however the bar is drawn.
    if (button == Button::Previous && !m_prevEnabled)
        return;
    if (button == Button::Next && !m_nextEnabled)
        return;
    Q_EMIT hasPressedButton(button);
}

} // namespace kv
