/*
 * Keeps the outcome of each plugin load in a table keyed by the build path, null for a failure,
 * and answers later calls from it.
 */
#include "foundation/pluginpart.h"

#include "foundation/foundationlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

namespace kv {

QObject *loadPluginPart(const QString &installed, const QString &built)
{
    static QMutex guard;
    static QHash<QString, QObject *> loaded;
    // Held during the load, so two threads cannot load one part twice. A plugin's constructor must
    // not call back in here: the mutex is not recursive.
    const QMutexLocker lock(&guard);
    if (const auto known = loaded.constFind(built); known != loaded.cend())
        return *known;
    const QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(installed), built};
    QObject *part = nullptr;
    QString why;
    for (const QString &place : places) {
        // Destroying the loader does not unload the library.
        QPluginLoader loader(place);
        part = loader.instance();
        if (part)
            break;
        why = loader.errorString();
    }
    if (!part)
        qCWarning(lcFoundation, "the part %s could not be loaded: %s", qUtf8Printable(QFileInfo(built).fileName()),
            qUtf8Printable(why));
    loaded.insert(built, part);
    return part;
}

} // namespace kv
