/*
 * Joins defaults.ini to the platform's config folder; it only names the path and creates neither
 * folder nor file.
 */
#include "foundation/standarddefaults.h"

#include <QDir>
#include <QStandardPaths>

namespace kv {

QString standardDefaultsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    return dir.filePath(QStringLiteral("defaults.ini"));
}

} // namespace kv
