#pragma once

#include "uicomponents/alerts/alert.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <deque>
#include <optional>

namespace kv {

/**
 * The one place alerts go on screen. C++ hands it alerts; the shell's AlertView shows the current one.
 * One alert shows at a time and the next waits its turn; an alert that reads the same as one already
 * shown or waiting is dropped, so a burst of equal failures shows once.
 */
class AlertPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the alert presenter")

    Q_PROPERTY(bool visible READ isVisible NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QStringList buttonTitles READ buttonTitles NOTIFY currentChanged)
    /** Per button, its ButtonStyle. */
    Q_PROPERTY(QList<int> buttonStyles READ buttonStyles NOTIFY currentChanged)
    /** Per button, the name tests find it by; empty where it has none. */
    Q_PROPERTY(QStringList buttonIdentifiers READ buttonIdentifiers NOTIFY currentChanged)
    Q_PROPERTY(QColor tintColor READ tintColor NOTIFY currentChanged)
    Q_PROPERTY(QString accessibilityIdentifier READ accessibilityIdentifier NOTIFY currentChanged)

public:
    /** How a button is drawn: AlertButton::Style for QML. */
    enum ButtonStyle {
        DefaultStyle = static_cast<int>(AlertButton::Style::defaultStyle),
        CancelStyle = static_cast<int>(AlertButton::Style::cancel),
        DestructiveStyle = static_cast<int>(AlertButton::Style::destructive),
    };
    Q_ENUM(ButtonStyle)

    explicit AlertPresenter(QObject *parent = nullptr);
    ~AlertPresenter() override;

    /** Shows the alert now, or after those before it; an alert without buttons gets "OK". */
    void present(Alert alert);

    /** Runs the button of the alert on screen: the alert closes first, then its action runs. */
    Q_INVOKABLE void trigger(int buttonIndex);

    [[nodiscard]] bool isVisible() const { return m_current.has_value(); }
    [[nodiscard]] const std::optional<Alert> &current() const { return m_current; }
    [[nodiscard]] qsizetype waitingCount() const { return static_cast<qsizetype>(m_waiting.size()); }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QStringList buttonTitles() const;
    [[nodiscard]] QList<int> buttonStyles() const;
    [[nodiscard]] QStringList buttonIdentifiers() const;
    [[nodiscard]] QColor tintColor() const;
    [[nodiscard]] QString accessibilityIdentifier() const;

Q_SIGNALS:
    void currentChanged();

private:
    void showNext();

    std::optional<Alert> m_current;
    std::deque<Alert> m_waiting;
};

} // namespace kv
