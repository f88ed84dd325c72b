#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * A choice of one text out of a few on a wheel, shown from the bottom on phones and as a popover on
 * tablets, with "Cancel" and "Done" above the wheel.
 *
 * The contract with the screen: turning the wheel writes the selection, "Cancel" and "Done" only emit
 * cancelTapped() and doneTapped(). Keeping or restoring the earlier value and closing the panel
 * (`isPresented` back to false) is the screen's work in those handlers. Closing the panel by a gesture
 * (dragging the sheet down, tapping outside the popover) closes it without either action. Nothing picks
 * an initial value: a missing selection stays missing until the wheel turns.
 */
class PickerSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QStringList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedOption READ selectedOptionText WRITE setSelectedOptionText NOTIFY selectedOptionChanged)
    Q_PROPERTY(bool hasSelectedOption READ hasSelectedOption NOTIFY selectedOptionChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedOptionChanged)

public:
    /** The popover's size on tablets and the sheet's height on phones, in points. */
    static constexpr QSizeF popoverSize{320, 250};
    static constexpr double sheetHeight = 250;

    explicit PickerSheetModel(QObject *parent = nullptr);
    ~PickerSheetModel() override;

    /** The panel's size: the popover's on a tablet, the sheet's height at the full width on a phone. */
    [[nodiscard]] static QSizeF panelSize(UserInterfaceIdiom idiom, double availableWidth);

    [[nodiscard]] bool isPresented() const { return m_presented; }
    void setPresented(bool presented);
    [[nodiscard]] QStringList options() const { return m_options; }
    void setOptions(const QStringList &options);
    [[nodiscard]] std::optional<QString> selectedOption() const { return m_selected; }
    void setSelectedOption(std::optional<QString> option);
    [[nodiscard]] QString selectedOptionText() const { return m_selected.value_or(QString()); }
    void setSelectedOptionText(const QString &option) { setSelectedOption(option); }
    [[nodiscard]] bool hasSelectedOption() const { return m_selected.has_value(); }
    /** The wheel row of the selection; -1 when there is none or it is not among the options. */
    [[nodiscard]] int selectedRow() const;

    /** The wheel came to rest on a row. */
    Q_INVOKABLE void turnWheelTo(int row);
    Q_INVOKABLE void tapCancel();
    Q_INVOKABLE void tapDone();
    /** The sheet was dragged down or the popover was tapped outside. */
    Q_INVOKABLE void dismissByGesture();
    Q_INVOKABLE void clearSelectedOption() { setSelectedOption(std::nullopt); }

Q_SIGNALS:
    void isPresentedChanged();
    void optionsChanged();
    void selectedOptionChanged();
    void cancelTapped();
    void doneTapped();

private:
    bool m_presented = false;
    QStringList m_options;
    std::optional<QString> m_selected;
};

} // namespace kv
