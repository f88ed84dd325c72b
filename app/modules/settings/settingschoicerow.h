#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** One row of a settings choice list (home screen, shift view, reminder): its title and its checkmark. */
struct SettingsChoiceRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsChoiceRow)
    Q_PROPERTY(QString choice MEMBER choice CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    /** What choosing the row stores (a menu title, a layout key, a number of seconds). */
    QString choice;
    QString title;
    bool selected = false;

    [[nodiscard]] QString diffIdentifier() const { return choice; }
    bool operator==(const SettingsChoiceRow &) const = default;
};

} // namespace kv
