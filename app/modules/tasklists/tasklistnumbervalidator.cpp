/*
 * Judges a copy of the typed text with the locale's decimal point turned into ".", and never
 * answers Intermediate.
 */
#include "tasklistnumbervalidator.h"

#include "tasklistviewhelper.h"

#include <QLocale>

namespace kv {

QValidator::State TaskListNumberValidator::validate(QString &input, int &pos) const
{
    (void)pos;
    QString normalized = input;
    normalized.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return TaskListViewHelper::isTemperatureStringValid(normalized) ? Acceptable : Invalid;
}

} // namespace kv
