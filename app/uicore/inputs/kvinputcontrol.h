#pragma once

#include <QDateTime>
#include <QObject>
#include <QSizeF>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * A button that opens an input view (date wheel, list wheel or month calendar) instead of a keyboard:
 * slid up from the bottom edge with an optional accessory toolbar above it, or in a popover on the button.
 * Tapping toggles it; while it closes it cannot open again.
 */
class KVInputControl : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(InputKind inputKind READ inputKind WRITE setInputKind NOTIFY controlChanged)
    Q_PROPERTY(bool isPad READ isPad WRITE setIsPad NOTIFY controlChanged)
    Q_PROPERTY(bool displayAsPopover READ displayAsPopover WRITE setDisplayAsPopover NOTIFY controlChanged)
    Q_PROPERTY(double accessoryHeight READ accessoryHeight WRITE setAccessoryHeight NOTIFY controlChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY controlChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY controlChanged)
    Q_PROPERTY(bool resigningFirstResponder READ resigningFirstResponder NOTIFY controlChanged)
    Q_PROPERTY(double controlHeight READ controlHeight NOTIFY controlChanged)
    Q_PROPERTY(double inputHeight READ inputHeight NOTIFY controlChanged)
    Q_PROPERTY(QSizeF popoverSize READ popoverSize NOTIFY controlChanged)
    Q_PROPERTY(double duration READ duration CONSTANT)

public:
    enum class InputKind { DatePicker, Picker, CalendarPicker };
    Q_ENUM(InputKind)

    /** The slide's length: the single-precision third of a second. */
    static constexpr float slideDuration = 1.0F / 3.0F;
    static constexpr double popoverWidth = 320;

    explicit KVInputControl(QObject *parent = nullptr);

    /** The input view's own height: 216 for the wheels; the calendar 309 on tablets, 420 on phones. */
    [[nodiscard]] static double inputHeightFor(InputKind kind, bool isPad);
    /** Input + separator (1) + accessory; 0 in a popover, which is sized instead. */
    [[nodiscard]] static double controlHeightFor(double inputHeight, std::optional<double> accessory, bool popover);
    /** 320 wide, the slide-up height + 21 high. */
    [[nodiscard]] static QSizeF popoverSizeFor(double inputHeight, std::optional<double> accessory);
    /**
     * A date bound: "today" in any letter case is `now`; otherwise a "yyyy-MM-dd" day at midnight in the
     * device's zone; none for anything else.
     */
    [[nodiscard]] static std::optional<QDateTime> parseDateBound(const QString &text, const QDateTime &now);

    [[nodiscard]] InputKind inputKind() const { return m_kind; }
    void setInputKind(InputKind value);
    [[nodiscard]] bool isPad() const { return m_isPad; }
    void setIsPad(bool value);
    [[nodiscard]] bool displayAsPopover() const { return m_popover; }
    void setDisplayAsPopover(bool value);
    /** 0 means no accessory toolbar. */
    [[nodiscard]] double accessoryHeight() const { return m_accessory.value_or(0); }
    void setAccessoryHeight(double value);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &value);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool resigningFirstResponder() const { return m_resigning; }
    [[nodiscard]] double inputHeight() const { return inputHeightFor(m_kind, m_isPad); }
    [[nodiscard]] double controlHeight() const { return controlHeightFor(inputHeight(), m_accessory, m_popover); }
    [[nodiscard]] QSizeF popoverSize() const { return popoverSizeFor(inputHeight(), m_accessory); }
    /** What the delegate is told in both modes, though a popover does not slide. */
    [[nodiscard]] double duration() const { return static_cast<double>(slideDuration); }

    /** The tap: closes an open control, opens a closed one. */
    Q_INVOKABLE void buttonPressed();
    /** Opens; refused (false) while the control is still closing. */
    Q_INVOKABLE bool becomeFirstResponder();
    Q_INVOKABLE bool resignFirstResponder();
    /** The view reports that the closing slide (or the popover's dismissal) has ended. */
    Q_INVOKABLE void hideFinished();

Q_SIGNALS:
    void controlChanged();
    void willBecomeFirstResponder(double height, double duration);
    void willResignFirstResponder(double duration);

private:
    InputKind m_kind = InputKind::DatePicker;
    bool m_isPad = false;
    bool m_popover = false;
    std::optional<double> m_accessory;
    QString m_text;
    bool m_open = false;
    bool m_resigning = false;
};

} // namespace kv
