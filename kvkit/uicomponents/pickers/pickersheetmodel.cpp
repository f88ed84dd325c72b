/*
 * Holds a wheel's options, its optional selection and the open flag, where a turn, a text write
 * and a clear all meet in one setter that stays silent on an equal value.
 */
#include "uicomponents/pickers/pickersheetmodel.h"

namespace kv {

PickerSheetModel::PickerSheetModel(QObject *parent) : QObject(parent)
{
}

PickerSheetModel::~PickerSheetModel() = default;

QSizeF PickerSheetModel::panelSize(UserInterfaceIdiom idiom, double availableWidth)
{
    return idiom == UserInterfaceIdiom::pad ? popoverSize : QSizeF(availableWidth, sheetHeight);
}

void PickerSheetModel::setPresented(bool presented)
{
    if (m_presented == presented)
        return;
    m_presented = presented;
    Q_EMIT isPresentedChanged();
}

void PickerSheetModel::setOptions(const QStringList &options)
{
    if (m_options == options)
        return;
    m_options = options;
    Q_EMIT optionsChanged();
    // The row is looked up in the options, so a new list can move it while the selected text
    // stays: with "B" selected, going from A, B to B takes the row from 1 to 0.
    Q_EMIT selectedOptionChanged();
}

void PickerSheetModel::setSelectedOption(std::optional<QString> option)
{
    if (m_selected == option)
        return;
    m_selected = std::move(option);
    Q_EMIT selectedOptionChanged();
}

int PickerSheetModel::selectedRow() const
{
    return m_selected ? int(m_options.indexOf(*m_selected)) : -1;
}

void PickerSheetModel::turnWheelTo(int row)
{
    if (row < 0 || row >= m_options.size())
        return;
    setSelectedOption(m_options.at(row));
}

void PickerSheetModel::tapCancel()
{
    Q_EMIT cancelTapped();
}

void PickerSheetModel::tapDone()
{
    Q_EMIT doneTapped();
}

void PickerSheetModel::dismissByGesture()
{
    setPresented(false);
}

} // namespace kv
