#pragma once

#include "uicomponents/alerts/alertbutton.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kv {

/** An alert as it is put on screen: title, message, its buttons in order, and the tint of the buttons. */
struct Alert {
    QString title;
    QString message;
    QList<AlertButton> buttons;
    /** Invalid: the theme's primary colour. */
    QColor tintColor;
    /** The name by which tests and accessibility tools find the alert on screen; empty: none. */
    QString accessibilityIdentifier{};

    /** Two alerts that read the same (title, message, button titles) are the same alert to the user. */
    [[nodiscard]] bool readsSameAs(const Alert &other) const;
};

} // namespace kv
