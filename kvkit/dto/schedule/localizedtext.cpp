#include "dto/schedule/localizedtext.h"

#include <QCoreApplication>

namespace kv {

QString localizedText(const char *englishKey)
{
    // The app's main string table is the "Localizable" translation context; translate()
    // hands back the key when no translation is loaded.
    return QCoreApplication::translate("Localizable", englishKey);
}

} // namespace kv
