/*
 * Looks keys up through Qt's installed translators, under one fixed context.
 */
#include "foundation/localized.h"

#include <QCoreApplication>

namespace kv {

QString localized(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

} // namespace kv
