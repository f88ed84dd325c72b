/*
 * Takes the shared folder from the environment override, or else from the generic data location
 * plus the group identifier, and makes sure it exists before returning it.
 */
#include "mobilecore/util/appgroup.h"

#include <QDir>
#include <QStandardPaths>

namespace kv {

std::optional<QString> AppGroup::containerPath()
{
    QString path = qEnvironmentVariable(overrideVariable);
    if (path.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty())
            return std::nullopt;
        path = QDir(base).filePath(QString::fromUtf16(identifier));
    }
    // A relative override is resolved against the working directory.
    path = QDir::cleanPath(QDir(path).absolutePath());
    if (!QDir().mkpath(path))
        return std::nullopt;
    return path;
}

} // namespace kv
