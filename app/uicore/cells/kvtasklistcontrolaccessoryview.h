#pragma once

#include <QList>
#include <QObject>
#include <qqmlregistration.h>

namespace kv {

/**
 * The toolbar over the keyboard or picker of a task-list field: previous and next at the leading edge,
 * "Clear" and Done at the trailing edge. It only reports which button was pressed; the screen that owns
 * the fields moves between them.
 */
class KVTaskListControlAccessoryView : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasClearButton READ hasClearButton WRITE setHasClearButton NOTIFY layoutChanged)
    Q_PROPERTY(bool hasDoneButton READ hasDoneButton WRITE setHasDoneButton NOTIFY layoutChanged)
    Q_PROPERTY(bool prevButtonEnabled READ prevButtonEnabled WRITE setPrevButtonEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool nextButtonEnabled READ nextButtonEnabled WRITE setNextButtonEnabled NOTIFY enabledChanged)
    /** The bar's items in order, each an Item. */
    Q_PROPERTY(QList<int> items READ itemValues NOTIFY layoutChanged)
    Q_PROPERTY(double height READ height CONSTANT)

public:
    /** The buttons, by the tag the delegate receives. */
    enum class Button { Previous = 0, Next = 1, Clear = 2, Done = 3 };
    Q_ENUM(Button)
    enum class Item { PreviousButton, FixedSpace, NextButton, FlexibleSpace, ClearButton, DoneButton };
    Q_ENUM(Item)

    static constexpr double barHeight = 45;
    static constexpr double fixedSpace = 14;

    explicit KVTaskListControlAccessoryView(QObject *parent = nullptr);
    ~KVTaskListControlAccessoryView() override;

    [[nodiscard]] bool hasClearButton() const { return m_hasClear; }
    void setHasClearButton(bool has);
    [[nodiscard]] bool hasDoneButton() const { return m_hasDone; }
    void setHasDoneButton(bool has);
    [[nodiscard]] bool prevButtonEnabled() const { return m_prevEnabled; }
    void setPrevButtonEnabled(bool enabled);
    [[nodiscard]] bool nextButtonEnabled() const { return m_nextEnabled; }
    void setNextButtonEnabled(bool enabled);
    [[nodiscard]] double height() const { return barHeight; }
    /** A bar with Done makes its popover modal. */
    [[nodiscard]] bool modalInPopover() const { return m_hasDone; }

    [[nodiscard]] QList<Item> items() const;
    [[nodiscard]] QList<int> itemValues() const;

    /** A button of the bar was pressed. */
    Q_INVOKABLE void buttonPressed(kv::KVTaskListControlAccessoryView::Button button);

Q_SIGNALS:
    void layoutChanged();
    void enabledChanged();
    /** Tells the owner of the fields which button was pressed. */
    void hasPressedButton(kv::KVTaskListControlAccessoryView::Button button);

private:
    bool m_hasClear = false;
    bool m_hasDone = false;
    bool m_prevEnabled = true;
    bool m_nextEnabled = true;
};

} // namespace kv
