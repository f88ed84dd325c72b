#pragma once

#include <QValidator>
#include <qqmlregistration.h>

namespace kv {

/**
 * The typed numbers of task rows (numbers, temperatures, pH values), keystroke by keystroke: at most one
 * minus sign and only in front, at most one decimal point (the device's or "."), at most ten digits and
 * nothing else. A keystroke that would break this is refused; a lone minus sign is taken.
 */
class TaskListNumberValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};

} // namespace kv
